// The rotated rectangle and the rotated oval built on it: knobs in the rect's own frame and the angle
// handle, knob drags as the view's knob tracking and its undo make them, creation with the mouse in two
// phases, the stored parameters, and a drawn rotated oval. Set VELONMAR_TEST_PICTURES to a folder to keep
// the picture for a look.

#include "shapes/VLDRotatedRect.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDRotatedOval.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDNode.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// Serves lengths and radians alike. The expected points go through sine and cosine, so exact
// equality would be too strict.
constexpr double kParameterTolerance = 1e-9;
constexpr double kOneDegree = std::numbers::pi / 180;

// Turns a point or a vector from the rect's own frame into the drawing's, without moving it to the
// centre; callers add the centre for a point and leave it out for a drag. By 30 degrees, (10, 0)
// becomes about (8.66, 5).
Point turnedBy(Point local, double angle) {
    return {local.x * std::cos(angle) - local.y * std::sin(angle),
            local.x * std::sin(angle) + local.y * std::cos(angle)};
}

bool samePoint(Point a, Point b) {
    return platform::length(a - b) < kParameterTolerance;
}

std::string pointShown(Point p) {
    return pointText(p);
}

// Builds a rect or a subclass of it with its outline ready. A true centreLocked leaves the lock as
// the shape was made with, which the locked cases rely on; false clears it through a mutable copy.
// The lock decides whether a drag resizes about the centre or from the opposite corner or side.
template <class RotatedRectShape = VLDRotatedRect>
Ref<RotatedRectShape> rotated(Point center, double width, double height, double angle, bool centreLocked = true) {
    const Ref<RotatedRectShape> shape = platform::make<RotatedRectShape>();
    shape->setCenterRotatedRect(center);
    shape->setWidthRotatedRect(width);
    shape->setHeightRotatedRect(height);
    shape->setAngleRotatedRect(angle);
    if (!centreLocked) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*shape->vldLock());
        lock->setCenterLock(false);
        shape->setVLDLock(VLDLock::withLock(*lock));
    }
    shape->bezCreate();
    return shape;
}

// GoogleTest builds a new fixture for each test, so grid settings made in one test do not reach
// the next.
class RotatedRectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    FakeDocument doc;
};

} // namespace

TEST_F(RotatedRectTest, KnobsSitOnTheRectInItsOwnFrameAndTheAngleHandleOnItsWidthAxis) {
    const double angle = 30 * kOneDegree;
    const Point c{100, 100};
    // The knobs must not depend on the direction of the path, so both directions are held against
    // the same table.
    for (bool reversed : {false, true}) {
        const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
        rect->setReversedPath(reversed);
        rect->setCenterRotatedRect(c);
        rect->setWidthRotatedRect(80);
        rect->setHeightRotatedRect(40);
        rect->setAngleRotatedRect(angle);
        rect->bezCreate();
        // Slot 0 is a filler so that the index is the knob's number. Knob 9, the angle handle,
        // sits at 0.375 of the width: 30 for a width of 80.
        const Point local[] = {{},      {-40, -20}, {0, -20}, {40, -20}, {-40, 0},
                               {40, 0}, {-40, 20},  {0, 20},  {40, 20},  {30, 0}};
        for (std::int64_t knob = 1; knob <= 9; ++knob)
            EXPECT_TRUE(samePoint(rect->pointForKnob(knob), c + turnedBy(local[knob], angle)))
                << "knob " << knob << " reversed " << reversed;
        // The knobs stay put on a reversed outline; only the path runs the other way.
        EXPECT_TRUE(samePoint(rect->bezPath()->elementEndPoint(0),
                              c + turnedBy({-40, reversed ? 20.0 : -20.0}, angle)))
            << reversed;
    }
    const Ref<VLDRotatedRect> rect = rotated({100, 100}, 80, 40, angle);
    EXPECT_EQ(rect->nKnobs(), 9);
    EXPECT_EQ(rect->maxKnobIndex(), 9);
    // Bits 1 to 9 are set, one per knob. Bit 0 is clear because numbering starts at 1.
    EXPECT_EQ(rect->knobMask(), 0x3FEu);
    // A number past the last knob gives the zero point and not an error, so callers have to check
    // the range themselves.
    EXPECT_EQ(rect->pointForKnob(10), (Point{}));
    EXPECT_NEAR(rect->rotationRadians(), angle, kParameterTolerance);
    EXPECT_EQ(rect->nativeCenterGraphic(), c);
}

