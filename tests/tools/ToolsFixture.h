#pragma once

#include "PaletteWindowFake.h"
#include "document/GraphicClasses.h"
#include "platform/ScreenFakes.h"
#include "preferences/AppHooksFakes.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolsHooks.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDUserToolsHooks.h"

#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A palette window that keeps its frame and its visible and key states.
class FakePaletteWindow : public VLDPaletteWindow {
public:
    explicit FakePaletteWindow(platform::Rect startFrame) : rect(startFrame) {}
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return visible; }
    bool isKeyWindow() const override { return key; }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }

    platform::Rect rect;
    bool visible = false;
    bool key = false;
};

// The main window's drawing.
class FakeDrawing : public VLDPaletteDrawing {
public:
    double zoomPercent() const override { return zoom; }
    void autoZoomPercent(double percent) override { zoom = percent; }
    void zoomSelectedGraphics() override { ++selectionZooms; }
    void zoomToFull() override { ++fullZooms; }
    void applyZoomToView() override {}
    double screenCalibrationZoomPercent() const override { return calibration; }
    void setCalibratedZoom(double percent) override { calibratedZoom = percent; }
    std::size_t selectedGraphicCount() const override { return selected; }
    std::size_t selectableGraphicCount() const override { return selectable; }
    bool tapeCursorActive() const override { return tape; }
    std::int32_t cursorMode() const override { return mode; }
    void clearToolbarSelection() override { ++toolbarClears; }
    std::vector<VLDGraphic*> selectedGraphics() const override { return selection; }
    platform::UndoManager* undoManager() const override { return undo; }

    double zoom = 100;
    double calibration = 100;
    double calibratedZoom = 0;
    std::size_t selected = 0;
    std::size_t selectable = 0;
    bool tape = false;
    std::int32_t mode = 0;
    int selectionZooms = 0;
    int fullZooms = 0;
    int toolbarClears = 0;
    std::vector<VLDGraphic*> selection;
    // Kept by the test that checks what the drawing's undo records.
    platform::UndoManager* undo = nullptr;
};

// A creation palette of another part: it answers the class picked in it and counts its clearings.
class FakeCreationPalette : public VLDToolController {
public:
    std::string currentGraphicClass() override { return picked; }
    void clearToolSelection() override {
        VLDToolController::clearToolSelection();
        picked.clear();
        ++clears;
    }
    std::string picked;
    int clears = 0;
};

// A user tool palette holding one tool cell (0, 0) of a class or an action.
class FakeUserPalette : public VLDUserToolPalette {
public:
    bool checkGraphicClass(std::string* graphicClass, std::string* identifier) const override {
        if (!selected)
            return false;
        *graphicClass = toolClass;
        *identifier = toolAction;
        return true;
    }
    std::int32_t checkForArrowAndTape() const override {
        if (selected && toolAction == "ArrowActionTool")
            return 0;
        if (selected && toolAction == "TapeActionTool")
            return 3;
        return kNeitherArrowNorTape;
    }
    void resetToArrowTool(std::string_view identifier) override {
        if (!holdButtonOnUse() && toolAction == identifier)
            selected = true;
    }
    void clearAllTools() override { selected = false; }
    void clearToolSelection() override {
        VLDToolController::clearToolSelection();
        selected = false;
    }
    bool toolControllerHasClass(std::string_view graphicClass, std::string_view action, std::int64_t* row,
                                std::int64_t* column) const override {
        if ((graphicClass.empty() || graphicClass != toolClass) && (action.empty() || action != toolAction))
            return false;
        *row = 0;
        *column = 0;
        return true;
    }
    std::string toolClass;
    std::string toolAction;
    bool selected = false;
};

