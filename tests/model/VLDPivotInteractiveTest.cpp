/*
 * Exercises a group graphic that turns about a movable pivot, using member shapes with known rects
 * so that each expected point can be worked out by hand. Tests that need no page build a bare
 * group through pivotGroup, while those that drag, hit or draw handles use PivotInDocument, which
 * ties the group to a fake document recording snap requests and presented errors. A thread through
 * the tests is that the pivot is a fraction of the unturned members' rect, while points on the
 * page are seen through the turn. Drag vectors go in as the mouse's movement and come back as the
 * movement really made.
 */
#include "model/VLDPivotInteractive.h"
#include "model/ShapeGraphic.h"

#include "attributes/VLDGridRef.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"
#include "platform/RecordingGraphicsContext.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

// A namespace of its own: the test programs build their files together.
namespace pivottest {

// Handed to the knob drags as their modifier flags; a drag passed 0 instead goes through the
// document's snapping.
constexpr std::uint64_t kShift = 0x20000;
constexpr double kPiRadians = std::numbers::pi;

// A member that moves with its group: the rect it is made of shifts, and its caches follow through
// didMoveWithVector.
class MovingShape : public ShapeGraphic {
public:
    // Shifts the origin and leaves the size alone, so fractions measured on the member keep their
    // meaning after a move.
    void moveBy(Point vector) override { shape.origin += vector; }
    // Returns the very object a test assigned to path, not a copy; lines added to it later are
    // seen here too.
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return path; }
};

// The rect is written before a group takes the shape, so the group sees the final rect when the
// member is added.
Ref<MovingShape> movingShape(const Rect& rect) {
    const Ref<MovingShape> made = platform::make<MovingShape>();
    made->shape = rect;
    return made;
}

// The group has no document. Members are added one by one in the order of the rects, so
// groupArray()[0] is the shape made from the first rect, which the later downcasts to MovingShape
// rely on.
Ref<VLDPivotInteractive> pivotGroup(const std::vector<Rect>& rects) {
    const Ref<VLDPivotInteractive> group = platform::make<VLDPivotInteractive>();
    for (const Rect& rect : rects)
        group->groupAddGraphic(movingShape(rect));
    return group;
}

// The tolerance applies to each axis by itself, not to the distance between the points.
void expectPoint(Point actual, Point expected, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void expectRect(const Rect& actual, const Rect& expected, const std::string& what, double tolerance = 1e-9) {
    expectPoint(actual.origin, expected.origin, what + " origin", tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance) << what;
}

// A pivot group in a document whose half handle width is 4, with its handles drawn once so that they can
// be hit.
struct PivotInDocument {
    // The handle width is fixed and the members are in place before the group learns of the
    // document. The handles are not drawn here: a test that hits them or reads their outline calls
    // drawHandles itself.
    explicit PivotInDocument(const std::vector<Ref<VLDGraphic>>& members) {
        document.controller.halfHandleWidth = 4;
        group->groupAddGraphics(members);
        group->setGraphicDocument(&document);
    }
    // The recorded drawing is thrown away; what counts is what the group remembers of its handles.
    // Call it again after moving the pivot or changing the edit mode, as the knob test does,
    // before hitting handles.
    void drawHandles() {
        platform::RecordingGraphicsContext context;
        group->drawHandlesInView(context);
    }
    // Declared before the group on purpose: members are destroyed in reverse order, so the
    // document the group points to outlives this struct's hold on the group.
    FakeDocument document;
    Ref<VLDPivotInteractive> group = platform::make<VLDPivotInteractive>();
};

// The centre of (0, 0, 100, 50) is (50, 25). A quarter turn swaps the sides to 50 by 100 around
// that same centre, which puts the origin at (50 - 25, 25 - 50) = (25, -25).
TEST(VLDPivotInteractive, TurnsAboutItsPivotAndKeepsTheShapeWhenThePivotMoves) {
    const Ref<VLDPivotInteractive> group = pivotGroup({platform::makeRect(0, 0, 100, 50)});
    EXPECT_EQ(group->pivotRef()->gridRefPosition(), kGridRefUserDefined);
    expectPoint(group->pivotPoint(), {50, 25}, "a new group turns about its centre");

    group->setPivotAngle(kPiRadians / 2);
    expectRect(group->hiddenBounds(), platform::makeRect(25, -25, 50, 100),
               "a quarter turn about the centre");
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9);
    group->setPivotAngle(kPiRadians / 2);
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9) << "the same angle again changes nothing";
    // setPivotAngle sets an absolute angle, whereas this call is relative: 90 - 45 leaves 45
    // degrees. The next line goes back to 90 for the pivot move.
    group->setRotationRadians(-kPiRadians / 4);
    EXPECT_NEAR(group->rotationDegrees(), 45, 1e-9) << "setRotationRadians adds to the turn";
    group->setPivotAngle(kPiRadians / 2);

    // The pivot moves to the members' top left corner; the turned shape stays where the user sees it,
    // and the pivot lands where the turn had put that corner.
    const Point turnedCorner = group->pivotRotation().transformPoint(group->masterHiddenRect().origin);
    const Rect before = group->hiddenBounds();
    // Turned about (50, 25), the corner (0, 0) lies at (75, -25). Storing the new fraction alone
    // would make the same angle act about another point and the shape would jump, so the group has
    // to make up for it.
    group->applyPivotRef({0, 0});
    expectRect(group->hiddenBounds(), before, "the turned shape stays", 1e-9);
    expectPoint(group->pivotPoint(), turnedCorner, "the pivot on the turned corner");

    // The across fraction counts from the centre, but the stored grid point counts from the left
    // edge, hence 0.3 + 0.5 = 0.8. Mixing up the two scales would shift the pivot by half the
    // width.
    group->setPivotRefAcrossFract(0.3);
    EXPECT_NEAR(group->pivotRef()->gridRefPoint().x, 0.8, 1e-12);
    EXPECT_NEAR(group->pivotRefAcrossFract(), 0.3, 1e-12);
    expectRect(group->hiddenBounds(), before, "still in place after the fraction setter", 1e-9);
}

