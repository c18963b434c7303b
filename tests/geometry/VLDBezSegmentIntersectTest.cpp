/*
 * Runs the three intersection finders of a segment on straight and curved pairs and compares them
 * with hand-worked answers or with a separate Newton solver. Each test goes through run(), which
 * picks the finder, or calls a finder directly; the finder appends crossing points to a spec and,
 * when asked, stores split fractions on the segments. Since both are appended to or kept between
 * calls, the tests take a new spec for each run and new segments where fractions are counted. The
 * rest covers the halving depth, crossings of whole paths, the pairing of boxes that may meet, and
 * use from two threads.
 */
#include "geometry/VLDBezIntersection.h"

#include "geometry/BoxSweep.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

using namespace segment_fixtures;

namespace {

// The Bernstein form written out, independent of the segment's own evaluation.
Point at(const VLDBezSegment& s, double t) {
    // A straight segment is read from its two ends alone. The parameter may leave the range 0 to 1
    // here, because the Newton steps and the finite differences below can reach past an end.
    if (s.curved())
        return bernstein(s, t);
    return {s.start().x + t * (s.end().x - s.start().x), s.start().y + t * (s.end().y - s.start().y)};
}

// Reference crossings: a dense grid of both parameters seeds Newton's method on a(u) − b(v) = 0, and
// converged roots closer than 1e-6 in parameter are one.
std::vector<ParameterPair> referenceCrossings(const VLDBezSegment& a, const VLDBezSegment& b) {
    std::vector<ParameterPair> roots;
    // 61 values for each parameter give 3721 starting pairs, so that crossings lying close
    // together are still each reached from some start.
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            double u = double(i) / n, v = double(j) / n;
            bool converged = false;
            for (int k = 0; k < 50; ++k) {
                const Point pa = at(a, u), pb = at(b, v);
                const double fx = pa.x - pb.x, fy = pa.y - pb.y;
                // This is the only way to count as converged. Running out of the 50 steps, or
                // leaving the loop through one of the breaks below, discards the start.
                if (std::hypot(fx, fy) < 1e-11) {
                    converged = true;
                    break;
                }
                // The derivatives are forward differences, which keeps this solver free of the
                // segment's own tangent code. They are slightly inexact, but that only slows the
                // steps: the root itself is judged by the residual above.
                const double h = 1e-7;
                const Point au = at(a, u + h), bv = at(b, v + h);
                const double ax = (au.x - pa.x) / h, ay = (au.y - pa.y) / h;
                // The minus signs come from the equation a(u) - b(v) = 0, whose derivative by v is
                // -b'(v).
                const double bx = -(bv.x - pb.x) / h, by = -(bv.y - pb.y) / h;
                const double det = ax * by - bx * ay;
                // A determinant near zero means parallel tangents, where the division below would
                // throw the step far away. Two curves that merely touch can therefore be missed,
                // so this solver suits pairs that truly cross.
                if (std::fabs(det) < 1e-14)
                    break;
                // Cramer's rule for the 2 by 2 system. Both steps use the residual and derivatives
                // taken at the old pair, so changing u first does not disturb the step for v.
                u -= (fx * by - bx * fy) / det;
                v -= (ax * fy - fx * ay) / det;
                // The margin of a half on either side lets a step overshoot an end and come back,
                // while a start that runs away is given up early.
                if (u < -0.5 || u > 1.5 || v < -0.5 || v > 1.5)
                    break;
            }
            // The slack of 1e-9 keeps a crossing that lies exactly on an end when rounding puts
            // its parameter just outside, such as u = 1 + 1e-12.
            if (!converged || u < -1e-9 || u > 1 + 1e-9 || v < -1e-9 || v > 1 + 1e-9)
                continue;
            // Both parameters have to agree before a root is dropped. A loop that passes twice
            // through one point of the other segment gives two roots with the same v and different
            // u, and both are kept.
            const bool known = std::any_of(roots.begin(), roots.end(), [&](const ParameterPair& r) {
                return std::fabs(r.u - u) < 1e-6 && std::fabs(r.v - v) < 1e-6;
            });
            if (!known)
                roots.push_back({u, v});
        }
    }
    return roots;
}

