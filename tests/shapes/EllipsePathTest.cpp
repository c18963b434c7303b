/*
 * Checks the ellipse and circle builders by the elements they put into a path and by how far the
 * resulting curves stray from the exact shape. Most tests build a path, turn it into cubic
 * segments with curvesOf, then compare vertices with known points and measure points along each
 * curve against the ellipse or circle equation. Tolerances are tight at the construction points
 * and looser between them, where the cubics only approximate the shape. Direction, rotation, zero
 * sizes and the reuse of a filled path are covered too.
 */
#include "shapes/EllipsePath.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using platform::BezierPath;
using platform::CubicBezier;
using platform::PathElement;
using platform::Point;

namespace {

// The curves of a path made of one move, curves and a close.
std::vector<CubicBezier> curvesOf(const BezierPath& path) {
    std::vector<CubicBezier> curves;
    // A curve element holds its two controls and its end but not its start, so the end of the
    // previous element is carried along here.
    Point last;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (kind == PathElement::curveTo) {
            curves.push_back({last, points[0], points[1], points[2]});
            last = points[2];
        } else if (kind == PathElement::moveTo) {
            // The move that follows the close also lands here; it sets a new start but adds no
            // curve, so the count stays that of the real curves.
            last = points[0];
        }
    }
    return curves;
}

// How far p lies off the ellipse with half-axes rx, ry at centre, its axes turned by angle: the
// ellipse's equation minus one, in units of the axes.
double offEllipse(Point p, Point centre, double rx, double ry, double angle = 0) {
    // The offset is turned back by the angle, then scaled by the half-axes, which makes the
    // ellipse a unit circle. For centre (50, 20) and half-axes 50 and 20, the point (100, 20)
    // gives 0, (105, 20) gives 0.1 and the centre gives -1. Both half-axes must be non-zero.
    const Point d = p - centre;
    const double c = std::cos(angle), s = std::sin(angle);
    const double u = c * d.x + s * d.y, v = -s * d.x + c * d.y;
    return std::hypot(u / rx, v / ry) - 1;
}

void ellipsePathExpectNear(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

} // namespace

TEST(EllipsePath, OvalIsAMoveFortyCurvesAndACloseThroughItsConstructionPoints) {
    BezierPath path;
    buildEllipsePath(path, true, 100, 40, {50, 20}, 0);
    // The path store's move back to the start follows the close.
    ASSERT_EQ(path.elementCount(), 43);
    EXPECT_EQ(path.elementAt(0), PathElement::moveTo);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::curveTo) << i;
    EXPECT_EQ(path.elementAt(41), PathElement::closePath);
    EXPECT_EQ(path.elementAt(42), PathElement::moveTo);

    const std::vector<CubicBezier> curves = curvesOf(path);
    // An assertion that ends the test, because the fixed indexes below would read past the end of
    // a shorter list.
    ASSERT_EQ(curves.size(), 40u);
    // Ten curves make a quarter: the oval is 100 by 40 about (50, 20), so it spans x 0 to 100 and
    // y 0 to 40, and with the flag set it heads for positive y first.
    ellipsePathExpectNear(curves[0].p0, {100, 20}, "start");
    ellipsePathExpectNear(curves[9].p3, {50, 40}, "after 10 curves");
    ellipsePathExpectNear(curves[19].p3, {0, 20}, "after 20 curves");
    ellipsePathExpectNear(curves[29].p3, {50, 0}, "after 30 curves");
    ellipsePathExpectNear(curves[39].p3, {100, 20}, "after 40 curves");
    // Each curve passes through three construction points at 1/3, 2/3 and 1: 120 in all, on the
    // ellipse; between them the fit stays within a hair of it.
    for (std::size_t j = 0; j < curves.size(); ++j) {
        for (double t : {1.0 / 3, 2.0 / 3, 1.0})
            EXPECT_NEAR(offEllipse(curves[j].pointAt(t), {50, 20}, 50, 20), 0, 1e-12) << j << " at " << t;
        for (double t : {1.0 / 6, 0.5, 5.0 / 6})
            EXPECT_NEAR(offEllipse(curves[j].pointAt(t), {50, 20}, 50, 20), 0, 1e-5) << j << " at " << t;
    }
}

TEST(EllipsePath, DirectionFlagRunsThroughTheSamePointsTheOtherWay) {
    BezierPath forward, backward;
    buildEllipsePath(forward, true, 100, 40, {50, 20}, 0);
    buildEllipsePath(backward, false, 100, 40, {50, 20}, 0);
    const std::vector<CubicBezier> f = curvesOf(forward), b = curvesOf(backward);
    ASSERT_EQ(f.size(), 40u);
    ASSERT_EQ(b.size(), 40u);
    ellipsePathExpectNear(b[9].p3, {50, 0}, "flag clear: towards negative y first");
    for (std::size_t j = 0; j < 40; ++j) {
        // Curve j of one path is curve 39 - j of the other with its ends and controls swapped, so
        // the first forward curve is held against the last backward one.
        const CubicBezier reversed = b[39 - j].reversed();
        ellipsePathExpectNear(f[j].p0, reversed.p0, "vertex");
        ellipsePathExpectNear(f[j].p1, reversed.p1, "control 1");
        ellipsePathExpectNear(f[j].p2, reversed.p2, "control 2");
    }
}

