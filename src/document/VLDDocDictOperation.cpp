#include "document/VLDDocDictOperation.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/FileWrapper.h"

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
    if (readContents(&contents, readError) &&
        documentDictionaryFromData(contents, type, &read, readError, renamedLayers) && layerName)
        read.set("LayerName", platform::PlistValue::string(*layerName));
    return read;
}

void VLDDocDictOperation::main() {
    if ((type != kDocumentTypeGraphic && type != kDocumentTypeBinary) || !dictionary.isNull())
        return;
    dictionary = readDocDictNow(&error, &renamed);
}
