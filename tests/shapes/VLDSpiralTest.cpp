/*
 * Builds spirals from known parameters and checks the resulting path, knobs, stored form, undo and
 * mouse creation against hand-worked geometry. Turn positions count outward from the centre, so
 * the path runs from the full turn count at the start radius inward to the stop turn. Most cases
 * set parameters, call bezCreate to rebuild the path, then compare points or curve counts; knob
 * drags, drawer edits and conversions are checked straight after the call. Expected numbers lean
 * on the default spiral: 3.9 turns, stop 0, four segments per turn, flatten factor 1, and control
 * fractions 0.33 and 0.66. Graphic classes are registered before any test body runs.
 */
#include "shapes/VLDSpiral.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Parameters not listed here keep their defaults, which many expected values below depend on.
// bezCreate comes last so that the path is built from all four values; a test that sets more
// afterwards calls it again before reading the path.
Ref<VLDSpiral> spiralWith(Point center, double radius, double start = 0, bool clockwise = false) {
    const Ref<VLDSpiral> spiral = platform::make<VLDSpiral>();
    spiral->setCenterArc(center);
    spiral->setRadiusArc(radius);
    spiral->setStartAngleArc(start);
    spiral->setClockwiseArc(clockwise);
    spiral->bezCreate();
    return spiral;
}

// Counts only curveTo elements, each comparison adding 0 or 1, so the initial move does not enter
// the number.
int curveCount(const platform::BezierPath& path) {
    int curves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curves += path.elementAt(i) == PathElement::curveTo;
    return curves;
}

// Compares x and y separately, so the tolerance bounds each coordinate and not the distance
// between the points.
void spiralExpectNear(Point actual, Point expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Registration runs once for the whole suite, ahead of the first test. Reading a property list
// back finds the class by its stored name, and conversion names its target class the same way.
class SpiralTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

} // namespace

TEST_F(SpiralTest, BuildsQuarterTurnCurvesDownToTheStopTurn) {
    // The stop counts from the centre, so 0 winds all the way in. With turns 3.9, stop 1 and 4
    // segments there are 2.9 turns to cover in quarter turns, which is 11.6 steps and therefore 12
    // curves.
    struct Case {
        double turns;
        double stop;
        double segments;
        int curves;
    };
    const Case cases[] = {
        // 15 quarter turns, then one re-spaced curve of 0.15 turn.
        {3.9, 0, 4, 16},
        // A fifteenth of few turns per step: three steps a curve.
        {1.2, 0, 4, 5},
        {3.9, 1, 4, 12},
        // 31.2 segments: the last pass takes what is left below three and a half steps in one curve.
        {3.9, 0, 8, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turns << " " << c.stop << " " << c.segments);
        const Ref<VLDSpiral> spiral = platform::make<VLDSpiral>();
        spiral->setCenterArc({200, 200});
        spiral->setRadiusArc(100);
        spiral->setTurns(c.turns);
        spiral->setStopTurn(c.stop);
        spiral->setSegmentsPerRevolution(c.segments);
        spiral->bezCreate();
        const platform::BezierPath& path = *spiral->bezPath();
        EXPECT_EQ(curveCount(path), c.curves);
        // Start angle 0 puts the first point straight to the right of the centre by the full
        // radius: 200 + 100 = 300.
        spiralExpectNear(pointAtBezierIndex(path, 0), {300, 200});
        // The inner end lies on the circle the control curve gives for the stop turn.
        double radius = 100, turns = c.turns;
        // Radius and turns go in as the spiral's outer values and come back as the mapped ones, so
        // both must be set afresh before each call.
        spiral->spiralControl()->mapTurn(c.stop, &radius, &turns);
        const Point end = pointAtBezierIndex(path, path.elementCount() - 1);
        EXPECT_NEAR(distanceBetweenPoints(end, {200, 200}), radius, 1e-9);
        // The default fractions 0.33 and 0.66 are close to even thirds, so the radius falls almost
        // in proportion to the turn. For stop 1 of 3.9 turns the even value is 25.6, and a
        // deviation up to 1 is accepted.
        EXPECT_NEAR(radius, 100 * c.stop / c.turns, 1);
        spiralExpectNear(spiral->endSpiralKnobPoint(), end);
        // Every curve passes through the spiral's points: the middle of the first is an eighth turn in.
        const SegmentList segments = segmentsOfPath(&path);
        // An eighth of a turn is the middle only where the first curve spans a full quarter turn.
        // The 1.2 turn case has curves of 0.24 turn and the 8 segment case curves of an eighth, so
        // both are left out.
        if (c.turns > 1.5 && c.segments == 4)
            spiralExpectNear(segments.front()->evalAtPercentAlong(0.5), spiral->pointAtTurn(c.turns - 0.125), 0.5);
    }
    // The default spiral winds counter-clockwise on screen: its second point lies above the first.
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    // Screen y grows downward, so a negative y lies above the centre. A quarter turn in from the
    // start the radius is still above 90, which leaves wide room around the bound of 50.
    EXPECT_LT(spiral->pointAtTurn(3.9 - 0.25).y, -50);
    const Ref<VLDSpiral> clockwise = spiralWith({0, 0}, 100, 0, true);
    EXPECT_GT(clockwise->pointAtTurn(3.9 - 0.25).y, 50);
}

