// The bezier wall: its pointed arch, its node joins against Cairo's stroke of the centre line, gradient
// paths that stay in step for every join, and its control drags.

#include "shapes/VLDBezWall.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDSmoothWall.h"

#include "attributes/VLDGraphicStyle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using BezWallSettings = VLDWallSpec::Settings;

// A wall along straight runs drawn as curves (controls on the chord at thirds), joined as asked.
Ref<VLDBezWall> cornerWall(const std::vector<Point>& points, std::int32_t join, double limit,
                           double thickness) {
    // At least one point is needed, as points[0] starts the path. Each further point adds one
    // curve whose controls lie on the chord: from (20, 40) to (120, 40) they fall at x = 53.3 and
    // 86.7. The wall is thus straight in shape, while its nodes are still joins between curve
    // elements.
    const Ref<VLDBezWall> w = platform::make<VLDBezWall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1];
        const Point b = points[i];
        centre->curveTo(b, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3));
    }
    w->setBezPath(centre);
    BezWallSettings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    // All four corners take the same open shape, so the joins at the nodes are what varies between
    // the tests.
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = kWallCornerOpen;
    s.nodesWallJoinStyle = join;
    s.miterLimit = limit;
    w->wallSpec()->setSettings(s);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
    // With the outline off, the wall is its fill alone, which is what the tests compare.
    style->setDrawsLine(false);
    w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // The settings went in through the spec object and not through a setter of the wall, so the
    // bounds are invalidated explicitly once everything is in place.
    w->invalidateBounds();
    return w;
}

// An empty rectangle must still give a usable default: a move and two curves that meet at the
// apex. For a curve, elementAt fills the array with the first control, the second control and the
// end point, in that order.
TEST(BezWall, DefaultIsAPointedArch) {
    const Ref<VLDGraphic> made = VLDBezWall::defaultGraphicWithBounds(platform::makeRect(0, 0, 0, 0));
    auto* wall = dynamic_cast<VLDBezWall*>(made.get());
    ASSERT_NE(wall, nullptr);
    const Ref<BezierPath> centre = wall->bezPath();
    ASSERT_EQ(centre->elementCount(), 3);
    Point in[3];
    Point out[3];
    centre->elementAt(1, in);
    centre->elementAt(2, out);
    // The top middle is a corner: the controls either side turn through it.
    const Point a = in[2] - in[1];
    const Point b = out[0] - in[2];
    // The cross product of the tangents entering and leaving the apex is zero when they lie on one
    // line. Asking for more than 1 keeps a rounding error from passing as a corner.
    EXPECT_GT(std::abs(a.x * b.y - a.y * b.x), 1);
    EXPECT_NEAR(in[2].x, centre->bounds().origin.x + centre->bounds().size.width / 2, 1e-9);
    EXPECT_TRUE(wall->acceptsNodesWallJoinStyle());
}

