// Flat and double flat circles: the modified circles' creation, knobs, reports and stored form, the flats'
// outlines, drags, transforms and snapping.

#include "shapes/parametric/VLDFlatCircle.h"
#include "shapes/parametric/VLDDoubleFlatCircle.h"

#include "shapes/PathCreationScript.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicReports.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

::testing::AssertionResult flatPointsNear(Point a, Point b, double tolerance = 1e-6) {
    // A NaN coordinate makes the distance NaN, the comparison false and the result a failure, so a
    // broken point cannot pass as near.
    if (platform::length(a - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Builds a circle ready to measure or drag. The setters come first and bezCreate last, so the
// outline is made from the final parameters. The double flat gets the same distance for both of
// its flats, and a test that wants them unequal sets the second one afterwards.
template <typename Circle = VLDFlatCircle>
Ref<Circle> flatOf(double radius, double flat, double angle = 0, Point center = {0, 0}) {
    const Ref<Circle> circle = platform::make<Circle>();
    circle->setCenterModifiedCircle(center);
    circle->setMainRadiusModifiedCircle(radius);
    circle->setSecondRadiusModifiedCircle(flat);
    circle->setFlatAngleModifiedCircle(angle);
    // The setter belongs to the double flat, so the branch has to be dropped at compile time for
    // the plain flat circle; an ordinary if would not compile there.
    if constexpr (std::is_same_v<Circle, VLDDoubleFlatCircle>)
        circle->setSecondRadiusDoubleFlatCircle(flat);
    circle->bezCreate();
    return circle;
}

// Drags a knob to an absolute position. The move is measured from where the knob stands now, so
// successive drags on one circle do not add up. The vector goes in by address, and whatever the
// resize leaves in it is returned.
Point dragKnob(VLDModifiedCircle& circle, std::int64_t knob, Point to, std::uint64_t flags = 0) {
    Point vector = to - circle.pointForKnob(knob);
    circle.resizeByMovingKnob(knob, &vector, flags);
    return vector;
}

// Returns the base type, so a caller that needs a certain class must cast and check the result.
Ref<VLDGraphic> readBackFlat(const PlistValue& list) {
    return VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
}

// Registration runs once, before the first test of the suite, while each test gets a document of
// its own. Circles declared inside a test body are released before that document is destroyed.
class FlatCircleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

// Runs the scripted mouse and key steps on a flat circle. The constructor puts a fresh one in the
// inherited graphic, and a test may put in another between runs.
class FlatCircleCreationTest : public PathCreationScript {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FlatCircleCreationTest() { graphic = platform::make<VLDFlatCircle>(); }
    // The cast is unchecked, so graphic must hold a VLDFlatCircle whenever this is called. It
    // looks the graphic up each time and therefore follows a replacement.
    VLDFlatCircle& flat() { return static_cast<VLDFlatCircle&>(*graphic); }
};

} // namespace

TEST_F(FlatCircleTest, ANewCircleIsEmptyCounterClockwiseWithTheMajorArc) {
    const Ref<VLDFlatCircle> circle = platform::make<VLDFlatCircle>();
    circle->setGraphicDocument(&doc);
    EXPECT_EQ(circle->mainRadiusModifiedCircle(), 0);
    EXPECT_EQ(circle->secondRadiusModifiedCircle(), 0);
    EXPECT_TRUE(circle->majorArcModifiedCircle());
    EXPECT_FALSE(circle->clockwiseModifiedCircle());
    EXPECT_FALSE(circle->lastTwoPointsDistinct());
    // The threshold comes from the document's controller, which is why the document is set first.
    // A radius of zero counted as not distinct; half a unit more than half a handle is enough.
    circle->setMainRadiusModifiedCircle(doc.controller.halfHandleWidth + 0.5);
    EXPECT_TRUE(circle->lastTwoPointsDistinct());
    // Reversing turns the winding over, and back.
    circle->reversePath();
    EXPECT_TRUE(circle->clockwiseModifiedCircle());
    circle->reversePath();
    EXPECT_FALSE(circle->clockwiseModifiedCircle());
}

TEST_F(FlatCircleCreationTest, TheDragSetsTheFlatCommandTheMinorArcShiftFifteenDegreeSteps) {
    doc.hasTablet = true;
    // The pressure is set on a step of its own, without Command, so this is also the event that
    // brings the major arc back.
    Step pressed = drag({150, 100});
    pressed.pressure = 0.5;
    const std::vector<Step> steps = {drag({140, 100}, platform::kCommandKeyFlag), pressed, key("l"),
                                     drag({150, 104}, platform::kShiftKeyFlag), up({150, 104})};
    ASSERT_TRUE(create({100, 100}, steps));
    EXPECT_TRUE(flatPointsNear(flat().centerModifiedCircle(), {100, 100}));
    // Released Command gives the major arc back at the next event.
    EXPECT_TRUE(flat().majorArcModifiedCircle());
    // The last drag points from (100, 100) to (150, 104), about 4.6 degrees, and Shift rounds that
    // to the nearest multiple of fifteen, which is 0.
    EXPECT_EQ(flat().flatAngleModifiedCircle(), 0);
    // Shift changes the angle but not the length: the flat's distance is the full hypot(50, 4),
    // about 50.16, not the horizontal 50. The circle's radius is 1.2 times that, about 60.19, so
    // the flat cuts the circle at five sixths of its radius.
    EXPECT_NEAR(flat().mainRadiusModifiedCircle(), 1.2 * std::hypot(50, 4), 1e-9);
    EXPECT_NEAR(flat().secondRadiusModifiedCircle(), std::hypot(50, 4), 1e-9);
    EXPECT_EQ(flat().graphicStyle()->lineWidth(), 5);
    EXPECT_EQ(doc.tablet.resets, 1);

    // A new circle keeps the first run's state out of this one. The release step is given no flag,
    // yet the minor arc chosen by the Command drag stays.
    graphic = platform::make<VLDFlatCircle>();
    ASSERT_TRUE(create({100, 100}, {drag({140, 100}, platform::kCommandKeyFlag), up({140, 100})}));
    EXPECT_FALSE(flat().majorArcModifiedCircle());

    graphic = platform::make<VLDFlatCircle>();
    // A release at the starting point leaves a circle without size, and the creation reports
    // failure.
    EXPECT_FALSE(create({100, 100}, {up({100, 100})}));
}

TEST_F(FlatCircleTest, RadiusDragsKeepTheFlatsShareOrNotAndOtherKnobsChangeNothing) {
    const Ref<VLDFlatCircle> circle = flatOf(60, 30);
    // The shared radius drag: the flat keeps its share unless Command is held.
    Point vector{20, 0};
    // The qualified name calls the base class's version directly, past any override. The back knob
    // moves from x = -60 to -40, so the radius becomes 40 and the flat keeps its half share, 30 *
    // 40 / 60 = 20.
    circle->VLDModifiedCircle::resizeRadiusModifiedCircleWithKnob(VLDModifiedCircle::kBackKnob, &vector, 0);
    EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 40, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 20, 1e-9);
    // The vector must be set again for the second move. From x = -40 the knob goes to -80: the
    // radius doubles to 80, and with Command the flat stays at 20.
    vector = {-40, 0};
    circle->VLDModifiedCircle::resizeRadiusModifiedCircleWithKnob(VLDModifiedCircle::kBackKnob, &vector,
                                                                  platform::kCommandKeyFlag);
    EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 80, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 20, 1e-9);

    // The top and bottom knobs stop just beyond the flat.
    const Ref<VLDFlatCircle> stopped = flatOf(60, 30);
    // The target asks for a radius of 5, less than the flat's distance of 30. The radius stops at
    // 30.001, so the flat still cuts the circle, and the flat itself does not move.
    dragKnob(*stopped, VLDModifiedCircle::kTopKnob, {0, 5});
    EXPECT_NEAR(stopped->mainRadiusModifiedCircle(), 30.001, 1e-9);
    EXPECT_EQ(stopped->secondRadiusModifiedCircle(), 30);

    const Ref<VLDFlatCircle> untouched = flatOf(60, 30);
    const std::string before = elementText(*untouched->bezPath());
    // The vector is declared inside the loop so that each knob starts from the same move. The knob
    // number must come back unchanged, and the outline is compared as text after all four
    // attempts.
    for (const std::int64_t knob : {1, 8, 15, 0}) {
        Point moved{7, 7};
        EXPECT_EQ(untouched->resizeByMovingKnob(knob, &moved, 0), knob);
    }
    EXPECT_EQ(elementText(*untouched->bezPath()), before);
}

