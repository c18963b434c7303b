#include "document/VLDDocExchangeImportOperations.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/DXFDrawing.h"
#include "exchange/VLDImportReport.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "exchange/dxf/model/DXFFontConversions.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphicRef.h"

#include "platform/DrawingHeap.h"
#include "platform/GzipData.h"
#include "platform/Operation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

using platform::ErrorInfo;
using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// A DXF import's share read, in tenths, once its records are linked (the file's pairs take six tenths)
// and once they are made into graphics.
constexpr std::size_t kTenths = 10;
constexpr std::size_t kLinkedTenths = 7;
constexpr std::size_t kMadeTenths = 9;

// Pixel sizes of the application's setting, and the CSS pixel that conformance suites draw at.
constexpr std::int32_t kPixelSize90 = 1;
constexpr std::int32_t kPixelSize72 = 0;
constexpr std::int32_t kPixelSize96 = 2;
constexpr double kPointsPerPixelAt90 = 0.8;
// The CSS pixel read at a point per pixel, so that pictures keep whole pixels: absolute lengths grow by
// 96 / 72 to keep their ratio to it.
constexpr double kCSSAbsoluteUnitScale = 96.0 / 72.0;
// The gzip reader's chunks: the file's size and some, at least this much.
constexpr std::size_t kMinGzipChunk = 32768;
constexpr std::size_t kGzipChunkMargin = 2048;
constexpr std::size_t kGzipChunkReserve = 256;
// A compressed drawing that expands beyond this is refused: a small file must not fill the memory.
constexpr std::size_t kMaxExpandedSVG = std::size_t(512) << 20;
// More images than this make each layer check whether they are tiles of one picture.
constexpr std::int64_t kImageTilingCount = 3;

bool containsLineNumberMention(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text.find("line numb") != std::string::npos;
}

// The import settings of a drawing of several layers from another program.
void applyImportSettings(PlistValue& dictionary) {
    PlistValue window = PlistValue::dictionary();
    window.set("LayerSelect", PlistValue::string("Show Others"));
    window.set("LayerOpen", PlistValue::string("YES"));
    dictionary.set(platform::PlistKey::constant(kDocDictWindowStateKey), window);
    dictionary.set("IndependentLayers", PlistValue::string("NO"));
    dictionary.set("GroupEdit", PlistValue::string("Fixed"));
}

// What the reader leaves of an SVG file: its layers, top first, and the drawing's size and pages.
struct SVGReadResult {
    std::vector<Ref<VLDLayer>> layers;
    platform::Size size;
    std::int64_t across = 1;
    std::int64_t down = 1;
    std::int64_t images = 0;
    std::vector<std::string> warnings;
};

// Reads the SVG's bytes into layers, in one pass or two; false with the error, its line number in the
// recovery suggestion, when the parse fails.
bool parseSVGLayers(const platform::PlistData& contents, const std::string& url,
                    const VLDSVGReadSettings& settings, SVGReadResult* result, Ref<const ErrorInfo>* error) {
    VLDXMLParserDelegate delegate(url, settings);
    std::int64_t line = 0;
    Ref<const ErrorInfo> parserFailure;
    if (!delegate.parseSVGBytes(contents, &line, &parserFailure)) {
        Ref<const ErrorInfo> failure =
            delegate.delegateParsingError() ? delegate.delegateParsingError() : parserFailure;
        if (!failure)
            svgParseError(&failure);
        std::string suggestion = failure->recoverySuggestion();
        if (failure->failureReason().empty())
            suggestion = "Problem at line number: " + std::to_string(line);
        else if (!containsLineNumberMention(failure->failureReason()))
            suggestion = failure->failureReason() + " (at line number: " + std::to_string(line) + ")";
        *error = ErrorInfo::make(failure->domain(), failure->code(), failure->description(),
                                 failure->failureReason(), suggestion);
        return false;
    }
    result->warnings = delegate.importWarnings();
    result->layers = delegate.parserResultLayers();
    result->size = delegate.svgDrawingSize();
    result->across = delegate.svgPagesAcross();
    result->down = delegate.svgPagesDown();
    result->images = delegate.imageCountParser();
    return true;
}

} // namespace