std::vector<Point> pointsOf(const VLDIntersectionSpec& spec) {
    std::vector<Point> points;
    for (std::int64_t i = 0; i < spec.intersectionCount(); ++i)
        points.push_back(spec.intersectionWithIndex(i));
    return points;
}

// Reaches from -1000 to 1000 on both axes and so covers the segments that are run with the default
// box, which leaves the box without influence there.
const Rect kEverywhere = makeRect(-1000, -1000, 2000, 2000);

enum class Finder { plain, crossOver, combine };
const char* nameOf(Finder f) {
    return f == Finder::plain ? "findIntersections" : f == Finder::crossOver ? "crossOver" : "combine";
}

// The receiver and the argument are not interchangeable: findIntersections and
// findCrossOverIntersections treat the two segments differently, as the tables for straight pairs
// show. Only findIntersections takes its box by pointer and accepts null for no box, so tests that
// need null call it directly.
void run(Finder f, VLDBezSegment& self, VLDBezSegment& other, VLDIntersectionSpec& spec, bool block = false,
         bool splits = false, double limit = 0.01, const Rect& box = kEverywhere) {
    switch (f) {
    case Finder::plain:
        self.findIntersections(other, limit, &box, spec, block, splits);
        break;
    case Finder::crossOver:
        self.findCrossOverIntersections(other, limit, box, spec, block, splits);
        break;
    case Finder::combine:
        self.findCombineIntersections(other, limit, box, spec, block, splits);
        break;
    }
}

constexpr Finder kFinders[] = {Finder::plain, Finder::crossOver, Finder::combine};

} // namespace

TEST(VLDBezSegmentIntersect, HalvingDepthFollowsFlatness) {
    struct Case {
        const char* name;
        Ref<VLDBezSegment> segment;
        double limit;
        double depth;
    };
    // A halving divides the second differences by four, so the depth is 1 + floor(log4(difference
    // / limit)), and 0 when the curve is already within the limit. In the quarter row the ratio is
    // 4 / 1, whose logarithm is exactly 1, and the depth is 2. The capped row has a ratio of 1e15,
    // which would ask for 25 levels without the cap at 12.
    const Case cases[] = {
        {"straight", line({0, 0}, {100, 100}), 0.01, 0},
        {"limit not positive", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), 0, 0},
        {"flat within limit", curve({0, 0}, {1, 0.001}, {2, 0.001}, {3, 0}), 0.01, 0},
        // Second differences 100: ln(100/0.01)/ln 4 = 6.64, so 7 levels.
        {"arch", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), 0.01, 7},
        {"exactly one quarter", curve({0, 0}, {0, 4}, {0, 4}, {0, 0}), 1,
         1 + std::floor(std::log(4.0) / std::log(4.0))},
        {"capped at twelve", curve({0, 0}, {0, 1e9}, {100, 1e9}, {100, 0}), 1e-6, 12},
        {"not a number", curve({0, 0}, {NAN, 1}, {1, 1}, {1, 0}), 0.01, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.segment->intersectionDepthWithMatchLimit(c.limit), c.depth) << c.name;
}