TEST_F(RotatedRectTest, HitsTryTheAngleHandleBeforeTheSideMiddlesAndNodesTakeNoCorner) {
    // Half handle width 2: hit squares 6 wide. In a rect 20 wide the angle handle lies 2.5 from knob 5.
    const Ref<VLDRotatedRect> narrow = rotated({0, 0}, 20, 40, 0);
    narrow->setGraphicDocument(&doc);
    // The handle is at (7.5, 0). This point lies exactly on knob 5 but also within 3 of the
    // handle, and the handle wins; tried the other way round, a narrow rect could hardly be
    // turned.
    EXPECT_EQ(narrow->knobUnderPoint({10, 0}), VLDRotatedRect::kAngleKnob);
    // 4.5 from the handle and thus outside its square, but 2 from knob 5 and inside that one.
    EXPECT_EQ(narrow->knobUnderPoint({12, 0}), kKnobRightCenter);
    EXPECT_EQ(narrow->knobUnderPoint({-10, -20}), kKnobTopLeft);
    EXPECT_EQ(narrow->knobUnderPoint({0, 5}), kNoKnob);

    // As with node selection below, a corner is refused while side middles and the angle handle
    // are taken.
    EXPECT_FALSE(narrow->editKnob(kKnobBottomRight, {}, nullptr));
    EXPECT_TRUE(narrow->editKnob(kKnobTopCenter, {}, nullptr));
    EXPECT_TRUE(narrow->editKnob(VLDRotatedRect::kAngleKnob, {}, nullptr));

    // The tag is the first number of each node in the table below, the knob the second.
    narrow->setGraphicTag(7);
    struct Case {
        const char* name;
        platform::Rect rect;
        std::vector<VLDNode> before;
        std::vector<VLDNode> after;
    };
    // In this 20 by 40 rect the first selection covers the handle at (7.5, 0) and knob 5 at (10,
    // 0), yet adds just the handle. The second holds knob 7 at (0, 20), the third the corner (-10,
    // -20). The last repeats the first rect, but the list already has a node for tag 7 and stays
    // as it was.
    const Case cases[] = {
        {"the angle handle first", platform::makeRect(0, -5, 20, 10), {}, {{7, 9}}},
        {"a side middle", platform::makeRect(-5, 15, 10, 10), {}, {{7, kKnobBottomCenter}}},
        {"corners are not nodes", platform::makeRect(-15, -25, 10, 10), {}, {}},
        {"one node per graphic", platform::makeRect(0, -5, 20, 10), {{7, 2}}, {{7, 2}}},
    };
    for (const Case& test : cases) {
        std::vector<VLDNode> nodes = test.before;
        narrow->selectNodes(&nodes, test.rect);
        EXPECT_EQ(nodes, test.after) << test.name;
    }
}

