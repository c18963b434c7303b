// The cubic curves: the whole and half cubics, their mirror twins, flips, the length metric, snapping and
// the tape.

#include "shapes/parametric/VLDCubicMath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "model/VLDContentMetrics.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

::testing::AssertionResult cubicNear(Point a, Point b, double tolerance = 1e-6) {
    // A distance that is NaN is not within the tolerance, so a broken point fails here instead of
    // passing.
    if (distanceBetweenPoints(a, b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

Ref<VLDCubicMath> cubicOf(std::string_view name, double width, double height, double angle,
                          Point center = {}) {
    const Ref<VLDCubicMath> curve =
        platform::refCast<VLDCubicMath>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
    // A null goes straight back to the caller, so that a test can report the class name instead of
    // crashing in the setters below.
    if (!curve)
        return nullptr;
    curve->setCenterRotatedRect(center);
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    // The outline is built last, when the centre, both sizes and the angle are in place.
    curve->bezCreate();
    return curve;
}

// There is one point for each element, the opening move included. A curve of 20 pieces therefore
// gives 21 points, and entry i is where element i ends.
std::vector<Point> cubicVertices(const BezierPath& path) {
    std::vector<Point> found;
    for (int i = 0; i < path.elementCount(); ++i)
        found.push_back(pointAtBezierIndex(path, i));
    return found;
}

// The direction the curve leaves element index's end point by (forwards) or arrives by.
Point cubicTangentAt(const BezierPath& path, int index, bool forwards) {
    Point points[3];
    // Leaving, the direction runs from the end point to the first control point of the next
    // element; arriving, it runs from the second control point of the element to its end. So
    // forwards needs an element after index, and backwards needs a curve at index, which the
    // opening move at 0 is not.
    if (forwards) {
        path.elementAt(index + 1, points);
        return points[0] - pointAtBezierIndex(path, index);
    }
    path.elementAt(index, points);
    return points[2] - points[1];
}

// Registration runs once for the whole suite and must come before cubicOf, which makes its curves
// by class name.
class CubicCurveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

} // namespace

TEST_F(CubicCurveTest, EachCubicRunsBetweenItsCornersFlatWhereItsInflectionIs) {
    // At angle 0 local points are drawing points; the curve frame's x runs down the rect's height, so a
    // flat tangent there is vertical in the drawing.
    struct Case {
        std::string_view name;
        const char* menu;
        Point from, to;
        int flatIndex; // the element whose end is the flat inflection
    };
    // Width 60 and height 100 about the origin put the corners 30 to either side and 50 up or
    // down. The whole cubics have their inflection halfway, at the end of element 10 of 20, while
    // Plus has it at its last point and Mirror Plus at its first.
    const Case cases[] = {
        {VLDCubicMath::kClassName, "Cubic", {-30, -50}, {30, 50}, 10},
        {VLDMirrorCubicMath::kClassName, "Mirror Cubic", {30, -50}, {-30, 50}, 10},
        {VLDPlusCubicMath::kClassName, "Plus Cubic", {-30, -50}, {30, 50}, 20},
        {VLDMirrorPlusCubicMath::kClassName, "Mirror Plus Cubic", {30, -50}, {-30, 50}, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDCubicMath> curve = cubicOf(c.name, 60, 100, 0);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_EQ(curve->graphicTypeNameForMenu(), c.menu);
        EXPECT_EQ(curve->cubicSegments(), 20u);
        EXPECT_TRUE(curve->acceptsCubicSegmentsInput());
        EXPECT_FALSE(curve->titleVariable1());
        const BezierPath& path = *curve->bezPath();
        ASSERT_EQ(path.elementCount(), 21);
        EXPECT_TRUE(cubicNear(cubicVertices(path).front(), c.from)) << c.name;
        EXPECT_TRUE(cubicNear(cubicVertices(path).back(), c.to)) << c.name;
        // The opening move has no arriving direction, so index 0 is asked forwards. Indexes 10 and
        // 20 are asked backwards, and for 20 nothing follows that could be asked.
        const Point flat = cubicTangentAt(path, c.flatIndex, c.flatIndex == 0);
        EXPECT_NEAR(flat.x, 0, 1e-12) << c.name;
        // A control point lying on the end point would also give x = 0, so the tangent must have
        // some length to count as vertical.
        EXPECT_NE(flat.y, 0) << c.name;
        ASSERT_EQ(curve->nSnappingPoints(), 2u);
        EXPECT_TRUE(cubicNear(curve->snappingPointAtIndex(0), c.from));
        EXPECT_TRUE(cubicNear(curve->snappingPointAtIndex(1), c.to));
    }
    // The whole cubic passes through the centre, flat there.
    EXPECT_TRUE(
        cubicNear(cubicVertices(*cubicOf(VLDCubicMath::kClassName, 60, 100, 0)->bezPath())[10], {0, 0}));
}

// No turn of a half cubic gives its mirror image, so the flip hands back a new object of the twin
// class. The original keeps its angle and is flipped a second time further down.
TEST_F(CubicCurveTest, MirrorFlipsSwapTheTwinsInWhereTheCurveWas) {
    const double theta = 0.3;
    const Ref<VLDCubicMath> plus = cubicOf(VLDPlusCubicMath::kClassName, 60, 100, theta, {120, 40});
    plus->setGraphicDocument(&doc);
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*plus->arrow());
    heads->setArrowAtFrontEnd(true);
    heads->setArrowAtBackEnd(false);
    plus->setArrow(VLDArrow::withArrow(*heads));
    plus->bezCreate();
    const Point before = plus->geometricCenterGraphic();
    const std::vector<Point> drawn = cubicVertices(*plus->bezPath());
    const Ref<VLDGraphic> flipped = plus->flipWithFlipSpec(kFlipHorizontal);
    ASSERT_EQ(flipped->className(), VLDMirrorPlusCubicMath::kClassName);
    const auto& mirror = dynamic_cast<const VLDCubicMath&>(*flipped);
    // A horizontal mirror takes an angle theta to pi - theta, 0.3 to about 2.84. The vertical one
    // further down takes it to 2 pi - theta, about 5.98.
    EXPECT_NEAR(mirror.angleRotatedRect(), std::numbers::pi - theta, 1e-12);
    EXPECT_TRUE(cubicNear(mirror.geometricCenterGraphic(), before, 1e-9));
    // The twin is drawn from the other end, so a head recorded at the front has to move to the
    // back to stay at the same place in the drawing.
    EXPECT_FALSE(mirror.arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(mirror.arrow()->arrowAtBackEnd());
    // The drawing mirrored about the vertical through its centre, run from the other end (the pieces are
    // fitted from the other end, so the bounds' centre differs by a little).
    const std::vector<Point> mirrored = cubicVertices(*mirror.bezPath());
    ASSERT_EQ(mirrored.size(), drawn.size());
    // Vertex i of the original answers to vertex n - 1 - i of the twin. A point 10 to the right of
    // the centre is expected 10 to the left of it, at the same height.
    for (std::size_t i = 0, n = drawn.size(); i < n; ++i)
        EXPECT_TRUE(cubicNear(mirrored[n - 1 - i], {2 * before.x - drawn[i].x, drawn[i].y}, 1e-3)) << i;

    // Heads on both ends stay where they are.
    heads->setArrowAtBackEnd(true);
    plus->setArrow(VLDArrow::withArrow(*heads));
    const Ref<VLDGraphic> both = plus->flipWithFlipSpec(kFlipVertical);
    EXPECT_TRUE(both->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(both->arrow()->arrowAtBackEnd());
    EXPECT_NEAR(dynamic_cast<const VLDCubicMath&>(*both).angleRotatedRect(), 2 * std::numbers::pi - theta,
                1e-12);

    // Both mirrors of the whole cubic are a half turn of the same curve, which it is symmetric under.
    const Ref<VLDCubicMath> cubic = cubicOf(VLDCubicMath::kClassName, 60, 100, theta, {10, 20});
    // Two mirrors swap the twins twice, so the class stays the same and the angle grows by pi.
    const Ref<VLDGraphic> halfTurn = cubic->flipWithFlipSpec(kFlipBoth);
    ASSERT_EQ(halfTurn->className(), VLDCubicMath::kClassName);
    EXPECT_NEAR(dynamic_cast<const VLDCubicMath&>(*halfTurn).angleRotatedRect(), theta + std::numbers::pi,
                1e-12);
    const std::vector<Point> a = cubicVertices(*cubic->bezPath()), b = cubicVertices(*halfTurn->bezPath());
    ASSERT_EQ(a.size(), b.size());
    // The half turn lays the curve on itself but exchanges its ends, hence the reversed index.
    // Here the vertices coincide to 1e-9, without the fitting difference that the single mirror
    // allows for.
    for (std::size_t i = 0, n = a.size(); i < n; ++i)
        EXPECT_TRUE(cubicNear(a[i], b[n - 1 - i], 1e-9)) << i;
    // A quarter turn needs no twin, so the same object comes back.
    EXPECT_EQ(cubic->flipWithFlipSpec(kFlipPlus90).get(), cubic.get());
}

TEST_F(CubicCurveTest, TheLengthIsTheOnlyContentMetric) {
    const Ref<VLDCubicMath> cubic = cubicOf(VLDCubicMath::kClassName, 60, 100, 0.2);
    EXPECT_TRUE(cubic->hasContent(kContentMetricLength));
    EXPECT_FALSE(cubic->hasContent(kContentMetricArea));
    EXPECT_EQ(cubic->primaryContentMetric(), kContentMetricLength);
    // A metric the curve does not have reads as 0.
    EXPECT_EQ(cubic->metricForContent(kContentMetricArea), 0);
    // The arc length of -4W/H^3 x^3 over the height, summed finely.
    double length = 0;
    // With W = 60 and H = 100 the factor is 240 / 1e6, so x = -50 gives 30 and x = 50 gives -30,
    // half the width at either corner. The turn of 0.2 is left out, as it does not change a
    // length.
    const auto f = [](double x) { return -4 * 60.0 / 1e6 * x * x * x; };
    constexpr int kSteps = 20000;
    for (int k = 0; k < kSteps; ++k) {
        const double x0 = -50 + 100.0 * k / kSteps, x1 = -50 + 100.0 * (k + 1) / kSteps;
        length += std::hypot(x1 - x0, f(x1) - f(x0));
    }
    // The sum is made of 20000 chords, 0.005 wide in x, which fall slightly short of the arc, so
    // it is compared with a tolerance. The metric is the length of the outline itself, which the
    // next check compares as doubles.
    EXPECT_NEAR(cubic->metricForContent(kContentMetricLength), length, 1e-2);
    EXPECT_DOUBLE_EQ(cubic->metricForContent(kContentMetricLength), lengthBezier(*cubic->bezPath()));
}

// Both half cubics take their centre line from knob 6 to 8 and their base line from 3 to 8, where
// the whole cubic starts the centre line at knob 4 and ends the base line at 7. Their reference
// width is 50, half of the height of 100.
TEST_F(CubicCurveTest, TheHalfCubicsMeasureFromTheirOwnEdges) {
    for (const std::string_view name : {VLDPlusCubicMath::kClassName, VLDMirrorPlusCubicMath::kClassName}) {
        const Ref<VLDCubicMath> half = cubicOf(name, 60, 100, 0.2);
        EXPECT_TRUE(cubicNear(half->tapeMarkCenterLineStart(), half->pointForKnob(6)));
        EXPECT_TRUE(cubicNear(half->tapeMarkCenterLineEnd(), half->pointForKnob(8)));
        EXPECT_TRUE(cubicNear(half->tapeMarkBaseLineStart(), half->pointForKnob(3)));
        EXPECT_TRUE(cubicNear(half->tapeMarkBaseLineEnd(), half->pointForKnob(8)));
        EXPECT_EQ(half->referenceBaseWidth(), 50);
    }
    const Ref<VLDCubicMath> whole = cubicOf(VLDCubicMath::kClassName, 60, 100, 0.2);
    EXPECT_TRUE(cubicNear(whole->tapeMarkCenterLineStart(), whole->pointForKnob(4)));
    EXPECT_TRUE(cubicNear(whole->tapeMarkBaseLineEnd(), whole->pointForKnob(7)));

    // At angle 0 the plus cubic's right edge (knob 3 to 8) is x = 30; a point on the curve tested from
    // nearer that edge is measured from it.
    const Ref<VLDCubicMath> plus = cubicOf(VLDPlusCubicMath::kClassName, 60, 100, 0);
    plus->setGraphicDocument(&doc);
    const Point onCurve = pointAtBezierIndex(*plus->bezPath(), 5);
    TapeQuery query;
    // Half a unit to the right of a vertex is well within the radius of 3, and it lies on the side
    // of the edge at x = 30.
    query.point = onCurve + Point{0.5, 0};
    query.radius = 3;
    plus->tapePoint(query);
    EXPECT_EQ(query.found, VLTapeCursorValuesXY);
    // The expected distances are worked out from query.point as it stands after the call. They are
    // taken from the corner (30, 50), where the plus cubic ends: the height across to the edge and
    // the width along it.
    EXPECT_NEAR(query.markInfo[kTapeMarkHeight], 30 - query.point.x, 1e-3);
    EXPECT_NEAR(query.markInfo[kTapeMarkWidth], 50 - query.point.y, 1e-3);
}

TEST_F(CubicCurveTest, EveryCubicRoundTripsWithItsPieces) {
    for (const std::string_view name : {VLDCubicMath::kClassName, VLDMirrorCubicMath::kClassName,
                                        VLDPlusCubicMath::kClassName, VLDMirrorPlusCubicMath::kClassName}) {
        const Ref<VLDCubicMath> curve = cubicOf(name, 60, 100, 0.7, {5, 6});
        // Seven differs from the 20 pieces of a new curve, so a count lost in the stored form
        // would show as 21 vertices instead of 8.
        curve->setCubicSegments(7);
        curve->bezCreate();
        const PlistValue list = curve->propertyListRepresentation();
        const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        // The class is asserted before the cast, because a cast to a reference throws when the
        // type is wrong.
        ASSERT_EQ(back->className(), name);
        const auto& read = dynamic_cast<const VLDCubicMath&>(*back);
        EXPECT_EQ(read.cubicSegments(), 7u);
        const std::vector<Point> a = cubicVertices(*curve->bezPath()), b = cubicVertices(*read.bezPath());
        ASSERT_EQ(a.size(), b.size()) << name;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(cubicNear(a[i], b[i], 1e-6)) << name << " " << i;
    }
    // A rect of no height is a single finite point.
    const Ref<VLDCubicMath> flat = cubicOf(VLDCubicMath::kClassName, 60, 0, 0);
    for (const Point p : cubicVertices(*flat->bezPath()))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