TEST(VLDPivotInteractive, ModesCopiesAndNames) {
    const Ref<VLDPivotInteractive> group = pivotGroup({platform::makeRect(0, 0, 10, 10)});
    EXPECT_EQ(group->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFixed);
    // Free has no stored form of its own here, so a caller that sets it must expect to read Solid
    // back.
    group->setGroupEdit(kGroupEditFree);
    EXPECT_EQ(group->groupEdit(), kGroupEditSolid) << "anything but Fixed is stored as Solid";
    group->setGroupEdit(kGroupEditFixed);
    EXPECT_EQ(group->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditFixed);
    EXPECT_EQ(group->preferredTouchBar(), "com.velonmar.rotate.select.one.touchbarID");
    EXPECT_EQ(VLDPivotInteractive::typeNameForMenu(), "Pivot - Rotate");

    group->applyPivotRef({0.25, 0.75});
    const Ref<VLDGraphic> copied = group->copy();
    auto* copy = dynamic_cast<VLDPivotInteractive*>(copied.get());
    ASSERT_NE(copy, nullptr);
    // Compares addresses, not fractions. Since both groups hold one object, changing that object
    // in place would move both pivots; a new pivot needs a new reference.
    EXPECT_EQ(copy->pivotRef().get(), group->pivotRef().get()) << "references are shared";
}

TEST(VLDPivotInteractive, ShiftSnapsPivotFractionsToQuarters) {
    struct Case {
        double fraction;
        double expected;
    };
    // The fraction is rounded in units of a quarter: 0.38 * 4 = 1.52 goes to 2, giving 0.5. The
    // halfway value 0.125 goes up to 0.25. There is no clamping to the range 0 to 1, since a pivot
    // may lie outside the members: 1.2 gives 1.25.
    const Case cases[] = {{0.3, 0.25}, {0.38, 0.5}, {-0.1, 0}, {1.2, 1.25}, {0.125, 0.25}, {0.5, 0.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(VLDPivotInteractive::quarterStepFraction(c.fraction), c.expected) << c.fraction;
}

TEST(VLDPivotInteractive, PivotDragSnapsInQuartersAndKeepsTheTurnedShape) {
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 40))});
    VLDPivotInteractive& group = *fixture.group;
    group.setPivotAngle(kPiRadians / 2);
    const Rect before = group.hiddenBounds();
    const Point start = group.pivotPoint();

    // On the page the group is turned a quarter: a drag down the page runs along the members' x axis.
    Point vector{0, 33};
    // The pivot starts at 50 of 100 across; 33 more makes 0.83, which snaps to 0.75. That is 25
    // past the centre, so the vector is rewritten from (0, 33) to (0, 25).
    EXPECT_EQ(group.resizeByMovingKnob(VLDPivotInteractive::kKnobPivot, &vector, kShift),
              VLDPivotInteractive::kKnobPivot);
    expectPoint(group.pivotRef()->gridRefPoint(), {0.75, 0.5}, "0.83 across goes to the nearest quarter");
    expectRect(group.hiddenBounds(), before, "the turned shape stays", 1e-9);
    expectPoint(vector, {0, 25}, "the vector the pivot really made");
    expectPoint(group.pivotPoint(), start + vector, "the pivot moved by the vector");
    EXPECT_TRUE(fixture.document.grid.requests.empty()) << "Shift skips the snap engine";

    // Without Shift the document's snap engine moves the vector first.
    fixture.document.grid.gridOn = true;
    fixture.document.grid.grid = 10;
    const Point from = group.pivotPoint();
    // Dragging back up from (50, 45) aims at (50, 31), a point off the grid of 10, so snapping has
    // something to do.
    vector = {0, -14};
    group.resizeByMovingKnob(VLDPivotInteractive::kKnobPivot, &vector, 0);
    EXPECT_EQ(fixture.document.grid.requests.size(), 1U);
    // The expected point comes from the fake grid itself, given the same target. This checks that
    // the drag asks the grid once and obeys its answer, not the grid's own arithmetic.
    expectPoint(group.pivotPoint(), fixture.document.grid.snapped(from + Point{0, -14}, 0), "snapped pivot",
                1e-9);
}

