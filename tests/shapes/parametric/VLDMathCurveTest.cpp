// The function curves in rotated rectangles: the piece construction, flips by mirror twin, snapping,
// the tape, the stored piece count, and the parabolas and quartics.

#include "shapes/parametric/VLDMathRotRect.h"
#include "shapes/parametric/VLDParabolaMath.h"
#include "shapes/parametric/VLDQuarticMath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"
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

::testing::AssertionResult curvePointsNear(Point a, Point b, double tolerance = 1e-6) {
    // The comparison is written so that a NaN distance counts as a failure, which matters for
    // curves computed by division.
    if (platform::length(a - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// F(x) = x^2 / 40 over the rect, a curve of the base's construction with the base's flip.
double sampleCurve(double x) {
    return x * x / 40;
}

// A subclass supplies its name, its path and a way to make another of its kind. Flips, snapping,
// tape and storage are left to the base, so the tests on this class exercise the base's own
// behaviour.
class SampleCurve : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "SampleCurveForTests";
    std::string_view className() const override { return kClassName; }
    Ref<BezierPath> masterRotatedRectPath() const override {
        // The second function must be the exact derivative of the first, x / 20 for x * x / 40,
        // because it gives the slopes of the pieces. At x = 20 the value is 10 and the slope 1.
        return curvePath(sampleCurve, [](double x) { return x / 20; });
    }

protected:
    // This gives a bare new curve with none of the receiver's size, place or angle, so whoever
    // asks for it has to copy those over.
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<SampleCurve>(); }
};

template <typename Curve>
Ref<Curve> curveOf(double width, double height, double angle, Point center = {0, 0}) {
    // The path is built last, once the rect is complete. The piece count and the shift keep their
    // defaults, and a test that changes either one builds the path again.
    const Ref<Curve> curve = platform::make<Curve>();
    curve->setCenterRotatedRect(center);
    curve->setWidthRotatedRect(width);
    curve->setHeightRotatedRect(height);
    curve->setAngleRotatedRect(angle);
    curve->bezCreate();
    return curve;
}

std::vector<Point> pathVertices(const BezierPath& path) {
    std::vector<Point> found;
    // The list gets one point for each element, the start included, so a curve of n pieces gives n
    // + 1 points.
    for (int i = 0; i < path.elementCount(); ++i)
        found.push_back(pointAtBezierIndex(path, i));
    return found;
}

Ref<VLDGraphic> readBackCurve(const PlistValue& list) {
    return VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
}

class MathCurveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerShapeGraphicClasses();
        // The shared registration covers the program's own shapes. This class exists only in the
        // test, so it needs a factory of its own before a stored SampleCurve can be read back.
        VLDArchiveClassRegistry::registerGraphicClass(SampleCurve::kClassName,
                                                      [] { return platform::make<SampleCurve>(); });
    }
    FakeDocument doc;
};

} // namespace

TEST_F(MathCurveTest, EveryPieceMeetsTheFunctionHalfwayAlongItsLength) {
    for (const std::uint64_t pieces : {1u, 2u, 20u}) {
        // At angle 0 the curve point (x, y) lies at (-y, x).
        const Ref<SampleCurve> curve = platform::make<SampleCurve>();
        curve->setCubicSegments(pieces);
        curve->setWidthRotatedRect(60);
        curve->setHeightRotatedRect(100);
        curve->bezCreate();
        const BezierPath& path = *curve->bezPath();
        // The path is one moveTo followed by a cubic for each piece. The loop below relies on
        // that, since it takes the start of piece i from element i - 1.
        ASSERT_EQ(path.elementCount(), static_cast<int>(pieces) + 1);
        for (int i = 1; i < path.elementCount(); ++i) {
            Point points[3];
            ASSERT_EQ(path.elementAt(i, points), platform::PathElement::curveTo);
            const Point from = pointAtBezierIndex(path, i - 1);
            const platform::CubicBezier cubic{from, points[0], points[1], points[2]};
            const Point mid = cubic.pointAt(0.5);
            // This undoes the placing of the curve at (-y, x): the page's y is the function's x,
            // and the page's x is the function's value with its sign changed.
            const double x = mid.y, y = -mid.x;
            EXPECT_NEAR(y, sampleCurve(x), 1e-9) << pieces << " piece " << i;
            // Half of the function's arc length over the piece lies before x.
            const auto arc = [](double a, double b) {
                // The length is summed over 4000 short chords. hypot is positive whichever way the
                // steps run, so the ratio below holds for a piece drawn in either direction.
                double length = 0;
                constexpr int kSteps = 4000;
                for (int k = 0; k < kSteps; ++k) {
                    const double x0 = a + (b - a) * k / kSteps, x1 = a + (b - a) * (k + 1) / kSteps;
                    length += std::hypot(x1 - x0, sampleCurve(x1) - sampleCurve(x0));
                }
                return length;
            };
            const double start = from.y, end = points[2].y;
            // The halfway point is allowed to be off by 2 percent of the piece's length, although
            // the point itself has to lie on the function to within 1e-9.
            EXPECT_NEAR(arc(start, x) / arc(start, end), 0.5, 0.02) << pieces << " piece " << i;
        }
    }
}

