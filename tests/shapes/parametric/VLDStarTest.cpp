// The star: its 2n points and their knobs, tip and notch drags with and without Command, natural size,
// halving, turning, snapping lines and its stored form.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/parametric/VLDStar.h"

#include "platform/AffineTransform.h"
#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Builds stars, changes them by setter, knob drag, overlay, transform or stored list, and reads
// back radii, start angle and outline points. The centre is at the origin, so a point's distance
// from (0, 0) is its radius; even outline indexes are tips and odd ones notches. Each test runs on
// its own fixture, whose document the stars from star() are attached to and which outlives the
// references local to the test body.
class StarTest : public ::testing::Test {
protected:
    void SetUp() override { registerShapeGraphicClasses(); }
    Ref<VLDStar> star(std::int64_t sides = 5, double radius = 10, double inside = 4, double start = 0) {
        Ref<VLDStar> shape = placed<VLDStar>(sides, radius, inside, start);
        shape->setGraphicDocument(&doc);
        return shape;
    }
    FakeDocument doc;
};

TEST_F(StarTest, CountsBelowFourBecomeFourAndTheOutlineAlternatesTipsAndNotches) {
    struct Case {
        std::int64_t asked;
        std::int64_t kept;
    };
    // 7 is kept as asked, which shows that 4 is a floor and not a fixed count.
    for (const Case& c : {Case{3, 4}, Case{2, 4}, Case{0, 4}, Case{7, 7}}) {
        const Ref<VLDStar> shape = star();
        shape->setSidesStellate(c.asked);
        EXPECT_EQ(shape->sidesStellate(), c.kept) << c.asked;
    }
    const Ref<VLDStar> shape = star();
    const std::vector<Point> points = outlineVertices(*shape);
    // Stops here on a short outline, because the checks below index points 1 and 7 directly.
    ASSERT_EQ(points.size(), 10u);
    EXPECT_TRUE(pointsNear(points[0], {10, 0}));
    // Tips are 2π/5 apart for five sides, so the first notch lies half of that, 36 degrees, past
    // the tip at (10, 0).
    EXPECT_TRUE(pointsNear(points[1], scaled(4, unit(kPi / 5))));
    // Knob numbers run nine ahead of outline indexes in the points checked here: point 1 is knob
    // 10 and point 7 is knob 16.
    EXPECT_TRUE(pointsNear(shape->pointForKnob(10), points[1]));
    for (std::size_t j = 0; j < points.size(); ++j)
        EXPECT_NEAR(std::hypot(points[j].x, points[j].y), j % 2 == 0 ? 10 : 4, 1e-9) << j;
    EXPECT_EQ(shape->nKnobs(), 10);
    // The highest knob index is not the count less one: ten knobs, yet 19, because numbering does
    // not begin at 0.
    EXPECT_EQ(shape->maxKnobIndex(), 19);
    EXPECT_EQ(shape->knobUnderPoint(points[7]), 16);
}