TEST_F(FlatCircleTest, TheTipMovesTheFlatWithinTheCircle) {
    // The expected values are the flat's distance from the centre and its angle, after one drag of
    // the tip on a circle of radius 60 with its flat at 30.
    struct Case {
        const char* name;
        Point to;
        std::uint64_t flags;
        double distance, angle;
    };
    // A tip dragged past the centre stops at distance 0 and does not turn the flat round. One
    // dragged to 59.5, almost at the rim, leaves the old distance of 30 in place. With Command the
    // tip also turns the flat: (0, 40) gives distance 40 and a quarter turn. At (0, 4) the
    // distance becomes 4, but the angle keeps its old value because the point is too near the
    // centre.
    const Case cases[] = {
        {"nearer", {20, 0}, 0, 20, 0},
        {"past the centre", {-40, 0}, 0, 0, 0},
        {"to the rim", {59.5, 0}, 0, 30, 0},
        {"turned with Command", {0, 40}, platform::kCommandKeyFlag, 40, kHalfPi},
        {"Command near the centre", {0, 4}, platform::kCommandKeyFlag, 4, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own circle, since the distance and angle left by one drag would be
        // the start of the next.
        const Ref<VLDFlatCircle> circle = flatOf(60, 30);
        dragKnob(*circle, VLDModifiedCircle::kTipKnob, c.to, c.flags);
        EXPECT_NEAR(circle->secondRadiusModifiedCircle(), c.distance, 1e-9) << c.name;
        EXPECT_NEAR(circle->flatAngleModifiedCircle(), c.angle, 1e-9) << c.name;
    }
    // A flat through the centre leaves a half disc.
    const Ref<VLDFlatCircle> half = flatOf(60, 0);
    // The flat is the line x = 0 and the arc kept lies on the side away from the flat's angle: x
    // runs from -60 to 0, and the height is the full diameter, 120.
    const platform::Rect bounds = half->bezPath()->bounds();
    EXPECT_NEAR(bounds.origin.x, -60, 1e-6);
    EXPECT_NEAR(platform::maxX(bounds), 0, 1e-6);
    EXPECT_NEAR(bounds.size.height, 120, 1e-6);
}

TEST_F(FlatCircleTest, TheDoubleFlatCopiesAFlatWithOption) {
    const Ref<VLDDoubleFlatCircle> circle = flatOf<VLDDoubleFlatCircle>(60, 30);
    dragKnob(*circle, VLDModifiedCircle::kTipKnob, {20, 0}, platform::kOptionKeyFlag);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 20, 1e-9);
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 20, 1e-9);
    // A move of just 0.1 with Option leaves the second flat at 20. The first flat's own distance
    // is not checked here.
    dragKnob(*circle, VLDModifiedCircle::kTipKnob, {20.1, 0}, platform::kOptionKeyFlag);
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 20, 1e-9);
    // On the double flat the back knob moves the second flat, on the negative side, and Option
    // copies in that direction too: both distances become 45.
    dragKnob(*circle, VLDModifiedCircle::kBackKnob, {-45, 0}, platform::kOptionKeyFlag);
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 45, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 45, 1e-9);
    // Without Option the flats are independent again, so the second goes to 10 and the first stays
    // at 45.
    dragKnob(*circle, VLDModifiedCircle::kBackKnob, {-10, 0});
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 10, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 45, 1e-9);
}

