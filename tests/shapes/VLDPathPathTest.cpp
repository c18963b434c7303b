// The multi-segment wall: its node joins on the inside and outside of a turn, against Cairo's stroke of
// the centre line, the node handle's drag, its default caret and centre lines it cannot join.

#include "shapes/VLDPathPath.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicFakes.h"
#include "shapes/PathElementText.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using PathPathSettings = VLDWallSpec::Settings;

// Builds the wall that the tests share: a centre line through the points, which must hold at least
// one, and a spec whose four end corners are open. Open ends leave the outline as two separate
// lines, the left side running forwards and the right side running back. With the default
// thickness of 10, each side lies 5 from the centre line.
Ref<VLDPathPath> multiWall(const std::vector<Point>& points, std::int32_t join, double limit = 4,
                           double thickness = 10) {
    const Ref<VLDPathPath> w = platform::make<VLDPathPath>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        centre->lineTo(points[i]);
    w->setBezPath(centre);
    // settings() is held as a local value, so the edits below reach the wall only through
    // setSettings.
    PathPathSettings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = kWallCornerOpen;
    s.nodesWallJoinStyle = join;
    s.miterLimit = limit;
    w->wallSpec()->setSettings(s);
    w->invalidateBounds();
    return w;
}

// Each expected string holds the left side from start to end, then the right side from end to
// start. At the corner (100,0), the left offset lines y = -5 and x = 105 cross at (105,-5), and
// the right ones, y = 5 and x = 95, cross at (95,5).
TEST(PathPath, NodesJoinByTheSpecsJoinStyle) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::int32_t join;
        double limit;
        const char* stroke;
    };
    const std::vector<Point> corner{{0, 0}, {100, 0}, {100, 100}};
    // A right-angle miter is √2, about 1.41, times the thickness. A limit of 2 therefore keeps the
    // point (105,-5), while 1.2 replaces it with the bevel's two offset points, (100,-5) and
    // (105,0). The inside crossing is the same in both cases. With an unknown join the node gives
    // no point at all, so each side runs straight from end to end.
    const Case cases[] = {
        // The outside edge (left, here) meets at the miter point √2·h from the node; the inside edge at
        // its offset lines' crossing.
        {"miter within its limit", corner, kWallJoinMiter, 2,
         "M 0,-5 L 105,-5 L 105,100 M 95,100 L 95,5 L 0,5"},
        {"miter over its limit bevels", corner, kWallJoinMiter, 1.2,
         "M 0,-5 L 100,-5 L 105,0 L 105,100 M 95,100 L 95,5 L 0,5"},
        {"bevel", corner, kWallJoinBevel, 4, "M 0,-5 L 100,-5 L 105,0 L 105,100 M 95,100 L 95,5 L 0,5"},
        {"collinear nodes double their offset points",
         {{0, 0}, {50, 0}, {100, 0}},
         kWallJoinMiter,
         4,
         "M 0,-5 L 50,-5 L 50,-5 L 100,-5 M 100,5 L 50,5 L 50,5 L 0,5"},
        {"an unknown join joins nothing", corner, 5, 4, "M 0,-5 L 105,100 M 95,100 L 0,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elementText(*multiWall(c.points, c.join, c.limit)->bezPathForDrawing()), c.stroke);
    }
}

TEST(PathPath, ARoundJoinTurnsAQuarterArcAboutTheNode) {
    const Ref<BezierPath> stroke =
        multiWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinRound)->bezPathForDrawing();
    // Three points are needed because elementAt fills in two controls and an end point for a
    // curve. For a line only the first is used.
    Point p[3];
    ASSERT_EQ(stroke->elementAt(1, p), platform::PathElement::lineTo);
    EXPECT_EQ(p[0], (Point{100, -5}));
    // Element 0 is the move to (0,-5) and element 1 the line to the node's first offset point, so
    // the arc is element 2. It must end on the second offset point, (105,0).
    ASSERT_EQ(stroke->elementAt(2, p), platform::PathElement::curveTo);
    EXPECT_NEAR(p[2].x, 105, 1e-9);
    EXPECT_NEAR(p[2].y, 0, 1e-9);
    // Round the outside: its controls lie beyond the corner's square.
    EXPECT_GT(p[0].x, 100);
    // An arc bulging towards the node would fail these two checks. For a quarter circle of radius
    // 5 about (100,0), the usual cubic has its controls near (102.76,-5) and (105,-2.76).
    EXPECT_LT(p[1].y, 0);
}

