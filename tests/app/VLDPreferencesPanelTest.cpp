/*
 * Exercises the preferences window from hosting other panels to storing options, resetting to
 * factory settings and running its cursor and trackpad sheets. A common fixture replaces the real
 * windows with models, records alerts and answers them with a preset button, so that the tests can
 * call the actions directly and then look at frames, settings and stored states. Much of what is
 * touched is shared by the whole application, such as panel controllers, default styles,
 * environment variables and string tables, so tests and fixtures put it back when they end. The
 * window must be loaded or opened before its model can be read.
 */
#include "app/VLDPreferencesPanel.h"
#include "DrawingWindowFixture.h"
#include "PaletteWindowFake.h"
#include "ShellHooksFake.h"
#include "app/VLDPrefToolbarDelegate.h"
#include "app/VLDSettingsSheets.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "canvas/VLDDocumentView.h"
#include "panels/MainWindowDocumentFake.h"
#include "panels/PanelFrameworkFixtures.h"
#include "panels/VLDArrangePalette.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDPagesPanel.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/ScreenFakes.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCopyPasteSpec.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDTrackpadSettings.h"
#include "shapes/VLDRectangle.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Alert.h"
#include "platform/LocalizedStrings.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using platform::makeRect;
using platform::PlistValue;

namespace {

// The preferences window as a model: it counts the panels it takes in and lets go.
class PreferencesView : public VLDPreferencesWindowView {
public:
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return shown; }
    void orderFront() override { shown = true; }
    void orderOut() override { shown = false; }
    // Embedding and releasing are only logged, in call order and without ownership, so a test can
    // tell a second hosting from one that was skipped.
    void embedHostedPanel(VLDPanel& panel) override { embedded.push_back(&panel); }
    void releaseHostedPanel(VLDPanel& panel) override { released.push_back(&panel); }
    platform::Rect rect = makeRect(200, 100, 750, VLDPreferencesPanel::kNormalHeight);
    bool shown = false;
    std::vector<VLDPanel*> embedded;
    std::vector<VLDPanel*> released;
};

// A bare panel whose only property is the height its window will get. The fixture's maker reads
// that height when the window is made, so it must be set in the constructor.
class TallPanel : public VLDPanel {
public:
    explicit TallPanel(double panelHeight) : height(panelHeight) {}
    std::string_view controllerClassName() const override { return "TallPanel"; }
    double height;
};

// Common ground for the preferences tests: an application with fake windows, one preferences
// controller and three panels to host. Derived fixtures call this SetUp first and this TearDown
// last, because their own steps use the delegate and the defaults that it provides.
class VLDPreferencesPanelTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        // The maker tells the preferences window from the others by the controller's address.
        // Panels get a window 300 wide at (40, 60), with the height a TallPanel asks for or 300
        // for any other controller.
        PaletteWindowFake::on(palettes).maker =
            [this](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
            if (&controller == preferences.get()) {
                auto made = std::make_unique<PreferencesView>();
                // The raw pointer is taken before ownership moves to the caller. It stays null
                // until the window has been loaded, so windowFrame() must not be called earlier.
                view = made.get();
                return made;
            }
            const auto* tall = dynamic_cast<const TallPanel*>(&controller);
            return std::make_unique<FrameworkWindow>(makeRect(40, 60, 300, tall ? tall->height : 300));
        };
        // Title and explanation are joined with a bar, so a test can cut the title off at the
        // first bar or search the whole text. The button returned is whatever answer holds at that
        // moment, so a test may change it between two actions.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText() + "|" + alert.informativeText());
            return answer;
        });
    }
    void TearDown() override {
        // A hosted panel is given back first, while its window and the preferences window still
        // exist. Shared controllers live on after the test and would otherwise still count as
        // hosted in the next one.
        preferences->setHijackedPanel(nullptr);
        platform::installScreenFramesHooks(nullptr);
        DrawingWindowFixture::TearDown();
    }
    platform::Rect windowFrame() const { return view->rect; }
    VLDPreferencesPanel& open() {
        preferences->showWindow(this);
        return *preferences;
    }
    // The frames are identical and lie on top of each other, which is enough where only the number
    // of screens matters.
    void screens(int count) {
        installFakeScreenFrames(
            std::vector<platform::Rect>(static_cast<std::size_t>(count), makeRect(0, 0, 1440, 900)));
    }
    // Reads the recorded application states rather than the live settings, so it shows what would
    // be read back at the next start.
    std::string stored(std::string_view key) const {
        return std::string(VLDAppDelegate::applicationStates().value(key).stringValue());
    }

    VLDToolPalettes palettes;
    // Panels outlive their hosting, as the shared ones do.
    platform::Ref<TallPanel> tall = platform::make<TallPanel>(500);
    platform::Ref<TallPanel> shorter = platform::make<TallPanel>(300);
    platform::Ref<TallPanel> other = platform::make<TallPanel>(300);
    platform::Ref<VLDPreferencesPanel> preferences = platform::make<VLDPreferencesPanel>();
    // Not owned: the object belongs to the preferences controller's window and is valid only as
    // long as that window is.
    PreferencesView* view = nullptr;
    std::vector<std::string> alerts;
    // In these tests the second button goes ahead and the first one backs out, so actions are
    // confirmed unless a test sets the first button.
    int answer = platform::kAlertSecondButtonReturn;
};

} // namespace

TEST_F(VLDPreferencesPanelTest, TallPanelsGrowTheWindowDownwardsAndGivingThemBackShrinksIt) {
    VLDPreferencesPanel& window = open();
    // The y axis points up, so growing downwards means that the top edge stays put while the
    // origin drops by the added height.
    const double top = platform::maxY(windowFrame());

    window.setHijackedPanel(tall.get());
    // The 500-point panel needs 100 points more than the normal 692, which gives 792.
    EXPECT_DOUBLE_EQ(windowFrame().size.height, 792);
    EXPECT_DOUBLE_EQ(platform::maxY(windowFrame()), top);
    EXPECT_DOUBLE_EQ(window.heightAdjust(), 100);
    // The host area is the panel's frame grown by the border on every side, at the hook point.
    EXPECT_EQ(window.grabViewFrame(), makeRect(16, 792 - 245 - 500 - 20, 340, 540));
    EXPECT_TRUE(tall->hijacked());

    // Changing straight from one panel to another must first take back the 100 points added for
    // the tall one. The 300-point panel fits the normal height, so the window ends at 692 and not
    // at 792.
    window.setHijackedPanel(shorter.get());
    EXPECT_DOUBLE_EQ(windowFrame().size.height, 692);
    EXPECT_DOUBLE_EQ(platform::maxY(windowFrame()), top);
    EXPECT_FALSE(tall->hijacked());

    // The tall panel is hosted again so that the shrinking is also seen when no panel follows it.
    window.setHijackedPanel(tall.get());
    window.setHijackedPanel(nullptr);
    EXPECT_DOUBLE_EQ(windowFrame().size.height, 692);
    EXPECT_FALSE(window.grabViewHasPanel());
    // With no panel the area returns to its resting size of 220 by 310, with its top 245 points
    // below the window's top and its left edge at 36. The border of 20 belongs to a hosted panel
    // only, which is why the hosted area above starts at 16.
    EXPECT_EQ(window.grabViewFrame(), makeRect(36, 692 - 245 - 310, 220, 310));
}