TEST_F(RotatedRectTest, KnobDragsResizeInTheRectsFrameAndTheReverseDragUndoesThem) {
    // A rect 80 by 40 at 30 degrees about (100, 100); drags and expectations in its own frame.
    const double angle = 30 * kOneDegree;
    const Point c{100, 100};
    const platform::ModifierFlags shift = platform::kShiftKeyFlag;
    struct Case {
        const char* name;
        std::int64_t knob;
        // Unlocked, the opposite corner or side stays put. Locked, the centre stays and the size
        // changes by twice the drag: 10 by 10 on a corner turns 80 by 40 into 100 by 60.
        bool centreLocked;
        platform::ModifierFlags flags;
        Point drag;
        // The knob under the mouse after the drag. Once it crosses the opposite side its name has
        // to change: knob 8 at (40, 20) dragged by (0, -50) ends at (40, -30), above the top edge
        // at -20, and is now the upper right, 3. The height is then the distance between the two,
        // 10.
        std::int64_t next;
        double width, height;
        // Relative to the rect's first centre and in its own frame. From the opposite corner the
        // centre moves by half the drag.
        Point centre;
        // How far the knob really went, which differs from the drag when a side drops the part
        // across its axis or Shift makes a square.
        Point applied;
        // False for the squares: the way back is dragged with the same flags, so Shift would make
        // another square instead of 80 by 40.
        bool undoes;
    };
    // Shift takes the mean of both spans as the side. About the locked centre the corner is
    // dragged to (50, 30), the mean is 40, so the corner goes to (40, 40) and the side is 80. From
    // the opposite corner (-40, -20) the spans are 90 and 45, the mean 67.5, and the corner ends
    // at (27.5, 47.5), which is (-12.5, 27.5) from its start.
    const Case cases[] = {
        {"a corner spans from the opposite one", 8, false, 0, {10, 5}, 8, 90, 45, {5, 2.5}, {10, 5}, true},
        {"past the top edge as the upper right", 8, false, 0, {0, -50}, 3, 80, 10, {0, -25}, {0, -50}, true},
        {"past the left edge as the lower left",
         8,
         false,
         0,
         {-100, 0},
         6,
         20,
         40,
         {-50, 0},
         {-100, 0},
         true},
        {"past both sides as the opposite corner",
         1,
         false,
         0,
         {100, 60},
         8,
         20,
         20,
         {50, 30},
         {100, 60},
         true},
        {"about the locked centre", 8, true, 0, {10, 10}, 8, 100, 60, {}, {10, 10}, true},
        {"a square about the locked centre", 8, true, shift, {10, 10}, 8, 80, 80, {}, {0, 20}, false},
        {"a square from the opposite corner",
         8,
         false,
         shift,
         {10, 5},
         8,
         67.5,
         67.5,
         {-6.25, 13.75},
         {-12.5, 27.5},
         false},
        {"a side moves along its axis only", 5, false, 0, {10, 7}, 5, 90, 40, {5, 0}, {10, 0}, true},
        {"a side past the opposite one", 5, false, 0, {-100, 0}, 4, 20, 40, {-50, 0}, {-100, 0}, true},
        {"a side about the locked centre", 2, true, 0, {3, -10}, 2, 80, 60, {}, {0, -10}, true},
        {"a side past the locked centre", 7, true, 0, {0, -50}, 2, 80, 60, {}, {0, -50}, true},
    };
    for (const Case& test : cases) {
        const Ref<VLDRotatedRect> rect = rotated(c, 80, 40, angle, test.centreLocked);
        rect->setGraphicDocument(&doc);
        // Read before the drag, since the same knob may have another place or another number after
        // it.
        const Point start = rect->pointForKnob(test.knob);
        // Goes in as the wanted drag in the drawing's frame and comes back as the one applied. A
        // caller must keep the changed value, as undo needs it.
        Point vector = turnedBy(test.drag, angle);
        const std::int64_t next = rect->resizeByMovingKnob(test.knob, &vector, test.flags);
        EXPECT_EQ(next, test.next) << test.name;
        EXPECT_NEAR(rect->widthRotatedRect(), test.width, kParameterTolerance) << test.name;
        EXPECT_NEAR(rect->heightRotatedRect(), test.height, kParameterTolerance) << test.name;
        EXPECT_TRUE(samePoint(rect->centerRotatedRect(), c + turnedBy(test.centre, angle)))
            << test.name << ": " << pointShown(rect->centerRotatedRect());
        EXPECT_TRUE(samePoint(vector, turnedBy(test.applied, angle)))
            << test.name << ": " << pointShown(vector);
        // The drag goes on from the knob answered, which is where the vector took the old one.
        EXPECT_TRUE(samePoint(rect->pointForKnob(next), start + vector)) << test.name;
        EXPECT_NEAR(rect->angleRotatedRect(), angle, kParameterTolerance) << test.name;
        // Element 2 of the outline ends at the bottom right corner, so the path and the parameters
        // have to agree after the drag.
        EXPECT_TRUE(samePoint(rect->bezPath()->elementEndPoint(2), rect->pointForKnob(kKnobBottomRight)))
            << test.name << ": the path is rebuilt";
        if (!test.undoes)
            continue;
        // The view's undo drags the knob it ended with back by the vector it applied.
        Point back = Point{} - vector;
        // The undo has to end on the knob the drag began with as well, so that a crossing is taken
        // back in number and not just in size.
        EXPECT_EQ(rect->resizeByMovingKnob(next, &back, test.flags), test.knob) << test.name;
        EXPECT_NEAR(rect->widthRotatedRect(), 80, kParameterTolerance) << test.name;
        EXPECT_NEAR(rect->heightRotatedRect(), 40, kParameterTolerance) << test.name;
        EXPECT_TRUE(samePoint(rect->centerRotatedRect(), c)) << test.name;
    }
}

