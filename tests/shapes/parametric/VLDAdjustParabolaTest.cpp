// The adjustable parabola, the adjustable quartic and the hyperbolic cosine: the vertex handle, "Shift:",
// the catenary's coefficient, flips, snapping, the tape and the stored shift.

#include "shapes/parametric/VLDAdjustParabolic.h"
#include "shapes/parametric/VLDCosHyperbolic.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/HandleCatcher.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::uint64_t kAdjustShiftHeld = 0x20000;

::testing::AssertionResult adjustNear(Point a, Point b, double tolerance = 1e-6) {
    if (distanceBetweenPoints(a, b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

template <typename Curve>
Ref<Curve> adjustCurveOf(double width, double height, double angle, double xShift = 0, Point center = {}) {
    const Ref<Curve> curve = platform::make<Curve>();
    curve->setCenterRotatedRect(center);
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    curve->setXShiftParabola(xShift);
    curve->bezCreate();
    return curve;
}

// The three classes, made by their stored names.
const std::string_view kAdjustableClasses[] = {VLDAdjustParabolic::kClassName, VLDAdjustQuartic::kClassName,
                                               VLDCosHyperbolic::kClassName};

Ref<VLDAdjustParabolic> adjustableOf(std::string_view name, double width, double height, double angle,
                                     double xShift) {
    const Ref<VLDAdjustParabolic> curve =
        platform::refCast<VLDAdjustParabolic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
    if (!curve)
        return nullptr;
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    curve->setXShiftParabola(xShift);
    curve->bezCreate();
    return curve;
}

Point adjustFirstPoint(const VLDBezier& curve) {
    return pointAtBezierIndex(*curve.bezPath(), 0);
}

Point adjustLastPoint(const VLDBezier& curve) {
    return pointAtBezierIndex(*curve.bezPath(), curve.bezPath()->elementCount() - 1);
}

class AdjustParabolaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // Drags the vertex handle to point; answers the new xShift.
    static double xShiftAfterDrag(VLDAdjustParabolic& curve, Point to, std::uint64_t flags = 0) {
        const Point before = curve.pointForKnob(VLDAdjustParabolic::kXShiftKnob);
        Point vector = to - before;
        EXPECT_EQ(curve.resizeByMovingKnob(VLDAdjustParabolic::kXShiftKnob, &vector, flags),
                  VLDAdjustParabolic::kXShiftKnob);
        EXPECT_TRUE(adjustNear(before + vector, curve.xShiftHandlePoint()))
            << "the vector is the handle's move";
        return curve.xShiftParabola();
    }

    FakeDocument doc;
};

} // namespace

TEST_F(AdjustParabolaTest, TheVertexHandleSlidesAlongTheRightEdgeAndStopsAtItsCorners) {
    // At 90 degrees the rect's frame (u, v) lies at (-v, u): the right edge is y = 30, knob 3 at x = 50.
    const Ref<VLDAdjustParabolic> curve = adjustCurveOf<VLDAdjustParabolic>(60, 100, kHalfPi);
    curve->setGraphicDocument(&doc);
    EXPECT_EQ(curve->nKnobs(), 10);
    EXPECT_EQ(curve->maxKnobIndex(), 10);
    EXPECT_TRUE(adjustNear(curve->xShiftHandlePoint(), curve->pointForKnob(5)));
    struct Case {
        Point to;
        std::uint64_t flags;
        double xShift;
    };
    const Case cases[] = {
        {{200, 30}, 0, -0.5},                // beyond the corner at knob 3
        {{-300, 30}, 0, 0.5},                // beyond the corner at knob 8
        {{-20, 30}, 0, 0.2},                 // nearer knob 8
        {{20, 30}, 0, -0.2},                 // nearer knob 3
        {{-37, 30}, kAdjustShiftHeld, 0.25}, // in eighths of the height with Shift
        {{37, 30}, kAdjustShiftHeld, -0.25}, //
        {{-60, 30}, kAdjustShiftHeld, 0.5},  // the corner in whole steps
        {{-30, 70}, 0, 0.5},                 // off the edge: the distance from its middle
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(xShiftAfterDrag(*curve, c.to, c.flags), c.xShift, 1e-12) << c.to.x << ", " << c.to.y;
        EXPECT_TRUE(adjustNear(curve->pointForKnob(10), {-100 * c.xShift, 30}));
    }
    EXPECT_EQ(curve->knobUnderPoint(curve->xShiftHandlePoint()), VLDAdjustParabolic::kXShiftKnob);

    // The drag is undone from the curve as it was, not by a drag back that the clamp would spoil.
    curve->setXShiftParabola(0.1);
    curve->bezCreate();
    const Ref<VLDGraphic> snapshot = curve->knobDragSnapshot(VLDAdjustParabolic::kXShiftKnob);
    ASSERT_TRUE(snapshot);
    xShiftAfterDrag(*curve, {-900, 30});
    curve->takeKnobDragStateFrom(*snapshot);
    EXPECT_EQ(curve->xShiftParabola(), 0.1);
    EXPECT_FALSE(curve->knobDragSnapshot(3));

    // Drawn in the angle handle's colour.
    HandleCatcher context;
    curve->drawHandlesInView(context);
    const std::string step =
        "h " + pointText(curve->xShiftHandlePoint()) + " " + std::to_string(kUIColorRotateHandle);
    EXPECT_NE(std::find(context.steps.begin(), context.steps.end(), step), context.steps.end()) << step;

    // A rect of no height keeps its vertex.
    const Ref<VLDAdjustParabolic> flat = adjustCurveOf<VLDAdjustParabolic>(60, 0, kHalfPi, 0.3);
    flat->setGraphicDocument(&doc);
    EXPECT_EQ(xShiftAfterDrag(*flat, {-20, 30}), 0.3);
}

TEST_F(AdjustParabolaTest, ShiftIsClampedAndTheCurvesPutTheVertexThere) {
    for (const std::string_view name : kAdjustableClasses) {
        const Ref<VLDAdjustParabolic> curve = adjustableOf(name, 60, 100, 0, 0);
        ASSERT_TRUE(curve) << name;
        EXPECT_EQ(curve->titleVariable1(), "Shift:");
        EXPECT_FALSE(curve->titleVariable2());
        EXPECT_TRUE(curve->acceptsCubicSegmentsInput());
        curve->setMathVariable1(0.7);
        EXPECT_EQ(curve->mathVariable1(), 0.5) << name;
        curve->setMathVariable1(-3);
        EXPECT_EQ(curve->mathVariable1(), -0.5) << name;
        curve->setMathVariable1(std::nan(""));
        EXPECT_EQ(curve->mathVariable1(), -0.5) << name;

        // At angle 0 the curve point (x, y) lies at (-y, x): the vertex at (W/2, xShift H) of the rect's
        // frame, the end farther from it on the opposite edge.
        curve->setMathVariable1(0.25);
        curve->bezCreate();
        EXPECT_TRUE(adjustNear(adjustFirstPoint(*curve), {-30, -50}, 1e-3)) << name;
        EXPECT_TRUE(adjustNear(curve->xShiftHandlePoint(), {30, 25})) << name;
        ASSERT_EQ(curve->nSnappingPoints(), 3u);
        EXPECT_TRUE(adjustNear(curve->snappingPointAtIndex(0), adjustFirstPoint(*curve)));
        EXPECT_TRUE(adjustNear(curve->snappingPointAtIndex(1), adjustLastPoint(*curve)));
        EXPECT_TRUE(adjustNear(curve->snappingPointAtIndex(2), {30, 25}));
        EXPECT_EQ(curve->guidelinePoints(), 7);
        EXPECT_TRUE(adjustNear(curve->guideLinePointWithIndex(6), {30, 25}));
        EXPECT_EQ(curve->snapFoundWithIndex(6), 1);
    }
    // Between the pieces' ends the parabola and the quartic are their functions exactly; the quartic is
    // flatter at the vertex.
    const Ref<VLDAdjustParabolic> parabola = adjustCurveOf<VLDAdjustParabolic>(60, 100, 0, 0.25);
    const Ref<VLDAdjustQuartic> quartic = adjustCurveOf<VLDAdjustQuartic>(60, 100, 0, 0.25);
    EXPECT_TRUE(adjustNear(adjustLastPoint(*parabola), {30 - 60 * std::pow(25.0 / 75, 2), 50}));
    EXPECT_TRUE(adjustNear(adjustLastPoint(*quartic), {30 - 60 * std::pow(25.0 / 75, 4), 50}));
}

TEST_F(AdjustParabolaTest, TheTapeFindsTheVertexHandleAndReadsOutTheShift) {
    const Ref<VLDCosHyperbolic> curve = adjustCurveOf<VLDCosHyperbolic>(60, 100, kHalfPi, 0.25);
    curve->setGraphicDocument(&doc);
    TapeQuery query;
    query.point = curve->xShiftHandlePoint() + Point{1, 1};
    query.radius = 3;
    curve->tapePoint(query);
    EXPECT_EQ(query.found, VLTapeCursorShift);
    EXPECT_EQ(query.markInfo[kTapeMarkHeight], 0.25);
    EXPECT_TRUE(adjustNear(query.point, curve->xShiftHandlePoint()));
    // A point of the curve away from the handle is measured from the edge and the curve's axis.
    curve->setCubicSegments(4);
    curve->bezCreate();
    TapeQuery along;
    along.point = pointAtBezierIndex(*curve->bezPath(), 1) + Point{0, 0.5};
    along.radius = 2;
    curve->tapePoint(along);
    EXPECT_EQ(along.found, VLTapeCursorValuesXY);
}

TEST_F(AdjustParabolaTest, TheBisectionStartsFromTheBracketOfTheRectsProportions) {
    struct Case {
        double w, h, xShift;
        VLDCosHyperbolic::CoshBracket expected; // in units of 1/L
    };
    const Case cases[] = {
        {100, 100, 0, {1, 0.4, 12}},
        {10, 70, 0, {0.5, 0.2, 1.2}},
        {10, 70, 0.5, {0.5, 0.2, 1.2}},
        {100, 5, 0.25, {10, 5, 20}},
    };
    for (const Case& c : cases) {
        const double reach = (0.5 + std::abs(c.xShift)) * c.h;
        const VLDCosHyperbolic::CoshBracket b = VLDCosHyperbolic::coshBisectionStart(c.w, c.h, c.xShift);
        EXPECT_DOUBLE_EQ(b.start * reach, c.expected.start) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(b.low * reach, c.expected.low) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(b.high * reach, c.expected.high) << c.w << " x " << c.h;
    }
}

TEST_F(AdjustParabolaTest, EveryCatenaryReachesTheFarCornersWhateverItsProportions) {
    struct Case {
        double w, h, xShift;
    };
    // The start brackets miss the root from about 20 times as high as wide (10 with the vertex at a
    // corner), and just below 6 with the vertex at a corner.
    const Case cases[] = {{100, 100, 0}, {60, 100, 0.25}, {10, 70, 0},     {10, 300, 0},   {10, 150, 0.5},
                          {10, 58, 0.5}, {1, 5000, 0.5},  {500, 40, -0.3}, {1000, 0.5, 0}, {3, 3e5, 0}};
    for (const Case& c : cases) {
        const Ref<VLDCosHyperbolic> curve = adjustCurveOf<VLDCosHyperbolic>(c.w, c.h, 0, c.xShift);
        const double far = c.xShift > 0 ? -c.h / 2 : c.h / 2;
        const Point farEnd = c.xShift > 0 ? adjustFirstPoint(*curve) : adjustLastPoint(*curve);
        EXPECT_NEAR(farEnd.x, -c.w / 2, 1e-3) << c.w << " x " << c.h << " at " << c.xShift;
        EXPECT_NEAR(farEnd.y, far, 1e-9);
        VLDCosHyperbolic::CoshVars vars;
        VLDCosHyperbolic::loadCoshVars(&vars, c.w, c.h, c.xShift);
        EXPECT_NEAR(VLDCosHyperbolic::coshValue(vars, vars.s), -c.w / 2, 1e-9) << "the vertex on the edge";
        EXPECT_DOUBLE_EQ(vars.a, 1 / vars.b);
        EXPECT_DOUBLE_EQ(vars.h, c.h);
    }
    // Past the bracket's reach the root lies below it.
    const double r = VLDCosHyperbolic::bWithCoshVars(10, 300, 0);
    EXPECT_LT(r, VLDCosHyperbolic::coshBisectionStart(10, 300, 0).low);
    // No width hangs no chain: the curve lies along the edge.
    const Ref<VLDCosHyperbolic> flat = adjustCurveOf<VLDCosHyperbolic>(0, 100, 0);
    EXPECT_TRUE(adjustNear(adjustFirstPoint(*flat), {0, -50}));
    EXPECT_TRUE(adjustNear(adjustLastPoint(*flat), {0, 50}));
}

TEST_F(AdjustParabolaTest, TheCatenarysSlopesAreCentralDifferences) {
    const double w = 100, h = 100;
    const Ref<VLDCosHyperbolic> curve = adjustCurveOf<VLDCosHyperbolic>(w, h, 0);
    VLDCosHyperbolic::CoshVars vars;
    VLDCosHyperbolic::loadCoshVars(&vars, w, h, 0);
    const double x0 = -h / 2, e = h / 500;
    const double difference =
        (VLDCosHyperbolic::coshValue(vars, x0 + e) - VLDCosHyperbolic::coshValue(vars, x0 - e)) / (2 * e);
    const double exact = std::sinh(vars.b * (x0 - vars.s));
    ASSERT_GT(std::abs(difference - exact), 1e-6) << "the test tells the two apart";
    Point controls[3];
    ASSERT_EQ(curve->bezPath()->elementAt(1, controls), platform::PathElement::curveTo);
    // Local (u, v) is the curve frame's (-y, x).
    const Point start = adjustFirstPoint(*curve), toControl = controls[0] - start;
    EXPECT_NEAR(-toControl.x / toControl.y, difference, 1e-9);
}

TEST_F(AdjustParabolaTest, FlipsNegateTheShiftAndTheCatenaryStaysWhereItWas) {
    for (const std::string_view name : kAdjustableClasses) {
        const Ref<VLDAdjustParabolic> curve = adjustableOf(name, 60, 100, 0.4, 0.25);
        curve->moveBy({40, 70});
        const Point before = curve->geometricCenterGraphic();
        const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(kFlipHorizontal);
        ASSERT_EQ(flipped->className(), name);
        const auto& twin = dynamic_cast<const VLDAdjustParabolic&>(*flipped);
        EXPECT_EQ(twin.xShiftParabola(), -0.25) << name;
        EXPECT_NEAR(twin.angleRotatedRect(), std::numbers::pi - 0.4, 1e-12);
        EXPECT_TRUE(adjustNear(twin.geometricCenterGraphic(), before, 1e-9)) << name;
    }
    // Turned a quarter, the catenary keeps its drawn centre too.
    const Ref<VLDCosHyperbolic> cosh = adjustCurveOf<VLDCosHyperbolic>(60, 100, 0.4, 0.4, {10, 10});
    const Point before = cosh->geometricCenterGraphic();
    const Ref<VLDGraphic> turned = cosh->flipWithFlipSpec(kFlipPlus90);
    EXPECT_TRUE(adjustNear(turned->geometricCenterGraphic(), before, 1e-9));
}

TEST_F(AdjustParabolaTest, TheShiftRoundTripsAndBadStoredShiftsAreRepaired) {
    for (const std::string_view name : kAdjustableClasses) {
        const Ref<VLDAdjustParabolic> curve = adjustableOf(name, 60, 100, 0.4, -0.375);
        const PlistValue list = curve->propertyListRepresentation();
        EXPECT_EQ(list["Class"].stringValue(), name);
        EXPECT_EQ(list["xShiftParabolaMath"].stringValue(), "-0.375");
        const auto read = [](const PlistValue& stored) {
            const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
            return dynamic_cast<const VLDAdjustParabolic&>(*back).xShiftParabola();
        };
        EXPECT_EQ(read(list), -0.375) << name;
        struct Bad {
            PlistValue value;
            double read;
        };
        const Bad bad[] = {{PlistValue::string("nan"), 0},
                           {PlistValue::string("inf"), 0},
                           {PlistValue::real(std::numeric_limits<double>::infinity()), 0},
                           {PlistValue::string("0.7"), 0.5},
                           {PlistValue::string("-2"), -0.5},
                           {PlistValue::string("-1e300"), 0}};
        for (const Bad& b : bad) {
            PlistValue changed = list;
            changed.mutableDictionary()->set("xShiftParabolaMath", b.value);
            EXPECT_EQ(read(changed), b.read) << name;
        }
        PlistValue missing = list;
        missing.mutableDictionary()->remove("xShiftParabolaMath");
        EXPECT_EQ(read(missing), 0) << name;
    }
}
