#include "document/VLDDocDictOperation.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

VLDDocDictOperation::VLDDocDictOperation(std::int32_t fileType, platform::PlistData contents,
                                         std::string fileURL)
    : type(fileType), data(std::move(contents)), url(std::move(fileURL)) {}

void VLDDocDictOperation::main() {
    if ((type != kDocumentTypeGraphic && type != kDocumentTypeBinary) || !dictionary.isNull())
        return;
    platform::PlistValue read;
    if (documentDictionaryFromData(data, type, &read, &error))
        dictionary = std::move(read);
}
