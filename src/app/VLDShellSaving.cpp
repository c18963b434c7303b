#include "app/VLDShellSaving.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLibDocument.h"
#include "library/VLDLib.h"

#include "platform/Alert.h"
#include "platform/SavePanel.h"

namespace {

std::int32_t documentTypeOfPath(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    return documentTypeFromExtension(extension);
}

// Saves document under its file, or under one picked in the save panel offering the extensions of
// types (the first preferred); the type name of the file chosen comes from typeNameForPath.
bool saveWithPanel(platform::Document& document, bool chooseFile, std::initializer_list<std::int32_t> types,
                   std::string (*typeNameForPath)(const std::filesystem::path&)) {
    std::filesystem::path target = document.fileURL();
    if (chooseFile || target.empty()) {
        platform::Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
        std::vector<std::string> extensions;
        for (const std::int32_t type : types)
            if (const auto extension = extensionForDocumentType(type))
                extensions.push_back(*extension);
        panel->setAllowedFileTypes(std::move(extensions));
        panel->setNameFieldStringValue(target.empty() ? "Untitled" : target.stem().string());
        if (!target.empty())
            panel->setDirectory(target.parent_path());
        if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
            return false;
        target = panel->url();
    }
    const std::string typeName = typeNameForPath(target);
    platform::Ref<const platform::ErrorInfo> error;
    if (!document.saveToURL(target.string(), typeName, &error)) {
        if (error)
            platform::Alert::alertWithError(*error)->runModal();
        return false;
    }
    return true;
}

std::string libraryTypeNameForPath(const std::filesystem::path& path) {
    std::int32_t type = documentTypeOfPath(path);
    if (type != kDocumentTypeLibraryBinary)
        type = kDocumentTypeLibraryText;
    return typeNameForDocumentType(type).value_or("");
}

} // namespace

std::string drawingTypeNameForPath(const std::filesystem::path& path) {
    std::int32_t type = documentTypeOfPath(path);
    if (type == kDocumentTypeUnknown)
        type = kDocumentTypeGraphic;
    return typeNameForDocumentType(type).value_or("");
}

bool saveDrawing(VLDDocument& document, bool chooseFile) {
    return saveWithPanel(document, chooseFile, {kDocumentTypeGraphic}, drawingTypeNameForPath);
}

bool saveLibraryDocument(VLDLibDocument& library, bool chooseFile) {
    // The save panel proposes the form the library has.
    if (library.vldLib().fileTypeLib() == kDocumentTypeLibraryBinary)
        return saveWithPanel(library, chooseFile, {kDocumentTypeLibraryBinary, kDocumentTypeLibraryText},
                             libraryTypeNameForPath);
    return saveWithPanel(library, chooseFile, {kDocumentTypeLibraryText, kDocumentTypeLibraryBinary},
                         libraryTypeNameForPath);
}

bool openDrawing(VLDDocument& document, const std::filesystem::path& path,
                 platform::Ref<const platform::ErrorInfo>* error) {
    const std::string typeName = drawingTypeNameForPath(path);
    if (!document.readFromURL(path.string(), typeName, error))
        return false;
    document.setFileType(typeName);
    return true;
}