TEST_F(VLDPreferencesPanelTest, WidePanelsWidenTheWindowSoTheOptionsBesideThemKeepTheirWidth) {
    VLDPreferencesPanel& window = open();
    const platform::Rect before = windowFrame();
    // A panel 300 wide with its border passes the caution text's right edge by 100.
    window.setHijackedPanel(shorter.get());
    // The panel starts at 36, so with its width of 300 and the border of 20 it ends at 356. The
    // caution text ends at 256, and the difference is the 100 points added.
    EXPECT_DOUBLE_EQ(window.widthAdjust(), 100);
    EXPECT_DOUBLE_EQ(windowFrame().size.width, before.size.width + 100);
    EXPECT_DOUBLE_EQ(windowFrame().origin.x, before.origin.x) << "the left edge stays";
    // The host area is measured inside the window while the window frame is in screen coordinates,
    // so the window's left edge is subtracted in the comparison below.
    const double optionsLeft = platform::maxX(window.grabViewFrame());
    // For a window 750 wide both sides come to 494: 850 - 356 with the panel hosted, and 750 - 256
    // with the caution text alone.
    EXPECT_DOUBLE_EQ(platform::maxX(windowFrame()) - before.origin.x - optionsLeft,
                     before.size.width -
                         (VLDPreferencesPanel::hijackHookPoint().x + VLDPreferencesPanel::kCautionSize.width))
        << "the options keep the width they have beside the caution text";
    // Another panel of the same width leaves the window as it is; none gives the width back.
    window.setHijackedPanel(other.get());
    EXPECT_DOUBLE_EQ(windowFrame().size.width, before.size.width + 100);
    window.setHijackedPanel(nullptr);
    EXPECT_EQ(windowFrame(), before);
    EXPECT_DOUBLE_EQ(window.widthAdjust(), 0);
}

TEST_F(VLDPreferencesPanelTest, TheWindowOpensWhollyOnTheScreenTitleBarAndAll) {
    installFakeVisibleFrames(std::vector{makeRect(0, 0, 1440, 876)});
    // Loading creates the window without showing it, so the model exists and can be moved before
    // open() places it on the screen.
    ASSERT_TRUE(preferences->loadWindow());
    // Left with its top above the screen's top, as a first opening at the window system's corner has it.
    view->rect = makeRect(200, 300, 750, VLDPreferencesPanel::kNormalHeight);
    open();
    // The window was left with its top at 300 + 692 = 992, which is 116 points above the visible
    // top of 876. It has to be moved down, and the next check makes sure that it was not made to
    // fit by shrinking.
    EXPECT_TRUE(platform::containsRect(makeRect(0, 0, 1440, 876), windowFrame()));
    EXPECT_DOUBLE_EQ(windowFrame().size.height, VLDPreferencesPanel::kNormalHeight);
    // A tall panel grows it downwards, still on the screen.
    preferences->setHijackedPanel(tall.get());
    EXPECT_TRUE(platform::containsRect(makeRect(0, 0, 1440, 876), windowFrame()));
    // The common TearDown resets only the screen frames, so the visible frames set here have to be
    // removed by the test itself.
    platform::installVisibleFramesHooks(nullptr);
}

TEST_F(VLDPreferencesPanelTest, ChoosingTheHostedPanelAgainChangesNothing) {
    VLDPreferencesPanel& window = open();
    TallPanel* panel = shorter.get();
    window.setHijackedPanel(panel);
    // Taken after the first hosting, this is the frame the panel will go back to. If choosing the
    // panel again ran the whole hosting once more, the hosted position could be stored in its
    // place and the original would be lost.
    const platform::Rect restore = panel->restoreFrame();
    window.setHijackedPanel(panel);
    EXPECT_EQ(view->embedded.size(), 1u);
    EXPECT_TRUE(view->released.empty());
    EXPECT_EQ(panel->restoreFrame(), restore);
    EXPECT_EQ(window.hijackedPanel(), panel);
}

TEST_F(VLDPreferencesPanelTest, AClosedPanelClosesAgainAndADetachedOneStaysOpen) {
    VLDPreferencesPanel& window = open();
    platform::Ref<TallPanel>& closed = shorter;
    // The panel's window is loaded but not shown, so there is a frame to compare with and the
    // panel counts as closed when it is hosted.
    ASSERT_TRUE(closed->loadWindow());
    const platform::Rect before = closed->window()->frame();
    window.setHijackedPanel(closed.get());
    // While hosted, a panel reports itself as visible. Whether to close it afterwards must
    // therefore be decided from its state before hosting, not from its state when it is given
    // back.
    EXPECT_TRUE(closed->isWindowVisible());
    window.setHijackedPanel(nullptr);
    EXPECT_FALSE(closed->isWindowVisible());
    EXPECT_EQ(closed->window()->frame(), before);

    platform::Ref<TallPanel>& detached = other;
    window.setHijackedPanel(detached.get());
    // Detaching also ends the hosting and releases the panel from the window, but unlike setting
    // the hosted panel to null it leaves a panel open that was closed before.
    window.hostedPanelDetached();
    EXPECT_EQ(window.hijackedPanel(), nullptr);
    EXPECT_TRUE(detached->isWindowVisible());
    EXPECT_EQ(view->released.back(), detached.get());
}

