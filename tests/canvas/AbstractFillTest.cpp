/*
 * Builds small drawings from straight outlines and ovals, runs the cell-grid analysis over them
 * and checks the path that a flood from a hit point returns. Outlines go into the document, the
 * view lists what is on screen, each listed graphic becomes a segment outline, and the grid must
 * analyze those outlines before it is asked for a path. Some tests construct the grid directly to
 * choose its area and cell size. The last group drives the view's bucket fill through its
 * commands, where a start arms the view and a later press makes the graphic and ends the fill.
 */
#include "canvas/MouseFixture.h"

#include "canvas/CanvasHudMessage.h"
#include "canvas/VLDGraphicBSegs.h"
#include "canvas/VLDPathCellMapAbstractFill.h"
#include "canvas/commands/AbstractFillCommands.h"
#include "shapes/VLDOval.h"

#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stands in for the message window by registering its own address for as long as it lives. Closing
// only clears the shown flag, so the last title and message can still be read afterwards. The
// destructor installs null so that no pointer to a dead recorder stays behind.
class RecordingHud : public CanvasHudMessage {
public:
    RecordingHud() { installCanvasHudMessage(this); }
    ~RecordingHud() override { installCanvasHudMessage(nullptr); }
    void postHudMessage(std::string_view message, std::string_view title) override {
        shown = true;
        lastTitle = std::string(title);
        lastMessage = std::string(message);
    }
    void closeHudMessage() override { shown = false; }
    bool shown = false;
    std::string lastTitle;
    std::string lastMessage;
};

void abstractFillExpectRectNear(const Rect& actual, const Rect& expected, double tolerance) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

// The drawing view of MouseFixture (400 × 300 visible, half handle 2, so cells of 1 unit) with path
// graphics of straight segments or ovals.
class AbstractFillTest : public MouseFixture {
public:
    // The analysis reads the view's on-screen list and not the document, so the refresh is asked
    // for after the path has been added.
    Ref<VLDBezier> addOutline(const Ref<BezierPath>& outline) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        document->addGraphic(path);
        view->queueUpdateOnScreenGraphics();
        return path;
    }
    // With four points an open call gives three segments; closing adds the fourth, from the last
    // point back to the first.
    Ref<VLDBezier> addLines(const std::vector<Point>& points, bool closed = false) {
        Ref<BezierPath> outline = BezierPath::path();
        outline->appendPoints(points);
        if (closed)
            outline->closePath();
        return addOutline(outline);
    }
    // The analysis as the bucket fill runs it, over what the view shows.
    std::unique_ptr<VLDPathCellMapAbstractFill> analysedGrid() {
        // These outlines are destroyed when the helper returns, yet callers query the grid
        // afterwards, so the grid must not depend on them once analyze has run.
        std::vector<VLDGraphicBSegs> outlines;
        for (const Ref<VLDGraphic>& graphic : view->onScreen().onScreenSelectableGraphics())
            outlines.emplace_back(*graphic);
        auto grid = std::make_unique<VLDPathCellMapAbstractFill>(platform::makeRect(0, 0, 400, 300), 1.0);
        grid->analyze(outlines);
        return grid;
    }
    // Each call analyzes a new grid, so the result reflects the graphics on screen at that moment
    // and nothing is carried over from an earlier fill.
    Ref<BezierPath> fillAt(Point point) { return analysedGrid()->abstractPathWithHitPoint(point); }
    // The press while the view's bucket fill is active, one undo group as one event is.
    void fillPress(Point at) {
        undo().beginUndoGrouping();
        AbstractFillCommands(*view).abstractFillWithEvent(
            mouse(platform::EventType::leftMouseDown, at, clock->now()));
        undo().endUndoGrouping();
    }
    // Where the path's lines and curves end, in order: each corner once.
    static std::vector<Point> corners(const BezierPath& path) {
        // Move and close elements are skipped. A square that moves to (100, 100) and draws four
        // sides, the last one back to the start, gives four points; counting the move as well
        // would list (100, 100) twice.
        std::vector<Point> points;
        for (int i = 0; i < path.elementCount(); ++i) {
            // A curve element has three points, two controls and its end, so the buffer must hold
            // three even though only the end is used.
            Point p[3];
            const platform::PathElement kind = path.elementAt(i, p);
            if (kind == platform::PathElement::lineTo || kind == platform::PathElement::curveTo)
                points.push_back(path.elementEndPoint(i));
        }
        return points;
    }

    // As a fixture member it is installed before each test body runs, so a message posted when a
    // fill starts is recorded.
    RecordingHud hud;
};