// The fill of the wall covers what Cairo paints stroking the centre line at the wall's thickness with the
// same join and miter limit.
TEST(PathPath, JoinsMatchACairoStrokeOfTheCentreLine) {
    struct Case {
        const char* name;
        std::int32_t join;
        platform::LineJoinStyle cairoJoin;
        double limit;
        int tolerance; // edge pixels where the curves' circle differs from Cairo's
    };
    // The sharpest corner of the line below, about 36 degrees at (40,100), has a miter ratio near
    // 3.2, so a limit of 10 miters every node. At 1.2 even the right angle, with about 1.41, is
    // over the limit and all nodes are bevelled.
    const Case cases[] = {{"miter", kWallJoinMiter, platform::LineJoinStyle::miter, 10, 6},
                          {"miter over its limit", kWallJoinMiter, platform::LineJoinStyle::miter, 1.2, 6},
                          {"bevel", kWallJoinBevel, platform::LineJoinStyle::bevel, 10, 6},
                          {"round", kWallJoinRound, platform::LineJoinStyle::round, 10, 14}};
    constexpr int kSide = 200;
    // Paints on an opaque white ground, so pixels the callback leaves alone read as light, and
    // flushes before the bitmap is handed back for reading.
    const auto render = [](const std::function<void(platform::GraphicsContext&)>& draw) {
        Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::calibratedRGB(1, 1, 1));
        draw(*context);
        context->flushGraphics();
        return bitmap;
    };
    // A right angle, a sharp turn and a shallow one, turning both ways.
    const std::vector<Point> line{{20, 40}, {100, 40}, {100, 160}, {40, 100}, {170, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thickness of 16 must equal the line width given to the stroke below, or the two
        // shapes could not match.
        const Ref<VLDPathPath> w = multiWall(line, c.join, c.limit, 16);
        const auto black = platform::Color::calibratedRGB(0, 0, 0);
        const Ref<platform::BitmapImageRep> filled =
            render([&](platform::GraphicsContext& context) { context.fillPath(*w->wallFillPath(), *black); });
        const Ref<platform::BitmapImageRep> stroked = render([&](platform::GraphicsContext& context) {
            // The line attributes are set on a copy, which leaves the wall's own centre line as it
            // was. Butt caps end the stroke flush with the end points, as the wall's open ends do.
            const Ref<BezierPath> centre = w->bezPath()->copy();
            centre->setLineWidth(16);
            centre->setLineCapStyle(platform::LineCapStyle::butt);
            centre->setLineJoinStyle(c.cairoJoin);
            centre->setMiterLimit(c.limit);
            context.strokePath(*centre, *black);
        });
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                unsigned a[4] = {};
                unsigned b[4] = {};
                filled->getPixel(x, y, a);
                stroked->getPixel(x, y, b);
                // Black on white makes the colour channels equal, so the first one is enough.
                // Below 128 a pixel counts as painted, which reduces antialiased edges to a yes or
                // no.
                inked += b[0] < 128;
                differing += (a[0] < 128) != (b[0] < 128);
            }
        }
        // Two blank images would also agree, so the stroke must have left a fair amount of ink.
        // The centre line is about 416 long, which at width 16 gives some 6600 pixels before
        // overlaps.
        EXPECT_GT(inked, 4000);
        EXPECT_LE(differing, c.tolerance) << "pixels painted by one and not the other";
    }
}

// The drag is given as a share of the handle's own track, so the test does not depend on the
// track's length. From a miter join, a share of 0.25 steps to round and leaves a drag in place,
// while 0.15 keeps the miter and the drag comes back as zero.
TEST(PathPath, DraggingTheNodeHandleStepsTheJoin) {
    struct Case {
        double share;
        std::int32_t join;
        bool absorbed;
    };
    for (const Case c : {Case{0.25, kWallJoinRound, false}, Case{0.15, kWallJoinMiter, true}}) {
        SCOPED_TRACE(c.share);
        const Ref<VLDPathPath> w = multiWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinMiter);
        w->generateWallEndHandleRects();
        Point reference;
        Point track;
        ASSERT_TRUE(VLDWallLine::fromHandlePath(*w->wallNodeHandlePath(), &reference, &track));
        Point drag = c.share * track;
        // The knob number counts from knobBase(). The drag is passed by pointer because the call
        // may change it, which the last check reads.
        w->resizeByMovingKnob(w->knobBase() + 6, &drag, 0);
        EXPECT_EQ(w->wallSpec()->settings().nodesWallJoinStyle, c.join);
        EXPECT_EQ(drag == Point{}, c.absorbed);
    }
}