// Compares a round and a flattened spiral of equal parameters at the same turn positions. With the
// axis at 0 degrees only the x distance from the centre may scale, and y must match exactly within
// rounding.
TEST_F(SpiralTest, FlatteningSquashesAlongItsAxisOnly) {
    struct Case {
        double factor;
        double xScale;
    };
    // A factor within a hair of 1 counts as no flattening. At 100 from the centre 1.0005 would
    // move a point by 0.05, far more than the tolerance of 1e-9, so the expected scale is exactly
    // 1.
    for (const Case& c : {Case{0.5, 0.5}, Case{1.0005, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.factor);
        const Ref<VLDSpiral> round = spiralWith({10, 20}, 100);
        const Ref<VLDSpiral> flat = spiralWith({10, 20}, 100);
        flat->setFlattenAxisDegreesSpiral(0);
        flat->setFlattenFactorSpiral(c.factor);
        flat->bezCreate();
        for (double turn : {3.9, 3.1, 2.45, 0.7}) {
            const Point r = round->pointAtTurn(turn), f = flat->pointAtTurn(turn);
            EXPECT_NEAR(f.x - 10, (r.x - 10) * c.xScale, 1e-9);
            EXPECT_NEAR(f.y, r.y, 1e-9);
        }
    }
}

TEST_F(SpiralTest, DoublingAndHalvingChangeTheSegmentsPerTurn) {
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    ASSERT_TRUE(spiral->acceptsDoubleVertices());
    // The result is a new graphic whose path is already built, and the source keeps its 4
    // segments. That is why halving the same spiral further down gives 2 and not 4.
    const std::vector<Ref<VLDGraphic>> doubled = spiral->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(static_cast<const VLDSpiral&>(*doubled[0]).segmentsPerRevolution(), 8);
    EXPECT_EQ(curveCount(*doubled[0]->bezPath()), 31);
    EXPECT_TRUE(spiral->acceptsHalveVertices());
    EXPECT_EQ(static_cast<const VLDSpiral&>(*spiral->halveVertices()).segmentsPerRevolution(), 2);
    spiral->setSegmentsPerRevolution(2);
    // Two segments per turn is the floor: halving is still offered at 4 but refused at 2.
    EXPECT_FALSE(spiral->acceptsHalveVertices());
    // Doubling stops where a build would pass its bound.
    spiral->setSegmentsPerRevolution(8000);
    // Doubling 8000 would ask for 16000 segments per turn, about 62400 over the 3.9 turns.
    EXPECT_FALSE(spiral->acceptsDoubleVertices());
    EXPECT_EQ(spiral->classWithInsert(), VLDBezier::kClassName);
    EXPECT_TRUE(spiral->acceptsConvertToClass("VLDContinuousBezier"));
    EXPECT_FALSE(spiral->acceptsConvertToClass("VLDArc"));
    const std::vector<Ref<VLDGraphic>> converted = spiral->convertToClass(VLDBezier::kClassName);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0]->className(), VLDBezier::kClassName);
}