TEST_F(VLDPreferencesPanelTest, ClosingTheWindowReopensExactlyThePanelsThatWereOpen) {
    VLDShadowPanel& shadow = VLDShadowPanel::sharedPanelController();
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    // One shared panel is open and one closed before the preferences window appears. The window
    // has to remember this difference, because opening it hides the open panel.
    shadow.showVLDPanel();
    dashes.closePanelWindow();
    ASSERT_TRUE(shadow.isWindowVisible());

    VLDPreferencesPanel& window = open();
    EXPECT_FALSE(shadow.isWindowVisible());
    EXPECT_EQ(item(102000).title(), "Hide Preferences");
    // Hosting the closed one while open does not make it come back.
    window.hostPanelNamed("VLDDashesPanel");
    EXPECT_EQ(window.hijackedPanel(), &dashes);

    // The action is a toggle: the window is showing, so it closes here, gives back the hosted
    // panel and reopens the one it had hidden. The menu title follows the same state.
    window.showVLDPreferencesAction();
    EXPECT_TRUE(shadow.isWindowVisible());
    EXPECT_FALSE(dashes.isWindowVisible());
    EXPECT_EQ(window.hijackedPanel(), nullptr);
    EXPECT_EQ(item(102000).title(), "Preferences…");
    // The shared controller outlives the test, so its window is closed to keep it from counting as
    // open in a later one.
    shadow.closePanelWindow();
}

// A page layout panel standing in for the window the application installs.
class HostedPageLayout : public VLDPagesPanel {
public:
    bool isPanelVisible() const override { return false; }
    void orderFrontPanel() override {}
    void closePanel() override {}

protected:
    void showPanelState(const VLDPagesPanelState&) override {}
};

TEST_F(VLDPreferencesPanelTest, EveryPaneAndOtherPanelChoiceHostsItsBuiltPanel) {
    HostedPageLayout layout;
    // The shared slot is given the address of a local object, so it must be emptied before this
    // test returns.
    VLDPagesPanel::setSharedPanelController(&layout);
    VLDPreferencesPanel& window = open();
    std::vector<std::string_view> classes;
    // Separators have no toolbar item, so the lookup gives null for them and they add no class
    // name.
    for (const std::string_view identifier : VLDPrefToolbarDelegate::toolbarDefaultItemIdentifiers())
        if (const VLDPrefToolbarItem* item = VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(identifier))
            classes.push_back(item->panelClassName);
    for (const VLDPreferencesPanel::OtherHostedPanel& other : VLDPreferencesPanel::otherHostedPanels())
        classes.push_back(other.className);
    for (const std::string_view className : classes) {
        // The page setup panel is the application's window, installed only there.
        if (className == "VLDPInfoPanel")
            continue;
        window.hostPanelNamed(className);
        ASSERT_NE(window.hijackedPanel(), nullptr) << className;
        // An unknown or unavailable panel is replaced by a placeholder, so a hosted panel that is
        // not null proves nothing by itself. The type check and the comparison with the shared
        // controller show that the real panel was found.
        EXPECT_EQ(dynamic_cast<VLDPlaceholderPanel*>(window.hijackedPanel()), nullptr) << className;
        EXPECT_EQ(window.hijackedPanel(), VLDPanelStates::sharedParameterPanelNamed(className)) << className;
    }
    window.hostPanelNamed("VLDDimensionPanel");
    EXPECT_EQ(window.hijackedPanel(), &VLDDimensionPanel::sharedPanelController());
    window.hostPanelNamed("VLDPagesPanel");
    EXPECT_EQ(window.hijackedPanel(), &layout);
    // A built panel that keeps no defaults is hosted as itself.
    window.hostPanelNamed("VLDArrangePalette");
    EXPECT_EQ(window.hijackedPanel(), &VLDArrangePalette::sharedPanelController());
    EXPECT_FALSE(window.hijackedPanel()->participatesInDefaults());
    // The window lets go of its panel before the page layout is taken out of the shared slot. The
    // next request for the same class name must then look the panel up anew and find none.
    window.setHijackedPanel(nullptr);
    VLDPagesPanel::setSharedPanelController(nullptr);
    // Without its window the page layout has no panel to host: the placeholder says so.
    window.hostPanelNamed("VLDPagesPanel");
    EXPECT_NE(dynamic_cast<VLDPlaceholderPanel*>(window.hijackedPanel()), nullptr);
    window.setHijackedPanel(nullptr);
}

TEST_F(VLDPreferencesPanelTest, AHostedPanelEditsTheDefaultForNewGraphicsNotTheOpenDrawing) {
    openDrawing();
    MainWindowDocumentFake frontDocument(document);
    // From here on the drawing counts as the front document. That makes the check strict, since
    // the style panel would have a real drawing with a selected graphic to change by mistake.
    installMainWindowDocumentHooks(&frontDocument);
    auto* drawingView = dynamic_cast<VLDDocumentView*>(document->graphicView());
    ASSERT_NE(drawingView, nullptr);
    platform::Ref<VLDRectangle> drawn = platform::make<VLDRectangle>();
    document->addGraphic(drawn);
    drawingView->selectGraphic(drawn);
    const double drawnWidth = drawn->graphicStyle()->lineWidth();
    VLDStylePanel& style = VLDStylePanel::formController();
    // The default style is shared by the whole application, so the current one is kept and put
    // back at the end.
    const platform::Ref<const VLDGraphicStyle> factory = defaultGraphicStyle();
    style.setInspectingDocument(document.get());

    VLDPreferencesPanel& window = open();
    window.hostPanelNamed("VLDStylePanel");
    // Hosting empties the drawing's selection, so the edit that follows has no selected graphic to
    // act on and goes to the default style.
    EXPECT_TRUE(drawingView->selectedGraphics().empty());
    // Adding 5 to the existing width makes sure that the new value differs from the old one, so
    // the two checks below cannot both pass by coincidence.
    style.setLineWidthWithNumber(drawnWidth + 5);

    EXPECT_DOUBLE_EQ(drawn->graphicStyle()->lineWidth(), drawnWidth);
    // A new graphic takes its style from the default, so creating one after the edit shows that
    // the default was changed.
    platform::Ref<VLDRectangle> fresh = platform::make<VLDRectangle>();
    EXPECT_DOUBLE_EQ(fresh->graphicStyle()->lineWidth(), drawnWidth + 5);
    window.setHijackedPanel(nullptr);
    // The default style, the inspected document and the front document hooks all refer to state
    // outside this test. They are reset in turn so that none keeps the edited style or points to
    // the test's document.
    defaultGraphicStyleSlot().set(factory);
    style.setInspectingDocument(nullptr);
    installMainWindowDocumentHooks(nullptr);
}

