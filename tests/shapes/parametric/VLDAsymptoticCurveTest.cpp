// The asymptotic curves: the stretch of f over [X Min, X Max], the limit knobs and fields, flips, the
// tape and the stored limits.

#include "shapes/parametric/VLDAsymtoticCurves.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::uint64_t kShift = 0x20000;

// At angle 0 about the origin the curve frame's (x, F) is drawn at (-F, x).
template <typename Curve> Ref<Curve> asymptoticOf(double width = 60, double height = 100, double angle = 0) {
    // The limits keep the class's defaults here. A test that sets its own limits has to call
    // bezCreate again before it reads the path, because this build used the defaults.
    const Ref<Curve> curve = platform::make<Curve>();
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    curve->bezCreate();
    return curve;
}

double drawnValueAt(const VLDBezier& curve, int index) {
    // Undoes the frame's sign to give F back. This holds at angle 0 with the curve centred on the
    // origin; for a turned curve the drawn x mixes both coordinates.
    return -pointAtBezierIndex(*curve.bezPathForDrawing(), index).x;
}

class AsymptoticCurveTest : public ::testing::Test {
protected:
    // Registration runs once for the whole suite, before its first test.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

} // namespace

TEST_F(AsymptoticCurveTest, XToFifthFillsTheRectThroughItsCentreAndItsTwinRunsTheOtherWay) {
    const Ref<VLDXToFifthAsymtotic> curve = asymptoticOf<VLDXToFifthAsymtotic>();
    // The index of the last element. Twenty means the starting move and twenty elements after it,
    // so index 10 is the middle of the stretch.
    const int last = curve->bezPathForDrawing()->elementCount() - 1;
    EXPECT_EQ(last, 20);
    // The width of 60 is the span of F, from -30 to 30, and the height of 100 is the span of x,
    // from -50 to 50. The default limits are -2 and 2, and an odd function over them passes
    // through 0 at the middle.
    EXPECT_NEAR(drawnValueAt(*curve, 0), -30, 1e-9);
    EXPECT_NEAR(drawnValueAt(*curve, last), 30, 1e-9);
    EXPECT_NEAR(drawnValueAt(*curve, 10), 0, 1e-9);
    EXPECT_NEAR(pointAtBezierIndex(*curve->bezPathForDrawing(), 0).y, -50, 1e-9);

    const Ref<VLDMirrorXToFifthAsymtotic> twin = asymptoticOf<VLDMirrorXToFifthAsymtotic>();
    EXPECT_NEAR(drawnValueAt(*twin, 0), 30, 1e-9);
    // An odd function mirrored is another curve over the same limits, so the flip answers with the
    // twin class.
    const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(kFlipHorizontal);
    EXPECT_EQ(flipped->className(), VLDMirrorXToFifthAsymtotic::kClassName);
}

TEST_F(AsymptoticCurveTest, TheLimitKnobsMapTheirDistanceFromTheEdgeToTheLimit) {
    // e is the handle's distance from its reference point as a share of the 45 units of travel.
    // The limit is 4 (1 - e): e = 0 gives 4, e = 0.3 gives 2.8 and e = 1 gives 0. With the left
    // limit at -0.05 the right one stops at 0.1 instead of 0, so that the two stay apart; e = 1.5
    // ends there too.
    struct Case {
        double e;
        double leftLimit;
        std::uint64_t flags;
        double expected;
    };
    // X To Fifth: M = 4, range 4, d = 45 for a height of 100.
    for (const Case c : {Case{0, -2, 0, 4}, Case{1, -2, 0, 0}, Case{1, -0.05, 0, 0.1},
                         Case{1.5, -0.05, 0, 0.1}, Case{0.3, -2, kShift, 2.75}, Case{0.3, -2, 0, 2.8}}) {
        const Ref<VLDXToFifthAsymtotic> curve = asymptoticOf<VLDXToFifthAsymtotic>();
        curve->setLeftLimitAsmytotic(c.leftLimit);
        // Taken before the move, since the check below needs the old handle position.
        const Point handle = curve->pointForKnob(VLDAsymtotic::kRightLimitKnob);
        // Sideways from the reference point counts the same.
        Point vector = curve->rightLimitRefPoint() + Point{c.e * 45, 0} - handle;
        // The knob handed back is the one moved: the drag goes on with the same knob even at the
        // ends of its range.
        EXPECT_EQ(curve->resizeByMovingKnob(VLDAsymtotic::kRightLimitKnob, &vector, c.flags),
                  VLDAsymtotic::kRightLimitKnob);
        EXPECT_NEAR(curve->rightLimitAsmytotic(), c.expected, 1e-12) << c.e;
        // The move rewrites the vector to the way the handle really went. Old handle plus vector
        // must therefore meet the new handle, also where the limit was held back.
        EXPECT_NEAR(platform::length(handle + vector - curve->rightLimitHandlePoint()), 0, 1e-9);
    }
    // The X Min handle mirrors it: on its edge the largest magnitude.
    const Ref<VLDXToFifthAsymtotic> curve = asymptoticOf<VLDXToFifthAsymtotic>();
    curve->setGraphicDocument(&doc);
    // A target on the reference point itself is e = 0, which gives the left limit its largest
    // magnitude, -4.
    Point vector = curve->leftLimitRefPoint() - curve->leftLimitHandlePoint();
    curve->resizeByMovingKnob(VLDAsymtotic::kLeftLimitKnob, &vector, 0);
    EXPECT_EQ(curve->leftLimitAsmytotic(), -4);
    EXPECT_EQ(curve->knobUnderPoint(curve->leftLimitHandlePoint()), VLDAsymtotic::kLeftLimitKnob);
}