// Writes a spiral with every parameter off its default and reads it back, then feeds in bad values
// one at a time. Off-default values matter because a key lost on the way would otherwise go
// unnoticed.
TEST_F(SpiralTest, StoresItsParametersAndRefusesCorruptOnes) {
    const Ref<VLDSpiral> spiral = spiralWith({5, 6}, 80, 1.25, true);
    spiral->setTurns(6.5);
    spiral->setStopTurn(0.75);
    spiral->setSegmentsPerRevolution(6);
    spiral->setFlattenFactorSpiral(0.6);
    spiral->setFlattenAxisDegreesSpiral(30);
    spiral->spiralControl()->setInnerControlRadius(0.2);
    spiral->spiralControl()->setOuterControlTurns(0.9);
    spiral->bezCreate();
    const platform::PlistValue stored = spiral->propertyListRepresentation();
    // Numbers are stored as strings, and the control's values sit in a dictionary of their own
    // nested under SpiralControls.
    EXPECT_EQ(*stored["SpiralTurns"].asString(), "6.5");
    EXPECT_EQ(*stored["SpiralControls"]["SpiralInnerControlRadius"].asString(), "0.2");
    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    const auto* back = dynamic_cast<const VLDSpiral*>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->turns(), 6.5);
    EXPECT_EQ(back->stopTurn(), 0.75);
    EXPECT_EQ(back->segmentsPerRevolution(), 6);
    EXPECT_EQ(back->flattenFactorSpiral(), 0.6);
    EXPECT_EQ(back->flattenAxisDegreesSpiral(), 30);
    EXPECT_EQ(back->spiralControl()->outerControlTurns(), 0.9);
    // Comparing the path text also covers centre, radius, start angle and direction, which are not
    // checked one by one. It shows too that reading builds the path without a separate bezCreate.
    EXPECT_EQ(elementText(*back->bezPath()), elementText(*spiral->bezPath()));

    // A dictionary without controls keeps the default control; corrupt numbers keep what was there.
    struct Corrupt {
        // Each entry corrupts a single key while the rest of the list stays valid. The value 1e999
        // is beyond the range of a double, whereas 1e300 and 1e12 are ordinary doubles far too
        // large to build from.
        const char* key;
        const char* value;
    };
    const Corrupt corrupt[] = {{"SpiralSegmentsPerRevolution", "0"},
                               {"SpiralSegmentsPerRevolution", "-3"},
                               {"SpiralSegmentsPerRevolution", "1e300"},
                               {"SpiralTurns", "0"},
                               {"SpiralTurns", "1e12"},
                               {"FlattenFactorSpiral", "1e999"}};
    for (const Corrupt& c : corrupt) {
        SCOPED_TRACE(c.key + std::string(" ") + c.value);
        platform::PlistValue list = platform::PlistValue::dictionary();
        list.mutableDictionary()->set("Class", platform::PlistValue::string("VLDSpiral"));
        list.mutableDictionary()->set("VlArcRadius", platform::PlistValue::string("50"));
        list.mutableDictionary()->set(c.key, platform::PlistValue::string(c.value));
        const Ref<VLDGraphic> made = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        const auto* spiralRead = dynamic_cast<const VLDSpiral*>(made.get());
        ASSERT_TRUE(spiralRead);
        EXPECT_EQ(spiralRead->segmentsPerRevolution(), 4);
        EXPECT_EQ(spiralRead->turns(), 3.9);
        EXPECT_EQ(spiralRead->flattenFactorSpiral(), 1);
        EXPECT_EQ(spiralRead->spiralControl()->innerControlRadius(), 0.33);
        // Sixteen curves is the count of the default spiral, so a refused value leaves a spiral
        // that can be drawn and not an empty one.
        EXPECT_EQ(curveCount(*made->bezPath()), 16);
    }
    // Set directly, parameters no build could follow build nothing instead of hanging.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::function<void(VLDSpiral&)>> breakers = {
        [](VLDSpiral& s) { s.setSegmentsPerRevolution(0); },
        [](VLDSpiral& s) { s.setSegmentsPerRevolution(-2); },
        [nan](VLDSpiral& s) { s.setSegmentsPerRevolution(nan); },
        [nan](VLDSpiral& s) { s.setTurns(nan); },
        [](VLDSpiral& s) {
            // With turns -1 and stop -2 the stop still lies below the turns, so comparing the two
            // is not enough to turn this pair down.
            s.setTurns(-1);
            s.setStopTurn(-2);
        },
        [](VLDSpiral& s) { s.setTurns(1e9); },
        [](VLDSpiral& s) { s.setStopTurn(5); },
    };
    for (const auto& breaker : breakers) {
        // The spiral starts with a valid path, so the emptiness check also proves that a refused
        // build discards the earlier curves.
        const Ref<VLDSpiral> broken = spiralWith({0, 0}, 100);
        breaker(*broken);
        broken->bezCreate();
        EXPECT_TRUE(broken->bezPath()->isEmpty());
    }
}

