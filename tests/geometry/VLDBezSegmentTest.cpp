/*
 * Checks the evaluation, cutting, measuring, bounding, copying and pooled halving of segments
 * against values worked out separately. Helpers at the top integrate a curve's speed for its arc
 * length and sample it densely for its box, and several tests run one table of awkward curves
 * through them. Other tests use small tables of named cases that can be followed by hand. Two
 * kinds of state outlive a call: the installed wall builder, which its test must take out again,
 * and the halving pool, which belongs to a thread and must be reset before its order of pairs is
 * known.
 */
#include "geometry/VLDBezSegment.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/HalvingPool.h"
#include "geometry/VLDBezSolve.h"
#include "geometry/WallHooks.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

using namespace segment_fixtures;

namespace {

// Independent reference: arc length by adaptive 7-point
// Gauss-Legendre quadrature of the speed.
double speed(const VLDBezSegment& s, double t) {
    const double u = 1 - t;
    const Point p[4] = {s.start(), s.control1(), s.control2(), s.end()};
    // The derivative of a cubic weighs the three edges of the control polygon by u², 2ut and t²,
    // times 3. It uses the controls without asking curved(), so this reference suits curved
    // segments and not a straight one whose controls were moved.
    const double dx =
        3 * (u * u * (p[1].x - p[0].x) + 2 * u * t * (p[2].x - p[1].x) + t * t * (p[3].x - p[2].x));
    const double dy =
        3 * (u * u * (p[1].y - p[0].y) + 2 * u * t * (p[2].y - p[1].y) + t * t * (p[3].y - p[2].y));
    return std::hypot(dx, dy);
}

// Maps the nodes from [-1, 1] to [a, b]. The weights add up to 2, so a constant speed c gives 2c ·
// (b - a) / 2 = c(b - a). x[i] and w[i] belong together, so both arrays must keep the same order.
double gauss7(const VLDBezSegment& s, double a, double b) {
    static const double x[7] = {0,
                                0.4058451513773972,
                                -0.4058451513773972,
                                0.7415311855993945,
                                -0.7415311855993945,
                                0.9491079123427585,
                                -0.9491079123427585};
    static const double w[7] = {0.4179591836734694, 0.3818300505051189, 0.3818300505051189,
                                0.2797053914892766, 0.2797053914892766, 0.1294849661688697,
                                0.1294849661688697};
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += w[i] * speed(s, mid + half * x[i]);
    return sum * half;
}

// Takes the sum over two halves once it agrees with the estimate over the whole interval, else
// measures the halves in the same way; the depth bounds this where rounding keeps them apart. The
// defaults cover the whole curve, and b = t gives the length from the start to t.
double arcLength(const VLDBezSegment& s, double a = 0, double b = 1, int depth = 0) {
    const double whole = gauss7(s, a, b);
    const double m = (a + b) / 2;
    const double parts = gauss7(s, a, m) + gauss7(s, m, b);
    if (depth > 30 || std::fabs(parts - whole) < 1e-13 * std::max(1.0, whole))
        return parts;
    return arcLength(s, a, m, depth + 1) + arcLength(s, m, b, depth + 1);
}

// The exact box from a dense sampling is a lower bound; the true box lies within this of it.
Rect sampledBounds(const VLDBezSegment& s) {
    // Starts from a point of the curve and not from the origin, which would stretch the box of
    // "tiny", near (5, 5), to (0, 0).
    Point p = s.evalAtPercentAlong(0);
    double x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int k = 1; k <= 100000; ++k) {
        p = s.evalAtPercentAlong(k / 100000.0);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

constexpr double kArc = 0.5522847498307936; // quarter circle control distance

struct BezSegmentCurve {
    const char* name;
    Point p0, p1, p2, p3;
};

// Sizes run from about 0.004 to several 1e5, so several tests scale their tolerances to the curve.
// The near cusp almost stops at t = 0.5: its x speed is 0 there and its y speed 3 · 0.25 · 0.001 =
// 0.00075.
const BezSegmentCurve kCurves[] = {
    {"quarter circle", {100, 0}, {100, 100 * kArc}, {100 * kArc, 100}, {0, 100}},
    {"s-curve", {0, 0}, {300, 50}, {-200, 150}, {100, 200}},
    {"loop", {0, 0}, {200, 100}, {-100, 100}, {100, 0}},
    {"near cusp", {0, 0}, {100, 100}, {0, 100}, {100, 0.001}},
    {"flat wiggle", {0, 0}, {1, 0.2}, {2, -0.2}, {3, 0}},
    {"tiny", {5, 5}, {5.001, 5.002}, {5.003, 5.001}, {5.004, 5.004}},
    {"large", {-1e5, 2e5}, {3e5, 4e5}, {5e5, -2e5}, {1e5, 1e5}},
};

} // namespace

TEST(VLDBezSegment, EvaluatesCubicsAndLines) {
    for (const BezSegmentCurve& c : kCurves) {
        const auto s = curve(c.p0, c.p1, c.p2, c.p3);
        EXPECT_EQ(s->evalAtPercentAlong(0), c.p0) << c.name;
        EXPECT_EQ(s->evalAtPercentAlong(1), c.p3) << c.name;
        for (double t : {0.1, 0.3, 0.5, 0.77, 0.999}) {
            const Point a = s->evalAtPercentAlong(t), b = bernstein(*s, t);
            EXPECT_NEAR(a.x, b.x, 1e-9 * (1 + std::fabs(b.x))) << c.name << " t=" << t;
            EXPECT_NEAR(a.y, b.y, 1e-9 * (1 + std::fabs(b.y))) << c.name << " t=" << t;
        }
    }
    // A straight segment ignores its control points.
    auto l = line({0, 0}, {8, 4});
    l->setControl1({100, 100});
    EXPECT_EQ(l->evalAtPercentAlong(0.25), (Point{2, 1}));
    // divideBy writes into the caller's array of four points. The first is the start and the last
    // lies at three quarters, 0.75 · (8, 4) = (6, 3), not at the end.
    Point points[4];
    l->divideBy(points);
    EXPECT_EQ(points[0], (Point{0, 0}));
    EXPECT_EQ(points[3], (Point{6, 3}));

    double angle = -1;
    l->loadTangent(&angle, 0.5);
    EXPECT_NEAR(angle, std::atan2(4.0, 8.0), 1e-15);
    const auto q = curve(kCurves[0].p0, kCurves[0].p1, kCurves[0].p2, kCurves[0].p3);
    // At 0 the tangent follows start to control1, (0, 55.2), hence π/2; at 1 it follows control2
    // to the end, (-55.2, 0), hence π. Note the argument order: loadTangent takes the result
    // pointer first, tangentAtFractionAlong takes it last.
    q->loadTangent(&angle, 0);
    EXPECT_NEAR(angle, kHalfPi, 1e-15);
    q->tangentAtFractionAlong(1, &angle);
    EXPECT_NEAR(angle, kPi, 1e-15);
    double dx = 0, dy = 0;
    q->computeTangentAtFractionAlong(0.5, &dx, &dy);
    EXPECT_NEAR(std::atan2(dy, dx), 3 * kPi / 4, 1e-12);
}

TEST(VLDBezSegment, SplitsAndDividesIntoExactSubCurves) {
    for (const BezSegmentCurve& c : kCurves) {
        const auto s = curve(c.p0, c.p1, c.p2, c.p3);
        // Rounding grows with the coordinates, so the allowance does too: for "large" the biggest
        // of these is 5e5, which allows 5e-7.
        const double scale = 1e-12 * std::max({1.0, std::fabs(c.p1.x), std::fabs(c.p2.x), std::fabs(c.p3.y)});
        const SegmentPair halves = s->split();
        for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
            // The halves cover 0 to 0.5 and 0.5 to 1 of the whole, so t = 0.2 in them is 0.1 and
            // 0.6 there.
            const Point l = halves[0]->evalAtPercentAlong(t), ll = s->evalAtPercentAlong(t / 2);
            const Point r = halves[1]->evalAtPercentAlong(t), rr = s->evalAtPercentAlong(0.5 + t / 2);
            EXPECT_NEAR(l.x, ll.x, scale) << c.name;
            EXPECT_NEAR(l.y, ll.y, scale) << c.name;
            EXPECT_NEAR(r.x, rr.x, scale) << c.name;
            EXPECT_NEAR(r.y, rr.y, scale) << c.name;
        }
        for (double cut : {0.1, 0.37, 0.5, 0.93}) {
            const SegmentPair pieces = s->divideAtFraction(cut);
            EXPECT_EQ(pieces[0]->start(), c.p0);
            EXPECT_EQ(pieces[1]->end(), c.p3);
            EXPECT_EQ(pieces[0]->end(), pieces[1]->start()) << c.name << " pieces meet exactly";
            EXPECT_EQ(pieces[0]->end(), s->evalAtPercentAlong(cut)) << c.name;
            for (double u : {0.25, 0.5, 0.8}) {
                // A local u maps to cut · u in the first piece and to cut + (1 - cut) · u in the
                // second: cut 0.1 with u 0.5 gives 0.05 and 0.55.
                const Point h = pieces[0]->evalAtPercentAlong(u), hh = s->evalAtPercentAlong(cut * u);
                const Point t = pieces[1]->evalAtPercentAlong(u),
                            tt = s->evalAtPercentAlong(cut + (1 - cut) * u);
                EXPECT_NEAR(h.x, hh.x, scale) << c.name << " cut " << cut;
                EXPECT_NEAR(h.y, hh.y, scale) << c.name << " cut " << cut;
                EXPECT_NEAR(t.x, tt.x, scale) << c.name << " cut " << cut;
                EXPECT_NEAR(t.y, tt.y, scale) << c.name << " cut " << cut;
            }
            EXPECT_TRUE(pieces[0]->curved() && pieces[0]->segValid() && !pieces[0]->closeSeg());
        }
    }