TEST_F(MathCurveTest, NoPiecesLeaveOnePointThatTheSnappingPointsGive) {
    const Ref<SampleCurve> curve = platform::make<SampleCurve>();
    curve->setCubicSegments(0);
    curve->setWidthRotatedRect(60);
    curve->setHeightRotatedRect(100);
    curve->setCenterRotatedRect({5, 5});
    curve->bezCreate();
    ASSERT_EQ(curve->bezPath()->elementCount(), 1);
    const Point only = pointAtBezierIndex(*curve->bezPath(), 0);
    // The one point left is the start of the curve, at x = -50, half the height below the middle.
    // F(-50) is 62.5, so with the centre at (5, 5) it lies at (-57.5, -45).
    EXPECT_TRUE(curvePointsNear(only, Point{5 - sampleCurve(-50), 5 - 50}));
    // The count of snapping points stays 2 even though the path has no second end. The missing one
    // is given as the origin and not as a point near the curve.
    ASSERT_EQ(curve->nSnappingPoints(), 2u);
    EXPECT_TRUE(curvePointsNear(curve->snappingPointAtIndex(0), only));
    EXPECT_TRUE(curvePointsNear(curve->snappingPointAtIndex(1), {0, 0}));
}

TEST_F(MathCurveTest, MirrorsHandBackTheTwinAndLeaveTheReceiver) {
    struct Case {
        std::int32_t spec;
        double angle;
    };
    // From a quarter turn, the horizontal flip and the double flip both end at three quarters,
    // while the vertical flip comes back to the angle it started from.
    for (const Case c :
         {Case{kFlipHorizontal, 3 * kHalfPi}, Case{kFlipVertical, kHalfPi}, Case{kFlipBoth, 3 * kHalfPi}}) {
        const Ref<SampleCurve> curve = curveOf<SampleCurve>(60, 100, kHalfPi, {10, 20});
        const Ref<VLDGraphic> flipped = curve->flipWithFlipSpec(c.spec);
        // A mirror returns another object and leaves the receiver as it was. The caller has to put
        // the result in the receiver's place, which is what flipRequiresSwap announces.
        ASSERT_NE(flipped.get(), curve.get()) << c.spec;
        const auto* twin = dynamic_cast<const SampleCurve*>(flipped.get());
        ASSERT_NE(twin, nullptr);
        EXPECT_NEAR(twin->angleRotatedRect(), normalizedAngle(c.angle), 1e-12) << c.spec;
        EXPECT_EQ(curve->angleRotatedRect(), kHalfPi);
        EXPECT_TRUE(curvePointsNear(twin->centerRotatedRect(), {10, 20}));
        EXPECT_TRUE(curve->flipRequiresSwap(c.spec));
    }
    // Quarter turns stay in place.
    const Ref<SampleCurve> turned = curveOf<SampleCurve>(60, 100, kHalfPi);
    // A quarter turn returns the receiver itself with its angle changed, from half pi to pi here.
    // Code that handles flips must therefore use the returned graphic and not assume a new one.
    EXPECT_EQ(turned->flipWithFlipSpec(kFlipPlus90).get(), turned.get());
    EXPECT_NEAR(turned->angleRotatedRect(), std::numbers::pi, 1e-12);
}