const Rect kSquare = platform::makeRect(100, 100, 100, 100);
// Listed in order around the square, so that joining them in turn and closing gives its four sides
// without a diagonal.
const std::vector<Point> kSquareCorners = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

TEST_F(AbstractFillTest, FourLinesCrossingAtTheCornersFillTheSquareBetweenTheCrossings) {
    // Each line runs 20 units past the square at both ends. Here the crossings are at x = 100 and
    // x = 200, so the pieces from 80 to 100 and from 200 to 220 must not reach the path.
    addLines({{80, 100}, {220, 100}});
    addLines({{200, 80}, {200, 220}});
    addLines({{220, 200}, {80, 200}});
    addLines({{100, 220}, {100, 80}});
    const Ref<BezierPath> path = fillAt({150, 150});
    ASSERT_TRUE(path);
    // The corners are computed crossings, hence a tolerance of 0.01; tests whose corners are drawn
    // points use 1e-9.
    abstractFillExpectRectNear(path->bounds(), kSquare, 0.01);
    const std::vector<Point> points = corners(*path);
    // Each corner once: the overhangs add nothing.
    EXPECT_EQ(points.size(), 4u);
    // The path may start at any corner and run either way round, so each expected corner is
    // searched for. Together with the count of four, this means one point per corner.
    for (const Point corner : kSquareCorners)
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](Point p) { return std::hypot(p.x - corner.x, p.y - corner.y) < 0.01; }))
            << corner.x << ", " << corner.y;
}

TEST_F(AbstractFillTest, OneRectangleFillsWithItsWholeSegments) {
    addLines(kSquareCorners, true);
    const Ref<BezierPath> path = fillAt({130, 170});
    ASSERT_TRUE(path);
    abstractFillExpectRectNear(path->bounds(), kSquare, 1e-9);
    EXPECT_EQ(corners(*path).size(), 4u);
}

TEST_F(AbstractFillTest, TwoCrossingOvalsFillOnlyTheirLens) {
    // The circles have radius 50 and centres (150, 150) and (200, 150). Halfway between them, at x
    // = 175, half the lens's height is √(2500 − 625) ≈ 43.3, so it spans y from about 106.7 to
    // 193.3.
    addOutline(BezierPath::pathWithOvalInRect(platform::makeRect(100, 100, 100, 100)));
    addOutline(BezierPath::pathWithOvalInRect(platform::makeRect(150, 100, 100, 100)));
    const Ref<BezierPath> path = fillAt({175, 150});
    ASSERT_TRUE(path);
    // The lens runs between the crossings at x = 175, y = 150 ± 43.3, bulging to x = 150 and x = 200.
    const double half = std::sqrt(50.0 * 50.0 - 25.0 * 25.0);
    // Bézier curves only approximate a circle, so the bounds are compared with a wider tolerance
    // than for straight sides.
    abstractFillExpectRectNear(path->bounds(), platform::makeRect(150, 150 - half, 50, 2 * half), 0.2);
    EXPECT_TRUE(path->containsPoint({175, 150}));
    // This point lies in the left circle alone and the next one in the right circle alone, so a
    // fill that followed a whole oval would fail one of them.
    EXPECT_FALSE(path->containsPoint({130, 150}));
    EXPECT_FALSE(path->containsPoint({220, 150}));
}