// The fill of the wall covers what Cairo paints stroking the centre line at the wall's thickness with the
// same join; the gradient paths keep in step whatever the join.
TEST(BezWall, NodesJoinAsCairoStrokesThem) {
    struct Case {
        const char* name;
        std::int32_t join;
        platform::LineJoinStyle cairoJoin;
        double limit;
    };
    // A right angle has a miter ratio of 1 / sin(45°), about 1.41. The limit of 10 therefore keeps
    // the point, while 1.2 makes Cairo fall back to a bevel, and the wall has to make the same
    // switch.
    const Case cases[] = {{"bevel", kWallJoinBevel, platform::LineJoinStyle::bevel, 10},
                          {"miter", kWallJoinMiter, platform::LineJoinStyle::miter, 10},
                          {"miter over its limit", kWallJoinMiter, platform::LineJoinStyle::miter, 1.2},
                          {"round", kWallJoinRound, platform::LineJoinStyle::round, 10}};
    // The wall with its 8 units either side of the line spans at most 20 to 188 across and 32 to
    // 148 down, so nothing is clipped at the bitmap's edge.
    constexpr int kSide = 200;
    const auto render = [](const std::function<void(platform::GraphicsContext&)>& draw) {
        Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        // The white ground makes a low first component mean ink; the pixel counts below depend on
        // it.
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::calibratedRGB(1, 1, 1));
        draw(*context);
        // Drawing has to reach the bitmap before its pixels are read.
        context->flushGraphics();
        return bitmap;
    };
    // A right angle each way.
    const std::vector<Point> line{{20, 40}, {120, 40}, {120, 140}, {180, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thickness of 16 must equal the line width set on the stroked copy below.
        const Ref<VLDBezWall> w = cornerWall(line, c.join, c.limit, 16);
        const auto black = platform::Color::calibratedRGB(0, 0, 0);
        const Ref<platform::BitmapImageRep> filled =
            render([&](platform::GraphicsContext& context) { context.fillPath(*w->wallFillPath(), *black); });
        const Ref<platform::BitmapImageRep> stroked = render([&](platform::GraphicsContext& context) {
            // The stroke attributes go on a copy, so the wall's own centre line is unchanged when
            // the gradient paths are built later.
            const Ref<BezierPath> centre = w->bezPath()->copy();
            centre->setLineWidth(16);
            // Butt caps stop at the end points, as the open wall ends do.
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
                // Cutting at half intensity turns antialiased edges into plain ink or ground, so
                // slight differences in coverage mostly don't count.
                inked += b[0] < 128;
                differing += (a[0] < 128) != (b[0] < 128);
            }
        }
        // The runs are 100, 100 and 60 long, about 260 × 16 = 4160 pixels of ink. The floor of
        // 3000 stops two blank bitmaps from agreeing with each other.
        EXPECT_GT(inked, 3000);
        // The allowance is for edge pixels. A miter in place of a bevel adds a triangle of 8 × 8 /
        // 2 = 32 pixels at each bend, 64 in all, and so exceeds it.
        EXPECT_LE(differing, 40) << "pixels painted by one and not the other";

        const Ref<BezierPath> left = BezierPath::path();
        const Ref<BezierPath> right = BezierPath::path();
        w->constructGradientPaths(*left, *right);
        // Counts are compared first and end the test when they differ, so the loop can't index
        // past the shorter path. The loop then compares the kind of each element, not its points.
        ASSERT_EQ(left->elementCount(), right->elementCount());
        for (int i = 0; i < left->elementCount(); ++i)
            EXPECT_EQ(left->elementAt(i), right->elementAt(i)) << i;
    }
}

// Both drags act on the curve that ends at the bend (100, 0). Only the second control with command
// held takes the node along; the first control ignores the key.
TEST(BezWall, ControlDragsMoveTheirPointOrTheNode) {
    struct Case {
        const char* name;
        bool firstControl;
        std::uint64_t flags;
        bool nodeMoves;
    };
    const Case cases[] = {{"first control", true, 0, false},
                          {"first control with command", true, platform::kCommandKeyFlag, false},
                          {"second control", false, 0, false},
                          {"second control with command", false, platform::kCommandKeyFlag, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezWall> w = cornerWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinBevel, 4, 10);
        const Ref<BezierPath> before = w->bezPath()->copy();
        const std::int64_t n = w->bezPath()->elementCount();
        const Point step{5, -7};
        // The call receives a pointer to the vector, so it gets its own copy and step stays intact
        // for the comparisons.
        Point vector = step;
        // With three elements, the first control of element 1 is knob 9 + 3 + 1 = 13 and its
        // second control is knob 9 + 6 + 1 = 16.
        w->resizeByMovingKnob(9 + (c.firstControl ? n : 2 * n) + 1, &vector, c.flags);
        Point was[3];
        Point now[3];
        before->elementAt(1, was);
        w->bezPath()->elementAt(1, now);
        const int moved = c.firstControl ? 0 : 1;
        EXPECT_EQ(now[moved], was[moved] + step);
        // The control that wasn't dragged keeps its place, also when the node moves.
        EXPECT_EQ(now[1 - moved], was[1 - moved]);
        EXPECT_EQ(now[2], c.nodeMoves ? was[2] + step : was[2]);
        // The other curve's controls stay where they were.
        Point otherWas[3];
        Point otherNow[3];
        before->elementAt(2, otherWas);
        w->bezPath()->elementAt(2, otherNow);
        // This control leaves the same node on the far side, and it stays even when the node
        // itself is shifted.
        EXPECT_EQ(otherNow[0], otherWas[0]);
    }
}

