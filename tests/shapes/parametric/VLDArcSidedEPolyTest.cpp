// The arc-sided polygons: where their semicircles and circumscribed arcs reach, the dual-radius counts, the
// gears' alternation, the reversed flag, and what they no longer offer (snapping, fillets, the polygon
// element).

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "model/GraphicFakes.h"
#include "shapes/parametric/VLDAltConcaveEPoly.h"
#include "shapes/parametric/VLDAltConvexEPoly.h"
#include "shapes/parametric/VLDConcaveEPoly.h"
#include "shapes/parametric/VLDConvexEPoly.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Weights the four control points by the cubic Bernstein polynomials. They sum to 1, so t = 0
// gives a and t = 1 gives d.
Point cubicAt(Point a, Point b, Point c, Point d, double t) {
    const double u = 1 - t;
    return scaled(u * u * u, a) + scaled(3 * u * u * t, b) + scaled(3 * u * t * t, c) + scaled(t * t * t, d);
}

// Points along the outline, in its order: every element's end and, for curves, points between.
std::vector<Point> outlineSamples(const VLDBezier& shape) {
    std::vector<Point> samples;
    // The outline is read as last built. A test that changes the shape has to call bezCreate
    // before sampling again.
    const platform::BezierPath& path = *shape.bezPath();
    Point current;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        if (kind == PathElement::curveTo) {
            // Seven inner points at t = 1/8 to 7/8; the end is added below from p[2] itself, free
            // of rounding. The steps are symmetric, so a curve walked backwards yields the same
            // points, which the reversed check relies on.
            for (int k = 1; k < 8; ++k)
                samples.push_back(cubicAt(current, p[0], p[1], p[2], k / 8.0));
            current = p[2];
            samples.push_back(current);
        } else if (kind != PathElement::closePath) {
            // A move and a line carry their one point in p[0]. A closing element adds no sample,
            // so the start is not repeated there.
            current = p[0];
            samples.push_back(current);
        }
    }
    return samples;
}

double nearestSample(const std::vector<Point>& samples, Point p) {
    // With no samples the result stays infinite, so an empty outline fails the upper-bound checks
    // made on it.
    double best = INFINITY;
    for (const Point s : samples)
        best = std::min(best, distanceBetweenPoints(s, p));
    return best;
}