// Ovals as drawn in a window hold many short curves. Their crossings sit on a cell edge (x = 248), where
// the two computed crossing points can fall a rounding apart into neighbouring cells, and joints of the
// curves lie so near the lens's tips that the flood reaches no cell beside them; a joint and a crossing
// can share one cell. Every grid placement and cell size must still give the lens.
TEST_F(AbstractFillTest, TwoDrawnOvalGraphicsFillOnlyTheirLensOnAnyGrid) {
    std::vector<VLDGraphicBSegs> outlines;
    // Holds the ovals for the whole test, so they outlive the outlines built from them.
    std::vector<Ref<VLDOval>> ovals;
    for (const double x : {152.999135476, 222.999135476}) {
        ovals.push_back(platform::make<VLDOval>());
        ovals.back()->bezCreateWithRect(platform::makeRect(x, 108, 120.001729048, 100));
        outlines.emplace_back(*ovals.back());
    }
    // Crossings at x = 248, y = 158 ± 50·√(1 − (35/60)²); the lens bulges to the near sides of the ovals.
    const double half = 50 * std::sqrt(1 - std::pow(35.0 / 60.0, 2));
    // The lens runs from the second oval's left edge, about 222.999, to the first one's right
    // edge, about 273.001, which gives the width of 50.001729048.
    const Rect lens = platform::makeRect(222.999135476, 158 - half, 50.001729048, 2 * half);
    // Five cell sizes times four areas make twenty grids. From x = 98 the crossing is 150 units
    // away, a multiple of each size, so it is on a column edge each time; from 97.5 it is 150.5
    // away and falls inside a cell each time.
    for (const double cell : {1.0, 1.25, 1.5, 2.0, 3.0})
        for (const Rect area :
             {platform::makeRect(98, 41, 405, 517), platform::makeRect(0, 0, 600, 600),
              platform::makeRect(97.5, 40.5, 405, 517), platform::makeRect(-27, -92, 420, 520)}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << ", area from " << area.origin.x);
            VLDPathCellMapAbstractFill grid(area, cell);
            // The same outlines are passed to grid after grid, so the analysis must leave them fit
            // for use again.
            grid.analyze(outlines);
            const Ref<BezierPath> path = grid.abstractPathWithHitPoint({248, 158});
            ASSERT_TRUE(path);
            abstractFillExpectRectNear(path->bounds(), lens, 0.01);
            // x = 200 is inside the first oval but left of the second, which begins near 223, so
            // it must stay outside the lens.
            EXPECT_FALSE(path->containsPoint({200, 158}));
        }
}

TEST_F(AbstractFillTest, ADanglingLineIsTrimmedAndDoesNotSplitTheRegion) {
    addLines(kSquareCorners, true);
    // The line hangs from the top edge and ends free at y = 160. The two sides stay joined between
    // y = 160 and y = 200, so a press left of the line must still fill the square's full width.
    addLines({{150, 100}, {150, 160}});
    const Ref<BezierPath> path = fillAt({120, 180});
    ASSERT_TRUE(path);
    abstractFillExpectRectNear(path->bounds(), kSquare, 1e-9);
}

TEST_F(AbstractFillTest, OfTwoIdenticalSquaresOneIsDroppedAndTheOtherBoundsTheFill) {
    addLines(kSquareCorners, true);
    addLines(kSquareCorners, true);
    const std::unique_ptr<VLDPathCellMapAbstractFill> grid = analysedGrid();
    // Halfway along the top edge only one segment is left.
    const std::uint32_t cell = grid->cellMapOffsetForAcross(grid->columnOf(150), grid->rowOf(100));
    // Cells on the rim have no offset, so the lookup is checked before the offset is used to read
    // contents.
    ASSERT_NE(cell, kCellNotFound);
    EXPECT_EQ(grid->cellContents(cell).size(), 1u);
    const Ref<BezierPath> path = grid->abstractPathWithHitPoint({150, 150});
    ASSERT_TRUE(path);
    abstractFillExpectRectNear(path->bounds(), kSquare, 1e-9);
}

TEST_F(AbstractFillTest, AGraphicWithoutAPathBoundsTheFillWithItsFrame) {
    addShape(kSquare, "picture");
    const Ref<BezierPath> path = fillAt({150, 150});
    ASSERT_TRUE(path);
    abstractFillExpectRectNear(path->bounds(), kSquare, 1e-9);
}

