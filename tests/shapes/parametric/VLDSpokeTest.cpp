// Spokes, free spokes and rectangle spokes: the segments and their knobs with the end clamps, the straight
// free spoke, the bars' widths and corners with their controls, every conversion, the named parameters and
// the stored keys with unusable values.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/parametric/VLDFreeSpoke.h"
#include "shapes/parametric/VLDRectSpoke.h"
#include "shapes/parametric/VLDStar.h"

#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// SetUp runs again for each test, so a single test can be run alone. The shapes are given a plain
// pointer to doc. As a member of the fixture, doc outlives the references local to a test body.
class SpokeTest : public ::testing::Test {
protected:
    void SetUp() override { registerShapeGraphicClasses(); }
    // Shapes are centred on (200, 200), and the expected coordinates below are absolute: with
    // radius 100 and start 0, spoke 0 ends at (300, 200). A change to these defaults shifts
    // numbers written out in many tests.
    template <typename Shape>
    Ref<Shape> shape(std::int64_t sides = 5, double radius = 100, double inside = 40, double start = 0) {
        Ref<Shape> made = placed<Shape>(sides, radius, inside, start, {200, 200});
        made->setGraphicDocument(&doc);
        return made;
    }
    // One knob drag of the pointer to point.
    static void dragKnobTo(VLDSpoke& spoke, std::int64_t knob, Point point, std::uint64_t flags = 0) {
        // The vector runs from where the knob is now to the target, so a test can name the place
        // where the pointer ends up. It must be taken afresh for each drag, since the knob may
        // have been stopped short by the one before.
        Point vector = point - spoke.pointForKnob(knob);
        // The drag has to answer the number it was given: the knob under the pointer does not
        // change identity, even when an end is clamped.
        EXPECT_EQ(spoke.resizeByMovingKnob(knob, &vector, flags), knob);
    }
    // The width of a whole handle in the fake document.
    double handleWidth() const { return 2 * doc.controller.halfHandleWidth; }
    FakeDocument doc;
};

// Gives only the kind of each element, in path order, for tests that count lines, curves or closes
// without caring where they lie.
std::vector<PathElement> elementKinds(const VLDBezier& shape) {
    std::vector<PathElement> kinds;
    for (int i = 0; i < shape.bezPath()->elementCount(); ++i)
        kinds.push_back(shape.bezPath()->elementAt(i));
    return kinds;
}

// The index counts path elements, not points. In a plain spoke, element 2i is the move to the
// inner end of spoke i and 2i + 1 the line to its outer end.
Point elementPoint(const VLDBezier& shape, int i) {
    return pointAtBezierIndex(*shape.bezPath(), i);
}

TEST_F(SpokeTest, WithoutAnInsideRadiusEverySpokeStartsAtTheCentreUnderOneHandle) {
    const Ref<VLDSpoke> spoke = shape<VLDSpoke>(5, 100, 0);
    // Five separate segments of two elements each, a move and a line, make 10.
    ASSERT_EQ(spoke->bezPath()->elementCount(), 10);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(spoke->bezPath()->elementAt(2 * i), PathElement::moveTo);
        EXPECT_EQ(spoke->bezPath()->elementAt(2 * i + 1), PathElement::lineTo);
        EXPECT_TRUE(pointsNear(elementPoint(*spoke, 2 * i), {200, 200}));
        EXPECT_TRUE(pointsNear(elementPoint(*spoke, 2 * i + 1), spoke->apexEPoly(i)));
    }
    // Outer ends are numbered 9 + i and inner ends 9 + n + i. Here all five inner ends coincide at
    // the centre, and the first of them, 14, must answer for the lot.
    EXPECT_EQ(spoke->knobUnderPoint({200, 200}), 9 + 5);
    // The highest number is 19, one more than the last inner end, 9 + 5 + 4 = 18. The two controls
    // of the derived shapes are numbered after it.
    EXPECT_EQ(spoke->maxKnobIndex(), 2 * 5 + 9);
    // With an inside radius the inner ends are knobs of their own.
    spoke->setInsideRadiusStellate(40);
    spoke->bezCreate();
    // The inner ends now lie 40 away from the centre, so a hit there answers 0 and no longer an
    // end knob.
    EXPECT_EQ(spoke->knobUnderPoint({200, 200}), 0);
    EXPECT_EQ(spoke->knobUnderPoint(spoke->insideSpokePoint(3)), 9 + 5 + 3);
}