TEST(PathPath, ShapesAndBrokenLines) {
    // An empty rectangle still gives a caret 140 wide and 75 high, placed from the rectangle's
    // origin.
    const Ref<VLDGraphic> caret = VLDPathPath::defaultGraphicWithBounds(platform::makeRect(10, 20, 0, 0));
    EXPECT_EQ(elementText(*caret->bezPath()), "M 10,95 L 80,20 L 150,95");
    // The join style applies only where two segments meet: three points have one inner node, two
    // points have none.
    EXPECT_TRUE(multiWall({{0, 0}, {1, 0}, {2, 0}}, kWallJoinMiter)->acceptsNodesWallJoinStyle());
    EXPECT_FALSE(multiWall({{0, 0}, {1, 0}}, kWallJoinMiter)->acceptsNodesWallJoinStyle());
    // Coincident points have no direction: the outline stays finite, whatever the join.
    for (const std::int32_t join : {kWallJoinMiter, kWallJoinRound, kWallJoinBevel}) {
        // The start point is doubled and the end point tripled, so one node has a zero-length
        // segment on both sides.
        const Ref<VLDPathPath> w = multiWall({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}}, join);
        EXPECT_FALSE(w->bezPathForDrawing()->isEmpty());
        EXPECT_TRUE(w->bezPathForDrawing()->hasOnlyFinitePoints());
        EXPECT_TRUE(w->wallFillPath()->hasOnlyFinitePoints());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One coordinate that is not finite empties the whole outline and fill. The good points beside
    // it yield no partial wall.
    for (const Point bad : {Point{nan, 0}, Point{inf, 5}}) {
        const Ref<VLDPathPath> w = multiWall({{0, 0}, bad, {100, 0}}, kWallJoinRound);
        EXPECT_TRUE(w->bezPathForDrawing()->isEmpty());
        EXPECT_TRUE(w->wallFillPath()->isEmpty());
    }
}

} // namespace

namespace {

TEST(PathPath, ReliefEdgeLinesFollowTheEndSegmentOnTheFocusSide) {
    // A corner wall (0,0) → (100,0) → (100,100), thickness 10: its left side is towards −y, then +x.
    const Ref<VLDPathPath> w = multiWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinMiter);
    struct Case {
        std::int32_t focus;
        std::vector<Point> line; // empty: nothing added
    };
    // Start codes take the first segment and end codes the last, each line running from the wall's
    // free end to the node. The edges stop level with the node, at x = 100 or y = 0, and are not
    // extended to the miter point (105,-5).
    const Case cases[] = {{kWallFocusStartLeft, {{0, -5}, {100, -5}}},
                          {kWallFocusEndLeft, {{105, 100}, {105, 0}}},
                          {kWallFocusEndRight, {{95, 100}, {95, 0}}},
                          {kWallFocusStartRight, {{0, 5}, {100, 5}}},
                          {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        const Ref<BezierPath> path = BezierPath::path();
        w->loadReliefMatePath(*path, c.focus);
        ASSERT_EQ(path->elementCount(), static_cast<int>(c.line.size()));
        for (std::size_t i = 0; i < c.line.size(); ++i) {
            Point q[3];
            path->elementAt(static_cast<int>(i), q);
            EXPECT_NEAR(q[0].x, c.line[i].x, 1e-9);
            EXPECT_NEAR(q[0].y, c.line[i].y, 1e-9);
        }
    }
    // One segment: the straight wall's whole edge, whatever end the code names.
    const Ref<VLDPathPath> one = multiWall({{0, 0}, {100, 0}}, kWallJoinMiter);
    const Ref<BezierPath> right = BezierPath::path();
    one->loadReliefMatePath(*right, kWallFocusStartRight);
    ASSERT_EQ(right->elementCount(), 2);
    Point q[3];
    right->elementAt(0, q);
    EXPECT_EQ(q[0], (Point{100, 5}));
    right->elementAt(1, q);
    EXPECT_EQ(q[0], (Point{0, 5}));
}

TEST(PathPath, AChamferCutsTheNodeIntoANewWallOfTheSameSpec) {
    const Ref<VLDPathPath> w = multiWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinMiter);
    PathPathSettings s = w->wallSpec()->settings();
    // A thickness other than the helper's 10 shows that the new wall takes its spec from this one.
    s.wallThickness = 14;
    w->wallSpec()->setSettings(s);
    const std::vector<Ref<VLDGraphic>> made = w->filletWithRadius(20, 1, false);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->className(), "VLDPathPath");
    // The node (100,0) gives way to the points 20 before and 20 after it along its segments,
    // (80,0) and (100,20).
    EXPECT_EQ(elementText(*made[0]->bezPath()), "M 0,0 L 80,0 L 100,20 L 100,100");
    EXPECT_DOUBLE_EQ(dynamic_cast<VLDWallPath&>(*made[0]).wallThickness(), 14);
    EXPECT_EQ(elementText(*w->bezPath()), "M 0,0 L 100,0 L 100,100") << "the wall itself is unchanged";
    EXPECT_TRUE(w->filletWithRadius(20, 7, false).front()->bezPath()->elementCount() == 3)
        << "a type the segments do not know leaves the node";
}

} // namespace
