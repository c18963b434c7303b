/*
 * Loads a document window with its menu bar, palettes, attribute bar, text panels and tape overlay
 * replaced by fakes, and checks which of them hear about an event and in what order. The fakes
 * write down the calls they get and give answers the tests can set. Events come in as they would
 * from outside: window changes through the host calls, tool and selection changes through the
 * notification center. Loading already causes calls, so tests clear the lists or compare with an
 * earlier count.
 */
#include "WindowFixture.h"
#include "canvas/CanvasFakes.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentOutputHooks.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicImageHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowToolbar.h"
#include "window/WindowAttributeBar.h"
#include "window/WindowAttributeBarMaker.h"
#include "window/WindowCanvasTools.h"
#include "window/WindowMenuBar.h"
#include "window/WindowTapeView.h"
#include "window/WindowTapeViewMaker.h"
#include "window/WindowTextPanels.h"
#include "window/WindowToolPalettes.h"

#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/WindowNotifications.h"

#include <string>
#include <vector>

namespace {

class FakeMenuBar : public WindowMenuBar {
public:
    // The fake installs itself when made and takes itself out when destroyed, so the link lasts
    // exactly as long as the object. The palettes, canvas tools, text panels and both makers below
    // follow the same pattern.
    FakeMenuBar() { installWindowMenuBar(this); }
    ~FakeMenuBar() override { installWindowMenuBar(nullptr); }
    void fixMainMenu(const VLDDocumentWindowController&) override { ++fixes; }
    void callMenuPrepare(VLDDocumentWindowController&) override { ++prepares; }
    int fixes = 0;
    int prepares = 0;
};

class FakePalettes : public WindowToolPalettes {
public:
    FakePalettes() { installWindowToolPalettes(this); }
    ~FakePalettes() override { installWindowToolPalettes(nullptr); }
    // The calls that change something go into one list, so a test can check their order as well as
    // that they happened.
    void setToolPaletteToolToArrowSelectTool() override { calls.push_back("arrow"); }
    void reloadUserToolEnables(VLDDocumentWindowController&) override { calls.push_back("userTools"); }
    int checkForArrowAndTape() const override { return inForce; }
    platform::Ref<const platform::Cursor> selectionToolCursor() override { return cursor; }
    void zoomPercentChanged() override { calls.push_back("zoom"); }
    std::vector<std::string> calls;
    // The tool the palettes claim to have in force. It is set separately from the canvas tool
    // state, and a test changing tools must keep the two in agreement.
    int inForce = kActionToolSelect;
    platform::Ref<const platform::Cursor> cursor = platform::Cursor::arrowCursor();
};

class FakeCanvasTools : public WindowCanvasTools {
public:
    FakeCanvasTools() { installWindowCanvasTools(this); }
    ~FakeCanvasTools() override { installWindowCanvasTools(nullptr); }
    // Connectors are the one class that does not watch for snap targets, which gives the tool test
    // a creation tool that must start nothing.
    bool watchesSnapTargets(const CanvasGraphicClass& graphicClass) const override {
        return graphicClass.className != "VLDConnector";
    }
    void startSnapWatch(VLDDocumentView&) override { calls.push_back("startSnap"); }
    void stopSnapWatch(VLDDocumentView&) override { calls.push_back("stopSnap"); }
    void onTapeTool(VLDDocumentView&) override { calls.push_back("onTape"); }
    void offTapeTool(VLDDocumentView&) override { calls.push_back("offTape"); }
    std::vector<std::string> calls;
};

class FakeAttributeBar : public WindowAttributeBar {
public:
    // The fixed height of 30 is the room the scroll view must give up at the top while the bar is
    // visible.
    double heightAttributesBar() const override { return 30; }
    bool attributesBarVisible() const override { return visible; }
    void setAttributesBarVisible(bool shown) override { visible = shown; }
    void resizeAttributeView() override { ++resizes; }
    void syncAttributesBar() override { ++syncs; }
    // Keeps each state it is told instead of the last one, so that never being told can be
    // distinguished from being told false.
    void setWindowIsMain(bool isMain) override { mainStates.push_back(isMain); }
    bool visible = false;
    int resizes = 0;
    int syncs = 0;
    std::vector<bool> mainStates;
};

class FakeBarMaker : public WindowAttributeBarMaker {
public:
    FakeBarMaker() { installWindowAttributeBarMaker(this); }
    ~FakeBarMaker() override { installWindowAttributeBarMaker(nullptr); }
    // Hands out a new bar and keeps a reference to it, which is how the tests get at the fake
    // behind the controller. Making another replaces the one kept here.
    platform::Ref<WindowAttributeBar> makeAttributeBar(VLDDocumentWindowController&) override {
        made = platform::make<FakeAttributeBar>();
        return made;
    }
    platform::Ref<FakeAttributeBar> made;
};

class FakeTextPanels : public WindowTextPanels {
public:
    FakeTextPanels() { installWindowTextPanels(this); }
    ~FakeTextPanels() override { installWindowTextPanels(nullptr); }
    // The view is recognised by its address, so only this one editor counts. holdOff makes the
    // fake answer no even for it, as during typing.
    bool inPlaceEditorTakesSelectionChange(const platform::View& textView) const override {
        return &textView == editor.get() && !holdOff;
    }
    // The font panel is reported as visible throughout, so when it is not told of a selection
    // change, its being hidden cannot be the reason.
    bool fontPanelVisible() const override { return true; }
    void selectionChangedTextView(platform::View&) override { ++fontPanelFollows; }
    platform::Ref<platform::View> editor = platform::make<platform::View>(platform::Rect{});
    bool holdOff = false;
    int fontPanelFollows = 0;
};

class FakeTapeView : public WindowTapeView {
public:
    using WindowTapeView::WindowTapeView;
    void syncTapeView() override { calls.push_back("sync"); }
    void clearTapeView() override { calls.push_back("clear"); }
    void invalidateTapeView() override { calls.push_back("invalidate"); }
    void cleanControllerTriad() override { calls.push_back("triad"); }
    // Notes the area to be drawn and draws nothing. The rectangle is in the overlay's own
    // coordinates.
    void drawRect(platform::GraphicsContext&, const platform::Rect& dirtyRect) override {
        drawnRects.push_back(dirtyRect);
    }
    std::vector<std::string> calls;
    std::vector<platform::Rect> drawnRects;
};

class FakeTapeMaker : public WindowTapeViewMaker {
public:
    FakeTapeMaker() { installWindowTapeViewMaker(this); }
    ~FakeTapeMaker() override { installWindowTapeViewMaker(nullptr); }
    platform::Ref<WindowTapeView> makeTapeView(VLDDocumentWindowController&) override {
        made = platform::make<FakeTapeView>(platform::Rect{});
        return made;
    }
    platform::Ref<FakeTapeView> made;
};

// A window loaded with every window link installed as a fake, an attribute bar and a tape overlay.
class VLDWindowHooksTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The attribute bar is made with the controller: a new drawing gets it.
        document = platform::make<VLDDocument>();
        platform::Ref<VLDPagesSpec> layout = platform::make<VLDPagesSpec>();
        // Rulers and attribute bar start switched off, so the scroll view begins at the top edge,
        // and a test that wants the bar turns it on itself.
        layout->setDisplayRulers(false);
        layout->setDisplayAttributesBar(false);
        document->setPagesSpec(layout);
        document->makeWindowControllers();
        // The fixture's controller belongs to the document that was just replaced, so the pointer
        // is renewed from the services before it is used.
        controller = services.lastController.get();
        controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        // A plain pointer; the maker's own reference keeps the bar alive while the fixture lasts.
        bar = barMaker.made.get();
    }

    VLDDocumentWindow& window() { return *controller->window(); }

    // These members are constructed before SetUp runs and destroyed after TearDown, so the links
    // are in place from the first step of loading the window.
    FakeMenuBar menuBar;
    FakePalettes palettes;
    FakeCanvasTools canvasTools;
    FakeBarMaker barMaker;
    FakeTextPanels textPanels;
    FakeTapeMaker tapeMaker;
    FakeCanvasToolState toolState;
    FakeAttributeBar* bar = nullptr;
};

} // namespace