TEST_F(SpokeTest, SixSpokesNumberTheirEndsAndFreeSpokeControlsWithoutSharing) {
    const Ref<VLDFreeSpoke> free = shape<VLDFreeSpoke>(6, 100, 40);
    // Collects the numbers the ends use, 9 to 14 outside and 15 to 20 inside, so that the gap
    // before the controls can be checked below.
    std::set<std::int64_t> hit;
    for (std::int64_t i = 0; i < 6; ++i) {
        EXPECT_EQ(free->knobUnderPoint(free->outsideSpokePoint(i)), 9 + i);
        EXPECT_EQ(free->knobUnderPoint(free->insideSpokePoint(i)), 15 + i);
        hit.insert(9 + i);
        hit.insert(15 + i);
    }
    // The controls are numbered 2n + 10 and 2n + 11, here 22 and 23. They move with the number of
    // spokes, so code should ask for them and not store them.
    EXPECT_EQ(free->control1Knob(), 22);
    EXPECT_EQ(free->control2Knob(), 23);
    EXPECT_EQ(free->knobUnderPoint(free->control1HandlePoint()), 22);
    EXPECT_EQ(free->knobUnderPoint(free->control2HandlePoint()), 23);
    EXPECT_EQ(free->maxKnobIndex(), 23);
    EXPECT_FALSE(hit.contains(21));
    // The unused number moves nothing.
    Point vector{5, 5};
    // The vector is passed by pointer and written back. A drag that has no effect must leave it at
    // zero, not at the 5, 5 that was asked for.
    free->resizeByMovingKnob(21, &vector, 0);
    EXPECT_TRUE(pointsNear(vector, {}));
}