TEST(VLDPivotInteractive, PivotDragOnATinyGroupReportsAnErrorAndChangesNothing) {
    // The width of 0.3 is too small to divide by when a movement is turned into a fraction; the
    // height of 20 shows that one narrow side is enough to refuse the drag.
    PivotInDocument fixture({movingShape(platform::makeRect(10, 10, 0.3, 20))});
    VLDPivotInteractive& group = *fixture.group;
    // Held so that its address can be compared afterwards: the refused drag must not even replace
    // the reference by an equal one.
    const Ref<const VLDGridRef> pivot = group.pivotRef();
    Point vector{5, 5};
    group.resizePivotByMovingKnob(VLDPivotInteractive::kKnobPivot, &vector, kShift);
    ASSERT_EQ(fixture.document.controller.presentedErrors.size(), 1U);
    EXPECT_EQ(fixture.document.controller.presentedErrors[0]->code(), divideByZeroError()->code());
    EXPECT_EQ(group.pivotRef().get(), pivot.get());
    // The vector is cleared to (0, 0), so a caller that follows it does not move anything by the
    // 5, 5 it asked for.
    expectPoint(vector, {}, "no movement to follow");
}

// With the pivot on the corner (0, 0), the handle at (100, 50) lies at about 26.6 degrees. Dragged
// to (80, 70) it lies at about 41.2 degrees, a turn of some 14.6, close to the 15 degree step.
TEST(VLDPivotInteractive, CornerDragsTurnAboutThePivotWithShiftSteps) {
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 50))});
    VLDPivotInteractive& group = *fixture.group;
    group.applyPivotRef({0, 0});
    const Point pivot = group.pivotPoint();
    // Knob 11, the bottom right corner, dragged a little along the turn.
    Point vector{-20, 20};
    group.resizeByMovingKnob(11, &vector, kShift);
    const double degrees = group.rotationDegrees();
    // std::remainder gives the signed distance to the nearest multiple, so 14.9999999999 passes as
    // well; fmod would answer almost 15 for it.
    EXPECT_NEAR(std::remainder(degrees, 15), 0, 1e-9) << degrees;
    // Zero is a multiple of 15 too, so without this check a drag that turned nothing would pass.
    EXPECT_NE(degrees, 0);
    expectPoint(group.pivotPoint(), pivot, "the pivot stays");
    // The handle ends on the snapped angle and not under the mouse, so the vector must have been
    // rewritten from (-20, 20) to the corner's real movement.
    expectPoint(group.pointForKnob(11), Point{100, 50} + vector, "the vector is the corner's own move", 1e-9);
    expectPoint(group.pointForKnob(9), pivot, "the top left corner is the pivot");
}

