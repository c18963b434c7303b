/*
 * Feeds mouse positions one by one to a trail and checks how it reshapes the end of a path under
 * each drawing constraint. The path must already hold the elements to be reshaped, so the helpers
 * start it with a move and a line or curve collapsed onto the first point. Each added point is
 * recorded in the trail and then moves that last element, or for some constraints the one before
 * it too. Long trails are thinned by resampling or halving, and the later tests check that the
 * counts, the bounds and the fitted curve survive this.
 */
#include "geometry/VLDMouseTrail.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// A path as a bezier graphic starts it: a move and a curve with everything on the first point.
Ref<BezierPath> curveStartedAt(Point p) {
    auto path = BezierPath::path();
    path->moveTo(p);
    path->curveTo(p, p, p);
    return path;
}

Ref<BezierPath> lineStartedAt(Point p) {
    auto path = BezierPath::path();
    path->moveTo(p);
    path->lineTo(p);
    return path;
}

struct Curve {
    Point c1, c2, end;
};

// A curve element hands back its two controls first and its end last, whereas curveTo takes the
// end first. The expectation on the kind comes with the read, because the three points mean
// nothing for a line.
Curve lastCurve(const BezierPath& path) {
    Point p[3] = {};
    EXPECT_EQ(path.elementAt(path.elementCount() - 1, p), PathElement::curveTo);
    return {p[0], p[1], p[2]};
}

Point lastPoint(const BezierPath& path) {
    return path.elementEndPoint(path.elementCount() - 1);
}

// A quarter circle of radius 100 about the origin, from (100, 0) at t = 0 to (0, 100) at t = 1.
Point arcPoint(double t) {
    return {100 * std::cos(t * kHalfPi), 100 * std::sin(t * kHalfPi)};
}

} // namespace

TEST(VLDMouseTrail, AFewPointsGiveTheStraightCubic) {
    // Up to four points the fit is not attempted and the controls sit at the thirds of the chord.
    // With four points the stroke ends at (9, 9), so the controls are (3, 3) and (6, 6), although
    // the points in between lie on a parabola.
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        VLDMouseTrail trail;
        trail.setPathConstraint(kVLDPathConstraintFree);
        auto path = curveStartedAt({0, 0});
        for (int k = 0; k < count; ++k)
            trail.addPoint({3.0 * k, k * k * 1.0}, *path);
        const Point end = {3.0 * (count - 1), (count - 1) * (count - 1) * 1.0};
        const Curve c = lastCurve(*path);
        EXPECT_NEAR(c.c1.x, end.x / 3, 1e-12);
        EXPECT_NEAR(c.c1.y, end.y / 3, 1e-12);
        EXPECT_NEAR(c.c2.x, end.x * 2 / 3, 1e-12);
        EXPECT_NEAR(c.c2.y, end.y * 2 / 3, 1e-12);
        EXPECT_EQ(c.end.x, end.x);
        EXPECT_EQ(c.end.y, end.y);
    }
}

TEST(VLDMouseTrail, FreeFitFollowsAnArc) {
    VLDMouseTrail trail;
    trail.setPathConstraint(kVLDPathConstraintFree);
    auto path = curveStartedAt(arcPoint(0));
    const int count = 40;
    // Dividing by count - 1 puts the last of the 40 points at t = 1, the end that the curve is
    // then expected to have.
    for (int k = 0; k < count; ++k)
        trail.addPoint(arcPoint(k / double(count - 1)), *path);
    const Curve c = lastCurve(*path);
    EXPECT_NEAR(c.end.x, 0, 1e-9);
    EXPECT_NEAR(c.end.y, 100, 1e-9);
    auto segment = platform::make<VLDBezSegment>(path.get(), 0);
    // The chord sags 29 from the arc; the fitted curve lies within a few units of it everywhere.
    for (int k = 0; k <= 20; ++k) {
        const Point p = segment->evalAtPercentAlong(k / 20.0);
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 3) << "t = " << k / 20.0;
    }
    // The trail's own measure agrees: far below that of the straight cubic.
    auto straight = platform::make<VLDBezSegment>();
    // The yardstick for the error is a cubic with the same ends whose controls lie on the chord.
    straight->setStart(arcPoint(0));
    straight->setEnd(arcPoint(1));
    straight->setLinearControls();
    straight->setCurved(true);
    EXPECT_LT(trail.fitErrorForBezSeg(*segment), 0.25 * trail.fitErrorForBezSeg(*straight));
}

