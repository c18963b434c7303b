// The bell curves and sin(x)/x: their outlines, the sigma and shift handles, flips, snapping, the tape
// and the stored parameters.

#include "shapes/parametric/VLDGaussianMath.h"
#include "shapes/parametric/VLDLorentzianMath.h"
#include "shapes/parametric/VLDSinXOverXMath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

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

constexpr std::uint64_t kShiftHeld = 0x20000;

// A curve in a rect of width w across and height h along, not turned, centred on the origin: local
// points are drawing points.
template <typename Curve> Ref<Curve> curveOf(double sigma, double shift, double w = 60, double h = 100) {
    const Ref<Curve> curve = platform::make<Curve>();
    curve->setCenterRotatedRect({0, 0});
    curve->setWidthRotatedRect(w);
    curve->setHeightRotatedRect(h);
    curve->setAngleRotatedRect(0);
    curve->setSigmaShiftMathSigma(sigma);
    curve->setSigmaShiftMathShift(shift);
    curve->bezCreate();
    return curve;
}

Point firstPoint(const VLDBezier& curve) {
    return pointAtBezierIndex(*curve.bezPath(), 0);
}

Point lastPoint(const VLDBezier& curve) {
    return pointAtBezierIndex(*curve.bezPath(), curve.bezPath()->elementCount() - 1);
}