TEST(BezWall, TheNodeHandleStandsOutsideTheFirstBendAndStepsTheJoin) {
    const Ref<VLDBezWall> w = cornerWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinMiter, 4, 10);
    // The handles are generated before the node handle's path is read; the two walls further down
    // follow the same order.
    w->generateWallEndHandleRects();
    const Ref<BezierPath> handle = w->wallNodeHandlePath();
    ASSERT_FALSE(handle->isEmpty());
    // Turning from +x towards +y, the outside of the bend is at −y.
    const platform::Rect box = handle->bounds();
    // The box's largest y is below zero, so the whole handle lies off the centre line on the outer
    // side.
    EXPECT_LT(box.origin.y + box.size.height, 0);
    EXPECT_GT(box.origin.x + box.size.width, 80);
    Point reference;
    Point track;
    // The handle's path carries enough to recover a reference point and the track along which it
    // is dragged.
    ASSERT_TRUE(VLDWallLine::fromHandlePath(*handle, &reference, &track));
    // The drag is expressed as a quarter of the track, so it holds whatever the track's length;
    // that much takes the join from miter to round.
    Point drag = 0.25 * track;
    w->resizeByMovingKnob(w->knobBase() + 6, &drag, 0);
    EXPECT_EQ(w->wallSpec()->settings().nodesWallJoinStyle, kWallJoinRound);

    // One curve has no inner node; a smooth wall's nodes have no join.
    const Ref<VLDBezWall> single = cornerWall({{0, 0}, {100, 0}}, kWallJoinMiter, 4, 10);
    single->generateWallEndHandleRects();
    EXPECT_TRUE(single->wallNodeHandlePath()->isEmpty());
    const Ref<VLDGraphic> smooth = VLDSmoothWall::defaultGraphicWithBounds(platform::makeRect(0, 0, 0, 0));
    auto* wall = dynamic_cast<VLDSmoothWall*>(smooth.get());
    wall->generateWallEndHandleRects();
    EXPECT_TRUE(wall->wallNodeHandlePath()->isEmpty());
}

TEST(BezWall, FilletingAMultiSegmentWallRoundsItsNodeIntoABezierWall) {
    // The shape classes are registered before the fillet, which turns a VLDPathPath into a graphic
    // of a different class.
    registerShapeGraphicClasses();
    const Ref<VLDPathPath> w = platform::make<VLDPathPath>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({0, 0});
    centre->lineTo({100, 0});
    centre->lineTo({100, 100});
    w->setBezPath(centre);
    BezWallSettings s = w->wallSpec()->settings();
    s.wallThickness = 14;
    w->wallSpec()->setSettings(s);
    const std::vector<Ref<VLDGraphic>> made = w->filletWithRadius(20, 0, false);
    // The size is checked before made[0] is read. One wall comes back, not separate pieces for the
    // runs and the corner.
    ASSERT_EQ(made.size(), 1u);
    auto* rounded = dynamic_cast<VLDBezWall*>(made[0].get());
    ASSERT_NE(rounded, nullptr);
    EXPECT_DOUBLE_EQ(rounded->wallThickness(), 14);
    // The corner is rounded by curves within the corner's box; the ends stay.
    const Ref<BezierPath> path = rounded->bezPath();
    const platform::Rect box = path->bounds();
    // A radius of 20 at a right angle leaves the runs 20 before and after the corner, at (80, 0)
    // and (100, 20). The runs still reach x = 100 and y = 0, so the box keeps its size within the
    // curve tolerance.
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_EQ(path->elementEndPoint(0), (Point{0, 0}));
    EXPECT_EQ(path->currentPoint(), (Point{100, 100}));
    // A wall with its corner left sharp would pass the box and end point checks, so at least one
    // curve is required as well.
    bool curved = false;
    for (int i = 0; i < path->elementCount(); ++i)
        curved = curved || path->elementAt(i) == platform::PathElement::curveTo;
    EXPECT_TRUE(curved);
    EXPECT_FALSE(rounded->bezPathForDrawing()->isEmpty());
    // Offsetting the rounded centre line must not yield infinite or NaN coordinates.
    EXPECT_TRUE(rounded->wallFillPath()->hasOnlyFinitePoints());
}

} // namespace