TEST_F(RotatedRectTest, DraggedPointsSnapToTheGridFirst) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    const Ref<VLDRotatedRect> rect = rotated({50, 50}, 40, 20, 0, false);
    rect->setGraphicDocument(&doc);
    Point vector{13, 4};
    EXPECT_EQ(rect->resizeByMovingKnob(kKnobBottomRight, &vector, 0), kKnobBottomRight);
    // (70, 60) + (13, 4) snaps to (80, 60).
    EXPECT_TRUE(samePoint(vector, {10, 0})) << pointShown(vector);
    // The corner (30, 40) stays because the centre is not locked. Dragging to x = 80 gives a width
    // of 50 and a centre halfway between them, at 55.
    EXPECT_NEAR(rect->widthRotatedRect(), 50, kParameterTolerance);
    EXPECT_TRUE(samePoint(rect->centerRotatedRect(), {55, 50}));
}

TEST_F(RotatedRectTest, TheAngleHandleTurnsTheRectInFifteenDegreeStepsWithShiftAndUndoes) {
    const double angle = 30 * kOneDegree;
    const Point c{100, 100};
    struct Case {
        const char* name;
        double towardDegrees;
        platform::ModifierFlags flags;
        double degrees;
    };
    // Results are kept from 0 up to below 360, so -20 reads as 340. With Shift, 97 / 15 is about
    // 6.5 and just under it, giving 6 steps or 90 degrees; 53 / 15 is about 3.53, giving 4 steps
    // or 60. 358 rounds to 360, which must read as 0.
    const Case cases[] = {
        {"freely", 100, 0, 100},
        {"across the zero direction", -20, 0, 340},
        {"Shift rounds to the nearest step", 97, platform::kShiftKeyFlag, 90},
        {"Shift rounds up too", 53, platform::kShiftKeyFlag, 60},
        {"a full turn is no turn", 358, platform::kShiftKeyFlag, 0},
    };
    for (const Case& test : cases) {
        const Ref<VLDRotatedRect> rect = rotated(c, 80, 40, angle);
        rect->setGraphicDocument(&doc);
        const Point handle = rect->angleHandlePoint();
        // Dragged to twice the handle's distance: only the direction counts.
        Point vector = pointAtAngle(c, test.towardDegrees * kOneDegree, 60) - handle;
        EXPECT_EQ(rect->resizeByMovingKnob(VLDRotatedRect::kAngleKnob, &vector, test.flags),
                  VLDRotatedRect::kAngleKnob)
            << test.name;
        EXPECT_NEAR(rect->angleRotatedRect(), test.degrees * kOneDegree, kParameterTolerance) << test.name;
        // The vector comes back as the handle's real move along its circle, not the mouse's, so
        // adding it to the old place gives the new one at distance 30.
        EXPECT_TRUE(samePoint(handle + vector, pointAtAngle(c, test.degrees * kOneDegree, 30))) << test.name;
        EXPECT_NEAR(rect->widthRotatedRect(), 80, kParameterTolerance) << test.name;
        EXPECT_NEAR(rect->heightRotatedRect(), 40, kParameterTolerance) << test.name;
        EXPECT_TRUE(samePoint(rect->centerRotatedRect(), c)) << test.name;
        EXPECT_TRUE(
            samePoint(rect->pointForKnob(kKnobTopLeft), c + turnedBy({-40, -20}, test.degrees * kOneDegree)))
            << test.name;

        Point back = Point{} - vector;
        // Without Shift, so the way back depends on the returned vector alone and not on 30
        // degrees being one of the steps.
        rect->resizeByMovingKnob(VLDRotatedRect::kAngleKnob, &back, 0);
        EXPECT_NEAR(rect->angleRotatedRect(), angle, kParameterTolerance) << test.name << ": undone";
    }

    // With guide lines snapping, the handle's point goes through the grid pair without its grid.
    doc.grid.guidelines = true;
    const Ref<VLDRotatedRect> rect = rotated(c, 80, 40, angle);
    rect->setGraphicDocument(&doc);
    Point vector{0, 5};
    rect->resizeByMovingKnob(VLDRotatedRect::kAngleKnob, &vector, 0);
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(doc.grid.requests.empty());
    EXPECT_EQ(doc.grid.requests.back(), kSnapRequestNoGrid);
}