TEST_F(SpiralTest, NaturalSizeBringsBackTheDefaults) {
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    spiral->setTurns(7);
    spiral->setFlattenFactorSpiral(0.5);
    spiral->spiralControl()->setInnerControlTurns(0.1);
    // The snapshot must be taken before the defaults are laid over the spiral, since it is what
    // brings 7 turns and the control value 0.1 back at the end.
    const platform::PlistValue before = spiral->currentNaturalProperties();
    spiral->overlayProperties(spiral->naturalProperties());
    EXPECT_EQ(spiral->turns(), 3.9);
    EXPECT_EQ(spiral->flattenFactorSpiral(), 1);
    EXPECT_EQ(spiral->spiralControl()->innerControlTurns(), 0.33);
    spiral->overlayProperties(before);
    EXPECT_EQ(spiral->turns(), 7);
    EXPECT_EQ(spiral->spiralControl()->innerControlTurns(), 0.1);
}

// A start angle of a quarter circle points the start ray straight down the screen, so every knob
// on that ray shares x = 50 and only y has to be worked out.
TEST_F(SpiralTest, KnobsSitAlongTheSpiral) {
    const Ref<VLDSpiral> spiral = spiralWith({50, 50}, 100, kHalfPi);
    // The control knobs lie on the ray from the centre to the start, at 0.467 and 0.933 of the radius.
    spiralExpectNear(spiral->innerSpirlControlKnobPoint(), {50, 50 + 100 * std::hypot(0.33, 0.33)}, 1e-9);
    spiralExpectNear(spiral->outerSpirlControlKnobPoint(), {50, 50 + 100 * std::hypot(0.66, 0.66)}, 1e-9);
    spiralExpectNear(spiral->pointForKnob(VLDSpiral::kKnobStart), {50, 150});
    // The radius knob sits a quarter turn in from the start, at turn 3.65, and the flatten knob
    // five eighths in, at turn 3.275.
    spiralExpectNear(spiral->pointForKnob(VLDSpiral::kKnobRadius), spiral->pointAtTurn(3.9 - 0.25));
    spiralExpectNear(spiral->pointForKnob(VLDSpiral::kKnobFlatten), spiral->pointAtTurn(3.9 - 0.625));
    spiralExpectNear(spiral->pointForKnob(VLDSpiral::kKnobCenter), {50, 50});
    EXPECT_EQ(spiral->nKnobs(), 19);
    EXPECT_EQ(spiral->maxKnobIndex(), 19);
}

