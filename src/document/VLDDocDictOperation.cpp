#include "document/VLDDocDictOperation.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "exchange/VLDImportReport.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/DrawingHeap.h"
#include "platform/FileWrapper.h"
#include "platform/MappedFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>

VLDDocDictOperation::VLDDocDictOperation(std::int32_t fileType, platform::PlistData contents,
                                         std::string fileURL)
    : type(fileType), data(std::move(contents)), url(std::move(fileURL)) {}

VLDDocDictOperation::VLDDocDictOperation(std::int32_t fileType,
                                         platform::Ref<platform::FileWrapper> fileWrapper,
                                         std::string fileURL)
    : type(fileType), wrapper(std::move(fileWrapper)), url(std::move(fileURL)) {}

VLDDocDictOperation::~VLDDocDictOperation() = default;

void VLDDocDictOperation::setImportReport(platform::Ref<const VLDImportReport> value) {
    if (!value || value->empty())
        return;
    std::string line;
    for (const VLDImportReport::Entry& entry : value->leftOut())
        line += (line.empty() ? "" : "; ") + entry.kind +
                (entry.count > 1 ? " (" + std::to_string(entry.count) + ")" : std::string());
    std::fprintf(stderr, "velonmar: %s: left out: %s\n", opFileURL().c_str(), line.c_str());
    report = std::move(value);
}

bool VLDDocDictOperation::readContents(platform::PlistData* contents,
                                       platform::Ref<const platform::ErrorInfo>* readError,
                                       platform::Ref<const platform::ErrorInfo> why) const {
    if (!why) {
        if (!wrapper) {
            *contents = data;
            return !contents->empty() || fileReadError(readError);
        }
        platform::PlistData read;
        if (wrapper->isRegularFile() && wrapper->readRegularFileContents(&read, &why) && !read.empty()) {
            *contents = std::move(read);
            return true;
        }
    }
    platform::Ref<const platform::ErrorInfo> told;
    fileReadError(&told);
    // The catalogue's words with the reason the file gave (one larger than any we write, say).
    if (why && told)
        told = platform::ErrorInfo::make(told->domain(), told->code(), told->description(),
                                         why->failureReason(), told->recoverySuggestion());
    return platform::setError(readError, told);
}

platform::PlistValue VLDDocDictOperation::readDocDictNow(platform::Ref<const platform::ErrorInfo>* readError,
                                                         std::vector<std::string>* renamedLayers) const {
    if (type != kDocumentTypeGraphic && type != kDocumentTypeBinary)
        return {};
    platform::PlistValue read;
    // A file on disk is read where the system keeps it, not copied into fresh memory first; without a
    // mapping its bytes are read. Either way the bytes are spent as they are read, so that a large
    // drawing's text and its tree are not held whole at once; only a text read into memory that leaves
    // the plain form late is read a second time (the mapping's pages read from the file again).
    platform::Ref<const platform::ErrorInfo> mapError;
    const std::unique_ptr<platform::MappedFile> mapped =
        wrapper && wrapper->isRegularFile() ? wrapper->mapRegularFileContents(&mapError) : nullptr;
    if (mapError) {
        readContents(nullptr, readError, mapError);
        return read;
    }
    platform::PlistData contents;
    if (!mapped && !readContents(&contents, readError))
        return read;
    const std::span<const std::uint8_t> bytes =
        mapped ? mapped->bytes() : std::span<const std::uint8_t>(contents);
    if (bytes.empty()) {
        fileReadError(readError);
        return read;
    }
    bool readAgain = false;
    platform::Ref<const platform::ErrorInfo> spentError;
    bool decoded = documentDictionaryFromSpentData(bytes, type, &read, &spentError, renamedLayers, &readAgain,
                                                   mapped != nullptr);
    if (mapped && mapped->changed()) {
        // The file was cut short while it was read: what was read past its new end is not the drawing.
        read = {};
        readContents(nullptr, readError,
                     platform::ErrorInfo::platform(platform::PlatformErrorCode::fileRead,
                                                   "The file could not be read.",
                                                   "The file changed while it was read."));
        return read;
    }
    if (readAgain) {
        platform::PlistData again;
        decoded = readContents(&again, readError) &&
                  documentDictionaryFromData(again, type, &read, readError, renamedLayers);
    } else if (!decoded) {
        platform::setError(readError, spentError);
    }
    contents = {};
    // What a drawing file's read freed stays with the process: the graphics built next, on the same heaps,
    // take it again. Handed back here, it was faulted in once more 4 KB at a time, outside the heaps' huge
    // pages (twice the page faults of an open and save, a fifth more CPU), for no lower peak. A package's
    // layer files are read side by side, each tree kept until its layer is built, so what one read freed
    // would stay beside the trees the others are still making: handed back, a package of four large layers
    // opens in a seventh less memory.
    if (decoded && layerName) {
        read.set("LayerName", platform::PlistValue::string(*layerName));
        platform::returnFreedHeapMemory();
    }
    return read;
}

