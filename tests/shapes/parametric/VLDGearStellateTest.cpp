// The four gears: tops and valleys of the outline, knob drags and their limits, typed rise and fall, the
// bounds that stand for the outline, the focus point, snapping lines, SVG elements and the stored form.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/parametric/VLDFocusStraightGearStellate.h"
#include "shapes/parametric/VLDStraightGearStellate.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The document is a member, so it outlives the gears that the test bodies make and link to it.
class GearTest : public ::testing::Test {
protected:
    void SetUp() override { registerShapeGraphicClasses(); }
    // With the defaults a gear has a tooth period of 360 / 8 = 45 degrees, starting at angle 0.
    // The angles and radii expected below rest on these numbers unless a test passes its own.
    template <typename Gear>
    Ref<Gear> gear(std::int64_t teeth = 8, double radius = 10, double inside = 6, double start = 0) {
        Ref<Gear> shape = placed<Gear>(teeth, radius, inside, start);
        shape->setGraphicDocument(&doc);
        return shape;
    }
    // The gear without a line, so that its bounds are the outline's own.
    template <typename Gear> void withoutLine(Gear& shape) {
        // The style in use is copied, changed and set as a new one, so another shape that shares
        // it keeps its line.
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape.graphicStyle());
        style->setDrawsLine(false);
        shape.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        // Bounds worked out while the line still counted must not be answered again.
        shape.invalidateBounds();
    }
    FakeDocument doc;
};

// The angle in degrees, within one period, of the fall and the rise measured along the flattened outline:
// every point at the outer radius lies on a top, every point at the inside radius in a valley.
TEST_F(GearTest, ADefaultGearHasTopsAndValleysOfHalfAPeriodEach) {
    // Fractions of a period: the outline falls at 0.25 * 45 = 11.25 degrees and rises at 0.75 * 45
    // = 33.75. It starts in the middle of a top, so a top spans the border between two periods.
    const Ref<VLDGearStellate> shape = gear<VLDGearStellate>();
    ASSERT_EQ(shape->gearFallFraction(), 0.25);
    ASSERT_EQ(shape->gearRiseFraction(), 0.75);
    // Flattening turns the arcs into short chords whose ends can be measured; its 0.01 matches the
    // radius tolerance below.
    const Ref<platform::BezierPath> flat = shape->bezPath()->flattenedPath(0.01);
    int tops = 0, valleys = 0, checked = 0;
    for (int i = 0; i < flat->elementCount(); ++i) {
        if (flat->elementAt(i) == platform::PathElement::closePath)
            continue;
        const Point p = pointAtBezierIndex(*flat, i);
        const double radius = std::hypot(p.x, p.y);
        // Degrees into the tooth's period of 45.
        const double within = std::fmod(normalizedAngle(std::atan2(p.y, p.x)) * 180 / kPi + 1e-9, 45.0);
        // Points within 0.01 degrees of a flank are left out of both groups, since either radius
        // is right there.
        const bool inValley = within > 11.25 + 0.01 && within < 33.75 - 0.01;
        const bool onTop = within < 11.25 - 0.01 || within > 33.75 + 0.01;
        if (inValley) {
            EXPECT_NEAR(radius, 6, 1e-2) << "valley at " << within;
            ++valleys;
        } else if (onTop) {
            EXPECT_NEAR(radius, 10, 1e-2) << "top at " << within;
            ++tops;
        }
        ++checked;
    }
    // More than two points for each of the eight teeth, so the loop cannot pass by finding nothing
    // to check.
    EXPECT_GT(tops, 16);
    EXPECT_GT(valleys, 16);
    // The flanks sit exactly at 11.25 and 33.75 degrees into every period.
    for (int tooth = 0; tooth < 8; ++tooth) {
        Point a, b;
        // Two lines per tooth: the even one is the falling flank, from outer to inside radius, the
        // odd one the rising flank, running outwards. Tooth 1 falls at 45 + 11.25 = 56.25 degrees.
        shape->snappingLineAtIndex(static_cast<std::size_t>(2 * tooth), &a, &b);
        EXPECT_TRUE(pointsNear(a, scaled(10, unit((45 * tooth + 11.25) * kPi / 180)), 1e-9)) << tooth;
        EXPECT_TRUE(pointsNear(b, scaled(6, unit((45 * tooth + 11.25) * kPi / 180)), 1e-9)) << tooth;
        shape->snappingLineAtIndex(static_cast<std::size_t>(2 * tooth + 1), &a, &b);
        EXPECT_TRUE(pointsNear(b, scaled(10, unit((45 * tooth + 33.75) * kPi / 180)), 1e-9)) << tooth;
    }
}