::testing::AssertionResult near(Point a, Point b, double tolerance = 1e-6) {
    if (distanceBetweenPoints(a, b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Drags knob to point, answers the curve's new sigma.
template <typename Curve>
double sigmaAfterDrag(Curve& curve, std::int64_t knob, Point to, std::uint64_t flags) {
    Point vector = to - curve.pointForKnob(knob);
    EXPECT_EQ(curve.resizeByMovingKnob(knob, &vector, flags), knob);
    return curve.sigmaShiftMathSigma();
}

} // namespace

TEST(VLDSigmaShiftCurve, BellsFillTheRectWithThePeakOnTheLongSide) {
    FakeDocument doc;
    const Ref<VLDGaussianMath> gauss = curveOf<VLDGaussianMath>(3, 0);
    EXPECT_EQ(gauss->cubicSegments(), 9u);
    const double endU = 60 / 2.0 - 60 * std::exp(-4.5);
    EXPECT_NEAR(endU / 60, 0.4889, 1e-4);
    EXPECT_TRUE(near(firstPoint(*gauss), {endU, -50}));
    EXPECT_TRUE(near(lastPoint(*gauss), {endU, 50}));
    EXPECT_TRUE(near(gauss->shiftHandlePoint(), {-30, 0}));
    // The sigma handles stand on the middle line, at half height.
    const double half = 2.3548200450309493 * 100 / (4 * 3);
    EXPECT_TRUE(near(gauss->rightSigmaHandlePoint(), {0, -half}));
    EXPECT_TRUE(near(gauss->leftSigmaHandlePoint(), {0, half}));
    // Shift 1 puts the peak at the first point, -1 at the last.
    EXPECT_TRUE(near(firstPoint(*curveOf<VLDGaussianMath>(3, 1)), {-30, -50}));
    EXPECT_TRUE(near(lastPoint(*curveOf<VLDGaussianMath>(3, -1)), {-30, 50}));

    EXPECT_EQ(curveOf<VLDLorentzianMath>(20, 0)->cubicSegments(), 469u);
    EXPECT_EQ(curveOf<VLDLorentzianMath>(0.1, 0)->cubicSegments(), 9u);
    EXPECT_FALSE(curveOf<VLDLorentzianMath>(20, 0)->acceptsCubicSegmentsInput());
    EXPECT_EQ(VLDGaussianMath::typeNameForMenu(), "Gaussian:");
}

TEST(VLDSigmaShiftCurve, TypedAndDraggedSigmaAndShift) {
    FakeDocument doc;
    const Ref<VLDGaussianMath> gauss = curveOf<VLDGaussianMath>(3, 0);
    gauss->setGraphicDocument(&doc);
    gauss->setMathVariable1(50);
    EXPECT_DOUBLE_EQ(gauss->sigmaMaxGaussianMath(), 20);
    gauss->setMathVariable2(-4);
    EXPECT_DOUBLE_EQ(gauss->shiftGaussianMath(), -1);
    gauss->setMathVariable2(0);
    gauss->bezCreate();
    // Dragged onto the other handle: the least gap, 0.025 of the height.
    const Point other = gauss->leftSigmaHandlePoint();
    EXPECT_NEAR(sigmaAfterDrag(*gauss, VLDSigmaShiftMath::kRightSigmaKnob, other, 0),
                2.3548200450309493 * 50 / 2.5, 1e-9);
    EXPECT_NEAR(gauss->sigmaShiftMathSigma(), 47.1, 0.01);
    // With Shift, sigma in halves and shift in thirds.
    const double halves = sigmaAfterDrag(*gauss, VLDSigmaShiftMath::kLeftSigmaKnob,
                                         gauss->rightSigmaHandlePoint() + Point{0, 37}, kShiftHeld);
    EXPECT_DOUBLE_EQ(halves * 2, std::floor(halves * 2));
    Point vector = Point{-30, 10} - gauss->pointForKnob(VLDSigmaShiftMath::kShiftKnob);
    gauss->resizeByMovingKnob(VLDSigmaShiftMath::kShiftKnob, &vector, kShiftHeld);
    const double thirds = gauss->shiftGaussianMath() * 3;
    EXPECT_NEAR(thirds, std::round(thirds), 1e-9);
    EXPECT_TRUE(near(gauss->pointForKnob(VLDSigmaShiftMath::kShiftKnob), gauss->shiftHandlePoint()));

    // Undone from the snapshot taken at the press: the clamped drag does not retrace.
    const Ref<VLDGraphic> snapshot = gauss->knobDragSnapshot(VLDSigmaShiftMath::kRightSigmaKnob);
    ASSERT_TRUE(snapshot);
    const double sigmaBefore = gauss->sigmaShiftMathSigma(), shiftBefore = gauss->shiftGaussianMath();
    sigmaAfterDrag(*gauss, VLDSigmaShiftMath::kRightSigmaKnob, {0, -700}, 0);
    gauss->takeKnobDragStateFrom(*snapshot);
    EXPECT_DOUBLE_EQ(gauss->sigmaShiftMathSigma(), sigmaBefore);
    EXPECT_DOUBLE_EQ(gauss->shiftGaussianMath(), shiftBefore);

    // A Lorentzian dragged wide apart with Shift keeps half a sigma instead of 0.
    // (At sigma 16 the handles' widest gap gives 0.26, which rounds down to 0.)
    const Ref<VLDLorentzianMath> lorentz = curveOf<VLDLorentzianMath>(16, 0);
    lorentz->setGraphicDocument(&doc);
    EXPECT_DOUBLE_EQ(sigmaAfterDrag(*lorentz, VLDSigmaShiftMath::kRightSigmaKnob, {0, -500}, kShiftHeld),
                     0.5);
    EXPECT_TRUE(std::isfinite(lorentz->rightSigmaHandlePoint().y));
}

TEST(VLDSigmaShiftCurve, MirrorFlipsNegateTheShiftAndSwapTheArrowEnds) {
    registerShapeGraphicClasses();
    FakeDocument doc;
    const Ref<VLDGaussianMath> gauss = curveOf<VLDGaussianMath>(2, 0.4);
    gauss->setGraphicDocument(&doc);
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*gauss->arrow());
    heads->setArrowAtFrontEnd(true);
    heads->setArrowAtBackEnd(false);
    gauss->setArrow(VLDArrow::withArrow(*heads));
    const Point centre = gauss->geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = gauss->flipWithFlipSpec(kFlipHorizontal);
    const auto& mirrored = dynamic_cast<const VLDGaussianMath&>(*flipped);
    EXPECT_DOUBLE_EQ(mirrored.shiftGaussianMath(), -0.4);
    EXPECT_TRUE(near(mirrored.geometricCenterGraphic(), centre, 1e-6));
    EXPECT_FALSE(mirrored.arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(mirrored.arrow()->arrowAtBackEnd());
    // Both flips turn it half a turn: the peak comes to the mirrored place on the other side.
    const Ref<VLDGaussianMath> plain = curveOf<VLDGaussianMath>(3, 0.4);
    plain->setGraphicDocument(&doc);
    const Point peak = plain->shiftHandlePoint(), middle = plain->geometricCenterGraphic();
    const Ref<VLDGraphic> turned = plain->flipWithFlipSpec(kFlipBoth);
    const auto& half = dynamic_cast<const VLDGaussianMath&>(*turned);
    EXPECT_TRUE(near(half.shiftHandlePoint(), middle * 2 - peak, 1e-6));
}

TEST(VLDSigmaShiftCurve, SnappingPointsAndTapeHandles) {
    // Shifted, so that the peak is not the middle of the side, which the tape finds as a knob first.
    const Ref<VLDGaussianMath> gauss = curveOf<VLDGaussianMath>(2, 0.4);
    EXPECT_EQ(gauss->nSnappingPoints(), 5u);
    EXPECT_TRUE(near(gauss->snappingPointAtIndex(0), firstPoint(*gauss)));
    EXPECT_TRUE(near(gauss->snappingPointAtIndex(1), lastPoint(*gauss)));
    EXPECT_TRUE(near(gauss->snappingPointAtIndex(2), gauss->shiftHandlePoint()));
    EXPECT_TRUE(near(gauss->snappingPointAtIndex(3), gauss->leftSigmaHandlePoint()));
    EXPECT_TRUE(near(gauss->snappingPointAtIndex(4), gauss->rightSigmaHandlePoint()));
    const std::int64_t last = gauss->guidelinePoints() - 1;
    EXPECT_TRUE(near(gauss->guideLinePointWithIndex(last), gauss->shiftHandlePoint()));
    EXPECT_EQ(gauss->snapFoundWithIndex(last), 1);

    struct Case {
        Point near;
        std::int32_t found;
    };
    for (const Case test : {Case{gauss->leftSigmaHandlePoint() + Point{0.5, 0}, VLTapeCursorSigma},
                            Case{gauss->shiftHandlePoint() + Point{0.5, 0.5}, VLTapeCursorShift}}) {
        TapeQuery query;
        query.point = test.near;
        query.radius = 2;
        gauss->tapePoint(query);
        EXPECT_EQ(query.found, test.found);
        EXPECT_DOUBLE_EQ(query.markInfo[kTapeMarkWidth], 2);
        EXPECT_DOUBLE_EQ(query.markInfo[kTapeMarkHeight], 0.4);
    }
}

TEST(VLDSigmaShiftCurve, StoredParametersRoundTripAndBadOnesAreBounded) {
    registerShapeGraphicClasses();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* className;
        const char* sigmaKey;
        const char* shiftKey;
        double defaultSigma;
    };
    for (const Case test : {Case{"VLDGaussianMath", "SigmaMaxGaussianMath", "ShiftGaussianMath", 3},
                            Case{"VLDLorentzianMath", "SigmaMaxGaussianMath", "ShiftGaussianMath", 3},
                            Case{"VLDSinXOverXMath", "SigmaMaxSinXOverXMath", "ShiftSinXOverXMath", 10}}) {
        const Ref<VLDSigmaShiftMath> curve = platform::refCast<VLDSigmaShiftMath>(
            VLDArchiveClassRegistry::newObjectOfGraphicClass(test.className));
        ASSERT_TRUE(curve) << test.className;
        curve->setWidthRotatedRect(60);
        curve->setHeightRotatedRect(100);
        curve->setSigmaShiftMathSigma(4.25);
        curve->setSigmaShiftMathShift(-0.375);
        curve->bezCreate();
        const PlistValue stored = curve->propertyListRepresentation();
        const auto readBack = [](const PlistValue& list) {
            return platform::refCast<VLDSigmaShiftMath>(
                VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
        };
        const Ref<VLDSigmaShiftMath> back = readBack(stored);
        ASSERT_TRUE(back) << test.className;
        EXPECT_EQ(back->className(), test.className);
        EXPECT_DOUBLE_EQ(back->sigmaShiftMathSigma(), 4.25) << test.className;
        EXPECT_DOUBLE_EQ(back->sigmaShiftMathShift(), -0.375) << test.className;
        // No size keeps the default; a sigma past any piece count is lowered to fit; a shift off the rect
        // is brought to its end.
        for (const double bad : {nan, 0.0, -2.0, std::numeric_limits<double>::infinity(), 1e9}) {
            PlistValue damaged = stored;
            damaged.mutableDictionary()->set(test.sigmaKey, PlistValue::real(bad));
            damaged.mutableDictionary()->set(test.shiftKey, PlistValue::real(bad > 0 ? 5 : -5));
            const Ref<VLDSigmaShiftMath> repaired = readBack(damaged);
            ASSERT_TRUE(repaired);
            const double sigma = repaired->sigmaShiftMathSigma();
            if (bad == 1e9) {
                EXPECT_LE(repaired->piecesForSigma(sigma), VLDSigmaShiftMath::kMostSigmaPieces)
                    << test.className;
                EXPECT_GT(repaired->piecesForSigma(sigma), VLDSigmaShiftMath::kMostSigmaPieces * 0.99)
                    << test.className;
            } else {
                EXPECT_DOUBLE_EQ(sigma, test.defaultSigma) << test.className << " " << bad;
            }
            EXPECT_DOUBLE_EQ(std::abs(repaired->sigmaShiftMathShift()), 1) << test.className;
            EXPECT_LE(repaired->cubicSegments(), VLDSigmaShiftMath::kMostSigmaPieces);
        }
        // The setters hold what a stored curve is read within, and what they keep reads back whole.
        const double inf = std::numeric_limits<double>::infinity();
        struct Given {
            double value, sigma, shift;
        };
        for (const Given given : {Given{nan, 4.25, -0.375}, Given{inf, 4.25, 1}, Given{-inf, 4.25, -1},
                                  Given{-5, 4.25, -1}, Given{0, 4.25, 0}, Given{0.5, 0.5, 0.5}}) {
            const Ref<VLDSigmaShiftMath> held = platform::refCast<VLDSigmaShiftMath>(curve->copy());
            held->setSigmaShiftMathSigma(given.value);
            held->setSigmaShiftMathShift(given.value);
            EXPECT_DOUBLE_EQ(held->sigmaShiftMathSigma(), given.sigma)
                << test.className << " " << given.value;
            EXPECT_DOUBLE_EQ(held->sigmaShiftMathShift(), given.shift)
                << test.className << " " << given.value;
            const Ref<VLDSigmaShiftMath> back = readBack(held->propertyListRepresentation());
            EXPECT_DOUBLE_EQ(back->sigmaShiftMathSigma(), given.sigma) << test.className << " reads back";
            EXPECT_DOUBLE_EQ(back->sigmaShiftMathShift(), given.shift) << test.className << " reads back";
            // The value typed into the details drawer's second field holds the same range.
            const Ref<VLDSigmaShiftMath> typed = platform::refCast<VLDSigmaShiftMath>(curve->copy());
            typed->setMathVariable2(given.value);
            EXPECT_DOUBLE_EQ(typed->sigmaShiftMathShift(), given.shift) << test.className << " typed";
        }
        const Ref<VLDSigmaShiftMath> lowered = platform::refCast<VLDSigmaShiftMath>(curve->copy());
        lowered->setSigmaShiftMathSigma(1e300);
        EXPECT_LE(lowered->piecesForSigma(lowered->sigmaShiftMathSigma()),
                  VLDSigmaShiftMath::kMostSigmaPieces)
            << test.className;
    }
}

TEST(VLDSigmaShiftCurve, SinXOverXLobesZeroLevelAndHandles) {
    FakeDocument doc;
    const Ref<VLDSinXOverXMath> sinc = curveOf<VLDSinXOverXMath>(10, 0);
    sinc->setGraphicDocument(&doc);
    EXPECT_EQ(sinc->cubicSegments(), 30u);
    // Piece 15 ends at z = 0, through the series: exactly on the long side.
    EXPECT_DOUBLE_EQ(VLDSinXOverXMath::sinc(0), 1);
    EXPECT_DOUBLE_EQ(pointAtBezierIndex(*sinc->bezPath(), 15).x, -30);
    // The first side lobe's lowest point lies a little beyond the far side.
    EXPECT_NEAR(-sinc->sigmaCurveShare(4.4934094579), 0.0041, 1e-4);
    // The zero level at u = 0.32495·W, the point across from the peak and its ends.
    EXPECT_TRUE(near(sinc->snappingPointAtIndex(0), {-30, 0}));
    EXPECT_TRUE(near(sinc->snappingPointAtIndex(1), {0.32495 * 60, 0}, 1e-3));
    EXPECT_TRUE(near(sinc->snappingPointAtIndex(2), {0.32495 * 60, -50}, 1e-3));
    EXPECT_TRUE(near(sinc->snappingPointAtIndex(3), {0.32495 * 60, 50}, 1e-3));
    // A small typed sigma is kept: nearly flat at the long side, still nine pieces.
    sinc->setMathVariable1(0.05);
    sinc->bezCreate();
    EXPECT_DOUBLE_EQ(sinc->sigmaMaxSinXOverXMath(), 0.05);
    EXPECT_EQ(sinc->cubicSegments(), 9u);
    EXPECT_NEAR(firstPoint(*sinc).x, -30, 0.1);
    // Dragged sigma runs from 8·(H/2)/(0.95·H) to 8·(H/2)/(0.01·H).
    sinc->setMathVariable1(10);
    sinc->bezCreate();
    EXPECT_NEAR(sigmaAfterDrag(*sinc, VLDSigmaShiftMath::kRightSigmaKnob, {0, -900}, 0), 4.2105, 1e-3);
    EXPECT_NEAR(sigmaAfterDrag(*sinc, VLDSigmaShiftMath::kRightSigmaKnob, sinc->leftSigmaHandlePoint(), 0),
                400, 1e-9);
    sinc->bezCreate();
    EXPECT_EQ(sinc->cubicSegments(), 1200u);
    EXPECT_EQ(sinc->bezPath()->elementCount(), 1201);
}
