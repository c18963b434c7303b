/*
 * Drives the undo panel with steps that the tests register by hand, and checks its lists, buttons,
 * window toggle and saved frame. Each call of step() closes one named group, and the panel's
 * actions or the undo manager then move groups between the undo and redo lists. A change made
 * outside the panel is checked only after the deferred sync has been flushed. SetUp installs
 * global hooks, which TearDown takes out again.
 */
#include "panels/VLDUndoPanel.h"
#include "panels/MainWindowDocumentFake.h"
#include "platform/ScreenFakes.h"

#include "PaletteWindowFake.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "window/WindowFixture.h"

#include "platform/Screen.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::Ref;

namespace {

class UndoWindow : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { shown = true; }
    void orderOut() override { shown = false; }
    void controlsDidChange() override { ++refreshes; }
    platform::Rect rect = platform::makeRect(100, 300, 220, 300);
    bool shown = false;
    int refreshes = 0;
};

// A palette of its own over the main window's drawing, whose undo steps are grouped by hand.
class UndoPanelTest : public WindowFixture {
protected:
    MainWindowDocumentFake frontDocument{document};

    void SetUp() override {
        WindowFixture::SetUp();
        installMainWindowDocumentHooks(&frontDocument);
        // The windows made for these palettes are UndoWindow objects, which is what makes the
        // downcast in window() valid.
        PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
            return std::make_unique<UndoWindow>();
        };
        // With grouping by event on, steps registered in the same event could fall into one group,
        // and several calls of step() would show as one entry.
        undo().setGroupsByEvent(false);
        installFakeVisibleFrames(std::vector<platform::Rect>{platform::makeRect(0, 0, 1440, 875)});
        // A step that undoes into a redo step and back.
        toggleStep = [this] { undo().registerUndo(this, toggleStep); };
    }
    // The saved frame is removed because user defaults outlast the fixture: a frame left by one
    // test would place the window in the next.
    void TearDown() override {
        if (panel->windowHasLoaded())
            panel->closeWindow();
        installMainWindowDocumentHooks(nullptr);
        platform::installVisibleFramesHooks(nullptr);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(VLDUndoPanel::kFrameAutosaveName);
        WindowFixture::TearDown();
    }
    platform::UndoManager& undo() const { return *document->undoManager(); }
    void step(const char* name) {
        undo().beginUndoGrouping();
        undo().registerUndo(this, toggleStep);
        // The name is set while the group is still open, so it belongs to this group and not to
        // the one before.
        undo().setActionName(name);
        undo().endUndoGrouping();
    }
    UndoWindow& window() const { return static_cast<UndoWindow&>(*panel->window()); }

    std::function<void()> toggleStep;
    VLDToolPalettes palettes;
    Ref<VLDUndoPanel> panel = platform::make<VLDUndoPanel>();
};

} // namespace

TEST_F(UndoPanelTest, TheCommandTogglesOneWindowThatListsTheStepsAndFollowsEveryChange) {
    step("Move");
    panel->toggle();
    ASSERT_TRUE(panel->windowHasLoaded());
    EXPECT_TRUE(panel->isWindowVisible());
    EXPECT_EQ(panel->panelState().undoSteps, std::vector<std::string>{"Move"});

    step("Align Left");
    flushDeferredPanelSync();
    EXPECT_EQ(panel->panelState().undoSteps, (std::vector<std::string>{"Align Left", "Move"}));
    EXPECT_TRUE(panel->panelState().canUndo);
    EXPECT_FALSE(panel->panelState().canRedo);

    // The buttons, and an undo from the menu, both show at once.
    panel->undoAction();
    EXPECT_EQ(panel->panelState().undoSteps, std::vector<std::string>{"Move"});
    EXPECT_EQ(panel->panelState().redoSteps, std::vector<std::string>{"Align Left"});
    ASSERT_TRUE(undo().undo());
    flushDeferredPanelSync();
    EXPECT_TRUE(panel->panelState().undoSteps.empty());
    // Redo lists the step that comes next first: Align Left was undone before Move, so Move heads
    // the list.
    EXPECT_EQ(panel->panelState().redoSteps, (std::vector<std::string>{"Move", "Align Left"}));
    panel->redoAction();
    EXPECT_EQ(panel->panelState().undoSteps, std::vector<std::string>{"Move"});

    panel->toggle();
    EXPECT_FALSE(panel->isWindowVisible());
    // Closed, it no longer follows the drawing.
    const int refreshes = window().refreshes;
    // The drawing changes while the window is hidden, so the next toggle has to read the list
    // afresh to show Group in front.
    step("Group");
    flushDeferredPanelSync();
    EXPECT_EQ(window().refreshes, refreshes);
    panel->toggle();
    EXPECT_TRUE(panel->isWindowVisible());
    EXPECT_EQ(panel->panelState().undoSteps.front(), "Group");
}

TEST_F(UndoPanelTest, WithoutADrawingNothingIsListedAndTheButtonsDoNothing) {
    frontDocument.showNoDrawing();
    panel->toggle();
    EXPECT_TRUE(panel->panelState().undoSteps.empty());
    EXPECT_FALSE(panel->panelState().canUndo);
    panel->undoAction();
    panel->redoAction();
    EXPECT_FALSE(panel->panelState().canRedo);
}

TEST_F(UndoPanelTest, TheFrameIsKeptUnderTheAutosaveName) {
    panel->toggle();
    // Writing the field sends no notice, so windowDidMove() is called by hand to have the frame
    // saved.
    window().rect = platform::makeRect(300, 200, 240, 320);
    panel->windowDidMove();
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey("VLDUndoPalette"),
              platform::stringFromRect(platform::makeRect(300, 200, 240, 320)));

    // A second panel has only the stored string to place its window by. The frame ends at x 540
    // and y 520, inside the 1440 by 875 screen of SetUp.
    const Ref<VLDUndoPanel> next = platform::make<VLDUndoPanel>();
    next->toggle();
    EXPECT_EQ(next->window()->frame(), platform::makeRect(300, 200, 240, 320));
    // TearDown closes only the fixture's own panel, so this one is closed here.
    next->closeWindow();
}