TEST_F(GearTest, KnobDragsKeepFallBeforeRiseAndTheFocusWithinItsReach) {
    struct Case {
        const char* name;
        std::int64_t knob;
        Point to;
        double fall;
        double rise;
    };
    const double period = 2 * kPi / 8;
    // Knob 11 carries the fall and knob 12 the rise. They keep 0.01 apart and the same distance
    // from the ends of the period: 0.9 for the fall stops at 0.75 - 0.01 = 0.74 and -0.2 at 0.01;
    // 1.3 for the rise stops at 0.99 and 0.1 at 0.25 + 0.01 = 0.26.
    const Case cases[] = {
        {"knob 11 past knob 12", 11, scaled(6, unit(0.9 * period)), 0.74, 0.75},
        {"knob 11 before the start", 11, scaled(6, unit(-0.2 * period)), 0.01, 0.75},
        {"knob 11 within range", 11, scaled(4, unit(0.4 * period)), 0.4, 0.75},
        {"knob 12 past the period", 12, scaled(10, unit(1.3 * period)), 0.25, 0.99},
        {"knob 12 before knob 11", 12, scaled(10, unit(0.1 * period)), 0.25, 0.26},
    };
    for (const Case& c : cases) {
        // A new gear for each row, as the limit of one fraction depends on the other.
        const Ref<VLDGearStellate> shape = gear<VLDGearStellate>();
        const Point before = shape->pointForKnob(c.knob);
        Point vector = c.to - before;
        EXPECT_EQ(shape->resizeByMovingKnob(c.knob, &vector, 0), c.knob) << c.name;
        EXPECT_NEAR(shape->gearFallFraction(), c.fall, 1e-9) << c.name;
        EXPECT_NEAR(shape->gearRiseFraction(), c.rise, 1e-9) << c.name;
        // The drag writes back the way the knob really went, which in the limited rows differs
        // from what was asked.
        EXPECT_TRUE(pointsNear(vector, shape->pointForKnob(c.knob) - before)) << c.name;
    }
    const Ref<VLDFocusGearStellate> focus = gear<VLDFocusGearStellate>();
    EXPECT_EQ(focus->knobUnderPoint(focus->focusPointStellate()), 13);
    // 30 is 3 radii, cut to 2.2, so the focus stops at 22 in the same direction.
    Point vector = scaled(30, unit(0.5 * period)) - focus->focusPointStellate();
    focus->resizeByMovingKnob(13, &vector, 0);
    EXPECT_NEAR(focus->focusRadiusFraction(), 2.2, 1e-12);
    EXPECT_NEAR(focus->focusAngleFraction(), 0.5, 1e-9);
    EXPECT_TRUE(pointsNear(focus->focusPointStellate(), scaled(22, unit(0.5 * period)), 1e-9));
    // Knob 10 of a straight gear sits at the fall, and follows the pointer there.
    const Ref<VLDStraightGearStellate> straight = gear<VLDStraightGearStellate>();
    EXPECT_TRUE(pointsNear(straight->pointForKnob(10), scaled(10, unit(0.25 * period))));
    vector = scaled(12, unit(0.5 * period)) - straight->pointForKnob(10);
    straight->resizeByMovingKnob(10, &vector, 0);
    EXPECT_NEAR(straight->radiusStellate(), 12, 1e-9);
    // The pointer is at half a period and the knob sits a quarter after the start, so the start
    // angle becomes 0.5 - 0.25 = 0.25 of a period.
    EXPECT_NEAR(straight->startAngleStellate(), 0.25 * period, 1e-9);
}

TEST_F(GearTest, TypedRiseAndFallStayInTheirRangeWithTheirGap) {
    const Ref<VLDGearStellate> shape = gear<VLDGearStellate>();
    struct Case {
        const char* name;
        double typed;
        double verified;
    };
    // Typed values may reach 0 and 1, where a drag stops 0.01 short, but the gap between fall and
    // rise holds here too: 0.1 for the rise becomes 0.25 + 0.01.
    const Case rises[] = {{"1.5", 1.5, 1}, {"0.1", 0.1, 0.26}, {"0.5", 0.5, 0.5}};
    for (const Case& c : rises)
        EXPECT_NEAR(shape->verifyValueForParameter(c.typed, "Rise"), c.verified, 1e-12) << "Rise " << c.name;
    // verifyValueForParameter answers without changing the gear: after the Rise rows the fall is
    // still limited by 0.75 - 0.01 = 0.74.
    const Case falls[] = {{"0.8", 0.8, 0.74}, {"-2", -2, 0}, {"0.3", 0.3, 0.3}};
    for (const Case& c : falls)
        EXPECT_NEAR(shape->verifyValueForParameter(c.typed, "Fall"), c.verified, 1e-12) << "Fall " << c.name;
    EXPECT_EQ(shape->stellateParameterNameStrings(), (std::vector<std::string>{"Start Angle", "Rise", "Fall"}));
    shape->setValueForParameter(0.6, "Rise");
    EXPECT_EQ(shape->valueWithParameter("Rise"), 0.6);
    const Ref<VLDFocusGearStellate> focus = gear<VLDFocusGearStellate>();
    EXPECT_EQ(focus->stellateParameterNameStrings(),
              (std::vector<std::string>{"Start Angle", "Rise", "Fall", "Focus Angle", "Focus Radius"}));
    EXPECT_EQ(focus->valueWithParameter("Focus Radius"), 0.25);
}