TEST(VLDMouseTrail, ResamplingKeepsTheFreeTrailBounded) {
    VLDMouseTrail trail;
    trail.setPathConstraint(kVLDPathConstraintFree);
    auto path = curveStartedAt({0, 0});
    std::int64_t largest = 0;
    for (int k = 1; k <= 320; ++k) {
        trail.addPoint({k * 1.0, 20 * std::sin(k / 50.0)}, *path);
        largest = std::max(largest, trail.nMouseTrailPoints());
        // At 48 input points the trail is resampled to 24, half the total. From 300 on each
        // further point brings it back to 150, so the number of points to fit stops growing with
        // the stroke.
        if (k == 47) {
            EXPECT_EQ(trail.nMouseTrailPoints(), 47);
        } else if (k == 48) {
            EXPECT_EQ(trail.nMouseTrailPoints(), 24);
        } else if (k >= 300) {
            EXPECT_EQ(trail.nMouseTrailPoints(), 150) << k;
        }
    }
    EXPECT_EQ(trail.nTotalInputMouseTrailPoints(), 320);
    // After 150 inputs the trail stands at 75 points. It can gain at most 150 more before the
    // total of 300 cuts it to 150, which gives the limit of 225.
    EXPECT_LE(largest, 225);
    const platform::Rect bounds = trail.mouseTrailBounds();
    // The inputs ran from x = 1 to x = 320, and the bounds still cover both ends after repeated
    // resampling.
    EXPECT_DOUBLE_EQ(bounds.origin.x, 1);
    EXPECT_DOUBLE_EQ(bounds.size.width, 319);

    struct Case {
        std::int64_t total, expected;
    };
    // The rule depends on the total input alone. -1 means that no resampling is due at that total,
    // as at 47 and 299; from 300 on the answer stays at 150.
    const Case cases[] = {{47, -1}, {48, 24}, {96, 48}, {150, 75}, {299, -1}, {300, 150}, {1000, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDMouseTrail::rebuildCountForCount(c.total), c.expected) << c.total;
}

TEST(VLDMouseTrail, FullBufferIsHalvedIntoMidpoints) {
    VLDMouseTrail trail;
    trail.setPathConstraint(kVLDPathConstraintLinear);
    auto path = lineStartedAt({0, 0});
    // A linear trail is not resampled by its total, so 511 points are still stored where a free
    // trail would hold 150.
    for (int k = 0; k < 511; ++k)
        trail.addPoint({k * 1.0, 0}, *path);
    EXPECT_EQ(trail.nMouseTrailPoints(), 511);
    // The 512th point fills the buffer, and each pair of neighbours becomes its midpoint: 0 and 1
    // give 0.5, 510 and 511 give 510.5. The total goes on counting inputs, not stored points.
    trail.addPoint({511, 0}, *path);
    EXPECT_EQ(trail.nMouseTrailPoints(), 256);
    EXPECT_EQ(trail.nTotalInputMouseTrailPoints(), 512);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(0).x, 0.5);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(255).x, 510.5);
    // Indexes outside the trail are clamped to its first and last point.
    EXPECT_EQ(trail.mouseTrailPointAtIndex(-3).x, 0.5);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(900).x, 510.5);
    // The line ends at the mouse position itself, not at the last midpoint, 510.5.
    EXPECT_EQ(lastPoint(*path).x, 511);
}

TEST(VLDMouseTrail, EmptyTrailAnswersTheZeroPoint) {
    VLDMouseTrail trail;
    EXPECT_EQ(trail.mouseTrailPointAtIndex(0).x, 0);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(-1).y, 0);
    // A point is stored and then cleared, so that the zero point must come from the count of 0 and
    // not from storage that was never written.
    trail.addMouseTrailPoint({4, 5});
    trail.clear();
    EXPECT_EQ(trail.nMouseTrailPoints(), 0);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(0).x, 0);
    EXPECT_EQ(trail.mouseTrailBounds(), platform::Rect{});
}

TEST(VLDMouseTrail, LinesFollowTheMouse) {
    // Linear: the last line ends at the mouse.
    VLDMouseTrail linear;
    linear.setPathConstraint(kVLDPathConstraintLinear);
    auto path = lineStartedAt({0, 0});
    linear.addPoint({0, 0}, *path);
    linear.addPoint({7, 3}, *path);
    EXPECT_EQ(lastPoint(*path).x, 7);
    EXPECT_EQ(path->elementEndPoint(0).x, 0);

    // Centred: drawn outwards from where the mouse went down.
    VLDMouseTrail centred;
    centred.setPathConstraint(kVLDPathConstraintLinearCentered);
    auto centredPath = lineStartedAt({10, 10});
    centred.addPoint({10, 10}, *centredPath);
    centred.addPoint({14, 13}, *centredPath);
    // The start is the mouse mirrored through (10, 10): 2 * 10 - 14 = 6 and 2 * 10 - 13 = 7.
    EXPECT_EQ(centredPath->elementEndPoint(0).x, 6);
    EXPECT_EQ(centredPath->elementEndPoint(0).y, 7);
    EXPECT_EQ(lastPoint(*centredPath).x, 14);
    EXPECT_EQ(lastPoint(*centredPath).y, 13);

    // A curve as last element is not a line: nothing changes.
    VLDMouseTrail onCurve;
    onCurve.setPathConstraint(kVLDPathConstraintLinear);
    auto curvePath = curveStartedAt({1, 1});
    onCurve.addPoint({9, 9}, *curvePath);
    EXPECT_EQ(lastPoint(*curvePath).x, 1);
}