TEST_F(AsymptoticCurveTest, TypedLimitsAreClampedAndKeptApartAroundZero) {
    // The left limit is typed while the right one stands at xMax. It is held between -6 and 0: 5
    // becomes 0 and -10 becomes -6, while -3 is kept. With xMax at 0.05 a left limit of 0 would be
    // too close, so it becomes -0.1.
    struct Case {
        double xMax;
        double typed;
        double expected;
    };
    for (const Case c : {Case{0.05, 5, -0.1}, Case{2, 5, 0}, Case{2, -10, -6}, Case{2, -3, -3}}) {
        const Ref<VLDXCubedsymtotic> curve = asymptoticOf<VLDXCubedsymtotic>();
        curve->setRightLimitAsmytotic(c.xMax);
        // Variable 1 is the left limit and variable 2 the right one.
        curve->setMathVariable1(c.typed);
        EXPECT_EQ(curve->leftLimitAsmytotic(), c.expected) << c.typed;
    }
    const Ref<VLDXCubedsymtotic> curve = asymptoticOf<VLDXCubedsymtotic>();
    EXPECT_EQ(curve->cubicSegments(), 5u);
    // The right limit has the same bound with the other sign, so 9 becomes 6.
    curve->setMathVariable2(9);
    EXPECT_EQ(curve->rightLimitAsmytotic(), 6);
    // A field left holding no number keeps both limits.
    curve->setMathVariable1(std::numeric_limits<double>::quiet_NaN());
    curve->setMathVariable2(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(curve->rightLimitAsmytotic(), 6);
    EXPECT_TRUE(std::isfinite(curve->leftLimitAsmytotic()));
    EXPECT_EQ(curve->titleVariable1(), "X Min:");
}

TEST_F(AsymptoticCurveTest, TheTangentReachesTwentyWithSlopeSamplesBelowAQuarterTurn) {
    const Ref<VLDTangentAsymtotic> curve = asymptoticOf<VLDTangentAsymtotic>();
    // The slope is sampled a little past both ends of the stretch, so the limits must leave room
    // before a quarter turn, where the tangent jumps from plus to minus infinity. The arctangent
    // of 20 is 1.5208, about 0.05 short of it.
    curve->setLeftLimitAsmytotic(-std::atan(20.0));
    curve->setRightLimitAsmytotic(std::atan(20.0));
    VLDAsymtotic::AsymptoticVars vars;
    curve->loadAsymtoticVars(&vars);
    EXPECT_NEAR(vars.topValue, 20, 1e-9);
    // One five-hundredth of the height past the end is 0.2 units. At 3.0417 / 100 radians a unit
    // that adds 0.0061, giving 1.5269, still below 1.5708.
    EXPECT_LT(VLDAsymtotic::asymptoticArgument(vars, 50 + 100.0 / 500), std::numbers::pi / 2);
    EXPECT_GT(VLDAsymtotic::asymptoticArgument(vars, -50 - 100.0 / 500), -std::numbers::pi / 2);
    // The path still shows the default limits; it has to be rebuilt before its end is checked.
    curve->bezCreate();
    const Ref<BezierPath> drawn = curve->bezPathForDrawing();
    EXPECT_NEAR(drawnValueAt(*curve, drawn->elementCount() - 1), 30, 1e-9);
    EXPECT_TRUE(std::isfinite(drawn->bounds().size.width));
}

TEST_F(AsymptoticCurveTest, OneOverOneMinusXSquaredStandsOnItsLowestValueAndFlipsItsLimits) {
    const Ref<VLDOneOverOneMinusXSquaredAsymtotic> curve =
        asymptoticOf<VLDOneOverOneMinusXSquaredAsymtotic>(60, 140, 0.3);
    curve->setLeftLimitAsmytotic(-0.5);
    curve->setRightLimitAsmytotic(0.9);
    curve->bezCreate();
    VLDAsymtotic::AsymptoticVars vars;
    curve->loadAsymtoticVars(&vars);
    // The lowest value lies inside the stretch, at x = 0, and not at one of its ends, where the
    // function gives 1.333 and 5.263. Taking the bottom from the ends would push the curve out of
    // its rect.
    EXPECT_EQ(vars.bottomValue, 1);
    EXPECT_NEAR(vars.topValue, 5.263157894736842, 1e-12);
    // The chain from a height coordinate in the curve frame to a width coordinate: first the
    // function's argument, then its value, then its place between bottomValue and topValue.
    const auto value = [&](double x) {
        return VLDAsymtotic::asymptoticValue(
            vars, curve->asymptoticFunction(VLDAsymtotic::asymptoticArgument(vars, x)));
    };
    // The left end has the value 1 / 0.75 = 1.3333. Its share of the range is 0.3333 / 4.2632 =
    // 0.0782, and less the half width that makes -0.422.
    EXPECT_NEAR(value(-70) / 60, -0.422, 1e-3);
    // t = 0 lies 0.5 / 1.4 of the height in.
    EXPECT_NEAR(value(-70 + 140 * 0.5 / 1.4), -30, 1e-9);
    EXPECT_NEAR(value(70), 30, 1e-9);

    const Point center = curve->geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(kFlipHorizontal);
    // The function is even, so its mirror image is the same function with the limits swapped and
    // negated: -0.5 and 0.9 become -0.9 and 0.5. No twin class is needed, and the cast expects the
    // same one.
    const auto* mirrored = dynamic_cast<VLDOneOverOneMinusXSquaredAsymtotic*>(flipped.get());
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NE(mirrored, curve.get());
    EXPECT_EQ(mirrored->leftLimitAsmytotic(), -0.9);
    EXPECT_EQ(mirrored->rightLimitAsmytotic(), 0.5);
    EXPECT_NEAR(mirrored->angleRotatedRect(), std::numbers::pi - 0.3, 1e-12);
    // The limits, the angle and the centre have to change together; with uneven limits, a mistake
    // in one of them can move the drawn centre.
    EXPECT_NEAR(platform::length(mirrored->geometricCenterGraphic() - center), 0, 1e-6);
    EXPECT_EQ(curve->nSnappingPoints(), 3u);
}

TEST_F(AsymptoticCurveTest, HyperbolicTangentFlipsKeepTheDrawnCentre) {
    for (const std::int32_t spec : {kFlipHorizontal, kFlipVertical}) {
        const Ref<VLDTanHyperbolicAsymtotic> curve = asymptoticOf<VLDTanHyperbolicAsymtotic>(60, 100, 0.4);
        // Limits of -1 and 5 leave the curve lopsided, so a centre that holds only for even limits
        // would show. Both flips answer with the twin class.
        curve->setLeftLimitAsmytotic(-1);
        curve->setRightLimitAsmytotic(5);
        curve->bezCreate();
        const Point center = curve->geometricCenterGraphic();
        const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(spec);
        const auto* twin = dynamic_cast<VLDMathRotRect*>(flipped.get());
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->className(), VLDMirrorTanHyperbolicAsymtotic::kClassName);
        EXPECT_NEAR(platform::length(twin->geometricCenterGraphic() - center), 0, 1e-6) << spec;
    }
}