TEST_F(GearTest, SmallValleysTakeTheSquareOfTheOuterRadiusAsBoundsLargerOnesTheOutlines) {
    // With three teeth the outline does not touch the left side of the square, so the two kinds of
    // bounds can be told apart.
    const Ref<VLDGearStellate> small = gear<VLDGearStellate>(3, 10, 0.5);
    withoutLine(*small);
    const Rect square = small->visibleBounds();
    EXPECT_NEAR(square.origin.x, -10, 1e-9);
    EXPECT_NEAR(square.size.width, 20, 1e-9);
    EXPECT_NEAR(square.size.height, 20, 1e-9);
    const Ref<VLDGearStellate> large = gear<VLDGearStellate>(3, 10, 2);
    withoutLine(*large);
    const Rect outline = large->visibleBounds();
    const Rect precise = large->bezierPreciseBounds();
    // No top reaches 180 degrees: the left side is the tops' ends at 150 and 210 degrees.
    EXPECT_NEAR(precise.origin.x, 10 * std::cos(150 * kPi / 180), 1e-6);
    // Tops run from -30 to 30, 90 to 150 and 210 to 270 degrees. The right side reaches 10 and the
    // left -8.66, so the width is 18.66.
    EXPECT_NEAR(precise.size.width, 10 - 10 * std::cos(150 * kPi / 180), 1e-6);
    // The visible bounds are the outline's, with at most the hairline the stroke bounds allow for.
    EXPECT_NEAR(outline.origin.x, precise.origin.x, 0.06);
    EXPECT_NEAR(outline.size.width, precise.size.width, 0.12);
}

TEST_F(GearTest, AFocusGearWithItsFocusAtTheCentreIsThePlainGear) {
    const Ref<VLDGearStellate> plain = gear<VLDGearStellate>(6);
    const Ref<VLDFocusGearStellate> focus = gear<VLDFocusGearStellate>(6);
    // With the focus on the centre it no longer shifts anything, so both classes must give the
    // same vertices.
    focus->setFocusRadiusFraction(0);
    focus->bezCreate();
    const std::vector<Point> a = outlineVertices(*plain);
    const std::vector<Point> b = outlineVertices(*focus);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(pointsNear(a[i], b[i], 1e-9)) << i;
    const Ref<VLDFocusStraightGearStellate> straightFocus = gear<VLDFocusStraightGearStellate>(6);
    straightFocus->setFocusRadiusFraction(0);
    straightFocus->bezCreate();
    const std::vector<Point> c = outlineVertices(*gear<VLDStraightGearStellate>(6));
    const std::vector<Point> d = outlineVertices(*straightFocus);
    ASSERT_EQ(c.size(), d.size());
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_TRUE(pointsNear(c[i], d[i], 1e-9)) << i;
}

TEST_F(GearTest, StraightGearsCloseOnTheirFirstPointAndOfferEveryEdge) {
    const Ref<VLDStraightGearStellate> straight = gear<VLDStraightGearStellate>(5);
    const std::vector<Point> vertices = outlineVertices(*straight);
    // Four corners for each of five teeth, and the first again at the end: 4 * 5 + 1 = 21.
    ASSERT_EQ(vertices.size(), 21u);
    EXPECT_TRUE(pointsNear(vertices.front(), vertices.back(), 1e-9));
    struct Case {
        const char* name;
        Ref<VLDGearStellate> shape;
        std::size_t lines;
        std::int64_t orient;
        const char* svg;
    };
    // For five teeth, 10 lines are the two flanks of each tooth and 20 all four edges of a
    // straight gear. The focus gear still offers its flanks for snapping but no segments to orient
    // by, and the focus straight gear is written as a path, not a polygon.
    const Case cases[] = {
        {"Gear", gear<VLDGearStellate>(5), 10, 10, "path"},
        {"Straight Gear", straight, 20, 20, "polygon"},
        {"Focus Gear", gear<VLDFocusGearStellate>(5), 10, 0, "path"},
        {"Focus Straight Gear", gear<VLDFocusStraightGearStellate>(5), 20, 20, "path"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape->graphicTypeNameForMenu(), c.name);
        EXPECT_EQ(c.shape->nSnappingLines(), c.lines) << c.name;
        EXPECT_EQ(c.shape->orientSegments(), c.orient) << c.name;
        EXPECT_EQ(svgShapeElement(*c.shape).name, c.svg) << c.name;
        // True for the two straight gears and false for the two with arcs. The focus straight gear
        // passes through the line count, as its element is a path.
        EXPECT_EQ(c.shape->acceptsFillet(), std::string(c.svg) == "polygon" || c.lines == 20) << c.name;
    }
    Point a, b;
    straight->snappingLineAtIndex(1, &a, &b);
    EXPECT_TRUE(pointsNear(a, vertices[1]) && pointsNear(b, vertices[2]));
}

