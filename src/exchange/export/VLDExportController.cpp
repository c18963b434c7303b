#include "exchange/export/VLDExportController.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "exchange/VLDExportFilePath.h"
#include "exchange/VLDSVGWriter.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"
#include "exchange/export/VLDIconImageSet.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/Alert.h"
#include "platform/FileLocations.h"
#include "platform/FileWrapper.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"

using platform::ErrorInfo;
using platform::Ref;

namespace {

VLDExportController::OptionsPresenter& optionsPresenter() {
    static VLDExportController::OptionsPresenter presenter;
    return presenter;
}

VLDExportController::SettingsRecorder& settingsRecorder() {
    static VLDExportController::SettingsRecorder recorder;
    return recorder;
}

bool isSVGType(std::int32_t type) {
    return type == kDocumentTypeSVG || type == kDocumentTypeSVGZ;
}

// Compression is an option of the SVG view, whichever of the two codes asked.
std::int32_t writtenType(const VLDExport& record) {
    if (isSVGType(record.exportFileType()))
        return record.svgCompress() ? kDocumentTypeSVGZ : kDocumentTypeSVG;
    return record.exportFileType();
}

} // namespace

VLDExportController::VLDExportController(VLDDocument& owner)
    : document(owner), record(VLDExport::applicationExport()->copy()) {
    if (record->iconImageSet())
        record->iconImageSet()->setAttributeUsed(false);
}

VLDExportController::~VLDExportController() = default;

void VLDExportController::setVLDExport(Ref<VLDExport> value) {
    if (value)
        record = std::move(value);
}

platform::PlistValue VLDExportController::exportSettingsForDrawing() const {
    if (!record->attributeUsed())
        return {};
    return platform::PlistValue::dictionary(record->propertyListRepresentation());
}

void VLDExportController::loadExportSettingsFromDrawing(const platform::PlistValue& list) {
    record->loadPropertyListRepresentation(list);
    record->setAttributeUsed(true);
}

bool VLDExportController::exportDataWithType(std::int32_t type, platform::PlistData* data,
                                             Ref<const ErrorInfo>* error) {
    if (data == nullptr)
        return false;
    VLDExportData writer(document, *record);
    std::optional<platform::PlistData> written = writer.exportDataWithType(type, error);
    if (!written)
        return false;
    *data = std::move(*written);
    return true;
}

bool VLDExportController::svgDataForDocument(platform::PlistData* data) {
    return data && svgDataForDocumentWithExport(document, *record, data);
}

void VLDExportController::runExportDocumentWithFileType(std::int32_t type) {
    if (!isSVGType(type)) {
        platform::Sound::beep();
        return;
    }
    record->setExportFileType(type);
    if (const OptionsPresenter& present = optionsPresenter(); present && !present(*record, document))
        return;
    Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    panel->setAllowedFileTypes({extensionForDocumentType(writtenType(*record)).value_or("svg")});
    if (!document.fileURL().empty())
        panel->setNameFieldStringValue(std::filesystem::path(document.fileURL()).stem().string());
    if (const std::optional<std::filesystem::path> folder =
            record->resolvedExportURL(platform::FileLocations::homeFolder()))
        panel->setDirectory(*folder);
    if (panel->runModal() != platform::kModalResponseOK)
        return;
    Ref<const ErrorInfo> failure;
    const std::filesystem::path path = panel->url();
    if (path.empty()) {
        failure = fileSaveError();
    } else {
        record->setExportPath(path.parent_path().string());
        VLDExport::setApplicationExport(record);
        if (const SettingsRecorder& store = settingsRecorder())
            store(platform::PlistValue::dictionary(record->propertyListRepresentation()));
        const bool written = exportToPath(path, &failure);
        record->setAttributeUsed(true);
        if (written)
            return;
        if (!failure)
            failure = fileSaveError();
    }
    platform::Alert::alertWithError(*failure)->runModal();
}

bool VLDExportController::exportToPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    const std::optional<std::string> typeName = typeNameForDocumentType(writtenType(*record));
    if (!typeName) {
        if (error)
            *error = fileSaveError();
        return false;
    }
    // Files the writers put beside the export (pattern tiles) go into its folder. The drawing is written
    // as a copy: it keeps its own file and its unsaved changes.
    const VLDExportFilePathScope exporting(path.string());
    const Ref<platform::FileWrapper> wrapper = document.fileWrapperOfType(*typeName, error);
    return wrapper && wrapper->replaceItemAtPath(path, error);
}

void VLDExportController::setOptionsPresenter(OptionsPresenter presenter) {
    optionsPresenter() = std::move(presenter);
}

void VLDExportController::setSettingsRecorder(SettingsRecorder recorder) {
    settingsRecorder() = std::move(recorder);
}
