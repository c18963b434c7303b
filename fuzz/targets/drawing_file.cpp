// A drawing file opened as the document opens it: the first byte picks the format (0 the XML property
// list form, 1 our typed archive stream, 2 a bitmap to import, 3 a library), the rest is the file.
#include "FuzzDrawing.h"

#include "document/DocumentTypes.h"

VELONMAR_FUZZ_TARGET(drawing_file) {
    if (data.empty())
        return;
    static constexpr std::int32_t kTypes[] = {kDocumentTypeGraphic, kDocumentTypeBinary, kDocumentTypePNG,
                                              kDocumentTypeLibraryText};
    const std::int32_t type = kTypes[data[0] % std::size(kTypes)];
    const platform::Ref<platform::FileWrapper> wrapper =
        platform::FileWrapper::regularFile(platform::PlistData(data.begin() + 1, data.end()));
    fuzz::openDrawing(wrapper, *typeNameForDocumentType(type), "drawing." + *extensionForDocumentType(type));
}