    const auto l = line({0, 0}, {8, 0});
    l->setCloseSeg(true);
    l->setMoveSeg(true);
    const SegmentPair pieces = l->divideAtFraction(0.25);
    EXPECT_EQ(pieces[0]->start(), (Point{0, 0}));
    EXPECT_EQ(pieces[0]->end(), (Point{2, 0}));
    EXPECT_EQ(pieces[1]->end(), (Point{8, 0}));
    EXPECT_FALSE(pieces[0]->curved() || pieces[1]->curved());
    EXPECT_TRUE(pieces[1]->moveSeg());
    EXPECT_FALSE(pieces[1]->closeSeg());
    EXPECT_NEAR(pieces[1]->control1().x, 4, 1e-15) << "a straight piece's controls lie at its thirds";

    VLDBezSolve solve(l.get());
    // true keeps the part before the cut, false the part after it. The second call cuts the whole
    // line again: it starts at 4, while cutting the kept 0 to 4 would start at 2.
    solve.cutAtPercentAlong(0.5, true);
    EXPECT_EQ(solve.start(), (Point{0, 0}));
    EXPECT_NEAR(solve.control1().x, 4.0 / 3, 1e-15);
    EXPECT_NEAR(solve.control2().x, 8.0 / 3, 1e-15);
    EXPECT_EQ(solve.end(), (Point{4, 0}));
    solve.cutAtPercentAlong(0.5, false);
    EXPECT_EQ(solve.start(), (Point{4, 0}));
    EXPECT_NEAR(solve.control1().x, 4 + 4.0 / 3, 1e-15);

