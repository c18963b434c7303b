#include "app/VLDShellSaving.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"

#include "platform/Alert.h"
#include "platform/SavePanel.h"

std::string drawingTypeNameForPath(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::int32_t type = documentTypeFromExtension(extension);
    if (type == kDocumentTypeUnknown)
        type = kDocumentTypeGraphic;
    return typeNameForDocumentType(type).value_or("");
}

bool saveDrawing(VLDDocument& document, bool chooseFile) {
    std::filesystem::path target = document.fileURL();
    if (chooseFile || target.empty()) {
        platform::Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
        if (const auto extension = extensionForDocumentType(kDocumentTypeGraphic))
            panel->setAllowedFileTypes({*extension});
        panel->setNameFieldStringValue(target.empty() ? "Untitled" : target.stem().string());
        if (!target.empty())
            panel->setDirectory(target.parent_path());
        if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
            return false;
        target = panel->url();
    }
    const std::string typeName = drawingTypeNameForPath(target);
    platform::Ref<const platform::ErrorInfo> error;
    if (!document.saveToURL(target.string(), typeName, &error)) {
        if (error)
            platform::Alert::alertWithError(*error)->runModal();
        return false;
    }
    return true;
}

bool openDrawing(VLDDocument& document, const std::filesystem::path& path,
                 platform::Ref<const platform::ErrorInfo>* error) {
    const std::string typeName = drawingTypeNameForPath(path);
    if (!document.readFromURL(path.string(), typeName, error))
        return false;
    document.setFileType(typeName);
    return true;
}
