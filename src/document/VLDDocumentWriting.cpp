/*
 * Builds the file wrapper that a drawing is saved or exported as, and caches the dictionaries of
 * layers that are not loaded. A save enters through fileWrapperOfType, which turns exceptions into
 * a reported error, and goes on to makeFileWrapperOfType. There the document type picks the
 * branch: native data in pieces, a bundle with previews, SVG text plain or compressed, or the
 * window's exporter for the other formats. The layer accessors share one cache, filled either by
 * the setter or by the first successful read.
 */
#include "document/VLDDocument.h"

#include "document/DocumentOutputHooks.h"
#include "document/DocumentTypes.h"
#include "document/SVGDocumentWriteHooks.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDProperties.h"

#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"

#include "platform/FileWrapper.h"
#include "platform/GzipData.h"
#include "platform/HookSlot.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <typeinfo>
#include <vector>

using platform::ErrorInfo;
using platform::FileWrapper;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// Holds the SVG writer for documents that have no export controller; it stays empty until
// installSVGDocumentWriteHooks is called.
HookSlot<SVGDocumentWriteHooks> svgDocumentWriteHooksSlot;

// Lets a failing branch record its error and return the null wrapper in one expression.
Ref<FileWrapper> failed(Ref<const ErrorInfo>* error, Ref<const ErrorInfo> failure) {
    platform::storeFirstError(error, std::move(failure));
    return nullptr;
}

// Keeps a preview batch open for its lifetime, closed however the previews end.
class PreviewBatch {
public:
    explicit PreviewBatch(VLDDocument& document) : document(document) { document.openPreviewBatch(); }
    ~PreviewBatch() { document.closePreviewBatch(); }
    // A copy would close the same batch a second time.
    PreviewBatch(const PreviewBatch&) = delete;
    PreviewBatch& operator=(const PreviewBatch&) = delete;

private:
    VLDDocument& document;
};

// The extension without its dot: "plan.svg" gives "svg". Both "plan" and "plan." give nothing, the
// first having no extension and the second only a lone dot, which the size test turns away.
std::optional<std::string> urlExtension(const std::string& url) {
    if (url.empty())
        return std::nullopt;
    const std::string extension = std::filesystem::path(url).extension().string();
    if (extension.size() < 2)
        return std::nullopt;
    return extension.substr(1);
}

} // namespace

// Makes sure that a layer bears the paper layer's name. A sole layer is renamed; with several
// layers, or none, a new paper layer goes in at the index equal to the count, behind the last one.
void VLDDocument::checkPaperLayer() {
    if (layerWithName(std::string(VLDLayer::kPaperLayerName)) != nullptr)
        return;
    if (layerList.size() == 1) {
        layerList.front()->setLayerName(std::string(VLDLayer::kPaperLayerName));
        return;
    }
    rawInsertLayer(VLDLayer::paperLayer(), layerList.size());
}

void VLDDocument::setLayerDictionaryWithLayerName(const std::string& name, PlistValue dictionary) {
    unloadedLayerDictionaries.insert_or_assign(name, std::move(dictionary));
}

// Though const, this may add to the cache. The pointer leads into the cache itself, so callers
// should not hold it across later changes there. A null read is not stored, and the next call
// tries again.
const PlistValue* VLDDocument::layerDictionaryWithLayerName(const std::string& name) const {
    if (const auto found = unloadedLayerDictionaries.find(name); found != unloadedLayerDictionaries.end())
        return &found->second;
    // A layer of a drawing still loading: its dictionary as read, kept from now on.
    PlistValue read = readLayerDictionaryWithLayerName(name);
    if (read.isNull())
        return nullptr;
    // The address is taken from the stored entry, not from the local value, which ends with this
    // call.
    return &unloadedLayerDictionaries.insert_or_assign(name, std::move(read)).first->second;
}

