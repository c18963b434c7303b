/*
 * Cuts lines and cubic curves with a straight knife and compares the answers with crossings found
 * separately. A knife is loaded from a two-point path, then asked about one segment of a target
 * path or about the first segment it cuts; the result code says whether its point and curve
 * parameter mean anything. The reference side evaluates the cubic itself and bisects sign changes,
 * sharing no code with the knife. One sweep runs this comparison over pseudo-random curves from a
 * fixed seed. The last test covers conversion to polar coordinates and back.
 */
#include "geometry/VLDIntersect.h"

#include "geometry/VLDPolar.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

Ref<BezierPath> knifePath(Point a, Point b) {
    auto path = BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    return path;
}

Ref<BezierPath> curvePath(Point p0, Point p1, Point p2, Point p3) {
    auto path = BezierPath::path();
    path->moveTo(p0);
    // curveTo takes the end point first and the controls after it, while this helper takes the
    // four points in curve order.
    path->curveTo(p3, p1, p2);
    return path;
}

Point bernstein(const Point (&p)[4], double t) {
    const double u = 1 - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    Point r{};
    for (int i = 0; i < 4; ++i)
        r.x += w[i] * p[i].x, r.y += w[i] * p[i].y;
    return r;
}

// Parameters where the cubic crosses the infinite line a–b: sign changes of the side test on a dense
// grid, each refined by bisection.
std::vector<double> referenceRoots(const Point (&p)[4], Point a, Point b) {
    // A cross product whose sign tells on which side of the line the curve point lies. Its size
    // grows with the length of a–b, so only the sign is used.
    const auto side = [&](double t) {
        const Point q = bernstein(p, t);
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    std::vector<double> roots;
    const int n = 2000;
    for (int k = 0; k < n; ++k) {
        double lo = double(k) / n, hi = double(k + 1) / n;
        // Zero counts as not positive, so a root exactly on a grid point is found in one cell and
        // not in two. A curve that only touches the line, or crosses it twice within one cell, is
        // not reported.
        if ((side(lo) > 0) == (side(hi) > 0))
            continue;
        // The end that shares the midpoint's side is replaced, so the sign change stays between lo
        // and hi. Eighty halvings of a cell of 1/2000 go down to the resolution of a double.
        for (int i = 0; i < 80; ++i) {
            const double m = (lo + hi) / 2;
            ((side(m) > 0) == (side(lo) > 0) ? lo : hi) = m;
        }
        roots.push_back((lo + hi) / 2);
    }
    return roots;
}

} // namespace

