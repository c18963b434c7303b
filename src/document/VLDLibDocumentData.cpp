#include "document/VLDLibDocumentData.h"

#include "document/DocumentTypes.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/ArchiveStream.h"
#include "platform/PropertyListSerialization.h"

bool libraryDataOfType(const platform::PlistValue& library, std::string_view typeName,
                       platform::PlistData* data, platform::Ref<const platform::ErrorInfo>* error) {
    const std::int32_t type = documentTypeFromTypeName(typeName, std::nullopt);
    bool written = false;
    if (type == kDocumentTypeLibraryText)
        written = platform::PropertyListSerialization::dataFromPropertyList(
            library, platform::PropertyListFormat::xml, data, error);
    else if (type == kDocumentTypeLibraryBinary)
        written = platform::archivedDataWithValue(library, data, nullptr);
    if (!written && error != nullptr && !*error)
        *error = drawingArchivePreparationError();
    return written;
}

bool libraryFromData(std::span<const std::uint8_t> data, std::int32_t documentType,
                     platform::PlistValue* library, platform::Ref<const platform::ErrorInfo>* error) {
    if (data.empty())
        return fileReadError(error);
    if (documentType == kDocumentTypeLibraryBinary) {
        if (!platform::unarchiveValue(data, library, nullptr))
            return fileReadError(error);
        return true;
    }
    if (documentType == kDocumentTypeLibraryText)
        return platform::PropertyListSerialization::propertyListFromData(data, library, nullptr, error);
    return fileTypeNotSupportedError(error);
}