void VLDDocSVGOperation::main() {
    VLDSVGReadSettings settings;
    if (pixelSizeSetting == kPixelSize90)
        settings.pixelScale = kPointsPerPixelAt90;
    else if (pixelSizeSetting == kPixelSize72)
        settings.pixelScale = 1.0;
    else if (pixelSizeSetting == kPixelSize96)
        settings.absoluteUnitScale = kCSSAbsoluteUnitScale;
    settings.generatorCode = VLDSVGReadSettings::kGeneratorUnknown;
    settings.preferEmbeddedGlyphs = preferEmbeddedGlyphs;
    settings.recordFontConversions = recordFontConversions;

    SVGReadResult read;
    {
        // The file's bytes, the reader and its indexes go once the layers are made, before the layers'
        // builds take them.
        platform::PlistData contents;
        if (!readSVGContents(&contents) || contents.empty())
            return;
        settings.allowGraphicsForSourceOf(contents.size());
        Ref<const ErrorInfo> failure;
        if (!parseSVGLayers(contents, opFileURL(), settings, &read, &failure)) {
            setReadError(failure);
            return;
        }
    }
    // Their pages go back before the builds take fresh ones on threads of their own, so that the two are
    // not held at once.
    platform::returnFreedHeapMemory();

    // What the import left out, reported once for the file.
    warnings = std::move(read.warnings);
    const Ref<VLDImportReport> report = platform::make<VLDImportReport>();
    for (const std::string& warning : warnings)
        report->leaveOut(warning);
    setImportReport(report);

    if (read.layers.empty()) {
        Ref<const ErrorInfo> empty;
        svgNoGraphicsError(&empty);
        setReadError(empty);
        return;
    }
    platform::Size size = read.size;
    const std::int64_t across = read.across;
    const std::int64_t down = read.down;
    if (across > 1)
        size.width /= static_cast<double>(across);
    if (down > 1)
        size.height /= static_cast<double>(down);
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(platform::PlistKey::constant(kDocDictPagesSpecKey),
                   VLDPagesSpec::pageLayoutDictionary(across, down, false, across > 1 || down > 1));
    dictionary.set(platform::PlistKey::constant(kDocDictPrintInfoKey),
                   VLDPrintInfo::printInfoDictionaryForPaperSize(size.width, size.height));
    const std::size_t layerCount = read.layers.size();
    PlistArray lists;
    lists.reserve(layerCount);
    for (const Ref<VLDLayer>& layer : read.layers) {
        if (read.images > kImageTilingCount)
            layer->imageTilingCheck();
        // Its plain groups, markers' among them, read back from their stored forms as they were made.
        layer->setTakesMadeGroups(true);
        // The settings alone: each layer's build takes the graphics made here, so that the drawing is never
        // held whole as a tree of stored forms.
        lists.push_back(layer->skeletonPropertyListRepresentation());
    }
    uniqueLayerNames(&lists, 1);
    dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey), PlistValue::array(std::move(lists)));
    if (layerCount > 1)
        applyImportSettings(dictionary);
    // The builds take the reader's graphics as they are, rather than write every one into its stored form
    // and read it back.
    setResult(std::move(dictionary), std::move(read.layers), false);
}

bool VLDDocSVGOperation::readSVGContents(platform::PlistData* contents) {
    if (opFileType() != kDocumentTypeSVGZ || opFileURL().empty())
        return readContents(contents, nullptr);
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(opFileURL(), failure);
    if (failure || !std::filesystem::exists(status)) {
        Ref<const ErrorInfo> read;
        fileReadError(&read);
        setReadError(read);
        return false;
    }
    // A directory is no drawing, and no error either.
    if (std::filesystem::is_directory(status))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(opFileURL(), failure);
    const std::size_t chunk =
        failure ? std::size_t(524288) : std::max<std::size_t>(kMinGzipChunk, size + kGzipChunkMargin);
    std::optional<std::vector<std::uint8_t>> expanded =
        platform::gzipReadFile(opFileURL(), chunk - kGzipChunkReserve, kMaxExpandedSVG);
    if (!expanded) {
        Ref<const ErrorInfo> read;
        fileReadError(&read);
        setReadError(read);
        return false;
    }
    *contents = std::move(*expanded);
    return true;
}

void VLDDocDXFOperation::main() {
    std::vector<Ref<VLDLayer>> layers;
    std::int32_t units = VLDUnits::kInches;
    {
        // The file's bytes and the DXF records go once the layers are made, before their stored forms
        // are: the records of a large file take more memory than its graphics.
        platform::PlistData contents;
        if (!readContents(&contents, nullptr))
            return;
        std::optional<DXFFontConversions> recording;
        if (recordFontConversions)
            recording.emplace();
        Ref<const ErrorInfo> failure;
        const Ref<DXFDrawing> drawing = DXFDrawing::drawingToConvert(contents, &failure, stringEncoding);
        if (!drawing) {
            setReadError(failure);
            return;
        }
        // Assigning {} would keep the vector's room: the file's bytes must go before the graphics are made.
        contents = platform::PlistData();
        drawing->setNamedArrowShapes(namedArrowShapes);
        drawing->crosslinkDXFInformation();
        // The file's pairs read, its records linked, then made into graphics: the share read grows by
        // those steps.
        platform::Operation::reportProgress(kLinkedTenths, kTenths);
        setImportReport(drawing->importReport());
        layers = drawing->vldLayers();
        units = drawing->vldUnits();
        platform::Operation::reportProgress(kMadeTenths, kTenths);
    }
    // The records' pages go back before the layers' builds take fresh ones on threads of their own, so
    // that the two are not held at once.
    platform::returnFreedHeapMemory();
    if (layers.empty())
        return;
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDLayer>& layer : layers)
        graphics.insert(graphics.end(), layer->layerGraphics().begin(), layer->layerGraphics().end());
    analysis = platform::make<VLDBoundsAnalysis>(graphics);
    graphics = std::vector<Ref<VLDGraphic>>();
    PlistArray lists;
    lists.reserve(layers.size());
    for (const Ref<VLDLayer>& layer : layers) {
        layer->setLayerLoaded(true);
        if (layer->vldScale())
            layer->vldScale()->setUnits(platform::make<VLDUnits>(units));
        // The settings alone: each layer's build takes the graphics made here, so that the drawing is
        // never held whole as a tree of stored forms beside its graphics.
        lists.push_back(layer->skeletonPropertyListRepresentation());
    }
    uniqueLayerNames(&lists, 1);
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey), PlistValue::array(std::move(lists)));
    applyImportSettings(dictionary);
    // The builds take the reader's graphics as they are, rather than write every one into its stored form
    // and read it back.
    setResult(std::move(dictionary), std::move(layers), false);
}
