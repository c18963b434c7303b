/*
 * Checks the point arithmetic and the cubic curves built on it against results obtained in another
 * way. reference() evaluates a curve independently, and near() compares points within a tolerance.
 * The curves in kCurves run through the evaluation and splitting tests, while curvature, straight
 * lines, extrema and bounds have cases of their own. Exact comparison is used where the code
 * promises exact results, such as at the ends of a curve, and a tolerance where rounding may
 * differ.
 */
#include "platform/CubicBezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The Bernstein form written out term by term, as an independent reference.
Point reference(const CubicBezier& c, double t) {
    const double u = 1 - t;
    // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, which puts
    // the middle of the arch at 50, 75.
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    const Point p[4] = {c.p0, c.p1, c.p2, c.p3};
    Point r;
    for (int i = 0; i < 4; ++i)
        r.x += w[i] * p[i].x, r.y += w[i] * p[i].y;
    return r;
}

// A distance of NaN fails the comparison, so a broken result cannot pass as near.
bool near(Point a, Point b, double tolerance) {
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

struct Curve {
    const char* name;
    CubicBezier c;
};

// The shapes cover the awkward cases: the loop crosses itself, the cusp stands still at t = 0.5,
// and the last curve has coordinates so large that subtracting them costs digits.
const Curve kCurves[] = {
    {"arch", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
    {"s-curve", {{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
    {"loop", {{0, 0}, {200, 100}, {-100, 100}, {100, 0}}},
    {"cusp", {{0, 0}, {100, 100}, {0, 100}, {100, 0}}},
    {"far from the origin", {{1e5, -1e5}, {1e5 + 30, -1e5 + 70}, {1e5 + 90, -1e5 - 20}, {1e5 + 100, -1e5}}},
};

} // namespace

TEST(Point, VectorArithmetic) {
    const Point a{3, -4}, b{-1, 2};
    EXPECT_EQ(a + b, (Point{2, -2}));
    EXPECT_EQ(a - b, (Point{4, -6}));
    EXPECT_EQ(-a, (Point{-3, 4}));
    EXPECT_EQ(a * 2, (Point{6, -8}));
    EXPECT_EQ(0.5 * a, (Point{1.5, -2}));
    EXPECT_EQ(a / 2, (Point{1.5, -2}));
    EXPECT_EQ(dot(a, b), -11);
    EXPECT_EQ(cross(a, b), 2) << "positive: b turns towards increasing angles from a";
    EXPECT_EQ(length(a), 5);
    // The squares would be around 1e601, beyond the range of a double, so the length cannot be a
    // plain root of their sum.
    EXPECT_EQ(length(Point{3e300, 4e300}), 5e300) << "no overflow in the squares";
    Point c = a;
    c += b;
    c -= Point{1, 1};
    EXPECT_EQ(c, (Point{1, -3}));

    // The ends are exact, and the middle is exactly the midpoint, whatever rounding the steps between do.
    const Point p{0.1, 1e16}, q{0.7, -3.3};
    EXPECT_EQ(lerp(p, q, 0), p);
    EXPECT_EQ(lerp(p, q, 1), q);
    EXPECT_EQ(lerp(p, q, 0.5), (Point{(p.x + q.x) / 2, (p.y + q.y) / 2}));

    struct Case {
        const char* name;
        Point p, a, b, nearest;
    };
    // The projection is limited to the segment, so points beyond an end get that end. With both
    // ends equal there is no direction to project on, and dividing by the squared length would be
    // 0 / 0.
    const Case cases[] = {
        {"beside the middle", {5, 3}, {0, 0}, {10, 0}, {5, 0}},
        {"before the start", {-4, 3}, {0, 0}, {10, 0}, {0, 0}},
        {"beyond the end", {14, -3}, {0, 0}, {10, 0}, {10, 0}},
        {"no length", {4, 3}, {1, 1}, {1, 1}, {1, 1}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(nearestPointOnSegment(k.p, k.a, k.b), k.nearest) << k.name;
        EXPECT_EQ(distanceToSegment(k.p, k.a, k.b), length(k.p - k.nearest)) << k.name;
    }
}

TEST(CubicBezier, EvaluatesAndDifferentiates) {
    for (const Curve& k : kCurves) {
        const CubicBezier& c = k.c;
        EXPECT_EQ(c.pointAt(0), c.p0) << k.name;
        EXPECT_EQ(c.pointAt(1), c.p3) << k.name;
        EXPECT_EQ(c.derivativeAt(0), 3 * (c.p1 - c.p0)) << k.name;
        EXPECT_EQ(c.derivativeAt(1), 3 * (c.p3 - c.p2)) << k.name;
        // Rounding grows with the coordinates, so the tolerance does too: 1e-9 for curves starting
        // at x = 0, 1e-4 for the one at 1e5.
        const double scale = 1e-9 * std::max(1.0, std::fabs(c.p0.x));
        for (double t : {0.1, 0.25, 0.5, 0.77, 0.9}) {
            EXPECT_TRUE(near(c.pointAt(t), reference(c, t), scale)) << k.name << " at " << t;
            // The central difference of the reference agrees with the derivative to its own error.
            const double h = 1e-5;
            const Point difference = (reference(c, t + h) - reference(c, t - h)) / (2 * h);
            EXPECT_TRUE(near(c.derivativeAt(t), difference, 1e-3)) << k.name << " at " << t;
            // Differentiates derivativeAt() itself, which the check just above has compared with
            // the reference.
            const Point bend = (c.derivativeAt(t + h) - c.derivativeAt(t - h)) / (2 * h);
            EXPECT_TRUE(near(c.secondDerivativeAt(t), bend, 1e-3)) << k.name << " at " << t;
        }
        EXPECT_TRUE(near(c.reversed().pointAt(0.3), c.pointAt(0.7), scale)) << k.name;
    }

    // Curvature, against the parabola y = x² (x = t) whose curvature is 2 / (1 + 4x²)^(3/2): positive as
    // it turns towards increasing angles, negative drawn the other way; a straight cubic does not bend;
    // where the curve stands still there is no finite answer.
    const CubicBezier parabola{{0, 0}, {1.0 / 3, 0}, {2.0 / 3, 1.0 / 3}, {1, 1}};
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
        const double expected = 2 / std::pow(1 + 4 * t * t, 1.5);
        EXPECT_NEAR(parabola.curvatureAt(t), expected, 1e-12) << t;
        EXPECT_NEAR(parabola.reversed().curvatureAt(1 - t), -expected, 1e-12) << t;
    }
    EXPECT_NEAR(CubicBezier::line({0, 0}, {3, 4}).curvatureAt(0.4), 0, 1e-15);
    // The first two control points coincide, so the derivative at 0 is zero and the curvature
    // would divide by it.
    EXPECT_FALSE(std::isfinite(CubicBezier{{0, 0}, {0, 0}, {5, 5}, {9, 0}}.curvatureAt(0)));
}

TEST(CubicBezier, SplitsIntoTheSameCurve) {
    for (const Curve& k : kCurves) {
        const CubicBezier& c = k.c;
        const double scale = 1e-9 * std::max(1.0, std::fabs(c.p0.x));
        for (double cut : {0.2, 0.5, 0.63}) {
            const auto [head, tail] = c.split(cut);
            EXPECT_EQ(head.p0, c.p0) << k.name;
            EXPECT_EQ(tail.p3, c.p3) << k.name;
            EXPECT_EQ(head.p3, tail.p0) << k.name << " the pieces meet";
            // A piece runs over its own 0 to 1: with a cut at 0.2, u = 0.3 is t = 0.06 on the
            // whole curve for the head and 0.2 + 0.8 * 0.3 = 0.44 for the tail.
            for (double u : {0.0, 0.3, 0.8, 1.0}) {
                EXPECT_TRUE(near(head.pointAt(u), c.pointAt(cut * u), scale)) << k.name << " cut " << cut;
                EXPECT_TRUE(near(tail.pointAt(u), c.pointAt(cut + (1 - cut) * u), scale)) << k.name;
            }
        }
        // Halving takes midpoints only: the rounding of three additions and halvings, nothing else.
        const auto [left, right] = c.halves();
        // For the arch this gives 0, 50 then 50, 100 and 100, 50, next 25, 75 and 75, 75, and
        // finally the shared point 50, 75. The order of additions matters, because the results are
        // compared exactly.
        const Point a = (c.p0 + c.p1) / 2, b = (c.p1 + c.p2) / 2, d = (c.p2 + c.p3) / 2;
        const Point ab = (a + b) / 2, bd = (b + d) / 2;
        EXPECT_EQ(left, (CubicBezier{c.p0, a, ab, (ab + bd) / 2})) << k.name;
        EXPECT_EQ(right, (CubicBezier{(ab + bd) / 2, bd, d, c.p3})) << k.name;

        const CubicBezier middle = c.part(0.25, 0.75);
        EXPECT_TRUE(near(middle.pointAt(0), c.pointAt(0.25), scale)) << k.name;
        EXPECT_TRUE(near(middle.pointAt(0.5), c.pointAt(0.5), scale)) << k.name;
        EXPECT_TRUE(near(middle.pointAt(1), c.pointAt(0.75), scale)) << k.name;
        // Exact equality requires a cut at 0.5 to round just as halves() does.
        EXPECT_EQ(c.part(0, 0.5), left) << k.name << " from the start: the head alone";
    }
}

TEST(CubicBezier, ThroughPointsAndStraightCubics) {
    const Point q0{0, 0}, q1{10, 30}, q2{40, -10}, q3{50, 5};
    const CubicBezier c = CubicBezier::through(q0, q1, q2, q3);
    EXPECT_EQ(c.p0, q0);
    EXPECT_EQ(c.p3, q3);
    // The curve is to pass through the inner points at one third and two thirds of the parameter;
    // they are not its control points.
    EXPECT_TRUE(near(c.pointAt(1.0 / 3), q1, 1e-12));
    EXPECT_TRUE(near(c.pointAt(2.0 / 3), q2, 1e-12));

    const CubicBezier line = CubicBezier::line({1, 2}, {7, -4});
    // Controls at the thirds of the line make the point move evenly, which is why pointAt() can be
    // compared with lerp() below.
    EXPECT_EQ(line.p1, (Point{3, 0}));
    EXPECT_EQ(line.p2, (Point{5, -2}));
    for (double t : {0.1, 0.5, 0.9})
        EXPECT_TRUE(near(line.pointAt(t), lerp(line.p0, line.p3, t), 1e-12)) << t;
}

TEST(CubicBezier, ExtremaAndTightBounds) {
    struct Case {
        const char* name;
        CubicBezier c;
        int extrema;
        Rect bounds;
    };
    // Only turns strictly between the ends count: x of the arch also has a zero derivative at t =
    // 0 and t = 1, yet just the turn in y is expected. In the overshoot case x turns where t(1 -
    // t) = 0.15, at about 0.184 and 0.816. With equal controls the squared term of the derivative
    // drops out, so a plain quadratic formula would divide by zero.
    const Case cases[] = {
        {"arch: one turn in y", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, makeRect(0, 0, 10, 7.5)},
        {"overshoot both ways in x",
         {{0, 0}, {-30, 0}, {40, 0}, {10, 0}},
         2,
         makeRect(-7.649110640673518, 0, 25.29822128134704, 0)},
        {"controls inside the ends' box", {{0, 0}, {2, 1}, {8, 9}, {10, 10}}, 0, makeRect(0, 0, 10, 10)},
        {"a straight cubic", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0, makeRect(0, 0, 3, 3)},
        {"equal controls: y turns where its derivative is linear",
         {{0, 0}, {5, 10}, {5, 10}, {10, 0}},
         1,
         makeRect(0, 0, 10, 7.5)},
        {"loop: two turns in x, one in y", {{0, 0}, {200, 100}, {-100, 100}, {100, 0}}, 3, Rect{}},
    };
    for (const Case& k : cases) {
        // Room for four, since the derivative is quadratic in x and in y and each can have two
        // roots.
        double t[4];
        const int n = k.c.extrema(t);
        EXPECT_EQ(n, k.extrema) << k.name;
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(t[i] > 0 && t[i] < 1) << k.name;
        const Rect b = k.c.bounds();
        // An empty Rect marks a case without expected numbers; the sampling below still tests its
        // bounds.
        if (!(k.bounds == Rect{})) {
            EXPECT_NEAR(minX(b), minX(k.bounds), 1e-9) << k.name;
            EXPECT_NEAR(minY(b), minY(k.bounds), 1e-9) << k.name;
            EXPECT_NEAR(maxX(b), maxX(k.bounds), 1e-9) << k.name;
            EXPECT_NEAR(maxY(b), maxY(k.bounds), 1e-9) << k.name;
        }
        // Tight: every sample inside, and the samples reach each side.
        double reach[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
        for (int s = 0; s <= 2000; ++s) {
            const Point p = k.c.pointAt(s / 2000.0);
            EXPECT_TRUE(p.x >= minX(b) - 1e-9 && p.x <= maxX(b) + 1e-9 && p.y >= minY(b) - 1e-9 &&
                        p.y <= maxY(b) + 1e-9)
                << k.name << " sample " << s;
            // Keeps the smallest gap between a sample and each side of the box.
            reach[0] = std::min(reach[0], p.x - minX(b)), reach[1] = std::min(reach[1], maxX(b) - p.x);
            reach[2] = std::min(reach[2], p.y - minY(b)), reach[3] = std::min(reach[3], maxY(b) - p.y);
        }
        // Some sample lies within 1/4000 of each turn, and the curve is flat there, so a tight box
        // leaves a gap far below this limit. A box drawn around the control points would fail for
        // the arch, at 10 where 7.5 is reached.
        for (double r : reach)
            EXPECT_LT(r, 1e-3) << k.name;
    }
}