TEST_F(SpokeTest, DraggedEndsStopAHandleWidthApartAndNearTheCentreDropTheInsideRadius) {
    const double w = handleWidth();
    // The last three fields are the values expected after the drag. One dragged end sets the
    // radius, inside radius and start angle of the whole shape.
    struct Case {
        const char* name;
        std::int64_t knob;
        Point to;
        std::uint64_t flags;
        double radius, inside, start;
    };
    const double s = 0;
    // In the first case the pointer is 10 from the centre, but the radius stops at the inside
    // radius plus a handle, 40 + w. In the second it is 200 away and the inside radius stops at
    // 100 - w. In the third the distance is about 0.56 w, less than one handle, so the inside
    // radius becomes 0. Knob 10 is the outer end of spoke 1, which stands at 2π/5: only the excess
    // of 0.3 goes into the start angle. With Shift, 0.3 radians is about 17.2 degrees and rounds
    // to 15.
    const Case cases[] = {
        {"outer end inside the inner ends", 9, {210, 200}, 0, 40 + w, 40, s},
        {"inner end past the outer ends", 14, {400, 200}, 0, 100, 100 - w, s},
        {"inner end within a handle of the centre", 14, {200 + w / 2, 200 - w / 4}, 0, 100, 0, s},
        {"Control changes only the radius", 9, {200, 350}, platform::kControlKeyFlag, 150, 40, s},
        {"outer end turns the shape", 10, pointAtAngle({200, 200}, 2 * kPi / 5 + 0.3, 90), 0, 90, 40, 0.3},
        {"Shift rounds the turn to 15 degrees", 9, pointAtAngle({200, 200}, 0.3, 90), platform::kShiftKeyFlag,
         90, 40, 15 * kPi / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new shape, so clamps and turns do not add up from one case to
        // the next.
        const Ref<VLDSpoke> spoke = shape<VLDSpoke>(5, 100, 40, s);
        dragKnobTo(*spoke, c.knob, c.to, c.flags);
        EXPECT_NEAR(spoke->radiusStellate(), c.radius, 1e-9);
        EXPECT_NEAR(spoke->insideRadiusStellate(), c.inside, 1e-9);
        EXPECT_NEAR(spoke->startAngleStellate(), c.start, 1e-9);
    }
}

TEST_F(SpokeTest, AFreeSpokeWithControlsOnItsOwnLineDrawsStraightSpokes) {
    // The inside radius of 0 matters: a third of the radius, 30 of 90, is then also a third of the
    // way along the segment.
    const Ref<VLDFreeSpoke> free = shape<VLDFreeSpoke>(4, 90, 0, 0.4);
    free->setC1AngleFractionSpoke(0);
    free->setC1RadiusFractionSpoke(1.0 / 3);
    free->setC2AngleFractionSpoke(0);
    free->setC2RadiusFractionSpoke(2.0 / 3);
    free->bezCreate();
    ASSERT_EQ(free->bezPath()->elementCount(), 8);
    for (int i = 0; i < 4; ++i) {
        // A curveTo fills three points: the two controls, then the end. With the controls at one
        // and two thirds of the chord the cubic is a straight line.
        Point points[3];
        ASSERT_EQ(free->bezPath()->elementAt(2 * i + 1, points), PathElement::curveTo);
        const Point p = free->insideSpokePoint(i);
        const Point q = free->outsideSpokePoint(i);
        EXPECT_TRUE(pointsNear(points[0], p + scaled(1.0 / 3, q - p), 1e-9)) << i;
        EXPECT_TRUE(pointsNear(points[1], p + scaled(2.0 / 3, q - p), 1e-9)) << i;
        EXPECT_TRUE(pointsNear(points[2], q, 1e-9)) << i;
    }
    // Dragging a control sets its fractions from where it went.
    Point vector = pointAtAngle({200, 200}, 0.4 + 0.25 * kPi / 2, 45) - free->control1HandlePoint();
    // Four spokes give a sector of π/2. The pointer goes a quarter of it past the start angle 0.4,
    // at distance 45 of 90, hence the fractions 0.25 and 0.5.
    free->resizeByMovingKnob(free->control1Knob(), &vector, 0);
    EXPECT_NEAR(free->c1AngleFractionSpoke(), 0.25, 1e-9);
    EXPECT_NEAR(free->c1RadiusFractionSpoke(), 0.5, 1e-9);
}

TEST_F(SpokeTest, FiveSpokesConvertToLinesPathCurvesPolygonStarAndCircle) {
    const Ref<VLDSpoke> spoke = shape<VLDSpoke>(5, 100, 40, 0.2);
    // The style is copied into a mutable one, changed, and set again as a whole. The unusual width
    // of 7 then shows that the converted lines carry the style of the spokes.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*spoke->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(7);
    spoke->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_FALSE(spoke->acceptsConvertToClass("VLDSpoke"));
    // Converting to its own class gives an empty list, not a copy, in agreement with the refusal
    // above.
    EXPECT_TRUE(spoke->convertToClass("VLDSpoke").empty());
    EXPECT_FALSE(spoke->acceptsConvertToClass("VLDRotatedRect"));
    EXPECT_EQ(svgShapeElement(*spoke).name, "path") << "separate segments are no polygon";

    const auto lines = spoke->convertToClass("VLDLine");
    // One object for each spoke, in spoke order and drawn from the inner end to the outer. The
    // path below instead keeps all ten elements in a single object.
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = dynamic_cast<const VLDBezier&>(*lines[i]);
        EXPECT_EQ(line.className(), "VLDLine");
        EXPECT_EQ(line.graphicStyle()->lineWidth(), 7);
        EXPECT_TRUE(pointsNear(elementPoint(line, 0), spoke->insideSpokePoint(static_cast<std::int64_t>(i))));
        EXPECT_TRUE(
            pointsNear(elementPoint(line, 1), spoke->outsideSpokePoint(static_cast<std::int64_t>(i))));
    }
    const auto path = spoke->convertToClass("VLDPath");
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(dynamic_cast<const VLDBezier&>(*path[0]).bezPath()->elementCount(), 10);

    const auto curves = spoke->convertToClass("VLDBezier");
    ASSERT_EQ(curves.size(), 5u);
    {
        const auto& first = dynamic_cast<const VLDBezier&>(*curves[0]);
        Point points[3];
        // Element 0 is the move, so the cubic is element 1. Its controls at the thirds keep the
        // spoke straight after conversion.
        ASSERT_EQ(first.bezPath()->elementAt(1, points), PathElement::curveTo);
        const Point p = spoke->insideSpokePoint(0);
        const Point q = spoke->outsideSpokePoint(0);
        EXPECT_TRUE(pointsNear(points[0], p + scaled(1.0 / 3, q - p), 1e-9));
        EXPECT_TRUE(pointsNear(points[1], q - scaled(1.0 / 3, q - p), 1e-9));
    }
    const auto polygon = spoke->convertToClass("VLDEquilateralPolygon");
    ASSERT_EQ(polygon.size(), 1u);
    const auto& regular = dynamic_cast<const VLDStellate&>(*polygon[0]);
    EXPECT_EQ(regular.sidesStellate(), 5);
    // A matching apex checks radius, centre and start angle 0.2 together. Apex 0 would not show
    // whether the spacing of the corners is right.
    EXPECT_TRUE(pointsNear(regular.apexEPoly(2), spoke->outsideSpokePoint(2), 1e-9));

    const auto star = spoke->convertToClass("VLDStar");
    ASSERT_EQ(star.size(), 1u);
    const auto& tips = dynamic_cast<const VLDStar&>(*star[0]);
    EXPECT_EQ(tips.sidesStellate(), 5);
    EXPECT_EQ(tips.insideRadiusStellate(), 40);
    // The points of a star alternate between tips and notches, so tip i has index 2i. The notches
    // are covered only through the inside radius above.
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_TRUE(pointsNear(tips.apexStar(2 * i), spoke->outsideSpokePoint(i), 1e-9)) << i;

    const auto circle = spoke->convertToClass("VLDCircle");
    ASSERT_EQ(circle.size(), 1u);
    const platform::Rect bounds = dynamic_cast<const VLDBezier&>(*circle[0]).bezierPreciseBounds();
    // The circle passes through the outer ends: width 2 · 100, centred on x = 200. The inside
    // radius plays no part.
    EXPECT_NEAR(bounds.size.width, 200, 1e-3);
    EXPECT_NEAR(platform::midX(bounds), 200, 1e-3);
}

