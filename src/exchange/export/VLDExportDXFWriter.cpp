// The DXF export: the settings' release template, read with the DXF reader, takes the document's layers,
// line types and entities and is written back whole.
#include "exchange/export/VLDExportWriter.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "exchange/export/ExportResourceHooks.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"

#include "platform/ErrorInfo.h"
#include "platform/FileWrapper.h"
#include "platform/WorkProgress.h"

#include <cmath>
#include <fstream>

using platform::ErrorInfo;
using platform::PlistData;
using platform::Ref;

namespace {

// Of a DXF export's progress, the share that making the entities takes; laying out the file the rest.
constexpr double kEntitiesShareOfExport = 0.9;

// The folder of the program's resources the templates ship in.
constexpr std::string_view kTemplateFolder = "DXF";
// A shipped template is some tens of kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kLargestTemplate = 4 * 1024 * 1024;

// Pairs a revision code of the settings with the base name of its template; readTemplate adds the
// ".dxf".
struct TemplateName {
    std::int32_t revision;
    const char* name;
};

// Revision 98370, for example, gives "AutoCAD_2007" and so the file AutoCAD_2007.dxf in the
// template folder. A revision without a row here cannot be exported.
constexpr TemplateName kTemplates[] = {
    {98367, "AutoCAD_R12"},  {98368, "AutoCAD_2000"}, {98369, "AutoCAD_2004"}, {98370, "AutoCAD_2007"},
    {98371, "AutoCAD_2010"}, {98372, "AutoCAD_2013"}, {98373, "AutoCAD_2018"},
};

// The DXF failures raised in this file share one code and one headline; only the reason differs.
Ref<const ErrorInfo> dxfExportError(std::string reason) {
    return ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, "The drawing could not be exported.",
                               std::move(reason));
}

// No hooks, no file, an oversized file and a failed read all give none, which dxfExportPieces
// reports with a single message about the template.
std::optional<PlistData> readTemplate(const std::string& name) {
    const ExportResourceHooks* hooks = exportResourceHooks();
    if (!hooks)
        return std::nullopt;
    const std::optional<std::filesystem::path> path = hooks->resourcePath(kTemplateFolder, name + ".dxf");
    std::error_code failed;
    // The overload with an error code does not throw, so a missing or unreadable path simply
    // counts as no regular file.
    if (!path || !std::filesystem::is_regular_file(*path, failed))
        return std::nullopt;
    // On failure file_size returns the largest value of its type, so the size means something only
    // once the error code has been checked.
    const std::uintmax_t size = std::filesystem::file_size(*path, failed);
    if (failed || size > kLargestTemplate)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    // The buffer is allocated after the limit was tested, so it holds 4,194,304 bytes at most.
    PlistData bytes(static_cast<std::size_t>(size));
    // A read that delivers fewer bytes than asked for sets the stream's fail state, as does a file
    // that did not open, so a shortened template is never returned.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// The $INSUNITS code of a scale's units; 0 (no units) for units DXF has no code for.
std::int64_t insunitsOfUnits(std::int32_t units) {
    // The codes are not consecutive: 8 and 11 are never produced, so a new unit needs its own case
    // rather than an offset.
    switch (units) {
    case VLDUnits::kInches:
        return 1;
    case VLDUnits::kFeet:
        return 2;
    case VLDUnits::kMiles:
        return 3;
    case VLDUnits::kMillimeters:
        return 4;
    case VLDUnits::kCentimeters:
        return 5;
    case VLDUnits::kMeters:
        return 6;
    case VLDUnits::kKilometers:
        return 7;
    case VLDUnits::kMils:
        return 9;
    case VLDUnits::kYards:
        return 10;
    case VLDUnits::kNanometers:
        return 12;
    case VLDUnits::kMicrons:
        return 13;
    default:
        return 0;
    }
}

// The extent of the graphics in DXF units, their corners converted as the entities' points are.
std::optional<platform::Rect> graphicsExtent(const std::vector<Ref<VLDGraphic>>& graphics,
                                             const DXFOutput& output) {
    // Stays empty until the first graphic with finite corners, so a drawing without graphics has
    // no extent instead of one at the origin.
    std::optional<platform::Rect> extent;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const platform::Rect bounds = graphic->hiddenBounds();
        const platform::Point a = output.dxfPoint(*graphic, bounds.origin);
        const platform::Point b = output.dxfPoint(*graphic, {platform::maxX(bounds), platform::maxY(bounds)});
        // A graphic with a corner that is not finite is left out, since its values would spoil the
        // union for all the others.
        if (!platform::isFinite(a) || !platform::isFinite(b))
            continue;
        // The conversion may swap which corner is lower or further left, so the rectangle is
        // rebuilt from the minima and absolute differences: corners (0, 10) and (4, 2) give origin
        // (0, 2), width 4 and height 8.
        const platform::Rect corners = platform::makeRect(std::min(a.x, b.x), std::min(a.y, b.y),
                                                          std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        extent = extent ? platform::unionRect(*extent, corners) : corners;
    }
    return extent;
}

// Starts the registry for one export and empties it again however the export ends.
class RegistryScope {
public:
    // Keeps only a reference, so the registry must be declared before the scope and thereby
    // destroyed after it.
    explicit RegistryScope(DXFHandleRegistry& handles) : registry(handles) { registry.startHandleRegistry(); }
    ~RegistryScope() { registry.resetHandleRegistry(); }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

private:
    DXFHandleRegistry& registry;
};

} // namespace