TEST_F(VLDPreferencesPanelTest, TheScreenCountDecidesWhichScreenChoicesAreOffered) {
    struct Case {
        int screens;
        bool second;
        bool third;
    };
    // The two choices exclude each other: two screens enable the second only, and three enable the
    // third while the second is disabled again. With one screen both are off.
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, true}}) {
        screens(c.screens);
        // The popups can be rebuilt without showing the window, so the screen count is read again
        // for each case.
        preferences->syncPreferences();
        const std::vector<VLDPrefPopUpItem>& items = preferences->newDrawingsPopup().items;
        ASSERT_EQ(items.size(), 6u);
        EXPECT_EQ(items[3].title, "Second Screen");
        EXPECT_EQ(items[3].enabled, c.second) << c.screens;
        EXPECT_EQ(items[4].enabled, c.third) << c.screens;
        EXPECT_TRUE(items[0].enabled);
    }
}

TEST_F(VLDPreferencesPanelTest, CurrentForNewDrawingsNeedsAnOpenDrawingAndTheChoice) {
    VLDPreferencesPanel& window = open();
    // The choice is accepted although there is no drawing to take a layout from. The item and the
    // button stay disabled, and the set action below must then leave the defaults untouched.
    window.newDrawingsAction("Current");
    EXPECT_FALSE(window.newDrawingsPopup().items[5].enabled);
    EXPECT_FALSE(window.newDrawingsSetButtonEnabled());
    window.newDrawingsSetAction();
    EXPECT_TRUE(defaults->objectForKey(kNewDrawingsCurrentKey).isNull());

    openDrawing();
    // Opening a drawing does not by itself refresh the popups in this test, so they are
    // synchronised before the enabled states are read.
    window.syncPreferences();
    EXPECT_TRUE(window.newDrawingsPopup().items[5].enabled);
    EXPECT_TRUE(window.newDrawingsSetButtonEnabled());
    // The positions are not offered while the current layout decides.
    for (const VLDPrefPopUpItem& position : window.positionNewDrawingsSubmenu().items)
        EXPECT_FALSE(position.enabled);
    // Any fixed layout makes the button pointless, even though a drawing is still open. Both
    // conditions, an open drawing and the choice of Current, are needed to enable it.
    window.newDrawingsAction("Wide");
    EXPECT_FALSE(window.newDrawingsSetButtonEnabled());
    EXPECT_EQ(storedPanelStates().value("NewDrawings").stringValue(), "Wide");
}

TEST_F(VLDPreferencesPanelTest, OptionsAreStoredByTheirEnglishNames) {
    VLDPreferencesPanel& window = open();
    window.groupEditAction("Rigid");
    window.moveImageAction("Faint Image");
    window.positionNewWindowsAction("Bottom Left");
    // The title comes from the popup itself, so the test depends on the position of the choice and
    // not on its wording.
    window.circlesAndSquaresPopupAction(window.circlesAndSquaresPopup().items[1].title);
    window.toolbarColorListAction("Crayons");
    // The same choice is held in two forms: the live settings carry a number, here 820 for Rigid,
    // while the stored states carry the English name.
    EXPECT_EQ(delegate->settings().groupEdit, 820);
    EXPECT_EQ(storedPanelStates().value("GroupEdit").stringValue(), "Rigid");
    EXPECT_EQ(storedPanelStates().value("MoveImage").stringValue(), "Faint Image");
    // The action speaks of new windows but the choice is stored under the key for new drawings.
    // Changing that key would make choices that are already stored unreadable.
    EXPECT_EQ(storedPanelStates().value("PositionNewDrawings").stringValue(), "Bottom Left");
    EXPECT_EQ(delegate->settings().circleAndSquareCreate, VLDAppSettings::kCenterOutCreate);
    EXPECT_EQ(stored("ToolbarColorList.Tobrenn"), "Crayons");
    EXPECT_EQ(window.groupEditPopup().selectedTitle, "Rigid");
}

TEST_F(VLDPreferencesPanelTest, WithoutUserColourListsTheBuiltInListsAreOfferedWithTheDefaultChosen) {
    const std::filesystem::path empty = uniqueTempPath("no-colour-lists");
    std::filesystem::create_directories(empty);
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied before the variable is changed, since the pointer from getenv may no
    // longer be valid after a call to setenv. An optional keeps an unset variable apart from one
    // set to an empty value.
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    // The variable must point to the empty folder before open() is called, because the popup
    // filled there is the one that gets checked.
    setenv("XDG_DATA_HOME", empty.c_str(), 1);
    const VLDPrefPopUp& lists = open().toolbarColorListPopup();
    EXPECT_EQ(lists.selectedTitle, VLDAppSettings::defaultToolbarColorList());
    EXPECT_TRUE(std::any_of(lists.items.begin(), lists.items.end(), [](const VLDPrefPopUpItem& item) {
        return item.title == VLDAppSettings::defaultToolbarColorList();
    }));
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(empty);
}

TEST_F(VLDPreferencesPanelTest, AToolTipDelayBelowTwoTurnsTheOptionOff) {
    VLDPreferencesPanel& window = open();
    window.toolTipTextAction(5);
    EXPECT_EQ(stored("ToolTipDelay"), "5");
    // The delay is typed in seconds and recorded as such, while the toolkit's own key takes
    // milliseconds: 5 becomes 5000.
    EXPECT_EQ(defaults->integerForKey(kInitialToolTipDelayKey), 5000);
    EXPECT_EQ(window.toolTipSecondsText(), 5);
    for (const std::int64_t typed : {1, 0}) {
        // The option is switched on again before each short value, so that the second round also
        // shows a change from on to off and not a value that was already 0.
        window.toolTipTextAction(5);
        window.toolTipTextAction(typed);
        EXPECT_EQ(delegate->settings().toolTipDelay, 0u) << typed;
        // Switching off removes both entries instead of storing 0, so an absent key is what stands
        // for no delay of our own.
        EXPECT_TRUE(VLDAppDelegate::applicationStates().value("ToolTipDelay").isNull()) << typed;
        EXPECT_TRUE(defaults->objectForKey(kInitialToolTipDelayKey).isNull()) << typed;
        EXPECT_EQ(window.toolTipSecondsText(), 0) << typed;
    }
    // With the first button the change is turned down. The delay was 0 after the loop and must
    // still be 0, although 7 would be an acceptable value.
    answer = platform::kAlertFirstButtonReturn;
    window.toolTipTextAction(7);
    EXPECT_EQ(delegate->settings().toolTipDelay, 0u);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().substr(0, alerts.back().find('|')), "Change Tool Tip Delay");
}