// Rectangle spokes

TEST_F(SpokeTest, BarCornersFollowTheCornerFractionAndStopAtHalfTheBar) {
    struct Case {
        const char* name;
        double inside, c1, c2;
        // The corner radius the outline uses, 0 for square corners.
        bool rounded;
    };
    // For inside 20 the mid radius is 60 and w is 120 · sin(0.1 · π/4), about 9.42, on a bar 80
    // long. For inside 95 the mid radius is 97.5 and w about 15.3, but the bar is only 5 long, so
    // its corners can take no more than 2.5 along it.
    const Case cases[] = {
        {"no corner fraction rounds the ends fully", 20, 0.1, 0, true},
        {"a chord beyond the half-width gives square corners", 20, 0.1, 0.9, false},
        {"a radius beyond half the bar is cut to half", 95, 0.1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDRectSpoke> bars = shape<VLDRectSpoke>(4, 100, c.inside, 0);
        bars->setC1AngleFractionRectSpoke(c.c1);
        bars->setC2AngleFractionRectSpoke(c.c2);
        bars->bezCreate();
        const double w = bars->rectSpokeWidth();
        // Control 1 lies on the mid radius c1 of a sector past spoke 0.
        const double mid = (100 + c.inside) / 2;
        // The distance is the chord between spoke 0's midpoint and control 1. It spans c1 times
        // the sector of π/2, and half that angle is c1 · π/4. This w is half the width of the bar,
        // not the whole.
        EXPECT_NEAR(w, 2 * mid * std::sin(c.c1 * kPi / 4), 1e-9);
        const double length = 100 - c.inside;
        // The accessor may answer more than fits, so the cut to half the length is applied here
        // before the outline is checked.
        const double rho = std::min(bars->spokeRectCornerRadius(), length / 2);
        const platform::Rect box = bars->bezierPreciseBounds();
        if (!c.rounded) {
            EXPECT_EQ(bars->spokeRectCornerRadius(), 0);
            EXPECT_EQ(elementKinds(*bars)[1], PathElement::lineTo);
        } else if (c.c2 == 0 && length >= 2 * w) {
            // Checked only when the bar is long enough for two full corners: 80 against about 18.8
            // in the first case. The third case, 5 against about 30.6, is left to the point search
            // below.
            EXPECT_NEAR(bars->spokeRectCornerRadius(), w, 1e-9);
        }
        // Bar 0 runs along +x: its outer end reaches R, its sides ±w about the axis.
        EXPECT_NEAR(platform::maxX(box), 300, 1e-9);
        // With four bars, bar 1 stands a quarter turn on from bar 0, along +y, and reaches the
        // same radius.
        EXPECT_NEAR(platform::maxY(box), 300, 1e-9);
        // Every subpath returns to its own start, without a close.
        const auto kinds = elementKinds(*bars);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PathElement::closePath), 0);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PathElement::moveTo), 4);
        // The first corner of bar 0 ends ρ along the bar from the inner end, at the full half-width.
        if (c.rounded) {
            bool found = false;
            // The point is searched for, not indexed, so the test does not depend on how many
            // pieces a corner is drawn with. In the first case it is about (229.42, 209.42), in
            // the third about (297.5, 215.3).
            for (int i = 0; i < bars->bezPath()->elementCount(); ++i)
                if (pointsNear(elementPoint(*bars, i), {200 + c.inside + rho, 200 + w}, 1e-9))
                    found = true;
            EXPECT_TRUE(found) << rho;
        }
    }
}