std::optional<std::string> VLDExportData::dxfTemplateResource(std::int32_t revision) {
    for (const TemplateName& entry : kTemplates)
        if (entry.revision == revision)
            return std::string(entry.name);
    return std::nullopt;
}

// None means that the setting is no known choice, while an empty list means that the choice holds
// no layer; dxfExportPieces reports the two with different errors.
std::optional<std::vector<Ref<VLDLayer>>> VLDExportData::exportLayers() const {
    switch (record.dxfExportLayers()) {
    case VLDExport::kDXFLayersActive:
        // The document hands out a bare pointer here, so it is wrapped in a counted reference like
        // the entries of the other choices.
        if (VLDLayer* active = document.activeLayer())
            return std::vector<Ref<VLDLayer>>{Ref<VLDLayer>::retaining(active)};
        return std::vector<Ref<VLDLayer>>{};
    case VLDExport::kDXFLayersVisible: {
        std::vector<Ref<VLDLayer>> visible;
        document.loadVisibleLayers(&visible);
        return visible;
    }
    case VLDExport::kDXFLayersOn:
        return document.onLayers();
    case VLDExport::kDXFLayersAll:
        return document.layers();
    default:
        return std::nullopt;
    }
}

// Joins the pieces into one block for callers that need the whole file in memory. On failure the
// error is already set by dxfExportPieces.
std::optional<PlistData> VLDExportData::dxfExportData(Ref<const ErrorInfo>* error) const {
    std::optional<std::vector<PlistData>> pieces = dxfExportPieces(error);
    if (!pieces)
        return std::nullopt;
    return platform::FileWrapper::regularFileOfPieces(std::move(*pieces))->regularFileContents();
}