// Drags the inner end a quarter circle about the centre at constant distance, which changes the
// stop by a quarter turn. The stop is then held at 0 or above: 0.1 - 0.25 would be -0.15 and
// becomes 0. For stop 2.9 the drag asks for 3.15, past the limit of 3.025, and so lands on 2.025.
TEST_F(SpiralTest, EndKnobMovesTheStopTurnWithinItsLimits) {
    FakeDocument doc;
    struct Case {
        double stopBefore;
        double turnDegrees;
        double stopAfter;
    };
    const Case cases[] = {
        {1, 90, 1.25},
        {1, -90, 0.75},
        {0.1, -90, 0},
        // Past turns − 0.875 the stop falls back to turns − 1.875.
        {2.9, 90, 2.025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stopBefore << " " << c.turnDegrees);
        const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
        spiral->setGraphicDocument(&doc);
        spiral->setStopTurn(c.stopBefore);
        spiral->bezCreate();
        const Point e = spiral->endSpiralKnobPoint();
        const double angle = angleFromPointToPoint({0, 0}, e) + degreesToRadians(c.turnDegrees);
        // The drag is an offset from the knob's present place, so the target point has the old end
        // point subtracted.
        Point vector = pointAtAngle({0, 0}, angle, distanceBetweenPoints({0, 0}, e)) - e;
        EXPECT_EQ(spiral->resizeByMovingKnob(VLDSpiral::kKnobEnd, &vector, 0), VLDSpiral::kKnobEnd);
        EXPECT_NEAR(spiral->stopTurn(), c.stopAfter, 1e-9);
        // The vector is passed by pointer and comes back as the movement that really took place.
        // Added to the old knob point it must give the new one, even where a limit changed the
        // stop.
        spiralExpectNear(e + vector, spiral->endSpiralKnobPoint(), 1e-9);
    }
}

// Dragging the start around the centre winds turns on or off. Going from 315 to 45 degrees crosses
// the zero axis and must count as a quarter turn forward, not three quarters back; a clockwise
// spiral reverses the sign.
TEST_F(SpiralTest, StartKnobAddsTurnsContinuouslyAcrossTheAxis) {
    struct Case {
        bool clockwise;
        double fromDegrees;
        double toDegrees;
        double turnsChange;
    };
    const Case cases[] = {
        {false, 10, 100, 0.25},  {false, 100, 10, -0.25}, {false, 315, 45, 0.25},
        {false, 45, 315, -0.25}, {true, 315, 45, -0.25},  {true, 10, 100, -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockwise << " " << c.fromDegrees << " " << c.toDegrees);
        const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100, degreesToRadians(c.fromDegrees), c.clockwise);
        spiral->setTurns(5);
        spiral->setStopTurn(1);
        // An exactly even control: the turn count of a position is the position itself.
        spiral->spiralControl()->setInnerControlRadius(1.0 / 3);
        spiral->spiralControl()->setInnerControlTurns(1.0 / 3);
        spiral->spiralControl()->setOuterControlRadius(2.0 / 3);
        spiral->spiralControl()->setOuterControlTurns(2.0 / 3);
        spiral->bezCreate();
        const Point inner = spiral->pointAtTurn(1.5);
        const Point start = spiral->startKnobRefPoint();
        Point vector = pointAtAngle({0, 0}, degreesToRadians(c.toDegrees), 100) - start;
        spiral->resizeByMovingKnob(VLDSpiral::kKnobStart, &vector, 0);
        EXPECT_NEAR(spiral->turns(), 5 + c.turnsChange, 1e-9);
        EXPECT_NEAR(spiral->radiusArc(), 100, 1e-9);
        // With the even control the angle of a turn position stays: the inner part keeps its direction.
        EXPECT_NEAR(angleFromPointToPoint({0, 0}, spiral->pointAtTurn(1.5)),
                    angleFromPointToPoint({0, 0}, inner), 1e-9);
    }
    // Control turns the spiral without changing its turns; Command moves the start with the pointer.
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    // Moves the start from (100, 0) to (0, 100), a quarter circle at unchanged radius. The steps
    // after this one build on the same spiral, so their order matters: the start is at (0, 100)
    // when the next drag begins.
    Point vector{-100, 100};
    spiral->resizeByMovingKnob(VLDSpiral::kKnobStart, &vector, platform::kControlKeyFlag);
    EXPECT_EQ(spiral->turns(), 3.9);
    EXPECT_NEAR(spiral->startAngleArc(), kHalfPi, 1e-12);
    // Takes the start from (0, 100) to (0, 150), straight outward, so the radius becomes 150.
    vector = {0, 50};
    spiral->resizeByMovingKnob(VLDSpiral::kKnobStart, &vector, platform::kCommandKeyFlag);
    EXPECT_NEAR(spiral->radiusArc(), 150, 1e-9);
    // The radius knob moved 10 farther out makes the radius 10 larger.
    const Point q = spiral->radiusSpiralKnobPoint();
    // Scales the ray from centre to knob to a length of 10, which makes the drag purely radial;
    // 150 + 10 gives the expected 160.
    vector = (q - spiral->centerArc()) * (10 / distanceBetweenPoints(q, spiral->centerArc()));
    spiral->resizeByMovingKnob(VLDSpiral::kKnobRadius, &vector, 0);
    EXPECT_NEAR(spiral->radiusArc(), 160, 1e-9);
}

