#include "canvas/grids/VLDSnapList.h"
#include "canvas/grids/VLDSnapDrawing.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicFakes.h"
#include "model/ShapeGraphic.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A box offering its four corners as points and its four edges as lines; asking it for a point can
// advance a test clock, so a scene can use up the build budget.
class SnapBox : public ShapeGraphic {
public:
    explicit SnapBox(const Rect& rect) { shape = rect; }
    std::size_t nSnappingPoints() const override { return pointCount; }
    Point snappingPointAtIndex(std::size_t index) const override {
        if (clock)
            clock->setNow(clock->now() + secondsPerPoint);
        return corner(index);
    }
    std::size_t nSnappingLines() const override { return lineCount; }
    void snappingLineAtIndex(std::size_t index, Point* a, Point* b) const override {
        *a = corner(index);
        *b = corner((index + 1) % 4);
    }
    bool isGuideLine() const override { return guideLine; }
    // The outline, for the crossings of the graphics of one side.
    Ref<platform::BezierPath> bezPathForSnapping() const override {
        if (!outlined)
            return nullptr;
        Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
        path->appendRect(shape);
        return path;
    }

    platform::TestClock* clock = nullptr;
    bool outlined = false;
    double secondsPerPoint = 0;
    bool guideLine = false;
    std::size_t pointCount = 4;
    std::size_t lineCount = 4;

private:
    Point corner(std::size_t index) const {
        const double x = shape.origin.x, y = shape.origin.y, w = shape.size.width, h = shape.size.height;
        const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        return corners[index % 4];
    }
};

Ref<SnapBox> box(double x, double y, double w, double h) {
    return platform::make<SnapBox>(platform::makeRect(x, y, w, h));
}

// A graphic offering only its origin as a point.
Ref<SnapBox> dot(double x, double y) {
    Ref<SnapBox> b = box(x, y, 10, 10);
    b->pointCount = 1;
    b->lineCount = 0;
    return b;
}

bool hasCurve(const platform::BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) == platform::PathElement::curveTo)
            return true;
    return false;
}

// Closed figures for markers, open segments for guides.
int figures(const platform::BezierPath& path, platform::PathElement kind) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == kind;
    return count;
}

constexpr double kRadius = 8;
constexpr double kMatch = 0.5;

class VLDSnapListTest : public ::testing::Test {
protected:
    VLDSnapListTest() { document.controller.halfHandleWidth = 1; }

    // Builds with the moving graphics and the scene all on screen.
    void build(const std::vector<Ref<VLDGraphic>>& moving, const std::vector<Ref<VLDGraphic>>& scene,
               bool ends = true, bool guides = true) {
        std::vector<Ref<VLDGraphic>> visible = scene;
        visible.insert(visible.end(), moving.begin(), moving.end());
        list->buildSnapList(moving, visible, screen, ends, guides);
    }

    FakeDocument document;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>();
    Ref<VLDSnapList> list =
        platform::make<VLDSnapList>(&document.controller, &document, &document.controller.view, clock);
    Rect screen = platform::makeRect(0, 0, 1000, 1000);
};

} // namespace

TEST_F(VLDSnapListTest, MovingCornerLandsOnSceneCornerWithMarker) {
    struct Case {
        Point vector;
        bool lands;
        bool circle;
    };
    // The moving box's corner (10, 10) against the scene corner (100, 100).
    const Case cases[] = {{{87, 86}, true, false},   // within the radius: lands exactly, square
                          {{90, 90}, true, true},    // already there: a circle
                          {{80, 80}, false, false}}; // too far: nothing changes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vector.x);
        build({box(10, 10, 20, 20)}, {box(100, 100, 50, 50)}, true, false);
        Point v = c.vector;
        const std::size_t kept = list->pointSnapWithVector(&v, kRadius, 0.003);
        if (!c.lands) {
            EXPECT_EQ(kept, 0u);
            EXPECT_EQ(v, c.vector);
            continue;
        }
        EXPECT_EQ(v, (Point{90, 90}));
        ASSERT_EQ(kept, 1u);
        EXPECT_EQ(list->pointSnapStats()[0].scenePoint, (Point{100, 100}));
        const platform::BezierPath& markers = list->pointsPath();
        EXPECT_EQ(hasCurve(markers), c.circle);
        EXPECT_NEAR(markers.bounds().size.width, 1.8, 1e-9);
        EXPECT_NEAR(markers.bounds().origin.x, 99.1, 1e-9);
    }
}

TEST_F(VLDSnapListTest, CoincidingPointsAllGetMarkers) {
    // Two boxes of the same size side by side: the moving box's left corners meet both right corners.
    build({box(0, 0, 20, 20)}, {box(100, 100, 20, 20), box(300, 300, 5, 5)}, true, false);
    Point v{118.5, 101};
    EXPECT_EQ(list->pointSnapWithVector(&v, kRadius, 0.003), 2u);
    EXPECT_EQ(v, (Point{120, 100}));
    EXPECT_EQ(figures(list->pointsPath(), platform::PathElement::closePath), 2);
}