    // The kept halves stay the same objects, and a later cut does not change them.
    const SegmentPair& kept = l->getHalvesSegments();
    // A copy of the point, because kept is a reference into the segment and would show a changed
    // value on both sides of the comparison.
    const Point before = kept[0]->end();
    l->divideAtFraction(0.9);
    EXPECT_EQ(&l->getHalvesSegments(), &kept);
    EXPECT_EQ(kept[0]->end(), before);
}

TEST(VLDBezSegment, CutsAtSplitFractionsAndEqualSteps) {
    struct Case {
        const char* name;
        std::vector<double> fractions;
        std::vector<double> cuts; // pieces end at these parameters of the whole
    };
    // The fraction 0.001 is dropped when another follows but kept when it stands alone, and 0.999
    // is dropped as too near the end. The last cut is 1 in each row, so a list without fractions
    // still gives one piece, the whole.
    const Case cases[] = {
        {"only fraction is never passed over", {0.001}, {0.001, 1}},
        {"leading tiny fraction passed over", {0.001, 0.5}, {0.5, 1}},
        {"near the end makes no cut", {0.5, 0.999}, {0.5, 1}},
        {"sorted first", {0.75, 0.25}, {0.25, 0.75, 1}},
        {"none", {}, {1}},
    };
    const auto s = curve({0, 0}, {10, 30}, {40, 30}, {50, 0});
    for (const Case& c : cases) {
        s->setSplitFractionsAlong(c.fractions);
        const SegmentList pieces = s->splitAtFractions();
        // ASSERT and not EXPECT, because the loop indexes cuts by piece and a surplus piece would
        // read past its end.
        ASSERT_EQ(pieces.size(), c.cuts.size()) << c.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Point expected = s->evalAtPercentAlong(c.cuts[i]);
            EXPECT_NEAR(pieces[i]->end().x, expected.x, 1e-12) << c.name << " piece " << i;
            EXPECT_NEAR(pieces[i]->end().y, expected.y, 1e-12) << c.name << " piece " << i;
        }
    }
    s->setSplitFractionsAlong({});
    s->addSplit(0.2);
    s->addSplit(0.7);
    // Reversing turns a fraction f into 1 - f and keeps the list ascending: 0.2 and 0.7 become 0.3
    // and 0.8. The points change places too, so the old control2 is the new control1.
    s->reverseSegment();
    ASSERT_EQ(s->splitFractionsAlong().size(), 2u);
    EXPECT_NEAR(s->splitFractionsAlong()[0], 0.3, 1e-15);
    EXPECT_NEAR(s->splitFractionsAlong()[1], 0.8, 1e-15);
    EXPECT_EQ(s->start(), (Point{50, 0}));
    EXPECT_EQ(s->control1(), (Point{40, 30}));

    // The steps are equal in the parameter, not in length, and the stored fractions 0.3 and 0.8
    // play no part.
    const SegmentList thirds = s->splitIntoSegments(3);
    ASSERT_EQ(thirds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Point expected = s->evalAtPercentAlong((i + 1) / 3.0);
        EXPECT_NEAR(thirds[i]->end().x, expected.x, 1e-12) << i;
        EXPECT_NEAR(thirds[i]->end().y, expected.y, 1e-12) << i;
    }
    // A count of 1 gives back the segment itself and not a copy, so changing that piece changes
    // the source.
    EXPECT_EQ(s->splitIntoSegments(1).front().get(), s.get());
}

