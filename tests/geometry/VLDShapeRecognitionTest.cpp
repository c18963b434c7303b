/*
 * Builds small Bezier paths and checks which of the line, rectangle, oval and short-segment circle
 * checkers accepts each one. The helpers produce polylines, polygons, single curves and ovals; a
 * table sends its paths through all four checkers and compares an expected match with known bounds
 * or end points. Two further tests pin down what happens to the out-parameters and how straight
 * curves turn into lines. Paths are built inside the tests, so the tests share no state and need
 * no order.
 */
#include "geometry/VLDShapeRecognition.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::makeRect;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Needs at least one point, since front() on an empty vector is undefined. With close set, the
// closing element supplies the last side, so the start need not be repeated in points.
Ref<BezierPath> shapeRecognitionPolyline(const std::vector<Point>& points, bool close) {
    auto path = BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t k = 1; k < points.size(); ++k)
        path->lineTo(points[k]);
    if (close)
        path->closePath();
    return path;
}

// n vertices of a regular polygon of radius 10 about the origin, x stretched by the factor; the last point
// returns to the first when back is set.
Ref<BezierPath> polygon(int n, double stretch = 1, bool back = true, double radius = 10) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k)
        points.push_back({radius * stretch * std::cos(kTwoPi * k / n), radius * std::sin(kTwoPi * k / n)});
    // Copying the first vertex brings the path back to exactly the same coordinates; computing it
    // with k = n would leave a rounding error in the sine.
    if (back)
        points.push_back(points.front());
    return shapeRecognitionPolyline(points, false);
}

// Unlike polygon(), the last vertex is not a copy of the first: the side from vertex n - 1 back to
// the start comes from the close element alone.
Ref<BezierPath> closedPolygon(int n) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k)
        points.push_back({10 * std::cos(kTwoPi * k / n), 10 * std::sin(kTwoPi * k / n)});
    return shapeRecognitionPolyline(points, true);
}

// Takes the control points first and the end last, whereas curveTo wants the end first.
Ref<BezierPath> curveLine(Point c1, Point c2, Point end) {
    auto path = BezierPath::path();
    path->moveTo({0, 0});
    path->curveTo(end, c1, c2);
    return path;
}

// Element 1 is the first curve, and its three points are two controls and the end. Only the end,
// p[2], moves; the handles on both sides of that joint stay where they were.
Ref<BezierPath> ovalWithJointMoved(double dx) {
    auto path = BezierPath::pathWithOvalInRect(makeRect(0, 0, 40, 20));
    Point p[3];
    path->elementAt(1, p);
    p[2].x += dx;
    path->setAssociatedPoints(1, p);
    return path;
}

// A quarter-turned oval: its first joint has horizontal handles.
Ref<BezierPath> ovalStartingAtTheTop() {
    auto path = BezierPath::path();
    // Handle length for a radius of 10, about 5.52, so the first curve leaves (10, 0) towards
    // (4.48, 0).
    const double k = 0.5522847 * 10;
    path->moveTo({10, 0});
    path->curveTo({0, 10}, {10 - k, 0}, {0, 10 - k});
    path->curveTo({10, 20}, {0, 10 + k}, {10 - k, 20});
    path->curveTo({20, 10}, {10 + k, 20}, {20, 10 + k});
    path->curveTo({10, 0}, {20, 10 - k}, {10 + k, 0});
    path->closePath();
    return path;
}

// The expected result of a table row: kNone means that all four checkers must refuse the path, any
// other value that exactly one accepts it.
enum Shape { kNone, kLine, kRectangle, kOval, kCircle };

} // namespace