TEST_F(VLDSnapListTest, BuildKeepsWhatTheUserSees) {
    Ref<SnapBox> moving = box(0, 0, 20, 20);
    Ref<SnapBox> tiny = box(200, 200, 5, 5);          // edges not longer than 6.5 half handles
    Ref<SnapBox> offScreen = box(2000, 2000, 50, 50); // no end on screen
    Ref<SnapBox> guide = box(-500, 400, 3000, 10);    // a guide line keeps its off-screen edges
    guide->guideLine = true;
    Ref<SnapBox> scene = box(100, 100, 50, 50);
    // A text inside a visible shape goes with its shape.
    Ref<SnapBox> text = box(110, 110, 30, 30);
    text->textArea = true;
    text->container = scene.get();
    build({moving}, {tiny, offScreen, guide, scene, text});
    EXPECT_EQ(list->sceneGraphics().size(), 4u);
    const VLDSnapListData& lists = list->sceneSnapList();
    // tiny: 4 points, no lines; guide: all 4 edges, no point on screen; scene: 4 lines, 4 points.
    EXPECT_EQ(lists.nLines, 8u);
    EXPECT_EQ(lists.nPoints, 8u);
    for (std::size_t i = 0; i < lists.nLines; ++i)
        EXPECT_GT(distanceBetweenPoints(lists.lines[i][0], lists.lines[i][1]), 6.5);
    EXPECT_EQ(list->movingSnapList().nPoints, 4u);

    // Moving graphics off screen take no part, and then neither does the scene.
    build({offScreen}, {scene});
    EXPECT_TRUE(list->movingGraphics().empty());
    EXPECT_EQ(list->sceneSnapList().nPoints, 0u);
}

TEST_F(VLDSnapListTest, TextInsideMovingShapeIsSkipped) {
    Ref<SnapBox> shape = box(0, 0, 50, 50);
    Ref<SnapBox> text = box(10, 10, 30, 30);
    text->textArea = true;
    text->container = shape.get();
    Ref<SnapBox> hidden = box(500, 500, 30, 30); // container off the visible list
    Ref<SnapBox> textOfHidden = box(100, 100, 30, 30);
    textOfHidden->textArea = true;
    textOfHidden->container = hidden.get();
    list->buildSnapList({shape}, {text, textOfHidden, shape}, screen, true, true);
    ASSERT_EQ(list->sceneGraphics().size(), 1u);
    EXPECT_EQ(list->sceneGraphics()[0].get(), textOfHidden.get());
}

TEST_F(VLDSnapListTest, BudgetStopsTheBuild) {
    // Each point costs 10 ms, so the budget is gone after the 15th point.
    struct Case {
        int graphics;
        std::size_t pointsPerGraphic;
        std::size_t collected;
    };
    const Case cases[] = {{1, 40, 21},  // within one graphic: noticed at the 21st item
                          {20, 4, 16}}; // between graphics: noticed after the 4th graphic
    for (const Case& c : cases) {
        std::vector<Ref<VLDGraphic>> scene;
        for (int i = 0; i < c.graphics; ++i) {
            Ref<SnapBox> b = box(20.0 * i + 100, 100, 10, 10);
            b->pointCount = c.pointsPerGraphic;
            b->clock = clock.get();
            b->secondsPerPoint = 0.01;
            scene.push_back(b);
        }
        build({box(0, 0, 20, 20)}, scene, true, false);
        EXPECT_EQ(list->sceneSnapList().nPoints, c.collected);
        // What was collected is used.
        Point v{99, 101};
        EXPECT_GT(list->pointSnapWithVector(&v, kRadius, 0.003), 0u);
        EXPECT_EQ(v, (Point{100, 100}));
    }
}