TEST_F(VLDPreferencesPanelTest, StoredOptionsReadBackThroughTheCheckedReaders) {
    struct Case {
        const char* stored;
        std::uint64_t delay;
    };
    // The stored text is converted to an unsigned number, so a minus sign must be caught: -5 has
    // to give 0 and not wrap round to a huge delay. Text that is no number also gives 0, and 7
    // passes unchanged.
    for (const Case c : {Case{"-5", 0}, Case{"abc", 0}, Case{"7", 7}}) {
        storeStates(
            {{"ToolTipDelay", PlistValue::string(c.stored)}, {"SVGPixelSize", PlistValue::string("x")}});
        delegate->restoreAppStates();
        EXPECT_EQ(delegate->settings().toolTipDelay, c.delay) << c.stored;
        preferences->syncPreferences();
        EXPECT_EQ(preferences->toolTipSecondsText(), static_cast<std::int64_t>(c.delay)) << c.stored;
        // An unreadable pixel size falls back to the first choice in the popup, so the popup does
        // not end up without a selection.
        EXPECT_EQ(preferences->svgPixelsPopup().selectedTitle, preferences->svgPixelsPopup().items[0].title);
    }
}

// ---- The factory reset, against a temporary user-files folder

namespace {

// Runs the reset on real files below a temporary folder. XDG_DATA_HOME decides which folder the
// reset looks in, so it is redirected before any test body runs and restored afterwards; otherwise
// the reset would work on the files of whoever runs the tests.
class FactoryReset : public VLDPreferencesPanelTest {
protected:
    void SetUp() override {
        VLDPreferencesPanelTest::SetUp();
        root = std::filesystem::path(uniqueTempPath("reset-data"));
        // Removes what an interrupted run may have left behind, so the folder starts with exactly
        // the files written below.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data" / "Velonmar 8" / "Libraries");
        std::ofstream(root / "data" / "Velonmar 8" / "RulerStyles.plist") << "x";
        std::ofstream(root / "data" / "Velonmar 8" / "Libraries" / "Mine.vmlib") << "x";
        // This file lies outside the data folder and serves as a witness that the deletion does
        // not reach further up.
        std::ofstream(root / "keep.txt") << "keep";
        const char* old = std::getenv("XDG_DATA_HOME");
        previous = old ? std::optional<std::string>(old) : std::nullopt;
        useDataHome(root / "data");
        // Quitting is replaced by a counter, so the test process goes on and can check that the
        // program was asked to quit.
        quitHooks.terminateStep = [this] { ++quits; };
        // The delegate keeps only a pointer to this member. It is set after the base SetUp, which
        // provides the delegate.
        delegate->hooks().windows = &quitHooks;
        defaults->setString("x", "SomeSetting");
    }
    void TearDown() override {
        if (previous)
            setenv("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root);
        VLDPreferencesPanelTest::TearDown();
    }
    static void useDataHome(const std::filesystem::path& folder) {
        // setenv copies the text, so the path passed in may be a temporary. The last argument
        // makes it replace an existing value.
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }

    std::filesystem::path root;
    std::optional<std::string> previous;
    int quits = 0;
    ShellHooksFake quitHooks;
};

} // namespace

TEST_F(FactoryReset, ListsTheFilesRemovesOurKeysDeletesOurFolderAndQuits) {
    open().restoreAllToFactoryAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Libraries"), std::string::npos);
    EXPECT_NE(alerts[0].find("RulerStyles.plist"), std::string::npos);
    EXPECT_TRUE(defaults->objectForKey("SomeSetting").isNull());
    // Reading a key may also find a value that was registered as a default and not stored. So it
    // is enough if the key is missing from the persistent domain, which is what the reset clears.
    EXPECT_TRUE(defaults->objectForKey(kApplicationStatesKey).isNull() ||
                defaults->persistentDomain().find(kApplicationStatesKey) == nullptr);
    // This key has to survive the clearing of the settings, so it must be written after that step.
    // It is what the reset leaves behind for the next start.
    EXPECT_EQ(defaults->stringForKey(kForceResetTextStyleKey), "YES");
    // The program's own folder goes as a whole, including the library inside the subfolder.
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Velonmar 8"));
    EXPECT_TRUE(std::filesystem::exists(root / "keep.txt"));
    EXPECT_EQ(quits, 1);
}

TEST_F(FactoryReset, CancelLeavesEverything) {
    // The first button cancels. Settings, files and the running program must all be as before, so
    // no step of the reset may come ahead of the question.
    answer = platform::kAlertFirstButtonReturn;
    open().restoreAllToFactoryAction();
    EXPECT_EQ(defaults->stringForKey("SomeSetting"), "x");
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "Velonmar 8" / "RulerStyles.plist"));
    EXPECT_EQ(quits, 0);
}

TEST_F(FactoryReset, NeverDeletesThroughASymbolicLink) {
    // The user-files folder is a link to a folder of other files, or the data root itself is a link.
    const std::filesystem::path other = root / "other";
    std::filesystem::create_directories(other / "Velonmar 8");
    std::ofstream(other / "precious.txt") << "x";
    std::ofstream(other / "Velonmar 8" / "precious.txt") << "x";
    std::filesystem::create_directories(root / "linked");
    // Two layouts are built. In the first, the folder with the program's name is itself a link to
    // the other files. In the second, that folder is a real one, but the path to it leads through
    // a linked data root, so looking at the last path component alone would miss it.
    std::filesystem::create_directory_symlink(other, root / "linked" / "Velonmar 8");
    std::filesystem::create_directory_symlink(other, root / "linkroot");
    for (const std::filesystem::path& home : {root / "linked", root / "linkroot"}) {
        useDataHome(home);
        // Emptied for each round so that the first alert is the one raised for the current folder.
        alerts.clear();
        open().restoreAllToFactoryAction();
        ASSERT_EQ(alerts.size(), 1u) << home;
        EXPECT_NE(alerts[0].find("No user files will be deleted."), std::string::npos) << home;
        EXPECT_TRUE(std::filesystem::exists(other / "precious.txt")) << home;
        EXPECT_TRUE(std::filesystem::exists(other / "Velonmar 8" / "precious.txt")) << home;
        // The link has to remain as well: removing it would spare the target but would still
        // change the user's files.
        EXPECT_TRUE(std::filesystem::is_symlink(root / "linked" / "Velonmar 8")) << home;
    }
    // The settings still go and the program still quits.
    EXPECT_EQ(defaults->stringForKey(kForceResetTextStyleKey), "YES");
    // One quit for each of the two layouts. Refusing to delete the files does not stop the rest of
    // the reset.
    EXPECT_EQ(quits, 2);
}