TEST_F(SpiralTest, ControlAndFlattenKnobsReshape) {
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100, 0.4);
    // A control knob dragged along the start ray keeps equal fractions.
    const Point inner = spiral->innerSpirlControlKnobPoint();
    // The centre is the origin, so half the knob's own position moves it outward to 1.5 times its
    // distance, and both fractions go from 0.33 to 0.33 * 1.5 = 0.495.
    Point vector = inner * 0.5;
    spiral->resizeByMovingKnob(VLDSpiral::kKnobInnerControl, &vector, 0);
    EXPECT_NEAR(spiral->spiralControl()->innerControlRadius(), 0.495, 1e-9);
    EXPECT_NEAR(spiral->spiralControl()->innerControlTurns(), 0.495, 1e-9);
    spiralExpectNear(inner + vector, spiral->innerSpirlControlKnobPoint(), 1e-9);
    // Off the ray the fractions part: the curve no longer is the diagonal.
    vector = {0, 20};
    // The start ray lies at 0.4 radians, so a straight vertical drag leaves it and the two outer
    // fractions can no longer be equal.
    spiral->resizeByMovingKnob(VLDSpiral::kKnobOuterControl, &vector, 0);
    EXPECT_NE(spiral->spiralControl()->outerControlRadius(), spiral->spiralControl()->outerControlTurns());

    // A spiral of radius 0 ignores control drags.
    const Ref<VLDSpiral> dot = spiralWith({0, 0}, 0);
    vector = {5, 5};
    dot->resizeByMovingKnob(VLDSpiral::kKnobInnerControl, &vector, 0);
    // With no radius a knob position cannot be turned into a fraction of it. The vector comes back
    // as zero to report that nothing moved.
    EXPECT_EQ(vector, (Point{}));
    EXPECT_EQ(dot->spiralControl()->innerControlRadius(), 0.33);

    // The flatten knob with Shift keeps the factor at 1 while the axis follows; without, both follow.
    const Ref<VLDSpiral> flat = spiralWith({0, 0}, 100);
    const Point f = flat->flattenSpiralKnobPoint();
    // Minus half of the knob's position pulls it halfway toward the centre, which is the origin
    // here.
    vector = f * -0.5;
    flat->resizeByMovingKnob(VLDSpiral::kKnobFlatten, &vector, platform::kShiftKeyFlag);
    EXPECT_EQ(flat->flattenFactorSpiral(), 1);
    EXPECT_NE(flat->flattenAxisDegreesSpiral(), 45);
    const Ref<VLDSpiral> squashed = spiralWith({0, 0}, 100);
    vector = squashed->flattenSpiralKnobPoint() * -0.5;
    squashed->resizeByMovingKnob(VLDSpiral::kKnobFlatten, &vector, 0);
    EXPECT_LT(squashed->flattenFactorSpiral(), 1);
    // However far the knob is pulled in, the factor stays at 0.05 or more, the same lower limit
    // that parameter verification applies.
    EXPECT_GE(squashed->flattenFactorSpiral(), 0.05);
}

