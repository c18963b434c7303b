/*
 * Tests spline evaluation, knot insertion, conversion to Bezier pieces, DXF output and property
 * lists on small curves whose values can be worked out by hand. Most tests build a curve with
 * spline and read points through valueAt, which turns a refused evaluation into a test failure.
 * Bad knots or weights are accepted when set and refused only when the curve is used. The pieces
 * have to be made by loadBezSegments before they are listed or added to a path, except for a form
 * built from path points, which has them at once.
 */
#include "exchange/dxf/model/VLDNURB.h"

#include "exchange/dxf/model/DXFLinePair.h"

#include "exchange/dxf/model/DXFTestRecords.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// A full knot list has as many entries as points plus order, so 4 points of order 4 take 8 knots.
// The order must lie between 1 and the number of points, since nurbWithOrder answers null
// otherwise. Weights left out count as equal.
Ref<VLDNURB> spline(std::size_t order, std::initializer_list<Point> points,
                    std::initializer_list<double> knots, std::initializer_list<double> weights = {}) {
    Ref<VLDNURB> nurb = VLDNURB::nurbWithOrder(order, points.size());
    std::size_t i = 0;
    for (Point p : points)
        nurb->setControlPoint(p, i++);
    i = 0;
    for (double k : knots)
        nurb->setKnot(k, i++);
    i = 0;
    for (double w : weights)
        nurb->setWeight(w, i++);
    return nurb;
}

// A refusal is recorded with its parameter and the test goes on, so a failed call still yields a
// point that should not be relied on.
Point valueAt(const VLDNURB& nurb, double u) {
    Point p;
    EXPECT_TRUE(nurb.loadValue(&p, u)) << "u = " << u;
    return p;
}

void nurbNear(Point actual, Point expected, double tolerance = 1e-12) {
    expectNearPoint(actual, expected, tolerance);
}

const Point P0{0, 0}, P1{1, 3}, P2{4, 3}, P3{6, -1};

TEST(VLDNURB, EvaluatesBezierShapedSplinesAtTheirBlends) {
    const Ref<VLDNURB> cubic = spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, 1, 1, 1, 1});
    nurbNear(valueAt(*cubic, 0), P0);
    nurbNear(valueAt(*cubic, 1), P3);
    // At the middle a cubic blends its points 1:3:3:1 over 8, which gives (21 / 8, 17 / 8) =
    // (2.625, 2.125). The quadratic below blends 1:2:1 over 4 and gives (1.5, 2.25).
    nurbNear(valueAt(*cubic, 0.5),
             {(P0.x + 3 * P1.x + 3 * P2.x + P3.x) / 8, (P0.y + 3 * P1.y + 3 * P2.y + P3.y) / 8});
    const Ref<VLDNURB> quadratic = spline(3, {P0, P1, P2}, {0, 0, 0, 1, 1, 1});
    nurbNear(valueAt(*quadratic, 0.5), {(P0.x + 2 * P1.x + P2.x) / 4, (P0.y + 2 * P1.y + P2.y) / 4});
    // Evaluation leaves the spline as it was.
    EXPECT_EQ(cubic->numPoints(), 4u);
    Point outside;
    EXPECT_FALSE(cubic->loadValue(&outside, 1.5));
    EXPECT_FALSE(cubic->loadValue(&outside, -0.5));
}

