/*
 * Connects a library file, the library model and its palette. Reading checks the type and starts a
 * packet; the model is filled later, when the palette is made, when the library is asked for, or
 * on a revert with a palette open. The packet marks a read as pending and is released once the
 * palette shows its content. Title, folder and type are derived from the file location, both when
 * it changes and after a pending read is loaded.
 */
#include "library/VLDLibDocument.h"

#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDLibDocumentData.h"
#include "foundation/VLDErrorCatalogue.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibPalette.h"

#include "platform/FileWrapper.h"
#include "platform/OperationQueue.h"
#include "platform/UserDefaults.h"

#include <filesystem>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

// Whether the launch keeps libraries from reopening: the user holds Shift, or the preferences were
// just reset.
bool launchRefusesLibraries() {
    // Without hooks, or once the launch is over, libraries open normally, even if the reset
    // preference is still set.
    DocumentAppHooks* services = documentAppHooks();
    if (services == nullptr || !services->launchInProgress())
        return false;
    return services->shiftKeyDown() ||
           platform::UserDefaults::standardUserDefaults().stringForKey("ForceResetTextStyle") == "YES";
}

std::optional<std::string> extensionOfPath(const std::string& url) {
    if (url.empty())
        return std::nullopt;
    std::string extension = std::filesystem::path(url).extension().string();
    if (extension.empty())
        return std::nullopt;
    // Drops the leading dot that the path library keeps, so /libs/shapes.abc gives abc. A file
    // name that is a leading dot and a word, such as .abc, has no extension.
    return extension.substr(1);
}

} // namespace

// The library exists from construction on, which is why the other methods use it without a null
// check.
VLDLibDocument::VLDLibDocument() : lib(platform::make<VLDLib>()) {
    lib->setCreateTimeStamp(platform::Date::now());
}

Ref<VLDLibDocument> VLDLibDocument::initWithType(const std::string& typeName, Ref<const ErrorInfo>* error) {
    const std::int32_t type = documentTypeFromTypeName(typeName, std::nullopt);
    if (type != kDocumentTypeLibraryText && type != kDocumentTypeLibraryBinary) {
        fileTypeNotSupportedError(error);
        return nullptr;
    }
    Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    document->lib->setFileTypeLib(type);
    document->setFileType(typeName);
    return document;
}

VLDLibDocument::~VLDLibDocument() {
    // The palette is reference counted and can outlive the document, but its link back is a plain
    // pointer that would then dangle.
    if (palette)
        palette->setVLDLibDocument(nullptr);
}

Ref<const ErrorInfo> VLDLibDocument::documentReadError() const {
    return packet ? packet->documentReadError() : nullptr;
}

void VLDLibDocument::loadPathAndTitleWithURL(const std::optional<std::string>& url) {
    // Without a location, the title, folder and type stay as they are.
    if (!url || url->empty())
        return;
    const std::filesystem::path file(*url);
    // For /libs/shapes.abc the title is shapes and the folder is /libs.
    lib->setTitleLib(file.stem().string());
    lib->setPathLib(file.parent_path().string());
    lib->setFileTypeLib(documentTypeFromExtension(extensionOfPath(*url)));
}

void VLDLibDocument::loadPathAndTitle() {
    if (packet)
        loadPathAndTitleWithURL(packet->opFileURL());
}

void VLDLibDocument::setFileURL(std::string url) {
    platform::Document::setFileURL(url);
    // The library takes its new title and folder before the palette is told, so the palette finds
    // the new values.
    loadPathAndTitleWithURL(url);
    if (palette)
        palette->libraryChanged();
}

void VLDLibDocument::loadLibraryFromPacket() {
    if (!packet)
        return;
    const PlistValue dictionary = packet->documentDictionary();
    // A read that gave no dictionary leaves the library's content alone, yet the title and folder
    // are still taken from the file.
    if (dictionary.isDictionary())
        lib->loadPropertyListRepresentation(dictionary);
    loadPathAndTitle();
}

void VLDLibDocument::makeWindowControllers() {
    if (palette)
        return;
    // The library is filled before the palette is made on it, and the packet is let go last. After
    // that documentReadError returns null, so the read's error has to be asked for earlier.
    loadLibraryFromPacket();
    palette = platform::make<VLDLibPalette>(lib);
    palette->setVLDLibDocument(this);
    packet = nullptr;
}

VLDLib& VLDLibDocument::vldLib() {
    loadLibraryFromPacket();
    return *lib;
}

Ref<platform::FileWrapper> VLDLibDocument::fileWrapperOfType(const std::string& typeName,
                                                             Ref<const ErrorInfo>* error) {
    // Going through vldLib loads a pending read first; otherwise a save before the palette exists
    // would write a library that was not yet filled.
    VLDLib& library = vldLib();
    // Must come before the property list is made, which reflects the library as it stands at that
    // moment.
    library.setSaveTimeStamp(platform::Date::now());
    platform::PlistData data;
    if (!libraryDataOfType(library.propertyListRepresentation(), typeName, &data, error))
        return nullptr;
    return platform::FileWrapper::regularFile(std::move(data));
}

bool VLDLibDocument::readFromFileWrapper(const Ref<platform::FileWrapper>& fileWrapper,
                                         const std::string& typeName, Ref<const ErrorInfo>* error) {
    if (launchRefusesLibraries())
        return false;
    // Made at the first read and reused, so a document that is never read has no queue.
    if (!queue)
        queue = platform::make<platform::OperationQueue>();
    // The file's extension helps to settle the type, so the location should be set before this
    // call; readFromURL sees to that.
    const std::int32_t type = documentTypeFromTypeName(typeName, extensionOfPath(fileURL()));
    if (type != kDocumentTypeLibraryText && type != kDocumentTypeLibraryBinary)
        return fileTypeNotSupportedError(error);
    packet = VLDDocDataPacket::packetWithType(type, fileWrapper, fileURL(),
                                              platform::OperationQueuePriority::veryHigh, queue.get());
    return packet != nullptr;
}

bool VLDLibDocument::readFromURL(const std::string& url, const std::string& fileType,
                                 Ref<const ErrorInfo>* error) {
    // Calls the base setter, not the override, so the library's title and the palette are left
    // alone until the read is loaded. A location already set is kept.
    if (fileURL().empty())
        platform::Document::setFileURL(url);
    const Ref<platform::FileWrapper> wrapper = platform::FileWrapper::wrapperForPath(url, error);
    return wrapper && readFromFileWrapper(wrapper, fileType, error);
}

bool VLDLibDocument::revertToContentsOfURL(const std::string& url, const std::string& fileType,
                                           Ref<const ErrorInfo>* error) {
    // The shown library stays whole until the file was read: a revert that fails loses nothing.
    if (!platform::Document::revertToContentsOfURL(url, fileType, error))
        return false;
    // Loading a collection adds to its members, so the old ones must go first or they would stand
    // beside the reread ones.
    lib->libCollectionElement().removeAll();
    // Without a palette the packet stays pending, and the next call that needs the library loads
    // it.
    if (palette) {
        loadLibraryFromPacket();
        packet = nullptr;
        palette->refreshAfterRevert();
    }
    return true;
}