// Checks the name-based access to parameters: verification, the name list, and reading and writing
// by name. The limits differ by name. Segments out of range fall back to 4 and are not clamped,
// the flatten factor is clamped to 0.05 through 8, radii are raised to 0.001, and inside turns and
// the axis pass unchanged, even 400 degrees.
TEST_F(SpiralTest, ParametersAreNamedAndVerified) {
    struct Case {
        const char* name;
        double value;
        double verified;
    };
    const Case cases[] = {
        {"Turn Segments", 25, 4},       {"Turn Segments", 1, 4},       {"Turn Segments", 6, 6},
        {"Flatten Factor", 0.01, 0.05}, {"Flatten Factor", 9, 8},      {"Inside Turns", -3, -3},
        {"Master Radius", 0, 0.001},    {"Outside Radius", -1, 0.001}, {"Flatten Axis", 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLDSpiral::verifyValueForParameter(c.value, c.name), c.verified);
    }
    // NaN compares false with everything, so it needs a case of its own: it must end at the
    // fallback of 4 as other unusable segment counts do.
    EXPECT_EQ(VLDSpiral::verifyValueForParameter(std::numeric_limits<double>::quiet_NaN(), "Turn Segments"),
              4);

    EXPECT_EQ(VLDSpiralControl::spiralControlSelectionFromString("No Such", true), 0);
    EXPECT_EQ(VLDSpiralControl::spiralControlSelectionFromString("Flatten Axis", true), 179);
    EXPECT_EQ(VLDSpiralControl::spiralControlNameStrings(),
              (std::vector<std::string>{"Master Radius", "Flatten Factor", "Flatten Axis", "Inside Radius",
                                        "Inside Turns", "Outside Radius", "Outside Turns", "Turn Segments"}));
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    // An unknown name reads as 0 and is no error.
    EXPECT_EQ(spiral->valueWithParameter("No Such"), 0);
    spiral->setValueForParameter(7, "No Such");
    for (const std::string& name : VLDSpiralControl::spiralControlNameStrings()) {
        spiral->setValueForParameter(2.5, name);
        EXPECT_EQ(spiral->valueWithParameter(name), 2.5) << name;
    }
}

