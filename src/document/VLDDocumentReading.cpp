#include "document/VLDDocument.h"
#include "document/VLDDocumentLayerNames.h"

#include "document/DocumentHooks.h"
#include "document/DocumentReading.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/Alert.h"
#include "platform/FileWrapper.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <new>
#include <unordered_map>
#include <unordered_set>

using platform::OperationQueuePriority;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kReadGraphicTypeName = "com.tobrenn.velonmar.graphic";
constexpr std::string_view kLayerFileExtensionDotted = ".vmdlayer";
// A layer file name needs room for a name, an index and a flag before its extension.
constexpr std::size_t kMinLayerExtensionPosition = 5;
// The revert path checks for its layers sooner than a newly opened window does.
constexpr double kRevertLayerCheckDelay = 0.075;

bool storeReadError(Ref<const platform::ErrorInfo>* slot, Ref<const platform::ErrorInfo> error) {
    platform::storeFirstError(slot, std::move(error));
    return false;
}

// The error a drawing that did not read shows: the file named, with what is wrong with it, found on the
// disk where it can be (missing, a folder, not readable, empty) and otherwise in the reader's own words. A
// failure of our own beyond the plain read error (a newer format, say) is shown as it is.
Ref<const platform::ErrorInfo> readErrorNamingFile(const std::string& path, bool package,
                                                   const Ref<const platform::ErrorInfo>& cause) {
    namespace fs = std::filesystem;
    Ref<const platform::ErrorInfo> plain;
    fileReadError(&plain);
    const bool ours = cause && cause->domain() == kVelonmarErrorDomain;
    if (path.empty() || (ours && cause->description() != plain->description()))
        return cause;
    const std::string name = fs::path(path).filename().string();
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    if (failure == std::errc::permission_denied)
        return fileReadErrorForFile(name, VLDFileReadProblem::noPermission);
    if (!fs::exists(status))
        return fileReadErrorForFile(name, VLDFileReadProblem::notFound);
    if (fs::is_directory(status) && !package)
        return fileReadErrorForFile(name, VLDFileReadProblem::folder);
    if (::access(path.c_str(), R_OK) != 0 && errno == EACCES)
        return fileReadErrorForFile(name, VLDFileReadProblem::noPermission);
    if (fs::is_regular_file(status) && fs::file_size(path, failure) == 0 && !failure)
        return fileReadErrorForFile(name, VLDFileReadProblem::empty);
    // The reader's words, unless all it said is that the contents did not read.
    if (cause && !cause->failureReason().empty() && !(ours && cause->failureReason() == plain->failureReason()))
        return fileReadErrorForFile(name, VLDFileReadProblem::damaged, cause->failureReason());
    return fileReadErrorForFile(name, VLDFileReadProblem::notADrawing);
}

std::string extensionOfFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return std::string(name.substr(dot + 1));
}

std::string fileNameOfURL(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Whether a file of the type (or, for a type that does not say, of the path's extension) is a package.
bool readsPackage(std::string_view typeName, std::string_view path) {
    return documentTypeFromTypeName(typeName, extensionOfFileName(fileNameOfURL(path))) == kDocumentTypeBundle;
}

// The packet type of a package member by its extension; unknown for members a read skips.
std::int32_t bundleMemberType(std::string_view name) {
    const std::string extension = extensionOfFileName(name);
    if (extension == "vmddata")
        return kDocumentTypeBinary;
    if (extension == "vmdraw" || extension == "vmdlayer")
        return kDocumentTypeGraphic;
    return kDocumentTypeUnknown;
}

} // namespace

PlistValue paperLayerDictionary(const PlistArray& graphics) {
    PlistValue layer = PlistValue::dictionary();
    layer.set("LayerName", PlistValue::string(VLDLayer::kPaperLayerName));
    layer.set(
        "LayerState",
        PlistValue::string(VLDLayer::nameForLayerState(VLDLayer::kLayerStateActive, false).value_or("")));
    for (const char* flag :
         {"OutlineLayer", "HideDimensions", "CloakLayerVertices", "CloakLayerGuidelines", "LayerLock"})
        layer.set(flag, PlistValue::string("NO"));
    layer.set("GraphicsList", PlistValue::array(graphics));
    return layer;
}

PlistValue paperDocumentDictionary(double paperWidth, double paperHeight, std::int64_t pagesDown,
                                   const PlistArray& graphics) {
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(platform::PlistKey::constant(kDocDictPagesSpecKey),
                   VLDPagesSpec::pageLayoutDictionary(1, pagesDown, false, false));
    dictionary.set(platform::PlistKey::constant(kDocDictPrintInfoKey),
                   VLDPrintInfo::printInfoDictionaryForPaperSize(paperWidth, paperHeight));
    dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey),
                   PlistValue::array({paperLayerDictionary(graphics)}));
    return dictionary;
}