TEST(VLDMouseTrail, HorizontalOrVerticalLeg) {
    struct Case {
        const char* name;
        Point mouse, expected;
    };
    // The longer extent wins, compared without its sign: for (3, -10) the height of 10 beats the
    // width of 3, so x falls back to the start. The horizontal leg needs a strictly larger width,
    // hence the vertical one at (5, 5).
    const Case cases[] = {
        {"wider than high", {10, 3}, {10, 0}},
        {"higher than wide", {3, -10}, {0, -10}},
        {"a tie gives the vertical leg", {5, 5}, {0, 5}},
    };
    for (const Case& c : cases) {
        VLDMouseTrail trail;
        trail.setPathConstraint(kVLDPathConstraintHorizontalVertical);
        auto path = lineStartedAt({0, 0});
        trail.addPoint(c.mouse, *path);
        EXPECT_EQ(lastPoint(*path).x, c.expected.x) << c.name;
        EXPECT_EQ(lastPoint(*path).y, c.expected.y) << c.name;
    }
}

TEST(VLDMouseTrail, OrthogonalCornerFollowsTheTrail) {
    struct Case {
        const char* name;
        std::vector<Point> trail;
        Point expectedCorner;
    };
    const Case cases[] = {
        {"right, then down", {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}}, {30, 0}},
        {"down, then right", {{0, 0}, {0, 10}, {0, 20}, {10, 20}, {20, 20}, {30, 20}}, {0, 20}},
        // Both routes fit a diagonal equally: the vertical-first corner wins.
        {"a tie", {{0, 0}, {5, 5}, {15, 15}, {20, 20}}, {0, 20}},
    };
    for (const Case& c : cases) {
        VLDMouseTrail trail;
        trail.setPathConstraint(kVLDPathConstraintOrthogonal);
        // The path needs two lines: the end of the first is the corner being chosen, the end of
        // the second the mouse. For a trail from (0, 0) to (30, 20) the candidates are (30, 0),
        // horizontal first, and (0, 20), vertical first; the one nearer to the trail is taken.
        auto path = BezierPath::path();
        path->moveTo(c.trail.front());
        path->lineTo(c.trail.front());
        path->lineTo(c.trail.back());
        for (const Point p : c.trail)
            trail.addPoint(p, *path);
        EXPECT_EQ(path->elementEndPoint(1).x, c.expectedCorner.x) << c.name;
        EXPECT_EQ(path->elementEndPoint(1).y, c.expectedCorner.y) << c.name;
    }
}

TEST(VLDMouseTrail, ContinuousFitAlignsTheJoint) {
    // A previous curve arriving at (100, 0) from below, and a new stroke leaving upwards to the right.
    const auto makePath = [] {
        auto path = BezierPath::path();
        path->moveTo({0, 100});
        path->curveTo({100, 0}, {0, 50}, {100, 60});
        path->curveTo({100, 0}, {100, 0}, {100, 0});
        return path;
    };
    auto path = makePath();
    VLDMouseTrail trail;
    trail.setPathConstraint(kVLDPathConstraintContinuous);
    for (int k = 0; k <= 12; ++k)
        trail.addPoint({100 + 5.0 * k, -0.3 * k * k}, *path);
    // The joint is the end of element 1. The handle before it, previous[1], and the first control
    // of element 2 must lie on one line through it, so fitting the new stroke also turns the
    // handle of the curve before it.
    Point previous[3], current[3];
    path->elementAt(1, previous);
    path->elementAt(2, current);
    const Point joint = previous[2];
    const double in = angleFromPointToPoint(previous[1], joint);
    const double out = angleFromPointToPoint(joint, current[0]);
    EXPECT_LT(std::fabs(signedAngle(normalizedAngleDifference(in, out))), 1e-9);
    // Each handle keeps its length; the previous one was 60 long.
    EXPECT_NEAR(distanceBetweenPoints(previous[1], joint), 60, 1e-9);

    // A short outgoing handle leaves both handles alone.
    auto segment = platform::make<VLDBezSegment>();
    // The outgoing handle is 2.5 long and stands at a right angle to the other one. Were it long
    // enough to align, at least one of the two would have to turn.
    segment->setStart({0, 0});
    segment->setControl1({2.5, 0});
    Point control = {0, 10};
    VLDMouseTrail::makeSegment(*segment, &control);
    EXPECT_EQ(control.y, 10);
    EXPECT_EQ(segment->control1().x, 2.5);
}

