// A library of reusable graphics opened as the program opens one: the first byte picks the form (even the
// XML property list, odd our typed archive stream), the rest is the file. What loads saves in both forms,
// and each file opens again.
#include "FuzzDrawing.h"

#include "document/DocumentTypes.h"
#include "library/VLDLib.h"
#include "library/VLDLibDocument.h"

#include "platform/FileWrapper.h"

namespace {

// Opens the file as a library document and loads the library; null when the read is refused.
platform::Ref<VLDLibDocument> openLibrary(const platform::PlistData& bytes, const std::string& typeName) {
    const platform::Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    if (!document->readFromFileWrapper(platform::FileWrapper::regularFile(bytes), typeName, nullptr))
        return nullptr;
    if (document->documentReadError())
        return nullptr;
    document->vldLib();
    return document;
}

} // namespace

VELONMAR_FUZZ_TARGET(library_document) {
    fuzz::prepareGraphicReads();
    if (data.empty())
        return;
    const std::int32_t type = data[0] % 2 ? kDocumentTypeLibraryBinary : kDocumentTypeLibraryText;
    const std::string typeName = *typeNameForDocumentType(type);
    const platform::Ref<VLDLibDocument> document =
        openLibrary(platform::PlistData(data.begin() + 1, data.end()), typeName);
    if (!document)
        return;
    for (const std::int32_t form : {kDocumentTypeLibraryText, kDocumentTypeLibraryBinary}) {
        const std::string formName = *typeNameForDocumentType(form);
        const platform::Ref<platform::FileWrapper> saved = document->fileWrapperOfType(formName, nullptr);
        if (saved)
            fuzz::check(static_cast<bool>(openLibrary(saved->regularFileContents(), formName)),
                        "a saved library opens again");
    }
}