PlistArray skeletonPropertyListsForLayers(const std::vector<Ref<VLDLayer>>& layers) {
    PlistArray lists;
    lists.reserve(layers.size());
    for (const Ref<VLDLayer>& layer : layers)
        lists.push_back(layer->skeletonPropertyListRepresentation());
    return lists;
}

std::optional<std::string> parseLayerFileName(std::string_view fileName, std::uint64_t* index,
                                              bool* visible) {
    const std::size_t extension = fileName.rfind(kLayerFileExtensionDotted);
    if (extension == std::string_view::npos || extension < kMinLayerExtensionPosition)
        return std::nullopt;
    const std::size_t flagUnderscore = fileName.rfind('_', extension);
    if (flagUnderscore == std::string_view::npos || flagUnderscore == 0)
        return std::nullopt;
    const std::size_t indexUnderscore = fileName.rfind('_', flagUnderscore - 1);
    if (indexUnderscore == std::string_view::npos || indexUnderscore + 2 > flagUnderscore)
        return std::nullopt;
    // The leading digits as a 32-bit number, as stored indexes never exceed it.
    std::uint32_t value = 0;
    for (std::size_t i = indexUnderscore + 1; i < flagUnderscore && fileName[i] >= '0' && fileName[i] <= '9';
         ++i)
        value = value * 10 + static_cast<std::uint32_t>(fileName[i] - '0');
    if (index != nullptr)
        *index = value;
    if (visible != nullptr)
        *visible = fileName.substr(flagUnderscore + 1, extension - flagUnderscore - 1) != "n";
    return std::string(fileName.substr(0, indexUnderscore));
}

std::vector<std::string> makeLayerNamesDistinct(PlistArray* layers) {
    std::vector<std::string> given;
    if (layers == nullptr || layers->size() < 2)
        return given;
    constexpr std::string_view kNameKey = "LayerName";
    std::unordered_set<std::string> taken;
    for (const PlistValue& layer : *layers)
        if (const std::string* name = layer[kNameKey].asString())
            taken.insert(*name);
    std::unordered_set<std::string> seen;
    // The last name given for each name, where the next try starts: many namesakes stay quick.
    std::unordered_map<std::string, std::string> lastGiven;
    for (PlistValue& layer : *layers) {
        const std::string* stored = layer[kNameKey].asString();
        if (stored == nullptr || seen.insert(*stored).second)
            continue;
        const std::string name = *stored;
        std::string& candidate = lastGiven.try_emplace(name, name).first->second;
        do
            candidate = nextDistinctLayerName(candidate);
        while (taken.contains(candidate));
        taken.insert(candidate);
        seen.insert(candidate);
        layer.set(platform::PlistKey::constant(kNameKey), PlistValue::string(candidate));
        given.push_back(candidate);
    }
    return given;
}

std::vector<std::string> makeLayerNamesDistinct(PlistValue* documentDictionary) {
    std::vector<std::string> given;
    if (documentDictionary == nullptr || !documentDictionary->isDictionary())
        return given;
    for (std::string_view key : {kDocDictLayersListKey, kDocDictSkeletonLayersListKey}) {
        PlistDictionary* entries = documentDictionary->mutableDictionary();
        PlistValue* list = entries->find(key);
        if (list == nullptr || !list->isArray())
            continue;
        std::vector<std::string> listGiven = makeLayerNamesDistinct(list->mutableArray());
        if (given.empty())
            given = std::move(listGiven);
    }
    return given;
}

std::optional<std::string> bundleLayerNameAt(const PlistValue& drawingInfo, std::uint64_t index) {
    const PlistArray* layers = drawingInfo[kDocDictLayersListKey].asArray();
    if (layers == nullptr || index >= layers->size())
        return std::nullopt;
    if (const std::string* name = (*layers)[index]["LayerName"].asString())
        return *name;
    return std::nullopt;
}

// Reading

bool VLDDocument::isNativeType(std::string_view typeName) {
    const std::int32_t type = documentTypeFromTypeName(typeName, std::nullopt);
    return type == kDocumentTypeGraphic || type == kDocumentTypeBinary || type == kDocumentTypeBundle;
}

PlistValue VLDDocument::documentDictionary() const {
    return primaryPacket ? primaryPacket->documentDictionary() : PlistValue();
}

Ref<const platform::ErrorInfo> VLDDocument::documentReadError() const {
    return primaryPacket ? primaryPacket->documentReadError() : nullptr;
}