// The middle weight, the cosine of 45 degrees, is what makes the arc exact. With equal weights the
// midpoint would be (0.75, 0.75), about 1.061 from the centre instead of 1.
TEST(VLDNURB, WeightsShapeARationalQuarterCircle) {
    const Ref<VLDNURB> quarter =
        spline(3, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
    for (double u = 0; u <= 1.0; u += 0.05)
        EXPECT_NEAR(std::hypot(valueAt(*quarter, u).x, valueAt(*quarter, u).y), 1.0, 1e-9) << u;
}

TEST(VLDNURB, UnclampedKnotsEvaluateOverTheirFullSpans) {
    // A uniform cubic over knots 0..7 has its curve on [3, 4], from (P0 + 4P1 + P2) / 6 to (P1 + 4P2 + P3)
    // / 6.
    const Ref<VLDNURB> uniform = spline(4, {P0, P1, P2, P3}, {0, 1, 2, 3, 4, 5, 6, 7});
    // In numbers, the curve starts at (8 / 6, 15 / 6), about (1.333, 2.5), and ends at (23 / 6, 14
    // / 6), about (3.833, 2.333), so it touches neither P0 nor P3.
    const Point start{(P0.x + 4 * P1.x + P2.x) / 6, (P0.y + 4 * P1.y + P2.y) / 6};
    const Point end{(P1.x + 4 * P2.x + P3.x) / 6, (P1.y + 4 * P2.y + P3.y) / 6};
    nurbNear(valueAt(*uniform, 3), start);
    nurbNear(valueAt(*uniform, 4), end);
    // Parameters inside the knot list but outside [3, 4] are held to the nearer end of the curve.
    // That differs from 1.5 on knots 0 to 1, which lies beyond the list and is refused.
    nurbNear(valueAt(*uniform, 0), start);
    nurbNear(valueAt(*uniform, 7), end);
    platform::BezierPath path;
    ASSERT_TRUE(uniform->loadBezierPath(path));
    nurbNear(path.elementEndPoint(0), start);
    nurbNear(path.currentPoint(), end, 1e-9);
}

TEST(VLDNURB, InsertingKnotsKeepsTheCurve) {
    // Uneven weights make this a rational curve, so an insertion that moved the points but not the
    // weights would shift the value at 0.3.
    const Ref<VLDNURB> cubic = spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 2, 0.5, 1});
    const Point before = valueAt(*cubic, 0.3);
    // Each insertion adds one control point, 4 to 7 over the three calls. Order 4 allows a knot 3
    // times, so the next call succeeds without adding a point.
    ASSERT_TRUE(cubic->insertKnot(0.5));
    ASSERT_TRUE(cubic->insertKnot(0.5));
    ASSERT_TRUE(cubic->insertKnot(0.5));
    EXPECT_EQ(cubic->numPoints(), 7u);
    // Present k - 1 times already: nothing changes.
    EXPECT_TRUE(cubic->insertKnot(0.5));
    EXPECT_EQ(cubic->numPoints(), 7u);
    nurbNear(valueAt(*cubic, 0.3), before, 1e-9);
    EXPECT_FALSE(cubic->insertKnot(1.5));
    EXPECT_EQ(cubic->numPoints(), 7u);
    // An unclamped start takes its end point for the points before the list.
    const Ref<VLDNURB> uniform = spline(4, {P0, P1, P2, P3}, {0, 1, 2, 3, 4, 5, 6, 7});
    // 0.5 lies before the curve's own range [3, 4] but inside the knot list, so it is accepted and
    // adds a point.
    EXPECT_TRUE(uniform->insertKnot(0.5));
    EXPECT_EQ(uniform->numPoints(), 5u);
}

TEST(VLDNURB, RefusesWhatIsNoCurve) {
    EXPECT_FALSE(VLDNURB::nurbWithOrder(4, 3));
    EXPECT_FALSE(VLDNURB::nurbWithOrder(0, 3));
    // With 100 points there are plenty for the order, so the limit on the order alone causes the
    // refusal.
    EXPECT_FALSE(VLDNURB::nurbWithOrder(VLDNURB::kLargestOrder + 1, 100));
    const struct Case {
        const char* what;
        Ref<VLDNURB> nurb;
    } cases[] = {
        {"knots out of order", spline(4, {P0, P1, P2, P3}, {0, 0, 0, 1, 0, 1, 1, 1})},
        {"no parameter range", spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"a NaN weight", spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, NAN, 1, 1})},
        {"a zero weight", spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 1})},
        {"an infinite knot", spline(4, {P0, P1, P2, P3}, {0, 0, 0, 0, INFINITY, 1, 1, 1})},
    };
    // Evaluation, path and pieces are checked apart, as each has to refuse by itself. After a
    // failed loadBezSegments the piece list must be empty, not half filled.
    for (const Case& c : cases) {
        Point p;
        EXPECT_FALSE(c.nurb->loadValue(&p, 0.5)) << c.what;
        platform::BezierPath path;
        EXPECT_FALSE(c.nurb->loadBezierPath(path)) << c.what;
        EXPECT_FALSE(c.nurb->loadBezSegments()) << c.what;
        EXPECT_TRUE(c.nurb->exportBSegs().empty()) << c.what;
    }
}

