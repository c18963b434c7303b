// The zoom palette's drag and interactive zoom, the hand tool's Option-drag and the space-bar pan, driven
// by scripted events through a drawing window's view: its press and its key-down.

#include "tools/ToolsFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanTools.h"
#include "tools/VLDZoomPanel.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/WindowToolPalettes.h"

#include "platform/Cursor.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Keeps the window controller that the document asks for, since the fixture reaches the view, the
// scroll view and the clip view through it.
class PanWindowServices : public FakeDocumentAppHooks {
public:
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        made = platform::make<VLDDocumentWindowController>(document);
        return made;
    }
    Ref<VLDDocumentWindowController> made;
};

// Hands the window's views the script's events and keeps every cursor set on a view, in order.
class PanScriptPort : public platform::ViewPort {
public:
    // Larger than the 800 by 600 window, so the port itself hides no part of it.
    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 2000, 2000); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect&) override {}
    // The cursor is asked for at the moment of the change, so the list records the order in which
    // cursors came and went.
    void cursorDidChange(platform::View* view) override { cursors.push_back(view->cursorForPoint({})); }
    platform::EventSource* eventSource() override { return source; }
    // Borrowed from the fixture, which sets it anew whenever it replaces the script.
    platform::EventSource* source = nullptr;
    std::vector<Ref<const platform::Cursor>> cursors;
};

// The selection tools' cursor, as the palettes give it.
class SelectionCursorPalettes : public WindowToolPalettes {
public:
    void setToolPaletteToolToArrowSelectTool() override {}
    void reloadUserToolEnables(VLDDocumentWindowController&) override {}
    int checkForArrowAndTape() const override { return 0; }
    // The pan tests compare against this very object to see that the selection tool's cursor is
    // back after the pan.
    Ref<const platform::Cursor> selectionToolCursor() override { return cursor; }
    void zoomPercentChanged() override {}
    Ref<const platform::Cursor> cursor = platform::Cursor::crosshairCursor();
};

class ZoomPanToolsTest : public ToolsFixture {
protected:
    // The order counts. Tools and hooks are installed before the document makes its window, the
    // controller exists only once makeWindowControllers has run, and the view takes its port after
    // windowDidLoad. The palettes' windows are loaded last, ready for the tests to choose tools on
    // them.
    void SetUp() override {
        ToolsFixture::SetUp();
        installZoomAndPanTools();
        VLDPaletteToolState::install();
        installWindowToolPalettes(&selectionCursor);
        // The loop runs on the same clock that stamps the scripted events, so a test controls time
        // for both.
        loop.setClock(eventClock);
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        services.made->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        view()->rootView()->setViewPort(&port);
        ASSERT_TRUE(palettes->toolPanel().loadWindow());
        ASSERT_TRUE(palettes->zoomPanel().loadWindow());
        newScript();
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        installWindowToolPalettes(nullptr);
        VLDPaletteToolState::uninstall();
        installZoomAndPanTools(false);
        document = nullptr;
        // The services hold controllers too; they are released after the document and before the
        // base fixture is torn down.
        services.made = nullptr;
        services.hungControllers.clear();
        ToolsFixture::TearDown();
    }

    VLDDocumentView* view() const { return services.made->documentView(); }
    VLDScrollView& scrollView() const { return *services.made->graphicScrollView(); }
    VLDClipView& clip() const { return scrollView().contentView(); }
    Point scrollPosition() const { return clip().bounds().origin; }
    // The scroll view's frame in window coordinates (y downward).
    Rect scrollFrame() const { return scrollView().convertRectToView(scrollView().bounds(), nullptr); }
    // Converting to a null view gives window coordinates, which is what mouse events carry.
    Point inWindow(Point viewPoint) const { return view()->convertPointToView(viewPoint, nullptr); }