TEST_F(VLDWindowHooksTest, LoadingMakesTheToolbarAndBecomingMainResetsThePalettes) {
    VLDWindowToolbar* toolbar = controller->toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->identifier(), "DocumentToolbar");
    EXPECT_TRUE(toolbar->allowsUserCustomization());
    EXPECT_TRUE(toolbar->autosavesConfiguration());
    EXPECT_EQ(toolbar->displayMode(), VLDWindowToolbar::DisplayMode::iconAndLabel);
    EXPECT_TRUE(controller->isToolbarVisible());
    controller->setToolbarVisible(false);
    EXPECT_FALSE(toolbar->isVisible());

    // Loading the window may have left calls here, so the list is emptied and the menu count saved
    // before the event under test.
    palettes.calls.clear();
    const int fixes = menuBar.fixes;
    // Leaves a hold on updates behind; becoming main must release it, or the window would stay out
    // of step with its panels.
    controller->pushHoldOffSync(kHoldOffBoth);
    window().hostDidChangeMain(true);
    EXPECT_EQ(palettes.calls, (std::vector<std::string>{"arrow", "userTools"}));
    EXPECT_EQ(menuBar.fixes, fixes + 1);
    EXPECT_FALSE(controller->anyHoldOffSync());
    EXPECT_TRUE(bar->mainStates.empty()) << "a hidden attribute bar is not told";
}