TEST_F(FlatCircleTest, TransformsTurnAndScaleTheParameters) {
    const Ref<VLDDoubleFlatCircle> circle = flatOf<VLDDoubleFlatCircle>(60, 30, 0, {10, 10});
    // Unequal distances, 30 and 20, show that the turn does not swap the two flats.
    circle->setSecondRadiusDoubleFlatCircle(20);
    circle->flipWithFlipSpec(kFlipPlus90);
    EXPECT_TRUE(flatPointsNear(circle->centerModifiedCircle(), {10, 10}));
    EXPECT_NEAR(circle->flatAngleModifiedCircle(), kHalfPi, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 30, 1e-9);
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 20, 1e-9);
    VLDAffineTrans doubled;
    // An equal scale can be carried by the parameters: the radius and both distances double, from
    // 60, 30 and 20 to 120, 60 and 40.
    doubled.affineTransform() = platform::AffineTransform::scaling(2, 2);
    circle->transformGraphic(doubled);
    EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 120, 1e-9);
    EXPECT_NEAR(circle->secondRadiusModifiedCircle(), 60, 1e-9);
    EXPECT_NEAR(circle->secondRadiusDoubleFlatCircle(), 40, 1e-9);
    // An unequal scale transforms only the path.
    VLDAffineTrans squashed;
    // An unequal scale would make an ellipse, which one radius cannot describe, so the radius
    // stays at 120.
    squashed.affineTransform() = platform::AffineTransform::scaling(2, 1);
    circle->transformGraphic(squashed);
    EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 120, 1e-9);
    // A flat through the centre keeps its direction through a turn.
    const Ref<VLDFlatCircle> through = flatOf(60, 0, 0.5);
    // At distance 0 the flat's nearest point is the centre itself and gives no direction, so the
    // angle has to be turned on its own: 0.5 becomes 0.5 + π/2.
    through->flipWithFlipSpec(kFlipPlus90);
    EXPECT_NEAR(through->flatAngleModifiedCircle(), 0.5 + kHalfPi, 1e-9);
}