TEST_F(RotatedRectTest, RotatedOvalKnobsAreTheRectsAndItsDragsRebuildTheEllipse) {
    const double angle = 45 * kOneDegree;
    const Ref<VLDRotatedOval> oval = rotated<VLDRotatedOval>({100, 100}, 100, 40, angle);
    oval->setGraphicDocument(&doc);
    EXPECT_EQ(oval->nKnobs(), 9);
    // The handle follows the width as on the rect: 0.375 * 100 = 37.5 along the axis.
    EXPECT_TRUE(
        samePoint(oval->pointForKnob(VLDRotatedRect::kAngleKnob), pointAtAngle({100, 100}, angle, 37.5)));
    EXPECT_EQ(oval->knobUnderPoint(oval->pointForKnob(VLDRotatedRect::kAngleKnob)),
              VLDRotatedRect::kAngleKnob);

    // Knob 5 outward by 20 about the locked centre: the long axis grows to 140, the ellipse with it.
    Point vector = turnedBy({20, 0}, angle);
    EXPECT_EQ(oval->resizeByMovingKnob(kKnobRightCenter, &vector, 0), kKnobRightCenter);
    EXPECT_NEAR(oval->widthRotatedRect(), 140, kParameterTolerance);
    // The ellipse starts at the end of its long axis, half of 140 from the centre, so this point
    // shows that the path was rebuilt.
    EXPECT_TRUE(samePoint(oval->bezPath()->elementEndPoint(0), pointAtAngle({100, 100}, angle, 70)))
        << pointShown(oval->bezPath()->elementEndPoint(0));

    // The handle moved out with the width, to 0.375 * 140 = 52.5. The target is straight below the
    // centre, since y grows downwards.
    Point turn = pointAtAngle({100, 100}, 90 * kOneDegree, 52.5) - oval->angleHandlePoint();
    EXPECT_EQ(oval->resizeByMovingKnob(VLDRotatedRect::kAngleKnob, &turn, platform::kShiftKeyFlag),
              VLDRotatedRect::kAngleKnob);
    EXPECT_NEAR(oval->angleRotatedRect(), 90 * kOneDegree, kParameterTolerance);
    // 90 degrees is a whole number of 15-degree steps, so Shift keeps it, and the axis end lies 70
    // below (100, 100).
    EXPECT_TRUE(samePoint(oval->bezPath()->elementEndPoint(0), {100, 170}));
    EXPECT_EQ(oval->className(), VLDRotatedOval::kClassName);
}

TEST_F(RotatedRectTest, FlipsTurnTheAngleInPlaceAndKeepTheClass) {
    struct Case {
        std::int32_t spec;
        double degrees;
    };
    // From 30 degrees; the quarter turns give the same outline half a turn apart.
    const Case cases[] = {{kFlipHorizontal, 150},
                          {kFlipVertical, 330},
                          {kFlipPlus90, 120},
                          {kFlipMinus90, 300},
                          {kFlipBoth, 210}};
    for (const Case& test : cases) {
        const Ref<VLDRotatedOval> oval = rotated<VLDRotatedOval>({100, 100}, 80, 40, 30 * kOneDegree);
        EXPECT_TRUE(oval->acceptsFlipWithFlipSpec(test.spec));
        // No swap is needed, and the flip answers the same object: a caller keeps its graphic, and
        // the class cannot be lost on the way.
        EXPECT_FALSE(oval->flipRequiresSwap(test.spec));
        EXPECT_EQ(oval->flipWithFlipSpec(test.spec).get(), oval.get()) << test.spec;
        EXPECT_NEAR(oval->angleRotatedRect(), test.degrees * kOneDegree, kParameterTolerance) << test.spec;
        EXPECT_TRUE(samePoint(oval->centerRotatedRect(), {100, 100})) << test.spec;
        EXPECT_EQ(oval->widthRotatedRect(), 80) << test.spec;
        // The path's start sits at the end of the long axis, 40 out. It tells 30 degrees from 210,
        // which the outline as a whole would not.
        EXPECT_TRUE(samePoint(oval->bezPath()->elementEndPoint(0),
                              pointAtAngle({100, 100}, test.degrees * kOneDegree, 40)))
            << test.spec;
    }
    // Scaling x and y differently would in general turn a tilted rect into a slanted
    // parallelogram, which a width, a height and one angle cannot describe. Equal scaling keeps
    // the shape, so that one is accepted.
    EXPECT_FALSE(platform::make<VLDRotatedRect>()->acceptsScalingTransform());
    EXPECT_TRUE(platform::make<VLDRotatedRect>()->acceptsUniformScalingTransform());
}

