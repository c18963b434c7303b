// Cog and key circles, and what the four modified circles share: the stored form, snapping counts and
// reports over one table.

#include "shapes/parametric/VLDCogCircle.h"
#include "shapes/parametric/VLDDoubleFlatCircle.h"
#include "shapes/parametric/VLDFlatCircle.h"
#include "shapes/parametric/VLDKeyCircle.h"

#include "shapes/PathCreationScript.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "model/GraphicReports.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

bool cogPointsNear(Point a, Point b, double tolerance = 1e-6) {
    return platform::length(a - b) <= tolerance;
}

template <typename Circle = VLDCogCircle>
Ref<Circle> cogOf(double radius, double tip, double startDegrees, double endDegrees, bool clockwise = false) {
    // The centre is not set, and the tests count on it being the origin. Angles are given in
    // degrees and stored in radians. The outline is built last, from all five values.
    const Ref<Circle> cog = platform::make<Circle>();
    cog->setMainRadiusModifiedCircle(radius);
    cog->setSecondRadiusModifiedCircle(tip);
    cog->setStartAngleModifiedCircle(degreesToRadians(startDegrees));
    cog->setEndAngleModifiedCircle(degreesToRadians(endDegrees));
    cog->setClockwiseModifiedCircle(clockwise);
    cog->bezCreate();
    return cog;
}

// The vertices of a path, the closing one left out.
std::vector<Point> cogVertices(const platform::BezierPath& path) {
    std::vector<Point> found;
    for (int i = 0; i < path.elementCount(); ++i) {
        // A closing element has no end point of its own to add.
        if (path.elementAt(i) != platform::PathElement::closePath)
            found.push_back(pointAtBezierIndex(path, i));
    }
    return found;
}

// Whether every vertex of a lies on one of b, within tolerance.
bool sameVertices(const std::vector<Point>& a, const std::vector<Point>& b) {
    // The test goes one way: b may hold further points, and an empty a passes. Callers put the few
    // expected corners in a and the whole outline in b.
    return std::all_of(a.begin(), a.end(), [&](Point p) {
        return std::any_of(b.begin(), b.end(), [&](Point q) { return cogPointsNear(p, q, 1e-6); });
    });
}

