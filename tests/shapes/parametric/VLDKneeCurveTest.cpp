// The function curves with a knee knob (exponential, logarithmic, one over x) and the corner: their
// curves corner to corner, the knee's limits and handle, flips, the tape, stored forms and conversion.

#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDExponentMath.h"
#include "shapes/parametric/VLDLogMath.h"
#include "shapes/parametric/VLDOneOverXMath.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDPie.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

::testing::AssertionResult kneePointsNear(Point a, Point b, double tolerance = 1e-6) {
    // The limit is inclusive, so a tolerance of 0 would still accept equal points. A NaN
    // coordinate makes the comparison false and the check fails, so a broken path cannot pass
    // here.
    if (platform::length(a - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The size, centre and angle are set first and bezCreate then builds the path from them. The knee
// stays at the class default, so a test that changes it afterwards calls bezCreate again before
// looking at the drawing.
template <typename Curve>
Ref<Curve> kneeCurveOf(double width, double height, double angle, Point center = {}) {
    const Ref<Curve> curve = platform::make<Curve>();
    curve->setCenterRotatedRect(center);
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    curve->bezCreate();
    return curve;
}

Point firstVertex(const VLDGraphic& graphic) {
    return pointAtBezierIndex(*graphic.bezPathForDrawing(), 0);
}

// The Ref keeps the path alive while its count and its last element are read. An empty path would
// ask for index -1, so the graphic must have been built first.
Point lastVertex(const VLDGraphic& graphic) {
    const Ref<BezierPath> drawn = graphic.bezPathForDrawing();
    return pointAtBezierIndex(*drawn, drawn->elementCount() - 1);
}

// Asserts that the drawn curve joins knobs a and b, in either order.
::testing::AssertionResult joinsKnobs(const VLDRotatedRect& curve, std::int64_t a, std::int64_t b,
                                      double tolerance = 1e-6) {
    // Both ends must match under the same pairing. A curve that starts and stops at knob a fails
    // both tests, because one of its ends is always far from knob b.
    const Point first = firstVertex(curve), last = lastVertex(curve);
    const Point pa = curve.pointForKnob(a), pb = curve.pointForKnob(b);
    const bool forward =
        platform::length(first - pa) <= tolerance && platform::length(last - pb) <= tolerance;
    const bool backward =
        platform::length(first - pb) <= tolerance && platform::length(last - pa) <= tolerance;
    if (forward || backward)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "ends (" << first.x << ", " << first.y << ") and (" << last.x << ", " << last.y << ")";
}

Ref<VLDGraphic> kneeReadBack(const PlistValue& list) {
    return VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
}

// A stored form of graphic with key set to value.
PlistValue withKey(const VLDGraphic& graphic, const std::string& key, const std::string& value) {
    // The change is made to a local list, after the graphic has written itself out. The tests use
    // this to feed the reader values that the setters would have clamped.
    PlistValue list = graphic.propertyListRepresentation();
    list.mutableDictionary()->set(key, PlistValue::string(value));
    return list;
}

class KneeCurveTest : public ::testing::Test {
protected:
    // Registration runs once, ahead of the suite's first test, because kneeReadBack has to find a
    // class for the name held in a stored list.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

} // namespace

// Exponential

TEST_F(KneeCurveTest, ANewExponentialHasItsKneeAndPiecesAndClampsTheKnee) {
    const Ref<VLDExponentMath> curve = platform::make<VLDExponentMath>();
    EXPECT_EQ(curve->yShiftExpMath(), 0.55);
    EXPECT_EQ(curve->cubicSegments(), 8u);
    EXPECT_TRUE(curve->acceptsCubicSegmentsInput());
    curve->setYShiftExpMath(0.3);
    // The knee's range is 0.5001 to 1.1. A value outside it is moved to the nearer end rather than
    // refused, and setMathVariable1 below reaches the same knee under the same limits.
    EXPECT_EQ(curve->yShiftExpMath(), 0.5001);
    curve->setMathVariable1(2);
    EXPECT_EQ(curve->yShiftExpMath(), 1.1);
    EXPECT_EQ(curve->titleVariable1(), "Knee:");

    const Ref<VLDExponentMath> sized = kneeCurveOf<VLDExponentMath>(60, 100, 0.4, {10, 20});
    const Ref<VLDGraphic> loaded = kneeReadBack(withKey(*sized, "yShiftExpMath", "5"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(dynamic_cast<VLDExponentMath&>(*loaded).yShiftExpMath(), 1.1);
    // A number out of range is clamped on reading, as 5 became 1.1 above, but NaN has no nearer
    // end. It leaves the knee a new curve starts with, 0.55.
    const Ref<VLDGraphic> notANumber = kneeReadBack(withKey(*sized, "yShiftExpMath", "nan"));
    EXPECT_EQ(dynamic_cast<VLDExponentMath&>(*notANumber).yShiftExpMath(), 0.55);
}

TEST_F(KneeCurveTest, EveryKneeJoinsTwoOppositeCorners) {
    // The list takes both ends of the allowed range, the default and a value between, since the
    // ends of the range are where the curve is at its most extreme.
    for (const double knee : {0.5001, 0.55, 0.8, 1.1}) {
        const Ref<VLDExponentMath> plain = kneeCurveOf<VLDExponentMath>(60, 100, 0.7, {5, -3});
        // The helper has already built a path with the default knee, so the path is built again
        // for this one. Without that the loop would test 0.55 four times.
        plain->setYShiftExpMath(knee);
        plain->bezCreate();
        EXPECT_TRUE(joinsKnobs(*plain, 1, 8, 1e-6)) << knee;
        // The mirror runs along the other diagonal: knobs 1 and 8 are one pair of opposite
        // corners, knobs 3 and 6 the other.
        const Ref<VLDMirrorExponentMath> mirror = kneeCurveOf<VLDMirrorExponentMath>(60, 100, 0.7, {5, -3});
        mirror->setYShiftExpMath(knee);
        mirror->bezCreate();
        EXPECT_TRUE(joinsKnobs(*mirror, 3, 6, 1e-6)) << knee;
    }
}

TEST_F(KneeCurveTest, TheKneeHandleDragsTheKneeWithinItsTrack) {
    const Ref<VLDExponentMath> curve = kneeCurveOf<VLDExponentMath>(60, 100, 0.3, {40, 40});
    curve->setGraphicDocument(&doc);
    EXPECT_EQ(curve->knobUnderPoint(curve->yShiftHandlePoint()), VLDMathKneeCurve::kKneeKnob);
    // The handle lies off the curve: only a selected curve is hit there, so a press can grab it.
    EXPECT_FALSE(curve->graphicIsUnderPoint(curve->yShiftHandlePoint()));
    curve->setSelected(true);
    EXPECT_TRUE(curve->graphicIsUnderPoint(curve->yShiftHandlePoint()));
    // To the centre: the smallest knee.
    Point toCentre = curve->centerRotatedRect() - curve->yShiftHandlePoint();
    // The handle sits at a share t of the way from the centre to knob 2, and the knee is t * t *
    // (1.1 - 0.5001) + 0.5001. At the centre t is 0, which leaves 0.5001.
    EXPECT_EQ(curve->resizeByMovingKnob(VLDMathKneeCurve::kKneeKnob, &toCentre, 0),
              VLDMathKneeCurve::kKneeKnob);
    EXPECT_NEAR(curve->yShiftExpMath(), 0.5001, 1e-12);
    // Far past knob 2: t stops at 0.95.
    Point far = (curve->pointForKnob(2) - curve->centerRotatedRect()) * 3;
    curve->resizeByMovingKnob(VLDMathKneeCurve::kKneeKnob, &far, 0);
    // With t held at 0.95 the knee is 0.9025 * 0.5999 + 0.5001, about 1.0415. A drag therefore
    // stops short of 1.1, which the setter can still reach.
    EXPECT_NEAR(curve->yShiftExpMath(), 0.95 * 0.95 * (1.1 - 0.5001) + 0.5001, 1e-9);
    EXPECT_NEAR(distanceBetweenPoints(curve->centerRotatedRect(), curve->yShiftHandlePoint()), 0.95 * 50,
                1e-9);
    // The vector is passed by pointer and comes back cut to the move that was made. The handle
    // began at the centre, so of the 150 units asked for, 47.5 remain.
    EXPECT_TRUE(kneePointsNear(far, curve->yShiftHandlePoint() - curve->centerRotatedRect()));
}

TEST_F(KneeCurveTest, AHorizontalFlipGivesTheMirrorWithTheKneeWhereItWas) {
    const Ref<VLDExponentMath> curve = kneeCurveOf<VLDExponentMath>(60, 100, 0.5, {30, 10});
    curve->setYShiftExpMath(0.7);
    curve->bezCreate();
    // The centre is taken after the rebuild, so that it belongs to the curve with knee 0.7 that
    // the flip is going to mirror.
    const Point before = curve->geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(kFlipHorizontal);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->className(), VLDMirrorExponentMath::kClassName);
    EXPECT_EQ(flipped->graphicTypeNameForMenu(), "Mirror Exponential");
    const auto& mirror = dynamic_cast<VLDMirrorExponentMath&>(*flipped);
    EXPECT_EQ(mirror.yShiftExpMath(), 0.7);
    EXPECT_TRUE(kneePointsNear(mirror.geometricCenterGraphic(), before, 1e-9));
    // The mirror image: each end is the reflection of one of the original's in x = before.x.
    const Point end = firstVertex(*curve);
    // A horizontal mirror keeps y and puts x as far on the other side of the centre line. Either
    // end of the twin may match, since the twin may be drawn in the opposite direction.
    const Point reflected{2 * before.x - end.x, end.y};
    EXPECT_TRUE(kneePointsNear(reflected, firstVertex(mirror), 1e-6) ||
                kneePointsNear(reflected, lastVertex(mirror), 1e-6));
}

TEST_F(KneeCurveTest, TheTapeFindsTheKneeHandleThenMeasuresTheCurveFromTheEdge) {
    const Ref<VLDExponentMath> curve = kneeCurveOf<VLDExponentMath>(60, 100, 0);
    curve->setGraphicDocument(&doc);
    TapeQuery onHandle;
    // The query starts half a unit off the handle, inside the radius of 2. That lets the last
    // check of this part show that the point was pulled onto the handle itself.
    onHandle.point = curve->yShiftHandlePoint() + Point{0.5, 0};
    onHandle.radius = 2;
    curve->tapePoint(onHandle);
    EXPECT_EQ(onHandle.found, VLTapeCursorKnee);
    EXPECT_EQ(onHandle.markInfo[kTapeMarkWidth], 0.55 / 2);
    EXPECT_TRUE(kneePointsNear(onHandle.point, curve->yShiftHandlePoint()));

    // The curve's point at mid-height, tested from nearer the knob 3-8 edge (x = 30).
    const Point onCurve = curve->yShiftCurveIntersectPoint();
    TapeQuery near;
    // The step of 0.5 goes towards x = 30, the edge that the distance is measured from. The call
    // then moves near.point, so the checks below use the point found and not the point asked for.
    near.point = onCurve + Point{0.5, 0};
    near.radius = 2;
    curve->tapePoint(near);
    EXPECT_EQ(near.found, VLTapeCursorAmplitude);
    EXPECT_NEAR(near.markInfo[kTapeMarkHeight], 30 - near.point.x, 1e-6);
    EXPECT_NEAR(near.markInfo[kTapeMarkXPoint], 30, 1e-6);
    // The base for the percentage is the rect's full width of 60, not the half width from the
    // centre to the edge.
    EXPECT_EQ(near.markInfo[kTapeMarkYPercentBase], 60);
}

// Corner

TEST_F(KneeCurveTest, TheCornerTakesItsShapeFromTheDragAndTheModifiers) {
    struct Case {
        Point to;
        std::uint64_t flags;
        double width, height, degrees, smoothness;
    };
    // A drag to (30, 10) gives a 30 by 10 rect, and Shift evens the sides to their mean, (30 + 10)
    // / 2 = 20. When the drag's two signs differ, the rect is turned by 90 or 270 degrees, so its
    // height lies along x and the sides swap to 10 by 30. Control takes away the half turn of the
    // (-30, -10) drag. Command wins over Option when both are held.
    const Case cases[] = {
        {{30, 10}, 0, 30, 10, 0, 1},
        {{30, 10}, platform::kShiftKeyFlag, 20, 20, 0, 1},
        {{-30, -10}, 0, 30, 10, 180, 1},
        {{-30, -10}, platform::kControlKeyFlag, 30, 10, 0, 1},
        {{30, -10}, 0, 10, 30, 90, 1},
        {{-30, 10}, 0, 10, 30, 270, 1},
        {{30, 10}, platform::kOptionKeyFlag, 30, 10, 0, 0.5},
        {{30, 10}, platform::kCommandKeyFlag, 30, 10, 0, 0.75},
        {{30, 10}, platform::kCommandKeyFlag | platform::kOptionKeyFlag, 30, 10, 0, 0.75},
    };
    for (const Case& c : cases) {
        const Ref<VLDCorner> corner = platform::make<VLDCorner>();
        // The first point is where the drag ends and the second is where it began, so the origin
        // must come out as one end of the corner.
        corner->createWithPoint(c.to, {0, 0}, c.flags);
        EXPECT_NEAR(corner->widthRotatedRect(), c.width, 1e-12) << c.to.x << " " << c.flags;
        EXPECT_NEAR(corner->heightRotatedRect(), c.height, 1e-12) << c.to.x << " " << c.flags;
        EXPECT_NEAR(radiansToDegrees(corner->angleRotatedRect()), c.degrees, 1e-9)
            << c.to.x << " " << c.flags;
        // A corner keeps its smoothness in the knee that it shares with the exponential, here with
        // 1 as the value for a drag without modifiers.
        EXPECT_EQ(corner->yShiftExpMath(), c.smoothness);
        // The drag runs from the corner's start to its end.
        EXPECT_TRUE(kneePointsNear(corner->startCornerArc(), {0, 0}, 1e-9) ||
                    kneePointsNear(corner->endCornerArc(), {0, 0}, 1e-9));
    }
}

TEST_F(KneeCurveTest, TheCornerIsOneCubicOptionallyFramedWithItsCentreUnlocked) {
    const Ref<VLDCorner> corner = kneeCurveOf<VLDCorner>(30, 10, 0);
    // A corner with no lock object counts as unlocked, so the pointer is tested before it is asked
    // about the centre.
    EXPECT_FALSE(corner->vldLock() && corner->vldLock()->centerLock());
    corner->setYShiftExpMath(0.8);
    // Asking for 8 pieces has no effect. The exact element count checked below depends on the
    // outline staying a single cubic.
    corner->setCubicSegments(8);
    EXPECT_EQ(corner->cubicSegments(), 1u);
    corner->bezCreate();
    const Ref<BezierPath> outline = corner->masterRotatedRectPath();
    ASSERT_EQ(outline->elementCount(), 2);
    // A curveTo fills all three slots, two controls and then the end point, while the moveTo is
    // read from the first slot alone. Each element is checked before the next call overwrites the
    // array.
    Point points[3];
    EXPECT_EQ(outline->elementAt(0, points), platform::PathElement::moveTo);
    EXPECT_TRUE(kneePointsNear(points[0], {-15, -5}));
    EXPECT_EQ(outline->elementAt(1, points), platform::PathElement::curveTo);
    // At smoothness 1 this factor is 0.55228, the usual one for a quarter ellipse. Here k is
    // 0.75228, so the controls are (-15, 2.5228) and (-7.5684, 5). They lie on two sides of the
    // rect, which makes the curve leave and arrive along those sides.
    const double k = 1.55228 - 0.8;
    EXPECT_TRUE(kneePointsNear(points[0], {-15, -5 + k * 10}));
    EXPECT_TRUE(kneePointsNear(points[1], {15 - k * 30, 5}));
    EXPECT_TRUE(kneePointsNear(points[2], {15, 5}));
    corner->setFrameCorner(true);
    const Ref<BezierPath> framed = corner->masterRotatedRectPath();
    // The frame adds a line to knob 3 and a close after the two curve elements. The count is a
    // lower bound, so that elements after the close do not matter.
    ASSERT_GE(framed->elementCount(), 4);
    EXPECT_EQ(framed->elementAt(2, points), platform::PathElement::lineTo);
    EXPECT_TRUE(kneePointsNear(points[0], {15, -5}));
    EXPECT_EQ(framed->elementAt(3, points), platform::PathElement::closePath);
    EXPECT_TRUE(kneePointsNear(corner->markCenterPoint(), corner->pointForKnob(3)));

    // Round trip of the frame flag and the smoothness; the stored piece count stays 1.
    PlistValue list = withKey(*corner, "CubicSegments", "8");
    const Ref<VLDGraphic> loaded = kneeReadBack(list);
    const auto& back = dynamic_cast<VLDCorner&>(*loaded);
    EXPECT_TRUE(back.frameCorner());
    EXPECT_EQ(back.yShiftExpMath(), 0.8);
    EXPECT_EQ(back.cubicSegments(), 1u);
    // The corner being stored is framed, yet the text \"yes\" does not read as true, so the loaded
    // corner has no frame.
    const Ref<VLDGraphic> unframed = kneeReadBack(withKey(*corner, "FrameCorner", "yes"));
    EXPECT_FALSE(dynamic_cast<VLDCorner&>(*unframed).frameCorner());
}

TEST_F(KneeCurveTest, TheSmoothnessHandleSnapsToHalvesWithShift) {
    const Ref<VLDCorner> corner = kneeCurveOf<VLDCorner>(40, 40, 0.3, {10, 10});
    corner->setGraphicDocument(&doc);
    struct Case {
        double share;
        std::uint64_t flags;
        double smoothness;
    };
    // Smoothness is 0.5 plus half the share along the track, so 0.6 gives 0.8. Shift first moves
    // the share to the nearest of 0, 0.5 and 1, which makes 0.6 into 0.75, and shares outside 0 to
    // 1 stop at the ends.
    const Case cases[] = {{0.6, platform::kShiftKeyFlag, 0.75},
                          {0.2, platform::kShiftKeyFlag, 0.5},
                          {0.8, platform::kShiftKeyFlag, 1},
                          {0.6, 0, 0.8},
                          {2, 0, 1},
                          {-1, 0, 0.5}};
    for (const Case& c : cases) {
        const Point target =
            corner->centerRotatedRect() + (corner->pointForKnob(2) - corner->centerRotatedRect()) * c.share;
        // The handle stays where the case before left it, so the vector is worked out anew from
        // its present place. The result then depends on the target and not on the order of the
        // cases.
        Point vector = target - corner->yShiftHandlePoint();
        corner->resizeByMovingKnob(VLDMathKneeCurve::kKneeKnob, &vector, c.flags);
        EXPECT_NEAR(corner->yShiftExpMath(), c.smoothness, 1e-9) << c.share << " " << c.flags;
    }
}

TEST_F(KneeCurveTest, ConvertingACornerGivesAnArcAboutKnobThree) {
    const Ref<VLDCorner> square = kneeCurveOf<VLDCorner>(20, 20, 0.4, {5, 5});
    EXPECT_TRUE(square->acceptsConvertToClass(VLDArc::kClassName));
    EXPECT_TRUE(square->acceptsConvertToClass(VLDPie::kClassName));
    EXPECT_FALSE(square->acceptsConvertToClass(VLDCorner::kClassName));
    const auto arcs = square->convertToClass(VLDArc::kClassName);
    ASSERT_EQ(arcs.size(), 1u);
    const auto& arc = dynamic_cast<VLDArc&>(*arcs[0]);
    EXPECT_TRUE(kneePointsNear(arc.centerArc(), square->pointForKnob(3), 1e-9));
    EXPECT_EQ(arc.radiusArc(), 20);
    // Seen from knob 3 of an unturned corner, knob 8 lies at a quarter turn and knob 1 at a half
    // turn. The rect's own angle of 0.4 is added to both, and the radius is the side of the
    // square.
    EXPECT_NEAR(arc.startAngleArc(), normalizedAngle(0.4 + std::numbers::pi / 2), 1e-12);
    EXPECT_NEAR(arc.endAngleArc(), normalizedAngle(0.4 + std::numbers::pi), 1e-12);
    // The arc runs through the corner's two ends.
    EXPECT_NEAR(distanceBetweenPoints(arc.centerArc(), square->startCornerArc()), 20, 1e-9);
    EXPECT_NEAR(distanceBetweenPoints(arc.centerArc(), square->endCornerArc()), 20, 1e-9);

    const Ref<VLDCorner> wide = kneeCurveOf<VLDCorner>(30, 10, 0);
    const auto ellipses = wide->convertToClass(VLDPie::kClassName);
    ASSERT_EQ(ellipses.size(), 1u);
    const auto& pie = dynamic_cast<VLDPie&>(*ellipses[0]);
    EXPECT_EQ(pie.radiusArc(), 10);
    // The shorter side becomes the radius and the axes scale it: 10 * 3 gives the 30 along the
    // width and 10 * 1 the 10 along the height.
    EXPECT_TRUE(kneePointsNear(pie.axesArc(), {3, 1}));
    EXPECT_NEAR(pie.startAngleArc(), normalizedAngle(-std::numbers::pi / 2), 1e-12);

    // A corner too thin to convert gives an empty list, so a caller has to check the size before
    // taking the first shape.
    EXPECT_TRUE(kneeCurveOf<VLDCorner>(0.004, 10, 0)->convertToClass(VLDArc::kClassName).empty());
}

// Logarithmic

TEST_F(KneeCurveTest, TheLogarithmSpansASquareCornerToCorner) {
    const Ref<VLDLogMath> curve = kneeCurveOf<VLDLogMath>(50, 50, 0.2, {3, 4});
    EXPECT_EQ(curve->xShiftLogMath(), 0.5);
    EXPECT_EQ(curve->cubicSegments(), 5u);
    // The search looks for the x at which the logarithm rises by as much as x itself has moved
    // from the knee. From 0.5 to 1.756 both change by about 1.256, which fits a square's ratio of
    // 1.
    const double x = curve->xForWidth(50, 50);
    EXPECT_NEAR(x, 1.756, 2e-3);
    EXPECT_LE(std::abs(1 - (x - 0.5) / (std::log(x) - std::log(0.5))), 5e-4);
    // The domain end is found within the residual, so the far corner is met within 0.05 of a unit here.
    EXPECT_TRUE(joinsKnobs(*curve, 1, 8, 0.05));
    const Ref<VLDMirrorLogMath> mirror = kneeCurveOf<VLDMirrorLogMath>(50, 50, 0.2, {3, 4});
    EXPECT_TRUE(joinsKnobs(*mirror, 3, 6, 0.05));
    // The mirror's steep end is at x = -H/2: its slope there is the largest.
    VLDLogMath::LogVars vars;
    // The first argument of logSlope and logValue runs along the height, from -25 to 25 here. The
    // end at -25 is met exactly, while the end at 25 rests on the search and gets the wider
    // tolerance.
    mirror->loadLogVars(&vars, 50, 50);
    EXPECT_GT(std::abs(VLDLogMath::logSlope(-25, vars)), std::abs(VLDLogMath::logSlope(25, vars)));
    EXPECT_NEAR(VLDLogMath::logValue(-25, vars), -25, 1e-9);
    EXPECT_NEAR(VLDLogMath::logValue(25, vars), 25, 0.05);
}

TEST_F(KneeCurveTest, TheLogKneeIsLimitedByTheRectTheDrawerAndTheHandle) {
    const Ref<VLDLogMath> curve = kneeCurveOf<VLDLogMath>(20, 40, 0);
    // The rect has H/W = 2, so a knee of 3 is more than it can show. The setter accepts the value
    // and the limit is applied when the path is built.
    curve->setXShiftLogMath(3);
    curve->bezCreate();
    // Drawn under the rect's largest (1.999) but kept as set, so a resize and its undo keep the curve.
    EXPECT_EQ(curve->xShiftLogMath(), 3);
    EXPECT_TRUE(joinsKnobs(*curve, 1, 8, 0.05));
    // Entry through the math variable has fixed limits of its own, 0.01 to 10, which do not depend
    // on the rect.
    curve->setMathVariable1(20);
    EXPECT_EQ(curve->xShiftLogMath(), 10);
    curve->setMathVariable1(0);
    EXPECT_EQ(curve->xShiftLogMath(), 0.01);

    curve->setGraphicDocument(&doc);
    Point toEdge = curve->pointForKnob(2) - curve->xShiftHandlePoint();
    curve->resizeByMovingKnob(VLDMathKneeCurve::kKneeKnob, &toEdge, 0);
    // The handle again stops at t = 0.95, now on a scale from 0.001 to H/W = 2. The knee comes to
    // 0.9025 * 1.999 + 0.001, about 1.805, which is below the largest that can be drawn.
    EXPECT_NEAR(curve->xShiftLogMath(), 0.9025 * (2 - 0.001) + 0.001, 1e-9);
}

TEST_F(KneeCurveTest, RectsTheLogarithmCannotSpanDrawTheDiagonal) {
    struct Case {
        double width, height, knee;
    };
    // Too small; a knee at or above H/W in a narrow rect; H/W of 0.001 or less.
    const Case cases[] = {{0.001, 0.1, 0.5}, {0.05, 0.04, 2}, {200, 0.15, 0.5}};
    for (const Case& c : cases) {
        const Ref<VLDLogMath> curve = kneeCurveOf<VLDLogMath>(c.width, c.height, 0);
        curve->setXShiftLogMath(c.knee);
        curve->bezCreate();
        const Ref<BezierPath> drawn = curve->bezPathForDrawing();
        // Two elements mean a start and one straight line, where the default five pieces would
        // give six. The line needs no search for its end, hence the much tighter tolerance below.
        ASSERT_EQ(drawn->elementCount(), 2) << c.width;
        EXPECT_TRUE(joinsKnobs(*curve, 1, 8, 1e-9)) << c.width;
    }
}

TEST_F(KneeCurveTest, StoredLogKneesRoundTripAndBadOnesAreRepaired) {
    const Ref<VLDLogMath> curve = kneeCurveOf<VLDLogMath>(50, 80, 0.3);
    curve->setXShiftLogMath(0.75);
    const Ref<VLDGraphic> back = kneeReadBack(curve->propertyListRepresentation());
    EXPECT_EQ(dynamic_cast<VLDLogMath&>(*back).xShiftLogMath(), 0.75);
    // A logarithm has no value at a negative knee, so the reader puts the least knee in its place.
    // The joinsKnobs check makes no call to bezCreate, so loading itself must leave a path that
    // fits the repaired knee.
    const Ref<VLDGraphic> negative = kneeReadBack(withKey(*curve, "xShiftLogMath", "-2"));
    EXPECT_EQ(dynamic_cast<VLDLogMath&>(*negative).xShiftLogMath(), VLDLogMath::kLeastKnee);
    EXPECT_TRUE(joinsKnobs(dynamic_cast<VLDLogMath&>(*negative), 1, 8, 0.05));
}

// One over x

TEST_F(KneeCurveTest, TheOneOverXPiecesFollowTheKnee) {
    // The smaller the knee, the sharper the bend and the more pieces it takes: 24 at 0.05 but 3 at
    // 50. The first pair is written out in full to give the braced pairs after it their type.
    for (const auto& [knee, pieces] : {std::pair{4.0, 6u}, {0.05, 24u}, {50.0, 3u}, {0.5, 12u}}) {
        const Ref<VLDOneOverXMath> curve = platform::make<VLDOneOverXMath>();
        curve->setWidthRotatedRect(40);
        curve->setHeightRotatedRect(60);
        curve->setX0OneOverX(knee);
        curve->bezCreate();
        EXPECT_EQ(curve->cubicSegments(), pieces) << knee;
        EXPECT_TRUE(joinsKnobs(*curve, 3, 6, 1e-6)) << knee;
        // The diagonals are the reverse of the exponential's: here the plain curve joins knobs 3
        // and 6 and the mirror joins 1 and 8.
        const Ref<VLDMirrorOneOverXMath> mirror = kneeCurveOf<VLDMirrorOneOverXMath>(40, 60, 1.2, {7, 7});
        mirror->setX0OneOverX(knee);
        mirror->bezCreate();
        EXPECT_TRUE(joinsKnobs(*mirror, 1, 8, 1e-6)) << knee;
    }
    const Ref<VLDOneOverXMath> curve = platform::make<VLDOneOverXMath>();
    curve->setMathVariable1(200);
    EXPECT_EQ(curve->x0OneOverX(), 90);
    curve->setMathVariable1(0);
    EXPECT_EQ(curve->x0OneOverX(), 0.01);
}

TEST_F(KneeCurveTest, TheOneOverXHandleStopsShortOfTheTrackEnd) {
    const Ref<VLDOneOverXMath> curve = kneeCurveOf<VLDOneOverXMath>(40, 60, 0.5, {10, 0});
    curve->setGraphicDocument(&doc);
    const Point start = curve->kneeTrackStart(), end = curve->kneeTrackEnd();
    // The target lies half a track length beyond the end. Subtracting the present handle point
    // turns it into the vector that the resize expects.
    Point past = end + (end - start) * 0.5 - curve->kneeHandlePoint();
    curve->resizeByMovingKnob(VLDMathKneeCurve::kKneeKnob, &past, 0);
    // The share is capped at 0.98 on this track and squared as before, 0.9604 * 89.99 + 0.01 =
    // 86.436, so the largest knee of 90 is out of the handle's reach.
    EXPECT_NEAR(curve->x0OneOverX(), 0.98 * 0.98 * 89.99 + 0.01, 1e-9);
    EXPECT_NEAR(curve->x0OneOverX(), 86.44, 5e-3);

    // The hyperbola's knee lies on the curve where the denominator is the square root of k.
    curve->setX0OneOverX(4);
    curve->bezCreate();
    VLDOneOverXMath::OneOverXVars vars;
    curve->loadOneOverXVars(&vars, 40, 60);
    const Point knee = curve->controlRefCurveIntersectPoint();
    const double denominator = std::sqrt(vars.k);
    // The denominator is H/2 + knee - x, here 34 - x, which falls from 64 at x = -30 to 4 at x =
    // 30. This line solves it for the x at the bend.
    const double x = -(denominator - 30 - 4);
    EXPECT_NEAR(vars.k / denominator, denominator, 1e-9);
    EXPECT_TRUE(kneePointsNear(knee, curve->placedKneePoint({-VLDOneOverXMath::oneOverXValue(x, vars), x})));
}

TEST_F(KneeCurveTest, StoredOneOverXKneesRoundTripAndBadOnesAreRepaired) {
    const Ref<VLDOneOverXMath> curve = kneeCurveOf<VLDOneOverXMath>(40, 60, 0.5);
    curve->setX0OneOverX(12.5);
    const Ref<VLDGraphic> back = kneeReadBack(curve->propertyListRepresentation());
    EXPECT_EQ(dynamic_cast<VLDOneOverXMath&>(*back).x0OneOverX(), 12.5);
    // The knee is the denominator's value at the x = H/2 end, so a stored 0 would divide by zero
    // there. It is raised to the least knee, 0.01.
    const Ref<VLDGraphic> zero = kneeReadBack(withKey(*curve, "X_naught", "0"));
    EXPECT_EQ(dynamic_cast<VLDOneOverXMath&>(*zero).x0OneOverX(), 0.01);
    const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(kFlipVertical);
    EXPECT_EQ(flipped->className(), VLDMirrorOneOverXMath::kClassName);
    EXPECT_EQ(dynamic_cast<VLDOneOverXMath&>(*flipped).x0OneOverX(), 12.5);
    EXPECT_TRUE(kneePointsNear(flipped->geometricCenterGraphic(), curve->geometricCenterGraphic(), 1e-9));
}