TEST_F(SpokeTest, BarControlsTakeOnlyThePointersAngle) {
    // One shape serves all the cases, so each drag starts from where the last one left the
    // controls.
    const Ref<VLDRectSpoke> bars = shape<VLDRectSpoke>(6, 100, 20, 0);
    const double sector = 2 * kPi / 6;
    struct Case {
        const char* name;
        bool control1;
        double angle, distance, fraction;
    };
    // Distances 10 and 500 at the same angle must give the same fraction. An angle of -0.01 gives
    // 0: it is neither kept negative nor wrapped round to nearly a whole sector.
    const Case cases[] = {
        {"control 1 at a quarter sector", true, sector / 4, 10, 0.25},
        {"control 1 far out at the same angle", true, sector / 4, 500, 0.25},
        {"control 1 just before the start angle", true, -0.01, 60, 0},
        {"control 2 at half a sector", false, sector / 2, 30, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t knob = c.control1 ? bars->control1Knob() : bars->control2Knob();
        EXPECT_EQ(knob, c.control1 ? 22 : 23);
        // Before the drag, the handle's own position must lead back to its number, so neither
        // control is hidden by an end knob or by the other control.
        EXPECT_EQ(bars->knobUnderPoint(bars->pointForKnob(knob)), knob);
        Point vector = pointAtAngle({200, 200}, c.angle, c.distance) - bars->pointForKnob(knob);
        bars->resizeByMovingKnob(knob, &vector, 0);
        EXPECT_NEAR(c.control1 ? bars->c1AngleFractionRectSpoke() : bars->c2AngleFractionRectSpoke(),
                    c.fraction, 1e-9);
    }
    // Fraction 0 puts control 1 on spoke 0's midpoint: the bars have no width.
    bars->setC1AngleFractionRectSpoke(0);
    bars->bezCreate();
    EXPECT_NEAR(bars->rectSpokeWidth(), 0, 1e-9);
    // The midpoint of spoke 0 lies at (100 + 20) / 2 = 60 from the centre along +x.
    EXPECT_TRUE(pointsNear(bars->control1HandlePoint(), {260, 200}, 1e-9));
}

TEST_F(SpokeTest, BarsConvertToRotatedRectanglesPathsLinesAndCurves) {
    const Ref<VLDRectSpoke> bars = shape<VLDRectSpoke>(3, 100, 20, 0.5);
    const double w = bars->rectSpokeWidth();
    // The radius 100 less the inside radius 20.
    const double length = 80;
    EXPECT_TRUE(bars->acceptsConvertToClass("VLDRotatedRect"));
    EXPECT_FALSE(bars->acceptsConvertToClass("VLDRectSpoke"));

    const auto rects = bars->convertToClass("VLDRotatedRect");
    ASSERT_EQ(rects.size(), 3u);
    for (std::int64_t i = 0; i < 3; ++i) {
        const auto& rect = dynamic_cast<const VLDRotatedRect&>(*rects[static_cast<std::size_t>(i)]);
        // The rectangle's width runs along the spoke and its height across it, which is why the
        // height is twice the half-width w.
        EXPECT_NEAR(rect.widthRotatedRect(), length, 1e-9);
        EXPECT_NEAR(rect.heightRotatedRect(), 2 * w, 1e-9);
        // Both sides are normalized because the angles may differ by whole turns: for bar 2 the
        // sum 0.5 + 4π/3 is already about 4.69.
        EXPECT_NEAR(normalizedAngle(rect.angleRotatedRect()), normalizedAngle(0.5 + i * 2 * kPi / 3), 1e-9);
        EXPECT_TRUE(pointsNear(rect.centerRotatedRect(),
                               midPointBetweenPoints(bars->insideSpokePoint(i), bars->outsideSpokePoint(i)),
                               1e-9));
    }
    const auto paths = bars->convertToClass("VLDPath");
    ASSERT_EQ(paths.size(), 3u);
    const auto square = elementKinds(dynamic_cast<const VLDBezier&>(*paths[0]));
    // Unlike the outline of the bars themselves, a converted path ends with a close, which draws
    // the fourth side: one move, three lines, one close. The starting fractions, 0.1 for both
    // controls, give square corners, so there are no curves to count.
    EXPECT_EQ(std::count(square.begin(), square.end(), PathElement::closePath), 1);
    EXPECT_EQ(std::count(square.begin(), square.end(), PathElement::lineTo), 3);

    const auto lines = bars->convertToClass("VLDLine");
    // Three bars of four sides each. The first line is a short end of the bar, so its length is 2w
    // and not 80.
    ASSERT_EQ(lines.size(), 12u);
    const auto& first = dynamic_cast<const VLDBezier&>(*lines[0]);
    EXPECT_NEAR(distanceBetweenPoints(elementPoint(first, 0), elementPoint(first, 1)), 2 * w, 1e-9);

    // The curves keep the outline's points, every piece a cubic.
    const auto curves = bars->convertToClass("VLDBezier");
    ASSERT_EQ(curves.size(), 3u);
    const auto& curved = dynamic_cast<const VLDBezier&>(*curves[0]);
    const auto kinds = elementKinds(curved);
    EXPECT_EQ(kinds.front(), PathElement::moveTo);
    // Only the opening move is skipped. A close would fail here too, so the curves have to come
    // back to their start by a drawn piece, as the next check confirms.
    EXPECT_TRUE(
        std::all_of(kinds.begin() + 1, kinds.end(), [](PathElement e) { return e == PathElement::curveTo; }));
    EXPECT_TRUE(pointsNear(elementPoint(curved, 0),
                           elementPoint(curved, curved.bezPath()->elementCount() - 1), 1e-9));
}

// Parameters and stored forms

TEST_F(SpokeTest, RectCornerIsShownTenTimesItsFraction) {
    const Ref<VLDRectSpoke> bars = shape<VLDRectSpoke>();
    const auto names = bars->stellateParameterNameStrings();
    ASSERT_GE(names.size(), 2u);
    // The two names of this shape come last in the list, after those it shares with others, so
    // they are looked up from the end.
    EXPECT_EQ(names[names.size() - 2], "Rect Width");
    EXPECT_EQ(names.back(), "Rect Corner");
    bars->setValueForParameter(1, "Rect Corner");
    // Setting divides by ten and reading multiplies: 1 is stored as 0.1 and shown as 1. The width
    // below is stored as given, so it can be compared exactly.
    EXPECT_NEAR(bars->c2AngleFractionRectSpoke(), 0.1, 1e-15);
    EXPECT_NEAR(bars->valueWithParameter("Rect Corner"), 1, 1e-12);
    bars->setValueForParameter(0.3, "Rect Width");
    EXPECT_EQ(bars->c1AngleFractionRectSpoke(), 0.3);
    // A value that is not finite is ignored and the last good one stays, here 0.3 and 0.1, not the
    // initial fractions.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        bars->setValueForParameter(bad, "Rect Width");
        bars->setValueForParameter(bad, "Rect Corner");
        EXPECT_EQ(bars->c1AngleFractionRectSpoke(), 0.3);
        EXPECT_NEAR(bars->c2AngleFractionRectSpoke(), 0.1, 1e-15);
    }
    const Ref<VLDFreeSpoke> free = shape<VLDFreeSpoke>();
    free->setValueForParameter(0.7, "Radius 2");
    free->setValueForParameter(std::nan(""), "Angle 1");
    EXPECT_EQ(free->c2RadiusFractionSpoke(), 0.7);
    // Angle 1 was never set to a usable value, so it still has its initial 0.1.
    EXPECT_EQ(free->c1AngleFractionSpoke(), 0.1);
}