bool VLDDocument::launchRefusesRead(Ref<const platform::ErrorInfo>* error) const {
    DocumentAppHooks* services = documentAppHooks();
    if (services == nullptr || !services->launchInProgress())
        return false;
    const bool refused =
        services->shiftKeyDown() ||
        platform::UserDefaults::standardUserDefaults().stringForKey("ForceResetTextStyle") == "YES" ||
        (services->printCheckNeeded() && !fileURL().empty() && !services->launchLoadCheck(fileURL()));
    if (!refused)
        return false;
    Ref<const platform::ErrorInfo> aborted = drawingReadAbortedError(fileURL());
    storeReadError(error, aborted ? aborted : drawingReadFileTypeError());
    return true;
}

bool VLDDocument::readFromURL(const std::string& url, const std::string& typeName,
                              Ref<const platform::ErrorInfo>* error) {
    if (fileURL().empty())
        setFileURL(url);
    Ref<const platform::ErrorInfo> wrapperError;
    const Ref<platform::FileWrapper> wrapper = platform::FileWrapper::wrapperForPath(url, &wrapperError);
    const bool package = readsPackage(typeName, url);
    if (!wrapper || (wrapper->isDirectory() && !package))
        return storeReadError(error, readErrorNamingFile(url, package, nullptr));
    return readFromFileWrapper(wrapper, typeName, error);
}

bool VLDDocument::readFromFileWrapper(const Ref<platform::FileWrapper>& fileWrapper,
                                      const std::string& typeName, Ref<const platform::ErrorInfo>* error) {
    if (launchRefusesRead(error))
        return false;
    if (loadPhase != kDocLoadPhaseNew && loadPhase != kDocLoadPhaseRevert && loadPhase != kDocLoadPhaseLoaded)
        return storeReadError(error, drawingReadFileTypeError());
    loadError = nullptr;
    if (!fileWrapper)
        return fileTypeNotSupportedError(error);
    try {
        std::optional<std::string> extension;
        if (!fileURL().empty())
            extension = extensionOfFileName(fileNameOfURL(fileURL()));
        const std::int32_t type = documentTypeFromTypeName(typeName, extension);
        skippedLayers.clear();
        // Dictionaries kept for layers of an earlier read belong to that read.
        unloadedLayerDictionaries.clear();
        if (type == kDocumentTypeBundle) {
            if (!fileWrapper->isDirectory() || !readBundle(*fileWrapper))
                return fileTypeNotSupportedError(error);
        } else {
            primaryPacket = VLDDocDataPacket::packetWithType(
                type, fileWrapper, fileURL(), OperationQueuePriority::veryHigh, operationQueue.get());
            if (primaryPacket && type != kDocumentTypeGraphic && type != kDocumentTypeBinary &&
                loadPhase == kDocLoadPhaseNew) {
                // An imported file opens as an untitled drawing of our own format, named after the file.
                const std::string url = fileURL();
                setFileURL({});
                setFileType(std::string(kReadGraphicTypeName));
                if (!url.empty()) {
                    std::string name = fileNameOfURL(url);
                    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
                        name.resize(dot);
                    setDisplayName(std::move(name));
                }
            }
        }
        if (!primaryPacket)
            return fileTypeNotSupportedError(error);
        if (loadPhase == kDocLoadPhaseNew) {
            loadPhase = kDocLoadPhaseReading;
            return true;
        }
        // A revert: the settings were read already; the layers follow as they are built. A file that no
        // longer reads fails the revert with its error, the drawing kept as it was; one that reads
        // replaces the drawing.
        if (primaryReadFailed()) {
            Ref<const platform::ErrorInfo> readError = documentReadError();
            if (!readError)
                fileReadError(&readError);
            return storeReadError(error, std::move(readError));
        }
        clearDrawingForRevert();
        Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        if (const PlistValue list = documentDictionary()[kDocDictArchiveMatchStoreKey]; !list.isNull())
            store->loadPropertyListRepresentation(list);
        setDocLoadingArchiveStore(store.get());
        loadPhase = kDocLoadPhaseReading;
        instantiateGraphics();
        cleanLayers();
        installPaperLayer();
        // The stand-in has nothing to build: the view must not ask for it.
        layerList.front()->setLayerLoaded(true);
        loadPhase = kDocLoadPhaseWaitingForLayers;
        scheduleLoadStep("timerCheckLayersReady", kRevertLayerCheckDelay,
                         &VLDDocument::timerCheckLayersReady);
        return true;
    } catch (const std::bad_alloc&) {
        return storeReadError(error, errorFromException("NSMallocException", "Out of memory while reading"));
    } catch (const std::exception& exception) {
        return storeReadError(error,
                              errorFromException("NSInternalInconsistencyException", exception.what()));
    }
}