TEST_F(RotatedRectTest, ReadoutAndAngleHandleArc) {
    const Ref<VLDRotatedRect> rect = rotated({0, 0}, 100, 40, 0);
    rect->setGraphicDocument(&doc);
    VLDGraphic::TapeMarkInfo info{};
    // The answer depends on what lies under the point: the top middle, the right middle, the angle
    // handle at 37.5, or nothing. The three knobs each put their value in a slot of their own.
    EXPECT_EQ(rect->prepareEditingCursorTapePoint({0, -20}, &info), 99323);
    EXPECT_EQ(info[0], 100);
    EXPECT_EQ(rect->prepareEditingCursorTapePoint({50, 0}, &info), 99324);
    EXPECT_EQ(info[1], 40);
    EXPECT_EQ(rect->prepareEditingCursorTapePoint({37.5, 0}, &info), 99327);
    EXPECT_EQ(info[2], 0);
    EXPECT_EQ(rect->prepareEditingCursorTapePoint({200, 0}, &info), 99325);

    struct Case {
        double width, height, span;
    };
    // Half handle width 2: the arc is left out while 0.375 of the height is below 4.
    const Case cases[] = {
        {100, 40, std::atan(0.4) / kOneDegree / 1.8},
        {100, 10, 0},
        {100, 100, 25},
        {10, 100, 30},
    };
    for (const Case& test : cases) {
        const Ref<VLDRotatedRect> sized = rotated({0, 0}, test.width, test.height, 0);
        sized->setGraphicDocument(&doc);
        EXPECT_NEAR(sized->angleHandleSpanDegrees(), test.span, 1e-9) << test.width << " by " << test.height;
    }
}

TEST_F(RotatedRectTest, ParametersAreStoredUnderTheirKeysAndReadBack) {
    const Ref<VLDRotatedRect> rect = rotated({100, 50}, 80, 40, 30 * kOneDegree);
    const platform::PlistValue list = rect->propertyListRepresentation();
    // The list keeps degrees although the parameter is in radians, so both writing and reading
    // have to convert.
    EXPECT_EQ(list["AngleRotatedRect"].stringValue(), "30");
    EXPECT_EQ(list["WidthRotatedRect"].stringValue(), "80");
    EXPECT_EQ(list["HeightRotatedRect"].stringValue(), "40");
    EXPECT_TRUE(list["CenterRotatedRect"].isDictionary());

    // Gives a null reference when the list does not yield a rotated rect or a subclass. The result
    // holds a reference of its own, because the local one ends with the call.
    const auto readBack = [](const platform::PlistValue& stored) {
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        return Ref<VLDRotatedRect>::retaining(dynamic_cast<VLDRotatedRect*>(read.get()));
    };
    const Ref<VLDRotatedRect> back = readBack(list);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePoint(back->centerRotatedRect(), {100, 50}));
    EXPECT_NEAR(back->angleRotatedRect(), 30 * kOneDegree, kParameterTolerance);
    EXPECT_EQ(back->widthRotatedRect(), 80);
    EXPECT_EQ(back->heightRotatedRect(), 40);
    EXPECT_TRUE(samePoint(back->pointForKnob(kKnobBottomRight), rect->pointForKnob(kKnobBottomRight)));

    // The compact form keeps the centre as a point string.
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    const platform::PlistValue compact = rect->propertyListRepresentation();
    // The setting is shared beyond this test, so it is put back right after the write. The compact
    // list is then read in the default form, which must understand it too.
    setReverseCompatible(kReverseCompatibleDefault);
    EXPECT_EQ(compact["CenterRotatedRect"].stringValue(), "{100, 50}");
    EXPECT_TRUE(samePoint(readBack(compact)->centerRotatedRect(), {100, 50}));

    // A list without the keys reads them from the stored corners; a rotated oval from its axis ends.
    for (const Ref<VLDRotatedRect>& shape :
         {Ref<VLDRotatedRect>(rect),
          Ref<VLDRotatedRect>(rotated<VLDRotatedOval>({100, 50}, 80, 40, 30 * kOneDegree))}) {
        // Written in full first and then stripped of the four parameters, so the outline is what
        // is left to read them from.
        platform::PlistValue older = shape->propertyListRepresentation();
        for (const char* key :
             {"CenterRotatedRect", "AngleRotatedRect", "WidthRotatedRect", "HeightRotatedRect"})
            older.mutableDictionary()->remove(key);
        const Ref<VLDRotatedRect> old = readBack(older);
        ASSERT_TRUE(old);
        EXPECT_TRUE(samePoint(old->centerRotatedRect(), {100, 50})) << shape->className();
        // Worked out from stored corner or axis points, hence a tolerance where the read with its
        // keys compares sizes exactly.
        EXPECT_NEAR(old->angleRotatedRect(), 30 * kOneDegree, kParameterTolerance) << shape->className();
        EXPECT_NEAR(old->widthRotatedRect(), 80, kParameterTolerance) << shape->className();
        EXPECT_NEAR(old->heightRotatedRect(), 40, kParameterTolerance) << shape->className();
    }

    // A key that does not read as a finite number leaves its parameter as the path gave it.
    platform::PlistValue broken = list;
    // The outline in the list still describes a width of 80, and the bad value must not replace
    // it.
    broken.mutableDictionary()->set("WidthRotatedRect", platform::PlistValue::real(std::nan("")));
    EXPECT_NEAR(readBack(broken)->widthRotatedRect(), 80, kParameterTolerance);
}

