/*
 * Drives the document view's cross-hairs, tape tool and guide watching through fakes, and checks
 * what they compute, draw and track. A test sets a mode, rests the fake pointer somewhere, calls
 * the view or its cross-hair object directly, then reads back slots, segments, stroke log entries
 * or the calls the tape noted. Slot 0 is the primary cross-hair and higher slots are secondary.
 * Cross-hair modes, the tape and guide watching share one tracking rectangle, whose tag of 0 means
 * that none is installed. Settings have to be in place before the call that reads them, so the
 * order of the set-up lines matters.
 */
#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"
#include "preferences/AppHooksFakes.h"

#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnapGuide.h"

#include "model/VLDSnapTarget.h"

#include "platform/Clock.h"
#include "platform/EventSource.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A pointer that rests where the test puts it.
class RestingPointer : public platform::EventSource {
public:
    // No event is ever delivered: the tests call the view's handlers themselves, so the mouse
    // position is the one answer here that they vary.
    std::optional<platform::Event> nextEvent(platform::EventMask, double, bool) override {
        return std::nullopt;
    }
    void discardEvents(platform::EventMask) override {}
    void startPeriodicEvents(double, double) override {}
    void stopPeriodicEvents() override {}
    Point mouseLocation() const override { return mouse; }
    platform::ModifierFlags modifierFlags() const override { return 0; }
    // In window coordinates. The start value lies inside the 400 by 300 area the fixture shows, so
    // turning a mode on finds the mouse within the view unless a test moves it first.
    Point mouse{100, 80};
};

class PointerPort : public FakeViewPort {
public:
    // Hands out the port's own member, so the pointer is valid just as long as the port is.
    platform::EventSource* eventSource() override { return &pointer; }
    RestingPointer pointer;
};

// Counts what the view asks of the tape's readouts.
class CountingTape : public DocumentCursorTape {
public:
    bool showCursorTape() const override { return shows; }
    // Plain storage, which lets a test set the flag by hand and see whether the view changes it
    // back.
    void setShowCursorTape(bool on) override { shows = on; }
    void loadCursorTapePoint(Point point) override { loadedAt.push_back(point); }
    void turnOffReadOuts() override { ++offs; }
    void showReadOutsWithCursorPoint(Point point) override { shownAt.push_back(point); }
    bool shows = false;
    int offs = 0;
    std::vector<Point> shownAt;
    std::vector<Point> loadedAt;
};

class CrossHairTest : public ::testing::Test {
protected:
    // The port and the settings are connected in the body because they are declared after the
    // fixture and do not exist yet while it is being built.
    CrossHairTest() : fixture({platform::make<VLDLayer>()}) {
        fixture.view->setViewPort(&port);
        // Full-screen lines run from edge to edge of this area, which is why an unbroken
        // horizontal one is expected from x = 0 to x = 400.
        port.shown = platform::makeRect(0, 0, 400, 300);
        app.cursors = platform::make<VLDCursorSettings>();
        // Each test starts from the factory settings and changes just the ones its result depends
        // on.
        app.cursors->loadPropertyListRepresentation(VLDCursorSettings::factoryCursorSettingsProperties());
        fixture.document->setVLDTape(tape);
    }

    // Two steps: the document stores the mode, then the cross-hairs load it. Loading also starts
    // tracking and may show the primary cross-hair at once, so the pointer has to be placed before
    // this call.
    void setMode(std::int32_t mode) {
        fixture.document->setCursorMode(mode);
        view().crossHairs().loadCursorMode();
    }
    VLDDocumentView& view() { return *fixture.view; }
    // The line width in view units, expressed as a multiple of 0.08: a width of 0.64 gives 8.
    double scale() { return view().crossHairs().cursorLineWidth() / 0.08; }

    CanvasFixture fixture;
    PointerPort port;
    FakeAppHooks app;
    Ref<CountingTape> tape = platform::make<CountingTape>();
};