bool VLDDocument::readBundle(const platform::FileWrapper& bundle) {
    primaryPacket = nullptr;
    const auto& members = bundle.fileWrappers();
    if (const auto info = members.find(std::string(kBundleDrawingInfoName));
        info != members.end() && info->second->isRegularFile())
        // Despite its extension the drawing file is a property list.
        primaryPacket =
            VLDDocDataPacket::packetWithType(kDocumentTypeGraphic, info->second, fileURL(),
                                             OperationQueuePriority::veryHigh, operationQueue.get());
    if (!primaryPacket)
        return false;
    // The drawing file names the layers (a layer file's name only stands for its layer's): it is small
    // and read first.
    const PlistValue drawingInfo = primaryPacket->documentDictionary();
    std::vector<Ref<VLDDocDataPacket>> visible;
    std::vector<Ref<VLDDocDataPacket>> hidden;
    for (const auto& member : members) {
        const std::string& name = member.first;
        if (name == kBundleQuickLookName || name == kBundleThumbnailName || name == kBundlePreviewName ||
            name == kBundleDrawingInfoName)
            continue;
        const std::int32_t type = bundleMemberType(name);
        if (type == kDocumentTypeUnknown || !member.second->isRegularFile())
            continue;
        std::uint64_t index = 0;
        bool shown = true;
        std::optional<std::string> layerName = parseLayerFileName(name, &index, &shown);
        // A member that names no layer cannot take the place of any layer: it is left out.
        if (!layerName)
            continue;
        if (std::optional<std::string> listed = bundleLayerNameAt(drawingInfo, index))
            layerName = std::move(listed);
        Ref<VLDDocDataPacket> packet = VLDDocDataPacket::layerPacketWithType(
            type, member.second, shown ? OperationQueuePriority::normal : OperationQueuePriority::low,
            nullptr, std::move(layerName), index, shown);
        (shown ? visible : hidden).push_back(std::move(packet));
    }
    for (const Ref<VLDDocDataPacket>& packet : visible)
        packet->readPacketWithOperationQueue(operationQueue.get());
    visiblePackets = std::move(visible);
    otherPackets = std::move(hidden);
    return true;
}

bool VLDDocument::loadReadDocumentProperties() {
    if (!primaryPacket)
        return true;
    // The packet is held by the waits: the application's windows answer meanwhile, this document's too.
    const Ref<VLDDocDataPacket> packet = primaryPacket;
    DocumentAppHooks* services = documentAppHooks();
    // A read never handed to a queue is not waited for: it would never end.
    const auto over = [packet] { return !packet->readQueued() || packet->readFinished(); };
    if (services && !services->waitWhileReading({over, [packet] { return packet->readShare(); }})) {
        // Stopped by the user, who needs no word that the drawing did not open.
        packet->cancelRead();
        endLoadWithError(drawingReadAbortedError(fileURL()));
        close();
        return false;
    }
    const PlistValue dictionary = documentDictionary();
    if (dictionary.isNull()) {
        // An import whose contents did not decode reports nothing of its own; left at that, the load
        // would wait for its layers for ever. It is a failed read like any other.
        refuseUnreadFile(documentReadError());
        return false;
    }
    loadDocumentProperties(dictionary);
    VLDDocumentLayerNames::informRenamedLayers(primaryPacket->renamedLayers());
    return true;
}

Ref<const platform::ErrorInfo> VLDDocument::visibleLayerReadError() const {
    for (const Ref<VLDDocDataPacket>& packet : visiblePackets) {
        if (!packet->documentDictionary().isNull())
            continue;
        Ref<const platform::ErrorInfo> readError = packet->documentReadError();
        if (!readError)
            fileReadError(&readError);
        return readError;
    }
    return nullptr;
}

void VLDDocument::refuseUnreadFile(Ref<const platform::ErrorInfo> error) {
    endLoadWithError(std::move(error));
    platform::Alert::alertWithError(*loadError)->runModal();
    close();
}

void VLDDocument::endLoadWithError(Ref<const platform::ErrorInfo> error) {
    error = readErrorNamingFile(fileURL(), readsPackage(fileType(), fileURL()), error);
    if (!error)
        fileReadError(&error);
    // Builds already queued are for a drawing that will not open.
    operationQueue->cancelAllOperations();
    loadError = std::move(error);
    skeletons.clear();
    loadPhase = kDocLoadPhaseLoaded;
}

bool VLDDocument::primaryReadFailed() const {
    return primaryPacket && primaryPacket->documentDictionary().isNull();
}

void VLDDocument::loadDocumentProperties(const PlistValue& dictionary) {
    Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue list = dictionary[kDocDictArchiveMatchStoreKey]; !list.isNull())
        store->loadPropertyListRepresentation(list);
    setDocLoadingArchiveStore(store.get());
    loadPrimaryProperties(*this, dictionary);
    loadControllerProperties(*this, dictionary);
}