TEST_F(RotatedRectTest, RotatedOvalIsDrawnTurnedAndWithItsAngleHandle) {
    const double angle = 30 * kOneDegree;
    const Ref<VLDRotatedOval> oval = rotated<VLDRotatedOval>({60, 60}, 100, 40, angle);
    oval->setGraphicDocument(&doc);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*oval->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0, 0, 1));
    style->setDrawsLine(true);
    style->setLineWidth(2);
    style->setLineColor(platform::Color::calibratedRGB(1, 0, 0));
    oval->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    // 120 by 120 points at 3 pixels per point; probes are in points.
    TestCanvas canvas(360, 360, 3);
    oval->drawWithRect(*canvas.context, platform::makeRect(0, 0, 120, 120),
                       VLDColorModification::noColorMod());
    oval->drawHandlesInView(*canvas.context);
    canvas.keep("rotated-oval");

    // Goes from points to whole pixels: (60, 60) becomes (180, 180).
    const auto probe = [](Point p) {
        return std::pair{static_cast<int>(3 * p.x), static_cast<int>(3 * p.y)};
    };
    // Inside along the long axis, turned by the angle: filled.
    for (double along : {-40.0, -20.0, 20.0}) {
        const auto [x, y] = probe(Point{60, 60} + turnedBy({along, 0}, angle));
        EXPECT_GT(canvas.blue(x, y), 200) << along;
        EXPECT_LT(canvas.red(x, y), 50) << along;
    }
    // Beyond the short axis, and where the axis-aligned oval would reach: empty.
    const auto [ax, ay] = probe(Point{60, 60} + turnedBy({0, 30}, angle));
    EXPECT_EQ(canvas.alpha(ax, ay), 0);
    // 45 to the right would be inside an oval that was not turned, whose half width is 50. In the
    // turned frame it is about 22.5 across the axis, past the half height of 20, so colour here
    // would mean the angle was ignored.
    const auto [bx, by] = probe({60 + 45, 60});
    EXPECT_EQ(canvas.alpha(bx, by), 0);
    // The outline at the end of the long axis.
    const auto [ex, ey] = probe(Point{60, 60} + turnedBy({50, 0}, angle));
    EXPECT_GT(canvas.red(ex, ey) + canvas.alpha(ex, ey), 0);
}

// Creation with the mouse

namespace {

// A move with no button down, which is what the second phase of the creation follows for the
// height.
inline Step rotatedRectMoved(Point at) {
    return {platform::EventType::mouseMoved, at};
}

// A view that shows the drawing within visible.
class VisibleFakeView : public FakeView {
public:
    // The creation stops following the mouse outside this area, so a script can leave the drawing
    // by going to a point such as (300, 300).
    platform::Rect graphicVisibleRect() const override { return visible; }
    platform::Rect visible = platform::makeRect(0, 0, 200, 200);
};

class RotatedRectCreationTest : public PathCreationScript {
protected:
    // The view shares the document and the event source of the base class, so the steps a script
    // queues are the ones the creation loops read.
    RotatedRectCreationTest() {
        graphic = platform::make<VLDRotatedRect>();
        visibleView.doc = &doc;
        visibleView.events = &source;
    }
    // The cast is unchecked and looks at the current graphic, so a test may put in a rect or a
    // subclass such as the rotated oval, but nothing else.
    VLDRotatedRect& rect() { return static_cast<VLDRotatedRect&>(*graphic); }

    VisibleFakeView visibleView;
};

} // namespace