TEST_F(MathCurveTest, TheInPlaceMirrorSwapsTheSidesAndKeepsTheDrawingCentred) {
    const Ref<SampleCurve> curve = curveOf<SampleCurve>(30, 20, 0, {40, 40});
    const Point before = curve->geometricCenterGraphic();
    EXPECT_EQ(curve->mathFlipWithFlipSpec(kFlipHorizontal).get(), curve.get());
    EXPECT_EQ(curve->widthRotatedRect(), 20);
    EXPECT_EQ(curve->heightRotatedRect(), 30);
    EXPECT_NEAR(curve->angleRotatedRect(), 3 * kHalfPi, 1e-12);
    // The drawing is not centred in its rect: with a height of 20 the curve reaches only 2.5 to
    // one side of the middle. Swapping the sides changes that reach, so the rect has to move for
    // the drawing to stay put.
    EXPECT_TRUE(curvePointsNear(curve->geometricCenterGraphic(), before));
}

TEST_F(MathCurveTest, GuidePointsSnapKindsAndCapabilities) {
    const Ref<SampleCurve> curve = curveOf<SampleCurve>(60, 100, kHalfPi);
    const Ref<BezierPath> path = curve->bezPath();
    EXPECT_EQ(curve->guidelinePoints(), 6);
    // The last two points are the ends of the path, which share the snap kind 8. The kinds of the
    // first four differ from one another.
    const std::int32_t kinds[] = {4, 5, 6, 7, 8, 8};
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(curve->snapFoundWithIndex(i), kinds[i]) << i;
    EXPECT_TRUE(curvePointsNear(curve->guideLinePointWithIndex(4), pointAtBezierIndex(*path, 0)));
    EXPECT_TRUE(curvePointsNear(curve->guideLinePointWithIndex(5),
                                pointAtBezierIndex(*path, path->elementCount() - 1)));
    EXPECT_TRUE(curve->acceptsConvertToClosed());
    EXPECT_FALSE(curve->acceptsCombine());
    EXPECT_FALSE(curve->acceptsTextInsert());
    EXPECT_FALSE(curve->acceptsMarkCenter());
    EXPECT_FALSE(curve->isGraphicClosedBezier());

    // The stroke outlined through a smooth wall: filled in the line colour, drawing no line.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*curve->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(4);
    curve->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    ASSERT_TRUE(curve->acceptsConvertToFilledShape());
    std::vector<Ref<VLDGraphic>> shapes;
    curve->convertToFilledShapes(&shapes);
    ASSERT_FALSE(shapes.empty());
    EXPECT_TRUE(shapes.back()->graphicStyle()->drawsFill());
}

TEST_F(MathCurveTest, TheTapeFindsTheCurveThenMeasuresItFromTheBaseAndCentreLines) {
    const Ref<VLDParabolaMath> parabola = curveOf<VLDParabolaMath>(60, 100, kHalfPi);
    parabola->setGraphicDocument(&doc);
    // A point on the curve between knobs: x = 25 along the height gives y = a x^2 - 30.
    const double a = 60.0 / (100 * 100 * 0.25);
    const Point onCurve{-25, -(a * 25 * 25 - 30)};
    // Tested from between the curve and the base line, so that the measures are read out.
    TapeQuery query;
    // The offset of 0.5 points towards the base line at y = 30. The curve is sloped there, so the
    // nearest point on it is not straight below the query, which is why the checks allow 0.6.
    query.point = onCurve + Point{0, 0.5};
    query.radius = 3;
    parabola->tapePoint(query);
    EXPECT_EQ(query.found, VLTapeCursorValuesXY);
    EXPECT_NEAR(query.point.x, onCurve.x, 0.6);
    EXPECT_NEAR(query.point.y, onCurve.y, 0.6);
    // The base line is the right edge through the vertex (y = 30 here), the centre line the axis x = 0.
    EXPECT_NEAR(query.markInfo[kTapeMarkHeight], 30 - query.point.y, 0.05);
    EXPECT_NEAR(query.markInfo[kTapeMarkWidth], std::abs(query.point.x), 0.05);
    // The distance from the centre line is compared with half the height, 50, while the distance
    // from the base line is compared with the full width, 60.
    EXPECT_EQ(query.markInfo[kTapeMarkXPercentBase], 50);
    EXPECT_EQ(query.markInfo[kTapeMarkYPercentBase], 60);

    TapeQuery nowhere;
    // This point lies on the centre line but about 35 units from the curve. Being on a line that
    // is measured from is not enough to be found.
    nowhere.point = {0, -10};
    nowhere.radius = 3;
    parabola->tapePoint(nowhere);
    EXPECT_EQ(nowhere.found, VLTapeCursorFree);
}