bool segmentsCross(Point a, Point b, Point c, Point d) {
    // The sign tells on which side of the line through p and q the point r lies. Segments cross
    // when each one's ends lie on opposite sides of the other; a product of 0, as when they merely
    // touch, does not count.
    const auto side = [](Point p, Point q, Point r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

Point dragCogKnob(VLDModifiedCircle& circle, std::int64_t knob, Point to, std::uint64_t flags = 0) {
    // A move takes the way from the knob's present place, not a target, so the way is worked out
    // first. The circle may rewrite the vector, and the caller gets what it left there.
    Point vector = to - circle.pointForKnob(knob);
    circle.resizeByMovingKnob(knob, &vector, flags);
    return vector;
}

class CogCircleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

// The base class brings the graphic being made and the create, drag and up steps that play a mouse
// drag on it.
class CogCircleCreationTest : public PathCreationScript {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

} // namespace

TEST_F(CogCircleTest, TheDefaultIsANotchAroundAngleZero) {
    for (const Ref<VLDGraphic>& sample :
         {VLDCogCircle::defaultGraphicWithBounds(platform::makeRect(0, 0, 100, 100)),
          VLDKeyCircle::defaultGraphicWithBounds(platform::makeRect(0, 0, 100, 100))}) {
        // The key circle derives from the cog circle, so one cast serves both samples.
        const auto& cog = static_cast<const VLDCogCircle&>(*sample);
        // A drawn line takes its width off the side of the bounds before the radii are worked out.
        // With a line of 1 that leaves 99, and radii of 59.4 and 49.5.
        const double w = 100 - (cog.graphicStyle()->drawsLine() ? cog.graphicStyle()->lineWidth() : 0);
        EXPECT_NEAR(cog.mainRadiusModifiedCircle(), 0.6 * w, 1e-9) << cog.className();
        EXPECT_NEAR(cog.secondRadiusModifiedCircle(), 0.5 * w, 1e-9);
        // The arc runs from 15° on to 345°, which leaves a gap of 30° centred on angle 0, the
        // orientation checked below.
        EXPECT_NEAR(cog.startAngleModifiedCircle(), degreesToRadians(15), 1e-12);
        EXPECT_NEAR(cog.endAngleModifiedCircle(), degreesToRadians(345), 1e-12);
        EXPECT_NEAR(cog.orientationGraphic(), 0, 1e-12);
    }
}

TEST_F(CogCircleTest, BothWindingsDrawTheSameOutlineAndTheKeysSidesNeverCross) {
    for (const bool key : {false, true}) {
        const auto make = [key](bool clockwise) -> Ref<VLDCogCircle> {
            return key ? Ref<VLDCogCircle>(cogOf<VLDKeyCircle>(60, 40, 20, 340, clockwise))
                       : cogOf(60, 40, 20, 340, clockwise);
        };
        const Ref<VLDCogCircle> ccw = make(false), cw = make(true);
        // The arc is cut into pieces from the end it starts at, so only the corners are compared: each
        // winding starts at its own arc end and passes the other's corners.
        const std::vector<Point> a = cogVertices(*ccw->bezPath()), b = cogVertices(*cw->bezPath());
        // Both arc ends at the main radius of 60. The arc between them covers 320° and the gap
        // 40°.
        const Point at20 = Point{std::cos(degreesToRadians(20)), std::sin(degreesToRadians(20))} * 60;
        const Point at340 = Point{std::cos(degreesToRadians(340)), std::sin(degreesToRadians(340))} * 60;
        EXPECT_TRUE(cogPointsNear(a.front(), at20)) << key;
        EXPECT_TRUE(cogPointsNear(b.front(), at340)) << key;
        std::vector<Point> corners = {at20, at340};
        // A cog's gap has a single corner, the tip at 40 on the gap's middle. A key's gap has two,
        // the ends of the slot's bottom, offered as snapping points 7 and 8.
        if (!key)
            corners.push_back({40, 0});
        else
            corners.insert(corners.end(), {ccw->snappingPointAtIndex(7), ccw->snappingPointAtIndex(8)});
        EXPECT_TRUE(sameVertices(corners, a) && sameVertices(corners, b)) << key;
        // The corners say nothing about the way the arc takes between them. Equal bounds show that
        // both windings draw the long arc and not the short one across the gap.
        const platform::Rect ba = ccw->bezPath()->bounds(), bb = cw->bezPath()->bounds();
        EXPECT_LT(platform::length(ba.origin - bb.origin), 1e-6) << key;
        EXPECT_NEAR(ba.size.width, bb.size.width, 1e-6) << key;
        EXPECT_NEAR(ba.size.height, bb.size.height, 1e-6) << key;
        if (key) {
            for (const Ref<VLDCogCircle>& slot : {ccw, cw}) {
                Point sideA1, sideA2, sideB1, sideB2;
                slot->snappingLineAtIndex(2, &sideB1, &sideB2);
                slot->snappingLineAtIndex(3, &sideA1, &sideA2);
                EXPECT_FALSE(segmentsCross(sideA1, sideA2, sideB1, sideB2));
                // The slot is as wide as the chord between the arc's ends.
                EXPECT_NEAR(platform::length(sideB2 - sideA2), platform::length(sideB1 - sideA1), 1e-9);
            }
        }
    }
}

TEST_F(CogCircleTest, KnobsFollowTheGapsMiddleAcrossTheSeam) {
    const Ref<VLDCogCircle> cog = cogOf(60, 40, 10, 350);
    // The mean of 10° and 350° is 180°, on the far side from the gap. The tip must lie at angle 0
    // instead, so the middle has to be taken across the seam.
    EXPECT_TRUE(cogPointsNear(cog->pointForKnob(VLDModifiedCircle::kTipKnob), {40, 0}));
    // An arc end dragged so that the gap would reach half a turn stays where it was.
    const Point before = cog->pointForKnob(VLDModifiedCircle::kArcStartKnob);
    // The target lies at about 179°. From the arc's end at 350° the gap would then span 189°, more
    // than half a turn, so the move is refused.
    dragCogKnob(*cog, VLDModifiedCircle::kArcStartKnob, {-60, 1});
    EXPECT_TRUE(cogPointsNear(cog->pointForKnob(VLDModifiedCircle::kArcStartKnob), before));
    // At 90° the gap spans 100°, which is allowed, and the start follows the pointer.
    dragCogKnob(*cog, VLDModifiedCircle::kArcStartKnob, {0, 60});
    EXPECT_NEAR(cog->startAngleModifiedCircle(), kHalfPi, 1e-12);
}

TEST_F(CogCircleTest, TheTipMakesAToothANotchToTheCentreOrASlotToTheCentre) {
    const Ref<VLDCogCircle> cog = cogOf(60, 40, 15, 345);
    // Past the main radius of 60 the tip stands out as a tooth; the second radius is not held
    // below the first.
    dragCogKnob(*cog, VLDModifiedCircle::kTipKnob, {80, 0});
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 80, 1e-9);
    // A pointer on the other side of the centre gives 0, not 30: the radius does not turn negative
    // or swing round to the far side.
    dragCogKnob(*cog, VLDModifiedCircle::kTipKnob, {-30, 0});
    EXPECT_EQ(cog->secondRadiusModifiedCircle(), 0);

    const Ref<VLDKeyCircle> key = cogOf<VLDKeyCircle>(60, 0, 15, 345);
    Point bottomA, bottomB;
    key->snappingLineAtIndex(1, &bottomA, &bottomB);
    const Point arcStart = key->pointForKnob(VLDModifiedCircle::kArcStartKnob);
    const Point arcEnd = key->pointForKnob(VLDModifiedCircle::kArcEndKnob);
    EXPECT_NEAR(platform::length(bottomA - bottomB), platform::length(arcStart - arcEnd), 1e-9);
    EXPECT_TRUE(cogPointsNear(midPointBetweenPoints(bottomA, bottomB), {0, 0}));
}

TEST_F(CogCircleTest, AQuarterTurnTurnsBothArcEndsAndKeepsTheRadii) {
    const Ref<VLDCogCircle> cog = cogOf(60, 40, 15, 345);
    // The answer is not used because the circle itself is turned. The start goes from 15° to 105°;
    // the end passes the seam, 345° + 90° = 435°, and is kept as 75°.
    cog->flipWithFlipSpec(kFlipPlus90);
    EXPECT_NEAR(cog->startAngleModifiedCircle(), degreesToRadians(105), 1e-9);
    EXPECT_NEAR(cog->endAngleModifiedCircle(), degreesToRadians(75), 1e-9);
    EXPECT_NEAR(cog->mainRadiusModifiedCircle(), 60, 1e-9);
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 40, 1e-9);
}