TEST(VLDMouseTrail, UnknownConstraintOrEmptyPathChangesNothing) {
    VLDMouseTrail trail;
    trail.setPathConstraint(1234);
    auto path = lineStartedAt({0, 0});
    trail.addPoint({5, 5}, *path);
    // The point is recorded even though no constraint handles it; the path alone stays as it was.
    EXPECT_EQ(trail.nMouseTrailPoints(), 1);
    EXPECT_EQ(lastPoint(*path).x, 0);

    for (const int constraint : {9831, 9832, 9833, 9834, 9835, 9836}) {
        VLDMouseTrail other;
        other.setPathConstraint(constraint);
        auto empty = BezierPath::path();
        // Eight points are more than the four that give the straight cubic, so the free fit also
        // meets a path without a last element to reshape.
        for (int k = 0; k < 8; ++k)
            other.addPoint({k * 2.0, k * 1.0}, *empty);
        EXPECT_TRUE(empty->isEmpty()) << constraint;
    }
}

namespace {

// The largest distance of any stroke point from the path, the path followed to a hundredth of a unit.
double largestDistanceFromPath(const BezierPath& path, const std::vector<Point>& stroke) {
    const Ref<BezierPath> flat = path.flattenedPath(0.01);
    double largest = 0;
    for (const Point q : stroke) {
        double nearest = std::numeric_limits<double>::infinity();
        for (int i = 1; i < flat->elementCount(); ++i) {
            Point a[3] = {}, b[3] = {};
            flat->elementAt(i - 1, a);
            flat->elementAt(i, b);
            Point foot;
            bool outside = false;
            // The distance is to the endless line through both points. When the foot falls outside
            // the piece that would be too small, so the nearer end counts instead.
            double d = distanceToLineWithFoot(&foot, &outside, q, a[0], b[0]);
            if (outside)
                d = std::min(distanceBetweenPoints(q, a[0]), distanceBetweenPoints(q, b[0]));
            nearest = std::min(nearest, d);
        }
        largest = std::max(largest, nearest);
    }
    return largest;
}

} // namespace

// Long strokes that one cubic can follow are followed: the sweeps search only near the last fit and,
// once the trail is resampled, fit samples of the last fit rather than the stroke, which let the curve
// drift far from what was drawn.
TEST(VLDMouseTrail, FreeFitOfALongStrokeStaysNearEveryPoint) {
    struct Case {
        const char* name;
        Point (*at)(double t); // the stroke at t in [0, 1]
        // In path units. The S curve is 300 wide and about 193 high, so a limit of 2 is around one
        // percent of its size.
        double allowed;
    };
    const Case cases[] = {
        {"S curve",
         [](double t) {
             return Point{300 * t, 100 * std::tanh(4 * (t - 0.5))};
         },
         2},
        {"gentle S curve",
         [](double t) {
             return Point{200 * t, 50 * std::sin(kPi * (t - 0.5))};
         },
         2},
        {"quarter circle", [](double t) { return arcPoint(t); }, 1.5},
    };
    for (const Case& c : cases) {
        std::vector<Point> stroke;
        for (int k = 0; k < 400; ++k)
            stroke.push_back(c.at(k / 399.0));
        VLDMouseTrail trail;
        trail.setPathConstraint(kVLDPathConstraintFree);
        const Ref<BezierPath> path = curveStartedAt(stroke.front());
        // The first point is stored without touching the path, which already starts there; fitting
        // begins with the second.
        trail.addMouseTrailPoint(stroke.front());
        for (std::size_t k = 1; k < stroke.size(); ++k)
            trail.addPoint(stroke[k], *path);
        // The whole stroke must remain one move and one curve. Were curves added, a small distance
        // would prove nothing about the fit of a single cubic.
        EXPECT_EQ(path->elementCount(), 2) << c.name;
        EXPECT_LT(largestDistanceFromPath(*path, stroke), c.allowed) << c.name;
        // The resampling still holds the trail to its samples.
        EXPECT_EQ(trail.nMouseTrailPoints(), 150) << c.name;
    }
}