TEST(VLDPivotInteractive, OutsideTransformsAndFlipsAreBakedIntoTheMembers) {
    const Ref<VLDPivotInteractive> flat = pivotGroup({platform::makeRect(0, 0, 100, 50)});
    flat->applyPivotRef({0.2, 0.5});
    const Rect members = flat->hiddenBounds();
    // The flip works in place and returns the group itself. Mirroring takes x to 100 - x, so the
    // pivot goes from 20 to 80 and its fraction from 0.2 to 1 - 0.2 = 0.8.
    EXPECT_EQ(flat->flipWithFlipSpec(kFlipHorizontal).get(), flat.get());
    expectRect(flat->hiddenBounds(), members, "flipped about the centre");
    EXPECT_NEAR(flat->pivotRef()->gridRefPoint().x, 0.8, 1e-12) << "the pivot stays on the members";

    // The small second member makes the group lopsided, 130 by 50, with the pivot at (13, 45), so
    // a flip that missed a member or the pivot would show in the results.
    const Ref<VLDPivotInteractive> turned =
        pivotGroup({platform::makeRect(0, 0, 100, 50), platform::makeRect(120, 0, 10, 10)});
    turned->applyPivotRef({0.1, 0.9});
    turned->setPivotAngle(kPiRadians / 2);
    const Rect seen = turned->hiddenBounds();
    const Point pivotSeen = turned->pivotPoint();
    // After this flip the group's own transform must be the identity: the members now hold the
    // turn, and keeping it in the transform too would apply it twice.
    turned->flipWithFlipSpec(kFlipBoth);
    ASSERT_TRUE(turned->graphicTransform());
    EXPECT_FALSE(transformIsNotIdentity(turned->graphicTransform()->transformStruct()))
        << "the turn went into the members";
    turned->flipWithFlipSpec(kFlipBoth);
    expectRect(turned->hiddenBounds(), seen, "two flips of both axes look the same", 1e-9);
    // masterHiddenRect is the members' rect without the group's turn. It can equal the rect seen
    // on the page only because no turn is left in the group.
    expectRect(turned->masterHiddenRect(), seen, "the members are turned themselves", 1e-9);
    expectPoint(turned->pivotPoint(), pivotSeen, "the pivot rides on the members", 1e-9);

    VLDAffineTrans shift;
    shift.affineTransform().translateBy(7, -3);
    turned->transformGraphicAndGradientFill(shift);
    expectPoint(turned->pivotPoint(), pivotSeen + Point{7, -3}, "a translation carries the pivot", 1e-9);
}

TEST(VLDPivotInteractive, HitTestsAndDrawsThroughTheTurn) {
    const Ref<VLDPivotInteractive> group = pivotGroup({platform::makeRect(0, 0, 100, 20)});
    auto& member = static_cast<MovingShape&>(*group->groupArray()[0]);
    // hitAnswer is what the member replies to a hit test, so the group's answer is shown to come
    // from its member. The point (50, 10) is the pivot itself and stays put under the turn.
    member.hitAnswer = false;
    EXPECT_FALSE(group->graphicHitPoint({50, 10}, 1));
    member.hitAnswer = true;
    group->setPivotAngle(kPiRadians / 2);
    EXPECT_TRUE(group->graphicHitPoint({50, 10}, 1));

    // A member away from the area drawn is skipped; the drawing is turned and the state restored.
    platform::RecordingGraphicsContext context;
    // The turned shape covers (40, -40, 20, 100), and the area drawn is its top end. The unturned
    // rect (0, 0, 100, 20) does not reach that area, so skipping by unturned bounds would leave
    // the member out.
    group->drawWithRect(context, platform::makeRect(40, -40, 20, 10), VLDColorModification());
    EXPECT_FALSE(context.log().empty());
    // rfind with position 0 looks for a match at the start alone, so this asks whether the first
    // entry begins with "save".
    EXPECT_EQ(context.log().front().rfind("save", 0), 0U) << context.log().front();
}