TEST(VLDBezSegment, BuildsThroughThirdsAndTellsStraightness) {
    const auto through = VLDBezSegment::bezSegmentForStart({0, 0}, {1, 3}, {4, 2}, {6, 0});
    // Evaluation ignores the controls of a segment that is not curved, so the flag must be set
    // before the checks. The two middle arguments are points on the curve, not controls: to pass
    // (1, 3) at 1/3 and (4, 2) at 2/3 the controls have to be (-1, 6) and (5.5, 1.5).
    through->setCurved(true);
    EXPECT_NEAR(through->evalAtPercentAlong(1.0 / 3).x, 1, 1e-12);
    EXPECT_NEAR(through->evalAtPercentAlong(1.0 / 3).y, 3, 1e-12);
    EXPECT_NEAR(through->evalAtPercentAlong(2.0 / 3).x, 4, 1e-12);
    EXPECT_NEAR(through->evalAtPercentAlong(2.0 / 3).y, 2, 1e-12);

    const auto even = VLDBezSegment::bezSegmentForStart({0, 0}, {1, 2}, {2, 4}, {3, 6});
    EXPECT_FALSE(even->curved());
    EXPECT_TRUE(even->segValid());
    EXPECT_NEAR(even->control1().x, 1, 1e-15);
    EXPECT_NEAR(even->control2().y, 4, 1e-15);

    struct Case {
        const char* name;
        Point p0, p1, p2, p3;
        bool linear;
    };
    // Controls on the chord's line count as linear even beyond its end, yet controls equal to the
    // end points do not. In the last row the ends are 0.001 apart, and the answer is true although
    // the controls lie 5 to either side.
    const Case cases[] = {
        {"controls on the chord", {0, 0}, {1, 1}, {2, 2}, {3, 3}, true},
        {"controls beyond the end, same line", {0, 0}, {1, 1}, {5, 5}, {3, 3}, true},
        {"controls equal to the end points", {0, 0}, {0, 0}, {3, 3}, {3, 3}, false},
        {"bulging", {0, 0}, {1, 2}, {2, 2}, {3, 0}, false},
        {"horizontal with controls on it", {0, 0}, {1, 0}, {2, 0}, {3, 0}, true},
        {"closed on itself", {0, 0}, {5, 5}, {-5, 5}, {0, 0.001}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curve(c.p0, c.p1, c.p2, c.p3)->isLinear(), c.linear) << c.name;
    EXPECT_TRUE(line({0, 0}, {1, 5})->isLinear());

    auto l = line({3, 0}, {0, 6});
    // Puts the controls at one and two thirds of the chord: (3, 0) + (-3, 6) / 3 = (2, 2), then
    // (1, 4).
    l->setLinearControls();
    EXPECT_EQ(l->control1(), (Point{2, 2}));
    EXPECT_EQ(l->control2(), (Point{1, 4}));
}

// Curves whose controls lie on one line beyond the chord run back over themselves: passes of chords can
// agree by chance, and the quarter points can lie on the chord. Each length is exact to the same relative
// tolerance at the size of a drawing and at 1e-4.
TEST(VLDBezSegment, ArcLengthWhereControlsReverse) {
    struct Case {
        const char* name;
        Point p0, p1, p2, p3;
    };
    const Case cases[] = {
        {"passes of chords agree by chance",
         {-30.391732470088446, -38.53746763249039},
         {-30.087579498466191, -50.961549682904369},
         {-31.223307095287971, -4.5691939726409405},
         {-30.759240137109455, -23.525464347196358}},
        {"quarter points on the chord",
         {-27.032583908349569, -9.830955319571288},
         {-31.096478597624213, -23.819977734908491},
         {-10.380322695186454, 47.490622424995621},
         {-13.718012138135084, 36.001394479185713}},
    };
    struct Limit {
        double limit;
        int levels;
    };
    const Limit limits[] = {{0.01, 8}, {0.001, 12}, {1, 3}};
    for (const Case& c : cases) {
        for (const double scale : {1.0, 4e-6}) {
            // Scales first and shifts afterwards, so the small copies sit near (3, -2) and not at
            // the origin. Their points then differ by about 1e-4 between coordinates of size 2 to
            // 3, where cancellation shows.
            const auto at = [&](Point p) { return Point{3 + p.x * scale, -2 + p.y * scale}; };
            const auto reference = curve(at(c.p0), at(c.p1), at(c.p2), at(c.p3));
            const double exact = arcLength(*reference);
            EXPECT_NEAR(curve(at(c.p0), at(c.p1), at(c.p2), at(c.p3))->computeSegmentLength(), exact,
                        1e-9 * exact)
                << c.name << " at scale " << scale;
            for (const Limit& l : limits) {
                // A new curve for each limit, so that no length kept from an earlier measurement
                // can answer for this one. The limit is itself a length and shrinks with the
                // curve; unscaled, 0.01 would exceed the whole small curve.
                const auto s = curve(at(c.p0), at(c.p1), at(c.p2), at(c.p3));
                EXPECT_NEAR(s->computeSegmentLengthWithDelLimit(l.limit * scale, l.levels), exact,
                            1e-9 * exact)
                    << c.name << " at scale " << scale << ", limit " << l.limit;
            }
        }
    }
}

TEST(VLDBezSegment, CrossedControls) {
    struct Case {
        const char* name;
        Point p1, p2;
        bool crossed;
    };
    // Start (0, 0), end (90, 0).
    const Case cases[] = {
        {"controls at the thirds", {30, 0}, {60, 0}, false},
        {"a plain bulge", {20, 40}, {70, 40}, false},
        {"control1 behind the start", {-20, 0}, {60, 0}, true},
        {"control2 beyond the end", {30, 0}, {110, 0}, true},
        {"controls swapped", {60, 10}, {30, 10}, true},
        {"control chord steep", {40, 10}, {45, 80}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curve({0, 0}, c.p1, c.p2, {90, 0})->crossedControls(), c.crossed) << c.name;
}

TEST(VLDBezSegment, WallSidesComeOnlyFromAnInstalledBuilder) {
    const auto s = line({0, 0}, {10, 0});
    const auto left = line({1, 1}, {2, 2}), right = line({3, 3}, {4, 4});
    // The next call must find no builder and leave both sides as they were. With one installed,
    // the checks after it would mean nothing, hence ASSERT.
    ASSERT_EQ(wallSidesHooks(), nullptr) << "nothing installs a builder before the walls exist";
    s->buildWallSegments(left.get(), right.get(), 2);
    EXPECT_EQ(left->start(), (Point{1, 1}));
    EXPECT_EQ(right->end(), (Point{4, 4}));

    struct OffsetSides final : WallSidesHooks {
        void buildWallSides(const VLDBezSegment& segment, VLDBezSegment* l, VLDBezSegment* r,
                            double w) override {
            // Loading overwrites the points, so a shift made before it would be lost. With w = 2
            // the sides end up at y = 1 and y = -1.
            l->loadFromSegment(segment), r->loadFromSegment(segment);
            l->translateSegmentByVector({0, w / 2}), r->translateSegmentByVector({0, -w / 2});
        }
    } offset;
    installWallSidesHooks(&offset);
    s->buildWallSegments(left.get(), right.get(), 2);
    // offset is local to this test, so its address must be taken out before the test ends, or
    // later calls could reach a destroyed object.
    installWallSidesHooks(nullptr);
    EXPECT_EQ(left->start(), (Point{0, 1}));
    EXPECT_EQ(right->end(), (Point{10, -1}));
}

TEST(VLDBezSegment, ArcLengthMatchesAnIndependentIntegral) {
    for (const BezSegmentCurve& c : kCurves) {
        const auto s = curve(c.p0, c.p1, c.p2, c.p3);
        const Rect box = s->quickSegBounds();
        // One millionth of the longer side of the box: 1e-4 for the quarter circle. segmentLength
        // must stay within it; the call with an explicit limit gets a limit 100 times finer and an
        // allowance 10 times wider.
        const double tolerance = std::max(box.size.width, box.size.height) / 1e6;
        const double exact = arcLength(*s);
        EXPECT_NEAR(s->segmentLength(), exact, tolerance) << c.name;
        EXPECT_NEAR(s->computeSegmentLengthWithDelLimit(tolerance / 100, 12), exact, 10 * tolerance)
            << c.name;
        // The parameter at a length reaches that length.
        for (double q : {0.1, 0.5, 0.85}) {
            const auto fresh = curve(c.p0, c.p1, c.p2, c.p3);
            // Starts outside 0 to 1, so a parameter left unwritten gives a negative length and
            // fails.
            double t = -1;
            fresh->evalAtLengthFractionAlong(q, &t, tolerance);
            // Pieces shorter than 0.005 are placed by their midpoint, hence the absolute floor.
            EXPECT_NEAR(arcLength(*fresh, 0, t), q * exact, std::max(1e-4 * exact, 1e-5))
                << c.name << " at " << q;
        }
    }
    EXPECT_NEAR(curve(kCurves[0].p0, kCurves[0].p1, kCurves[0].p2, kCurves[0].p3)->segmentLength(),
                100 * kHalfPi, 0.03)
        << "a quarter circle is close to πr/2";

    const auto l = line({0, 0}, {3, 4});
    EXPECT_EQ(l->segmentLength(), 5);
    double t = -1;
    // On a straight segment the share of the length is the parameter itself, so 0.3 comes back
    // unchanged, and a length of 2.5 out of 5 gives 0.5.
    EXPECT_EQ(l->evalAtLengthFractionAlong(0.3, &t, 0.001), (Point{0.3 * 3, 0.3 * 4}));
    EXPECT_EQ(t, 0.3);
    EXPECT_NEAR(l->bezFractForLength(2.5, 0.001, 8), 0.5, 1e-15);
    EXPECT_EQ(l->bezFractForLength(0.0005, 0.001, 8), 0.0005 / 5) << "within the limit of 0: the plain ratio";

    const auto point = curve({1, 1}, {1, 1}, {1, 1}, {1, 1});
    EXPECT_EQ(point->segmentLength(), 0);
    // A box without extent is widened to 1 about its centre: 1 becomes 0.5 to 1.5 both ways.
    EXPECT_EQ(point->quickSegBounds(), makeRect(0.5, 0.5, 1, 1));

    // Bad limits and levels end instead of building an endless tree.
    const auto s = curve(kCurves[1].p0, kCurves[1].p1, kCurves[1].p2, kCurves[1].p3);
    EXPECT_GT(s->computeSegmentLengthWithDelLimit(-1, -1), 0);
    EXPECT_NEAR(s->computeSegmentLengthWithDelLimit(0, 1000), arcLength(*s), 1e-3);

    // Reversing or moving a measured segment measures like a fresh one.
    const BezSegmentCurve& asymmetric = kCurves[1];
    auto reversed = curve(asymmetric.p0, asymmetric.p1, asymmetric.p2, asymmetric.p3);
    double unused = 0;
    // Measured before the reversal and the move, so that both act on a segment already evaluated
    // by length. Nothing kept from the old direction or place may leak into the later answers.
    reversed->evalAtLengthFractionAlong(0.25, &unused, 1e-6);
    reversed->reverseSegment();
    reversed->translateSegmentByVector({7, -3});
    // The same result written out by hand: the points in reverse order, shifted by (7, -3), so the
    // old end (100, 200) becomes the start (107, 197).
    auto fresh =
        curve({asymmetric.p3.x + 7, asymmetric.p3.y - 3}, {asymmetric.p2.x + 7, asymmetric.p2.y - 3},
              {asymmetric.p1.x + 7, asymmetric.p1.y - 3}, {asymmetric.p0.x + 7, asymmetric.p0.y - 3});
    double tReversed = 0, tFresh = 0;
    const Point a = reversed->evalAtLengthFractionAlong(0.25, &tReversed, 1e-6);
    const Point b = fresh->evalAtLengthFractionAlong(0.25, &tFresh, 1e-6);
    EXPECT_NEAR(tReversed, tFresh, 1e-12);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(reversed->computeSegmentLengthWithDelLimit(0.01, 6),
                fresh->computeSegmentLengthWithDelLimit(0.01, 6), 1e-9);

    // A length set by hand is returned without measuring; after clearSegment the next request
    // measures again.
    s->setSegmentLength(42);
    EXPECT_EQ(s->segmentLength(), 42);
    s->clearSegment();
    EXPECT_NEAR(s->segmentLength(), arcLength(*s), 1e-3);
}

TEST(VLDBezSegment, BoundsHoldTheCurve) {
    for (const BezSegmentCurve& c : kCurves) {
        const auto s = curve(c.p0, c.p1, c.p2, c.p3);
        const Rect bounds = s->segBounds();
        const Rect sampled = sampledBounds(*s);
        // The box must contain the samples up to 1e-12 and may exceed them by no more than this
        // slack. A box that cuts the curve fails the first checks; a loose one fails the second,
        // such as the box of the s-curve's control points, which reaches x = 300.
        const double slack = 1e-6 * std::max(1.0, std::max(sampled.size.width, sampled.size.height));
        EXPECT_LE(minX(bounds), minX(sampled) + 1e-12) << c.name;
        EXPECT_GE(maxX(bounds), maxX(sampled) - 1e-12) << c.name;
        EXPECT_LE(minY(bounds), minY(sampled) + 1e-12) << c.name;
        EXPECT_GE(maxY(bounds), maxY(sampled) - 1e-12) << c.name;
        EXPECT_NEAR(minX(bounds), minX(sampled), slack) << c.name;
        EXPECT_NEAR(maxX(bounds), maxX(sampled), slack) << c.name;
        EXPECT_NEAR(minY(bounds), minY(sampled), slack) << c.name;
        EXPECT_NEAR(maxY(bounds), maxY(sampled), slack) << c.name;
        EXPECT_EQ(s->segBoundsWithRecursionDepth(2), bounds) << c.name;
    }
    // Controls inside the end points' box: that box.
    EXPECT_EQ(curve({0, 0}, {1, 1}, {2, 1}, {3, 3})->segBounds(), makeRect(0, 0, 3, 3));
    EXPECT_EQ(line({4, 0}, {0, 2})->segBounds(), makeRect(0, 0, 4, 2));

    struct Case {
        const char* name;
        Ref<VLDBezSegment> segment;
        Rect quick;
    };
    // In these rows a side is widened by 0.5 both ways when the end points share that coordinate:
    // the flat curve's controls span -0.2 to 0.2 in y, which becomes -0.7 to 0.7. A difference of
    // 0.0001 between the ends leaves the box alone. Otherwise it is the box of the four points, -2
    // to 5 by 0 to 9 in the last row.
    const Case cases[] = {
        {"horizontal line", line({0, 0}, {10, 0}), makeRect(0, -0.5, 10, 1)},
        {"nearly horizontal line", line({0, 0}, {10, 0.0001}), makeRect(0, 0, 10, 0.0001)},
        {"vertical line", line({2, 5}, {2, 1}), makeRect(1.5, 1, 1, 4)},
        {"flat curve", curve({0, 0}, {1, 0.2}, {2, -0.2}, {3, 0}), makeRect(0, -0.7, 3, 1.4)},
        {"curve with controls", curve({0, 0}, {5, 9}, {-2, 3}, {4, 1}), makeRect(-2, 0, 7, 9)},
    };
    for (const Case& c : cases) {
        const Rect q = c.segment->quickSegBounds();
        EXPECT_NEAR(q.origin.x, c.quick.origin.x, 1e-12) << c.name;
        EXPECT_NEAR(q.origin.y, c.quick.origin.y, 1e-12) << c.name;
        EXPECT_NEAR(q.size.width, c.quick.size.width, 1e-12) << c.name;
        EXPECT_NEAR(q.size.height, c.quick.size.height, 1e-12) << c.name;
    }
    EXPECT_TRUE(line({0, 0}, {10, 0})->boundsIntersect(line({5, -5}, {5, 5}).get()));
    EXPECT_FALSE(line({0, 0}, {10, 0})->boundsIntersect(line({0, 5}, {10, 5}).get()));
    EXPECT_FALSE(line({0, 0}, {10, 0})->boundsIntersect(nullptr));
}

TEST(VLDBezSegment, CopiesKeepFieldsButNotValidity) {
    auto s = curve({0, 0}, {1, 2}, {3, 2}, {4, 0});
    s->setCloseSeg(true);
    s->addSplit(0.5);
    const Ref<VLDBezSegment> copied = s->copy();
    const Ref<VLDBezSegment> made = VLDBezSegment::segmentWithBezSegment(*s);
    for (const Ref<VLDBezSegment>& c : {copied, made}) {
        EXPECT_FALSE(c->segValid());
        EXPECT_TRUE(c->curved() && c->closeSeg());
        EXPECT_EQ(c->control2(), (Point{3, 2}));
        EXPECT_EQ(c->splitFractionsAlong(), std::vector<double>{0.5});
        EXPECT_EQ(c->segmentLength(), s->segmentLength());
    }
    VLDBezSegment loaded;
    loaded.addSplit(0.1);
    auto plain = line({0, 0}, {1, 0});
    // Unlike the two copies above, loading leaves the target valid. A segment used again as a
    // target keeps its old fractions when the source has none, so clear them first if they should
    // not carry over.
    loaded.loadFromSegment(*plain);
    EXPECT_TRUE(loaded.segValid());
    EXPECT_EQ(loaded.splitFractionsAlong(), std::vector<double>{0.1}) << "kept when the source has none";

    s->translateSegmentByVector({10, 20});
    EXPECT_EQ(s->control1(), (Point{11, 22}));
    s->cleanSegment();
    EXPECT_FALSE(s->segValid() || s->curved() || s->closeSeg());
    EXPECT_TRUE(s->splitFractionsAlong().empty());
    EXPECT_EQ(s->end(), (Point{}));
}

TEST(VLDBezSegment, FitsACubicToAFunction) {
    auto s = platform::make<VLDBezSegment>();
    const auto parabola = [](double x) { return x * x; };
    // The last two arguments are the end slopes: 2x is 0 at x = 0 and 4 at x = 2. The loop
    // compares y with the square of the x the curve reaches, so it checks the shape and not the
    // pace along it.
    s->loadWithFunction(parabola, {0, 0}, {2, 4}, 0, 4);
    EXPECT_TRUE(s->curved() && s->segValid());
    // A parabola is itself a cubic with these end slopes, and the fit passes through its middle by length.
    for (double t : {0.25, 0.5, 0.75}) {
        const Point p = s->evalAtPercentAlong(t);
        EXPECT_NEAR(p.y, p.x * p.x, 0.02) << t;
    }
    // The answer counts intervals, not length: 0.5 · 4 = 2 uses up the two intervals of length 1
    // and gives 2, while 0.75 · 4 = 3 goes halfway into the third and gives 2.5. A share beyond
    // the total gives 0.
    EXPECT_NEAR(VLDBezSegment::intervalForPercent(0.5, std::vector<double>{1, 1, 2}, 4), 2, 1e-15);
    EXPECT_NEAR(VLDBezSegment::intervalForPercent(0.75, std::vector<double>{1, 1, 2}, 4), 2.5, 1e-15);
    EXPECT_EQ(VLDBezSegment::intervalForPercent(2, std::vector<double>{1, 1}, 2), 0);
    EXPECT_EQ(VLDBezSegment::totalLengthWithIntervalValues({}), 0);
}

TEST(VLDBezSegment, HalvingPoolHandsOutPairsThenFreshOnes) {
    // A thread of its own: only a thread that has never halved has no pool yet.
    std::thread fresh([] {
        const auto s = curve({0, 0}, {0, 10}, {10, 10}, {10, 0});
        s->setCloseSeg(true);
        const SegmentPair before = halveIntoPoolPair(*s); // no pool yet: a fresh pair
        resetHalvingPool();
        const SegmentPair first = halveIntoPoolPair(*s);
        // The middle is ((0, 0) + 3 · (0, 10) + 3 · (10, 10) + (10, 0)) / 8 = (5, 7.5), and the
        // second half's control2 is the midpoint of (10, 10) and (10, 0).
        EXPECT_EQ(first[0]->end(), (Point{5, 7.5}));
        EXPECT_EQ(first[1]->control2(), (Point{10, 5}));
        EXPECT_TRUE(first[0]->curved() && first[0]->segValid() && !first[0]->closeSeg());
        // Counts from 1 because first already took a pair. The loop uses up the rest, so the next
        // halving finds none left and gets a pair of its own instead of one handed out before.
        for (int i = 1; i < kHalvingPoolSize; ++i)
            halveIntoPoolPair(*s);
        const SegmentPair overflow = halveIntoPoolPair(*s);
        EXPECT_EQ(overflow[0]->end(), (Point{5, 7.5}));
        // The reset makes pairs available again even while first still refers to one of them.
        // Halves from the pool therefore last only until a reset and the halvings after it; copy
        // them if they are needed longer.
        resetHalvingPool();
        EXPECT_EQ(halveIntoPoolPair(*s)[0].get(), first[0].get()) << "reset hands out the first pair again";
        EXPECT_NE(overflow[0].get(), first[0].get());
        EXPECT_NE(before[0].get(), first[0].get());
    });
    fresh.join();
}

TEST(VLDBezSegment, HalvingPoolsBelongToTheirThread) {
    const auto s = curve({0, 0}, {0, 10}, {10, 10}, {10, 0});
    resetHalvingPool();
    const SegmentPair first = halveIntoPoolPair(*s);
    // Used for comparison and not followed, as the worker's pool need not outlive the worker. The
    // write happens before join returns, so it can be read afterwards.
    VLDBezSegment* otherFirst = nullptr;
    std::thread worker([&] {
        resetHalvingPool();
        otherFirst = halveIntoPoolPair(*s)[0].get();
        // This second halving matters. A cursor shared by both threads would now stand at 2, so
        // second below would be the third pair and the last check would fail. After one halving it
        // would stand at 1, just where this thread left its own, and the sharing would not show.
        halveIntoPoolPair(*s);
    });
    worker.join();
    EXPECT_NE(otherFirst, first[0].get()) << "another thread halves into its own pairs";
    const SegmentPair second = halveIntoPoolPair(*s);
    resetHalvingPool();
    halveIntoPoolPair(*s);
    EXPECT_EQ(halveIntoPoolPair(*s)[0].get(), second[0].get())
        << "the other thread's reset left this cursor alone";
}