TEST(VLDBezSegmentIntersect, StraightPairsPerFinder) {
    struct Case {
        const char* name;
        Point a0, a1, b0, b1;
        // findIntersections bounds only the receiver and takes the other segment as an endless
        // line; the other two finders need the point on both. In the second row the upright from
        // (5, 1) to (5, 3) misses the receiver, yet its line meets it at (5, 0), hence the counts
        // 1 and 0.
        int plainCount, boundedCount; // findIntersections, then the other two
        Point where;
    };
    // Ends belong to a segment, so a touch at an end counts as a crossing. Parallel segments give
    // nothing, even when they lie on one line and overlap.
    const Case cases[] = {
        {"X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 1, {5, 5}},
        {"off the other's extent", {0, 0}, {10, 0}, {5, 1}, {5, 3}, 1, 0, {5, 0}},
        {"off the receiver's extent", {0, 0}, {4, 0}, {5, -1}, {5, 1}, 0, 0, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, 0, {}},
        {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 0, 0, {}},
        {"touching at an end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, 1, 1, {10, 0}},
    };
    for (const Case& c : cases) {
        for (Finder f : kFinders) {
            VLDIntersectionSpec spec;
            auto a = line(c.a0, c.a1), b = line(c.b0, c.b1);
            run(f, *a, *b, spec);
            const int expected = f == Finder::plain ? c.plainCount : c.boundedCount;
            ASSERT_EQ(spec.intersectionCount(), expected) << c.name << " / " << nameOf(f);
            // Without a crossing there is no index 0 to read, and the expected point in the table
            // is just a default.
            if (expected == 1) {
                EXPECT_NEAR(spec.intersectionWithIndex(0).x, c.where.x, 1e-12) << c.name;
                EXPECT_NEAR(spec.intersectionWithIndex(0).y, c.where.y, 1e-12) << c.name;
            }
        }
    }
}

TEST(VLDBezSegmentIntersect, StraightPairsGiveSplitFractionsPerFinder) {
    struct Case {
        Finder finder;
        Point b0, b1;
        std::vector<double> selfSplits, otherSplits;
    };
    // In the first three rows the crossing is (3, 0): 3 / 10 along the receiver gives 0.3, and (0
    // - (-1)) / (3 - (-1)) gives 0.25 along the other. findCrossOverIntersections records the
    // fraction on the receiver only. In the last row the fraction on the other would be (0 - 1) /
    // (3 - 1) = -0.5, so just the receiver gets one.
    const Case cases[] = {
        {Finder::plain, {3, -1}, {3, 3}, {0.3}, {0.25}},
        {Finder::crossOver, {3, -1}, {3, 3}, {0.3}, {}},
        {Finder::combine, {3, -1}, {3, 3}, {0.3}, {0.25}},
        // The crossing lies beyond the other's end: it cannot be cut there.
        {Finder::plain, {3, 1}, {3, 3}, {0.3}, {}},
    };
    for (const Case& c : cases) {
        auto a = line({0, 0}, {10, 0}), b = line(c.b0, c.b1);
        VLDIntersectionSpec spec;
        run(c.finder, *a, *b, spec, false, true);
        // The sizes are asserted before the loops because the loops index the stored fractions by
        // the expected count.
        ASSERT_EQ(a->splitFractionsAlong().size(), c.selfSplits.size()) << nameOf(c.finder);
        for (std::size_t i = 0; i < c.selfSplits.size(); ++i)
            EXPECT_NEAR(a->splitFractionsAlong()[i], c.selfSplits[i], 1e-12) << nameOf(c.finder);
        ASSERT_EQ(b->splitFractionsAlong().size(), c.otherSplits.size()) << nameOf(c.finder);
        for (std::size_t i = 0; i < c.otherSplits.size(); ++i)
            EXPECT_NEAR(b->splitFractionsAlong()[i], c.otherSplits[i], 1e-12) << nameOf(c.finder);
    }
}

TEST(VLDBezSegmentIntersect, CurvesMatchAnIndependentSolver) {
    struct Case {
        const char* name;
        Ref<VLDBezSegment> a, b;
    };
    const Case cases[] = {
        {"arch across a line", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), line({-10, 40}, {110, 40})},
        {"line across an arch", line({-10, 40}, {110, 40}), curve({0, 0}, {0, 100}, {100, 100}, {100, 0})},
        {"S through a slanted line", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}),
         line({-20, 20}, {120, 180})},
        {"two arches", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}),
         curve({-20, 60}, {40, -30}, {60, -30}, {120, 60})},
        {"loop against an S", curve({0, 0}, {200, 100}, {-100, 100}, {100, 0}),
         curve({0, 60}, {150, 0}, {-50, 0}, {100, 50})},
        // Mirror images crossing at (50, 100), where both are halved: the pieces there only touch.
        {"two S curves", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}),
         curve({100, 0}, {-50, 50}, {150, 150}, {0, 200})},
        {"S grazing a line", line({-20, 20}, {120, 180}), curve({0, 0}, {150, 50}, {-50, 150}, {100, 200})},
        {"no crossing", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), line({0, 90}, {100, 90})},
    };
    for (const Case& c : cases) {
        const std::vector<ParameterPair> expected = referenceCrossings(*c.a, *c.b);
        for (Finder f : kFinders) {
            VLDIntersectionSpec spec;
            // Each finder works on its own copies, so fractions left by the previous finder cannot
            // satisfy the checks below. The table's segments stay unchanged for the reference.
            auto a = c.a->copy(), b = c.b->copy();
            a->setSegValid(true), b->setSegValid(true);
            run(f, *a, *b, spec, false, true, 0.001);
            // The reference has already merged its equal roots, so repeated points in the spec
            // have to be merged too before the two counts can be compared.
            spec.cleanDuplicates();
            ASSERT_EQ(spec.intersectionCount(), std::int64_t(expected.size()))
                << c.name << " / " << nameOf(f);
            // The search runs from the reference to the finder only. Together with the equal
            // counts above this also rules out additional points, as long as the crossings lie
            // further apart than the tolerance.
            for (const ParameterPair& r : expected) {
                const Point truth = at(*c.a, r.u);
                const std::vector<Point> found = pointsOf(spec);
                const bool near = std::any_of(found.begin(), found.end(), [&](Point p) {
                    return std::hypot(p.x - truth.x, p.y - truth.y) < 0.05;
                });
                EXPECT_TRUE(near) << c.name << ": nothing found near (" << truth.x << ", " << truth.y << ")";
                // Each found crossing carries its parameters on both segments.
                const auto closeTo = [](const std::vector<double>& fractions, double t) {
                    return std::any_of(fractions.begin(), fractions.end(),
                                       [t](double f) { return std::fabs(f - t) < 0.002; });
                };
                EXPECT_TRUE(closeTo(a->splitFractionsAlong(), r.u)) << c.name << " u " << r.u;
                EXPECT_TRUE(closeTo(b->splitFractionsAlong(), r.v)) << c.name << " v " << r.v;
            }
        }
    }
}