TEST_F(RotatedRectCreationTest, ADragSetsCentreAngleAndWidthAndTheFreeMouseTheHeight) {
    // Dragged 50 along (0.6, 0.8); the height point lies 20 across the width axis from its end (130, 140).
    // Every script ends the creation itself: a script that runs out ends the loops after it too.
    struct Case {
        const char* name;
        double zoom;
        std::vector<Step> steps;
        // What the creation answers: false when the rect is too small to keep. The parameters are
        // checked in that case as well.
        bool made;
        // The first phase sets the width to twice the distance from the centre and the height to
        // 0.75 of that; the second replaces the height by twice the mouse's distance from the
        // width axis.
        double width, height, degrees;
    };
    // About 53.13 degrees, the direction from (100, 100) to (130, 140).
    const double along = std::atan2(0.8, 0.6) / kOneDegree;
    // For (114, 152) the distance from the axis is 0.6 * 52 - 0.8 * 14 = 20, so the height is 40;
    // (131, 140) gives 0.8, and the minimum of 12 holds. A click makes 12 by 9, which at zoom 50
    // is too small to keep. With Shift, atan2(41, 30) is about 53.8 degrees and goes to 60. The
    // press at (0, 0) ends the second phase without setting a height, as the 75 shows.
    const Case cases[] = {
        {"two phases",
         100,
         {drag({130, 140}), up({130, 140}), rotatedRectMoved({114, 152}), down({114, 152})},
         true,
         100,
         40,
         along},
        {"a height below the minimum",
         100,
         {drag({130, 140}), up({130, 140}), rotatedRectMoved({131, 140}), down({0, 0})},
         true,
         100,
         12,
         along},
        {"only the first phase", 100, {drag({130, 140}), up({130, 140}), down({0, 0})}, true, 100, 75, along},
        {"a click makes the smallest rect", 100, {up({100, 100}), down({0, 0})}, true, 12, 9, 0},
        {"too small on screen", 50, {up({100, 100})}, false, 12, 9, 0},
        {"against the x axis", 100, {drag({60, 100}), up({60, 100}), down({0, 0})}, true, 80, 60, 180},
        {"Shift in 15-degree steps",
         100,
         {drag({130, 141}, platform::kShiftKeyFlag),
          {platform::EventType::leftMouseUp, {130, 141}, 1, {}, platform::kShiftKeyFlag},
          down({0, 0})},
         true,
         2 * std::hypot(30, 41),
         1.5 * std::hypot(30, 41),
         60},
        {"the height follows until the mouse leaves the drawing",
         100,
         {drag({130, 140}), up({130, 140}), rotatedRectMoved({114, 152}), rotatedRectMoved({300, 300}), rotatedRectMoved({130, 200})},
         true,
         100,
         40,
         along},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDRotatedRect>();
        // The last script leaves a move unread after the mouse has left the drawing. Steps left
        // over from one case would otherwise be taken as the start of the next.
        source.discardEvents(platform::kAnyEventMask);
        doc.zoom = test.zoom;
        EXPECT_EQ(create({100, 100}, test.steps, &visibleView), test.made) << test.name;
        EXPECT_TRUE(samePoint(rect().centerRotatedRect(), {100, 100})) << test.name;
        EXPECT_NEAR(rect().widthRotatedRect(), test.width, 1e-9) << test.name;
        EXPECT_NEAR(rect().heightRotatedRect(), test.height, 1e-9) << test.name;
        EXPECT_NEAR(rect().angleRotatedRect(), test.degrees * kOneDegree, 1e-9) << test.name;
        // The flag for the first phase has to be down again however the creation ended, also after
        // the one that made nothing.
        EXPECT_FALSE(rect().firstCreateStep()) << test.name;
        EXPECT_TRUE(rect().vldLock()->centerLock()) << test.name;
        EXPECT_TRUE(samePoint(rect().bezPath()->elementEndPoint(2), rect().pointForKnob(kKnobBottomRight)))
            << test.name;
    }
}

TEST_F(RotatedRectCreationTest, ThePressAndTheDragSnapAndTheRotatedOvalIsCreatedTheSameWay) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    graphic = platform::make<VLDRotatedOval>();
    // With a grid of 10 the press goes to (100, 100) and the drag to (130, 100), which makes the
    // width 2 * 30 and the angle 0. Unsnapped, the press and the drag would give a slightly tilted
    // axis.
    ASSERT_TRUE(create({103, 98}, {drag({128, 102}), up({128, 102}), rotatedRectMoved({130, 118}), down({0, 0})}));
    EXPECT_EQ(rect().centerRotatedRect(), (Point{100, 100}));
    EXPECT_NEAR(rect().widthRotatedRect(), 60, 1e-9);
    EXPECT_NEAR(rect().angleRotatedRect(), 0, 1e-9);
    // The height point (130, 120) lies 20 below the width axis's end.
    EXPECT_NEAR(rect().heightRotatedRect(), 40, 1e-9);
    EXPECT_EQ(rect().bezPath()->elementCount(), 43) << "the ellipse of the rect";
    EXPECT_FALSE(doc.tape.points.empty());
}