TEST(EllipsePath, LongAxisFollowsTheLargerSideAndTheAngle) {
    struct Case {
        const char* name;
        double width, height, angle;
        Point start;
        // The half-axes along the angle and across it.
        double rx, ry;
    };
    // The start is the centre (50, 70) plus half the longer side along the long axis: the tall
    // oval and the quarter turn both give 70 + 50 = 120 for y, and the 30 degree case starts near
    // (93.3, 95).
    const Case cases[] = {
        {"a tall oval starts on the middle of its bottom edge", 40, 100, 0, {50, 120}, 20, 50},
        {"turned a quarter, the wide oval starts there too",
         100,
         40,
         std::numbers::pi / 2,
         {50, 120},
         50,
         20},
        {"turned by 30 degrees", 100, 40, std::numbers::pi / 6,
         Point{50, 70} + Point{std::cos(std::numbers::pi / 6), std::sin(std::numbers::pi / 6)} * 50, 50, 20},
    };
    for (const Case& test : cases) {
        BezierPath path;
        buildEllipsePath(path, true, test.width, test.height, {50, 70}, test.angle);
        const std::vector<CubicBezier> curves = curvesOf(path);
        ASSERT_EQ(curves.size(), 40u) << test.name;
        ellipsePathExpectNear(curves[0].p0, test.start, test.name);
        // The parameter 2/3 is a construction point of each curve, which is why the tight
        // tolerance holds for turned ovals as well.
        for (const CubicBezier& curve : curves)
            EXPECT_NEAR(offEllipse(curve.pointAt(2.0 / 3), {50, 70}, test.rx, test.ry, test.angle), 0, 1e-12)
                << test.name;
    }
}

TEST(EllipsePath, FlatOvalsLieOnTheirRemainingAxis) {
    struct Case {
        const char* name;
        double width, height;
    };
    const Case cases[] = {{"no height", 100, 0}, {"no width", 0, 60}, {"no size", 0, 0}};
    for (const Case& test : cases) {
        BezierPath path;
        buildEllipsePath(path, true, test.width, test.height, {10, 10}, 0);
        ASSERT_EQ(path.elementCount(), 43) << test.name;
        // A zero side must not leave NaN or infinity in the path. Bounds are compared from here on
        // because offEllipse would divide by a zero half-axis.
        EXPECT_TRUE(path.hasOnlyFinitePoints()) << test.name;
        const platform::Rect bounds = path.bounds();
        // The fits overshoot the ends of the axis by a millionth of its length.
        EXPECT_NEAR(bounds.size.width, test.width, 1e-5) << test.name;
        EXPECT_NEAR(bounds.size.height, test.height, 1e-5) << test.name;
        EXPECT_NEAR(bounds.origin.x, 10 - test.width / 2, 1e-5) << test.name;
        EXPECT_NEAR(bounds.origin.y, 10 - test.height / 2, 1e-5) << test.name;
    }
}

TEST(EllipsePath, CircleIsSixteenCurvesWithVerticesAQuarterOfAQuarterTurnApart) {
    for (bool reversed : {false, true}) {
        BezierPath path;
        buildCirclePath(path, reversed, {50, 50}, 40);
        // Move, 16 curves and a close, then the path store's move back to the start.
        ASSERT_EQ(path.elementCount(), 19) << reversed;
        EXPECT_EQ(path.elementAt(17), PathElement::closePath);
        const std::vector<CubicBezier> curves = curvesOf(path);
        ASSERT_EQ(curves.size(), 16u);
        ellipsePathExpectNear(curves[0].p0, {90, 50}, "starts at the rightmost point");
        // Sixteen steps of π/8 make the full turn. With the flag clear the angle falls, so the
        // first vertex is at -22.5 degrees, near (86.96, 34.69); with it set the angle rises.
        const double step = (reversed ? 1 : -1) * std::numbers::pi / 8;
        for (std::size_t j = 0; j < curves.size(); ++j) {
            const double angle = step * static_cast<double>(j + 1);
            ellipsePathExpectNear(curves[j].p3, Point{50 + 40 * std::cos(angle), 50 + 40 * std::sin(angle)}, "vertex");
            for (double t : {1.0 / 3, 2.0 / 3})
                EXPECT_NEAR(std::hypot(curves[j].pointAt(t).x - 50, curves[j].pointAt(t).y - 50), 40, 1e-12);
            // Halfway between two construction points the curve is only close to the circle, hence
            // the wider tolerance.
            EXPECT_NEAR(std::hypot(curves[j].pointAt(0.5).x - 50, curves[j].pointAt(0.5).y - 50), 40, 1e-3);
        }
    }
}

TEST(EllipsePath, RebuildingKeepsThePathObject) {
    BezierPath path;
    // Elements put in beforehand show that building replaces the contents: were they kept, the
    // count would exceed 43, and the circle after it would not come to 19.
    path.appendRect({{0, 0}, {5, 5}});
    buildEllipsePath(path, true, 10, 10, {0, 0}, 0);
    EXPECT_EQ(path.elementCount(), 43);
    buildCirclePath(path, false, {0, 0}, 5);
    EXPECT_EQ(path.elementCount(), 19);
}