// A curve and the same curve turned about its own point at t = 1/2 cross there, where both are halved:
// the halves' boxes, chord bands and leaf chords only touch at that point, and rounding parts them by
// about 1e-15. The crossing is found once, whatever the turn, the limit, the finder and the order.
TEST(VLDBezSegmentIntersect, CrossingWhereBothCurvesAreHalved) {
    const Point a[4] = {{-76.718537684226092, -64.620428607341651},
                        {40.728738671964749, -4.5521215882289141},
                        {-9.6467641056221396, 33.109834766889009},
                        {71.420770652180039, 68.896325580948968}};
    const Point middle{10.99352, 11.24363};
    // Turns near a half turn are left out: there the curves truly cross more than once.
    for (int degrees = 15; degrees < 360; degrees += 15) {
        // Leaves out 165, 180 and 195, so 20 of the 23 turns remain. With four limits, three
        // finders and both orders that makes 480 runs.
        if (degrees >= 165 && degrees <= 195)
            continue;
        const auto first = curve(a[0], a[1], a[2], a[3]);
        const Point m = first->evalAtPercentAlong(0.5);
        const double turn = degrees * std::numbers::pi / 180, c = std::cos(turn), s = std::sin(turn);
        Point b[4];
        // Turning the four control points turns the whole curve, because a Bézier curve follows
        // any rotation of its control points. The point m is the fixed centre, so both curves pass
        // through it at t = 1/2.
        for (int i = 0; i < 4; ++i) {
            const Point d = a[i] - m;
            b[i] = {m.x + d.x * c - d.y * s, m.y + d.x * s + d.y * c};
        }
        const auto second = curve(b[0], b[1], b[2], b[3]);
        for (const double limit : {0.1, 0.01, 0.001, 1e-5}) {
            for (Finder f : kFinders) {
                for (bool swapped : {false, true}) {
                    auto self = (swapped ? second : first)->copy(),
                         other = (swapped ? first : second)->copy();
                    VLDIntersectionSpec spec;
                    run(f, *self, *other, spec, false, true, limit);
                    // The count is taken without cleanDuplicates, so the finder itself has to
                    // report this crossing a single time, although up to four pairs of halves
                    // touch there.
                    ASSERT_EQ(spec.intersectionCount(), 1)
                        << degrees << "° limit " << limit << " " << nameOf(f) << (swapped ? " swapped" : "");
                    EXPECT_NEAR(spec.intersectionWithIndex(0).x, middle.x, 1e-5) << degrees;
                    EXPECT_NEAR(spec.intersectionWithIndex(0).y, middle.y, 1e-5) << degrees;
                    ASSERT_EQ(self->splitFractionsAlong().size(), 1u) << degrees;
                    ASSERT_EQ(other->splitFractionsAlong().size(), 1u) << degrees;
                    EXPECT_NEAR(self->splitFractionsAlong()[0], 0.5, 1e-9) << degrees;
                    EXPECT_NEAR(other->splitFractionsAlong()[0], 0.5, 1e-9) << degrees;
                }
            }
        }
    }
}