TEST_F(GearTest, TheStoredFormKeepsTheFractionsAndTheFocusPointExactly) {
    const Ref<VLDFocusStraightGearStellate> shape = gear<VLDFocusStraightGearStellate>(7, 12, 5, 0.3);
    shape->setGearFallFraction(0.2);
    shape->setGearRiseFraction(0.6);
    shape->setFocusAngleFraction(0.37);
    shape->setFocusRadiusFraction(0.41);
    shape->bezCreate();
    const PlistValue list = shape->propertyListRepresentation();
    // Compared as text: the fractions must be written without digits of rounding noise.
    EXPECT_EQ(list["GearRiseFraction"].stringValue(), "0.6");
    EXPECT_EQ(list["GearFallFraction"].stringValue(), "0.2");
    EXPECT_EQ(list["FocusRadiusFreeStellate"].stringValue(), "0.41");
    EXPECT_EQ(list["FocusAngleDegreesFreeStellate"].stringValue(), "0.37");
    // Made without gear(), so its numbers have to come from the list.
    const Ref<VLDFocusStraightGearStellate> read = platform::make<VLDFocusStraightGearStellate>();
    read->loadPropertyListRepresentation(list);
    // The start angle is stored in degrees at the archive precision.
    EXPECT_TRUE(pointsNear(read->focusPointStellate(), shape->focusPointStellate(), 1e-9));
    EXPECT_EQ(read->gearRiseFraction(), 0.6);
    EXPECT_EQ(read->gearFallFraction(), 0.2);
    const std::vector<Point> a = outlineVertices(*shape), b = outlineVertices(*read);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(pointsNear(a[i], b[i], 1e-9)) << i;
    // Missing keys keep the fractions of init; unusable ones the current fractions.
    PlistValue bad = list;
    bad.mutableDictionary()->remove("GearRiseFraction");
    // 1e999 is too large for a double and cannot be used as a number.
    bad.mutableDictionary()->set("FocusRadiusFreeStellate", PlistValue::string("1e999"));
    const Ref<VLDFocusStraightGearStellate> fresh = platform::make<VLDFocusStraightGearStellate>();
    fresh->loadPropertyListRepresentation(bad);
    EXPECT_EQ(fresh->gearRiseFraction(), 0.75);
    // The current fraction of a fresh gear is the initial one, so 0.25 stays, not the 0.41 that
    // the list held before.
    EXPECT_EQ(fresh->focusRadiusFraction(), 0.25);
    const Ref<VLDFocusStraightGearStellate> copied = platform::refCast<VLDFocusStraightGearStellate>(read->copy());
    // Compared without a tolerance: copying must not round anything.
    EXPECT_EQ(copied->focusPointStellate(), read->focusPointStellate());
    EXPECT_EQ(outlineVertices(*copied).size(), a.size());
}

TEST_F(GearTest, AGearWithoutItsKeysKeepsItsStoredOutline) {
    const Ref<VLDGearStellate> shape = gear<VLDGearStellate>(6);
    PlistValue list = shape->propertyListRepresentation();
    // Takes out the numbers that give the gear its size and place. The list still holds the
    // outline, which must then stand as it was stored.
    for (const char* key : {"StellateStartAngle", "StellateNumberSides", "StellateCenter", "StellateRadius",
                            "StellateInsideRadius"})
        list.mutableDictionary()->remove(key);
    const Ref<VLDGearStellate> read = platform::make<VLDGearStellate>();
    read->loadPropertyListRepresentation(list);
    // Not rebuilt from the initial numbers, whose radius is 0: the stored outline's extent stays.
    const Rect stored = shape->bezierPreciseBounds(), kept = read->bezierPreciseBounds();
    EXPECT_TRUE(pointsNear(kept.origin, stored.origin, 1e-6));
    EXPECT_NEAR(kept.size.width, stored.size.width, 1e-6);
    EXPECT_NEAR(kept.size.height, stored.size.height, 1e-6);
}

} // namespace