TEST_F(CogCircleTest, TheFourCirclesStoreSnapAndReportAsTheirClassSays) {
    // One circle class with its counts of snapping points and lines, its orientation segments and
    // the angle it reports.
    struct Case {
        std::function<Ref<VLDModifiedCircle>()> make;
        std::string_view className;
        std::size_t points, lines;
        std::int64_t orientations;
        double reportedDegrees;
    };
    // The flat circles take their defaults from an empty rect and report 90°. The cog and key arcs
    // run from 20° to 300°, so their gap spans the 80° from 300° to 380° and its middle, the
    // reported angle, is 340°.
    const Case cases[] = {
        {[] { return platform::refCast<VLDModifiedCircle>(VLDFlatCircle::defaultGraphicWithBounds({})); },
         VLDFlatCircle::kClassName, 7, 1, 1, 90},
        {[] {
             return platform::refCast<VLDModifiedCircle>(VLDDoubleFlatCircle::defaultGraphicWithBounds({}));
         },
         VLDDoubleFlatCircle::kClassName, 9, 2, 1, 90},
        {[] { return Ref<VLDModifiedCircle>(cogOf(60, 40, 20, 300)); }, VLDCogCircle::kClassName, 7, 2, 3,
         340},
        {[] { return Ref<VLDModifiedCircle>(cogOf<VLDKeyCircle>(60, 40, 20, 300)); },
         VLDKeyCircle::kClassName, 9, 4, 1, 340},
    };
    for (const Case& c : cases) {
        const Ref<VLDModifiedCircle> circle = c.make();
        // The long fraction is there to show how the centre is written: the stored text ends after
        // ten decimal places. A whole number is written without any.
        circle->setCenterModifiedCircle({12.345678901234, -7});
        circle->setClockwiseModifiedCircle(true);
        circle->bezCreate();
        EXPECT_EQ(circle->nSnappingPoints(), c.points) << c.className;
        EXPECT_EQ(circle->nSnappingLines(), c.lines) << c.className;
        EXPECT_EQ(circle->orientSegments(), c.orientations) << c.className;
        // Index 40 is past the end of every circle's points, nine at the most, and such an index
        // answers with the centre.
        EXPECT_TRUE(cogPointsNear(circle->snappingPointAtIndex(40), circle->centerModifiedCircle()));
        const std::vector<VLDPathReportValue> degrees =
            circle->dimensionReportAtResolution(kReportDegrees, 0, 1);
        ASSERT_EQ(degrees.size(), 1u) << c.className;
        // Both angles are normalised first, so a report that differs by whole turns still agrees.
        EXPECT_NEAR(normalizedAngle(degreesToRadians(degrees[0].value)), degreesToRadians(c.reportedDegrees),
                    1e-9)
            << c.className;

        const PlistValue list = circle->propertyListRepresentation();
        EXPECT_EQ(list["Class"].stringValue(), c.className);
        EXPECT_EQ(list["CenterModifiedCircle"].stringValue(), "{12.3456789012, -7}") << c.className;
        const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->className(), c.className);
        // A plain static cast: the class name compared just above is what makes it fit.
        const auto& read = static_cast<const VLDModifiedCircle&>(*back);
        EXPECT_TRUE(read.clockwiseModifiedCircle());
        EXPECT_NEAR(read.mainRadiusModifiedCircle(), circle->mainRadiusModifiedCircle(), 1e-9);
        EXPECT_NEAR(read.secondRadiusModifiedCircle(), circle->secondRadiusModifiedCircle(), 1e-9);
        // The loaded circle has a path without a bezCreate here, so reading the list builds the
        // outline. The same holds for the damaged list below.
        EXPECT_EQ(cogVertices(*read.bezPath()).size(), cogVertices(*circle->bezPath()).size()) << c.className;

        // Keys missing keep what a new graphic has; damaged numbers build a finite outline.
        PlistValue damaged = list;
        // With this key gone the major arc flag must come out true, as on a new graphic. The next
        // three entries each put a value that is not finite in a different place: a radius, an
        // angle and one coordinate of the centre.
        damaged.mutableDictionary()->remove("MajorArcModifiedCircle");
        damaged.mutableDictionary()->set("MainRadiusModifiedCircle", PlistValue::string("inf"));
        damaged.mutableDictionary()->set("StartAngleModifiedCircle", PlistValue::string("nan"));
        damaged.mutableDictionary()->set("CenterModifiedCircle", PlistValue::string("{nan, 4}"));
        const Ref<VLDGraphic> repaired = VLDGraphic::graphicWithPropertyListRepresentation(damaged, nullptr);
        ASSERT_TRUE(repaired);
        const auto& fixed = static_cast<const VLDModifiedCircle&>(*repaired);
        EXPECT_TRUE(fixed.majorArcModifiedCircle());
        for (const Point p : cogVertices(*fixed.bezPath()))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.className;
    }
}