TEST(VLDBezSegmentIntersect, TangencyRecordsOnlyPointsAtTheTouch) {
    // The arch's top is at y = 75, x = 50.
    auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    auto tangent = line({0, 75}, {100, 75});
    VLDIntersectionSpec spec;
    arch->findIntersections(*tangent, 0.001, nullptr, spec, false, false);
    // Rounding decides whether a mere touch is seen as no, one or two crossings, so the count has
    // only an upper bound. What is fixed is the place: a reported point must lie within 0.5 of the
    // arch's top.
    EXPECT_LE(spec.intersectionCount(), 2);
    for (const Point& p : pointsOf(spec))
        EXPECT_NEAR(std::hypot(p.x - 50, p.y - 75), 0, 0.5);
}

TEST(VLDBezSegmentIntersect, BlockFlagDropsTheJointOnly) {
    // The first segment's end runs across the second's start (the joint of two consecutive segments,
    // as rounding leaves it), and the two also cross far from there.
    auto first = curve({0, 0}, {100, 0}, {100, 100}, {48, 48});
    auto second = curve({48, 52}, {60, 40}, {85, 15}, {100, 0});
    const std::vector<ParameterPair> expected = referenceCrossings(*first, *second);
    // The reference must see exactly two crossings, one of them at the joint. The choice of the
    // joint a few lines down relies on this: if the first root is not the joint, the second one
    // is.
    ASSERT_EQ(expected.size(), 2u);
    // The joint is where the receiver is near its end and the other near its start. The order of
    // the two segments therefore matters when the block flag is set.
    const auto atJoint = [](const ParameterPair& r) { return r.u > 0.92 && r.v < 0.08; };
    ASSERT_EQ(std::count_if(expected.begin(), expected.end(), atJoint), 1);
    const ParameterPair joint = atJoint(expected[0]) ? expected[0] : expected[1];
    const Point jointPoint = at(*first, joint.u);
    for (Finder f : kFinders) {
        VLDIntersectionSpec open, blocked;
        run(f, *first, *second, open, false, false, 0.001);
        // Differs from the run before only in the block flag, so any difference between the two
        // specs comes from that flag.
        run(f, *first, *second, blocked, true, false, 0.001);
        open.cleanDuplicates();
        blocked.cleanDuplicates();
        // Looks for the joint by position rather than by index, since the order of the points in
        // the spec is not part of the check.
        const auto hasJoint = [&](const VLDIntersectionSpec& spec) {
            const std::vector<Point> points = pointsOf(spec);
            return std::any_of(points.begin(), points.end(), [&](Point p) {
                return std::hypot(p.x - jointPoint.x, p.y - jointPoint.y) < 0.05;
            });
        };
        EXPECT_EQ(open.intersectionCount(), 2) << nameOf(f);
        EXPECT_TRUE(hasJoint(open)) << nameOf(f);
        EXPECT_EQ(blocked.intersectionCount(), 1) << nameOf(f);
        EXPECT_FALSE(hasJoint(blocked)) << nameOf(f);
    }
}