TEST_F(FlatCircleTest, TheReversedDoubleFlatStartsAtTheFirstFlatsEnd) {
    const Ref<VLDDoubleFlatCircle> circle = flatOf<VLDDoubleFlatCircle>(60, 30, 0, {100, 100});
    circle->reversePath();
    // The outline is rebuilt after the reversal so that the points below come from the new
    // winding.
    circle->bezCreate();
    const platform::BezierPath& path = *circle->bezPath();
    // Half the angle the first flat spans, seen from the centre: acos(30 / 60) is 60 degrees. The
    // flat's ends are then about (130, 152) and (130, 48), and the reversed path starts at the
    // first and goes to the second.
    const double h = std::acos(0.5);
    EXPECT_TRUE(
        flatPointsNear(pointAtBezierIndex(path, 0), Point{100, 100} + Point{std::cos(h), std::sin(h)} * 60));
    EXPECT_TRUE(
        flatPointsNear(pointAtBezierIndex(path, 1), Point{100, 100} + Point{std::cos(h), -std::sin(h)} * 60));
    // No element goes back to the drawing's origin.
    for (int i = 0; i < path.elementCount(); ++i)
        EXPECT_FALSE(flatPointsNear(pointAtBezierIndex(path, i), {0, 0}, 1)) << i;
}

TEST_F(FlatCircleTest, DefaultSamplesSnappingAndReportsOfBothClasses) {
    struct Case {
        Ref<VLDGraphic> sample;
        std::size_t points, lines;
    };
    const platform::Rect bounds = platform::makeRect(0, 0, 100, 100);
    for (const Case& c : {Case{VLDFlatCircle::defaultGraphicWithBounds(bounds), 7, 1},
                          Case{VLDDoubleFlatCircle::defaultGraphicWithBounds(bounds), 9, 2}}) {
        auto& circle = static_cast<VLDFlatCircle&>(*c.sample);
        const double w = 100 - (circle.graphicStyle()->drawsLine() ? circle.graphicStyle()->lineWidth() : 0);
        EXPECT_NEAR(circle.mainRadiusModifiedCircle(), 0.6 * w, 1e-9) << circle.className();
        EXPECT_NEAR(circle.secondRadiusModifiedCircle(), 0.5 * w, 1e-9) << circle.className();
        EXPECT_EQ(circle.flatAngleModifiedCircle(), 0);
        // The loop handles both classes through the flat circle's type; this cast picks out the
        // sample that has a second flat.
        if (auto* twice = dynamic_cast<VLDDoubleFlatCircle*>(&circle)) {
            EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 0.5 * w, 1e-9);
        }
        EXPECT_EQ(circle.nSnappingPoints(), c.points);
        EXPECT_EQ(circle.nSnappingLines(), c.lines);
        EXPECT_EQ(circle.orientSegments(), 1);
        // An index beyond the last snapping point must answer with the centre.
        EXPECT_TRUE(flatPointsNear(circle.snappingPointAtIndex(c.points + 3), circle.centerModifiedCircle()));
        using Kind = VLDPathReportValue::Kind;
        const double r = circle.mainRadiusModifiedCircle();
        const Point centre = circle.centerModifiedCircle();
        EXPECT_EQ(circle.dimensionReportAtResolution(kReportRadius, 0, 1),
                  (std::vector<VLDPathReportValue>{{Kind::radius, r}}));
        EXPECT_EQ(circle.dimensionReportAtResolution(kReportDiameter, 0, 1),
                  (std::vector<VLDPathReportValue>{{Kind::diameter, 2 * r}}));
        EXPECT_EQ(circle.dimensionReportAtResolution(kReportCenter, 0, 1),
                  (std::vector<VLDPathReportValue>{{Kind::centerX, centre.x}, {Kind::centerY, centre.y}}));
        EXPECT_EQ(circle.dimensionReportAtResolution(kReportPair, 0, 1),
                  (std::vector<VLDPathReportValue>{{Kind::pairX, centre.x}, {Kind::pairY, centre.y}}));
        // The flat's angle is 0, but the flat itself is then a vertical line, and the report reads
        // 90 degrees. An empty report makes at(0) throw, which fails the test.
        EXPECT_NEAR(circle.dimensionReportAtResolution(kReportDegrees, 0, 1).at(0).value, 90, 1e-9);
        EXPECT_NEAR(circle.dimensionReportAtResolution(kReportRadians, 0, 1).at(0).value, kHalfPi, 1e-9);
    }
}