// Shoelace sum over the samples, taken as one ring. The modulo joins the last sample to the first,
// so no closing point is needed. Walking the ring the other way negates the result, and that is
// how a reversal is told from an unchanged outline.
double signedArea(const std::vector<Point>& samples) {
    double twice = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Point a = samples[i];
        const Point b = samples[(i + 1) % samples.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

class ArcSidedEPolyTest : public ::testing::Test {
protected:
    // Runs before each test, so the shape classes are registered before a test makes or loads one.
    void SetUp() override { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

// One polygon class as the table-driven tests see it. make takes the side count and the angle of
// the first apex in radians; the radius is fixed at 100 by kindOf.
struct Kind {
    const char* name;
    std::function<Ref<VLDEquilateralPolygon>(std::int64_t, double)> make;
    std::int64_t minCreate;
};

template <typename Shape> Kind kindOf(const char* name, std::int64_t minCreate) {
    return {
        name,
        [](std::int64_t n, double s) -> Ref<VLDEquilateralPolygon> { return placed<Shape>(n, 100, 0, s); },
        minCreate};
}

std::vector<Kind> allKinds() {
    return {kindOf<VLDConvexEPoly>("convex", -1), kindOf<VLDConcaveEPoly>("concave", 8),
            kindOf<VLDDualRadiusEPoly>("dual radius", 8), kindOf<VLDAltConcaveEPoly>("concave gear", 8),
            kindOf<VLDAltConvexEPoly>("convex gear", 8)};
}

TEST_F(ArcSidedEPolyTest, SquaresReachRootTwoRadiiOutwardAndTheCentreInward) {
    // Apexes on the diagonals put the side normals on the axes.
    const Ref<VLDConvexEPoly> convex = placed<VLDConvexEPoly>(4, 100, 0, kPi / 4);
    const std::vector<Point> out = outlineSamples(*convex);
    double reach = 0;
    for (const Point p : out)
        reach = std::max(reach, std::abs(p.x));
    // The tolerance leaves room for curves that approximate a circle and are sampled at a few
    // points. The apexes below are path points, hence the far tighter bound there.
    EXPECT_NEAR(reach, 100 * std::sqrt(2.0), 0.05);
    for (std::int64_t i = 0; i < 4; ++i)
        EXPECT_LT(nearestSample(out, convex->apexEPoly(i)), 1e-9) << i;

    const Ref<VLDConcaveEPoly> concave = placed<VLDConcaveEPoly>(4, 100, 0, 0);
    const std::vector<Point> in = outlineSamples(*concave);
    // Bent inwards, each semicircle's middle lies 70.71 - 70.71 = 0 from the centre. The count is
    // four because the path has a vertex at the middle of every side's semicircle.
    int atCentre = 0;
    for (const Point p : outlineVertices(*concave))
        atCentre += distanceBetweenPoints(p, {}) < 1e-9 ? 1 : 0;
    EXPECT_EQ(atCentre, 4);
    // With the first apex at angle 0 the apexes sit on the axes at distance 100, so no inward-bent
    // side may leave the box they span.
    for (const Point p : in)
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 100 + 1e-9);
}

TEST_F(ArcSidedEPolyTest, GearsAlternateSemicirclesWithArcsOfTheCircumscribedCircle) {
    struct Case {
        const char* name;
        Kind kind;
        // The depth of an even side's semicircle middle: inward below the side, outward beyond it.
        double evenSign;
        // Whether odd sides are arcs of the circumscribed circle, with their middles at the radius
        // of 100. Otherwise they are semicircles bent opposite to the even ones.
        bool oddOnCircle;
    };
    const Case cases[] = {
        {"concave gear", kindOf<VLDAltConcaveEPoly>("", 8), -1, true},
        {"convex gear", kindOf<VLDAltConvexEPoly>("", 8), 1, true},
        {"dual radius", kindOf<VLDDualRadiusEPoly>("", 8), -1, false},
    };
    const std::int64_t n = 8;
    const double s = 0.2;
    const double sector = 2 * kPi / n;
    // For eight sides the apothem is 92.39 and half a side 38.27. A semicircle's middle thus lies
    // at 54.12 when bent inwards and at 130.66 when bent outwards.
    const double apothem = 100 * std::cos(kPi / n);
    const double half = 100 * std::sin(kPi / n);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDEquilateralPolygon> gear = c.kind.make(n, s);
        const std::vector<Point> samples = outlineSamples(*gear);
        for (std::int64_t i = 0; i < n; ++i) {
            // Side i runs from apex i to apex i + 1, so its middle is half a sector past apex i:
            // 22.5° beyond s for side 0.
            const double mid = s + (static_cast<double>(i) + 0.5) * sector;
            // For the dual radius, evenSign is -1: even sides give 92.39 - 38.27 = 54.12, odd ones
            // 92.39 + 38.27 = 130.66.
            const double depth = i % 2 == 0      ? apothem + c.evenSign * half
                                 : c.oddOnCircle ? 100
                                                 : apothem - c.evenSign * half;
            EXPECT_LT(nearestSample(samples, pointAtAngle({}, mid, depth)), 0.05) << i;
        }
    }
}

TEST_F(ArcSidedEPolyTest, DualRadiusCountsAreThreeAndTheEvenOnes) {
    for (const Kind& kind :
         {kindOf<VLDDualRadiusEPoly>("dual radius", 8), kindOf<VLDAltConcaveEPoly>("gear", 8)}) {
        SCOPED_TRACE(kind.name);
        const Ref<VLDEquilateralPolygon> poly = kind.make(6, 0);
        // Pairs of the count asked for and the count taken. Three and the even counts come back
        // unchanged; 5, 7 and 2 all become 6.
        const std::pair<std::int64_t, std::int64_t> allowed[] = {{3, 3}, {4, 4}, {5, 6},  {6, 6},
                                                                 {7, 6}, {2, 6}, {12, 12}};
        for (const auto& [asked, taken] : allowed)
            EXPECT_EQ(poly->allowedNSidesForRequestedNSides(asked), taken) << asked;
        struct Step {
            std::int64_t from, step, to;
        };
        // Steps walk the allowed counts 3, 4, 6, 8 instead of adding one: 4 + 1 would be 5, so the
        // step goes on to 6. The starting count is set each time because a step is relative to the
        // present one.
        for (const Step& st : {Step{3, 1, 4}, Step{4, 1, 6}, Step{6, 1, 8}, Step{6, -1, 4}, Step{4, -1, 3}}) {
            poly->setSidesStellate(st.from);
            EXPECT_EQ(poly->stepNSidesStellate(st.step), st.to) << st.from << " " << st.step;
        }
    }
}

TEST_F(ArcSidedEPolyTest, EveryKindCreatesFromItsCountOffersNoSnappingAndWritesAPath) {
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        const Ref<VLDEquilateralPolygon> poly = kind.make(6, 0.3);
        poly->setGraphicDocument(&doc);
        EXPECT_EQ(poly->minCreateNSides(), kind.minCreate);
        EXPECT_EQ(poly->nSnappingPoints(), 0u);
        EXPECT_EQ(poly->nSnappingLines(), 0u);
        EXPECT_EQ(poly->orientSegments(), 0);
        EXPECT_FALSE(poly->acceptsFillet());
        EXPECT_FALSE(poly->acceptsSmoothPath());
        EXPECT_EQ(svgShapeElement(*poly).name, "path");
        // The knobs stay on the apexes, which the outline passes through.
        for (std::int64_t i = 0; i < 6; ++i)
            EXPECT_EQ(poly->knobUnderPoint(poly->apexEPoly(i)), 9 + i);

        // Reversed: the same outline the other way round.
        const std::vector<Point> forward = outlineSamples(*poly);
        // The flag takes effect on the outline through bezCreate, so the path is rebuilt before it
        // is sampled again.
        poly->setReversedPath(true);
        poly->bezCreate();
        const std::vector<Point> backward = outlineSamples(*poly);
        // Equal counts come first, since the loop below looks for forward points among the
        // backward ones and would not notice extra ones.
        ASSERT_EQ(forward.size(), backward.size());
        for (const Point p : forward)
            EXPECT_LT(nearestSample(backward, p), 1e-9);
        // Matching points alone would also pass for an outline that was never turned round; the
        // opposite sign of the area shows the turn. The tolerance scales with the area, which is
        // in squared units.
        EXPECT_NEAR(signedArea(backward), -signedArea(forward), 1e-6 * std::abs(signedArea(forward)));

        // A stored radius that is no number keeps a drawable outline.
        PlistValue list = poly->propertyListRepresentation();
        list.mutableDictionary()->set("StellateRadius", PlistValue::string("nan"));
        // The damaged list is loaded into a polygon that is already valid, so a radius that can't
        // be used must not spoil its bounds.
        const Ref<VLDEquilateralPolygon> read = kind.make(6, 0.3);
        read->loadPropertyListRepresentation(list);
        EXPECT_EQ(read->className(), poly->className());
        const platform::Rect box = read->bezierPreciseBounds();
        EXPECT_TRUE(std::isfinite(box.origin.x) && std::isfinite(box.size.width));
    }
    EXPECT_FALSE(placed<VLDDualRadiusEPoly>(6)->acceptsConvertToFilledShape());
}

} // namespace
