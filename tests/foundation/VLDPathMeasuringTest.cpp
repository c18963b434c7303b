/*
 * Checks the measuring functions for BezierPath: areas, containment, moving an element's end
 * point, sampling along segments and crossings with a rectangle. Small builders make the polygons
 * and joined paths, and tables pair each with a result that can be worked out by hand. Curves are
 * treated differently by each function: polygonPathArea takes the chord, flattenedPathArea a
 * polyline, pathContainsPathPoints the control points and the sampling functions points at fixed
 * steps. The expected numbers depend on those choices.
 */
#include "foundation/VLDPathMeasuring.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

Ref<BezierPath> polygon(std::initializer_list<Point> points, bool closed = true) {
    auto path = BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    return path;
}

// The flag selects the drawing direction with y pointing up. Direction matters when squares are
// joined, because the non-zero rule tells a hole from a filled overlap by it.
Ref<BezierPath> square(double x0, double y0, double side, bool counterClockwise = true) {
    if (counterClockwise)
        return polygon({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
    return polygon({{x0, y0}, {x0, y0 + side}, {x0 + side, y0 + side}, {x0 + side, y0}});
}

// Puts the parts as separate subpaths into a new path, leaving the parts unchanged. The rule is
// set on the result, since that is the path the area functions read.
Ref<BezierPath> joined(std::initializer_list<Ref<BezierPath>> parts, platform::WindingRule rule) {
    auto path = BezierPath::path();
    for (const auto& part : parts)
        path->appendPath(*part);
    path->setWindingRule(rule);
    return path;
}

} // namespace

TEST(VLDPathMeasuringTest, PolygonAreas) {
    using platform::WindingRule;
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        double area;
    };
    // The inner 4 by 4 square takes 16 from 100 when it is a hole, giving 84. Wound the same way
    // under the non-zero rule, its inside has winding number 2 and stays filled, so the area is
    // 100. Open paths count as closed, and a clockwise outline still gives a positive area.
    const Case cases[] = {
        {"unit square, move, three lines, close", square(0, 0, 1), 1},
        {"unit square with a line back to the start", polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1},
        {"open unit square", polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false), 1},
        {"clockwise square", square(0, 0, 2, false), 4},
        {"hole wound the other way", joined({square(0, 0, 10), square(2, 2, 4, false)}, WindingRule::nonZero),
         84},
        {"hole wound the same way, even-odd",
         joined({square(0, 0, 10), square(2, 2, 4)}, WindingRule::evenOdd), 84},
        {"inner square wound the same way, non-zero",
         joined({square(0, 0, 10), square(2, 2, 4)}, WindingRule::nonZero), 100},
        {"island in a hole",
         joined({square(0, 0, 10), square(1, 1, 8), square(3, 3, 2)}, WindingRule::evenOdd), 100 - 64 + 4},
        {"two separate squares", joined({square(0, 0, 2), square(5, 5, 3)}, WindingRule::nonZero), 13},
        {"fewer than three vertices", polygon({{0, 0}, {5, 5}}), 0},
        {"empty", BezierPath::path(), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(polygonPathArea(*c.path), c.area, 1e-9) << c.name;

    // A curve counts as its chord: the triangle of the vertices.
    auto curved = BezierPath::path();
    curved->moveTo({0, 0});
    curved->lineTo({10, 0});
    // curveTo takes the end point first and the two control points after it. The chord from (10,
    // 0) to (0, 10) closes a triangle of 10 * 10 / 2 = 50, although the curve bulges outside it.
    curved->curveTo({0, 10}, {10, 5}, {5, 10});
    curved->closePath();
    EXPECT_NEAR(polygonPathArea(*curved), 50, 1e-9);
}

TEST(VLDPathMeasuringTest, FlattenedAreas) {
    const auto circle = BezierPath::pathWithOvalInRect(platform::makeRect(-10, -10, 20, 20));
    const double area = flattenedPathArea(*circle);
    const double exact = 100 * std::numbers::pi;
    // The flattened circle has its vertices on the curve, so its area falls short of the exact one
    // and never exceeds it.
    EXPECT_LT(area, exact);
    EXPECT_GT(area, exact - 1);
    // A coarser flatness gives a coarser polygon, and leaves the process default alone.
    const double before = BezierPath::defaultFlatness();
    // The second argument is the flatness for this call alone.
    EXPECT_LT(flattenedPathArea(*circle, 2), area - 1);
    EXPECT_EQ(BezierPath::defaultFlatness(), before);
    // A ring: the inner circle, reversed, is a hole.
    auto ring = BezierPath::pathWithOvalInRect(platform::makeRect(-10, -10, 20, 20));
    ring->appendPath(*BezierPath::pathWithOvalInRect(platform::makeRect(-5, -5, 10, 10))->reversedPath());
    // 100 pi for the outer circle less 25 pi for the hole leaves 75 pi. The tolerance allows for
    // the flattening of both circles.
    EXPECT_NEAR(flattenedPathArea(*ring), 75 * std::numbers::pi, 0.5);
    EXPECT_NEAR(flattenedPathArea(*square(0, 0, 3)), 9, 1e-12);
}

TEST(VLDPathMeasuringTest, ContainsPathPoints) {
    const auto outer = square(0, 0, 10);
    struct Case {
        const char* name;
        Ref<BezierPath> inner;
        bool contained;
    };
    auto inside = BezierPath::path();
    inside->moveTo({1, 1});
    inside->curveTo({9, 1}, {3, 5}, {7, 5});
    auto controlOutside = BezierPath::path();
    controlOutside->moveTo({1, 1});
    // The control point (3, 12) lies above the square, but the curve itself peaks near y = 6.9.
    // The expected false shows that control points are tested, not the drawn curve.
    controlOutside->curveTo({9, 1}, {3, 12}, {7, 5});
    // Points on the boundary count as contained, and an empty path has no point that could fail.
    const Case cases[] = {
        {"curve inside", inside, true},
        {"control point outside", controlOutside, false},
        {"on the edges", square(0, 0, 10), true},
        {"vertex outside", polygon({{1, 1}, {11, 1}, {5, 5}}), false},
        {"empty", BezierPath::path(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathContainsPathPoints(*outer, *c.inner), c.contained) << c.name;
}

TEST(VLDPathMeasuringTest, SetElementEndPoint) {
    auto path = BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({10, 0});
    path->curveTo({10, 10}, {12, 3}, {12, 7});
    path->closePath();
    setPathElementEndPoint(*path, 1, {11, 1});
    setPathElementEndPoint(*path, 2, {9, 9});
    // A curve fills three points, the two controls and then the end; a line fills only the first.
    // Hence pts[0] is the line's end for element 1 but an untouched control for element 2.
    Point pts[3];
    path->elementAt(1, pts);
    EXPECT_EQ(pts[0], (Point{11, 1}));
    path->elementAt(2, pts);
    EXPECT_EQ(pts[0], (Point{12, 3}));
    EXPECT_EQ(pts[2], (Point{9, 9}));
    // Index 3 is the close element, which has no point of its own; -1 and 99 are out of range. The
    // copy shows that such calls change nothing.
    const auto before = path->copy();
    for (int index : {3, -1, 99})
        setPathElementEndPoint(*path, index, {50, 50});
    EXPECT_TRUE(*path == *before);
    // Moving a subpath's start also moves where its close returns to.
    setPathElementEndPoint(*path, 0, {1, 0});
    EXPECT_EQ(path->elementEndPoint(3), (Point{1, 0}));
}

TEST(VLDPathMeasuringTest, SamplesAlongSegments) {
    const auto line = polygon({{0, 0}, {10, 0}}, false);
    // Each segment is sampled at t = 0, 0.1 up to 0.9, without its end. On this line that is x = 0
    // to 9, with a mean of 4.5 and a farthest distance of 9.
    EXPECT_EQ(averagePointOfPath(*line), (Point{4.5, 0}));
    EXPECT_DOUBLE_EQ(farthestPathDistanceFromPoint(*line, {0, 0}), 9);
    // The closing segment counts; the jump between subpaths does not.
    const auto sq = square(0, 0, 10);
    // The four sides have mean x values of 4.5, 10, 5.5 and 0, which average to 5. Without the
    // closing side the result would be 20 / 3.
    const Point mean = averagePointOfPath(*sq);
    EXPECT_NEAR(mean.x, 5, 1e-12);
    EXPECT_NEAR(mean.y, 5, 1e-12);
    auto two = polygon({{0, 0}, {10, 0}}, false);
    two->moveTo({0, 20});
    two->lineTo({10, 20});
    // Sampling the jump from (10, 0) to (0, 20) as well would pull the mean to about (4.83, 9.67).
    EXPECT_EQ(averagePointOfPath(*two), (Point{4.5, 10}));
    EXPECT_EQ(averagePointOfPath(*BezierPath::path()), (Point{}));
    EXPECT_EQ(farthestPathDistanceFromPoint(*BezierPath::path(), {3, 3}), 0);
    auto curve = BezierPath::path();
    curve->moveTo({0, 0});
    curve->curveTo({-10, 10}, {0, 0}, {10, 10});
    // The samples stop at t = 0.9, short of the far end.
    double expected = 0;
    for (int k = 0; k < 10; ++k) {
        const double t = k / 10.0, u = 1 - t;
        // The start and the first control point are both the origin, so only the last two
        // Bernstein terms remain. At t = 0.9 this gives (-4.86, 9.72), about 10.87 from the
        // origin, against 14.14 for the true end.
        const double x = 3 * u * t * t * 10 + t * t * t * -10, y = 3 * u * t * t * 10 + t * t * t * 10;
        expected = std::max(expected, std::hypot(x, y));
    }
    EXPECT_NEAR(farthestPathDistanceFromPoint(*curve, {0, 0}), expected, 1e-9);
    EXPECT_LT(expected, std::hypot(10.0, 10.0));
}

TEST(VLDPathMeasuringTest, RectCrossings) {
    const auto rect = platform::makeRect(0, 0, 10, 10);
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        int count;
        Point first;
        Point second;
    };
    // Marks an output that must not be written. It lies outside the rectangle, so it cannot be
    // mistaken for a crossing.
    const Point none{-1, -1};
    // Crossings come in the order the path is drawn, so reversing the line swaps the two points. A
    // line that passes exactly through two corners counts as no crossing.
    const Case cases[] = {
        {"line through the middle", polygon({{-5, 5}, {15, 5}}, false), 2, {0, 5}, {10, 5}},
        {"same line drawn back", polygon({{15, 5}, {-5, 5}}, false), 2, {10, 5}, {0, 5}},
        {"entering only", polygon({{5, 5}, {5, 15}}, false), 1, {5, 10}, none},
        {"through two corners", polygon({{-5, -5}, {15, 15}}, false), 0, none, none},
        {"inside", polygon({{2, 2}, {8, 8}}, false), 0, none, none},
        {"outside", polygon({{20, 2}, {28, 8}}, false), 0, none, none},
        {"two segments", polygon({{5, -5}, {5, 5}, {15, 5}}, false), 2, {5, 0}, {10, 5}},
        {"single point", polygon({{5, -5}}, false), 0, none, none},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that a point left over from the row before cannot pass for a
        // result.
        Point first = none, second = none;
        EXPECT_EQ(pathRectIntersections(*c.path, &first, &second, rect), c.count) << c.name;
        EXPECT_NEAR(first.x, c.first.x, 1e-6) << c.name;
        EXPECT_NEAR(first.y, c.first.y, 1e-6) << c.name;
        EXPECT_NEAR(second.x, c.second.x, 1e-6) << c.name;
        EXPECT_NEAR(second.y, c.second.y, 1e-6) << c.name;
    }
    // Both outputs may be null when only the count is wanted.
    EXPECT_EQ(pathRectIntersections(*polygon({{-5, 5}, {15, 5}}, false), nullptr, nullptr, rect), 2);

    // A curve that creeps up to the right edge (its end control on its end) crosses it once, exactly there.
    auto creeping = BezierPath::path();
    const Point end{80.25689622936784, -46.281229061986849};
    creeping->moveTo({-97.031385872461541, 3.7599576602023888});
    // With the second control point on the end, the curve slows to a stop there, which makes the
    // root close to t = 1 hard to place. The end at x = 80.26 is just past the right edge at
    // 78.65. The other crossing is the left edge at x = 0, and the curve stays clear of the top
    // and bottom.
    creeping->curveTo(end, {56.608538623791503, -48.858520167886546}, end);
    Point first, second;
    ASSERT_EQ(pathRectIntersections(*creeping, &first, &second,
                                    platform::makeRect(0, -145.97, 78.647954885662585, 198.46)),
              2);
    EXPECT_NEAR(first.x, 0, 1e-6);
    EXPECT_NEAR(first.y, -27.6060767, 1e-6);
    EXPECT_NEAR(second.x, 78.647954885662585, 1e-6);
    EXPECT_NEAR(second.y, -46.2776182, 1e-6);
}