TEST(VLDIntersect, KnifeLineKinds) {
    struct Case {
        const char* name;
        Point a, b;
        bool vertical, horizontal;
        double slope, intercept;
    };
    // A difference of 0.0009 between the ends still counts as none, so the first line is
    // horizontal with slope 0. The steep line has slope 20 / 0.002 = 10000 and is flagged
    // vertical, yet keeps that slope. Two equal points are vertical, not horizontal.
    const Case cases[] = {
        {"horizontal", {0, 0}, {10, 0.0009}, false, true, 0, 0},
        {"vertical", {3, 0}, {3.0009, 10}, true, false, 0, 0},
        {"slanted", {0, 1}, {10, 21}, false, false, 2, 1},
        {"steep counts as vertical", {0, 0}, {0.002, 20}, true, false, 10000, 0},
        {"a point is vertical", {4, 4}, {4, 4}, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        VLDIntersect knife;
        knife.setIntersectLine(*knifePath(c.a, c.b));
        EXPECT_EQ(knife.verticalKnifeLine(), c.vertical) << c.name;
        EXPECT_EQ(knife.horizontalKnifeLine(), c.horizontal) << c.name;
        EXPECT_NEAR(knife.knifeSlope(), c.slope, 1e-6) << c.name;
        EXPECT_NEAR(knife.yKnifeIntercept(), c.intercept, 1e-12) << c.name;
        EXPECT_EQ(knife.knifeLineP1(), c.a) << c.name;
    }
    VLDIntersect knife;
    knife.setIntersectLine(*knifePath({0, 1}, {10, 21}));
    // Loading a knife sets the intersection to its first end, so this point says nothing until a
    // query has answered found.
    EXPECT_EQ(knife.intersection(), (Point{0, 1}));
    // Slope 2 and intercept 1 give 2 * 2 + 1 = 5.
    EXPECT_EQ(knife.yKnifeLineAtX(2), 5);
    // Too short a path changes nothing; a path that is not a move and a line keeps the knife's ends but
    // drops its slope and flags.
    auto single = BezierPath::path();
    single->moveTo({5, 5});
    knife.setIntersectLine(*single);
    EXPECT_EQ(knife.knifeSlope(), 2);
    knife.setIntersectLine(*curvePath({0, 0}, {1, 1}, {2, 2}, {3, 0}));
    EXPECT_EQ(knife.knifeSlope(), 0);
    EXPECT_EQ(knife.yKnifeIntercept(), 0);
    EXPECT_EQ(knife.knifeLineP2(), (Point{10, 21}));
    // Clearing drops the ends as well, and marks the search's guess as not evaluated.
    knife.clearIntersect();
    EXPECT_EQ(knife.knifeLineP2(), Point{});
    EXPECT_EQ(knife.estimateRange().guess.s, VLDIntersect::kNotEvaluated);
}

// Walks through the result codes. A target that starts or ends on an end of the knife, or has no
// length, is not loaded at all, which differs from a target that was searched without a crossing.
TEST(VLDIntersect, ResultCodesOnSegments) {
    struct Case {
        const char* name;
        Point knifeA, knifeB;
        Ref<BezierPath> target;
        VLDIntersectCode code;
        Point where;
        double u;
    };
    // The point and parameter are read only for found; elsewhere they are fillers. The slanted
    // pair meets where y = x and x + y = 8, at (4, 4), halfway along the target. The end at
    // 10.00005 shows that touching a knife end allows a small tolerance.
    const Case cases[] = {
        {"crossing", {0, 0}, {10, 0}, knifePath({5, -5}, {5, 5}), VLDIntersectCode::found, {5, 0}, 0.5},
        {"beyond the knife's extent",
         {0, 0},
         {10, 0},
         knifePath({15, -5}, {15, 5}),
         VLDIntersectCode::none,
         {},
         0},
        {"end on a knife end",
         {0, 0},
         {10, 0},
         knifePath({5, -5}, {10.00005, 0}),
         VLDIntersectCode::notLoaded,
         {},
         0},
        {"start on a knife end",
         {0, 0},
         {10, 0},
         knifePath({0, 0}, {5, 5}),
         VLDIntersectCode::notLoaded,
         {},
         0},
        {"no length", {0, 0}, {10, 0}, knifePath({5, 5}, {5, 5}), VLDIntersectCode::notLoaded, {}, 0},
        {"curve on one side",
         {0, 0},
         {10, 0},
         curvePath({0, 1}, {3, 9}, {6, 9}, {10, 1}),
         VLDIntersectCode::none,
         {},
         0},
        {"vertical knife",
         {5, -10},
         {5, 10},
         knifePath({0, 2}, {10, 2}),
         VLDIntersectCode::found,
         {5, 2},
         0.5},
        {"slanted knife", {0, 0}, {10, 10}, knifePath({0, 8}, {8, 0}), VLDIntersectCode::found, {4, 4}, 0.5},
        // A curve 1e20 units tall: no parameter puts it within 0.05 of the line.
        {"not converged",
         {-1e21, 0},
         {1e21, 0},
         curvePath({0, -1e20}, {1e15, 3e20}, {-1e15, -2e20}, {0, 1.3e20}),
         VLDIntersectCode::notConverged,
         {},
         0},
    };
    for (const Case& c : cases) {
        VLDIntersect knife;
        knife.setIntersectLine(*knifePath(c.knifeA, c.knifeB));
        const VLDIntersectCode code = knife.intersectsWithPath(*c.target, 0);
        // Compared as integers, so that a failure prints readable numbers.
        EXPECT_EQ(static_cast<int>(code), static_cast<int>(c.code)) << c.name;
        if (code == VLDIntersectCode::found) {
            EXPECT_NEAR(knife.intersection().x, c.where.x, 0.05) << c.name;
            EXPECT_NEAR(knife.intersection().y, c.where.y, 0.05) << c.name;
            EXPECT_NEAR(knife.uCut(), c.u, 0.01) << c.name;
        }
    }
}

TEST(VLDIntersect, CurvesCrossWhereAnIndependentSolverSays) {
    struct Case {
        const char* name;
        Point p[4];
        Point knifeA, knifeB;
    };
    // The first arch has height 300 * t * (1 - t), which reaches 40 at t of about 0.158 and 0.842;
    // either crossing is accepted. The knives are long enough for the crossings to lie inside
    // them, because the reference works with the endless line.
    const Case cases[] = {
        {"arch across a horizontal knife (two crossings)",
         {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
         {-10, 40},
         {110, 40}},
        {"arch across a vertical knife", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {30, -10}, {30, 120}},
        {"S across a slanted knife", {{0, 0}, {150, 50}, {-50, 150}, {100, 200}}, {-20, 20}, {120, 180}},
        {"loop across a slanted knife", {{0, 0}, {200, 100}, {-100, 100}, {100, 0}}, {0, 10}, {100, 60}},
        {"steep line", {{0, 0}, {30, 30}, {60, 60}, {90, 90}}, {0, 90}, {90, 0}},
        {"a curve a hundred million units tall",
         {{0, -1e8}, {1e3, 3e8}, {-1e3, -2e8}, {0, 1.3e8}},
         {-1e9, 0},
         {1e9, 0}},
    };
    for (const Case& c : cases) {
        VLDIntersect knife;
        knife.setIntersectLine(*knifePath(c.knifeA, c.knifeB));
        const std::vector<double> roots = referenceRoots(c.p, c.knifeA, c.knifeB);
        // Without a reference root the search for the nearest one would say nothing about the
        // answer.
        ASSERT_FALSE(roots.empty()) << c.name;
        const VLDIntersectCode code = knife.intersectsWithPath(*curvePath(c.p[0], c.p[1], c.p[2], c.p[3]), 0);
        ASSERT_EQ(code, VLDIntersectCode::found) << c.name;
        // The crossing is within the error limit of the knife line and next to one true crossing.
        EXPECT_LT(std::fabs(knife.errorAtU(knife.uCut())), 0.05) << c.name;
        // Two parameters between 0 and 1 cannot be further apart than this, so any root replaces
        // it.
        double nearest = 1;
        for (const double r : roots)
            nearest = std::min(nearest, std::fabs(r - knife.uCut()));
        EXPECT_LT(nearest, 0.005) << c.name;
        // The reported point has to be the curve's point at the reported parameter, not merely one
        // near the knife.
        const Point onCurve = bernstein(c.p, knife.uCut());
        EXPECT_NEAR(knife.intersection().x, onCurve.x, 1e-9) << c.name;
        EXPECT_NEAR(knife.intersection().y, onCurve.y, 1e-9) << c.name;
    }
}

// The knife answers a crossing that lies inside it whenever there is one, and the point it answers lies
// on its line: the curve's own crossing, not a point where the bracket of the search happened to be
// narrow. Random curves and knives (vertical, horizontal and slanted) against crossings found by
// bisection on a dense grid; those within 1e-3 of a knife end, where the two may disagree, are left out.
TEST(VLDIntersect, FindsTheCrossingOnItsLine) {
    // A curve whose end control lies on its end, so that it creeps to the line: the search made no
    // headway against the knife at its side.
    {
        VLDIntersect knife;
        knife.setIntersectLine(*knifePath({78.647954885662585, -145.97}, {78.647954885662585, 52.49}));
        // With the last control on the end point the curve's speed falls to zero there, so x
        // changes very slowly as the parameter nears 1.
        const Point end{80.25689622936784, -46.281229061986849};
        const auto target = curvePath({-97.031385872461541, 3.7599576602023888},
                                      {56.608538623791503, -48.858520167886546}, end, end);
        ASSERT_EQ(knife.intersectsWithPath(*target, 0), VLDIntersectCode::found);
        EXPECT_NEAR(knife.uCut(), 0.8628457, 1e-6);
        EXPECT_NEAR(knife.intersection().x, 78.647954885662585, 1e-6);
        EXPECT_NEAR(knife.intersection().y, -46.277618, 1e-5);
    }
    // A fixed seed, so each run sees the same 600 trials and a reported trial number can be
    // repeated.
    unsigned long long state = 12345;
    const auto random = [&state](double low, double high) {
        // Unsigned arithmetic wraps modulo 2^64, which the generator relies on. The upper 53 bits
        // divided by 2^53 give a fraction from 0 up to but not including 1, all of which a double
        // holds exactly.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    int withCrossing = 0;
    for (int trial = 0; trial < 600; ++trial) {
        Point p[4];
        // Values in braces are evaluated from left to right, so the draws fall to x and y in the
        // same order under any compiler.
        for (Point& q : p)
            q = {random(-100, 100), random(-100, 100)};
        Point a{random(-100, 100), random(-150, 150)}, b{random(-100, 100), random(-150, 150)};
        // Of every three trials one knife is made vertical, one horizontal and one stays slanted.
        // The draws happen before this, so the sequence does not depend on the kind.
        if (trial % 3 == 0)
            b.x = a.x;
        else if (trial % 3 == 1)
            b.y = a.y;
        const Point d = b - a;
        // Position of a curve point along the knife: 0 at a, 1 at b, outside that range beyond its
        // ends.
        const auto along = [&](double t) {
            const Point q = bernstein(p, t);
            return ((q.x - a.x) * d.x + (q.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
        };
        // Signed distance from the endless line in drawing units; dividing by the knife's length
        // makes it comparable with an error limit.
        const auto offset = [&](double t) {
            const Point q = bernstein(p, t);
            return (d.x * (q.y - a.y) - d.y * (q.x - a.x)) / std::hypot(d.x, d.y);
        };
        std::vector<double> inside;
        bool unclear = false;
        // The roots belong to the endless line. Only those strictly between the knife's ends are
        // crossings it has to find; one too close to an end makes the whole trial unclear.
        for (const double r : referenceRoots(p, a, b)) {
            const double s = along(r);
            unclear = unclear || std::fabs(s) < 1e-3 || std::fabs(s - 1) < 1e-3;
            if (s > 0 && s < 1)
                inside.push_back(r);
        }
        // A curve that comes within the error limit of the line without crossing it may be answered.
        double closest = INFINITY;
        for (int k = 0; k <= 2000; ++k)
            closest = std::min(closest, std::fabs(offset(k / 2000.0)));
        // The 0.1 leaves a margin over the limit of 0.05, since the grid can miss the closest
        // point. The distance is to the endless line, so a curve crossing it outside the knife is
        // skipped as well when a grid point comes this near.
        if (unclear || (inside.empty() && closest < 0.1))
            continue;
        VLDIntersect knife;
        knife.setIntersectLine(*knifePath(a, b));
        const VLDIntersectCode code = knife.intersectsWithPath(*curvePath(p[0], p[1], p[2], p[3]), 0);
        if (inside.empty()) {
            EXPECT_EQ(code, VLDIntersectCode::none) << "trial " << trial;
            continue;
        }
        ++withCrossing;
        ASSERT_EQ(code, VLDIntersectCode::found) << "trial " << trial;
        // Much tighter than the limit of 0.05: being near the line is not enough, the answer has
        // to be the crossing itself.
        EXPECT_LT(std::fabs(offset(knife.uCut())), 1e-6) << "trial " << trial;
        double nearest = 1;
        for (const double r : inside)
            nearest = std::min(nearest, std::fabs(r - knife.uCut()));
        EXPECT_LT(nearest, 1e-6) << "trial " << trial;
    }
    // Trials are skipped above, so this makes sure that enough of them reached the comparison.
    EXPECT_GT(withCrossing, 100) << "the sweep must hold crossings to test";
}

// A segment is named by the element it starts from and runs to the point of the next element. The
// knife stands at x = 55, so the first subpath, which ends at x = 10, is passed over.
TEST(VLDIntersect, FirstCutSegmentOfAPath) {
    VLDIntersect knife;
    knife.setIntersectLine(*knifePath({55, -1}, {55, 20}));
    auto single = BezierPath::path();
    single->moveTo({1, 1});
    // A lone move has no second element to form a segment with.
    EXPECT_EQ(knife.segmentIntersectWithPath(*single), platform::kNotFound);

    // Two closed subpaths; the second's closing segment runs back to its own start (50, 0).
    auto path = BezierPath::path();
    path->moveTo({0, 0}), path->lineTo({10, 0}), path->closePath();
    path->moveTo({50, 0}), path->lineTo({60, 0}), path->lineTo({60, 10}), path->closePath();
    ASSERT_EQ(path->elementAt(6), platform::PathElement::closePath);
    // The bottom edge starts on the knife's line at its middle, y = 0: the first cut.
    EXPECT_EQ(knife.segmentIntersectWithPath(*path), 3u);
    // Element 5 ends at (60, 10) and is followed by the close, so the segment returns to (50, 0)
    // and passes x = 55 at y = 5. Returning to the first subpath's start would give another
    // height.
    EXPECT_EQ(knife.intersectsWithPath(*path, 5), VLDIntersectCode::found);
    EXPECT_NEAR(knife.intersection().x, 55, 0.05);
    EXPECT_NEAR(knife.intersection().y, 5, 0.05);
    // A close element starts nothing; past the last element nothing loads.
    EXPECT_EQ(knife.intersectsWithPath(*path, 2), VLDIntersectCode::notLoaded);
    EXPECT_EQ(knife.intersectsWithPath(*path, 7), VLDIntersectCode::notLoaded);
    EXPECT_EQ(knife.intersectsWithPath(*path, -1), VLDIntersectCode::notLoaded);
}

// The cut at 1.5 lies exactly between the even points 0 and 3, and the later one wins. Only the
// point is moved: the parameter still describes the original cut, so the two no longer belong
// together afterwards.
TEST(VLDIntersect, EvenCutTakesTheLaterOfEquallyNearPoints) {
    VLDIntersect knife;
    knife.setIntersectLine(*knifePath({1.5, -5}, {1.5, 5}));
    auto target = knifePath({0, 0}, {12, 0});
    ASSERT_EQ(knife.intersectsWithPath(*target, 0), VLDIntersectCode::found);
    ASSERT_NEAR(knife.intersection().x, 1.5, 1e-9);
    const double u = knife.uCut();
    knife.adjustToEvenCutWithPath(*target, 0);
    EXPECT_EQ(knife.intersection(), (Point{3, 0}));
    EXPECT_EQ(knife.uCut(), u);
}

TEST(VLDPolar, PointsToPolarAndBack) {
    struct Case {
        Point p, centre;
        double radius, angle;
    };
    // Angles run from 0 up to a full turn, so straight down is 1.5 pi and not -0.5 pi. A point on
    // the centre gets radius 0 and angle 0. In the last case the offset from the centre is (-1,
    // 1), which gives the square root of 2 and 0.75 pi.
    const Case cases[] = {
        {{3, 4}, {0, 0}, 5, std::atan2(4.0, 3.0)},
        {{0, -2}, {0, 0}, 2, 1.5 * M_PI},
        {{7, 7}, {7, 7}, 0, 0},
        {{4, 6}, {5, 5}, std::sqrt(2.0), 0.75 * M_PI},
    };
    for (const Case& c : cases) {
        const auto polar = VLDPolar::polarWithPoint(c.p, c.centre);
        EXPECT_NEAR(polar->rPolar(), c.radius, 1e-12);
        EXPECT_NEAR(polar->angleRdn(), c.angle, 1e-12);
        // The centre is not passed to any other call, so the way back needs the same one again.
        const Point back = polar->pointWithCenter(c.centre);
        EXPECT_NEAR(back.x, c.p.x, 1e-12);
        EXPECT_NEAR(back.y, c.p.y, 1e-12);
    }
    VLDPolar fresh;
    EXPECT_EQ(fresh.rPolar(), 0);
    // Radius 2 at a quarter turn around (1, 1) leads to (1, 3).
    fresh.setRPolar(2), fresh.setAngleRdn(M_PI / 2);
    EXPECT_NEAR(fresh.pointWithCenter({1, 1}).x, 1, 1e-12);
    EXPECT_NEAR(fresh.pointWithCenter({1, 1}).y, 3, 1e-12);
}