// Keeps the log entries that begin with "stroke", in drawing order, so other drawing operations do
// not disturb the counts.
std::vector<std::string> strokes(const platform::RecordingGraphicsContext& context) {
    std::vector<std::string> found;
    std::ranges::copy_if(context.log(), std::back_inserter(found),
                         [](const std::string& entry) { return entry.starts_with("stroke"); });
    return found;
}

} // namespace

TEST_F(CrossHairTest, OnlyTheShapedPointersCutAHoleAndOnlyInThePrimaryCrossHair) {
    setMode(kCursorModeFullScreen);
    struct Case {
        std::int32_t shape;
        // Two segments are one whole horizontal and one whole vertical line; four mean that the
        // hole splits each of them in two.
        std::size_t primarySegments;
    };
    for (const Case c : {Case{kExtendedCursorDefaultArrow, 2}, Case{kExtendedCursorReticle, 4},
                         Case{kExtendedCursorCircle, 4}, Case{kExtendedCursorCross, 2}}) {
        app.cursors->setExtendedCursorCursor(c.shape);
        // Both slots are placed again after every change of shape, so the segments read below
        // belong to the shape under test.
        view().checkAndUpdateCursor(0, {100, 80});
        view().checkAndUpdateCursor(1, {200, 150});
        const auto primary = view().crossHairs().cursorSegments(0);
        ASSERT_EQ(primary.size(), c.primarySegments) << c.shape;
        EXPECT_EQ(view().crossHairs().cursorSegments(1).size(), 2u)
            << "a secondary cross-hair never has a hole";
        // The halves of the horizontal line come first, then those of the vertical one. The hole's
        // width is therefore the start of the second half minus the end of the first.
        if (c.primarySegments == 4) {
            // The hole is 0.7 of 16 window points: 11.2 points across.
            EXPECT_NEAR(primary[1].first.x - primary[0].second.x, 11.2, 1e-9);
            EXPECT_NEAR(primary[3].first.y - primary[2].second.y, 11.2, 1e-9);
        } else {
            EXPECT_EQ(primary[0], (std::pair{Point{0, 80}, Point{400, 80}}));
        }
    }
}

TEST_F(CrossHairTest, DrawingStopsAtTheFirstHiddenSlotAndAHiddenPrimaryHidesTheReadouts) {
    // With contrast off a cross-hair leaves a single stroke entry, so the number of entries tells
    // how many slots were drawn.
    app.cursors->setDrawContrast(false);
    app.cursors->setReadOuts(true);
    setMode(kCursorModeFullScreen);
    view().checkAndUpdateCursor(0, {100, 80});
    // Slot 1 is skipped on purpose: the drawing loop has to meet a hidden slot before it gets to
    // this one.
    view().checkAndUpdateCursor(2, {200, 150});
    auto context = platform::RecordingGraphicsContext::context();
    view().crossHairs().vldDrawCursor(*context);
    EXPECT_EQ(strokes(*context).size(), 1u) << "slot 2 waits behind the hidden slot 1";
    // One entry at the primary's point: the readouts follow slot 0 and are asked for once per
    // drawing.
    EXPECT_EQ(tape->shownAt, std::vector<Point>{(Point{100, 80})});

    view().clearCursor(2);
    EXPECT_EQ(tape->offs, 0) << "hiding a secondary cross-hair leaves the readouts";
    view().clearCursor(0);
    EXPECT_EQ(tape->offs, 1);
    EXPECT_EQ(view().crossHairs().cursorPoint(0), (Point{100, 80})) << "a hidden slot keeps its point";
}