TEST(VLDBezSegmentIntersect, WatchBoxMustMeetBothSegments) {
    auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    auto across = line({-10, 40}, {110, 40});
    // Lies far from the arch and from the line, so even a pair that crosses twice must give
    // nothing.
    const Rect missing = makeRect(500, 500, 10, 10);
    for (Finder f : kFinders) {
        VLDIntersectionSpec spec;
        run(f, *arch, *across, spec, false, false, 0.01, missing);
        EXPECT_EQ(spec.intersectionCount(), 0) << nameOf(f);
    }
    VLDIntersectionSpec spec;
    // A null box means no restriction, and both crossings come back.
    arch->findIntersections(*across, 0.01, nullptr, spec, false, false);
    spec.cleanDuplicates();
    EXPECT_EQ(spec.intersectionCount(), 2);
    // A box around only the left crossing keeps the halving to that side.
    VLDIntersectionSpec left;
    // Covers x from -5 to 25 and y from 30 to 50. The arch reaches y = 40 at t of about 0.158,
    // where x is about 6.7, and by symmetry again near x = 93.3, well outside the box.
    const Rect leftBox = makeRect(-5, 30, 30, 20);
    arch->findIntersections(*across, 0.01, &leftBox, left, false, false);
    left.cleanDuplicates();
    ASSERT_EQ(left.intersectionCount(), 1);
    EXPECT_LT(left.intersectionWithIndex(0).x, 25);
}

TEST(VLDBezSegmentIntersect, AtMostNinePairsPerCall) {
    // A curve against itself reversed: neighbouring leaf chords meet at every shared vertex.
    auto a = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    auto b = curve({100, 0}, {100, 100}, {0, 100}, {0, 0});
    std::array<ParameterPair, 64> many{};
    int count = 0;
    // Calls the halving directly, with room for 64 pairs, to prove that this pair of curves yields
    // more than nine. Without that, the limit checked below might never be reached.
    intersectSegmentsByHalving(*a, 8, *b, 8, many, &count, 0, 1, 0, 1, nullptr, a->quickSegBounds(),
                               b->quickSegBounds());
    ASSERT_GT(count, 9);
    VLDIntersectionSpec spec;
    spec.addIntersection({-1, -1}); // finders append, never clear
    a->findCombineIntersections(*b, 0.001, kEverywhere, spec, false, true);
    // One point that was there before plus the nine that a single call may add. The limit counts
    // the pairs of this call, not the size of the spec.
    EXPECT_EQ(spec.intersectionCount(), 10);
    EXPECT_EQ(spec.intersectionWithIndex(0), (Point{-1, -1}));
    EXPECT_EQ(a->splitFractionsAlong().size(), 9u);
}

TEST(VLDBezSegmentIntersect, PathsCrossEachOther) {
    auto square = platform::BezierPath::pathWithRect(makeRect(0, 0, 100, 100));
    auto circle = platform::BezierPath::pathWithOvalInRect(makeRect(50, 50, 100, 100));
    VLDIntersectionSpec spec;
    // A marker that shows whether intersect() appends. It is removed again before the crossings
    // are counted.
    spec.addIntersection({7, 7});
    intersect(*square, *circle, makeRect(-10, -10, 200, 200), spec, 0.001);
    // The spec is not cleared first.
    EXPECT_EQ(spec.intersectionWithIndex(0), (Point{7, 7}));
    spec.clearIntersectionAtIndex(0);
    spec.cleanDuplicates();
    // The circle (centre (100, 100), radius 50) meets the square's right and top edges at x = 100 ± …:
    // (100, 50) and (50, 100).
    ASSERT_EQ(spec.intersectionCount(), 2);
    // Fixes the order for the checks by index: (100, 50) is 50 away from (100, 0), while (50, 100)
    // is about 112 away.
    spec.sortByDistanceFrom({100, 0});
    EXPECT_NEAR(spec.intersectionWithIndex(0).x, 100, 0.05);
    EXPECT_NEAR(spec.intersectionWithIndex(0).y, 50, 0.05);
    EXPECT_NEAR(spec.intersectionWithIndex(1).x, 50, 0.05);
    EXPECT_NEAR(spec.intersectionWithIndex(1).y, 100, 0.05);

    VLDIntersectionSpec none;
    // A path without segments is valid input and simply crosses nothing.
    intersect(*square, *platform::BezierPath::path(), makeRect(-10, -10, 200, 200), none, 0.001);
    EXPECT_EQ(none.intersectionCount(), 0);
}