TEST(VLDShapeRecognition, OneTableOfShapes) {
    struct Case {
        std::string name;
        Ref<BezierPath> path;
        Shape shape;
        // Rows leave out what their shape does not use: rect matters for rectangles, ovals and
        // circles, from and to for lines.
        Rect rect = {};
        Point from = {}, to = {};
    };
    auto openRectangle = shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, false);
    auto strayMove = shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, true);
    // This move comes after the close, so the path ends at (5, 5) instead of at its start. It
    // needs a separate statement, which is why the path is built ahead of the table.
    strayMove->moveTo({5, 5});
    // Several rows bracket a tolerance from both sides. A corner may be off by 0.0005 but not by
    // 0.002. On radius 10, the 36-gon has sides of 2 * 10 * sin(5°), about 1.74, and passes, while
    // the 20-gon with about 3.13 fails. A width of 20.08 against a height of 20 still counts as a
    // circle, 20.2 does not.
    const Case cases[] = {
        {"straight line", shapeRecognitionPolyline({{0, 0}, {10, 5}}, false), kLine, {}, {0, 0}, {10, 5}},
        {"curve on its chord", curveLine({3, 1.5}, {6, 3}, {10, 5}), kLine, {}, {0, 0}, {10, 5}},
        {"curve off its chord", curveLine({3, 4}, {6, 3}, {10, 5}), kNone},
        {"three elements", shapeRecognitionPolyline({{0, 0}, {10, 5}, {20, 0}}, false), kNone},
        {"rectangle", shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true), kRectangle, makeRect(0, 0, 10, 5)},
        {"rectangle clockwise from the far corner", shapeRecognitionPolyline({{10, 5}, {10, 0}, {0, 0}, {0, 5}}, true),
         kRectangle, makeRect(0, 0, 10, 5)},
        {"rectangle from the far corner", shapeRecognitionPolyline({{10, 5}, {0, 5}, {0, 0}, {10, 0}}, true), kRectangle,
         makeRect(0, 0, 10, 5)},
        {"corner moved by 0.0005", shapeRecognitionPolyline({{0, 0}, {10, 0}, {10.0005, 5}, {0, 5}}, true), kRectangle,
         makeRect(0, 0, 10, 5)},
        {"corner moved by 0.002", shapeRecognitionPolyline({{0, 0}, {10, 0}, {10.002, 5}, {0, 5}}, true), kNone},
        {"open four sides back at the start", openRectangle, kRectangle, makeRect(0, 0, 10, 5)},
        {"seven elements ending at the start", shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, true),
         kRectangle, makeRect(0, 0, 10, 5)},
        {"seven elements ending with a stray move", strayMove, kNone},
        {"parallelogram", shapeRecognitionPolyline({{0, 0}, {10, 0}, {12, 5}, {2, 5}}, true), kNone},
        {"oval", BezierPath::pathWithOvalInRect(makeRect(0, 0, 40, 20)), kOval, makeRect(0, 0, 40, 20)},
        {"oval whose first joint is horizontal", ovalStartingAtTheTop(), kOval, makeRect(0, 0, 20, 20)},
        {"oval with a joint off its handles' midpoint", ovalWithJointMoved(0.05), kNone},
        {"oval with a joint slightly off", ovalWithJointMoved(0.0005), kOval, makeRect(0, 0, 40, 20)},
        {"rounded rectangle", BezierPath::pathWithRoundedRect(makeRect(0, 0, 40, 20), 4, 4), kNone},
        {"36-gon", polygon(36), kCircle, makeRect(-10, -10, 20, 20)},
        {"36-gon closed with a close", closedPolygon(36), kCircle, makeRect(-10, -10, 20, 20)},
        {"20-gon: sides too long", polygon(20), kNone},
        {"36-gon stretched by 1 %", polygon(36, 1.01), kNone},
        {"36-gon stretched by 0.4 %", polygon(36, 1.004), kCircle, makeRect(-10.04, -10, 20.08, 20)},
        {"circle 0.04 across", polygon(36, 1, true, 0.02), kNone},
        {"open 36-gon", polygon(36, 1, false), kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects a line end at (-1, -1), so an end point left unwritten shows up below.
        Point from{-1, -1}, to{-1, -1};
        Rect rect{}, oval{}, circle{};
        // Every path goes to all four checkers, so a row also proves that the other shapes do not
        // claim it.
        EXPECT_EQ(checkForLine(*c.path, &from, &to), c.shape == kLine);
        EXPECT_EQ(checkForRectangle(*c.path, &rect), c.shape == kRectangle);
        EXPECT_EQ(checkForOval(*c.path, &oval), c.shape == kOval);
        EXPECT_EQ(checkForShortSegmentCircle(*c.path, &circle), c.shape == kCircle);
        const Rect* found = c.shape == kRectangle ? &rect
                            : c.shape == kOval    ? &oval
                            : c.shape == kCircle  ? &circle
                                                  : nullptr;
        // Stays null for kNone and kLine, which have no bounds to compare.
        if (found) {
            EXPECT_NEAR(found->origin.x, c.rect.origin.x, 1e-3);
            EXPECT_NEAR(found->origin.y, c.rect.origin.y, 1e-3);
            EXPECT_NEAR(found->size.width, c.rect.size.width, 1e-3);
            EXPECT_NEAR(found->size.height, c.rect.size.height, 1e-3);
        }
        if (c.shape == kLine) {
            // Exact comparison, unlike the bounds above: the end points must come back unchanged
            // from the path.
            EXPECT_EQ(from.x, c.from.x);
            EXPECT_EQ(from.y, c.from.y);
            EXPECT_EQ(to.x, c.to.x);
            EXPECT_EQ(to.y, c.to.y);
        }
    }
}