TEST_F(CrossHairTest, LinesKeepTheirWidthOnScreenAtAnyZoom) {
    app.cursors->setPrimaryWidth(2);
    app.cursors->setDrawContrast(false);
    setMode(kCursorModeFullScreen);
    // 200 %: the view shows half its frame's size.
    view().setBoundsSize({200, 150});
    EXPECT_NEAR(scale(), 8, 1e-9);
    view().checkAndUpdateCursor(0, {50, 40});
    auto context = platform::RecordingGraphicsContext::context();
    view().crossHairs().vldDrawCursor(*context);
    ASSERT_EQ(strokes(*context).size(), 1u);
    // 0.64 view units, 1.28 window points, times the width factor.
    EXPECT_NE(strokes(*context)[0].find("width 1.28 "), std::string::npos) << strokes(*context)[0];
}

TEST_F(CrossHairTest, CornersOfABoundsGoToTheNearCornerAndItsOpposite) {
    setMode(kCursorModeFullScreen);
    // The corners are (50, 40) and (150, 100), with the centre at (100, 70).
    const Rect bounds = platform::makeRect(50, 40, 100, 60);
    // Dragged towards the upper left: the mouse is near the origin corner.
    view().crossHairs().checkAndUpdateCursors({52, 41}, bounds);
    // The mouse at (52, 41) is 2 from the left edge against 98 from the right, and 1 from y = 40
    // against 59 from y = 100. Slot 0 takes the nearer edge on each axis and slot 1 the two
    // others.
    EXPECT_EQ(view().crossHairs().cursorPoint(0), (Point{50, 40}));
    EXPECT_EQ(view().crossHairs().cursorPoint(1), (Point{150, 100}));
    // A tie goes to the far edges.
    view().crossHairs().checkAndUpdateCursors({100, 70}, bounds);
    // From the centre both vertical edges are 50 away and both horizontal ones 30, so each axis is
    // a tie.
    EXPECT_EQ(view().crossHairs().cursorPoint(0), (Point{150, 100}));
    EXPECT_EQ(view().crossHairs().cursorPoint(1), (Point{50, 40}));
}

TEST_F(CrossHairTest, RulerEdgeMarksFollowTheVisibleEdgesWhileScrolling) {
    setMode(kCursorModeRulerEdge);
    const double h = fixture.window->halfHandleWidth;
    // Placed once, before the loop. Only the shown area changes afterwards, so the marks have to
    // be worked out from the current visible rectangle each time they are asked for.
    view().checkAndUpdateCursor(0, {100, 80});
    for (const Rect shown : {platform::makeRect(0, 0, 400, 300), platform::makeRect(30, 20, 300, 200)}) {
        port.shown = shown;
        const Rect visible = view().visibleRect();
        const auto marks = view().crossHairs().cursorSegments(0);
        ASSERT_EQ(marks.size(), 2u);
        // Each mark is four half handle widths long and starts on a visible edge. With a visible
        // origin of (30, 20) they start at (30, 80) and (100, 20), level with the cursor on the
        // other axis.
        EXPECT_EQ(marks[0], (std::pair{Point{visible.origin.x, 80}, Point{visible.origin.x + 4 * h, 80}}));
        EXPECT_EQ(marks[1], (std::pair{Point{100, visible.origin.y}, Point{100, visible.origin.y + 4 * h}}));
    }
}

TEST_F(CrossHairTest, NoModeMeansNoCrossHairsAndNoTracking) {
    // No mode has been set, so this request to show slot 0 has to be ignored.
    view().checkAndUpdateCursor(0, {100, 80});
    EXPECT_FALSE(view().crossHairs().showingCursor(0));
    EXPECT_EQ(view().crossHairs().trackingRectTag(), 0);
    setMode(7);
    EXPECT_TRUE(view().crossHairs().cursorSegments(0).empty()) << "an unknown mode draws nothing";
}

// ---- Tracking