TEST(VLDResetFolder, AFolderThatCannotBeResolvedGivesNothingToDelete) {
    // The folder must be given by an absolute path, must not lie directly below the root directory
    // and must carry the expected name. Every refusal has to come with a problem text, which the
    // caller can show.
    for (const char* path : {"", "relative/Velonmar 8", "/Velonmar 8", "/tmp/Other Name"}) {
        const VLDResetFolder resolved = resolveResetFolder(path);
        EXPECT_FALSE(resolved.folder) << path;
        EXPECT_FALSE(resolved.problem.empty()) << path;
    }
    // A folder that does not exist is not a problem: the path has the right form, so it is
    // resolved and the list of files is simply empty.
    const VLDResetFolder absent = resolveResetFolder("/nonexistent-velonmar-root/Velonmar 8");
    ASSERT_TRUE(absent.folder);
    EXPECT_TRUE(absent.files.empty());
}

// ---- The toolbar

TEST(VLDPrefToolbarDelegate, FifteenItemsAndFourSeparatorsInAFixedOrder) {
    const std::vector<std::string_view>& identifiers =
        VLDPrefToolbarDelegate::toolbarDefaultItemIdentifiers();
    EXPECT_EQ(identifiers.size(), 19u);
    EXPECT_EQ(
        std::count(identifiers.begin(), identifiers.end(), VLDPrefToolbarDelegate::kSeparatorIdentifier), 4);
    EXPECT_EQ(VLDPrefToolbarDelegate::toolbarItems().size(), 15u);
    // The addresses are compared, not the contents: the allowed and the default identifiers are
    // one and the same list, which fits a toolbar that cannot be customised.
    EXPECT_EQ(&VLDPrefToolbarDelegate::toolbarAllowedItemIdentifiers(), &identifiers);
    EXPECT_FALSE(VLDPrefToolbarDelegate::allowsUserCustomization());
    for (const std::string_view identifier : identifiers) {
        if (identifier == VLDPrefToolbarDelegate::kSeparatorIdentifier)
            continue;
        const VLDPrefToolbarItem* item = VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(identifier);
        ASSERT_NE(item, nullptr) << identifier;
        // Asking twice gives the same pointer, so items are not built anew for each request and a
        // caller may compare them by address.
        EXPECT_EQ(item, VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(identifier));
    }
    // Identifiers must match exactly, including upper and lower case, so the last name fails
    // although its letters are those of a plausible identifier.
    for (const char* other :
         {"GridToolbarIdentifier", "NSToolbarSeparatorItem", "", "styletoolbaridentifier"})
        EXPECT_EQ(VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(other), nullptr) << other;
    EXPECT_EQ(VLDPrefToolbarDelegate::toolbarItemForItemIdentifier("BlendToolbarIdentifier")->label,
              "Blend_Abrev");
}

// ---- Copy and paste order

namespace {

// The copy and paste preference is one object shared by the application. It is loaded with the
// contents of a newly made preference both before and after each test, so no order or resolution
// carries over in either direction.
class CopyPasteControls : public VLDPreferencesPanelTest {
protected:
    void SetUp() override {
        VLDPreferencesPanelTest::SetUp();
        VLDAppDelegate::vldCopeePastePref().loadPropertyListRepresentation(
            platform::make<VLDCopyPastePref>()->propertyListRepresentation());
    }
    void TearDown() override {
        VLDAppDelegate::vldCopeePastePref().loadPropertyListRepresentation(
            platform::make<VLDCopyPastePref>()->propertyListRepresentation());
        VLDPreferencesPanelTest::TearDown();
    }
    VLDCopyPastePref& pref() const { return VLDAppDelegate::vldCopeePastePref(); }
};

} // namespace

TEST_F(CopyPasteControls, TheLastAcceptedOrIncludedTypeIsTIFF) {
    VLDPreferencesPanel& window = open();
    // Counting down makes TIFF the last type to be switched off. By then no other type is left, so
    // this last request is the one that has to be refused, for pasting and for copying alike.
    for (int type = VLDPreferencesPanel::kPlainText; type >= VLDPreferencesPanel::kTiff; --type) {
        window.pasteAcceptButtonAction(static_cast<VLDPreferencesPanel::CopyPasteType>(type), false);
        window.copyIncludeButtonAction(static_cast<VLDPreferencesPanel::CopyPasteType>(type), false);
    }
    EXPECT_EQ(pref().pasteTypesArray(),
              std::vector<std::string>{pref().tiffCopeePasteSpec()->pasteboardTypeStr()});
    EXPECT_EQ(pref().copeeTypesArray(),
              std::vector<std::string>{pref().tiffCopeePasteSpec()->pasteboardTypeStr()});
    // What the window shows is stored at once.
    VLDCopyPastePref stored;
    // The stored form is loaded into a separate object, so the checks below read what was written
    // to the states and not the live preference.
    stored.loadPropertyListRepresentation(VLDAppDelegate::applicationStates().value(kCopyPastePrefStateKey));
    EXPECT_TRUE(stored.tiffCopeePasteSpec()->acceptPaste());
    EXPECT_FALSE(stored.pdfCopeePasteSpec()->acceptPaste());
}