TEST_F(AbstractFillTest, OpenRegionsAndPressesOutsideTheAreaMakeNoPath) {
    // Only the sides along y = 100 and x = 200 exist, so a flood from (150, 150) escapes to the
    // left and towards larger y. The result has to be null, not a partial outline.
    addLines({{100, 100}, {200, 100}, {200, 200}});
    const struct {
        const char* what;
        Point press;
    } cases[] = {{"inside an open corner", {150, 150}},
                 {"empty canvas", {350, 250}},
                 {"left of the area", {-20, 50}},
                 {"below the area", {50, 400}}};
    for (const auto& c : cases)
        EXPECT_FALSE(fillAt(c.press)) << c.what;
}

TEST_F(AbstractFillTest, SegmentsOnTheGridsRimAreNotRecorded) {
    const VLDPathCellMapAbstractFill grid(platform::makeRect(0, 0, 100, 50), 1.0);
    // The grid has one column and one row more than the area divided by the cell size: 100 / 1 + 1
    // and 50 / 1 + 1.
    ASSERT_EQ(grid.rowWidth(), 101u);
    ASSERT_EQ(grid.nRows(), 51u);
    // Of columns 0 to 100 only 2 to 99 are usable, and of rows 0 to 50 only 2 to 49: two are left
    // out at the low side and one at the high side. Coordinates are signed so that a negative one
    // can be passed and refused.
    const struct {
        std::int64_t across, down;
        bool usable;
    } cells[] = {{0, 10, false},   {1, 10, false},  {2, 10, true},   {99, 10, true},
                 {100, 10, false}, {10, 0, false},  {10, 1, false},  {10, 2, true},
                 {10, 49, true},   {10, 50, false}, {-1, 10, false}, {10, -3, false}};
    for (const auto& c : cells)
        EXPECT_EQ(grid.cellMapOffsetForAcross(c.across, c.down) != kCellNotFound, c.usable)
            << c.across << ", " << c.down;
    // Columns and rows count from the origin; below it they are negative.
    EXPECT_EQ(grid.columnOf(-0.5), -1);
    EXPECT_EQ(grid.columnOf(0), 0);
    EXPECT_EQ(grid.rowOf(2.5), 2);
}

TEST_F(AbstractFillTest, AnAreaOfTooManyCellsGetsLargerCellsThatStillCoverIt) {
    // At half a unit per cell this area would need about 6000 by 4000 cells, some 24 million, so
    // the requested size can't be kept and cellSize() must be read back.
    const VLDPathCellMapAbstractFill grid(platform::makeRect(0, 0, 3000, 2000), 0.5);
    // Widened to 64 bits before multiplying, so that a very large grid can't wrap round and appear
    // to be within the limit.
    EXPECT_LE(std::uint64_t{grid.rowWidth()} * grid.nRows(), VLDPathCellMapAbstractFill::kMaxCells);
    EXPECT_GE(grid.rowWidth() * grid.cellSize(), 3000);
    EXPECT_GE(grid.nRows() * grid.cellSize(), 2000);
}

TEST_F(AbstractFillTest, ARegionCoveringNearlyTheWholeGridFloodsWithoutDeepNesting) {
    // About a million cells inside one rectangle.
    std::vector<VLDGraphicBSegs> outlines;
    // Starting at 3 keeps the sides clear of the unusable rim. The outline is handed to its own
    // grid because the shared helper covers only 400 by 300. A flood that recursed once per cell
    // could nest about a million calls here.
    const Ref<VLDBezier> frame = addLines({{3, 3}, {1020, 3}, {1020, 1020}, {3, 1020}}, true);
    outlines.emplace_back(*frame);
    VLDPathCellMapAbstractFill grid(platform::makeRect(0, 0, 1023, 1023), 1.0);
    grid.analyze(outlines);
    const Ref<BezierPath> path = grid.abstractPathWithHitPoint({500, 500});
    ASSERT_TRUE(path);
    abstractFillExpectRectNear(path->bounds(), platform::makeRect(3, 3, 1017, 1017), 1e-9);
}

// ---- The view's bucket fill