TEST(VLDShapeRecognition, RectangleIsWrittenBeforeTheClosingTest) {
    Rect rect{};
    auto path = shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, true);
    path->moveTo({5, 5});
    // The checker refuses the path because of its last move, yet the bounds of the four sides are
    // already in rect. Callers must therefore go by the return value and not by whether rect
    // changed.
    EXPECT_FALSE(checkForRectangle(*path, &rect));
    EXPECT_EQ(rect, makeRect(0, 0, 10, 5));
    // Null out-pointers are allowed.
    EXPECT_TRUE(checkForRectangle(*shapeRecognitionPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true), nullptr));
    EXPECT_TRUE(checkForLine(*shapeRecognitionPolyline({{0, 0}, {1, 1}}, false), nullptr, nullptr));
    EXPECT_FALSE(checkForLine(*BezierPath::path(), nullptr, nullptr));
    EXPECT_FALSE(checkForShortSegmentCircle(*BezierPath::path(), nullptr));
}

TEST(VLDShapeRecognition, StraightCurvesBecomeLines) {
    // The first curve runs from (0, 0) to (3, 0), so control (1, 0) keeps it straight; the second
    // lies wholly on x = 5. The parameter thus decides alone whether the path is linear.
    const auto build = [](Point control) {
        auto path = BezierPath::path();
        path->moveTo({0, 0});
        path->curveTo({3, 0}, control, {2, 0});
        path->lineTo({5, 5});
        path->curveTo({5, 8}, {5, 6}, {5, 7});
        path->closePath();
        return path;
    };
    auto path = build({1, 0});
    Ref<BezierPath> linear;
    // These are assertions because linear is dereferenced below and a null one must end the test
    // first.
    ASSERT_TRUE(checkForLinear(path, &linear));
    ASSERT_NE(linear.get(), path.get());
    auto expected = shapeRecognitionPolyline({{0, 0}, {3, 0}, {5, 5}, {5, 8}}, true);
    EXPECT_EQ(*linear, *expected);

    // A control 0.009 off the chord near the start: not straight, nothing written.
    Ref<BezierPath> untouched;
    EXPECT_FALSE(checkForLinear(build({0.3, 0.009}), &untouched));
    EXPECT_FALSE(untouched);

    // Without curves (or elements) the path itself is the answer.
    for (const auto& plain : {shapeRecognitionPolyline({{0, 0}, {4, 4}, {8, 0}}, true), BezierPath::path()}) {
        Ref<BezierPath> same;
        EXPECT_TRUE(checkForLinear(plain, &same));
        // Compares pointers, not contents: the very same path object must be handed back, not an
        // equal copy.
        EXPECT_EQ(same.get(), plain.get());
    }
}