TEST_F(SpokeTest, StoredKeysRoundTripAndUnusableValuesKeepTheDefaults) {
    const Ref<VLDSpoke> plain = shape<VLDSpoke>();
    // A plain spoke must not write the keys of the shapes derived from it.
    const PlistValue plainList = plain->propertyListRepresentation();
    for (const char* key : {"Angle1FreeSpoke", "Angle1RectSpoke"})
        EXPECT_TRUE(plainList[key].isNull()) << key;

    const Ref<VLDFreeSpoke> free = shape<VLDFreeSpoke>(7);
    free->setC1AngleFractionSpoke(0.21);
    free->setC1RadiusFractionSpoke(0.44);
    // A negative angle fraction and a radius fraction above 1 are legitimate and must come back as
    // they were, without being cut to the range 0 to 1.
    free->setC2AngleFractionSpoke(-0.37);
    free->setC2RadiusFractionSpoke(1.25);
    free->bezCreate();
    // The reader starts with 3 spokes, so the 7 found below can only come from the list.
    const Ref<VLDFreeSpoke> freeRead = shape<VLDFreeSpoke>(3);
    freeRead->loadPropertyListRepresentation(free->propertyListRepresentation());
    EXPECT_NEAR(freeRead->c1AngleFractionSpoke(), 0.21, 1e-11);
    EXPECT_NEAR(freeRead->c1RadiusFractionSpoke(), 0.44, 1e-11);
    EXPECT_NEAR(freeRead->c2AngleFractionSpoke(), -0.37, 1e-11);
    EXPECT_NEAR(freeRead->c2RadiusFractionSpoke(), 1.25, 1e-11);
    EXPECT_EQ(freeRead->sidesStellate(), 7);
    // Loading rebuilds the outline without a call to bezCreate here: seven moves and seven curves.
    EXPECT_EQ(freeRead->bezPath()->elementCount(), 14);

    const Ref<VLDRectSpoke> bars = shape<VLDRectSpoke>(6);
    bars->setC1AngleFractionRectSpoke(0.15);
    bars->setC2AngleFractionRectSpoke(0.05);
    const Ref<VLDRectSpoke> barsRead = shape<VLDRectSpoke>(3);
    barsRead->loadPropertyListRepresentation(bars->propertyListRepresentation());
    EXPECT_NEAR(barsRead->c1AngleFractionRectSpoke(), 0.15, 1e-11);
    EXPECT_NEAR(barsRead->c2AngleFractionRectSpoke(), 0.05, 1e-11);

    // Unusable values keep what init gave; the outline stays finite.
    PlistValue freeList = free->propertyListRepresentation();
    // Both lists come from shapes with values other than the initial ones, so a default found
    // after loading was not simply read from the list.
    PlistValue barsList = bars->propertyListRepresentation();
    for (const char* key : {"Angle1FreeSpoke", "Radius1FreeSpoke", "Angle2FreeSpoke", "Radius2FreeSpoke"})
        freeList.mutableDictionary()->set(key, PlistValue::string("nan"));
    barsList.mutableDictionary()->set("Angle1RectSpoke", PlistValue::string("inf"));
    barsList.mutableDictionary()->set("Angle2RectSpoke", PlistValue::string("-inf"));
    // Too many sides is treated like an unreadable number: the initial count stays, and 5000 is
    // not lowered to some maximum.
    barsList.mutableDictionary()->set("StellateNumberSides", PlistValue::string("5000"));
    // Made directly and not through shape(), so these objects hold just what init gave them and
    // have no document while loading.
    const Ref<VLDFreeSpoke> freeBad = platform::make<VLDFreeSpoke>();
    freeBad->loadPropertyListRepresentation(freeList);
    EXPECT_EQ(freeBad->c1AngleFractionSpoke(), 0.1);
    EXPECT_EQ(freeBad->c1RadiusFractionSpoke(), 0.65);
    EXPECT_EQ(freeBad->c2AngleFractionSpoke(), -0.1);
    EXPECT_EQ(freeBad->c2RadiusFractionSpoke(), 0.85);
    const Ref<VLDRectSpoke> barsBad = platform::make<VLDRectSpoke>();
    barsBad->loadPropertyListRepresentation(barsList);
    EXPECT_EQ(barsBad->c1AngleFractionRectSpoke(), 0.1);
    EXPECT_EQ(barsBad->c2AngleFractionRectSpoke(), 0.1);
    EXPECT_EQ(barsBad->sidesStellate(), VLDStellate::kInitialSides);
    // The casts give both pointers one type, which the braced list needs. The references above
    // keep the objects alive through the loop.
    for (const VLDBezier* read :
         {static_cast<const VLDBezier*>(freeBad.get()), static_cast<const VLDBezier*>(barsBad.get())}) {
        const platform::Rect box = read->bezierPreciseBounds();
        EXPECT_TRUE(std::isfinite(box.origin.x) && std::isfinite(box.size.width));
    }
}

} // namespace