TEST_F(CogCircleCreationTest, TheDragSetsTheTipAndOpensTheGapFifteenDegreesToEachSide) {
    for (const bool key : {false, true}) {
        // The graphic belongs to the base fixture, and create plays its steps on it, so it is
        // replaced for each class before the drag.
        graphic = key ? Ref<VLDBezier>(platform::make<VLDKeyCircle>())
                      : Ref<VLDBezier>(platform::make<VLDCogCircle>());
        // Pressed at the centre and pulled straight up. The first drag to 40 units leaves no
        // trace: the radii follow the last position, 50 units away.
        ASSERT_TRUE(create({100, 100}, {drag({100, 140}), drag({100, 150}), up({100, 150})})) << key;
        const auto& cog = static_cast<const VLDCogCircle&>(*graphic);
        EXPECT_TRUE(cogPointsNear(cog.centerModifiedCircle(), {100, 100}));
        EXPECT_NEAR(cog.secondRadiusModifiedCircle(), 50, 1e-9);
        // The pointer sets the tip, and the main radius follows in the default's proportion of 0.6
        // to 0.5: 50 · 1.2 = 60.
        EXPECT_NEAR(cog.mainRadiusModifiedCircle(), 60, 1e-9);
        // The drag points to 90°, and the gap opens 15° to each side. The arc starts where the gap
        // ends, at 105°, and runs round to 75°.
        EXPECT_NEAR(cog.startAngleModifiedCircle(), degreesToRadians(105), 1e-9);
        EXPECT_NEAR(cog.endAngleModifiedCircle(), degreesToRadians(75), 1e-9);
        EXPECT_TRUE(cogPointsNear(cog.pointForKnob(VLDModifiedCircle::kTipKnob), {100, 150}));
    }
}