TEST(VLDBezSegmentIntersect, PairsThatMayCrossComeInLoopOrderAndHoldEveryMeetingPair) {
    const auto segmentsOf = [](const Ref<platform::BezierPath>& path) {
        return VLDBezSegment::segmentsWithControlsForPath(path.get());
    };
    // Builds a closed polygon with n corners on a circle around (cx, 0). The turn shifts the
    // corners, so that two such polygons of similar size meet in many places without sharing their
    // sides.
    const auto polygon = [](double cx, double r, int n, double turn) {
        std::vector<Point> points;
        for (int k = 0; k < n; ++k) {
            const double a = turn + 2 * std::numbers::pi * k / n;
            points.push_back({cx + r * std::cos(a), r * std::sin(a)});
        }
        auto path = platform::BezierPath::path();
        path->appendPoints(points);
        path->closePath();
        return path;
    };
    // A segment whose box is not a number crosses nothing, wherever it stands in the list.
    SegmentList withNaN = segmentsOf(polygon(0, 50, 12, 0));
    withNaN.insert(withNaN.begin() + 3, line({NAN, 0}, {10, 10}));
    struct Case {
        const char* name;
        SegmentList a, b;
    };
    const Case cases[] = {
        {"few pairs", segmentsOf(platform::BezierPath::pathWithRect(makeRect(0, 0, 10, 10))),
         segmentsOf(platform::BezierPath::pathWithRect(makeRect(5, 5, 10, 10)))},
        {"many pairs", segmentsOf(polygon(0, 100, 64, 0)),
         segmentsOf(polygon(3, 100, 64, std::numbers::pi / 64))},
        {"many pairs, the second list longer", segmentsOf(polygon(0, 100, 24, 0)),
         segmentsOf(polygon(1, 100, 200, 0.01))},
        {"a box that is not a number", withNaN, segmentsOf(polygon(2, 50, 40, 0.05))},
        {"nothing on one side", segmentsOf(polygon(0, 50, 12, 0)), {}},
    };
    for (const Case& test : cases) {
        const auto pairs = segmentPairsThatMayCross(test.a, test.b);
        // Loop order means ascending by the first index and then by the second, as two nested
        // loops would visit the pairs. The search for equal neighbours and the binary search below
        // both depend on it.
        EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end())) << test.name;
        EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end()) << test.name;
        std::size_t meeting = 0;
        for (std::size_t i = 0; i < test.a.size(); ++i) {
            for (std::size_t j = 0; j < test.b.size(); ++j) {
                // Trying every pair gives the reference. The list may hold additional pairs,
                // because it names candidates only, but a pair whose boxes meet must not be
                // absent.
                if (!platform::intersectsRect(test.a[i]->quickSegBounds(), test.b[j]->quickSegBounds()))
                    continue;
                ++meeting;
                EXPECT_TRUE(std::binary_search(pairs.begin(), pairs.end(), std::pair{i, j}))
                    << test.name << ": " << i << ", " << j;
            }
        }
        EXPECT_GE(pairs.size(), meeting) << test.name;
        // The size is tested first so that index 3 exists. Only the list with the inserted segment
        // has a start that is not a number there, and that segment may not appear in any pair.
        if (test.a.size() > 3 && std::isnan(test.a[3]->start().x)) {
            EXPECT_TRUE(std::none_of(pairs.begin(), pairs.end(), [](const auto& p) { return p.first == 3; }));
        }
    }
}