TEST_F(VLDWindowHooksTest, AttributeBarTakesItsRoomAtTheTop) {
    const platform::Rect without = controller->graphicScrollView()->frame();
    EXPECT_EQ(without.origin.y, 0);
    // The layout holds the wish and setAttributesBarOn carries it out, so the setting has to be
    // changed before the call.
    pages().setDisplayAttributesBar(true);
    controller->setAttributesBarOn();
    EXPECT_TRUE(bar->visible);
    EXPECT_TRUE(controller->attributesBarVisible());
    const platform::Rect with = controller->graphicScrollView()->frame();
    // The scroll view starts 30 lower and is 30 shorter, so its bottom edge stays where it was.
    EXPECT_EQ(with.origin.y, 30);
    EXPECT_EQ(with.size.height, without.size.height - 30);
    // Asked again with nothing changed: nothing happens.
    const int fixes = menuBar.fixes;
    controller->setAttributesBarOn();
    EXPECT_EQ(menuBar.fixes, fixes);

    window().setFrame(platform::makeRect(100, 100, 900, 650), false);
    // How often the bar is resized during one change of frame is left open; once is enough.
    EXPECT_GE(bar->resizes, 1);
    // The new height of 650 less the bar's 30 leaves 620 for the drawing.
    EXPECT_EQ(controller->graphicScrollView()->frame().size.height, 650 - 30);
    window().hostDidChangeMain(true);
    // Now that the bar is visible it hears about the window becoming main, in contrast to the
    // hidden bar of the previous test.
    EXPECT_EQ(bar->mainStates, std::vector<bool>{true});

    pages().setDisplayAttributesBar(false);
    controller->setAttributesBarOn();
    EXPECT_FALSE(bar->visible);
    EXPECT_EQ(controller->graphicScrollView()->frame().origin.y, 0);
}

TEST_F(VLDWindowHooksTest, ToolChangesReachCursorSnapWatchTapeAndToolbar) {
    const CanvasGraphicClass oval{"VLDOval", "Oval"};
    const CanvasGraphicClass connector{"VLDConnector", "Connector"};
    // A case names the class to create, or null for a tool that creates nothing, then the calls
    // expected on the canvas and whether the toolbar keeps its selected item.
    struct Case {
        const char* name;
        const CanvasGraphicClass* creation;
        int tool;
        std::vector<std::string> canvasCalls;
        bool keepsToolbarPick;
    };
    // Creating an oval starts the snap watch, while a connector neither starts nor stops one. The
    // tools that create nothing stop it, and for arrow and tape the tape call comes first. The
    // toolbar pick is dropped for arrow, tape and node edit only.
    const Case cases[] = {
        {"oval", &oval, kActionToolSelect, {"startSnap"}, true},
        {"connector", &connector, kActionToolSelect, {}, true},
        {"arrow", nullptr, kActionToolSelect, {"offTape", "stopSnap"}, false},
        {"tape", nullptr, kActionToolTape, {"onTape", "stopSnap"}, false},
        {"rotate", nullptr, kActionToolRotate, {"stopSnap"}, true},
        {"knife", nullptr, kActionToolKnife, {"stopSnap"}, true},
        {"node edit", nullptr, kActionToolNodeEdit, {"stopSnap"}, false},
    };
    // Creation cursors are drawn from artwork, which the application supplies.
    struct BlankArtwork : GraphicImageHooks {
        platform::Ref<platform::Image> graphicImageNamed(std::string_view) override {
            return platform::make<platform::Image>(platform::Size{16, 16});
        }
    } artwork;
    // The artwork is local to this test, so it is taken out again after the loop, before it goes
    // out of scope.
    installGraphicImageHooks(&artwork);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolState.graphicClass = c.creation;
        toolState.tool = c.tool;
        // The canvas and the palettes are given the same tool, as they would be after a real
        // choice.
        palettes.inForce = c.tool;
        canvasTools.calls.clear();
        // An item is picked before each case; otherwise an earlier case that cleared the pick
        // would make this one look as if it had done so.
        controller->toolbar()->setSelectedItemIdentifier("ColorPicker");
        const int prepares = menuBar.prepares;
        // The tool change is only announced here. The controller has to look up the new tool
        // itself from the state set above.
        platform::NotificationCenter::defaultCenter().postNotificationName("SelectedToolDidChange", nullptr);
        EXPECT_EQ(canvasTools.calls, c.canvasCalls);
        EXPECT_EQ(controller->toolbar()->selectedItemIdentifier().empty(), !c.keepsToolbarPick);
        EXPECT_EQ(menuBar.prepares, prepares + 1);
        // A creation tool shows the cursor of its class; the other tools show whatever cursor the
        // palettes supply.
        EXPECT_EQ(controller->graphicScrollView()->contentView().cursorForPoint({}),
                  c.creation ? creationCursorForClass(c.creation->className, 0) : palettes.cursor);
    }
    installGraphicImageHooks(nullptr);
}