TEST_F(CrossHairTest, AModeOnShowsTheCrossHairAtTheRestingMouseAtOnce) {
    port.pointer.mouse = {120, 90};
    setMode(kCursorModeFullScreen);
    EXPECT_NE(view().crossHairs().trackingRectTag(), 0);
    EXPECT_TRUE(view().crossHairs().acceptsMouseMovedEvents());
    EXPECT_TRUE(view().crossHairs().showingCursor(0));
    EXPECT_EQ(view().crossHairs().cursorPoint(0), (Point{120, 90}));

    // Outside what shows, nothing is shown until the mouse comes in.
    setMode(kCursorModeNothing);
    // Takes the view back to hidden slots and no tracking; otherwise the cross-hair shown above
    // could still be there when the mode comes on again.
    view().crossHairs().clearAllCursors();
    view().crossHairs().stopTracking();
    port.pointer.mouse = {1000, 900};
    setMode(kCursorModeFullScreen);
    EXPECT_FALSE(view().crossHairs().showingCursor(0));
}

TEST_F(CrossHairTest, AfterAScrollTheCrossHairsAreBackUnderTheMouseWithTheirOffsets) {
    setMode(kCursorModeFullScreen);
    view().checkAndUpdateCursor(0, {100, 80});
    // Slot 1 sits (30, 20) from the primary, and that offset has to survive the reset.
    view().checkAndUpdateCursor(1, {130, 100});
    // The view scrolled by (25, 15) under the resting pointer.
    port.pointer.mouse = {125, 95};
    view().crossHairs().resetTrackingRect();
    // The primary goes to the mouse, a move of (25, 15). The same move takes slot 1 from (130,
    // 100) to (155, 115).
    EXPECT_EQ(view().crossHairs().cursorPoint(0), (Point{125, 95}));
    EXPECT_EQ(view().crossHairs().cursorPoint(1), (Point{155, 115}));
    EXPECT_NE(view().crossHairs().trackingRectTag(), 0);
}

TEST_F(CrossHairTest, LeavingTheViewHidesThePrimaryAndStopsMouseMoves) {
    // The pointer rests inside the view, so this shows the primary and gives the exit something to
    // hide.
    setMode(kCursorModeFullScreen);
    const platform::Event leave = platform::Event::mouseEvent(platform::EventType::mouseExited, {}, 0, 0, 0);
    view().mouseExited(leave);
    EXPECT_FALSE(view().crossHairs().showingCursor(0));
    EXPECT_FALSE(view().crossHairs().acceptsMouseMovedEvents());
    view().mouseEntered(leave);
    EXPECT_TRUE(view().crossHairs().acceptsMouseMovedEvents());
}

TEST_F(CrossHairTest, TheArrowToolKeepsTheCrossHairsButHidesTheTapeReadout) {
    setMode(kCursorModeFullScreen);
    view().crossHairs().onTapeTool();
    // Set by hand, so the check below passes only if turning the tape off really clears the flag.
    tape->shows = true;
    view().crossHairs().offTapeTool();
    EXPECT_FALSE(view().crossHairs().tapeCursorActive());
    EXPECT_FALSE(tape->shows);
    EXPECT_NE(view().crossHairs().trackingRectTag(), 0) << "the cross-hairs still follow the mouse";

    setMode(kCursorModeNothing);
    // With no mode left the tape is the rectangle's last user, so turning it off has to remove the
    // rectangle that stayed a moment ago.
    view().crossHairs().onTapeTool();
    view().crossHairs().offTapeTool();
    EXPECT_EQ(view().crossHairs().trackingRectTag(), 0) << "without a mode the tape's tracking goes with it";
}

TEST_F(CrossHairTest, EditingATextPausesTheTapeAndTheEndResumesIt) {
    view().crossHairs().onTapeTool();
    // Pausing turns the tape off and remembers that it was on. Resuming acts on that memory and
    // then clears it, so one pause brings the tape back at most once.
    view().pauseTapeTool();
    EXPECT_FALSE(view().crossHairs().tapeCursorActive());
    EXPECT_TRUE(view().crossHairs().tapePausedForEditing());
    view().resumeTapeTool();
    EXPECT_TRUE(view().crossHairs().tapeCursorActive());
    EXPECT_TRUE(tape->shows);
    // Resuming also selects the tape tool again; the last recorded reset shows it.
    EXPECT_EQ(fixture.tools.resets.back(), kActionToolTape);
    EXPECT_FALSE(view().crossHairs().tapePausedForEditing());

    // A pause while the tape was off brings nothing back.
    view().crossHairs().offTapeTool();
    view().pauseTapeTool();
    view().resumeTapeTool();
    EXPECT_FALSE(view().crossHairs().tapeCursorActive());
}