TEST(VLDPivotInteractive, KnobsAndNestedPivotNumbering) {
    const Ref<VLDPivotInteractive> inner = pivotGroup({platform::makeRect(200, 0, 40, 40)});
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 100)), inner});
    VLDPivotInteractive& group = *fixture.group;
    EXPECT_EQ(group.nKnobs(), 19);
    // A group uses the numbers 1 to 19 for itself, and those of the nested pivot group follow with
    // 19 added: 19 + 19 = 38. Its pivot handle, 13 in its own numbering, is therefore 32 here.
    EXPECT_EQ(group.numberNestedPivotKnobs(), 38);
    fixture.drawHandles();
    EXPECT_EQ(group.knobUnderPoint(inner->pivotPoint()), 32) << "the inner pivot handle is 19 + 13";
    EXPECT_EQ(group.knobUnderPoint(group.pivotPoint()), 13);
    EXPECT_EQ(group.knobUnderPoint(group.pointForKnob(10)), 10);
    EXPECT_EQ(group.knobUnderPoint({50, 150}), 0);
    // These numbers lie within the group's 19 but have no handle; they answer the point (0, 0), so
    // a caller cannot tell them apart from a handle that really lies there.
    for (std::int64_t knob : {1, 8, 14, 19})
        expectPoint(group.pointForKnob(knob), {}, "knob " + std::to_string(knob) + " is not offered");

    // The pivot handle wins over a corner it overlaps.
    group.applyPivotRef({0, 0});
    fixture.drawHandles();
    EXPECT_EQ(group.knobUnderPoint(group.pointForKnob(9)), 13);

    // Solid: nested pivots are neither drawn nor hit.
    group.setGroupEdit(kGroupEditSolid);
    fixture.drawHandles();
    // The same point answered 32 in the Fixed mode. The inner group has not moved, so the mode
    // alone makes the difference.
    EXPECT_EQ(group.knobUnderPoint(inner->pivotPoint()), 0);
}

TEST(VLDPivotInteractive, NestedPivotDragsThroughTheOuterTurn) {
    const Ref<VLDPivotInteractive> inner = pivotGroup({platform::makeRect(200, 0, 40, 40)});
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 100)), inner});
    VLDPivotInteractive& group = *fixture.group;
    group.setPivotAngle(kPiRadians / 2);
    // Snapping is on and the flags are 0, yet the pivot is expected to move by the full 8 rather
    // than onto a grid of 7. The drag has to hold the grid off for its duration and put it back
    // afterwards.
    fixture.document.grid.gridOn = true;
    fixture.document.grid.grid = 7;
    const Point before = group.getNestedPivotForKnob(13);
    Point vector{0, 8};
    // False is the answer even though the pivot moved, so a caller must not read it as a sign that
    // nothing happened.
    EXPECT_FALSE(group.resizePivotKnob(32, &vector, 0)) << "a pivot drag answers NO";
    expectPoint(vector, {0, 8}, "the vector back in the page's frame", 1e-9);
    expectPoint(group.getNestedPivotForKnob(13), before + Point{0, 8}, "the nested pivot followed the mouse",
                1e-9);
    // Through the outer quarter turn, 8 down the page is 8 along the inner members' x axis, and 8
    // of their 40 wide is 0.2, giving 0.7.
    EXPECT_NEAR(inner->pivotRef()->gridRefPoint().x, 0.5 + 8.0 / 40, 1e-9) << "along the inner members' x";
    EXPECT_TRUE(fixture.document.grid.gridOn) << "the snap state is restored";

    Point none{3, 3};
    EXPECT_FALSE(group.resizePivotKnob(19 + 99, &none, 0)) << "no member holds the knob";
}

TEST(VLDPivotInteractive, HandlesOutlineEnclosesThePivot) {
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 50))});
    VLDPivotInteractive& group = *fixture.group;
    // Half a width left of the members, at (-50, 25), so the pivot lies outside their rect and the
    // outline has to reach out to include it.
    group.applyPivotRef({-0.5, 0.5});
    fixture.drawHandles();
    const platform::BezierPath& outline = group.selectionOutline();
    // T0, T1, T2, T3, P, the close and its trailing move.
    ASSERT_EQ(outline.elementCount(), 7);
    expectPoint(outline.elementEndPoint(4), group.pivotPoint(), "T3, P, then back to T0");
    EXPECT_TRUE(platform::pointInRect(group.pivotPoint(), group.generateSelectedBounds()));
    group.setSelected(true);
    EXPECT_TRUE(group.graphicIsUnderPoint(group.pivotPoint()));
}

TEST(VLDPivotInteractive, TapeReadsThePivotNearItAndTheAngleElsewhere) {
    PivotInDocument fixture({movingShape(platform::makeRect(0, 0, 100, 50))});
    VLDPivotInteractive& group = *fixture.group;
    group.setPivotAngle(kPiRadians / 6);
    group.setPivotRefDownFract(0.25);
    VLDGraphic::TapeMarkInfo info{};
    // Three units beside the pivot gives the pivot readout, with the fractions from the centre in
    // slots 5 and 6. Far away at (400, 400) the angle is read instead, in degrees, in slot 2.
    EXPECT_EQ(group.prepareEditingCursorTapePoint(group.pivotPoint() + Point{3, 0}, &info),
              kTapePivotReadout);
    EXPECT_NEAR(info[5], 0, 1e-12);
    EXPECT_NEAR(info[6], 0.25, 1e-12);
    EXPECT_EQ(group.prepareEditingCursorTapePoint({400, 400}, &info), kTapeAngleReadout);
    EXPECT_NEAR(info[2], 30, 1e-9);
}

