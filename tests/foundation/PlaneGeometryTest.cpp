/*
 * Checks free functions on angles, points, lines, rectangles and integers, mostly through tables
 * of named cases. Angles are in radians and grow from +x towards +y. Results that must hit a value
 * exactly are compared with EXPECT_EQ, the others within a small tolerance. Several functions
 * return extra results through pointers, and the tests also cover passing null for some of these.
 */
#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::makeRect;
using platform::Point;
using platform::Rect;

namespace {

double deg(double d) {
    return d / 180.0 * kPi;
}

} // namespace

TEST(PlaneGeometry, AngleOfVectorWrapsIntoFullTurn) {
    struct Case {
        const char* name;
        double dx, dy, expected;
    };
    // The last case forbids snapping to the vertical: that would be off by 1e-9, a million times
    // the 1e-15 allowed below.
    const Case cases[] = {
        {"up", 0, 1, kHalfPi},
        {"down", 0, -1, 3 * kHalfPi},
        {"left", -1, 0, kPi},
        {"right", 1, 0, 0},
        {"shorter than tolerance", 3e-5, 0, 0},
        {"zero", 0, 0, 0},
        {"down-left", -1, -1, deg(225)},
        {"down-right", 1, -1, deg(315)},
        {"near vertical keeps precision", 1e-9, 1, kHalfPi - 1e-9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(angleOfVector(c.dx, c.dy), c.expected, 1e-15) << c.name;
    // The angle is that of the way from the first point to the second, here (0, 3).
    EXPECT_EQ(angleFromPointToPoint({2, 2}, {2, 5}), kHalfPi);
}

TEST(PlaneGeometry, NormalizedAnglesLieBelowFullTurnByTheTolerance) {
    struct Case {
        const char* name;
        double angle, expected;
    };
    // The first two cases enclose the tolerance: 4e-5 below a full turn becomes 0, 6e-5 below it
    // stays. The tiny negative is there because -1e-20 + 2π rounds to 2π itself, which lies
    // outside the allowed range.
    const Case cases[] = {
        {"just below 2π snaps to 0", kTwoPi - 4e-5, 0},
        {"further below 2π is kept", kTwoPi - 6e-5, kTwoPi - 6e-5},
        {"minus a quarter", -kHalfPi, 3 * kHalfPi},
        {"full turn", kTwoPi, 0},
        {"two and a half turns", 5 * kPi, kPi},
        {"minus two turns", -2 * kTwoPi, 0},
        {"tiny negative", -1e-20, 0},
        {"seventeen turns", 17 * kTwoPi, 0},
        {"minus seventeen turns", -17 * kTwoPi, 0},
    };
    for (const Case& c : cases) {
        const double a = normalizedAngle(c.angle);
        EXPECT_NEAR(a, c.expected, 1e-12) << c.name;
        EXPECT_GE(a, 0) << c.name;
        EXPECT_LE(a, kTwoPi - kAngleTolerance) << c.name;
    }
    // Near whole turns the reduction must not round below 0.
    for (int k = -200; k <= 200; ++k) {
        // Tries each whole turn and the nearest doubles on both sides of it, where a remainder may
        // come out just below 0 or just below 2π.
        for (const double a :
             {k * kTwoPi, std::nextafter(k * kTwoPi, -1e9), std::nextafter(k * kTwoPi, 1e9)}) {
            const double n = normalizedAngle(a);
            EXPECT_GE(n, 0) << k;
            EXPECT_LE(n, kTwoPi - kAngleTolerance) << k;
        }
    }
    // Wrapping alone leaves a full turn at 2π.
    EXPECT_EQ(wrappedAngle(kTwoPi), kTwoPi);
}

// Angles are compared along the shorter way round. 0.01 counts as greater than 2π - 0.01, being
// 0.02 further on across zero, although its number is smaller.
TEST(PlaneGeometry, ComparesAnglesAcrossTheSeam) {
    double difference = 0;
    EXPECT_EQ(compareAnglesWithTolerance(0.01, kTwoPi - 0.01, kAngleTolerance, &difference), 1);
    EXPECT_NEAR(difference, 0.02, 1e-12);
    EXPECT_EQ(compareAngles(0.01, kTwoPi - 0.01), 1);
    EXPECT_EQ(compareAngles(kTwoPi - 0.01, 0.01), -1);
    // The same pair is equal once the tolerance, 0.05, exceeds the 0.02 between them. The pointer
    // for the difference may be null.
    EXPECT_EQ(compareAnglesWithTolerance(0.01, kTwoPi - 0.01, 0.05, nullptr), 0);
    EXPECT_EQ(compareAngles(1, 1 + 4e-5), 0);
    EXPECT_TRUE(anglesAreClose(0.01, kTwoPi - 0.01, 0.03));
    EXPECT_FALSE(anglesAreClose(0.01, kTwoPi - 0.01, 0.01));
    // This is the first angle minus the second, brought into a full turn: 0.1 - 0.3 = -0.2 becomes
    // 2π - 0.2.
    EXPECT_NEAR(normalizedAngleDifference(0.1, 0.3), kTwoPi - 0.2, 1e-12);
}

TEST(PlaneGeometry, AngleArithmetic) {
    // The mean lies in the middle of the shorter arc, in either order: 350 and 10 degrees give 0,
    // not the 180 that halving their sum would give.
    EXPECT_NEAR(meanAngle(deg(350), deg(10)), 0, 1e-12);
    EXPECT_NEAR(meanAngle(deg(10), deg(350)), 0, 1e-12);
    EXPECT_NEAR(meanAngle(deg(10), deg(30)), deg(20), 1e-12);

    // Rounds to the nearest step with halves going up: 22.4 / 15 is 1.49 and gives one step, 22.5
    // / 15 is 1.5 and gives two.
    EXPECT_NEAR(radiansToDegrees(snapAngleToStep(deg(22.4), 15)), 15, 1e-9);
    EXPECT_NEAR(radiansToDegrees(snapAngleToStep(deg(22.5), 15)), 30, 1e-9);
    EXPECT_NEAR(radiansToDegrees(snapAngleToStep(deg(-20), 15)), 0, 1e-9);

    // Reflection is 2π minus the angle, but a full turn and zero must both give 0 and never 2π.
    EXPECT_EQ(reflectedAngle(kTwoPi), 0);
    EXPECT_EQ(reflectedAngle(0), 0);
    EXPECT_EQ(reflectedAngle(kHalfPi), 3 * kHalfPi);
    // Half a turn minus the angle, brought into a full turn: 180 - 200 = -20 becomes 340.
    EXPECT_NEAR(supplementaryAngle(deg(200)), deg(340), 1e-12);
    EXPECT_NEAR(supplementaryAngle(deg(30)), deg(150), 1e-12);
    EXPECT_NEAR(signedAngle(deg(270)), deg(-90), 1e-12);
    EXPECT_NEAR(angleFoldedToHalfTurn(deg(270)), deg(90), 1e-12);
    EXPECT_NEAR(signedDegreesFromRadians(deg(270)), -90, 1e-12);
    // The signed range includes +180, so half a turn is not turned into -180.
    EXPECT_EQ(signedDegreesFromRadians(kPi), 180);
    EXPECT_NEAR(gradiansToRadians(100), kHalfPi, 1e-15);

    EXPECT_EQ(arcCosineOfRatio(2, -2), 0);
    // The divisor comes first: -1 / 2 is the cosine of 120 degrees, and below 1 / 2 is the sine of
    // 30.
    EXPECT_NEAR(arcCosineOfRatio(2, -1), deg(120), 1e-12);
    EXPECT_EQ(arcSineOfRatio(2, -2), kHalfPi);
    EXPECT_NEAR(arcSineOfRatio(2, 1), deg(30), 1e-12);

    // The sign gives the direction of the turn from the first vector to the second: from +x to -y
    // is negative, from +x to +y positive.
    EXPECT_NEAR(signedAngleBetweenVectors({1, 0}, {0, -1}), -kHalfPi, 1e-15);
    EXPECT_NEAR(signedAngleBetweenVectors({1, 0}, {0, 1}), kHalfPi, 1e-15);
    // The vectors are at right angles, but so short that they count as having no direction, and
    // the result is 0.
    EXPECT_EQ(signedAngleBetweenVectors({0.01, 0}, {0, 0.05}), 0);
}

TEST(PlaneGeometry, SectorsOfAngles) {
    struct Case {
        const char* name;
        double angle;
        bool axisAligned;
        int octant;
    };
    // An octant includes its upper limit but not its lower one: 45 degrees is in 0, 90 in 1 and
    // 270 in 5, with 0 itself in octant 0. Only the axis test has a tolerance there, so 4e-5 past
    // a quarter turn still counts as on the axis but already lies in octant 2.
    const Case cases[] = {
        {"zero", 0, true, 0},
        {"just below full turn", kTwoPi - 3e-5, true, 0},
        {"eighth is the lower octant", kPi / 4, false, 0},
        {"quarter", kHalfPi, true, 1},
        {"near quarter", kHalfPi + 4e-5, true, 2},
        {"off quarter", kHalfPi + 1e-4, false, 2},
        {"three quarters", 3 * kHalfPi, true, 5},
        {"350 degrees", deg(350), false, 7},
        {"minus a quarter", -kHalfPi, true, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(angleIsAxisAligned(c.angle), c.axisAligned) << c.name;
        EXPECT_EQ(octantOfAngle(c.angle), c.octant) << c.name;
    }
    // Quadrants include their upper limit in the same way: 90 degrees is in 0 and 180 in 1.
    EXPECT_EQ(quadrantOfAngle(kHalfPi), 0);
    EXPECT_EQ(quadrantOfAngle(kPi), 1);
    EXPECT_EQ(quadrantOfAngle(deg(200)), 2);
    EXPECT_EQ(quadrantOfAngle(deg(300)), 3);
}

TEST(PlaneGeometry, SnapsPointsToFifteenDegreesExactly) {
    const Point centre{10, 20};
    const double r = 7;
    // 352.6 degrees is just past 352.5, the middle between 345 and 360, so it snaps to the
    // horizontal. The distance of 7 is kept, which puts x at 17.
    const Point atZero = snapPointToFifteenDegrees(
        {centre.x + r * std::cos(deg(352.6)), centre.y + r * std::sin(deg(352.6))}, centre);
    EXPECT_NEAR(atZero.x, 17, 1e-12);
    EXPECT_EQ(atZero.y, 20); // exactly horizontal
    // Snapping to the vertical must give the centre's x exactly, so this is compared without a
    // tolerance.
    const Point at90 = snapPointToFifteenDegrees({centre.x + 0.1, centre.y + r}, centre);
    EXPECT_EQ(at90.x, 10);
    // (5, 4.6) lies at about 42.6 degrees and snaps to 45, where both offsets are equal.
    const Point at45 = snapPointToFifteenDegrees({centre.x + 5, centre.y + 4.6}, centre);
    EXPECT_NEAR(at45.x - centre.x, at45.y - centre.y, 1e-12);
    // A point on the centre has no direction to snap and comes back unchanged.
    EXPECT_EQ(snapPointToFifteenDegrees(centre, centre), centre);
}

TEST(PlaneGeometry, LineIntersection) {
    bool found = true, outside = false;
    // A value that no line here passes through by accident, so a write to the point in the
    // parallel case would show.
    Point p{-7, -7};
    lineIntersection(&found, &outside, &p, {0, 0}, {1, 0}, {0, 1}, {1, 1});
    EXPECT_FALSE(found);
    EXPECT_EQ(p, (Point{-7, -7})) << "parallel lines leave the point alone";

    // The lines are treated as endless: they meet at (2, 0), and the outside flag tells that this
    // is beyond the first segment, which ends at x = 1.
    lineIntersection(&found, &outside, &p, {0, 0}, {1, 0}, {2, -1}, {2, 1});
    EXPECT_TRUE(found);
    EXPECT_TRUE(outside);
    EXPECT_EQ(p, (Point{2, 0}));

    lineIntersection(&found, &outside, &p, {0, 0}, {4, 4}, {0, 4}, {4, 0});
    EXPECT_TRUE(found);
    EXPECT_FALSE(outside);
    EXPECT_EQ(p, (Point{2, 2}));
    // Both flags may be null when only the point is wanted.
    lineIntersection(nullptr, nullptr, &p, {0, 0}, {4, 0}, {1, -9}, {1, 9});
    EXPECT_EQ(p, (Point{1, 0}));
}

TEST(PlaneGeometry, DistanceToLineWithFootAndSide) {
    struct Case {
        const char* name;
        Point q, p1, p2;
        double distance;
        Point foot;
        bool outside;
        bool side;
    };
    // Side is true when the point lies to the left of the way from p1 to p2. Where p1 and p2
    // coincide there is no line: the distance is 0, the foot is the point itself and it counts as
    // outside.
    const Case cases[] = {
        {"above horizontal", {5, 3}, {0, 0}, {10, 0}, 3, {5, 0}, false, true},
        {"below horizontal", {5, -3}, {0, 0}, {10, 0}, 3, {5, 0}, false, false},
        {"beyond the end", {12, 3}, {0, 0}, {10, 0}, 3, {12, 0}, true, false},
        {"left of upward line", {-2, 5}, {0, 0}, {0, 10}, 2, {0, 5}, false, true},
        {"diagonal", {0, 2}, {0, 0}, {2, 2}, std::sqrt(2.0), {1, 1}, false, true},
        {"degenerate line", {3, 4}, {1, 1}, {1, 1}, 0, {3, 4}, true, false},
    };
    for (const Case& c : cases) {
        Point foot{};
        bool outside = false, side = false;
        const double d = distanceToLineWithFootAndSide(&foot, &outside, &side, c.q, c.p1, c.p2);
        EXPECT_NEAR(d, c.distance, 1e-12) << c.name;
        EXPECT_NEAR(foot.x, c.foot.x, 1e-12) << c.name;
        EXPECT_NEAR(foot.y, c.foot.y, 1e-12) << c.name;
        EXPECT_EQ(outside, c.outside) << c.name;
        // The side is compared only where the foot lies within the segment; the values given for
        // the other cases are placeholders.
        if (!c.outside) {
            EXPECT_EQ(side, c.side) << c.name;
        }
        EXPECT_NEAR(distanceFromPointToLine(c.q, c.p1, c.p2), c.distance, 1e-12) << c.name;
    }
    // A foot on a horizontal line keeps the line's y exactly, so it is inside the flat box.
    Point foot{};
    // Starts as true, so the false expected below has to be written by the call.
    bool outside = true;
    distanceToLineWithFoot(&foot, &outside, {0.3, 0.7}, {0.1, 0.1}, {0.9, 0.1});
    EXPECT_EQ(foot.y, 0.1);
    EXPECT_FALSE(outside);
    // A tiny line still gives the true foot, not the point moved vertically.
    distanceToLineWithFoot(&foot, nullptr, {10, 0}, {0, 0}, {0, 3e-5});
    EXPECT_NEAR(foot.x, 0, 1e-12);
    EXPECT_NEAR(foot.y, 0, 1e-12);
}

TEST(PlaneGeometry, RectHelpers) {
    struct UnionCase {
        const char* name;
        Rect a, b, expected;
    };
    // Rectangles without width or height still count in this union; only the all-zero one is
    // ignored. A line from x 0 to 10 at y 0 joined with one at x 2 from y 5 to 8 gives 10 by 8,
    // and the bare point (7, 7) stretches the result too.
    const UnionCase unions[] = {
        {"all-zero is ignored", makeRect(0, 0, 0, 0), makeRect(5, 5, 1, 1), makeRect(5, 5, 1, 1)},
        {"flat horizontal and vertical", makeRect(0, 0, 10, 0), makeRect(2, 5, 0, 3), makeRect(0, 0, 10, 8)},
        {"both positive", makeRect(0, 0, 1, 1), makeRect(5, 5, 1, 1), makeRect(0, 0, 6, 6)},
        {"flat second", makeRect(0, 0, 2, 2), makeRect(5, 1, 0, 4), makeRect(0, 0, 5, 5)},
        {"flat first", makeRect(-3, 1, 4, 0), makeRect(0, 0, 2, 2), makeRect(-3, 0, 5, 2)},
        {"point rect", makeRect(7, 7, 0, 0), makeRect(0, 0, 1, 1), makeRect(0, 0, 7, 7)},
    };
    for (const UnionCase& c : unions)
        EXPECT_EQ(unionRectAllowingEmpty(c.a, c.b), c.expected) << c.name;

    // A side of zero becomes 0.001 thick, spread evenly about the old position: 10 - 0.0005 =
    // 9.9995. If both sides are zero the rectangle stays as it is.
    EXPECT_EQ(rectWithMinimumThickness(makeRect(10, 20, 0, 5)), makeRect(9.9995, 20, 0.001, 5));
    EXPECT_EQ(rectWithMinimumThickness(makeRect(10, 20, 5, 0)), makeRect(10, 19.9995, 5, 0.001));
    EXPECT_EQ(rectWithMinimumThickness(makeRect(10, 20, 0, 0)), makeRect(10, 20, 0, 0));

    // Grows only as far as the point needs: x now runs from -1 to 2 and y from 0 to 5. A point on
    // the edge, as on the next line, changes nothing.
    EXPECT_EQ(rectExpandedToPoint(makeRect(0, 0, 2, 2), {-1, 5}), makeRect(-1, 0, 3, 5));
    EXPECT_EQ(rectExpandedToPoint(makeRect(0, 0, 2, 2), {2, 1}), makeRect(0, 0, 2, 2));
    EXPECT_EQ(rectFromTwoPoints({3, 1}, {1, 4}), makeRect(1, 1, 2, 3));
    EXPECT_EQ(rectDiagonalLength(makeRect(1, 1, 3, 4)), 5);
    EXPECT_EQ(farthestCornerDistance({0, 0}, makeRect(0, 0, 3, 4)), 5);

    // The inner rectangle may stick out a little: 0.0005 on each side passes, 0.01 on one side
    // does not. The flat pair after these is refused, although the inner one lies within the outer
    // one's length.
    EXPECT_TRUE(rectContainsRectWithTolerance(makeRect(0, 0, 10, 10), makeRect(-0.0005, 0, 10.001, 10)));
    EXPECT_FALSE(rectContainsRectWithTolerance(makeRect(0, 0, 10, 10), makeRect(-0.01, 0, 5, 5)));
    EXPECT_FALSE(rectContainsRectWithTolerance(makeRect(0, 0, 10, 0), makeRect(1, 0, 1, 0)));
}

TEST(PlaneGeometry, Integers) {
    struct Case {
        std::int64_t i, n, expected;
    };
    // The result is never negative: -12 modulo 5 is 3. A length of 0 gives 0 instead of a division
    // by zero. INT64_MIN has no positive counterpart in 64 bits, so the index must not be negated
    // on the way.
    const Case cases[] = {{-1, 5, 4},  {-5, 5, 0}, {7, 5, 2},        {3, 5, 3},
                          {-12, 5, 3}, {4, 0, 0},  {INT64_MIN, 7, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(wrappedIndex(c.i, c.n), c.expected) << c.i << " of " << c.n;

    // Zero has no logarithm, and 0 is returned for it.
    EXPECT_EQ(floorLog2(0), 0u);
    EXPECT_EQ(floorLog2(1), 0u);
    EXPECT_EQ(floorLog2(1024), 10u);
    EXPECT_EQ(floorLog2(1023), 9u);

    struct Fraction {
        std::int64_t n, d, expectedN, expectedD;
    };
    // Only factors of two are taken out, and not all of them: 8/16 goes through 4/8 and 2/4 to
    // 1/2, but 4/4 stops at 2/2. A numerator of 0 leaves the fraction alone, though 0 could be
    // halved for ever.
    const Fraction fractions[] = {{4, 4, 2, 2},  {6, 16, 3, 8}, {1, 2, 1, 2},
                                  {8, 16, 1, 2}, {3, 7, 3, 7},  {0, 8, 0, 8}};
    for (const Fraction& f : fractions) {
        std::int64_t n = f.n, d = f.d;
        reduceFractionByHalving(&n, &d);
        EXPECT_EQ(n, f.expectedN) << f.n << "/" << f.d;
        EXPECT_EQ(d, f.expectedD) << f.n << "/" << f.d;
    }
}