TEST_F(AsymptoticCurveTest, TheTapeReadsTheLimitsAtTheirKnobsAndHeightsAboveTheBottomEdge) {
    const Ref<VLDXToFifthAsymtotic> curve = asymptoticOf<VLDXToFifthAsymtotic>();
    curve->setGraphicDocument(&doc);
    TapeQuery atKnob;
    // Half a unit beside the handle, well within the radius of 2, so the knob is found without an
    // exact hit.
    atKnob.point = curve->leftLimitHandlePoint() + Point{0.5, 0};
    atKnob.radius = 2;
    curve->tapePoint(atKnob);
    EXPECT_EQ(atKnob.found, VLTapeCursorXMin);
    // At a limit knob the width mark carries the left limit and the height mark the right one,
    // here the defaults -2 and 2, not lengths on the page.
    EXPECT_EQ(atKnob.markInfo[kTapeMarkWidth], -2);
    EXPECT_EQ(atKnob.markInfo[kTapeMarkHeight], 2);

    // The bottom-value edge is x = 30 at angle 0; a curve point tested from nearer that edge.
    const Point onCurve = pointAtBezierIndex(*curve->bezPathForDrawing(), 3);
    TapeQuery onPath;
    onPath.point = onCurve + Point{0.5, 0};
    onPath.radius = 2;
    curve->tapePoint(onPath);
    EXPECT_EQ(onPath.found, VLTapeCursorAmplitude);
    // The height is measured from the bottom edge at x = 30 towards smaller x, and the point is
    // read from the query after the call. The base for percentages is the full width of 60.
    EXPECT_NEAR(onPath.markInfo[kTapeMarkHeight], 30 - onPath.point.x, 1e-6);
    EXPECT_EQ(onPath.markInfo[kTapeMarkYPercentBase], 60);
}