// The settings are checked before the template is read, and each return without pieces sets the
// error first.
std::optional<std::vector<PlistData>> VLDExportData::dxfExportPieces(Ref<const ErrorInfo>* error) const {
    const std::optional<std::vector<Ref<VLDLayer>>> layers = exportLayers();
    if (!layers) {
        platform::setError(error, dxfExportError("The DXF export settings name no set of layers."));
        return std::nullopt;
    }
    if (layers->empty()) {
        platform::setError(error, dxfExportError("No layer of the drawing is chosen for the DXF export."));
        return std::nullopt;
    }
    const std::int32_t revision = record.dxfExportRevision();
    const std::optional<std::string> name = dxfTemplateResource(revision);
    if (!name) {
        platform::setError(error, dxfExportError("The DXF export settings name no release of DXF."));
        return std::nullopt;
    }
    DXFHandleRegistry registry;
    // The registry is started before the template is read, because the reader is given it too, and
    // it is reset on each of the returns below.
    const RegistryScope registryScope(registry);
    const std::optional<PlistData> templateData = readTemplate(*name);
    const Ref<DXFDrawing> drawing =
        templateData ? DXFDrawing::drawingWithData(*templateData, 0, nullptr, revision,
                                                   DXFDrawing::kDefaultStringEncoding, &registry)
                     : nullptr;
    if (!drawing || !drawing->dxfTables()) {
        platform::setError(error, dxfExportError("The DXF template " + *name +
                                                 ".dxf of the program is missing or damaged. Install the "
                                                 "program again."));
        return std::nullopt;
    }
    drawing->setDXFExportRevision(revision);
    // Null unless the layers have scales of their own. When set, the active layer is passed to
    // both table loads and supplies the units of the header, even if it is not among the exported
    // layers.
    VLDLayer* master = document.independentLayerScales() ? document.activeLayer() : nullptr;
    drawing->exportLayers(*layers, registry);
    // Clearing has to come before the loop below, which hands the drawing the entities of the
    // graphics.
    drawing->clearEntities();
    // Both tables are loaded before the output is made, since the output is built on the pointers
    // to them.
    DXFStyleTable* styles = drawing->exportLoadStyleTable(*layers, master);
    DXFLTypeTable* lineTypes = drawing->exportLoadLineTypeTable(*layers, master, registry);
    if (!styles || !lineTypes) {
        platform::setError(error, dxfExportError("The DXF template " + *name +
                                                 ".dxf of the program has no text styles or line types."));
        return std::nullopt;
    }
    DXFOutput output(registry, lineTypes, styles);
    output.setOldEntitiesOnly(revision == VLDExport::kDXFReleaseR12);
    std::vector<Ref<VLDGraphic>> exported;
    // Counted over all layers beforehand, so that progress can be told as a share of the whole
    // export.
    std::size_t total = 0;
    for (const Ref<VLDLayer>& layer : *layers)
        total += layer->layerGraphics().size();
    // Making the entities is most of an export, which tells how far it is.
    const platform::WorkProgress::Portion making(0, kEntitiesShareOfExport);
    // Runs on from layer to layer: with layers of 30 and 10 graphics, the second one visited
    // continues from the count of the first instead of dropping back to 0.
    std::size_t made = 0;
    // From the top of the painting order down, as the layers stand over each other.
    for (auto layer = layers->rbegin(); layer != layers->rend(); ++layer) {
        // Only the layers are taken in reverse; graphics keep their order within a layer. Layers A
        // (a1, a2) and B (b1) give b1, a1, a2.
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics()) {
            platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(made++, total));
            dxfLayerGraphicEntities(*graphic, output);
            // A graphic's entities are complete once its output is done (its groups gave their
            // reactors): they are written now and let go, never every graphic's entities at a time.
            drawing->exportEntities(output.takeEntities());
        }
        const std::vector<Ref<VLDGraphic>>& graphics = (*layer)->layerGraphics();
        // Keeps references to the graphics, not their entities, because the extent is worked out
        // from their bounds after the loop.
        exported.insert(exported.end(), graphics.begin(), graphics.end());
    }
    const std::optional<platform::Rect> extent = graphicsExtent(exported, output);
    // The groups are taken once, after the last graphic has gone through the output.
    drawing->exportGroups(output.takeGroupObjects());
    // The output was given the styles and line types to work with, so both tables are exported
    // only after it has made its last entity.
    drawing->exportDXFStyles();
    drawing->exportDXFLineTypes();
    // The first layer exists because an empty list was refused above. A scale in millimeters, for
    // instance, puts 4 into the header.
    const std::int32_t units = (master ? *master : *layers->front()).vldScale()->units()->units();
    drawing->exportHeaderValues(registry, insunitsOfUnits(units), extent);
    return drawing->takeExportPieces();
}