TEST_F(MathCurveTest, ThePieceCountRoundTripsAndBadCountsKeepTheCurrentOne) {
    const Ref<SampleCurve> curve = curveOf<SampleCurve>(60, 100, kHalfPi);
    curve->setCubicSegments(7);
    const PlistValue list = curve->propertyListRepresentation();
    // The count is stored as text, so a reader has to cope with words and signs as well as with
    // numbers.
    EXPECT_EQ(list["CubicSegments"].stringValue(), "7");
    const auto read = [](const PlistValue& stored) {
        const Ref<VLDGraphic> back = readBackCurve(stored);
        return dynamic_cast<const VLDMathRotRect&>(*back).cubicSegments();
    };
    EXPECT_EQ(read(list), 7u);
    // These are a negative count, one that is too large, a word, a NaN and, for the null value, a
    // key that is missing altogether.
    for (const PlistValue& bad : {PlistValue::string("-1"), PlistValue::string("1001"),
                                  PlistValue::string("many"), PlistValue::real(std::nan("")), PlistValue()}) {
        PlistValue changed = list;
        if (bad.isNull())
            changed.mutableDictionary()->remove("CubicSegments");
        else
            changed.mutableDictionary()->set("CubicSegments", bad);
        // The count that remains is the default of the newly made graphic. The 7 of the curve that
        // was stored is lost with the damaged entry.
        EXPECT_EQ(read(changed), VLDMathRotRect::kDefaultCubicSegments);
    }
}

// Parabolas and quartics

TEST_F(MathCurveTest, AParabolaHasItsVertexOnTheEdgeAndItsEndsAtTheFarCorners) {
    const Ref<VLDParabolaMath> parabola = curveOf<VLDParabolaMath>(60, 100, kHalfPi);
    const std::vector<Point> points = pathVertices(*parabola->bezPath());
    // The default here is two pieces, which meet at the vertex, so the middle point of the path is
    // the vertex itself.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(curvePointsNear(points[0], {50, -30}));
    EXPECT_TRUE(curvePointsNear(points[1], {0, 30}));
    EXPECT_TRUE(curvePointsNear(points[2], {-50, -30}));
    // The whole parabola offers its vertex first, ahead of the two ends. It also adds a seventh
    // guide point at knob 5, the middle of the edge that the vertex touches.
    ASSERT_EQ(parabola->nSnappingPoints(), 3u);
    EXPECT_TRUE(curvePointsNear(parabola->snappingPointAtIndex(0), {0, 30}));
    EXPECT_EQ(parabola->guidelinePoints(), 7);
    EXPECT_TRUE(curvePointsNear(parabola->guideLinePointWithIndex(6), parabola->pointForKnob(5)));
    EXPECT_EQ(parabola->snapFoundWithIndex(6), 1);

    // One piece: a single cubic whose midpoint is the vertex.
    parabola->setCubicSegments(1);
    parabola->bezCreate();
    Point controls[3];
    ASSERT_EQ(parabola->bezPath()->elementCount(), 2);
    parabola->bezPath()->elementAt(1, controls);
    const platform::CubicBezier cubic{pointAtBezierIndex(*parabola->bezPath(), 0), controls[0], controls[1],
                                      controls[2]};
    EXPECT_TRUE(curvePointsNear(cubic.pointAt(0.5), {0, 30}));
}