TEST_F(AsymptoticCurveTest, MenuNamesAndStoredLimits) {
    // The two tangent classes carry each other's word in the menu, so a menu name does not lead to
    // its class by spelling.
    EXPECT_EQ(VLDTangentAsymtotic::typeNameForMenu(), "Mirror Tangent");
    EXPECT_EQ(VLDMirrorTangentAsymtotic::typeNameForMenu(), "Tangent");
    EXPECT_EQ(VLDXCubedsymtotic::typeNameForMenu(), "X Cubed");
    EXPECT_EQ(VLDOneOverOneMinusXSquaredAsymtotic::typeNameForMenu(), "One Over One Minus X Squared");

    const Ref<VLDXCubedsymtotic> curve = asymptoticOf<VLDXCubedsymtotic>();
    // Typed entry would hold this at -6. The setter takes -10 as it is, and the round trip must
    // bring it back unchanged.
    curve->setLeftLimitAsmytotic(-10);
    curve->setRightLimitAsmytotic(0.25);
    PlistValue list = curve->propertyListRepresentation();
    const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
    const auto* read = dynamic_cast<VLDXCubedsymtotic*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->leftLimitAsmytotic(), -10);
    EXPECT_EQ(read->rightLimitAsmytotic(), 0.25);

    // Missing or unusable limits keep the class's defaults.
    list.mutableDictionary()->remove("LeftLimitAsymtotic");
    list.mutableDictionary()->set("RightLimitAsymtotic", PlistValue::string("nan"));
    const Ref<VLDGraphic> damaged = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
    const auto* repaired = dynamic_cast<VLDXCubedsymtotic*>(damaged.get());
    ASSERT_NE(repaired, nullptr);
    // One limit is missing and the other is no number; each falls back by itself to the class's
    // default, -2 and 2.
    EXPECT_EQ(repaired->leftLimitAsmytotic(), -2);
    EXPECT_EQ(repaired->rightLimitAsmytotic(), 2);
}

TEST_F(AsymptoticCurveTest, EqualLimitsDrawOnlyTheStart) {
    const Ref<VLDSinHyperbolicAsymtotic> curve = asymptoticOf<VLDSinHyperbolicAsymtotic>();
    curve->setLeftLimitAsmytotic(1);
    curve->setRightLimitAsmytotic(1);
    curve->bezCreate();
    // A stretch of no length leaves nothing to divide into segments, so the path holds its
    // starting element alone.
    EXPECT_EQ(curve->bezPathForDrawing()->elementCount(), 1);
}