TEST_F(VLDWindowHooksTest, TextSelectionChangesReachTheAttributeBar) {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    platform::View* editor = textPanels.editor.get();
    // The notification's object is the text view whose selection changed, and the fake recognises
    // it by address.
    center.postNotificationName(kTextViewDidChangeSelectionNotification, editor);
    EXPECT_EQ(bar->syncs, 0) << "a hidden attribute bar is not synced";
    pages().setDisplayAttributesBar(true);
    controller->setAttributesBarOn();
    center.postNotificationName(kTextViewDidChangeSelectionNotification, editor);
    // Exactly one sync: the change posted while the bar was hidden is not made up for when it
    // appears.
    EXPECT_EQ(bar->syncs, 1);
    // The drawing's view is editing nothing: the font panel is not told.
    EXPECT_EQ(textPanels.fontPanelFollows, 0);
    textPanels.holdOff = true;
    center.postNotificationName(kTextViewDidChangeSelectionNotification, editor);
    EXPECT_EQ(bar->syncs, 1) << "typing holds updates off";
    textPanels.holdOff = false;
    // A text view that is no in-place editor.
    const platform::Ref<platform::View> other = platform::make<platform::View>(platform::Rect{});
    // This view differs from the editor, so the text panels turn it down although holdOff is false
    // again.
    center.postNotificationName(kTextViewDidChangeSelectionNotification, other.get());
    EXPECT_EQ(bar->syncs, 1);
}

TEST_F(VLDWindowHooksTest, TapeOverlayLiesOverTheDrawingWhileShown) {
    // A reference of the test's own, which keeps the overlay readable after the document and
    // window are gone at the end.
    platform::Ref<FakeTapeView> tape = tapeMaker.made;
    ASSERT_EQ(controller->tapeView(), tape.get());
    VLDDocumentView& view = *controller->documentView();
    CanvasWindow* link = view.canvasWindow();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->tapeViewOnScreen());

    controller->showTapeView(true);
    EXPECT_TRUE(link->tapeViewOnScreen());
    EXPECT_EQ(tape->superview(), controller->graphicScrollView());
    // The overlay starts where the view starts but has the size of the visible content, so it
    // covers what can be seen and not the whole drawing.
    EXPECT_EQ(tape->frame().origin, view.frame().origin);
    EXPECT_EQ(tape->frame().size, controller->rtnContentSize());
    EXPECT_EQ(tape->calls, std::vector<std::string>{"sync"});
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName("GraphicViewSelectionDidChange", &view);
    center.postNotificationName("GraphicDidChange", nullptr);
    window().hostDidChangeMain(true);
    // The first sync comes from being shown, the next two from the selection and the graphic
    // change. Becoming main only asks for a redraw.
    EXPECT_EQ(tape->calls, (std::vector<std::string>{"sync", "sync", "sync", "invalidate"}));

    // The view's drawing ends with the overlay, over the same part of the drawing.
    const platform::Rect dirty = platform::makeRect(10, 20, 30, 40);
    const platform::Ref<platform::RecordingGraphicsContext> context =
        platform::RecordingGraphicsContext::context();
    link->redrawTapeViewInRect(*context, dirty);
    ASSERT_EQ(tape->drawnRects.size(), 1u);
    // The dirty area is given in the view's coordinates and must reach the overlay converted to
    // its own.
    EXPECT_EQ(tape->drawnRects[0], tape->convertRectFromView(dirty, &view));

    tape->calls.clear();
    controller->showTapeView(true);
    EXPECT_TRUE(tape->calls.empty()) << "already shown";
    controller->showTapeView(false);
    // Hiding clears the overlay and takes it out of the scroll view, so nothing of it is left over
    // the drawing.
    EXPECT_EQ(tape->calls, std::vector<std::string>{"clear"});
    EXPECT_EQ(tape->superview(), nullptr);
    center.postNotificationName("GraphicDidChange", nullptr);
    EXPECT_EQ(tape->calls, std::vector<std::string>{"clear"}) << "off screen it hears nothing";

    // Shown once more so that the document closes with the overlay on screen, which is the case
    // where it has to be cleared as well.
    controller->showTapeView(true);
    tape->calls.clear();
    // Letting go of the document ends its window. The overlay is cleared first and only then told
    // to drop its links to the controller. The fixture's controller pointer is not used after
    // this.
    document = nullptr;
    EXPECT_EQ(tape->calls, (std::vector<std::string>{"clear", "triad"}));
    EXPECT_FALSE(tape->tapeViewOnScreen());
}

