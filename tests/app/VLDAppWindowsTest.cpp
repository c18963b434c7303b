/*
 * Checks how the application object reaches its windows: new padding for palettes, redrawing,
 * color wells and full screen. It gets them as a list from the installed ApplicationWindowsHooks,
 * and their order there decides which color well is found first. Most tests list FakeWindow
 * objects, which count the calls they receive, and compare the counts afterwards. The last test
 * lists the real tool panel instead, with just its window replaced by a model, and watches the
 * panel's needsDisplay flag.
 */
#include "PaletteWindowFake.h"
#include "ShellFixture.h"
#include "ShellListFakes.h"

#include "app/VLDPaletteShellWindows.h"
#include "app/VLDShellCommands.h"
#include "app/VLDShellWindows.h"
#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"
#include "platform/View.h"

#include <gtest/gtest.h>

// Defined outside the unnamed namespace so that it is the same type
// VLDShellWindow::activeColorWell() returns. It can be empty because the tests compare addresses
// alone.
class VLDShellColorWell {};

namespace {

using WindowKind = VLDShellWindow::ControllerKind;

// A window that records what the operations asked of it.
class FakeWindow : public VLDShellWindow {
public:
    FakeWindow(WindowKind kind, bool visible, bool loaded = true, bool toolPalette = false)
        : kind(kind), visible(visible), loaded(loaded), toolPalette(toolPalette) {}
    WindowKind controllerKind() const override { return kind; }
    bool isVisible() const override { return visible; }
    bool isMainWindow() const override { return main; }
    // Kept apart from visible, since a hidden window may be loaded already; repadding depends on
    // this difference.
    bool windowHasLoaded() const override { return loaded; }
    bool isToolController() const override { return toolPalette; }
    void padToolPanel() override { ++padded; }
    void computeGraphicHalfHandleWidth() override { ++knobSizes; }
    void setContentNeedsDisplay() override { ++redrawn; }
    // Drops the well as well as counting, so that a later search for the active well finds this
    // window without one.
    void deactivateAllColorWells() override {
        well = nullptr;
        ++deactivated;
    }
    VLDShellColorWell* activeColorWell() const override { return well; }
    void toggleFullScreen() override { fullScreen = !fullScreen; }

    WindowKind kind;
    bool visible;
    bool loaded;
    bool toolPalette;
    bool main = false;
    bool fullScreen = false;
    VLDShellColorWell* well = nullptr;
    int padded = 0;
    int knobSizes = 0;
    int redrawn = 0;
    int deactivated = 0;
};

class VLDAppWindowsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The hook keeps the address of a member of this fixture, so TearDown removes it while the
        // member still exists.
        installApplicationWindowsHooks(&listedWindows);
    }
    void TearDown() override {
        installApplicationWindowsHooks(nullptr);
        ShellFixture::TearDown();
    }

    FakeWindow drawing{WindowKind::documentController, true};
    FakeWindow hiddenDrawing{WindowKind::documentController, false};
    FakeWindow palette{WindowKind::windowController, true, true, true};
    FakeWindow hiddenPalette{WindowKind::windowController, false, true, true};
    // Differs from hiddenPalette just in not being loaded, which shows that loading, not
    // visibility, decides about new padding.
    FakeWindow unopenedPalette{WindowKind::windowController, false, false, true};
    FakeWindow panel{WindowKind::windowController, true};
    FakeWindow other{WindowKind::other, true};
    // The order counts: drawing stands before panel, so its color well is found first when both
    // have one.
    const std::vector<VLDShellWindow*> windowList{&drawing,         &hiddenDrawing, &palette, &hiddenPalette,
                                                  &unopenedPalette, &panel,         &other};
    // Must stay declared after windowList, which it is built from, because members are made in the
    // order of their declaration.
    ApplicationWindowsFake listedWindows{windowList};
};

// Repadding pads loaded tool palettes, even hidden ones, and redraws other window controllers such
// as panel, but leaves drawings alone. Refreshing goes by visibility instead, and has a visible
// drawing work out its handle width again.
TEST_F(VLDAppWindowsTest, RepaddingReachesLoadedPalettesAndRefreshingVisibleWindows) {
    VLDAppDelegate& app = makeDelegate();
    app.repadToolPalettes();
    EXPECT_EQ(palette.padded, 1);
    EXPECT_EQ(hiddenPalette.padded, 1) << "hidden but loaded";
    // Counts can't be negative, so a sum of 0 proves that both are 0.
    EXPECT_EQ(unopenedPalette.padded + unopenedPalette.redrawn, 0) << "never opened";
    EXPECT_EQ(panel.padded, 0);
    EXPECT_EQ(panel.redrawn, 1);
    EXPECT_EQ(drawing.redrawn + other.redrawn, 0);

    app.refreshAllWindows();
    EXPECT_EQ(drawing.knobSizes, 1);
    EXPECT_EQ(hiddenDrawing.knobSizes + hiddenDrawing.redrawn, 0);
    // The counters aren't cleared between the two calls. This one was found to be 0 after the
    // repadding, so the 1 comes from the refresh.
    EXPECT_EQ(other.redrawn, 1);
    EXPECT_EQ(palette.knobSizes, 0);
}