namespace {

// The index of layer's entry in the dictionary's layer list, or none.
std::optional<std::size_t> layerEntryIndex(const platform::PlistValue& dictionary,
                                           const platform::PlistValue& layer) {
    const platform::PlistDictionary* wanted = layer.asDictionary();
    const platform::PlistArray* layers = dictionary[kDocDictLayersListKey].asArray();
    if (wanted == nullptr || layers == nullptr)
        return std::nullopt;
    const auto found =
        std::find_if(layers->begin(), layers->end(),
                     [wanted](const platform::PlistValue& each) { return each.asDictionary() == wanted; });
    if (found == layers->end())
        return std::nullopt;
    return static_cast<std::size_t>(found - layers->begin());
}

platform::PlistValue withoutGraphics(const platform::PlistDictionary& layer) {
    platform::PlistDictionary settings = layer;
    settings.remove(VLDLayer::kGraphicsListKey);
    return platform::PlistValue::dictionary(std::move(settings));
}

} // namespace

void VLDDocDictOperation::letGoOfLayerGraphics(const platform::PlistValue& layer) {
    const platform::PlistDictionary* built = layer.asDictionary();
    if (built == nullptr || !built->contains(VLDLayer::kGraphicsListKey))
        return;
    // A package's layer file is the layer itself.
    if (dictionary.asDictionary() == built) {
        dictionary = withoutGraphics(*built);
        return;
    }
    const std::optional<std::size_t> index = layerEntryIndex(dictionary, layer);
    if (!index)
        return;
    platform::PlistValue settings = withoutGraphics(*built);
    platform::PlistArray* own = dictionary.mutableDictionary()->find(kDocDictLayersListKey)->mutableArray();
    (*own)[*index] = std::move(settings);
}

void VLDDocDictOperation::setResult(platform::PlistValue value, std::vector<platform::Ref<VLDLayer>> layers,
                                    bool remake) {
    dictionary = std::move(value);
    madeLayers = std::move(layers);
    remakesMade = remake;
}

platform::Ref<VLDLayer> VLDDocDictOperation::takeMadeLayer(const platform::PlistValue& layer) {
    const std::optional<std::size_t> index =
        madeLayers.empty() ? std::nullopt : layerEntryIndex(dictionary, layer);
    if (!index || *index >= madeLayers.size())
        return nullptr;
    return std::move(madeLayers[*index]);
}

platform::PlistValue
VLDDocDictOperation::layerDictionaryWithMadeGraphics(const platform::PlistValue& layer) const {
    const std::optional<std::size_t> index =
        madeLayers.empty() ? std::nullopt : layerEntryIndex(dictionary, layer);
    if (!index || *index >= madeLayers.size() || !madeLayers[*index])
        return layer;
    return madeLayers[*index]->propertyListRepresentationWithSettings(layer);
}

void VLDDocDictOperation::main() {
    if ((type != kDocumentTypeGraphic && type != kDocumentTypeBinary) || !dictionary.isNull())
        return;
    dictionary = readDocDictNow(&error, &renamed);
}
