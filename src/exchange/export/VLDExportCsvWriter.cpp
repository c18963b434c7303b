// The CSV writer of the export: one line of coordinates per path graphic, in the drawing's display units.
#include "exchange/export/VLDExportWriter.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/ExportDisplayHooks.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"
#include "model/VLDGraphic.h"
#include "shapes/PathTextOutput.h"
#include "shapes/VLDBezier.h"

#include "platform/ErrorInfo.h"
#include "platform/TextEncoding.h"
#include "platform/WorkProgress.h"

#include <string>

using platform::ErrorInfo;
using platform::Ref;

namespace {

// Text of five characters or fewer holds no line of a path.
constexpr std::size_t kShortestCsvText = 5;

// The iconv name of a settings encoding code; none for a code outside the table.
const char* iconvNameOfEncoding(std::uint64_t code) {
    // A code that matches none of the cases gives null, and csvExportData hands that null to
    // encodeUTF8Text as it is.
    switch (code) {
    case VLDExport::kEncodingASCII:
        return "ASCII";
    case VLDExport::kEncodingUTF8:
        return "UTF-8";
    case VLDExport::kEncodingShiftJIS:
        return "SHIFT_JIS";
    case VLDExport::kEncodingWindowsLatin1:
        return "CP1252";
    case VLDExport::kEncodingWindowsLatin2:
        return "CP1250";
    case VLDExport::kEncodingMacOSRoman:
        return "MACINTOSH";
    default:
        return nullptr;
    }
}

// The two conversions keep a reference to the document and the bare layer pointer, so the result
// must not outlive either. csvExportData makes a new one for each chosen graphic and drops it at
// the end of the same pass.
PathTextCoordinates csvCoordinates(const VLDDocument& document, const VLDLayer* layer) {
    const ExportDisplayHooks* display = exportDisplayHooks();
    PathTextCoordinates coordinates;
    coordinates.separator = ",";
    // Without display hooks both conversions give no value for any coordinate, rather than the
    // unconverted number.
    coordinates.across = [&document, layer, display](double x) {
        return display ? display->across(document, x, layer) : std::nullopt;
    };
    coordinates.down = [&document, layer, display](double y) {
        return display ? display->down(document, y, layer) : std::nullopt;
    };
    // The layer is null when the graphic's layer is not a VLDLayer; the name then stays unset, as
    // it does for an unnamed layer.
    if (layer != nullptr && layer->layerName() && !layer->layerName()->empty())
        coordinates.layerName = layer->layerName();
    return coordinates;
}

} // namespace

// An empty result means either that there was nothing to write or that the encoding failed. Only
// the second sets the error here, so a caller has to look at both.
std::vector<unsigned char> VLDExportData::csvExportData(Ref<const ErrorInfo>* error) const {
    const std::optional<std::vector<Ref<VLDGraphic>>> chosen =
        graphicsForExportContent(record.exportContents(), document);
    if (!chosen || chosen->empty())
        return {};
    // The display dimensions are loaded once, ahead of the loop, because the conversions made in
    // it ask the same hooks for each coordinate.
    if (ExportDisplayHooks* display = exportDisplayHooks())
        display->loadDisplayDimensions(document);
    std::string text;
    std::vector<Ref<VLDGraphic>> members;
    for (std::size_t i = 0; i < chosen->size(); ++i) {
        // A large drawing's export shows how far it is, as the other exports do.
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, chosen->size()));
        const Ref<VLDGraphic>& chosenGraphic = (*chosen)[i];
        // The members of a group sit on the group's layer, at the group's index.
        const auto* layer = dynamic_cast<const VLDLayer*>(chosenGraphic->graphicLayer());
        PathTextCoordinates coordinates = csvCoordinates(document, layer);
        coordinates.layerIndex = chosenGraphic->graphicLayerIndex();
        // The vector is shared by all passes, so it is emptied first; otherwise the members of
        // earlier graphics would be written again with this graphic's layer and index.
        members.clear();
        chosenGraphic->addIndividualGraphicsToMutableArray(&members);
        for (const Ref<VLDGraphic>& graphic : members) {
            // Members that are not a VLDBezier, and dimensions even when they are one, add no line
            // and raise no error.
            const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
            if (path == nullptr || graphic->isDimension())
                continue;
            if (const std::optional<std::string> line = exportCSVString(*path, coordinates))
                text += *line;
        }
    }
    // The size counts UTF-8 bytes: a text of 5 bytes ends here without an error, one of 6 goes on
    // to be encoded.
    if (text.size() <= kShortestCsvText)
        return {};
    const std::uint64_t code = record.csvStringEncoding();
    std::string encoded;
    // The text stays UTF-8 until this point and is converted as a whole, so a failure gives up the
    // entire export and no partly encoded lines are returned.
    if (!platform::encodeUTF8Text(text, iconvNameOfEncoding(code), &encoded)) {
        platform::setError(
            error,
            ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, "The drawing could not be exported.",
                                "Some text of the drawing cannot be written in the encoding " +
                                    VLDExport::nameFromCSVStringEncoding(code, true).value_or("chosen") +
                                    ". Choose another encoding."));
        return {};
    }
    return std::vector<unsigned char>(encoded.begin(), encoded.end());
}