TEST_F(CrossHairTest, TheResumedTapeShowsItsReadoutUnderTheMouseAMomentLater) {
    const Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
    platform::RunLoop& loop = platform::RunLoop::main();
    // From here time passes only through advance. The clock has to be in place before the tape is
    // resumed, since the delayed readout is timed by it.
    loop.setClock(clock);
    view().crossHairs().onTapeTool();
    view().pauseTapeTool();
    view().resumeTapeTool();
    loop.advance(0.25);
    EXPECT_TRUE(tape->loadedAt.empty()) << "not before the delay";
    // Now 0.35 has passed in all, so the delay lies above 0.25 and at or below 0.35.
    loop.advance(0.1);
    EXPECT_EQ(tape->loadedAt, std::vector<Point>{view().convertPointFromWindow(port.pointer.mouse)});

    // Turned off again before the delay: nothing shows.
    tape->loadedAt.clear();
    view().pauseTapeTool();
    view().resumeTapeTool();
    view().crossHairs().offTapeTool();
    // Longer than the 0.35 that was enough above, so an empty list means the pending readout was
    // dropped, not that it is still to come.
    loop.advance(0.5);
    EXPECT_TRUE(tape->loadedAt.empty());
    // The main run loop is shared by the whole process; left on the test clock, time would stand
    // still for the tests that follow.
    loop.setClock(platform::make<platform::SystemClock>());
}

// ---- Guide watching

namespace {

// Real guide marks, so that guide watching has somewhere to keep what it finds.
class GuideMarks : public CanvasAppHooks {
public:
    // Registers itself for as long as it lives, so a test declares one before it starts watching
    // and the destructor takes the hooks away again.
    GuideMarks() { installCanvasAppHooks(this); }
    ~GuideMarks() override { installCanvasAppHooks(nullptr); }
    double uiSize(int) const override { return 1; }
    Ref<const platform::Font> fontForNew() const override { return nullptr; }
    void showSelectionFont(const Ref<const platform::Font>&, const std::vector<Ref<VLDGraphic>>&) override {}
    Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind, VLDDocumentView& view) override {
        // Marks are made for the two guide kinds alone; for other kinds the view gets none.
        if (kind != CanvasSnapKind::horizontalGuide && kind != CanvasSnapKind::verticalGuide)
            return nullptr;
        return platform::make<VLDSnapGuide>(nullptr, view.graphicDocument(), &view);
    }
};

// A shape that notes which guide tests it ran and lines up with anything along its left edge.
class WatchedShape : public LayerShape {
public:
    // Reports a find by filling in the search: a delta of 0 is an exact match, and the point is
    // the shape's origin.
    void hGuideTest(GuideSearch& guide) const override {
        tests->push_back("h");
        guide.snapKind = kSnapKindRectOrigin;
        guide.snapPoint = shape.origin;
        guide.delta = 0;
    }
    // Notes the call but leaves the search untouched, so a vertical guide is never found.
    void vGuideTest(GuideSearch&) const override { tests->push_back("v"); }
    // Borrowed from the test, and to be set before a guide test runs, because both write through
    // it.
    std::vector<std::string>* tests = nullptr;
};

} // namespace