TEST_F(MathCurveTest, TheHalfMembersAreTheParabolaWithItsVertexAtACorner) {
    const Ref<VLDParabolaMath> shifted = curveOf<VLDParabolaMath>(60, 100, 0.3);
    // The shift is a share of the height: 0.5 moves the vertex by 50, from the middle of the edge
    // to its corner. The path must be rebuilt before it can be compared.
    shifted->setXShiftParabola(0.5);
    shifted->bezCreate();
    const Ref<VLDPlusParabolaMath> plus = curveOf<VLDPlusParabolaMath>(60, 100, 0.3);
    const std::vector<Point> a = pathVertices(*shifted->bezPath()), b = pathVertices(*plus->bezPath());
    // The counts are compared with an assertion that stops the test, since the loop uses one index
    // for both lists.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(curvePointsNear(a[i], b[i])) << i;
    for (const Ref<VLDParabolaMath>& half :
         {Ref<VLDParabolaMath>(plus), Ref<VLDParabolaMath>(curveOf<VLDMirrorPlusParabolaMath>(60, 100, 0)),
          Ref<VLDParabolaMath>(curveOf<VLDPlusQuarticMath>(60, 100, 0))}) {
        // The vertex of a half curve is already one of its ends, so it is not offered again as a
        // third snapping point or a seventh guide point.
        EXPECT_EQ(half->nSnappingPoints(), 2u) << half->className();
        EXPECT_EQ(half->guidelinePoints(), 6) << half->className();
        // A half curve runs along the full height from its vertex, so its base is 100, where the
        // tape reports 50 for the whole parabola.
        EXPECT_EQ(half->referenceBaseWidth(), 100) << half->className();
    }
    // The mirror half runs from its vertex corner (W/2, -H/2) to (-W/2, H/2) of the rect's frame.
    const Ref<VLDMirrorPlusParabolaMath> mirror = curveOf<VLDMirrorPlusParabolaMath>(60, 100, 0);
    const std::vector<Point> m = pathVertices(*mirror->bezPath());
    EXPECT_TRUE(curvePointsNear(m.front(), {30, -50}));
    EXPECT_TRUE(curvePointsNear(m.back(), {-30, 50}));
}

TEST_F(MathCurveTest, FlippingAHalfParabolaSwapsInItsTwinWhereItWas) {
    const double theta = 0.4;
    const Ref<VLDPlusParabolaMath> plus = curveOf<VLDPlusParabolaMath>(60, 100, theta, {100, 80});
    // An arrow at one end alone makes the swap visible. With heads at both ends or neither, the
    // checks after the flip could not tell a swap from no change.
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*plus->arrow());
    heads->setArrowAtFrontEnd(true);
    heads->setArrowAtBackEnd(false);
    plus->setArrow(VLDArrow::withArrow(*heads));
    plus->bezCreate();
    const Point before = plus->geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = plus->flipWithFlipSpec(kFlipHorizontal);
    const auto* mirror = dynamic_cast<const VLDMirrorPlusParabolaMath*>(flipped.get());
    ASSERT_NE(mirror, nullptr);
    // A mirror also reverses the direction along the height, which turning the rect to pi - theta
    // cannot show by itself. The shift changes its sign for that reason, and the arrowheads trade
    // ends so that they stay at the same place in the picture.
    EXPECT_EQ(mirror->xShiftParabola(), -0.5);
    EXPECT_NEAR(mirror->angleRotatedRect(), std::numbers::pi - theta, 1e-12);
    EXPECT_TRUE(curvePointsNear(mirror->geometricCenterGraphic(), before));
    EXPECT_FALSE(mirror->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(mirror->arrow()->arrowAtBackEnd());
    EXPECT_EQ(plus->xShiftParabola(), 0.5);

    // Both mirrors of the whole parabola are a half turn, xShift negated twice.
    const Ref<VLDParabolaMath> parabola = curveOf<VLDParabolaMath>(60, 100, theta);
    // Any shift other than 0 would do here. It becomes -0.2 after the first mirror and 0.2 again
    // after the second, while the two turns add up to pi.
    parabola->setXShiftParabola(0.2);
    const Ref<VLDGraphic> halfTurn = parabola->flipWithFlipSpec(kFlipBoth);
    const auto* turned = dynamic_cast<const VLDParabolaMath*>(halfTurn.get());
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->xShiftParabola(), 0.2);
    EXPECT_NEAR(turned->angleRotatedRect(), theta + std::numbers::pi, 1e-12);
}