TEST_F(CopyPasteControls, OrdersMoveTheOthersAndOrdersOutsideOneToNineChangeNothing) {
    VLDPreferencesPanel& window = open();
    // One list serves for both directions, because copying and pasting start out in the same
    // order.
    const std::vector<std::string> factory = pref().copeeTypesArray();
    for (const std::int64_t typed : {0, 10, -3}) {
        window.copyOrderTextAction(VLDPreferencesPanel::kEps, typed);
        window.pasteOrderTextAction(VLDPreferencesPanel::kEps, typed);
        EXPECT_EQ(pref().copeeTypesArray(), factory) << typed;
        EXPECT_EQ(pref().pasteTypesArray(), factory) << typed;
    }
    // Moving plain text to place 1 pushes the types ahead of it down by one: PDF goes from 1 to 2
    // and TIFF from 2 to 3, so no two types share a number.
    window.copyOrderTextAction(VLDPreferencesPanel::kPlainText, 1);
    EXPECT_EQ(pref().pdfCopeePasteSpec()->orderCopy(), 2);
    EXPECT_EQ(pref().tiffCopeePasteSpec()->orderCopy(), 3);
    EXPECT_EQ(pref().plainTextCopeePasteSpec()->orderCopy(), 1);
    // Moving down works the other way round. PDF goes from 1 to 4, and the types at 2 to 4 each
    // move up by one: TIFF from 2 to 1 and rich text from 4 to 3. The paste order is still the
    // factory one here, as the previous move changed only the copy order.
    window.pasteOrderTextAction(VLDPreferencesPanel::kPdf, 4);
    EXPECT_EQ(pref().tiffCopeePasteSpec()->orderPaste(), 1);
    EXPECT_EQ(pref().richTextCopeePasteSpec()->orderPaste(), 3);
    EXPECT_EQ(pref().pdfCopeePasteSpec()->orderPaste(), 4);
}

TEST_F(CopyPasteControls, LargeResolutionsAreConfirmedAndTypedOnesClamped) {
    VLDPreferencesPanel& window = open();
    window.copyDPITextAction(300);
    EXPECT_EQ(pref().copyDPI(), 300);
    EXPECT_TRUE(alerts.empty());
    // The value is limited before the question is asked, so the alert speaks of 1500 and not of
    // the 5000 that was typed. A value such as 300 raises no question.
    window.copyDPITextAction(5000);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].substr(0, alerts[0].find('|')), "Large DPI (1500)");
    EXPECT_EQ(pref().copyDPI(), 1500);
    answer = platform::kAlertFirstButtonReturn;
    // The refused 900 leaves the resolution at 1500, the last value that was accepted.
    window.copyDPITextAction(900);
    EXPECT_EQ(pref().copyDPI(), 1500);
    // The alert answer is still the one that refuses, yet the value changes: 3 is raised to the
    // minimum of 10, and small resolutions need no confirmation.
    window.copyDPITextAction(3);
    EXPECT_EQ(pref().copyDPI(), 10);
    EXPECT_EQ(VLDAppDelegate::applicationStates()
                  .value(kCopyPastePrefStateKey)
                  .asDictionary()
                  ->value("CopyDPI")
                  .stringValue(),
              "10");
}

// ---- The cursor sheet

namespace {

class CursorSheet : public VLDPreferencesPanelTest {
protected:
    void SetUp() override {
        VLDPreferencesPanelTest::SetUp();
        // A null value puts the shared cursor settings back to their defaults. This is done before
        // and after each test because the sheet changes settings that outlive the fixture.
        VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue());
    }
    void TearDown() override {
        VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue());
        // Some tests install translations, and the string table is global, so it would otherwise
        // change the titles seen by later tests.
        platform::LocalizedStrings::reset();
        VLDPreferencesPanelTest::TearDown();
    }
    VLDCursorSettingsController& sheet() { return preferences->cursorSettingsController(); }
};

} // namespace

TEST_F(CursorSheet, TypedWidthsAreKeptWithinTenToFiveHundredPercent) {
    open().cursorsPreferencesAction();
    struct Case {
        double typed;
        double factor;
    };
    // Widths are typed as percentages and kept as factors. 3 is raised to 10 and gives 0.1, 750 is
    // cut to 500 and gives 5.0, and 120 lies within the range and gives 1.2.
    for (const Case c : {Case{3, 0.1}, Case{750, 5.0}, Case{120, 1.2}}) {
        sheet().primaryWidthCursorSettingsAction(c.typed);
        EXPECT_DOUBLE_EQ(sheet().cursorSettingsWithCurrentDefaults()->primaryWidth(), c.factor) << c.typed;
    }
    EXPECT_DOUBLE_EQ(sheet().sheetState().primaryPercent, 120);
}

TEST_F(CursorSheet, OKStoresOnlyAChangeWithItsMarkerAndCancelPutsTheHeldDictionaryBack) {
    VLDPreferencesPanel& window = open();
    window.cursorsPreferencesAction();
    // Confirming without any change stores nothing, so untouched settings go on following the
    // defaults.
    sheet().okCursorSettingsAction();
    EXPECT_TRUE(VLDAppDelegate::applicationStates().value(kCursorSettingsStateKey).isNull());

    window.cursorsPreferencesAction();
    sheet().readOutsAction(true);
    sheet().okCursorSettingsAction();
    const PlistValue stored = VLDAppDelegate::applicationStates().value(kCursorSettingsStateKey);
    ASSERT_TRUE(stored.isDictionary());
    // The marker is written along with the settings, as a sign that the stored dictionary is meant
    // to be used.
    EXPECT_EQ(stored.asDictionary()->value("UseCursorSettings.tobrenn").stringValue(), "YES");
    EXPECT_EQ(stored.asDictionary()->value("ReadOuts").stringValue(), "YES");
    EXPECT_TRUE(VLDAppDelegate::cursorSettings()->readOuts());

    window.cursorsPreferencesAction();
    sheet().primaryDashedCursorSettingsAction(true);
    // The stored entry is wiped behind the sheet's back while it is open. Cancel must therefore
    // write back the dictionary it held since opening; merely leaving the states alone would fail
    // the next check.
    VLDAppDelegate::recordAppState(PlistValue(), kCursorSettingsStateKey);
    sheet().cancelCursorSettingsAction();
    EXPECT_EQ(VLDAppDelegate::applicationStates().value(kCursorSettingsStateKey), stored);
    EXPECT_FALSE(VLDAppDelegate::cursorSettings()->primaryDashed());
}

TEST(VLDPreferencesPanelWidth, TheInterfaceLanguageDecidesTheWindowsWidth) {
    struct Case {
        const char* arrows;
        double width;
    };
    // The width is chosen by what the word Arrows is translated to, not by a language code. The
    // last two cases show that a translation without a width of its own gets the same 750 as the
    // English word.
    for (const Case c : {Case{"Pfeile", 815}, Case{"矢印", 775}, Case{"Setas", 840}, Case{"Arrows", 750},
                         Case{"Pijl", 750}}) {
        platform::LocalizedStrings::install({{"Arrows", c.arrows}}, true);
        EXPECT_DOUBLE_EQ(VLDPreferencesPanel::windowWidthForLanguage(), c.width) << c.arrows;
    }
    platform::LocalizedStrings::reset();
}