TEST_F(CrossHairTest, GuideWatchingTestsEachGraphicOnlyAlongTheAxesTheMouseCrosses) {
    GuideMarks marks;
    // Read when watching starts, so it has to be on before the next call.
    fixture.services.lastGridPair->snapsToGuidelines = true;
    view().crossHairs().startSnapWatch();
    ASSERT_TRUE(view().crossHairs().guidesWatching());
    std::vector<std::string> tests;
    const Ref<WatchedShape> shape = platform::make<WatchedShape>();
    shape->shape = platform::makeRect(100, 100, 50, 50);
    shape->tests = &tests;
    fixture.document->addGraphic(shape);
    view().queueUpdateOnScreenGraphics();

    // Within the shape's width but far below it: only the horizontal guide.
    view().crossHairs().watchGuidesWithMousePoint({120, 250});
    // The shape spans 100 to 150 on both axes: x = 120 is within it and y = 250 is not, so one
    // test runs and the other is not even called.
    EXPECT_EQ(tests, std::vector<std::string>{"h"});
    ASSERT_NE(view().snapIndicators().hSnapGuide(), nullptr);
    EXPECT_TRUE(view().snapIndicators().hSnapGuide()->showSnap());
    EXPECT_FALSE(view().snapIndicators().vSnapGuide()->showSnap());
    // The mark takes its x from the shape's left edge and its y from the mouse.
    EXPECT_EQ(dynamic_cast<VLDSnap*>(view().snapIndicators().hSnapGuide())->snapReference(),
              (Point{100, 250}));

    tests.clear();
    // Now x = 300 is outside the span as well, so neither test runs.
    view().crossHairs().watchGuidesWithMousePoint({300, 250});
    EXPECT_TRUE(tests.empty());
    EXPECT_FALSE(view().snapIndicators().hSnapGuide()->showSnap())
        << "a pass that finds nothing clears the last marks";
}

TEST_F(CrossHairTest, GuideWatchingStartsOnlyWithGuideSnapsAndSurvivesAScroll) {
    GuideMarks marks;
    // A grid pair that answers no guide or end snapping, as while the grid snaps.
    view().crossHairs().startSnapWatch();
    EXPECT_FALSE(view().crossHairs().guidesWatching());
    EXPECT_EQ(view().crossHairs().trackingRectTag(), 0);

    fixture.services.lastGridPair->snapsToGuidelines = true;
    view().crossHairs().startSnapWatch();
    ASSERT_NE(view().crossHairs().trackingRectTag(), 0);
    // No mode and no tape is on here, so guide watching is the rectangle's sole reason to be put
    // back.
    view().crossHairs().resetTrackingRect();
    EXPECT_NE(view().crossHairs().trackingRectTag(), 0)
        << "guide watching alone keeps its rectangle after a scroll";

    view().crossHairs().stopSnapWatch();
    EXPECT_FALSE(view().crossHairs().guidesWatching());
    EXPECT_EQ(view().crossHairs().trackingRectTag(), 0);
}

TEST_F(CrossHairTest, GuideWatchingWaitsWhileTheGridItselfSnaps) {
    GuideMarks marks;
    const Ref<VLDGridPair> grids = VLDGridPair::initDefaultDefault();
    grids->setSnapGuidelines(true);
    grids->setSnapEnds(true);
    // Guide and end snapping are both on, yet a snapping minor grid outweighs them.
    grids->minorGrid()->setSnapsToGrid(true);
    fixture.document->setGridPair(grids);
    view().crossHairs().startSnapWatch();
    EXPECT_FALSE(view().crossHairs().guidesWatching());
    EXPECT_EQ(view().crossHairs().trackingRectTag(), 0);

    grids->minorGrid()->setSnapsToGrid(false);
    // Watching is started anew after the grid stops snapping, as the settings are weighed at the
    // start.
    view().crossHairs().startSnapWatch();
    EXPECT_TRUE(view().crossHairs().guidesWatching());
    EXPECT_NE(view().crossHairs().trackingRectTag(), 0);
    view().crossHairs().stopSnapWatch();
}