TEST_F(VLDWindowHooksTest, TheDocumentsZoomShowsInItsWindow) {
    DocumentZoomWindow* zoom = controller->zoomWindow();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->hasClipView());
    const platform::Size before = controller->documentView()->frame().size;
    palettes.calls.clear();
    document->setZoomPercent(200);
    const platform::Size after = controller->documentView()->frame().size;
    // Doubling is the right answer for 200 percent because the drawing was at 100 percent when the
    // first size was taken.
    EXPECT_DOUBLE_EQ(after.width, before.width * 2);
    EXPECT_DOUBLE_EQ(after.height, before.height * 2);
    // The palettes hear of the new percentage first and then reload their user tools.
    EXPECT_EQ(palettes.calls, (std::vector<std::string>{"zoom", "userTools"}));
    // The zoom window looks at the same clip view as the scroll view, so their bounds must agree
    // after the change too.
    EXPECT_EQ(zoom->clipViewBounds(), controller->graphicScrollView()->contentView().bounds());
}

// The window layer may report the newly active window before the one it left; the model keeps one main
// window all the same, the old one resigning first, so the controller of the new one stays main.
TEST_F(VLDWindowHooksTest, OneWindowIsMainAtATimeWhateverOrderTheWindowLayerReports) {
    // A bare window without a document or controller, there only to compete for being main.
    VLDDocumentWindow other(platform::makeRect(0, 0, 300, 300));
    std::vector<std::string> told;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // One observer listens to both notifications from any window and writes a line for each, using
    // the address of the list as its identity for the removal later.
    for (const std::string_view name :
         {platform::kWindowDidBecomeMainNotification, platform::kWindowDidResignMainNotification})
        center.addObserver(&told, name, nullptr, [&](const platform::Notification& note) {
            const std::string who = note.object == &other ? "other" : note.object == &window() ? "this" : "?";
            const bool became = note.name == platform::kWindowDidBecomeMainNotification;
            told.push_back(who + (became ? " main" : " resigned"));
        });

    other.hostDidChangeMain(true);
    // This window is reported main while the other still is. The model makes the other resign
    // first, giving "other resigned" and then "this main".
    window().hostDidChangeMain(true);
    // The late report that the other window left finds it no longer main, so it adds no line and
    // takes nothing from this window.
    other.hostDidChangeMain(false);
    EXPECT_TRUE(controller->windowIsMain());
    EXPECT_TRUE(window().isMainWindow());
    EXPECT_FALSE(other.isMainWindow());

    other.hostDidChangeMain(true);
    window().hostDidChangeMain(false);
    EXPECT_FALSE(controller->windowIsMain());
    EXPECT_TRUE(other.isMainWindow());
    // Five reports came in and five lines went out, yet not one for one: each takeover produced
    // two lines and each late resignation none.
    EXPECT_EQ(told, (std::vector<std::string>{"other main", "other resigned", "this main", "this resigned",
                                              "other main"}));
    // The observer refers to local variables and goes before they do. It is also removed ahead of
    // the last call, which would otherwise add another line.
    center.removeObserver(&told);
    other.hostDidChangeMain(false);
}