TEST_F(AbstractFillTest, AFillIsANewBottomGraphicWithTheDefaultFillAloneSelectedAndOneUndoStep) {
    addShape(platform::makeRect(20, 20, 30, 30), "other");
    addLines(kSquareCorners, true);
    // Something is selected first, so that the empty selection after the start shows that the
    // start cleared it.
    view->selectGraphic(layer().layerGraphics().back());
    // The commands object is a temporary that is gone after this statement, so the running fill
    // can't be kept in it; the press below uses another one on the same view.
    AbstractFillCommands(*view).abstractFill();
    EXPECT_TRUE(view->abstractFillActive());
    EXPECT_TRUE(hud.shown);
    EXPECT_EQ(hud.lastTitle, "Abstract (Bucket) Fill");
    EXPECT_EQ(tools.selection, kSelectionToolBucketFill);
    // The menu start clears the selection.
    EXPECT_TRUE(view->selectedGraphics().empty());
    // Counted after the start, so the one extra graphic found later comes from the press.
    const std::size_t before = layer().layerGraphics().size();
    fillPress({150, 150});
    EXPECT_FALSE(view->abstractFillActive());
    EXPECT_FALSE(hud.shown);
    ASSERT_EQ(layer().layerGraphics().size(), before + 1);
    // The front of the layer's list is its bottom, where the fill goes so that it lies beneath the
    // lines that bound it.
    const Ref<VLDGraphic> fill = layer().layerGraphics().front();
    ASSERT_EQ(view->selectedGraphics().size(), 1u);
    EXPECT_EQ(view->selectedGraphics().front(), fill);
    EXPECT_TRUE(fill->graphicStyle()->drawsFill());
    EXPECT_FALSE(fill->graphicStyle()->drawsLine());
    abstractFillExpectRectNear(fill->bezPath()->bounds(), kSquare, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Abstract Fill");
    undo().undo();
    EXPECT_EQ(layer().layerGraphics().size(), before);
}

TEST_F(AbstractFillTest, APressOnEmptyCanvasMakesNothingEndsTheFillAndChoosesTheArrow) {
    addLines(kSquareCorners, true);
    AbstractFillCommands(*view).abstractFillFromUserTools();
    const std::size_t before = layer().layerGraphics().size();
    // Starting the fill may log tool changes of its own; clearing here leaves only what the press
    // causes.
    log.clear();
    fillPress({350, 250});
    EXPECT_EQ(layer().layerGraphics().size(), before);
    EXPECT_FALSE(view->abstractFillActive());
    EXPECT_NE(std::find(log.begin(), log.end(), "returnToArrowSelectTool"), log.end());
}

TEST_F(AbstractFillTest, AnotherToolOrAFillInAnotherViewEndsTheRunningFill) {
    addLines(kSquareCorners, true);
    AbstractFillCommands(*view).abstractFill();
    // The fill is ended by the notification alone: no tool is actually chosen and no sender is
    // given.
    platform::NotificationCenter::defaultCenter().postNotificationName("SelectedToolDidChange", nullptr);
    EXPECT_FALSE(view->abstractFillActive());
    EXPECT_FALSE(hud.shown);

    // A second view's start ends the first one's fill, which then makes nothing on a press.
    const Ref<VLDDocumentView> second = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 400, 300));
    second->setViewPort(&port);
    second->setController(nullptr, document.get());
    // The first fill has to be running again, since the notification ended it; otherwise the check
    // that the second start ends it would prove nothing.
    AbstractFillCommands(*view).abstractFill();
    AbstractFillCommands(*second).abstractFill();
    EXPECT_FALSE(view->abstractFillActive());
    EXPECT_TRUE(second->abstractFillActive());
    const std::size_t before = layer().layerGraphics().size();
    // The press helper is tied to the fixture's own view, so the group and the event are written
    // out for the second view.
    undo().beginUndoGrouping();
    AbstractFillCommands(*second).abstractFillWithEvent(
        mouse(platform::EventType::leftMouseDown, {150, 150}, clock->now()));
    undo().endUndoGrouping();
    EXPECT_EQ(layer().layerGraphics().size(), before + 1);
}

} // namespace