std::optional<PlistData> VLDDocument::layerDataWithLayerName(const std::string& name) const {
    const PlistValue* dictionary = layerDictionaryWithLayerName(name);
    PlistData data;
    if (dictionary == nullptr || !platform::PropertyListSerialization::dataFromPropertyList(
                                     *dictionary, platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

// The source is called anew for each wrapper and fills the settings in place. An empty function
// leaves them at their defaults.
void VLDDocument::setSaveSettingsSource(std::function<void(DocumentSaveSettings*)> source) {
    saveSettingsSource = std::move(source);
}

Ref<FileWrapper> VLDDocument::fileWrapperOfType(const std::string& typeName, Ref<const ErrorInfo>* error) {
    // Running out of memory on a large drawing fails this save alone; the document stays as it is.
    try {
        return makeFileWrapperOfType(typeName, error);
    } catch (const std::exception& exception) {
        // std::bad_alloc derives from std::exception and so arrives here too. As the class is
        // polymorphic, typeid names the type actually thrown.
        return failed(error, errorFromException(typeid(exception).name(), exception.what()));
    }
}

Ref<FileWrapper> VLDDocument::makeFileWrapperOfType(const std::string& typeName,
                                                    Ref<const ErrorInfo>* error) {
    // The paper layer is put in place before anything is written, for exports as well as for the
    // native types.
    checkPaperLayer();
    const std::int32_t type = documentTypeFromTypeName(typeName, urlExtension(fileURL()));
    // The source has the first say: the window is asked only when the settings still hold no
    // window configuration.
    DocumentSaveSettings settings;
    if (saveSettingsSource)
        saveSettingsSource(&settings);
    // The window's layer-select mode, drawers and zoom go with the drawing: without them a drawing read
    // back shows as a new drawing does, perhaps only its active layer.
    if (!settings.windowConfiguration.isDictionary() && controller)
        settings.windowConfiguration = controller->docWindowConfiguratonDictionary();
    DocumentExportController* exporter = controller ? controller->exportController() : nullptr;
    switch (type) {
    case kDocumentTypeGraphic:
    case kDocumentTypeBinary: {
        // Written piece by piece, the file never stands whole in memory beside the layers laid out.
        std::vector<PlistData> pieces;
        Ref<const ErrorInfo> failure;
        // Success without a single piece counts as failure too. When no cause was given, the type
        // decides which error is reported.
        if (!documentDataForDocument(*this, type, settings, &pieces, &failure) || pieces.empty())
            return failed(error, failure ? failure
                                         : (type == kDocumentTypeGraphic ? drawingDataPreparationError()
                                                                         : drawingArchivePreparationError()));
        return FileWrapper::regularFileOfPieces(std::move(pieces));
    }
    case kDocumentTypeBundle: {
        // This overrides whatever the source chose, since a bundle gets its previews from the
        // callback below.
        settings.includePreview = false;
        return bundleFileWrapper(
            *this, settings,
            [this] {
                // The preview and the thumbnail draw the same graphics: they are measured once.
                const PreviewBatch batch(*this);
                BundlePreviews previews;
                std::string extension;
                // Either image may be missing without failing the save; its field then stays as
                // constructed.
                if (std::optional<PlistData> preview = quicklookImageDataLoadExtension(&extension)) {
                    previews.preview = std::move(*preview);
                    previews.previewExtension = extension;
                }
                // The string is used again for the thumbnail, whose extension is not kept. The
                // preview's has been copied by now, so this call must stay after it.
                if (std::optional<PlistData> thumbnail = quicklookThumbnailDataLoadExtension(&extension))
                    previews.thumbnail = std::move(*thumbnail);
                return previews;
            },
            error);
    }
    case kDocumentTypeSVG:
    case kDocumentTypeSVGZ: {
        PlistData svg;
        SVGDocumentWriteHooks* writer = svgDocumentWriteHooksSlot.installed();
        Ref<const ErrorInfo> failure;
        // The exporter's answer is final where there is one. The installed writer serves only
        // documents without an exporter and gives no cause of its own, so the general error stands
        // in.
        const bool written = exporter ? exporter->svgDataForDocument(&svg, &failure)
                                      : (writer && writer->writeSVGDocument(*this, &svg));
        if (!written || svg.empty())
            return failed(error, failure ? failure : drawingArchivePreparationError());
        if (type == kDocumentTypeSVG)
            return FileWrapper::regularFile(std::move(svg));
        std::optional<std::vector<std::uint8_t>> compressed = platform::gzipCompressData(svg);
        if (!compressed)
            return failed(error, drawingDataPreparationError());
        return FileWrapper::regularFile(std::move(*compressed));
    }
    case kDocumentTypePDF:
    case kDocumentTypeEPS:
    case kDocumentTypeTIFF:
    case kDocumentTypeJPEG:
    case kDocumentTypePNG:
    case kDocumentTypeGIF:
    case kDocumentTypeBMP:
    case kDocumentTypeICO:
    case kDocumentTypeDXF:
    case kDocumentTypeCSV: {
        // Written piece by piece: a large DXF is never held twice, once joined.
        std::vector<PlistData> pieces;
        Ref<const ErrorInfo> failure;
        // No other writer stands in for the exporter here. Pieces that are all empty count as
        // failure, and so does an empty list, for which std::all_of returns true.
        if (exporter == nullptr || !exporter->exportPiecesWithType(type, &pieces, &failure) ||
            std::all_of(pieces.begin(), pieces.end(), [](const PlistData& piece) { return piece.empty(); }))
            return failed(error, failure ? failure : drawingArchivePreparationError());
        return FileWrapper::regularFileOfPieces(std::move(pieces));
    }
    default:
        return failed(error, formatConversionError(formatWithObjects(
                                 "Input file type: %@ did not match supported type  ...", {typeName})));
    }
}

// Needed before a document without an exporter can be written as SVG; until then such a save ends
// in an error.
void installSVGDocumentWriteHooks(SVGDocumentWriteHooks* hooks) {
    svgDocumentWriteHooksSlot.install(hooks);
}