TEST_F(FlatCircleTest, TheStoredFormRoundTripsAndRepairsBadValues) {
    const Ref<VLDDoubleFlatCircle> circle = flatOf<VLDDoubleFlatCircle>(60.123456789012, 30.5, 0.25, {7, 8});
    circle->setSecondRadiusDoubleFlatCircle(12.5);
    circle->setClockwiseModifiedCircle(true);
    circle->setMajorArcModifiedCircle(false);
    const PlistValue list = circle->propertyListRepresentation();
    EXPECT_EQ(list["Class"].stringValue(), "VLDDoubleFlatCircle");
    // The text drops the last digits, about 1.2e-11, so the radius is compared with a tolerance
    // when read back. The other values are short binary fractions and must return exactly.
    EXPECT_EQ(list["MainRadiusModifiedCircle"].stringValue(), "60.123456789");
    EXPECT_EQ(list["ClockwisesModifiedCircle"].stringValue(), "YES");
    EXPECT_EQ(list["MajorArcModifiedCircle"].stringValue(), "NO");
    // The cast gives null for a graphic of another class. The result takes a reference of its own,
    // because the local one is released when the lambda returns.
    const auto read = [](const PlistValue& stored) {
        const Ref<VLDGraphic> back = readBackFlat(stored);
        return Ref<VLDDoubleFlatCircle>::retaining(dynamic_cast<VLDDoubleFlatCircle*>(back.get()));
    };
    const Ref<VLDDoubleFlatCircle> back = read(list);
    ASSERT_TRUE(back);
    EXPECT_TRUE(flatPointsNear(back->centerModifiedCircle(), {7, 8}));
    EXPECT_NEAR(back->mainRadiusModifiedCircle(), 60.123456789012, 1e-9);
    EXPECT_EQ(back->secondRadiusModifiedCircle(), 30.5);
    EXPECT_EQ(back->secondRadiusDoubleFlatCircle(), 12.5);
    EXPECT_EQ(back->flatAngleModifiedCircle(), 0.25);
    EXPECT_TRUE(back->clockwiseModifiedCircle());
    EXPECT_FALSE(back->majorArcModifiedCircle());

    PlistValue changed = list;
    // The stored value was NO, so the YES found after reading must come from the default for a
    // missing key.
    changed.mutableDictionary()->remove("MajorArcModifiedCircle");
    // Lower case does not count as YES, and the circle reads as counterclockwise.
    changed.mutableDictionary()->set("ClockwisesModifiedCircle", PlistValue::string("yes"));
    // The limit is the repaired radius: -70 is read as 70, and 500 is then cut to 70. The values
    // that are not finite, nan and inf, become 0.
    changed.mutableDictionary()->set("SecondRadiusDoubleFlatCircle", PlistValue::string("500"));
    changed.mutableDictionary()->set("SecondRadiusModifiedCircle", PlistValue::string("nan"));
    changed.mutableDictionary()->set("MainRadiusModifiedCircle", PlistValue::string("-70"));
    changed.mutableDictionary()->set("FlatAngleModifiedCircle", PlistValue::string("inf"));
    const Ref<VLDDoubleFlatCircle> repaired = read(changed);
    ASSERT_TRUE(repaired);
    EXPECT_TRUE(repaired->majorArcModifiedCircle());
    EXPECT_FALSE(repaired->clockwiseModifiedCircle());
    EXPECT_EQ(repaired->mainRadiusModifiedCircle(), 70);
    EXPECT_EQ(repaired->secondRadiusDoubleFlatCircle(), 70);
    EXPECT_EQ(repaired->secondRadiusModifiedCircle(), 0);
    EXPECT_EQ(repaired->flatAngleModifiedCircle(), 0);
    // With the second flat's distance equal to the radius, that flat shrinks to a point on the
    // rim, and the outline must still have finite coordinates.
    for (int i = 0; i < repaired->bezPath()->elementCount(); ++i) {
        const Point p = pointAtBezierIndex(*repaired->bezPath(), i);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
    }
}
