#include "exchange/export/VLDExportController.h"

#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/VLDExportFilePath.h"
#include "exchange/export/ExportSettingsRecordHooks.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/FileLocations.h"
#include "platform/FileWrapper.h"
#include "platform/HookSlot.h"
#include "platform/SavePanel.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>

using platform::ErrorInfo;
using platform::Ref;

namespace {

HookSlot<ExportSettingsRecordHooks> settingsRecordHooksSlot;

// The application's record changed: it is stored for the next launch.
void recordApplicationExport(const VLDExport& record) {
    if (ExportSettingsRecordHooks* hooks = settingsRecordHooksSlot.installed())
        hooks->recordExportSettings(platform::PlistValue::dictionary(record.propertyListRepresentation()));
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

bool isExportType(std::int32_t type) {
    return type >= kDocumentTypePDF && type <= kDocumentTypeCSV;
}

// The types whose options hold a resolution field.
bool hasResolutionField(std::int32_t type) {
    return type == kDocumentTypeTIFF || type == kDocumentTypeJPEG || type == kDocumentTypePNG ||
           type == kDocumentTypeGIF;
}

} // namespace

double clampedExportResolution(double dotsPerInch) {
    if (std::isnan(dotsPerInch))
        return 10.0;
    return std::clamp(dotsPerInch, 10.0, 3000.0);
}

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

bool VLDExportController::exportPiecesWithType(std::int32_t type, std::vector<platform::PlistData>* pieces,
                                               Ref<const ErrorInfo>* error) {
    if (pieces == nullptr)
        return false;
    // Only a DXF comes in pieces; every other type is the one piece exportDataWithType makes.
    if (type != kDocumentTypeDXF)
        return DocumentExportController::exportPiecesWithType(type, pieces, error);
    VLDExportData writer(document, *record);
    std::optional<std::vector<platform::PlistData>> written = writer.exportPiecesWithType(type, error);
    if (!written)
        return false;
    *pieces = std::move(*written);
    return true;
}

bool VLDExportController::svgDataForDocument(platform::PlistData* data,
                                             Ref<const platform::ErrorInfo>* error) {
    return data && svgDataForDocumentWithExport(document, *record, data, error);
}

void VLDExportController::runExportDocumentWithFileType(std::int32_t type) {
    if (!isExportType(type) || savePanel)
        return;
    Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    record->setExportFileType(type);
    panel->setAccessory(platform::make<VLDExportPanelAccessory>(*this));
    savePanel = panel.get();
    // A drawing never saved suggests no name.
    if (!document.fileURL().empty())
        panel->setNameFieldStringValue(std::filesystem::path(document.fileURL()).stem().string());
    panel->setTitle(localizedAppString("Export"));
    panel->setAllowedFileTypes(allowedFileTypes());
    // The folder of the last export; before any, the drawing's own folder.
    if (const std::optional<std::filesystem::path> folder =
            record->resolvedExportURL(platform::FileLocations::homeFolder()))
        panel->setDirectory(*folder);
    else if (!document.fileURL().empty())
        panel->setDirectory(std::filesystem::path(document.fileURL()).parent_path());
    const int response = panel->runModal();

    exitEditing();
    if (DocumentZoomWindow* window =
            document.documentWindow() ? document.documentWindow()->zoomWindow() : nullptr)
        window->endEditing();
    savePanel = nullptr;
    if (response != platform::kModalResponseOK)
        return;
    Ref<const ErrorInfo> failure;
    const std::filesystem::path path = panel->url();
    if (path.empty()) {
        failure = fileSaveError();
    } else {
        record->setExportPath(path.parent_path().string());
        VLDExport::setApplicationExport(record);
        recordApplicationExport(*record);
        bool written = false;
        {
            const platform::WorkProgress work(localizedAppString("Exporting the drawing…"));
            written = exportToPath(path, &failure);
        }
        record->setAttributeUsed(true);
        if (written)
            return;
        if (!failure)
            failure = fileSaveError();
    }
    platform::Alert::alertWithError(*failure)->runModal();
}

std::vector<std::string> VLDExportController::allowedFileTypes() const {
    return {extensionForDocumentType(writtenType(*record)).value_or("svg")};
}

void VLDExportController::exitEditing() {
    if (!accessory)
        return;
    const std::int32_t type = record->exportFileType();
    // With an icon set chosen a PNG's resolution is fixed, and nothing is taken.
    if (type == kDocumentTypePNG && record->layerIconSet())
        return;
    if (!hasResolutionField(type))
        return;
    const double typed = numericValueOfFieldText(accessory->resolutionFieldText());
    record->setExpandFactor(clampedExportResolution(typed) / VLDUnits::pointsPerInch());
    // The view shows the clamped resolution, and the compression of the record over what was typed.
    accessory->syncViewForExportFileType(type);
}

bool VLDExportController::hasSelectedGraphics() const {
    const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView());
    return view && !view->orderedSelectedGraphics().empty();
}

void VLDExportController::recordOptionChange() {
    VLDExport::setApplicationExport(record);
    recordApplicationExport(*record);
    // The drawing is saved with its new export settings.
    document.updateChangeCount(platform::DocumentChange::done);
}

void VLDExportController::syncView() {
    if (accessory)
        accessory->syncViewForExportFileType(record->exportFileType());
}

