/*
 * Checks an arc that is defined by centre, radius, two angles, a direction and a stretch along
 * turned axes, and the pie that shares those parameters. Most tests set the parameters, build the
 * path with bezCreate and then compare the drawn path with values worked out from the circle.
 * Storing, flipping, cutting, solving for a length, dragging knobs and undo are each judged by
 * what they leave in the parameters, in the path or in both. The creation tests instead feed
 * scripted mouse and modifier events to a new arc and read the parameters that result.
 */
#include "shapes/VLDArc.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDPie.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The build comes last because the path is made from the parameters set before it. A caller that
// changes a parameter afterwards calls bezCreate again before it reads the path. With the default
// direction, rising angles give the long way round: 0 to π/2 covers 270 degrees.
template <typename Shape = VLDArc>
Ref<Shape> arcWith(Point center, double radius, double start, double end, bool clockwise = false) {
    const Ref<Shape> arc = platform::make<Shape>();
    arc->setCenterArc(center);
    arc->setRadiusArc(radius);
    arc->setStartAngleArc(start);
    arc->setEndAngleArc(end);
    arc->setClockwiseArc(clockwise);
    arc->bezCreate();
    return arc;
}

// Each coordinate is checked on its own, so a failure names the one that is off.
void expectNear(Point actual, Point expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A point of the drawn path at a fraction of its length.
Point pointAlong(const platform::BezierPath& path, double fraction) {
    // The position is measured by length and not by curve parameter. A flip keeps lengths, so the
    // same fraction marks matching points before and after it, however the path is split into
    // curves.
    const SegmentList segments = segmentsOfPath(&path);
    return pointAtLengthAlongSegments(segments, nullptr, totalLengthOfSegments(segments) * fraction);
}

class ArcTest : public ::testing::Test {
protected:
    // Reading a graphic back from a property list finds its class by name, so the classes are
    // registered once, before the first test of the suite runs.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

} // namespace

// The angles and both end points are the same in the two cases, and only the side of the circle
// changes. With radius 10 the lengths are 10 * 1.5π, about 47.12, and 10 * π/2, about 15.71.
TEST_F(ArcTest, TheDirectionFlagChoosesTheSideOfTheCircle) {
    struct Case {
        bool clockwise;
        double sweep;
        double middleAngle;
    };
    const Case cases[] = {
        // The middle of the 270 degrees from 0 down through π to π/2.
        {false, 1.5 * kPi, 1.25 * kPi},
        {true, kHalfPi, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockwise);
        const Ref<VLDArc> arc = arcWith({50, 50}, 10, 0, kHalfPi, c.clockwise);
        // The drawn curves only approximate a circle, so a length or a point measured on the path
        // gets a wider tolerance than the end points and the angle.
        EXPECT_NEAR(lengthBezier(*arc->bezPath()), 10 * c.sweep, 1e-2);
        expectNear(arc->startPointArc(), {60, 50}, 1e-9);
        expectNear(arc->endPointArc(), {50, 60}, 1e-9);
        expectNear(arc->midPointArc(), pointAtAngle({50, 50}, c.middleAngle, 10), 1e-4);
        EXPECT_NEAR(arc->unmappedMiddleAngleArc(), c.middleAngle, 1e-12);
    }
    // A new arc builds a path of no extent without failing.
    const Ref<VLDArc> empty = platform::make<VLDArc>();
    empty->bezCreate();
    EXPECT_EQ(empty->hiddenBounds().size.width, 0);
}

TEST_F(ArcTest, StoresOnlyItsParametersAndIsRebuiltWhenRead) {
    const Ref<VLDArc> arc = arcWith({12.5, -4}, 33, 0.25, 4.5, true);
    arc->setAxesArc({2, 0.5});
    arc->setOrientationArc(0.3);
    arc->bezCreate();
    const platform::PlistValue stored = arc->propertyListRepresentation();
    EXPECT_EQ(*stored["VlArcCenter"].asString(), "{12.5, -4}");
    EXPECT_EQ(*stored["VlArcClockwise"].asString(), "YES");
    EXPECT_EQ(*stored["VlArcRadius"].asString(), "33");
    // With no outline in the stored form, the path compared below can come only from a rebuild out
    // of the parameters.
    EXPECT_TRUE(stored["VlBezierPath"].isNull() && stored["SVGPath"].isNull() &&
                stored["PathArchive"].isNull());

    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    // The cast gives null if another class was created, and the assertion then stops the test
    // before the pointer is used. The object still belongs to read.
    const auto* back = dynamic_cast<const VLDArc*>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->centerArc(), (Point{12.5, -4}));
    EXPECT_DOUBLE_EQ(back->startAngleArc(), 0.25);
    EXPECT_DOUBLE_EQ(back->endAngleArc(), 4.5);
    EXPECT_EQ(back->axesArc(), (Point{2, 0.5}));
    EXPECT_DOUBLE_EQ(back->orientationArc(), 0.3);
    EXPECT_TRUE(back->clockwiseArc());
    // Equal text covers the whole outline, so the stretch and the turn must have been applied
    // before the path was rebuilt, not just stored in their fields.
    EXPECT_EQ(elementText(*back->bezPath()), elementText(*arc->bezPath()));

    // The pie stores the same keys under its own class.
    const Ref<VLDPie> pie = arcWith<VLDPie>({0, 0}, 20, 0, 1);
    const Ref<VLDGraphic> readPie =
        VLDGraphic::graphicWithPropertyListRepresentation(pie->propertyListRepresentation(), nullptr);
    ASSERT_TRUE(dynamic_cast<VLDPie*>(readPie.get()));
    EXPECT_EQ(elementText(*readPie->bezPath()), elementText(*pie->bezPath()));
    EXPECT_TRUE(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDArc"));
}

TEST_F(ArcTest, NaturalSizeClearsStretchAndTurnAndTheCurrentStateRestoresThem) {
    const Ref<VLDArc> arc = arcWith({0, 0}, 40, 0, 2);
    arc->setOrientationArc(0.5);
    arc->setAxesArc({2, 1});
    arc->bezCreate();
    // This must be taken before the overlay below, which overwrites the turn and the stretch it
    // records.
    const platform::PlistValue before = arc->currentNaturalProperties();
    arc->overlayProperties(arc->naturalProperties());
    EXPECT_EQ(arc->orientationArc(), 0);
    EXPECT_EQ(arc->axesArc(), (Point{1, 1}));
    // The overlay has to rebuild the path itself, as nothing here calls bezCreate. The direction
    // is the default one, so from 0 to 2 the arc covers 2π - 2 radians, a length of about 171.3 at
    // radius 40.
    EXPECT_NEAR(lengthBezier(*arc->bezPath()), 40 * (kTwoPi - 2), 0.05);
    // What the view registers for undo puts the old state back.
    arc->overlayProperties(before);
    EXPECT_DOUBLE_EQ(arc->orientationArc(), 0.5);
    EXPECT_EQ(arc->axesArc(), (Point{2, 1}));
}

// The cut point (0, 10) sits at π/2 on the half circle from 0 to π. The first piece runs from the
// cut to the old end and the second from the old start to the cut; callers that rely on the order
// of the pieces depend on this.
TEST_F(ArcTest, KnifeReverseAndConversionKeepTheCircle) {
    const Ref<VLDArc> arc = arcWith({0, 0}, 10, 0, kPi, true);
    PathKnifeCut knife;
    knife.cutPoint = {0, 10};
    const std::vector<Ref<VLDGraphic>> pieces = arc->cutWithKnife(knife);
    ASSERT_EQ(pieces.size(), 2u);
    const auto& fromCut = static_cast<const VLDArc&>(*pieces[0]);
    const auto& toCut = static_cast<const VLDArc&>(*pieces[1]);
    EXPECT_NEAR(fromCut.startAngleArc(), kHalfPi, 1e-12);
    EXPECT_NEAR(fromCut.endAngleArc(), kPi, 1e-12);
    EXPECT_NEAR(toCut.startAngleArc(), 0, 1e-12);
    EXPECT_NEAR(toCut.endAngleArc(), kHalfPi, 1e-12);

    const Ref<VLDGraphic> reversed = arc->reversePath();
    const Ref<VLDGraphic> again = reversed->reversePath();
    const auto& twice = static_cast<const VLDArc&>(*again);
    EXPECT_EQ(twice.startAngleArc(), arc->startAngleArc());
    EXPECT_EQ(twice.endAngleArc(), arc->endAngleArc());
    EXPECT_EQ(twice.clockwiseArc(), arc->clockwiseArc());
    // This compares the reversed arc with the first one after both reversals, so it holds only if
    // reversePath returns another graphic and leaves its own arc as it was.
    expectNear(static_cast<const VLDArc&>(*reversed).startPointArc(), arc->endPointArc());

    // A shape refuses conversion to its own class, so arc and pie each accept the other and not
    // themselves.
    ASSERT_TRUE(arc->acceptsConvertToClass(VLDPie::kClassName));
    EXPECT_FALSE(arc->acceptsConvertToClass(VLDArc::kClassName));
    const std::vector<Ref<VLDGraphic>> made = arc->convertToClass(VLDPie::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto* pie = dynamic_cast<const VLDPie*>(made[0].get());
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->endAngleArc(), kPi);
    EXPECT_TRUE(pie->acceptsConvertToClass(VLDArc::kClassName));
    EXPECT_FALSE(pie->acceptsConvertToClass(VLDPie::kClassName));

    // Empty bounds are enough for the sample, which has its own fixed size: a sixth of a circle of
    // radius 100, about 104.72 long.
    const Ref<VLDGraphic> sample = VLDArc::defaultGraphicWithBounds({});
    const auto& sampleArc = static_cast<const VLDArc&>(*sample);
    EXPECT_EQ(sampleArc.radiusArc(), 100);
    EXPECT_EQ(sampleArc.centerArc(), (Point{0, 12.5}));
    EXPECT_NEAR(lengthBezier(*sample->bezPath()), 100 * kPi / 3, 1e-2);
}

TEST_F(ArcTest, FlipsMirrorTheDrawnArcInPlace) {
    struct Case {
        std::int32_t spec;
        bool stretched;
    };
    const Case cases[] = {
        {kFlipHorizontal, false}, {kFlipVertical, false},  {kFlipPlus90, false},  {kFlipMinus90, false},
        {kFlipBoth, false},       {kFlipHorizontal, true}, {kFlipVertical, true}, {kFlipPlus90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spec << (c.stretched ? " stretched" : ""));
        const Ref<VLDArc> arc = arcWith({100, 100}, 30, 0.3, 2.1);
        // Unequal factors together with a turn make the flip adjust the orientation as well as the
        // angles. A flip that handled only the angles would pass the circular cases and fail
        // these.
        if (c.stretched) {
            arc->setAxesArc({1.6, 0.7});
            arc->setOrientationArc(0.4);
            arc->bezCreate();
        }
        // The centre and the sample points are taken first because the flip changes this very arc.
        // The mirror axes and the turns pass through that centre, so it has to stay where it is.
        const Point g = arc->geometricCenterGraphic();
        std::vector<Point> before;
        for (double f : {0.0, 0.3, 0.7, 1.0})
            before.push_back(pointAlong(*arc->bezPath(), f));
        arc->flipWithFlipSpec(c.spec);
        expectNear(arc->geometricCenterGraphic(), g, 1e-6);
        // Works out where a point must land, independently of the arc's own code. A point at (3,
        // 1) from the centre goes to (-3, 1) for the horizontal flip, (-1, 3) for plus 90 and (1,
        // -3) for minus 90.
        const auto image = [&](Point p) -> Point {
            const Point v = p - g;
            switch (c.spec) {
            case kFlipHorizontal:
                return {g.x - v.x, g.y + v.y};
            case kFlipVertical:
                return {g.x + v.x, g.y - v.y};
            case kFlipPlus90:
                return {g.x - v.y, g.y + v.x};
            case kFlipMinus90:
                return {g.x + v.y, g.y - v.x};
            default:
                return {g.x - v.x, g.y - v.y};
            }
        };
        // Mirrors invert the direction, so the image runs from the old end unless the arc was turned.
        const bool mirrored = c.spec == kFlipHorizontal || c.spec == kFlipVertical;
        // Each fraction is compared with the image of the same fraction, so the new start must be
        // the image of the old start. An arc with the right shape that ran the other way would
        // fail at 0 and 1.
        for (std::size_t i = 0; i < before.size(); ++i) {
            const double f = std::vector<double>{0.0, 0.3, 0.7, 1.0}[i];
            expectNear(pointAlong(*arc->bezPath(), f), image(before[i]), 1e-3);
        }
        // The arc starts with the flag off. One mirror turns it on; a quarter turn leaves it, and
        // so does flipping both ways, which amounts to a half turn.
        EXPECT_EQ(arc->clockwiseArc(), mirrored);
    }
}

// A group cannot flip an arc by transforming it (a turn leaves its angles as they were), so it asks the
// arc's own flip: a quarter turn stands the arc's bounds upright, and the turn back gives the arc back.
TEST_F(ArcTest, AGroupHoldingAnArcFlipsItByTheArcsOwnFlip) {
    for (const std::int32_t spec : {kFlipHorizontal, kFlipVertical, kFlipPlus90, kFlipBoth}) {
        SCOPED_TRACE(spec);
        const Ref<VLDArc> arc = arcWith({100, 100}, 30, 0.3, 2.1);
        arc->setAxesArc({1.6, 0.7});
        arc->bezCreate();
        // The bounds are dropped before they are read so that they are worked out from the path
        // just built. The flipped arc gets the same treatment below.
        arc->invalidateBounds();
        const platform::Rect before = arc->hiddenBounds();
        const std::string drawn = elementText(*arc->bezPath());
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphic(arc);
        ASSERT_TRUE(group->flipRequiresSwap(spec));
        // The result is read from the returned graphic, not from the group the call was made on.
        // The bounds and the path text were saved beforehand, so the checks hold whether or not
        // the first arc is changed.
        const Ref<VLDGraphic> flipped = group->flipWithFlipSpec(spec);
        const auto* flippedGroup = dynamic_cast<const VLDGroup*>(flipped.get());
        ASSERT_TRUE(flippedGroup);
        const Ref<VLDGraphic> turned = flippedGroup->groupArray().front();
        turned->invalidateBounds();
        const platform::Rect after = turned->hiddenBounds();
        const bool upright = spec == kFlipPlus90;
        EXPECT_NEAR(after.size.width, upright ? before.size.height : before.size.width, 1e-6);
        EXPECT_NEAR(after.size.height, upright ? before.size.width : before.size.height, 1e-6);
        // A mirror and a half turn undo themselves when repeated, but a quarter turn needs the
        // opposite one.
        const std::int32_t back = spec == kFlipPlus90 ? kFlipMinus90 : spec;
        const Ref<VLDGraphic> again = flipped->flipWithFlipSpec(back);
        const Ref<VLDGraphic> restored = dynamic_cast<const VLDGroup&>(*again).groupArray().front();
        EXPECT_EQ(elementText(*dynamic_cast<const VLDArc&>(*restored).bezPath()), drawn);
    }
}

TEST_F(ArcTest, MeasuresAreSolvedByTheEndAngle) {
    // The arcs hold a plain pointer to the document. It is declared first so that it is destroyed
    // after them.
    FakeDocument doc;
    struct Case {
        bool byLength;
        double target;
        bool reachable;
    };
    // At radius 10 the full circle is about 62.83 long and the longest chord is 20, so lengths 20
    // and 55 and chords 12 and 19.5 can be met while 500 cannot. A length of 20, for instance,
    // puts the end angle near 2.
    const Case cases[] = {
        {true, 20, true}, {true, 55, true}, {false, 12, true}, {false, 19.5, true}, {true, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byLength << " " << c.target);
        const Ref<VLDArc> arc = arcWith({0, 0}, 10, 0, 1, true);
        arc->setGraphicDocument(&doc);
        const double t = arc->solverTolerance();
        if (c.byLength) {
            arc->setArcLength(c.target);
            if (c.reachable)
                EXPECT_NEAR(arc->arcLength(), c.target, t);
            else
                // Nothing reaches it: the end angle stays at the longest arc tried, short of the circle.
                EXPECT_GT(arc->arcLength(), 0.9 * kTwoPi * 10);
        } else {
            arc->setChord(c.target);
            EXPECT_NEAR(arc->chord(), c.target, t);
        }
        // Whatever the solver tried, reachable or not, the end angle must be left within one turn,
        // zero included and 2π excluded.
        EXPECT_GE(arc->endAngleArc(), 0);
        EXPECT_LT(arc->endAngleArc(), kTwoPi);
    }
    // A length already within tolerance only rebuilds.
    const Ref<VLDArc> arc = arcWith({0, 0}, 10, 0, 1, true);
    arc->setArcLength(arc->arcLength());
    EXPECT_EQ(arc->endAngleArc(), 1);
}

TEST_F(ArcTest, ReportsLengthRadiusAndCentre) {
    struct Case {
        bool clockwise;
        double length;
    };
    for (const Case& c : {Case{false, 15 * kPi}, Case{true, 5 * kPi}}) {
        const Ref<VLDArc> arc = arcWith({3, 4}, 10, 0, kHalfPi, c.clockwise);
        const std::vector<VLDPathReportValue> report = arc->dimensionReportAtResolution(kReportLength, 0, 1);
        ASSERT_EQ(report.size(), 1u);
        // A tolerance this tight needs the length computed from radius and angles; measuring the
        // curves would not meet it.
        EXPECT_NEAR(report[0].value, c.length, 1e-9);
    }
    const Ref<VLDArc> arc = arcWith({3, 4}, 10, 0, kHalfPi);
    using Kind = VLDPathReportValue::Kind;
    EXPECT_TRUE(arc->supportsDimensionReport(kReportRadius));
    EXPECT_EQ(arc->dimensionReportAtResolution(kReportRadius, 0, 1),
              (std::vector<VLDPathReportValue>{{Kind::radius, 10}}));
    EXPECT_EQ(arc->dimensionReportAtResolution(kReportCenter, 0, 1),
              (std::vector<VLDPathReportValue>{{Kind::centerX, 3}, {Kind::centerY, 4}}));
    EXPECT_EQ(arc->dimensionReportAtResolution(kReportPair, 0, 1),
              (std::vector<VLDPathReportValue>{{Kind::pairX, 3}, {Kind::pairY, 4}}));
    // A stretched arc measures its path.
    arc->setAxesArc({2, 1});
    // The length now comes from the path, so the path has to be rebuilt with the new stretch
    // before the report is asked for.
    arc->bezCreate();
    const std::vector<VLDPathReportValue> stretched = arc->dimensionReportAtResolution(kReportLength, 0, 1);
    ASSERT_FALSE(stretched.empty());
    EXPECT_GT(stretched[0].value, 15 * kPi + 1);
}

TEST_F(ArcTest, KnobsMoveTheCentreEndsAndAxes) {
    FakeDocument doc;
    // The centre of a half circle slides along the bisector; both ends stay.
    const Ref<VLDArc> half = arcWith({50, 50}, 20, 0, kPi, true);
    half->setGraphicDocument(&doc);
    // The vector goes in as the wanted move and comes back as the move that was made. The ends are
    // (70, 50) and (30, 50), so the bisector is x = 50: the 7 along x is dropped and comes back as
    // 0.
    Point vector{7, 6};
    half->resizeByMovingKnob(VLDArc::kKnobCenter, &vector, 0);
    EXPECT_NEAR(half->centerArc().x, 50, 1e-9);
    EXPECT_NEAR(vector.x, 0, 1e-9);
    expectNear(half->startPointArc(), {70, 50}, 1e-6);
    expectNear(half->endPointArc(), {30, 50}, 1e-6);

    // The start knob with Shift lands on a 15-degree step.
    const Ref<VLDArc> arc = arcWith({0, 0}, 20, 0, kPi, true);
    vector = {0, 6};
    arc->resizeByMovingKnob(VLDArc::kKnobStart, &vector, platform::kShiftKeyFlag);
    // The small addition lifts an angle just under a step, such as 14.9999999999, over it. Without
    // it fmod would return nearly 15 instead of nearly 0.
    EXPECT_NEAR(std::fmod(radiansToDegrees(arc->startAngleArc()) + 1e-9, 15), 0, 1e-6);
    // The adjusted vector must lead from the old start (20, 0) to the snapped one, since the
    // caller has only the vector to follow the knob.
    expectNear(arc->startPointArc(), Point{20, 0} + vector, 1e-6);

    struct AxisCase {
        double distance;
        std::uint64_t flags;
        double factor;
    };
    // At factor 1 the knob lies at half the radius, here 10. Dragging it to 5 gives 5 / 10 = 0.5;
    // dragging it to 0.1 would give 0.01 and is held at 0.03; Shift sets the factor back to 1.
    const AxisCase axisCases[] = {{5, 0, 0.5}, {0.1, 0, 0.03}, {5, platform::kShiftKeyFlag, 1}};
    for (const AxisCase& c : axisCases) {
        SCOPED_TRACE(c.distance);
        const Ref<VLDArc> circle = arcWith({0, 0}, 20, 0, 2);
        circle->setOrientationArc(1);
        // Asking for the knob of a circular arc puts it back on +x.
        expectNear(circle->xAxisKnob(), {10, 0});
        Point drag{c.distance - 10, 0};
        EXPECT_EQ(circle->resizeByMovingKnob(VLDArc::kKnobXAxis, &drag, c.flags), VLDArc::kKnobXAxis);
        EXPECT_NEAR(circle->axesArc().x, c.factor, 1e-12);
        EXPECT_EQ(circle->axesArc().y, 1);
        expectNear(circle->xAxisKnob(), {10 * c.factor, 0});
    }

    EXPECT_EQ(arc->pointForKnob(3), (Point{}));
    // The selected bounds hold every knob and the reference path.
    arc->setGraphicDocument(&doc);
    const platform::Rect selected = arc->generateSelectedBounds();
    for (std::int64_t knob = VLDArc::kKnobCenter; knob <= VLDArc::kKnobOrientation; ++knob)
        EXPECT_TRUE(platform::pointInRect(arc->pointForKnob(knob), selected)) << knob;
    EXPECT_EQ(arc->maxKnobIndex(), 15);
    // The middle knob is found before the end knob.
    const Ref<VLDArc> tiny = arcWith({0, 0}, 1, 0, 0.1, true);
    tiny->setGraphicDocument(&doc);
    EXPECT_EQ(tiny->knobUnderPoint(tiny->endPointArc()), VLDArc::kKnobCenter);
    EXPECT_EQ(tiny->knobUnderPoint(tiny->endPointArc() + Point{10, 0}), kNoKnob);
}

TEST_F(ArcTest, UnmapPointUndoesTheStretch) {
    const Ref<VLDArc> arc = arcWith({10, 10}, 20, 0, 1);
    arc->setAxesArc({2, 0.5});
    arc->setOrientationArc(0.7);
    arc->bezCreate();
    const Point onCircle = pointAtAngle({10, 10}, 0.4, 20);
    expectNear(arc->unmapPoint(arc->orientationTransform().transformPoint(onCircle)), onCircle, 1e-9);
    // With a factor this close to zero the stretch cannot be undone in a useful way, and the point
    // comes back unchanged instead of being divided by it.
    arc->setAxesArc({0.0005, 1});
    EXPECT_EQ(arc->unmapPoint({3, 4}), (Point{3, 4}));
}

namespace {

// The base is the event script and not ArcTest, so the classes are registered here. The script
// works on the graphic member, which must hold an arc before create is called.
class ArcCreationTest : public PathCreationScript {
protected:
    ArcCreationTest() {
        registerShapeGraphicClasses();
        graphic = platform::make<VLDArc>();
    }
    // The cast is unchecked and relies on graphic holding an arc. Tests put a new arc there
    // between scripts, so a reference obtained earlier must not be kept.
    VLDArc& arc() { return static_cast<VLDArc&>(*graphic); }
};

Step moved(Point at, platform::ModifierFlags held = 0) {
    return {platform::EventType::mouseMoved, at, 1, {}, held};
}

} // namespace

// Creation reports false when the button comes up where it went down.
TEST_F(ArcCreationTest, AClickWithoutADragMakesNothing) {
    EXPECT_FALSE(create({50, 50}, {up({50, 50})}));
    doc.zoom = 25;
    // 30 units show as 7.5 points at a quarter of the size: too small as well.
    EXPECT_FALSE(create({50, 50}, {drag({80, 50}), up({80, 50})}));
}

TEST_F(ArcCreationTest, ShiftDragThenCommandChoosesTheSide) {
    // Shift has to be held at the release as well, so this step is written out with its flag. The
    // pointer is about 4.3 degrees off the x axis and the start angle is pulled to 0.
    const Step shiftUp{platform::EventType::leftMouseUp, {90, 53}, 1, {}, platform::kShiftKeyFlag};
    ASSERT_TRUE(create({50, 50}, {drag({90, 53}, platform::kShiftKeyFlag), shiftUp, down({90, 53})}));
    EXPECT_NEAR(arc().startAngleArc(), 0, 1e-12);
    EXPECT_NEAR(radiansToDegrees(arc().endAngleArc()), 350, 1e-9);
    EXPECT_FALSE(arc().firstCreateStep());
    EXPECT_NEAR(arc().radiusArc(), 40, 0.2);

    // Second stage: the pointer moves the start; Command runs the arc clockwise, and letting go of it
    // swaps the arc to the other side at once.
    graphic = platform::make<VLDArc>();
    ASSERT_TRUE(create({50, 50}, {drag({90, 50}), up({90, 50}), moved({50, 90}, platform::kCommandKeyFlag),
                                  down({50, 90})}));
    EXPECT_TRUE(arc().clockwiseArc());
    EXPECT_NEAR(arc().startAngleArc(), kHalfPi, 1e-12);
    // The length is kept as a number because the arc it belongs to is replaced next.
    const double clockwiseLength = lengthBezier(*arc().bezPath());

    graphic = platform::make<VLDArc>();
    // The step with no flags lets go of Command without moving the pointer, so the direction has
    // to change on the modifier event alone.
    ASSERT_TRUE(create({50, 50}, {drag({90, 50}), up({90, 50}), moved({50, 90}, platform::kCommandKeyFlag),
                                  flags(0), down({50, 90})}));
    EXPECT_FALSE(arc().clockwiseArc());
    // Both arcs share their radius and end angles and lie on opposite sides, so together they make
    // one full circle, about 251.3 long.
    EXPECT_NEAR(lengthBezier(*arc().bezPath()) + clockwiseLength, kTwoPi * 40, 0.1);

    // Outside the drawing area a move changes the direction only.
    graphic = platform::make<VLDArc>();
    ASSERT_TRUE(
        create({50, 50},
               {drag({90, 50}), up({90, 50}), moved({50, 500}, platform::kCommandKeyFlag), down({50, 500})},
               shown.get()));
    EXPECT_TRUE(arc().clockwiseArc());
    EXPECT_NEAR(arc().startAngleArc(), 0, 1e-12);
}

TEST_F(ArcTest, PieOutlineIsCurvesClosedThroughTheCentre) {
    const Ref<VLDPie> pie = arcWith<VLDPie>({0, 0}, 10, 0, kHalfPi, true);
    const Ref<platform::BezierPath> outline = pie->bezPath();
    EXPECT_EQ(elementText(*outline).substr(0, 5), "M 0,0");
    int curves = 0;
    for (int i = 0; i < outline->elementCount(); ++i) {
        const platform::PathElement kind = outline->elementAt(i);
        EXPECT_NE(kind, platform::PathElement::lineTo);
        curves += kind == platform::PathElement::curveTo;
    }
    // One curve for each radius and one for the quarter arc. The radii are curves too, which is
    // why no line element may appear.
    EXPECT_EQ(curves, 3);
    EXPECT_EQ(pointAtBezierIndex(*outline, 1), (Point{10, 0}));
    EXPECT_TRUE(pie->acceptsCombine());
    EXPECT_TRUE(pie->acceptsTextInsert());
    // The knob points come from the bare arc; a reversed pie runs the other way with the same knobs.
    expectNear(pie->startPointArc(), {10, 0});
    pie->setReversedPath(true);
    pie->bezCreate();
    // Element 1 is where the first radius meets the circle. Reversed, the outline reaches the old
    // end (0, 10) first, while the start knob stays at (10, 0).
    expectNear(pointAtBezierIndex(*pie->bezPath(), 1), {0, 10}, 1e-9);
    expectNear(pie->startPointArc(), {10, 0});
    EXPECT_NEAR(pie->chord(), std::sqrt(200.0), 1e-9);
    EXPECT_EQ(pie->snapFoundWithIndex(4), 8);

    struct Case {
        std::int64_t segment;
        std::string_view made;
    };
    for (const Case& c : {Case{2, VLDPie::kClassName}, Case{1, VLDBezier::kClassName}}) {
        const Ref<VLDPie> cut = arcWith<VLDPie>({0, 0}, 10, 0, kHalfPi, true);
        PathKnifeCut knife;
        // Element 0 is the move to the centre, 1 the first radius and 2 the arc. The cut points
        // are the middles of those two elements, in keeping with the 0.5 passed as the curve
        // parameter.
        knife.cutSegment = c.segment;
        knife.cutPoint = c.segment == 2 ? pointAtAngle({0, 0}, kPi / 4, 10) : Point{5, 0};
        knife.uCut = 0.5;
        const std::vector<Ref<VLDGraphic>> pieces = cut->cutWithKnife(knife);
        // Cut on the arc: two pies; on a radius the closed outline opens into a plain path.
        ASSERT_EQ(pieces.size(), c.segment == 2 ? 2u : 1u);
        for (const Ref<VLDGraphic>& piece : pieces)
            EXPECT_EQ(piece->className(), c.made);
    }
}

TEST_F(ArcTest, ArcTabEditsUndoToTheOldArc) {
    FakeDocument doc;
    struct Case {
        const char* action;
        std::function<void(VLDArc&)> edit;
    };
    // The names are compared letter for letter with what the edit registers. In the first two
    // edits the second number is the smallest change that counts; in the axis edits it is the new
    // factor, and 0.001 is raised to the lower limit.
    const Case cases[] = {
        {"Change arc length", [](VLDArc& arc) { arc.changeArcLength(30, 0.001); }},
        {"Change arc chord", [](VLDArc& arc) { arc.changeArcChord(15, 0.001); }},
        {"Change Arc Major Eliptical", [](VLDArc& arc) { arc.changeArcAxisFactor(true, 0.001); }},
        {"Change Arc Minor Eliptical", [](VLDArc& arc) { arc.changeArcAxisFactor(false, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const Ref<VLDArc> arc = arcWith({0, 0}, 10, 0, 1, true);
        arc->setGraphicDocument(&doc);
        const std::string before = elementText(*arc->bezPath());
        // The group is opened and closed by hand so that everything one edit registers is undone
        // by a single undo.
        doc.undo->beginUndoGrouping();
        c.edit(*arc);
        doc.undo->endUndoGrouping();
        // Without this check an edit that did nothing would pass the comparison after the undo.
        EXPECT_NE(elementText(*arc->bezPath()), before);
        EXPECT_EQ(doc.undo->undoActionName(), c.action);
        ASSERT_TRUE(doc.undo->undo());
        EXPECT_EQ(elementText(*arc->bezPath()), before);
        EXPECT_EQ(arc->endAngleArc(), 1);
        EXPECT_EQ(arc->axesArc(), (Point{1, 1}));
    }
    // The axis fields never go below the limit; a change within the input limit does nothing.
    const Ref<VLDArc> arc = arcWith({0, 0}, 10, 0, 1, true);
    arc->changeArcAxisFactor(true, 0.001);
    EXPECT_EQ(arc->axesArc().x, VLDArc::kMinAxesArcLimit);
    // The wanted length differs by 0.5 and the limit is 1, so the end angle keeps its exact value.
    arc->changeArcLength(arc->arcLength() + 0.5, 1);
    EXPECT_EQ(arc->endAngleArc(), 1);
}

TEST_F(ArcTest, MovesCarryTheKnobsAlong) {
    const Ref<VLDArc> arc = arcWith({0, 0}, 20, 0.5, 2);
    const Ref<VLDPie> pie = arcWith<VLDPie>({0, 0}, 20, 0.5, 2);
    for (VLDArc* shape : {arc.get(), static_cast<VLDArc*>(pie.get())}) {
        SCOPED_TRACE(shape->className());
        shape->setAxesArc({1.5, 1});
        shape->setOrientationArc(0.3);
        shape->bezCreate();
        std::vector<Point> before;
        for (std::int64_t knob = VLDArc::kKnobCenter; knob <= VLDArc::kKnobOrientation; ++knob)
            before.push_back(shape->pointForKnob(knob));
        const Point v{7, -3};
        // As the view moves a graphic.
        shape->moveBy(v);
        // A move takes both calls, one for the shape and one for its bounds; the knobs are checked
        // only after the pair.
        shape->moveBoundsWithVector(v);
        for (std::int64_t knob = VLDArc::kKnobCenter; knob <= VLDArc::kKnobOrientation; ++knob)
            expectNear(shape->pointForKnob(knob), before[std::size_t(knob - VLDArc::kKnobCenter)] + v, 1e-9);
        // The second round shows that the parameters moved too. If only the finished points had
        // been shifted, the rebuild would put the knobs back at their old places.
        shape->bezCreate();
        for (std::int64_t knob = VLDArc::kKnobCenter; knob <= VLDArc::kKnobOrientation; ++knob)
            expectNear(shape->pointForKnob(knob), before[std::size_t(knob - VLDArc::kKnobCenter)] + v, 1e-6);
    }
}