TEST_F(StarTest, ANotchDragScalesBothRadiiWithCommandOnly) {
    // One drag: the knob is pulled to distance reach from the centre, angleOff radians away from
    // its own direction; the last three fields are the radii and start angle expected afterwards.
    struct Case {
        const char* name;
        std::int64_t knob;
        double reach;
        double angleOff;
        platform::ModifierFlags flags;
        double radius;
        double inside;
        double start;
    };
    // With Command the other radius takes the dragged one's ratio: a notch from 4 to 8 doubles the
    // outer 10 to 20, and a tip from 10 to 5 halves the inside 4 to 2. An angle offset turns the
    // whole star, except with Control, which holds the start angle while the radius still follows.
    const Case cases[] = {
        {"notch with Command", 10, 8, 0, platform::kCommandKeyFlag, 20, 8, 0},
        {"notch", 10, 8, 0, 0, 10, 8, 0},
        {"notch turned", 10, 8, 0.1, 0, 10, 8, 0.1},
        {"notch turned with Control", 10, 8, 0.1, platform::kControlKeyFlag, 10, 8, 0},
        {"notch turned with Shift", 10, 8, 0.1, platform::kShiftKeyFlag, 10, 8, 0.1},
        {"tip with Command", 11, 5, 0, platform::kCommandKeyFlag, 5, 2, 0},
        {"tip", 11, 5, 0, 0, 5, 4, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDStar> shape = star();
        const Point before = shape->pointForKnob(c.knob);
        const double angle = static_cast<double>(c.knob - 9) * kPi / 5 + c.angleOff;
        // The drag is handed over as a displacement from where the knob is now, not as a target
        // point.
        Point vector = scaled(c.reach, unit(angle)) - before;
        EXPECT_EQ(shape->resizeByMovingKnob(c.knob, &vector, c.flags), c.knob) << c.name;
        EXPECT_NEAR(shape->radiusStellate(), c.radius, 1e-9) << c.name;
        EXPECT_NEAR(shape->insideRadiusStellate(), c.inside, 1e-9) << c.name;
        EXPECT_NEAR(shape->startAngleStellate(), c.start, 1e-9) << c.name;
        // The vector is also an output: it must come back as the way the knob really went. With
        // Control the knob ends at distance 8 in its old direction, not 0.1 radians off it, so the
        // returned vector differs from the one passed in.
        EXPECT_TRUE(pointsNear(vector, shape->pointForKnob(c.knob) - before)) << c.name;
    }
    // A dragged radius of 0 gives no factor: the other radius stays.
    const Ref<VLDStar> flat = star(5, 10, 0);
    // With an inside radius of 0 the notch knob sits on the centre, so this vector is the full 5
    // units outward at 36 degrees.
    Point vector = scaled(5, unit(kPi / 5)) - flat->pointForKnob(10);
    flat->resizeByMovingKnob(10, &vector, platform::kCommandKeyFlag);
    EXPECT_NEAR(flat->insideRadiusStellate(), 5, 1e-9);
    EXPECT_NEAR(flat->radiusStellate(), 10, 1e-9);
}

TEST_F(StarTest, NaturalSizeMakesTheInsideRadiusHalfTheOuterAndTheCurrentOneUndoesIt) {
    const Ref<VLDStar> shape = star();
    const PlistValue natural = shape->naturalProperties();
    // Has to be taken before the overlay below, since it records the inside radius of this moment,
    // 4, as the value to go back to.
    const PlistValue current = shape->currentNaturalProperties();
    EXPECT_EQ(natural["StellateInsideRadius"].stringValue(), "5.000000");
    EXPECT_EQ(current["StellateInsideRadius"].stringValue(), "4.000000");
    shape->overlayProperties(natural);
    EXPECT_NEAR(shape->insideRadiusStellate(), 5, 1e-12);
    // Measures a notch of the outline as well, so a changed radius with a stale path would fail.
    EXPECT_NEAR(std::hypot(outlineVertices(*shape)[1].x, outlineVertices(*shape)[1].y), 5, 1e-9);
    shape->overlayProperties(current);
    EXPECT_NEAR(shape->insideRadiusStellate(), 4, 1e-12);
}

TEST_F(StarTest, HalvingGivesThePolygonThroughTheTipsAndTurningAddsToTheStartAngle) {
    const Ref<VLDStar> six = star(6, 10, 4, 0.2);
    ASSERT_TRUE(six->acceptsHalveVertices());
    const Ref<VLDEquilateralPolygon> hexagon = platform::refCast<VLDEquilateralPolygon>(six->halveVertices());
    ASSERT_TRUE(hexagon);
    EXPECT_EQ(hexagon->className(), "VLDEquilateralPolygon");
    const std::vector<Point> corners = outlineVertices(*hexagon);
    ASSERT_EQ(corners.size(), 6u);
    // Corner i of the polygon is star point 2i, so corner 3 is point 6. This comparison reads the
    // star's live points and therefore comes before the turn below.
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(pointsNear(corners[i], six->apexStar(static_cast<std::int64_t>(2 * i)))) << i;
    // The turn is given in degrees and the start angle kept in radians: 0.2 becomes 0.2 + π/2, and
    // a pure rotation leaves both radii alone.
    six->transformGraphic(VLDAffineTrans(platform::AffineTransform::rotationByDegrees(90)));
    EXPECT_NEAR(six->startAngleStellate(), 0.2 + kPi / 2, 1e-9);
    EXPECT_NEAR(six->radiusStellate(), 10, 1e-9);
    EXPECT_NEAR(six->insideRadiusStellate(), 4, 1e-9);
}

TEST_F(StarTest, EveryEdgeIsASnappingLineAndTheOutlineExportsAsAPolygon) {
    const Ref<VLDStar> shape = star();
    ASSERT_EQ(shape->nSnappingLines(), 10u);
    EXPECT_EQ(shape->orientSegments(), 10);
    Point a, b;
    shape->snappingLineAtIndex(0, &a, &b);
    EXPECT_TRUE(pointsNear(a, shape->apexStar(0)) && pointsNear(b, shape->apexStar(1)));
    // The last line closes the outline: it runs from point 9 back to point 0, so the end index has
    // to wrap.
    shape->snappingLineAtIndex(9, &a, &b);
    EXPECT_TRUE(pointsNear(a, shape->apexStar(9)) && pointsNear(b, shape->apexStar(0)));
    // The centre comes last among the snapping points.
    EXPECT_TRUE(pointsNear(shape->snappingPointAtIndex(shape->nSnappingPoints() - 1), {0, 0}));
    EXPECT_EQ(svgShapeElement(*shape).name, "polygon");
    EXPECT_TRUE(shape->acceptsInsideRadius());
}

TEST_F(StarTest, TheStoredFormKeepsBothRadiiAndRaisesSmallCounts) {
    const Ref<VLDStar> shape = star(9, 11, 3, 0.4);
    PlistValue list = shape->propertyListRepresentation();
    EXPECT_EQ(list["Class"].stringValue(), "VLDStar");
    const Ref<VLDStar> read = platform::make<VLDStar>();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->sidesStellate(), 9);
    EXPECT_NEAR(read->insideRadiusStellate(), 3, 1e-12);
    EXPECT_EQ(outlineVertices(*read).size(), 18u);
    // Puts a count under the floor straight into the stored list, past the setter; loading must
    // raise it to 4 too, replacing the 9 that this star already holds.
    list.mutableDictionary()->set("StellateNumberSides", PlistValue::string("3"));
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->sidesStellate(), 4);
}

TEST_F(StarTest, AStarWithoutItsKeysIsReadFromItsPoints) {
    const Ref<VLDStar> shape = star(6, 9, 3, 0.5);
    PlistValue list = shape->propertyListRepresentation();
    // Without these five keys the numbers must be worked out from the rest of the list: 12 outline
    // points give 6 sides, with tips at 9, notches at 3 and the first tip at 0.5 radians.
    for (const char* key : {"StellateStartAngle", "StellateNumberSides", "StellateCenter", "StellateRadius",
                            "StellateInsideRadius"})
        list.mutableDictionary()->remove(key);
    const Ref<VLDStar> read = platform::make<VLDStar>();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->sidesStellate(), 6);
    EXPECT_NEAR(read->radiusStellate(), 9, 1e-9);
    EXPECT_NEAR(read->insideRadiusStellate(), 3, 1e-9);
    EXPECT_NEAR(read->startAngleStellate(), 0.5, 1e-9);
    EXPECT_TRUE(pointsNear(read->centerStellate(), {0, 0}, 1e-9));
}

} // namespace