TEST_F(VLDSnapListTest, DrawingSnapCentreSkipsThatAxisEdges) {
    Ref<VLDSnapDrawing> mark =
        platform::make<VLDSnapDrawing>(&document.controller, &document, &document.controller.view);
    const Rect page = platform::makeRect(0, 0, 600, 400);
    struct Case {
        Rect key;
        Point vector;
        Point expected;
        std::int32_t found;
    };
    const Case cases[] = {
        // Centre x 303 is within 0.8 × 8 of 300; no x edge test runs after it.
        {platform::makeRect(250, 5, 100, 50), {3, 0}, {0, -5}, kDrawingSnapCenterX | kDrawingSnapMinY},
        // Centre x 307 is within the radius but not 0.8 of it.
        {platform::makeRect(257, 5, 100, 50), {0, 0}, {0, -5}, kDrawingSnapMinY},
        // Near the page's corner, the min edges snap and the max edges are skipped.
        {platform::makeRect(2, 2, 100, 50), {0, 0}, {-2, -2}, kDrawingSnapMinX | kDrawingSnapMinY},
        // Nothing near.
        {platform::makeRect(100, 100, 50, 50), {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        Ref<SnapBox> key = platform::make<SnapBox>(c.key);
        list->recordStartingBounds(key.get());
        Point v = c.vector;
        EXPECT_EQ(list->drawingSnapWithVector(&v, kRadius, page, page, *mark), c.found != 0);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(mark->snapFound(), c.found);
    }
}

TEST_F(VLDSnapListTest, EdgeThroughScenePointShiftsAcross) {
    // The moving box's top edge comes 3 below the scene point (150, 97); no vertical edge is near it.
    build({box(0, 0, 40, 20)}, {dot(150, 97)});
    Point v{100, 100};
    EXPECT_EQ(list->guideSnapWithVector(&v, kRadius, kMatch), 0u);
    EXPECT_EQ(list->snapMovingPointsAgainstSceneGuidesWithVector(&v, 2, kMatch), 0u);
    ASSERT_EQ(list->snapMovingLinesAgainstScenePointsWithVector(&v, kRadius, kMatch), 1u);
    EXPECT_EQ(v, (Point{100, 97}));
    const VLDGuideSnapStat& stat = list->guideSnapStats()[0];
    // From the edge's far end (100, 97) to the point is the longest of the three.
    EXPECT_EQ(stat.guideStart, (Point{100, 97}));
    EXPECT_EQ(stat.guideEnd, (Point{150, 97}));
    EXPECT_EQ(list->sliderPath().bounds().origin.x, 147);
    EXPECT_NEAR(list->sliderPath().bounds().size.height, 3.6, 1e-9);
}

TEST_F(VLDSnapListTest, PointNearBothAxesIsPlumbOnly) {
    build({dot(0, 0)}, {dot(103, 104)}, true, false);
    Point v{100, 100};
    ASSERT_EQ(list->snapPointsHorizontalVerticalWithVector(&v, kRadius, kMatch), 1u);
    EXPECT_TRUE(list->guideSnapStats()[0].vertical);
    EXPECT_EQ(v, (Point{103, 100}));
}

TEST_F(VLDSnapListTest, ParallelEdgeMeetsCrossingEdge) {
    struct Case {
        Point vector;
        Point expected;
    };
    // The scene box's top edge y = 100 and left edge x = 100 meet at (100, 100); the moving box's top
    // edge starts at its origin.
    const Case cases[] = {{{97, 98}, {100, 100}}, // first end within the radius of the corner
                          {{55, 98}, {55, 100}}}; // right edge crosses 5 off, corner too far
    for (const Case& c : cases) {
        build({box(0, 0, 40, 20)}, {box(100, 100, 300, 300)}, false, true);
        Point v = c.vector;
        EXPECT_GT(list->guideSnapWithVector(&v, kRadius, kMatch), 0u);
        EXPECT_EQ(v, c.expected);
    }
}

TEST_F(VLDSnapListTest, OnlyTheFirstHundredGuidePairsTakePart) {
    // 30 scene boxes level with the moving box's corners: 4 moving points × 4 scene points each.
    std::vector<Ref<VLDGraphic>> scene;
    for (int i = 0; i < 30; ++i)
        scene.push_back(box(200 + 30.0 * i, 1, 20, 20));
    scene.push_back(box(20.5, 700, 20, 20)); // nearest (plumb, 0.5 off), found after the buffer filled
    screen = platform::makeRect(0, 0, 5000, 5000);
    build({box(0, 0, 20, 20)}, scene, true, false);
    Point v{0, 0};
    EXPECT_GT(list->snapPointsHorizontalVerticalWithVector(&v, kRadius, kMatch), 0u);
    EXPECT_EQ(v, (Point{0, 1}));
}

TEST_F(VLDSnapListTest, CollinearGuidesAreDrawnAsOne) {
    // Both bottom corners of the moving box come level with scene points on one line.
    build({box(400, 0, 20, 20)}, {box(100, 22, 5, 100), box(700, 22, 5, 100)}, true, false);
    Point v{0, 0};
    ASSERT_EQ(list->snapPointsHorizontalVerticalWithVector(&v, kRadius, kMatch), 8u);
    EXPECT_EQ(v, (Point{0, 2}));
    EXPECT_EQ(figures(list->guidesPath(), platform::PathElement::moveTo), 1);
    const Rect guide = list->guidesPath().bounds();
    EXPECT_EQ(guide.origin.x, 100);
    EXPECT_EQ(guide.size.width, 605);
}

TEST_F(VLDSnapListTest, NewMoveWithoutGuidesDrawsNoOldGuides) {
    std::vector<Ref<VLDGraphic>> moving{box(0, 0, 20, 20)};
    Ref<SnapBox> scene = box(150, 97, 100, 100);
    list->prepareForMove(moving, {0, 0}, true, true, true);
    list->buildSnapList(moving, {scene, moving[0]}, screen, true, true);
    Point v{0, 100};
    ASSERT_GT(list->snapPointsHorizontalVerticalWithVector(&v, kRadius, kMatch), 0u);
    EXPECT_FALSE(list->guidesPath().isEmpty());
    // A new move with guidelines off and the drawing on.
    list->prepareForMove(moving, {5, 5}, false, false, true);
    EXPECT_TRUE(list->guideSnapStats().empty());
    EXPECT_EQ(list->snapBounds(), Rect{});
    EXPECT_EQ(list->keyMovingGraphicBounds(), moving[0]->hiddenBounds());
}

TEST_F(VLDSnapListTest, CrossingsOfTheGraphicsOfOneSideAreSnappingPoints) {
    // Each outlined box offers no corner of its own, so every point collected is a crossing.
    const auto outlinedBox = [](double x, double y, double w, double h) {
        Ref<SnapBox> b = box(x, y, w, h);
        b->outlined = true;
        b->pointCount = 0;
        return b;
    };
    // a and b cross at (150, 130) and (130, 150); c meets neither; d crosses b off screen only.
    Ref<SnapBox> a = outlinedBox(100, 100, 50, 50), b = outlinedBox(130, 130, 50, 50);
    Ref<SnapBox> c = outlinedBox(400, 400, 20, 20), d = outlinedBox(170, 170, 900, 900);
    Ref<SnapBox> movingA = outlinedBox(0, 0, 20, 20), movingB = outlinedBox(10, 10, 20, 20);
    screen = platform::makeRect(0, 0, 175, 175);
    build({movingA, movingB}, {a, b, c, d});
    const VLDSnapListData& scene = list->sceneSnapList();
    std::vector<Point> points(scene.points.begin(), scene.points.begin() + scene.nPoints);
    EXPECT_EQ(points, (std::vector<Point>{{150, 130}, {130, 150}}));
    const VLDSnapListData& moving = list->movingSnapList();
    EXPECT_EQ(std::vector<Point>(moving.points.begin(), moving.points.begin() + moving.nPoints),
              (std::vector<Point>{{20, 10}, {10, 20}}));
    // A moving crossing lands on a scene crossing.
    Point v{128, 121};
    EXPECT_EQ(list->pointSnapWithVector(&v, kRadius, 0.003), 1u);
    EXPECT_EQ(v, (Point{130, 120}));

    // Crossings are ends: without snapping to ends there are none.
    build({movingA, movingB}, {a, b}, false, true);
    EXPECT_EQ(list->sceneSnapList().nPoints, 0u);
}

TEST_F(VLDSnapListTest, DrawingSnapTriesThePagesUnderTheKeyGraphicAfterTheWholeDrawing) {
    Ref<VLDSnapDrawing> mark =
        platform::make<VLDSnapDrawing>(&document.controller, &document, &document.controller.view);
    // Three pages side by side; q is a page away from the key graphic whose left edge it shares.
    const Rect whole = platform::makeRect(0, 0, 600, 200);
    const Rect q = platform::makeRect(396, 500, 100, 100);
    const Rect pages[] = {platform::makeRect(0, 0, 200, 200), q, platform::makeRect(200, 0, 200, 200),
                          platform::makeRect(400, 0, 200, 200)};
    Ref<SnapBox> key = box(396, 150, 30, 30);
    list->recordStartingBounds(key.get());
    Point v{0, 0};
    // Nothing of the whole drawing or the second page is near; the third page's left edge is.
    EXPECT_TRUE(list->drawingSnapWithPages(&v, kRadius, whole, pages, *mark));
    EXPECT_EQ(v, (Point{4, 0}));
    EXPECT_EQ(mark->snapFound(), kDrawingSnapMinX);

    // With one page only the whole drawing is tried.
    v = {0, 0};
    EXPECT_FALSE(list->drawingSnapWithPages(&v, kRadius, whole, std::span<const Rect>(pages + 3, 1), *mark));
    EXPECT_EQ(v, (Point{0, 0}));
    // The whole drawing comes first.
    Ref<SnapBox> centred = box(285, 150, 30, 30);
    list->recordStartingBounds(centred.get());
    v = {2, 0};
    EXPECT_TRUE(list->drawingSnapWithPages(&v, kRadius, whole, pages, *mark));
    EXPECT_EQ(v, (Point{0, 0}));
    EXPECT_EQ(mark->snapFound(), kDrawingSnapCenterX);
}