// Makes the main menu a View menu holding the given view menu under the palettes' View tag; the caller
// sets the main menu back to none.
inline void installViewMenu(const platform::Ref<platform::Menu>& viewMenu) {
    auto viewItem = platform::make<platform::MenuItem>("View");
    viewItem->setTag(VLDToolPalettes::kViewMenuTag);
    viewItem->setSubmenu(viewMenu);
    auto mainMenu = platform::make<platform::Menu>();
    mainMenu->addItem(viewItem);
    platform::Menu::setMainMenu(mainMenu);
}

// A palette set of its own with a test clock, palette windows that are made at a fixed place, one screen
// of 1440 × 900, artwork of 16 × 16 points for every name, a count of "SelectedToolDidChange" and the
// application's services faked. The program's graphic classes are known, as at launch, so the creation
// tools are offered.
class ToolsFixture : public ::testing::Test, protected VLDToolsHooks, protected VLDUserToolsHooks {
protected:
    void SetUp() override {
        registerGraphicClasses();
        palettes = std::make_unique<VLDToolPalettes>();
        palettes->setClock(clock);
        PaletteWindowFake& fake = PaletteWindowFake::on(*palettes);
        fake.maker = [this](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            if (!windowsCanLoad)
                return nullptr;
            auto window = std::make_unique<FakePaletteWindow>(platform::makeRect(100, 300, 100, 100));
            windows.push_back(window.get());
            return window;
        };
        fake.artwork = [](std::string_view) {
            return platform::make<platform::Image>(platform::Size{16, 16});
        };
        palettes->installToolsHooks(this);
        palettes->installUserTools(this);
        installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
        platform::NotificationCenter::defaultCenter().addObserver(
            this, "SelectedToolDidChange", nullptr,
            [this](const platform::Notification& note) { toolChanges.push_back(note.object); });
    }

    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::installVisibleFramesHooks(nullptr);
        palettes.reset();
    }

    FakeCreationPalette& addCreationPalette(VLDToolPalettes::CreationPalette which) {
        creationPalettes.push_back(platform::make<FakeCreationPalette>());
        palettes->setCreationPalette(which, creationPalettes.back().get());
        return *creationPalettes.back();
    }

    FakeUserPalette& addUserPalette(std::string toolClass, std::string toolAction) {
        userPalettes.push_back(platform::make<FakeUserPalette>());
        userPalettes.back()->toolClass = std::move(toolClass);
        userPalettes.back()->toolAction = std::move(toolAction);
        return *userPalettes.back();
    }

    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(100);
    std::unique_ptr<VLDToolPalettes> palettes;
    // The main window, and the library and user tools, as the palettes see them: the user palettes the
    // test adds are open, and the quick-keys window while quickKeysWindowShown.
    VLDPaletteDrawing* mainDrawing() override { return hasDrawing ? &drawing : nullptr; }
    std::optional<platform::Rect> mainWindowFrame() const override { return mainWindowFrameAnswer; }
    std::vector<VLDLibToolPalette*> libraryPalettes() const override { return {}; }
    std::vector<VLDUserToolPalette*> userToolPalettes() const override {
        std::vector<VLDUserToolPalette*> open;
        for (const platform::Ref<FakeUserPalette>& palette : userPalettes)
            open.push_back(palette.get());
        return open;
    }
    bool userToolsWindowOpen() const override { return false; }
    bool quickKeysWindowOpen() const override { return quickKeysWindowShown; }
    bool quickKeysPanelVisible() const override { return false; }
    void setQuickKeysHoldButtonOnUse(bool) override {}
    void reloadUserToolEnables() override {}

    FakeDrawing drawing;
    bool hasDrawing = false;
    std::optional<platform::Rect> mainWindowFrameAnswer;
    bool quickKeysWindowShown = false;
    bool windowsCanLoad = true;
    std::vector<FakePaletteWindow*> windows;
    std::vector<platform::Ref<FakeCreationPalette>> creationPalettes;
    std::vector<platform::Ref<FakeUserPalette>> userPalettes;
    std::vector<platform::Object*> toolChanges;
    FakeAppHooks app;
};
