#pragma once

// Drawing windows whose export panel runs against test doubles: a writer whose answer the test chooses,
// a drawing view with a selection the test sets, and a file panel and alerts that answer as told.

#include "document/DocumentFakes.h"
#include "document/DocumentViewHooks.h"
#include "exchange/export/ExportSettingsRecordHooks.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/SavePanel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Answers each export type with bytes naming it, or refuses, as a writer that fails would, or lets the
// real writer answer; the types asked for are kept.
class AnsweringExportController : public VLDExportController {
public:
    using VLDExportController::VLDExportController;
    bool exportDataWithType(std::int32_t type, platform::PlistData* data,
                            platform::Ref<const platform::ErrorInfo>* error) override {
        asked.push_back(type);
        if (realWriter)
            return VLDExportController::exportDataWithType(type, data, error);
        if (!answers)
            return false;
        const std::string text = "exported " + std::to_string(type);
        data->assign(text.begin(), text.end());
        return true;
    }
    bool answers = true;
    // The program's own writer answers instead.
    bool realWriter = false;
    std::vector<std::int32_t> asked;
};

// A drawing view that shows the selection the test sets.
class SelectingView : public FakeView, public DocumentViewHooks {
public:
    const std::vector<platform::Ref<VLDGraphic>>& orderedSelectedGraphics() const override {
        return selection;
    }
    void doGInspectHighlightWithRect(const platform::Rect&, VLDGraphic*) override {}
    void clearGInspectHighlight() override {}
    std::vector<platform::Ref<VLDGraphic>> selection;
};

class SelectingController : public FakeController {
public:
    GraphicView* graphicView() const override { return const_cast<SelectingView*>(&drawingView); }
    SelectingView drawingView;
};

class PanelWindow : public FakeDocumentWindow {
public:
    DocumentExportController* exportController() const override { return exporter.get(); }
    GraphicController* graphicController() const override {
        return const_cast<SelectingController*>(&selecting);
    }
    SelectingController selecting;
    std::unique_ptr<AnsweringExportController> exporter;
};

// Every window made gets an export panel of its own, made when the window is, as the program's are.
class PanelServices : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        platform::Ref<PanelWindow> window = platform::make<PanelWindow>();
        window->controller.doc = &document;
        window->exporter = std::make_unique<AnsweringExportController>(document);
        windows.push_back(window);
        return window;
    }
    std::vector<platform::Ref<PanelWindow>> windows;
};

// A drawing, of one layer with one shape unless given its layers, in a window of its own.
struct PanelDrawing {
    explicit PanelDrawing(PanelServices& services, std::vector<platform::Ref<VLDLayer>> layers = {namedLayer(
                                                       "A", VLDLayer::kLayerStateActive, {"a0"})})
        : document(documentWithLayers(std::move(layers))), window(services.windows.back()) {}
    AnsweringExportController& exporter() const { return *window->exporter; }
    platform::Ref<VLDDocument> document;
    platform::Ref<PanelWindow> window;
};

// The file panel acts through during while it shows, then answers with file or is cancelled; what each
// panel offered is kept. Alerts are counted and answered.
struct FilePanelAnswers {
    FilePanelAnswers() {
        answerSavePanelsWith([this](platform::SavePanel& panel) {
            Shown seen{panel.allowedFileTypes(), panel.nameFieldStringValue(), panel.directory(),
                       dynamic_cast<const VLDExportPanelAccessory*>(panel.accessory().get()) != nullptr};
            shown.push_back(seen);
            if (during)
                during(panel);
            return file ? std::optional<std::vector<std::filesystem::path>>({*file}) : std::nullopt;
        });
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
    }
    ~FilePanelAnswers() {
        answerSavePanelsWith(nullptr);
        answerAlertsWith(nullptr);
    }
    struct Shown {
        std::vector<std::string> allowed;
        std::string suggested;
        std::filesystem::path folder;
        bool carriesOptions;
    };
    std::optional<std::filesystem::path> file;
    std::function<void(platform::SavePanel&)> during;
    std::vector<Shown> shown;
    std::vector<std::string> alerts;
};

// The options view as the controller reaches it: a resolution field holding typed text, and a count of
// the times it was set from the record.
class TypedOptions : public ExportAccessoryHooks {
public:
    std::string resolutionFieldText() const override { return typed; }
    void syncViewForExportFileType(std::int32_t) override { ++syncs; }
    std::string typed;
    int syncs = 0;
};

// Keeps what the panel records in the application state, from a new application record on; puts a new
// one back afterwards.
struct RecordedExportSettings : ExportSettingsRecordHooks {
    RecordedExportSettings() {
        VLDExport::setApplicationExport(VLDExport::make());
        installExportSettingsRecordHooks(this);
    }
    ~RecordedExportSettings() override {
        installExportSettingsRecordHooks(nullptr);
        VLDExport::setApplicationExport(VLDExport::make());
    }
    void recordExportSettings(const platform::PlistValue& list) override { lists.push_back(list); }
    RecordedExportSettings(const RecordedExportSettings&) = delete;
    RecordedExportSettings& operator=(const RecordedExportSettings&) = delete;
    std::vector<platform::PlistValue> lists;
};