TEST(VLDNURB, BezierFormFollowsTheCurve) {
    // The inner knot 0.4 gives two spans of unequal length, 0 to 0.4 and 0.4 to 1, which together
    // are cut into ten pieces.
    const Ref<VLDNURB> cubic = spline(4, {P0, P1, P2, {6, 2}, P3}, {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
    // Points of the same spline as ezdxf evaluates them.
    const struct {
        double u;
        Point p;
    } reference[] = {{0.1, {0.781875, 1.731875}},
                     {0.5, {3.9861111111111116, 2.6805555555555554}},
                     {0.9, {5.90388888888889, 0.3094444444444443}}};
    for (const auto& r : reference)
        nurbNear(valueAt(*cubic, r.u), r.p, 1e-12);
    ASSERT_TRUE(cubic->loadBezSegments());
    ASSERT_EQ(cubic->exportBSegs().size(), 10u);
    platform::BezierPath path;
    cubic->appendSegmentsToPath(path);
    nurbNear(path.elementEndPoint(0), P0);
    nurbNear(path.currentPoint(), P3, 1e-9);
    for (const Ref<VLDBezSegment>& segment : cubic->exportBSegs())
        for (double t : {0.25, 0.5, 0.75}) {
            const Point on = segment->evalAtPercentAlong(t);
            // The same point of the curve lies near: the piece is fitted through curve points.
            double nearest = 1e9;
            // The step has to be this fine. Near the start the curve moves about 23.7 units per
            // unit of u, so samples lie some 0.012 apart, and a point on the curve can already be
            // 0.006 from the nearest one against a limit of 0.01.
            for (double u = 0; u <= 1.0; u += 0.0005) {
                const Point p = valueAt(*cubic, u);
                nearest = std::min(nearest, std::hypot(p.x - on.x, p.y - on.y));
            }
            EXPECT_LT(nearest, 0.01);
        }
}

// The controls at an index belong to the segment that ends at the point of that index, so the
// first entry of both control lists shapes nothing. Three points therefore make two segments.
TEST(VLDNURB, PathFormWritesAClampedCubicAlongItsLength) {
    // Two straight segments of lengths 3 and 4 written with straight controls.
    const Ref<VLDNURB> form = VLDNURB::nurbWithPathPoints({{0, 0}, {3, 0}, {3, 4}}, {{0, 0}, {1, 0}, {3, 1}},
                                                          {{0, 0}, {2, 0}, {3, 3}});
    ASSERT_EQ(form->exportBSegs().size(), 2u);
    DXFLinePairList pairs;
    form->exportLoadEntityLinePairs(pairs);
    std::vector<std::string> knots;
    std::string counts;
    std::size_t points = 0;
    for (const Ref<DXFLinePair>& pair : pairs) {
        // Collected in the order written, so the comparison below also checks that 72 comes before
        // 73.
        if (pair->codeLinePair() == 72 || pair->codeLinePair() == 73)
            counts += std::to_string(pair->codeLinePair()) + "=" + pair->stringLinePair() + " ";
        if (pair->codeLinePair() == 40)
            knots.push_back(pair->stringLinePair());
        if (pair->codeLinePair() == 10)
            ++points;
    }
    // Two cubic segments sharing an end have 2 * 3 + 1 = 7 control points, and 7 + 4 = 11 knots.
    // The knot values are distances along the path: 0 four times, 3 three times at the join, and 3
    // + 4 = 7 four times.
    EXPECT_EQ(counts, "72=11 73=7 ");
    EXPECT_EQ(knots, (std::vector<std::string>{"0", "0", "0", "0", "3", "3", "3", "7", "7", "7", "7"}));
    EXPECT_EQ(points, 7u);
    DXFLinePairList none;
    // A single point has no segment, and then no pairs at all are written.
    VLDNURB::nurbWithPathPoints({{0, 0}}, {{0, 0}}, {{0, 0}})->exportLoadEntityLinePairs(none);
    EXPECT_TRUE(none.empty());
}

TEST(VLDNURB, PropertyListKeepsPointsWeightsAndKnots) {
    const Ref<VLDNURB> cubic =
        spline(4, {P0, P1, P2, {6, 2}, P3}, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, {1, 0.5, 2, 1, 1});
    const platform::PlistValue plist = cubic->propertyListRepresentation();
    const platform::PlistDictionary& entries = *plist.asDictionary();
    EXPECT_EQ(*entries.find("Order")->asString(), "4");
    EXPECT_EQ(*entries.find("NumberControls")->asString(), "5");
    EXPECT_EQ(entries.find("ControlRationalPoints")->asArray()->size(), 5u);
    EXPECT_EQ(entries.find("Weights")->asArray()->size(), 5u);
    EXPECT_EQ(entries.find("Knots")->asArray()->size(), 9u);

    // Starts with another order and size, so loading has to replace both before the points will
    // fit.
    const Ref<VLDNURB> loaded = VLDNURB::nurbWithOrder(2, 2);
    loaded->loadPropertyListRepresentation(plist);
    EXPECT_EQ(loaded->order(), 4u);
    nurbNear(valueAt(*loaded, 0.7), valueAt(*cubic, 0.7));

    // A copy, so the entries still hold their knots for the last case.
    platform::PlistDictionary withoutKnots = entries;
    withoutKnots.remove("Knots");
    loaded->loadPropertyListRepresentation(platform::PlistValue::dictionary(withoutKnots));
    // Without stored knots the list becomes uniform, 0 to 8 for 5 points of order 4. Starting at
    // -1 shows up a knot that was never filled in.
    for (std::size_t i = 0; i < 9; ++i) {
        double knot = -1;
        ASSERT_TRUE(loaded->loadKnot(&knot, i));
        EXPECT_EQ(knot, static_cast<double>(i));
    }
    double knot;
    EXPECT_FALSE(loaded->loadKnot(&knot, 9));
    EXPECT_EQ(loaded->weightAtIndex(1), 0.5);
    // An index past the last point answers 1, the neutral weight, rather than failing.
    EXPECT_EQ(loaded->weightAtIndex(5), 1.0);

    // A count no list can fill leaves the spline alone instead of making room for it.
    platform::PlistDictionary huge = entries;
    huge.set("NumberControls", platform::PlistValue::string("1000000000"));
    loaded->loadPropertyListRepresentation(platform::PlistValue::dictionary(huge));
    EXPECT_EQ(loaded->numPoints(), 5u);
}

} // namespace