TEST(VLDBezSegmentIntersect, FewBoxesPairAsTheSweepPairsThem) {
    // Few boxes are paired by trying every pair, many by the sweep. The same boxes, once among a crowd of
    // boxes that meet nothing, go through the sweep and must pair alike: boxes that touch, share a side,
    // lie apart by less or more than the rounding allowed (a millionth of the largest coordinate), or
    // have no size.
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* name;
        std::vector<Rect> a, b;
        Pairs expected;
    };
    // In each row the coordinates reach 100, give or take the tiny gap. At that size a gap of 5e-8
    // still pairs and one of 2e-7 does not. Boxes without width or height pair like others when
    // they touch.
    const Case cases[] = {
        {"corners touching", {makeRect(0, 0, 10, 10)}, {makeRect(10, 10, 90, 90)}, {{0, 0}}},
        {"a side shared",
         {makeRect(0, 0, 50, 100), makeRect(50, 0, 50, 100)},
         {makeRect(50, 0, 50, 100)},
         {{0, 0}, {1, 0}}},
        {"apart within the rounding", {makeRect(0, 0, 10, 10)}, {makeRect(10 + 5e-8, 0, 90, 100)}, {{0, 0}}},
        {"apart beyond the rounding", {makeRect(0, 0, 10, 10)}, {makeRect(10 + 2e-7, 0, 90, 100)}, {}},
        {"below, within the rounding",
         {makeRect(0, 0, 100, 10)},
         {makeRect(0, 10 + 5e-8, 100, 90)},
         {{0, 0}}},
        {"a box of no size on a side",
         {makeRect(20, 20, 0, 0), makeRect(0, 0, 100, 100)},
         {makeRect(20, 0, 0, 50), makeRect(60, 60, 1, 1)},
         {{0, 0}, {1, 0}, {1, 1}}},
        {"nested and apart",
         {makeRect(0, 0, 100, 100), makeRect(40, 40, 5, 5), makeRect(90, 0, 10, 5)},
         {makeRect(41, 41, 1, 1), makeRect(0, 90, 5, 10)},
         {{0, 0}, {0, 1}, {1, 0}}},
    };
    // One scratch serves all calls, small and large in turn, so anything left over from an earlier
    // call must not show in a later result.
    BoxSweepScratch scratch;
    for (const Case& test : cases) {
        Pairs few, swept;
        boxPairsThatMayCross(test.a, test.b, scratch, few);
        EXPECT_EQ(few, test.expected) << test.name;
        // The crowd sits at the far corner of the same range, so that the allowed rounding stays the same.
        std::vector<Rect> crowded = test.a;
        // The crowd is added behind the real boxes, which keeps their indices and lets the two
        // lists be compared directly. Its boxes are points at (-100, -100), while the boxes of the
        // second list start at 0 or above, so none of them pairs.
        crowded.insert(crowded.end(), 1100, makeRect(-100, -100, 0, 0));
        boxPairsThatMayCross(crowded, test.b, scratch, swept);
        EXPECT_EQ(swept, few) << test.name;
    }
}

TEST(VLDBezSegmentIntersect, FindersOnTwoThreadsAgree) {
    // Each round builds its own segments and spec, so the threads share nothing through the test
    // itself. State shared inside the finders would show as a difference. Only the points of the
    // last round are kept.
    const auto work = [](std::vector<Point>* out) {
        for (int k = 0; k < 200; ++k) {
            auto a = curve({0, 0}, {200, 100}, {-100, 100}, {100, 0});
            auto b = curve({0, 60}, {150, 0}, {-50, 0}, {100, 50});
            VLDIntersectionSpec spec;
            a->findIntersections(*b, 0.001, nullptr, spec, false, false);
            *out = pointsOf(spec);
        }
    };
    std::vector<Point> one, two, alone;
    std::thread first(work, &one), second(work, &two);
    // Both threads must have finished before their vectors are read. The comparison with the run
    // on a single thread is exact, without a tolerance.
    first.join(), second.join();
    work(&alone);
    EXPECT_EQ(one, alone);
    EXPECT_EQ(two, alone);
}