    // A script of its own for each gesture: one that ran out stays over.
    void newScript() {
        events = std::make_unique<platform::ScriptedEventSource>(&loop);
        port.source = events.get();
    }
    // Events at window points, 0.1 s apart.
    void post(EventType type, Point window, platform::ModifierFlags flags = 0) {
        // The counter spaces the events: the first comes 0.1 s after the clock's time, the second
        // 0.2 s. finishGesture sets it back to zero.
        events->post(Event::mouseEvent(type, window, flags, eventClock->now() + 0.1 * ++posted, 1));
    }
    // A key event; together puts it at the time of the event before.
    void postKey(EventType type, const std::string& characters, bool repeat = false, bool together = false) {
        posted += together ? 0 : 1;
        events->post(Event::keyEvent(type, {}, 0, eventClock->now() + 0.1 * posted, characters, characters,
                                     repeat, 0));
    }
    // Presses at window point from, drags through the points and releases at the last, as one undo group.
    void press(Point from, const std::vector<Point>& drags, platform::ModifierFlags flags = 0) {
        // The drags and the release are queued before the press is sent, because the tool reads
        // them while mouseDown is still running.
        newScript();
        for (Point p : drags)
            post(EventType::leftMouseDragged, p, flags);
        // Without drags the button is released where it was pressed, which makes a plain click.
        post(EventType::leftMouseUp, drags.empty() ? from : drags.back(), flags);
        // The group is opened and closed by hand around the gesture, so that a test can undo it as
        // soon as press returns.
        document->undoManager()->beginUndoGrouping();
        view()->mouseDown(Event::mouseEvent(EventType::leftMouseDown, from, flags, eventClock->now(), 1));
        document->undoManager()->endUndoGrouping();
        finishGesture();
    }
    // A space key-down with the script posted so far.
    bool spaceDown(const std::string& key = " ") {
        // The result tells whether the key-down took events from the script, judged by the queue's
        // length. The script therefore needs at least one event before a pan can be noticed.
        const std::size_t before = events->queuedEventCount();
        document->undoManager()->beginUndoGrouping();
        view()->keyDown(Event::keyEvent(EventType::keyDown, {}, 0, eventClock->now(), key, key, false, 0));
        document->undoManager()->endUndoGrouping();
        const bool took = events->queuedEventCount() != before;
        return took;
    }
    void finishGesture() {
        // What the gesture left unread is dropped, then the clock jumps 10 s. That lies beyond the
        // last event of any gesture with fewer than 100 events, so time never runs backward when
        // the counter restarts.
        events->discardEvents(platform::kAnyEventMask);
        eventClock->setNow(eventClock->now() + 10);
        posted = 0;
    }
    // Scrolled to the middle of the drawing, so that a pan can go either way.
    void scrollToMiddle() {
        document->setZoomPercent(200, 400, 400, false);
        const Rect frame = view()->frame();
        const Rect bounds = clip().bounds();
        // Rounded to whole points, so that the pan tests can compare scroll positions for
        // equality.
        clip().scrollToPoint({std::round((frame.size.width - bounds.size.width) / 2),
                              std::round((frame.size.height - bounds.size.height) / 2)});
        // The exact pan cases go at most 30 points back toward the origin, so more than 50 points
        // of room keeps them clear of the edge.
        ASSERT_GT(scrollPosition().x, 50);
        ASSERT_GT(scrollPosition().y, 50);
    }

    PanWindowServices services;
    SelectionCursorPalettes selectionCursor;
    Ref<VLDDocument> document;
    Ref<platform::TestClock> eventClock = platform::make<platform::TestClock>(0);
    platform::RunLoop loop;
    // Declared after the loop whose address it is given, so it is destroyed first.
    std::unique_ptr<platform::ScriptedEventSource> events;
    PanScriptPort port;
    int posted = 0;
};

} // namespace

// ---- Drag-zoom

