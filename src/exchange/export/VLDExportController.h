#pragma once

#include "document/DocumentOutputHooks.h"

#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>

class VLDDocument;
class VLDExport;

// The export panel of one drawing window: the window's export settings, the options shown for a type
// before the file panel, and the writing of the chosen file. The window controller makes it with itself
// and keeps it. Only SVG (plain or compressed) is written so far; the other types are refused. Main thread
// only.
class VLDExportController : public DocumentExportController {
public:
    // Shows the options of the record's type for the drawing; false when the user cancelled.
    using OptionsPresenter = std::function<bool(VLDExport& record, const VLDDocument& document)>;
    // Stores the application's record, its whole property list, once it changed (under
    // "ExportParameters.Tobrenn").
    using SettingsRecorder = std::function<void(const platform::PlistValue& list)>;

    // Starts from a copy of the application's record; its icon images count as not yet used.
    explicit VLDExportController(VLDDocument& document);
    ~VLDExportController() override;
    VLDExportController(const VLDExportController&) = delete;
    VLDExportController& operator=(const VLDExportController&) = delete;

    VLDExport& vldExport() const { return *record; }
    void setVLDExport(platform::Ref<VLDExport> value);

    bool exportDataWithType(std::int32_t type, platform::PlistData* data,
                            platform::Ref<const platform::ErrorInfo>* error) override;
    bool svgDataForDocument(platform::PlistData* data) override;
    // Options, then the file panel, then the file; a failure shows an alert. Cancelling writes nothing.
    void runExportDocumentWithFileType(std::int32_t type) override;
    platform::PlistValue exportSettingsForDrawing() const override;
    // Marks the settings used, so that the drawing keeps them when it is saved again.
    void loadExportSettingsFromDrawing(const platform::PlistValue& list) override;
    // Writes the drawing at path in the record's type; false with the reason in error.
    bool exportToPath(const std::filesystem::path& path, platform::Ref<const platform::ErrorInfo>* error);

    static void setOptionsPresenter(OptionsPresenter presenter);
    static void setSettingsRecorder(SettingsRecorder recorder);

private:
    VLDDocument& document;
    platform::Ref<VLDExport> record;
};
