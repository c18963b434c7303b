#include "app/VLDShellSaving.h"

#include "document/DocumentFileKind.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibDocument.h"

#include "platform/Alert.h"
#include "platform/SavePanel.h"
#include "platform/WorkProgress.h"

namespace {

std::int32_t shellSavingDocumentTypeOfPath(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    return documentTypeFromExtension(extension);
}

// What the save panel offers: the types' extensions (the first preferred), named one by one when
// namedTypes, and the name proposed for a document without a file.
struct SaveChoices {
    std::vector<std::int32_t> types;
    bool namedTypes = false;
    std::string untitledName = "Untitled";
};

// Saves document under its file, or under one picked in the save panel; the type name of the file
// chosen comes from typeNameForPath. A panel naming its types starts on the document's own type.
bool saveWithPanel(platform::Document& document, bool chooseFile, const SaveChoices& choices,
                   std::string (*typeNameForPath)(const std::filesystem::path&)) {
    std::filesystem::path target = document.fileURL();
    if (chooseFile || target.empty()) {
        platform::Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
        std::vector<std::string> extensions;
        std::vector<std::string> names;
        const std::int32_t ownType = documentTypeFromTypeName(document.fileType(), std::nullopt);
        for (const std::int32_t type : choices.types) {
            const auto extension = extensionForDocumentType(type);
            if (!extension)
                continue;
            if (choices.namedTypes && type == ownType)
                panel->setSelectedFileType(extensions.size());
            extensions.push_back(*extension);
            names.push_back(displayNameForTypeName(typeNameForDocumentType(type)));
        }
        panel->setAllowedFileTypes(std::move(extensions));
        if (choices.namedTypes)
            panel->setFileTypeNames(std::move(names));
        panel->setNameFieldStringValue(target.empty() ? choices.untitledName : target.stem().string());
        if (!target.empty())
            panel->setDirectory(target.parent_path());
        if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
            return false;
        target = panel->url();
    }
    const std::string typeName = typeNameForPath(target);
    platform::Ref<const platform::ErrorInfo> error;
    bool saved = false;
    {
        const platform::WorkProgress work(localizedAppString("Saving the drawing…"));
        saved = document.saveToURL(target.string(), typeName, &error);
    }
    if (!saved) {
        if (error)
            platform::Alert::alertWithError(*error)->runModal();
        return false;
    }
    return true;
}

std::string libraryTypeNameForPath(const std::filesystem::path& path) {
    std::int32_t type = shellSavingDocumentTypeOfPath(path);
    if (type != kDocumentTypeLibraryBinary)
        type = kDocumentTypeLibraryText;
    return typeNameForDocumentType(type).value_or("");
}

} // namespace

std::string drawingTypeNameForPath(const std::filesystem::path& path) {
    std::int32_t type = shellSavingDocumentTypeOfPath(path);
    if (type == kDocumentTypeUnknown)
        type = kDocumentTypeGraphic;
    return typeNameForDocumentType(type).value_or("");
}

bool saveDrawing(VLDDocument& document, bool chooseFile) {
    // A drawing made from an imported picture proposes the picture's name.
    return saveWithPanel(document, chooseFile,
                         {{kDocumentTypeGraphic, kDocumentTypeBinary, kDocumentTypeBundle},
                          true,
                          document.displayName().value_or("Untitled")},
                         drawingTypeNameForPath);
}

bool saveLibraryDocument(VLDLibDocument& library, bool chooseFile) {
    // The save panel proposes the form the library has.
    if (library.vldLib().fileTypeLib() == kDocumentTypeLibraryBinary)
        return saveWithPanel(library, chooseFile, {{kDocumentTypeLibraryBinary, kDocumentTypeLibraryText}},
                             libraryTypeNameForPath);
    return saveWithPanel(library, chooseFile, {{kDocumentTypeLibraryText, kDocumentTypeLibraryBinary}},
                         libraryTypeNameForPath);
}

bool openDrawing(VLDDocument& document, const std::filesystem::path& path,
                 platform::Ref<const platform::ErrorInfo>* error) {
    // Opening takes the spellings of other programs and, past an unknown name, the file's contents; what
    // is still unknown is read as a drawing, whose reader names what it found.
    std::int32_t type = documentTypeOfFile(path);
    if (type == kDocumentTypeUnknown)
        type = kDocumentTypeGraphic;
    const std::string typeName = typeNameForDocumentType(type).value_or("");
    if (!document.readFromURL(path.string(), typeName, error))
        return false;
    document.setFileType(typeName);
    return true;
}