TEST_F(CursorSheet, PopUpsAreLocalisedWhileTheStoredNamesStayEnglish) {
    // The translations are installed before the window and the sheet are opened, so their titles
    // are built from them.
    platform::LocalizedStrings::install({{"Cross", "Croix"}, {"Top Left", "En haut à gauche"}}, true);
    VLDPreferencesPanel& window = open();
    window.cursorsPreferencesAction();
    EXPECT_NE(
        std::find(sheet().sheetState().shapeTitles.begin(), sheet().sheetState().shapeTitles.end(), "Croix"),
        sheet().sheetState().shapeTitles.end());
    // The action receives the title as the user sees it and has to map it back to the English
    // name. Storing the title itself would make the choice unreadable after a change of language.
    sheet().extendedCursorCursorAction("Croix");
    sheet().readOutPositionAction("En haut à gauche");
    EXPECT_EQ(sheet().sheetState().shapeTitle, "Croix");
    sheet().okCursorSettingsAction();
    const PlistValue stored = VLDAppDelegate::applicationStates().value(kCursorSettingsStateKey);
    EXPECT_EQ(stored.asDictionary()->value("ExtendedCursorCursor").stringValue(), "Cross");
    EXPECT_EQ(stored.asDictionary()->value("ReadOutPosition").stringValue(), "Top Left");
}

// ---- The trackpad sheet

namespace {

class TrackpadSheet : public VLDPreferencesPanelTest {
protected:
    void TearDown() override {
        // The applied settings belong to the application and not to the sheet, so they are cleared
        // to keep them from the next test.
        VLDAppDelegate::setTrackpadSettings(nullptr);
        VLDPreferencesPanelTest::TearDown();
    }
    VLDTrackpadSettingsCtrlr& sheet() { return preferences->trackpadSettingsController(); }
};

} // namespace

TEST_F(TrackpadSheet, SpeedsAndCountsAreKeptWithinTheirRanges) {
    open().trackpadPreferencesAction();
    struct Speed {
        double typed;
        double kept;
    };
    // Speeds are limited to the range from 0.2 to 10, and 0.5 is kept as typed.
    for (const Speed c : {Speed{0.1, 0.2}, Speed{12, 10.0}, Speed{0.5, 0.5}}) {
        sheet().zSpeedAction(c.typed);
        EXPECT_DOUBLE_EQ(sheet().trackpadSettings()->zoomSpeedTrackpad(), c.kept) << c.typed;
    }
    struct Count {
        std::int64_t typed;
        std::uint64_t kept;
    };
    // Counts are limited to the range from 2 to 10. A negative count ends at the upper limit and
    // not at the lower one, as a signed number does when it is taken as unsigned: -1 becomes a
    // huge value and is cut to 10, while 0 is raised to 2.
    for (const Count c : {Count{0, 2}, Count{5, 5}, Count{-1, 10}, Count{-4000000000, 10}, Count{11, 10}}) {
        sheet().magnifyThresholdction(c.typed);
        EXPECT_EQ(sheet().trackpadSettings()->magnifyThresholdTrackpad(), c.kept) << c.typed;
        EXPECT_EQ(sheet().sheetState().magnifyThreshold, c.kept) << c.typed;
    }
    // Values applied directly pass through the same limits as typed ones: the rotation speed 0.1
    // becomes 0.2, the zoom speed 12 becomes 10, and the counts -1 and 0 become 10 and 2.
    sheet().applyTrapadSettings(0.1, 12, 3, -1, 0);
    const platform::Ref<VLDTrackpadSettings> applied = VLDAppDelegate::getTrackpadSettings();
    EXPECT_DOUBLE_EQ(applied->rotateSpeedTrackpad(), 0.2);
    EXPECT_DOUBLE_EQ(applied->zoomSpeedTrackpad(), 10.0);
    EXPECT_EQ(applied->magnifyThresholdTrackpad(), 10u);
    EXPECT_EQ(applied->rotateThresholdTrackpad(), 2u);
    // The drawing view reads what the sheet applied through the application's services.
    VLDAppHooks* previous = appHooks();
    VLDAppDelegate::installAppHooks();
    // The very same object is expected, not an equal copy, so that the view sees what was applied
    // without a second store to keep in step.
    EXPECT_EQ(appHooks()->trackpadSettings().get(), applied.get());
    installAppHooks(previous);
    const PlistValue stored = VLDAppDelegate::applicationStates().value(kTrackpadSettingsStateKey);
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(stored.asDictionary()->value("MagnifyThresholdTrackpad").stringValue(), "10");
}

TEST_F(TrackpadSheet, TheMasterSwitchDisablesTheOthersWhichKeepTheirValues) {
    open().trackpadPreferencesAction();
    sheet().acceptGesturesAction(true);
    sheet().rSpeedGesturesAction(4.5);
    EXPECT_TRUE(sheet().sheetState().othersEnabled);
    sheet().acceptGesturesAction(false);
    // The master switch itself must stay usable, or gestures could not be turned on again. Only
    // the controls that depend on it are disabled, and the speed of 4.5 and the zoom option are
    // kept for that moment.
    EXPECT_TRUE(sheet().sheetState().gesturesEnabled);
    EXPECT_FALSE(sheet().sheetState().othersEnabled);
    EXPECT_DOUBLE_EQ(sheet().sheetState().rotateSpeed, 4.5);
    EXPECT_TRUE(sheet().sheetState().zoom);
}

TEST_F(TrackpadSheet, CancelLeavesTheSettingsAndTheStatesAlone) {
    const platform::Ref<VLDTrackpadSettings> before = VLDAppDelegate::getTrackpadSettings();
    open().trackpadPreferencesAction();
    sheet().acceptGesturesAction(true);
    sheet().zSpeedAction(7);
    sheet().cancelTrapadSettings();
    // The same object must still be in place after the cancel, and its gesture flag must still be
    // off. Together the two checks show that the sheet works on a copy until its settings are
    // applied.
    EXPECT_EQ(VLDAppDelegate::getTrackpadSettings(), before);
    EXPECT_FALSE(before->gesturesOnTrackpad());
    EXPECT_TRUE(VLDAppDelegate::applicationStates().value(kTrackpadSettingsStateKey).isNull());
}