void VLDExportController::expandAction(double dotsPerInch) {
    if (std::isnan(dotsPerInch) ||
        std::abs(dotsPerInch - VLDUnits::pointsPerInch() * record->expandFactor()) <= 0.05)
        return;
    record->setExpandFactor(clampedExportResolution(dotsPerInch) / VLDUnits::pointsPerInch());
    recordOptionChange();
    syncView();
}

void VLDExportController::compressionAction(double compression) {
    if (std::isnan(compression) || std::abs(1.0 - record->compressionFactor() - compression) <= 0.0005)
        return;
    record->setCompressionFactor(std::clamp(1.0 - compression, 0.0, 1.0));
    recordOptionChange();
    syncView();
}

void VLDExportController::exportContentAction(std::int32_t content) {
    if (record->typeSupportsIconSet())
        record->setIconSetLayer(std::nullopt, std::nullopt);
    record->setExportContents(content);
    recordOptionChange();
    syncView();
}

void VLDExportController::svgCompressAction(bool compress) {
    record->setSVGCompress(compress);
    if (savePanel)
        savePanel->setAllowedFileTypes(compress ? std::vector<std::string>{"svgz", "svg"}
                                                : std::vector<std::string>{"svg", "svgz"});
    syncView();
}

void VLDExportController::svgProfileAction(std::int32_t profile) {
    if (profile == record->svgProfile())
        return;
    record->setSVGProfile(profile);
    syncView();
}

std::optional<std::string> VLDExportController::helpAnchorForExportType(std::int32_t type) {
    switch (type) {
    case kDocumentTypePDF:
        return "exportPDFVelonmarA";
    case kDocumentTypeEPS:
        return "exportEPSVelonmarA";
    case kDocumentTypeTIFF:
        return "exportTiffVelonmarA";
    case kDocumentTypeJPEG:
        return "exportJPGVelonmarA";
    case kDocumentTypePNG:
        return "exportPNGVelonmarA";
    case kDocumentTypeGIF:
        return "exportGIFVelonmarA";
    case kDocumentTypeBMP:
        return "exportBMPVelonmarA";
    case kDocumentTypeICO:
        return "exportICOVelonmarA";
    case kDocumentTypeSVG:
    case kDocumentTypeSVGZ:
        return "exportSVGVelonmarA";
    case kDocumentTypeDXF:
    case kDocumentTypeCSV:
        return std::nullopt;
    default:
        return "exportPanelVelonmarA";
    }
}

void VLDExportController::helpExportAction() const {
    if (const std::optional<std::string> anchor = helpAnchorForExportType(record->exportFileType()))
        openHelpAnchor(*anchor);
}

bool VLDExportController::exportToPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    if (record->typeSupportsIconSet() && record->layerIconSet())
        return writeIconFileSet(path, error);
    return writeFileToPath(path, error);
}

namespace {

// An image's name becomes a file name inside the set's folder: a name that could lead out of it, or is no
// file name at all, is refused.
bool safeIconFileName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// The first layer of the list, top down, with the name.
const VLDLayer* firstLayerNamed(const VLDDocument& document, const std::optional<std::string>& name) {
    if (!name)
        return nullptr;
    for (const Ref<VLDLayer>& layer : document.layers())
        if (layer->layerName() == name)
            return layer.get();
    return nullptr;
}

} // namespace

bool VLDExportController::writeIconFileSet(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    if (!record->layerIconSet())
        return false;
    const std::optional<std::string> single = record->graphicIconSet();
    const double expandFactor = record->expandFactor();
    const VLDLayer* layer = firstLayerNamed(document, record->layerIconSet());
    std::vector<Ref<VLDGraphic>> images;
    if (layer != nullptr)
        layer->loadIconImageSets(&images);
    if (images.empty()) {
        platform::setError(error, corruptIconsetLayerError());
        return false;
    }
    std::filesystem::path folder = path;
    folder.replace_extension("iconset");
    Ref<const ErrorInfo> failure;
    bool written = false;
    for (const Ref<VLDGraphic>& image : images) {
        const Ref<const platform::AttributedString> text = image->nameIconSet();
        const std::string name = text ? text->utf8String() : std::string();
        if (single && name != *single)
            continue;
        if (!name.empty() && !safeIconFileName(name)) {
            failure = fileNameError();
        } else if (!name.empty()) {
            std::error_code made;
            if (!std::filesystem::exists(folder, made))
                std::filesystem::create_directories(folder, made);
            std::error_code checked;
            if (!std::filesystem::is_directory(folder, checked)) {
                // A folder that cannot be made (a file of its name is in the way) ends the set.
                failure = ErrorInfo::platform(platform::PlatformErrorCode::fileWrite,
                                              localizedAppString("The image set folder could not be made."),
                                              made ? made.message() : folder.filename().string());
            } else {
                record->setExpandFactor(name.find("@2x") != std::string::npos ? 2.0 : 1.0);
                record->setGraphicIconSet(name);
                written = writeFileToPath(folder / (name + path.extension().string()), &failure);
                record->setGraphicIconSet(single);
            }
        }
        if (single || failure)
            break;
    }
    record->setExpandFactor(expandFactor);
    if (failure) {
        platform::setError(error, failure);
        return false;
    }
    return written;
}

bool VLDExportController::writeFileToPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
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

void installExportSettingsRecordHooks(ExportSettingsRecordHooks* hooks) {
    settingsRecordHooksSlot.install(hooks);
}