// Runs each edit as one undo group, then checks the new value, the action name and that a single
// undo restores the path. Two of the edits run into limits: a first argument of 2000 ends at 5
// turns, and a stop of 10 ends at 3.9 - 0.875 = 3.025.
TEST_F(SpiralTest, DrawerEditsUndoToTheOldSpiral) {
    FakeDocument doc;
    struct Case {
        const char* action;
        std::function<void(VLDSpiral&)> edit;
        std::function<bool(const VLDSpiral&)> changed;
    };
    const Case cases[] = {
        {"Change Spiral Parameter", [](VLDSpiral& s) { s.changeSpiralParameter("Turn Segments", 6); },
         [](const VLDSpiral& s) { return s.segmentsPerRevolution() == 6; }},
        {"Change Spiral Turns", [](VLDSpiral& s) { s.changeSpiralTurns(2000, 0.01); },
         [](const VLDSpiral& s) { return s.turns() == 5; }},
        {"Change Spiral Stop", [](VLDSpiral& s) { s.changeSpiralStop(10, 0.01); },
         [](const VLDSpiral& s) { return s.stopTurn() == 3.9 - 0.875; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
        spiral->setGraphicDocument(&doc);
        const std::string before = elementText(*spiral->bezPath());
        // The explicit group gathers everything an edit registers, so that one undo call takes all
        // of it back.
        doc.undo->beginUndoGrouping();
        c.edit(*spiral);
        doc.undo->endUndoGrouping();
        EXPECT_TRUE(c.changed(*spiral));
        EXPECT_EQ(doc.undo->undoActionName(), c.action);
        ASSERT_TRUE(doc.undo->undo());
        // Comparing the path text and not just the parameter shows that undo rebuilds the curves
        // as well.
        EXPECT_EQ(elementText(*spiral->bezPath()), before);
    }
    // Turns are kept 0.875 above the stop turn.
    const Ref<VLDSpiral> spiral = spiralWith({0, 0}, 100);
    spiral->setStopTurn(2);
    // With the stop at 2 a request for 1 turn would put the start inside the end, so the result is
    // 2 + 0.875 = 2.875.
    spiral->changeSpiralTurns(1, 0.01);
    EXPECT_EQ(spiral->turns(), 2.875);
}

namespace {

// Plays scripted mouse and key events into the creation of a spiral. The base class supplies the
// document, the event source and the graphic being created.
class SpiralCreationTest : public PathCreationScript {
protected:
    SpiralCreationTest() {
        registerShapeGraphicClasses();
        graphic = platform::make<VLDSpiral>();
    }
    // The cast is unchecked, so graphic must hold a VLDSpiral whenever this is called; tests that
    // replace it assign another spiral.
    VLDSpiral& spiral() { return static_cast<VLDSpiral&>(*graphic); }
};

} // namespace

// Digits typed during the drag set the turn count: 1 or 2 waits as a tens digit for the next one,
// while 7 acts at once. The l between 2 and 4 leaves the waiting 2 in place and gives 24, whereas
// x drops the waiting 1, after which a lone 2 changes nothing and 3.9 stays.
TEST_F(SpiralCreationTest, TypedDigitsSetTheTurns) {
    struct Case {
        std::vector<Step> keys;
        double turns;
    };
    const Case cases[] = {
        {{key("1"), key("5")}, 15},
        {{key("2"), key("l"), key("4")}, 24},
        {{key("7")}, 7},
        // Below three turns nothing changes; another key drops the pending tens digit.
        {{key("1"), key("x"), key("2")}, 3.9},
    };
    doc.hasTablet = true;
    for (const Case& c : cases) {
        // A fresh spiral for each case, so that turns typed in the case before cannot pass for the
        // default.
        graphic = platform::make<VLDSpiral>();
        std::vector<Step> steps = {drag({150, 100})};
        steps.insert(steps.end(), c.keys.begin(), c.keys.end());
        steps.push_back(up({150, 100}));
        ASSERT_TRUE(create({100, 100}, steps));
        EXPECT_EQ(spiral().turns(), c.turns);
    }
    // The counter runs across all four creations above, which together must reset the tablet
    // exactly once.
    EXPECT_EQ(doc.tablet.resets, 1);

    // Command with a digit gives 30 and more, Control 40 and more.
    struct Held {
        platform::ModifierFlags flags;
        double turns;
    };
    for (const Held& h : {Held{platform::kCommandKeyFlag, 32}, Held{platform::kControlKeyFlag, 42}}) {
        graphic = platform::make<VLDSpiral>();
        // The events are posted by hand because the key press has to carry modifier flags. The
        // queue is filled before createWithEvent starts, and the mouse-down goes in directly as
        // the event that begins the creation.
        source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, {150, 100}, 0, 0.1));
        source.post(platform::Event::keyEvent(platform::EventType::keyDown, {150, 100}, h.flags, 0.2, "2",
                                              "2", false, 0));
        source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, {150, 100}, 0, 0.3));
        ASSERT_TRUE(graphic->createWithEvent(
            platform::Event::mouseEvent(platform::EventType::leftMouseDown, {100, 100}, 0, 0),
            doc.controller.view));
        EXPECT_EQ(spiral().turns(), h.turns);
    }
}

TEST_F(SpiralCreationTest, DragSetsRadiusAndShiftTheDirection) {
    // The press sets the centre at (100, 100), and the drag to (100, 160) lies 60 straight below
    // it, giving radius 60 and a start angle of a quarter circle. Pressing Shift on the way turns
    // the winding clockwise.
    ASSERT_TRUE(create({100, 100}, {drag({100, 160}), flags(platform::kShiftKeyFlag), up({100, 160})}));
    EXPECT_NEAR(spiral().radiusArc(), 60, 1e-9);
    EXPECT_NEAR(spiral().startAngleArc(), kHalfPi, 1e-12);
    EXPECT_TRUE(spiral().clockwiseArc());
    EXPECT_FALSE(spiral().firstCreateStep());
    spiralExpectNear(pointAtBezierIndex(*spiral().bezPath(), 0), {100, 160});

    graphic = platform::make<VLDSpiral>();
    // A drag of only 5 is too short to count as a spiral, and creation reports failure.
    EXPECT_FALSE(create({100, 100}, {drag({105, 100}), up({105, 100})}));
}