TEST(VLDPivotInteractive, SnapsAsOneGraphic) {
    const Ref<VLDPivotInteractive> group = pivotGroup({platform::makeRect(0, 0, 100, 50)});
    auto& member = static_cast<MovingShape&>(*group->groupArray()[0]);
    member.path = platform::BezierPath::path();
    member.path->moveTo({0, 0});
    member.path->lineTo({100, 0});
    member.path->lineTo({100, 50});
    Point found;
    // A group asked by itself offers nothing, which keeps it from snapping to its own points.
    EXPECT_EQ(group->bestDistanceFromPoint({0, 0}, &found, Rect(), group.get()), kNoSnapDistance);
    // The nearest spot on the line, (52, 0), is just 3 away, yet the answer is the midpoint at
    // hypot(2, 3), about 3.6: this search offers marked points, not places along a line.
    EXPECT_NEAR(group->bestDistanceFromPoint({52, 3}, &found, Rect(), nullptr), std::hypot(2, 3), 1e-9);
    expectPoint(found, {50, 0}, "the midpoint of the first line");
    EXPECT_EQ(group->guidelinePoints(), 4);
    expectPoint(group->guideLinePointWithIndex(0), group->pivotPoint(), "point 0 is the pivot");
    EXPECT_EQ(group->snapFoundWithIndex(1), 8);
    EXPECT_EQ(group->snapFoundWithIndex(2), 3);
    // The two segments of the member's open path count, not the four edges of the bounds.
    EXPECT_EQ(group->nSnappingLines(), 2U);
}

TEST(VLDPivotInteractive, PivotRefSurvivesThePropertyList) {
    const Ref<VLDPivotInteractive> group = pivotGroup({platform::makeRect(0, 0, 100, 50)});
    // A fraction beyond 1 is a valid pivot and must come back unclamped.
    group->applyPivotRef({0.25, 1.5});
    group->setPivotAngle(kPiRadians / 3);

    const PlistValue plain = group->propertyListRepresentation();
    ASSERT_TRUE(plain["PivotRef"].isDictionary());
    const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(plain, nullptr);
    auto* read = dynamic_cast<VLDPivotInteractive*>(back.get());
    ASSERT_NE(read, nullptr);
    expectPoint(read->pivotRef()->gridRefPoint(), {0.25, 1.5}, "fractions read back");
    EXPECT_NEAR(read->rotationDegrees(), 60, 1e-9);

    VLDArchiveStore writing;
    group->setArchiveStoreRef(&writing);
    const PlistValue stored = group->propertyListRepresentation();
    // The group is given a bare pointer to a local store that is destroyed before the group, so it
    // is detached as soon as the list is written.
    group->setArchiveStoreRef(nullptr);
    ASSERT_TRUE(stored["PivotRef"].isString());
    // With a store the list holds just a string for the pivot, so it can be read back only with a
    // store that has loaded what the first one wrote.
    VLDArchiveStore reading;
    reading.loadPropertyListRepresentation(writing.propertyListRepresentation());
    const Ref<VLDGraphic> fromStore = VLDGraphic::graphicWithPropertyListRepresentation(stored, &reading);
    expectPoint(static_cast<VLDPivotInteractive&>(*fromStore).pivotRef()->gridRefPoint(), {0.25, 1.5},
                "through the archive store");

    PlistValue without = plain;
    without.mutableDictionary()->remove("PivotRef");
    const Ref<VLDGraphic> fresh = VLDGraphic::graphicWithPropertyListRepresentation(without, nullptr);
    EXPECT_EQ(static_cast<VLDPivotInteractive&>(*fresh).pivotRef().get(),
              VLDPivotInteractive::defaultPivotRef().get());
    PlistValue odd = plain;
    // A value that is neither a dictionary nor a string is treated like a missing one: the group
    // ends up with the shared default reference, compared by address.
    odd.mutableDictionary()->set("PivotRef", PlistValue::integer(4));
    const Ref<VLDGraphic> kept = VLDGraphic::graphicWithPropertyListRepresentation(odd, nullptr);
    EXPECT_EQ(static_cast<VLDPivotInteractive&>(*kept).pivotRef().get(),
              VLDPivotInteractive::defaultPivotRef().get());
}

} // namespace pivottest