TEST_F(VLDAppWindowsTest, TheActiveColorWellIsSoughtInWindowOrderWithoutTheFontPanel) {
    VLDAppDelegate& app = makeDelegate();
    EXPECT_EQ(app.activeColorWell(), nullptr) << "no window's well is active";

    VLDShellColorWell first;
    VLDShellColorWell second;
    VLDShellColorWell hidden;
    panel.well = &second;
    drawing.well = &first;
    hiddenDrawing.well = &hidden;
    // This window is visible but of the kind "other", and its well must be passed over just like
    // that of the hidden drawing.
    other.well = &hidden;
    EXPECT_EQ(app.activeColorWell(), &first);
    // With this well gone the search goes on down the list, skips the hidden drawing and stops at
    // panel.
    drawing.well = nullptr;
    EXPECT_EQ(app.activeColorWell(), &second);

    app.deactivateAllColorWells();
    EXPECT_EQ(panel.deactivated, 1);
    EXPECT_EQ(hiddenDrawing.deactivated + other.deactivated, 0);
    // The hidden drawing and the "other" window still hold their wells here, so the empty answer
    // shows again that neither is searched.
    EXPECT_EQ(app.activeColorWell(), nullptr);
}

TEST_F(VLDAppWindowsTest, FullScreenActsOnTheMainWindowAndTheTabBarCommandIsDisabled) {
    VLDAppDelegate& app = makeDelegate();
    app.applicationWillFinishLaunching();
    VLDShellActionRouter router;
    installShellCommands(router, app);
    // The router chooses a command by the item's action name, so an item with nothing but that
    // name is enough.
    const auto item = [](const char* action) {
        platform::Ref<platform::MenuItem> made = platform::make<platform::MenuItem>("Item");
        made->setActionName(action);
        return made;
    };
    EXPECT_FALSE(router.validateAction(*item("vldToggleTabBarAction:")));
    platform::Ref<platform::MenuItem> fullScreen = item("vldToggleFullScreen:");
    router.performAction(*fullScreen);
    EXPECT_FALSE(drawing.fullScreen) << "no main window yet";
    // The main window is the target, not the first in the list: drawing comes before panel and
    // still isn't switched.
    panel.main = true;
    router.performAction(*fullScreen);
    EXPECT_TRUE(panel.fullScreen);
    EXPECT_FALSE(drawing.fullScreen);

    app.simpleWarningWithTitle("Careful", "Something happened.");
    EXPECT_EQ(alerts, (std::vector<std::string>{"Careful"}));
}

// The palettes' windows as a model: shown or not.
class PaletteWindowModel : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return {}; }
    void setFrame(const platform::Rect&, bool) override {}
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { shown = true; }
    void orderOut() override { shown = false; }
    bool shown = false;
};

// A theme applied from Preferences refreshes every window the shell lists: the tool palettes are among
// them, so their backdrops and buttons are drawn again in the new colours.
TEST_F(VLDAppWindowsTest, TheToolPalettesAreAmongTheWindowsATimeRefreshReaches) {
    VLDToolPalettes palettes;
    // Set before a panel is shown, so that the window made for it is the model, whose visibility
    // the test controls.
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
        return std::make_unique<PaletteWindowModel>();
    };
    VLDPaletteShellWindows paletteWindows;
    EXPECT_TRUE(paletteWindows.shellWindows(palettes).empty()) << "no palette made yet";

    VLDToolPanel& tools = palettes.toolPanel();
    tools.showWindow(&tools);
    ASSERT_NE(tools.contentView(), nullptr);
    // Showing the panel may have marked its view already. Clearing the flag makes sure that a true
    // value below comes from the refresh.
    tools.contentView()->setNeedsDisplay(false);
    struct PaletteWindows final : ApplicationWindowsHooks {
        // Asks for the palettes' windows anew at each call, so the list follows what the palettes
        // hold at that moment.
        std::vector<VLDShellWindow*> applicationWindows() const override {
            return shell->shellWindows(*palettes);
        }
        // These two pointers have no initial value and must be set before the hook is installed.
        VLDPaletteShellWindows* shell;
        VLDToolPalettes* palettes;
    } paletteList;
    paletteList.shell = &paletteWindows;
    paletteList.palettes = &palettes;
    // Takes the place of the list that SetUp installed, so the fake windows play no part in this
    // test.
    installApplicationWindowsHooks(&paletteList);
    VLDAppDelegate& app = makeDelegate();
    app.refreshAllWindows();
    EXPECT_TRUE(tools.contentView()->needsDisplay());

    tools.contentView()->setNeedsDisplay(false);
    tools.window()->orderOut();
    app.refreshAllWindows();
    EXPECT_FALSE(tools.contentView()->needsDisplay()) << "hidden palettes wait for the next showing";
    // The panel is hidden but loaded, the same case as hiddenPalette above: its padding is renewed
    // at once, although a refresh passes it by.
    app.repadToolPalettes();
    EXPECT_TRUE(tools.contentView()->needsDisplay()) << "but take a new inset at once";
}

} // namespace