TEST_F(MathCurveTest, QuarticsKeepAndNegateXShiftButDrawWithoutIt) {
    const Ref<VLDQuarticMath> quartic = curveOf<VLDQuarticMath>(60, 100, kHalfPi);
    const std::vector<Point> plain = pathVertices(*quartic->bezPath());
    EXPECT_TRUE(curvePointsNear(plain.front(), {50, -30}));
    EXPECT_TRUE(curvePointsNear(plain.back(), {-50, -30}));
    quartic->setXShiftParabola(0.25);
    quartic->bezCreate();
    // The points are compared exactly, without a tolerance, because the shift must not enter the
    // quartic's calculation at all.
    EXPECT_EQ(pathVertices(*quartic->bezPath()), plain);
    const PlistValue list = quartic->propertyListRepresentation();
    EXPECT_EQ(list["xShiftParabolaMath"].stringValue(), "0.25");
    const Ref<VLDGraphic> back = readBackCurve(list);
    EXPECT_EQ(dynamic_cast<const VLDQuarticMath&>(*back).xShiftParabola(), 0.25);
    // The shift changes its sign under a flip even though it has no effect on the drawing, so
    // storing and flipping treat a quartic just like a parabola.
    const Ref<VLDGraphic> twin = quartic->flipWithFlipSpec(kFlipVertical);
    const auto* flipped = dynamic_cast<const VLDQuarticMath*>(twin.get());
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->xShiftParabola(), -0.25);
    // The half quartics swap with each other.
    EXPECT_EQ(curveOf<VLDPlusQuarticMath>(60, 100, 0)->flipWithFlipSpec(kFlipHorizontal)->className(),
              VLDMirrorQuarticMath::kClassName);
}

TEST_F(MathCurveTest, DamagedStoredNumbersKeepTheirValuesAndBuildFinitePaths) {
    // The second curve is converted to a Ref of the base so that both entries of the list have one
    // type. It stands for the classes that begin with a shift of their own.
    for (const Ref<VLDParabolaMath>& curve :
         {curveOf<VLDParabolaMath>(60, 100, 1),
          Ref<VLDParabolaMath>(curveOf<VLDMirrorQuarticMath>(60, 100, 1))}) {
        PlistValue list = curve->propertyListRepresentation();
        list.mutableDictionary()->set("WidthRotatedRect", PlistValue::string("inf"));
        list.mutableDictionary()->set("HeightRotatedRect", PlistValue::real(std::nan("")));
        list.mutableDictionary()->set("xShiftParabolaMath", PlistValue::string("nan"));
        const Ref<VLDGraphic> back = readBackCurve(list);
        // A curve's stored path is no rect to read sizes from: the sizes keep the new graphic's.
        const auto& read = dynamic_cast<const VLDParabolaMath&>(*back);
        // Neither infinity nor NaN is taken over, so the width and height stay at the 0 of a new
        // graphic. The shift likewise stays at the value its class starts with.
        EXPECT_EQ(read.widthRotatedRect(), 0) << curve->className();
        EXPECT_EQ(read.heightRotatedRect(), 0) << curve->className();
        EXPECT_EQ(read.xShiftParabola(), curve->xShiftParabola()) << curve->className();
        for (const Point p : pathVertices(*read.bezPath()))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << curve->className();
    }
    // A curve of no height is a single finite point.
    const Ref<VLDParabolaMath> flat = curveOf<VLDParabolaMath>(60, 0, 0);
    for (const Point p : pathVertices(*flat->bezPath()))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