TEST_F(ZoomPanToolsTest, ADragZoomRectangleFillsTheWindowUnlessItIsNoBiggerThanHalfAHandle) {
    // Read from the controller rather than written as a number, so the small cases stay just below
    // the limit, at 0.99 of it, whatever the handle size.
    const double half = services.made->graphicHalfHandleWidth();
    ASSERT_GT(half, 0);
    struct Case {
        const char* name;
        double width;
        double height;
        bool zooms;
    };
    const Case cases[] = {
        {"no wider than half a handle", 0.99 * half, 80, false},
        {"no taller than half a handle", 80, 0.99 * half, false},
        {"a rectangle of 80 by 60", 80, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have zoomed, so each starts again from 100 percent.
        document->setZoomPercent(100, 500, 500, false);
        // The tool has to be chosen anew for each case, because one drag uses it up even when
        // nothing is zoomed.
        palettes->zoomPanel().zoomDragAction();
        ASSERT_TRUE(palettes->zoomPanel().zoomDrag());
        const Point from{460, 470};
        const Point to{from.x + c.width, from.y + c.height};
        // The corners are given in view coordinates and converted at the current zoom. The band
        // passes through 10 by 10 on its way, but the last point decides whether it is large
        // enough.
        press(inWindow(from), {inWindow({from.x + 10, from.y + 10}), inWindow(to)});
        EXPECT_FALSE(palettes->zoomPanel().zoomDrag()) << "the tool is used up";
        EXPECT_TRUE(!view()->rubberbandPath() || view()->rubberbandPath()->isEmpty()) << "no band is left";
        if (!c.zooms) {
            EXPECT_DOUBLE_EQ(document->zoomPercent(), 100);
            continue;
        }
        // A loose lower bound: 80 by 60 is about a tenth of the window each way. The fit itself is
        // checked more closely below.
        EXPECT_GT(document->zoomPercent(), 300);
        const Rect shown = scrollView().documentVisibleRect();
        // The corner points keep their view coordinates when the zoom changes, so the dragged
        // rectangle can be compared directly with what shows afterward.
        const Rect dragged = platform::makeRect(from.x, from.y, c.width, c.height);
        EXPECT_TRUE(platform::containsRect(shown, dragged)) << "the rectangle shows whole";
        // It fills the window in one direction at least.
        EXPECT_GT(std::max(c.width / shown.size.width, c.height / shown.size.height), 0.9);
    }
}

// ---- Interactive zoom

TEST_F(ZoomPanToolsTest, InteractiveZoomGoesUpToThreeTimesOrOneAndAHalfByTheRoomBeyondThePress) {
    const Rect frame = scrollFrame();
    // The height makes sure that each press below, up to 300 points from the top, falls inside the
    // scroll view.
    ASSERT_GT(frame.size.height, 400);
    const double top = platform::minY(frame);
    const double bottom = platform::maxY(frame);
    struct Case {
        const char* name;
        double pressY;
        Point move; // from the press, in window points (y downward)
        double factor;
    };
    // Going up, the factor is 1 plus a gain times the distance over the room, with the distance
    // capped at 200 points. The gain is 2 in the cases with 150 and 300 points of room and 0.5 in
    // those with 80. So 250 points up with 300 of room counts as 200: 1 + 2 × 200 / 300, or about
    // 233 percent. Going down gives the reciprocal.
    const Case cases[] = {
        {"up over 150 points of room", top + 150, {0, -150}, 3},
        {"up over the whole room of 80 points", top + 80, {0, -80}, 1.5},
        {"up past 200 points stops at 200", top + 300, {0, -250}, 1 + 2.0 * 200 / 300},
        {"down over 150 points of room", bottom - 150, {0, 150}, 1.0 / 3},
        {"down over the whole room of 80 points", bottom - 80, {0, 80}, 1 / 1.5},
        {"sideways", top + 150, {200, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->setZoomPercent(100, 400, 400, false);
        // The palette keeps the interactive zoom chosen after a use.
        palettes->zoomPanel().setZoomInteractive(true);
        const Point at{400, c.pressY};
        // The factor is measured from the press, not built up event by event. In the first case
        // the halfway point gives 2 and the end 3; multiplying them would give 6.
        press(at, {at + c.move * 0.5, at + c.move});
        EXPECT_NEAR(document->zoomPercent(), 100 * c.factor, 1e-6);
    }
}

TEST_F(ZoomPanToolsTest, InteractiveZoomIsOneUndoStepOnAnEditedDrawingAndNoneOnAnUneditedOne) {
    const Rect frame = scrollFrame();
    const Point at{400, platform::minY(frame) + 150};
    // The unedited pass must come first, since the change count raised in the second pass is not
    // taken back.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unedited");
        if (edited)
            document->updateChangeCount(platform::DocumentChange::done);
        // Steps from the earlier pass are removed, so the undo checks do not see them.
        document->undoManager()->removeAllActions();
        document->setZoomPercent(100, 400, 400, false);
        palettes->zoomPanel().setZoomInteractive(true);
        // Each of the three drags changes the zoom; the last, 150 points over 150 of room, ends at
        // three times. All of them have to merge into one undo step.
        press(at, {at + Point{0, -50}, at + Point{0, -100}, at + Point{0, -150}});
        EXPECT_NEAR(document->zoomPercent(), 300, 1e-6);
        if (!edited) {
            // On an unedited drawing the zoom changes as well, but leaves nothing to undo.
            EXPECT_FALSE(document->undoManager()->canUndo());
            continue;
        }
        EXPECT_EQ(document->undoManager()->undoActionName(), "Zoom");
        document->undoManager()->undo();
        EXPECT_NEAR(document->zoomPercent(), 100, 1e-6);
        EXPECT_FALSE(document->undoManager()->canUndo()) << "the whole gesture was one step";
    }
}

// ---- Hand tool pan

TEST_F(ZoomPanToolsTest, TheHandToolsOptionDragPansFromThePressAndStopsAtTheEdge) {
    scrollToMiddle();
    const Point start = scrollPosition();
    const Point at{400, 300};
    struct Case {
        const char* name;
        std::vector<Point> drags;
        Point expected;
    };
    // The clip view itself says where an origin far beyond the edge is pinned, so the expected end
    // does not depend on the drawing's size. The offset is negative because dragging down and
    // right scrolls toward the origin.
    const Rect far = clip().constrainBoundsRect(platform::makeRect(
        start.x - 10000, start.y - 10000, clip().bounds().size.width, clip().bounds().size.height));
    // The scroll position moves against the hand: a drag ending 30 left of and 40 above the press
    // adds 30 and 40. It follows from the distance to the press, so returning there restores the
    // start whatever lay between.
    const Case cases[] = {
        {"the drawing follows the hand", {at + Point{-10, -5}, at + Point{-30, -40}}, start + Point{30, 40}},
        {"back to the press point", {at + Point{-30, -40}, at + Point{25, 10}, at}, start},
        {"past the edge", {at + Point{5000, 5000}, at + Point{10000, 10000}}, far.origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip().scrollToPoint(start);
        // The palette goes back to the arrow after each use of the hand.
        palettes->toolPanel().trapToolPanelButton(VLDToolPanel::kHandTool);
        // The Option flag goes with the press, the drags and the release alike.
        press(at, c.drags, platform::kOptionKeyFlag);
        EXPECT_EQ(scrollPosition(), c.expected);
    }
}

// ---- Space-bar pan

TEST_F(ZoomPanToolsTest, TheSpaceBarPansWhileHeldAndReanchorsAtEachPress) {
    scrollToMiddle();
    const Point start = scrollPosition();
    struct Step {
        // The two flags matter for key steps only; mouse steps leave them at false.
        EventType type;
        Point at;
        bool repeat = false;
        bool together = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Point expected;
    };
    const Point a{400, 300};
    const Point b{200, 200};
    // In the first case the drags add 20, 10 and then 5, 5, which makes 25, 15; the move between
    // them is dropped since no button is down. In the third, a key-up taken as a real release
    // would stop the pan at 20, 10 instead of 40, 20. The last case posts no key-up: the script
    // simply runs out, which stands for the lost focus.
    const Case cases[] = {
        {"a drag, a release and a second drag from elsewhere",
         {{EventType::leftMouseDown, a},
          {EventType::leftMouseDragged, a + Point{-20, -10}},
          {EventType::leftMouseUp, a + Point{-20, -10}},
          // A move without the button and the second press move nothing.
          {EventType::leftMouseDragged, a + Point{-90, -90}},
          {EventType::leftMouseDown, b},
          {EventType::leftMouseDragged, b + Point{-5, -5}},
          {EventType::leftMouseUp, b + Point{-5, -5}},
          {EventType::keyUp, {}}},
         start + Point{25, 15}},
        {"auto-repeated space keys do nothing",
         {{EventType::leftMouseDown, a},
          {EventType::keyDown, {}, true},
          {EventType::leftMouseDragged, a + Point{-20, -10}},
          {EventType::keyUp, {}, true},
          {EventType::keyDown, {}, true},
          {EventType::leftMouseDragged, a + Point{-40, -20}},
          {EventType::leftMouseUp, a + Point{-40, -20}},
          {EventType::keyUp, {}}},
         start + Point{40, 20}},
        // As the X server repeats a held key, the release not marked as a repeat.
        {"a key-up with a key-down at the same instant",
         {{EventType::leftMouseDown, a},
          {EventType::leftMouseDragged, a + Point{-20, -10}},
          {EventType::keyUp, {}},
          {EventType::keyDown, {}, false, true},
          {EventType::leftMouseDragged, a + Point{-40, -20}},
          {EventType::leftMouseUp, a + Point{-40, -20}},
          {EventType::keyUp, {}}},
         start + Point{40, 20}},
        {"back to the press point",
         {{EventType::leftMouseDown, a},
          {EventType::leftMouseDragged, a + Point{-60, 30}},
          {EventType::leftMouseDragged, a},
          {EventType::keyUp, {}}},
         start},
        {"a lost focus ends the pan as a key-up would",
         {{EventType::leftMouseDown, a}, {EventType::leftMouseDragged, a + Point{-7, -3}}},
         start + Point{7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip().scrollToPoint(start);
        newScript();
        // Emptied so that the count of two below covers this pan alone: one cursor when it starts
        // and one when it ends.
        port.cursors.clear();
        for (const Step& step : c.steps) {
            // Key events carry no position, so they go through the helper that knows repeats and
            // equal times.
            if (step.type == EventType::keyDown || step.type == EventType::keyUp)
                postKey(step.type, " ", step.repeat, step.together);
            else
                post(step.type, step.at);
        }
        EXPECT_TRUE(spaceDown());
        EXPECT_EQ(events->queuedEventCount(), 0u) << "the pan read its events up to the key-up";
        EXPECT_EQ(scrollPosition(), c.expected);
        ASSERT_EQ(port.cursors.size(), 2u);
        EXPECT_EQ(port.cursors[0], palettes->toolPanel().handCursor()) << "the hand while the space is held";
        EXPECT_EQ(port.cursors[1], selectionCursor.cursor) << "the selection tool's cursor after";
        // Comes after the queue has been checked, because it empties the queue.
        finishGesture();
    }
}

TEST_F(ZoomPanToolsTest, AKeyUpWithTheButtonHeldLeavesTheDragToTheReadoutsOnlyWhenOneIsActive) {
    scrollToMiddle();
    const Point a{400, 300};
    for (const bool tape : {false, true}) {
        SCOPED_TRACE(tape ? "tape readout on" : "no readout");
        view()->crossHairs().setTapeCursorActive(tape);
        newScript();
        // Six events are posted. The pan reads the press, the first drag and the key-up, which
        // leaves three. With the tape readout on, the second drag and the release are read too,
        // and only the last press is left.
        post(EventType::leftMouseDown, a);
        post(EventType::leftMouseDragged, a + Point{-10, 0});
        postKey(EventType::keyUp, " ");
        post(EventType::leftMouseDragged, a + Point{-20, 0});
        post(EventType::leftMouseUp, a + Point{-20, 0});
        post(EventType::leftMouseDown, a);
        // Read anew in each pass, because the view is not scrolled back between them.
        const Point before = scrollPosition();
        EXPECT_TRUE(spaceDown());
        EXPECT_EQ(scrollPosition(), (before + Point{10, 0})) << "the drag after the key-up pans nothing";
        // With a readout the cursor follows the rest of the drag, up to the release; without, the rest
        // stays for whoever reads next.
        EXPECT_EQ(events->queuedEventCount(), tape ? 1u : 3u);
        finishGesture();
    }
    // The second pass ends with the readout on, so it is switched off here.
    view()->crossHairs().setTapeCursorActive(false);
}

TEST_F(ZoomPanToolsTest, KeysOtherThanTheSpaceBarAreLeftToTheView) {
    newScript();
    // One waiting event is enough to show that no pan began, as a pan would have read it.
    post(EventType::leftMouseDown, {400, 300});
    EXPECT_FALSE(spaceDown("x"));
    // Two spaces in one key event do not count as the space bar; the characters must be exactly
    // one space.
    EXPECT_FALSE(spaceDown("  "));
    EXPECT_EQ(events->queuedEventCount(), 1u);
}
