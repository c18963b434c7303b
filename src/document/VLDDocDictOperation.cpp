#include "document/VLDDocDictOperation.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/DrawingHeap.h"
#include "platform/FileWrapper.h"

namespace {

// A read of at least this many bytes frees enough on its way to be worth handing back at once.
constexpr std::size_t kLargeReadBytes = std::size_t{4} << 20;

} // namespace

VLDDocDictOperation::VLDDocDictOperation(std::int32_t fileType, platform::PlistData contents,
                                         std::string fileURL)
    : type(fileType), data(std::move(contents)), url(std::move(fileURL)) {}

VLDDocDictOperation::VLDDocDictOperation(std::int32_t fileType,
                                         platform::Ref<platform::FileWrapper> fileWrapper,
                                         std::string fileURL)
    : type(fileType), wrapper(std::move(fileWrapper)), url(std::move(fileURL)) {}

VLDDocDictOperation::~VLDDocDictOperation() = default;

bool VLDDocDictOperation::readContents(platform::PlistData* contents,
                                       platform::Ref<const platform::ErrorInfo>* readError) const {
    if (!wrapper) {
        *contents = data;
        return !contents->empty() || fileReadError(readError);
    }
    platform::PlistData read;
    platform::Ref<const platform::ErrorInfo> why;
    if (!wrapper->isRegularFile() || !wrapper->readRegularFileContents(&read, &why) || read.empty()) {
        platform::Ref<const platform::ErrorInfo> told;
        fileReadError(&told);
        // The catalogue's words with the reason the file gave (one larger than any we write, say).
        if (why && told)
            told = platform::ErrorInfo::make(told->domain(), told->code(), told->description(),
                                             why->failureReason(), told->recoverySuggestion());
        return platform::setError(readError, told);
    }
    *contents = std::move(read);
    return true;
}

platform::PlistValue VLDDocDictOperation::readDocDictNow(platform::Ref<const platform::ErrorInfo>* readError,
                                                         std::vector<std::string>* renamedLayers) const {
    if (type != kDocumentTypeGraphic && type != kDocumentTypeBinary)
        return {};
    platform::PlistData contents;
    platform::PlistValue read;
    if (!readContents(&contents, readError))
        return read;
    // The bytes are spent as they are read, so that a large drawing's text and its tree are not held whole
    // at once; only a text that leaves the plain form late is read a second time.
    const bool large = contents.size() >= kLargeReadBytes;
    bool readAgain = false;
    platform::Ref<const platform::ErrorInfo> spentError;
    bool decoded = documentDictionaryFromSpentData(std::move(contents), type, &read, &spentError,
                                                   renamedLayers, &readAgain);
    if (readAgain) {
        platform::PlistData again;
        decoded = readContents(&again, readError) &&
                  documentDictionaryFromData(again, type, &read, readError, renamedLayers);
    } else if (!decoded) {
        platform::setError(readError, spentError);
    }
    // What a large read freed (the text, the readers' pools and notes) goes back to the system now: the
    // graphics are built from the tree on other threads, whose heaps would not reuse it.
    if (large)
        platform::returnFreedHeapMemory();
    if (decoded && layerName)
        read.set("LayerName", platform::PlistValue::string(*layerName));
    return read;
}

void VLDDocDictOperation::main() {
    if ((type != kDocumentTypeGraphic && type != kDocumentTypeBinary) || !dictionary.isNull())
        return;
    dictionary = readDocDictNow(&error, &renamed);
}
