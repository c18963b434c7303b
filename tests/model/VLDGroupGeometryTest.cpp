/*
 * Exercises a group of graphics through bounds, knob resizing, hit tests, moves, flips, shadows,
 * drawing and the cached drag picture. Most tests wrap fake shapes in a group, act on the group,
 * and then read what the fakes stored: their rect, counters or last question. Tests that depend on
 * handle size or group edit mode use a small fixture that puts the group in a fake document, and
 * the others use a bare group. Drawing tests read the text log of a recording context, so they
 * rely on its wording as well as on the order of its entries.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "attributes/VLDLock.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"

#include "platform/Image.h"
#include "platform/RecordingGraphicsContext.h"

#include "GroupFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Each flag is a single bit, so a caller could combine them in the flags argument of
// resizeByMovingKnob. The tests here pass one at a time, or 0.
constexpr std::uint64_t kOption = 0x80000;
constexpr std::uint64_t kCommand = 0x100000;

// Compares the four numbers within 1e-9, because scaled rects carry rounding error that exact
// equality would reject. The EXPECT form goes on after a failure, so one call can report every
// number that differs, each with the label.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

// A group in a document whose half handle width is 2.5, so that the minimum size is 10.
struct GroupInDocument {
    explicit GroupInDocument(const std::vector<Ref<VLDGraphic>>& members) {
        // Handle width and edit mode are set before the group is given the document, so the group
        // never sees the document without them.
        document.controller.halfHandleWidth = 2.5;
        document.documentGroupEdit = kGroupEditFree;
        group->groupAddGraphics(members);
        group->setGraphicDocument(&document);
    }
    // Declared before the group so that it is destroyed after it: the group was handed a plain
    // pointer to this document and must not outlive it through this fixture.
    FakeDocument document;
    Ref<VLDGroup> group = platform::make<VLDGroup>();
};

// With freeScaling false the shape still takes uniform scaling, but a group holding it no longer
// accepts a free scaling transform. The tests use that to reach the rules that keep width and
// height in proportion.
Ref<ShapeGraphic> scalingShape(const Rect& rect, bool freeScaling = true) {
    const Ref<ShapeGraphic> shape = shapeGraphic(rect);
    shape->scales = freeScaling;
    shape->uniformScales = true;
    return shape;
}

// The lock is set on the mutable kind and then handed out as a constant VLDLock, which is what the
// tests pass to setVLDLock.
Ref<const VLDLock> centerLocked() {
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setCenterLock(true);
    return VLDLock::withLock(*made);
}

TEST(VLDGroupGeometry, BoundsFoldTheMembersAndKeepFlatOnes) {
    const Ref<VLDGroup> line = platform::make<VLDGroup>();
    // A rect of height 0 has no area, so a fold that skipped empty rects would lose this line and
    // answer zero bounds.
    line->groupAddGraphic(shapeGraphic(platform::makeRect(10, 20, 100, 0)));
    expectRect(line->hiddenBounds(), platform::makeRect(10, 20, 100, 0), "a flat member counts");

    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(
        {shapeGraphic(platform::makeRect(0, 0, 10, 10)), shapeGraphic(platform::makeRect(30, 40, 10, 10))});
    // Left and top come from the first member, right and bottom from the second: 30 + 10 = 40 and
    // 40 + 10 = 50.
    expectRect(group->hiddenBounds(), platform::makeRect(0, 0, 40, 50), "hidden");
    // Each side goes out by 0.5 for the line, so 40 by 50 becomes 41 by 51 starting at -0.5.
    expectRect(group->visibleBounds(), platform::makeRect(-0.5, -0.5, 41, 51),
               "the members' lines, no shadow");
    expectRect(platform::make<VLDGroup>()->hiddenBounds(), Rect(), "empty");
    // The nine knobs belong to the group itself and are there even without members. Member knobs
    // are numbered after them.
    EXPECT_EQ(platform::make<VLDGroup>()->nKnobs(), 9);
}

// Drags one knob of a group with a single member and checks three results together: the knob the
// call answers, the member's new rect, and the drag vector, which the call rewrites.
TEST(VLDGroupGeometry, GroupKnobsResizeTheMembers) {
    struct Case {
        const char* name;
        std::int64_t knob;
        // The movement asked for. Right edge examples: 100 - 95 = 5 is under the minimum and
        // becomes 10, while 100 + 50 gives 150.
        Point drag;
        // With the centre held, by Option or by the lock, a drag of 100 doubles the width to 200
        // rather than 300, so the left edge goes to -50 and the right edge to 150.
        std::uint64_t flags;
        // When false, one factor serves both axes: the mean of the two. A drag of 100 asks for 2
        // across and 1 down, so 1.5 gives 150 by 75.
        bool freeScaling;
        bool centerLock;
        // The knob the drag continues with. It changes to the opposite one only in the free
        // mirrored case; with uniform scaling the same drag keeps its knob.
        std::int64_t answer;
        // Both drags of -150 end centred on the old centre (50, 25). Free scaling leaves |100 -
        // 150| = 50 of width, hence x = 25. Uniform scaling takes the mean of 0.5 and 1, so 0.75
        // gives 75 by 37.5 at (12.5, 6.25).
        Rect member;
    };
    // A group 100 wide and 50 high; the minimum size is 10.
    const Case cases[] = {
        {"past the opposite edge mirrors",
         kKnobRightCenter,
         {-150, 0},
         0,
         true,
         false,
         kKnobLeftCenter,
         platform::makeRect(25, 0, 50, 50)},
        {"clamped at the minimum size",
         kKnobRightCenter,
         {-95, 0},
         0,
         true,
         false,
         kKnobRightCenter,
         platform::makeRect(0, 0, 10, 50)},
        {"plain right edge",
         kKnobRightCenter,
         {50, 0},
         0,
         true,
         false,
         kKnobRightCenter,
         platform::makeRect(0, 0, 150, 50)},
        {"top-left corner",
         kKnobTopLeft,
         {10, 10},
         0,
         true,
         false,
         kKnobTopLeft,
         platform::makeRect(10, 10, 90, 40)},
        {"Option holds the centre",
         kKnobRightCenter,
         {100, 0},
         kOption,
         true,
         false,
         kKnobRightCenter,
         platform::makeRect(-50, 0, 200, 50)},
        {"the centre lock holds the centre",
         kKnobRightCenter,
         {100, 0},
         0,
         true,
         true,
         kKnobRightCenter,
         platform::makeRect(-50, 0, 200, 50)},
        {"uniform scaling takes the mean",
         kKnobRightCenter,
         {100, 0},
         0,
         false,
         false,
         kKnobRightCenter,
         platform::makeRect(0, 0, 150, 75)},
        {"uniform scaling refuses a mirror in one axis",
         kKnobRightCenter,
         {-150, 0},
         0,
         false,
         false,
         kKnobRightCenter,
         platform::makeRect(12.5, 6.25, 75, 37.5)},
    };
    for (const Case& c : cases) {
        // The member and its group are built anew for each case, since a resize rewrites the
        // member's rect and the next case counts on 100 by 50.
        const Ref<ShapeGraphic> member = scalingShape(platform::makeRect(0, 0, 100, 50), c.freeScaling);
        GroupInDocument f({member});
        if (c.centerLock)
            f.group->setVLDLock(centerLocked());
        // A copy, because the call writes its answer into the vector and the table is constant.
        Point vector = c.drag;
        const Point before = f.group->pointForKnob(c.knob);
        EXPECT_EQ(f.group->resizeByMovingKnob(c.knob, &vector, c.flags), c.answer) << c.name;
        expectRect(member->shape, c.member, c.name);
        // Asked for the answered knob, not the dragged one: after a mirror they differ, and the
        // returned vector has to lead to the knob that now follows the pointer.
        const Point after = f.group->pointForKnob(c.answer);
        // The caller gets the distance really covered. In the clamped case the edge goes from 100
        // to 10, which is 90 and not the 95 asked for.
        EXPECT_NEAR(vector.x, after.x - before.x, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, after.y - before.y, 1e-9) << c.name;
    }
}

TEST(VLDGroupGeometry, CommandCornerDragsKeepTheAspectRatio) {
    const Ref<ShapeGraphic> member = scalingShape(platform::makeRect(0, 0, 100, 50));
    GroupInDocument f({member});
    // A purely horizontal drag. Without Command it would give 140 by 50, a ratio of 2.8, so a
    // ratio of 2 afterwards shows that the flag took effect.
    Point vector{40, 0};
    f.group->resizeByMovingKnob(kKnobBottomRight, &vector, kCommand);
    EXPECT_NEAR(member->shape.size.width / member->shape.size.height, 2, 1e-9);
    // Only growth is required here, since the exact width depends on how the drag is brought onto
    // the diagonal.
    EXPECT_GT(member->shape.size.width, 100);

    const Ref<ShapeGraphic> side = scalingShape(platform::makeRect(0, 0, 100, 50));
    GroupInDocument g({side});
    Point sideVector{40, 0};
    g.group->resizeByMovingKnob(kKnobRightCenter, &sideVector, kCommand);
    expectRect(side->shape, platform::makeRect(0, 0, 140, 50), "a side knob ignores Command");
}

// No factor can turn a height of 0 into 20, so the top and bottom knobs of a horizontal line must
// leave it alone.
TEST(VLDGroupGeometry, FlatGroupsRefuseTheSideKnobsOfTheirFlatAxis) {
    const Ref<ShapeGraphic> line = scalingShape(platform::makeRect(0, 10, 100, 0));
    GroupInDocument f({line});
    for (std::int64_t knob : {kKnobTopCenter, kKnobBottomCenter}) {
        Point vector{0, 20};
        EXPECT_EQ(f.group->resizeByMovingKnob(knob, &vector, 0), knob);
        // A zeroed vector tells the caller that nothing moved, while the answer is still the knob
        // that was dragged.
        EXPECT_EQ(vector, Point());
    }
    expectRect(line->shape, platform::makeRect(0, 10, 100, 0), "untouched");
}

// A member knob's number is 10 + 9 * i + its own number, where i counts the members that have
// knobs. In this test the first member starts at 11 and the second shape at 20.
TEST(VLDGroupGeometry, MemberKnobsAreNumberedAfterTheGroupsInFreeAndRigid) {
    const Ref<ShapeGraphic> first = scalingShape(platform::makeRect(0, 0, 40, 40));
    const Ref<ShapeGraphic> second = scalingShape(platform::makeRect(100, 0, 40, 40));
    const Ref<ShapeGraphic> text = scalingShape(platform::makeRect(5, 5, 10, 10));
    // The text area flag and a container tag together make this a contained text. It is placed
    // between the two shapes to show that it uses up no numbers.
    text->textArea = true;
    text->containerTagString = "S";
    GroupInDocument f({first, text, second});
    f.group->setGroupEdit(kGroupEditFree);
    // Nine for the group and nine for each of the two shapes.
    EXPECT_EQ(f.group->nKnobs(), 27) << "the contained text has no knobs of its own";
    EXPECT_EQ(f.group->knobUnderPoint({0, 0}), 11);
    // The top-left knob of the second shape: 10 + 9 * 1 + 1. Had the text been counted, the number
    // would be 29.
    EXPECT_EQ(f.group->knobUnderPoint({100, 0}), 20);
    EXPECT_EQ(f.group->pointForKnob(20), (Point{100, 0}));
    EXPECT_EQ(f.group->pointForKnob(10 + kKnobBottomRight), (Point{40, 40}));

    f.group->assignGroupEdit(kGroupEditFixed);
    // This point is the corner of the bounds as well as of the first shape. Finding no knob shows
    // both that member knobs are out of reach in Fixed and that the group's own knobs sit away
    // from its bounds.
    EXPECT_EQ(f.group->knobUnderPoint({0, 0}), kNoKnob);
    // A knob that is not available answers the zero point, which a caller cannot tell from a knob
    // lying at the origin.
    EXPECT_EQ(f.group->pointForKnob(20), Point());
    // The position is asked of the group rather than taken from the bounds, because of that
    // distance between knobs and bounds.
    const Point corner = f.group->groupPointForKnob(kKnobBottomRight);
    EXPECT_EQ(f.group->knobUnderPoint(corner), kKnobBottomRight);
    f.group->assignGroupEdit(kGroupEditSolid);
    // The same point that gave a knob in Fixed gives none in Solid, so the mode decides and not
    // the position.
    EXPECT_EQ(f.group->knobUnderPoint(corner), kNoKnob);
}

TEST(VLDGroupGeometry, MemberKnobDragsResizeTheMember) {
    const Ref<ShapeGraphic> first = scalingShape(platform::makeRect(0, 0, 40, 40));
    GroupInDocument f({first});
    f.group->setGroupEdit(kGroupEditRigid);
    Point vector{10, 10};
    // The member is resized under its own knob number, but the answer comes back in the group's
    // numbering, ready for the next step of the drag.
    EXPECT_EQ(f.group->resizeByMovingKnob(10 + kKnobBottomRight, &vector, 0), 10 + kKnobBottomRight);
    expectRect(first->hiddenBounds(), platform::makeRect(0, 0, 50, 50), "member resized");
    Point none{1, 1};
    // The group has 18 knobs here, so 99 fits neither it nor its member, and the number is handed
    // back as it came.
    EXPECT_EQ(f.group->resizeByMovingKnob(99, &none, 0), 99) << "a number no member owns";
}

TEST(VLDGroupGeometry, HitTestingFollowsSelectionAndMode) {
    GroupInDocument f({shapeGraphic(platform::makeRect(0, 0, 40, 40))});
    // Unselected: the visible bounds grown by the hit distance (4).
    EXPECT_TRUE(f.group->graphicIsUnderPoint({43, 20}));
    // The visible bounds end at 40.5 and the hit distance adds 4, so the limit is 44.5: 43 is
    // inside and 45 is outside.
    EXPECT_FALSE(f.group->graphicIsUnderPoint({45, 20}));
    f.group->setSelected(true);
    // Selecting the group selects its members too.
    EXPECT_TRUE(f.group->groupArray()[0]->selected());
    // Selected in Free: the selected bounds grown by the margin reach further.
    f.group->setGroupEdit(kGroupEditFree);
    EXPECT_TRUE(f.group->graphicIsUnderPoint({60, 20}));
    // Leaving Free shortens the reach. Past the right edge at 40, a point 8 away still hits in
    // Fixed and a point 20 away no longer does.
    f.group->assignGroupEdit(kGroupEditFixed);
    EXPECT_FALSE(f.group->graphicIsUnderPoint({60, 20}));
    EXPECT_TRUE(f.group->graphicIsUnderPoint({48, 20}));
}

// A strict hit needs a member that says yes, but a member is asked only when the point lies within
// the tolerance of its visible bounds. The question counters prove that the bounds are tried
// first.
TEST(VLDGroupGeometry, StrictHitsAskOnlyMembersNearThePoint) {
    const Ref<ShapeGraphic> back = shapeGraphic(platform::makeRect(0, 0, 40, 40));
    const Ref<ShapeGraphic> front = shapeGraphic(platform::makeRect(100, 0, 40, 40));
    // The back shape denies each hit, so a point inside its rect shows that the bounds alone are
    // not enough.
    back->hitAnswer = false;
    GroupInDocument f({back, front});
    struct Case {
        const char* name;
        Point point;
        double tolerance;
        bool hit;
        int backQuestions;
        int frontQuestions;
    };
    // The front member's visible bounds end at 140.5, so x = 146 is 5.5 away: a tolerance of 6
    // reaches it and 5 does not.
    const Case cases[] = {
        {"inside the member that misses", {20, 20}, 0, false, 1, 0},
        {"inside the member that hits", {120, 20}, 0, true, 0, 1},
        {"within the tolerance of its visible bounds", {146, 20}, 6, true, 0, 1},
        {"beyond the tolerance", {146, 20}, 5, false, 0, 0},
        {"between the members", {70, 20}, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The members are shared by all cases, so their counters start again at zero for each.
        back->hitQuestions = front->hitQuestions = 0;
        EXPECT_EQ(f.group->graphicHitPoint(c.point, c.tolerance), c.hit) << c.name;
        EXPECT_EQ(back->hitQuestions, c.backQuestions) << c.name;
        EXPECT_EQ(front->hitQuestions, c.frontQuestions) << c.name;
    }
    f.group->setSelected(true);
    EXPECT_TRUE(f.group->graphicHitPoint({70, 500}, 0)) << "a selected group is hit anywhere";
    // The point and the tolerance would cover zero bounds at the origin, so the answer comes from
    // there being no members.
    EXPECT_FALSE(platform::make<VLDGroup>()->graphicHitPoint({0, 0}, 10)) << "empty";
}

TEST(VLDGroupHandles, RectangleSelectsOneGroupKnobOnce) {
    GroupInDocument f({shapeGraphic(platform::makeRect(0, 0, 40, 40))});
    // The tag is what the nodes name: a node is the tag of a graphic followed by a knob number.
    f.group->setGraphicTag(7);
    const Point topRight = f.group->pointForKnob(kKnobTopRight);
    const Point topCentre = f.group->pointForKnob(kKnobTopCenter);
    // A strip 2 high that reaches 1 beyond both knobs, so it holds the top centre and the top
    // right. Two candidates are needed to show that only one is taken.
    const Rect both = platform::makeRect(topCentre.x - 1, topCentre.y - 1, topRight.x - topCentre.x + 2, 2);
    std::vector<VLDNode> nodes;
    f.group->selectNodes(&nodes, both);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0], (VLDNode{7, kKnobTopRight})) << "corners first";
    // The vector is passed again with its first node still in it; that node is what stops a second
    // one from being added.
    f.group->selectNodes(&nodes, both);
    EXPECT_EQ(nodes.size(), 1u) << "a node already names the group";
    // A null list has to be tolerated. There is no result to compare, so the call merely has to
    // return.
    f.group->selectNodes(nullptr, both);

    // Rings and redraw areas sit on the group's knob points.
    const Rect area = f.group->selectedBoundsRectForNode({7, kKnobTopRight});
    EXPECT_NEAR(platform::midX(area), topRight.x, 1e-9);
    EXPECT_NEAR(platform::midY(area), topRight.y, 1e-9);
}

// Asks whether a knob may be edited while other nodes are selected, and which of those nodes is in
// conflict with it. In Free a member's knob is referred to that member, while Rigid and Fixed go
// by the group's nodes.
TEST(VLDGroupHandles, KnobEditConflictsFollowTheMode) {
    const Ref<ShapeGraphic> first = scalingShape(platform::makeRect(0, 0, 40, 40));
    const Ref<ShapeGraphic> second = scalingShape(platform::makeRect(100, 0, 40, 40));
    // This member refuses each edit, which tells the cases that reach it from those the group
    // answers alone.
    second->editAnswer = false;
    GroupInDocument f({first, second});
    f.group->setGraphicTag(7);
    // The first node carries another tag and must be passed over. The other two name this group,
    // one by a group knob and one by a number in the members' range.
    const std::vector<VLDNode> nodes = {{3, 12}, {7, kKnobTopLeft}, {7, 12}};
    struct Case {
        const char* name;
        std::int32_t mode;
        std::int64_t knob;
        bool allowed;
        // A default node stands for no conflict.
        VLDNode conflict;
    };
    // In Rigid, dragging the top left passes over {7, top left}, being the same knob, and ends at
    // {7, 12}. In Fixed, knob 20 differs from both nodes of the group, so the first of them is
    // reported. In Free, {7, 12} does not count against a group knob.
    const Case cases[] = {
        {"Free: a group knob, another group knob is the conflict",
         kGroupEditFree,
         kKnobTopRight,
         true,
         {7, kKnobTopLeft}},
        {"Free: the same group knob", kGroupEditFree, kKnobTopLeft, true, {}},
        {"Free: member 0 allows its knob", kGroupEditFree, 10 + kKnobBottomRight, true, {}},
        {"Free: member 1 refuses its knob", kGroupEditFree, 19 + kKnobTopLeft, false, {}},
        {"Free: a number no member owns", kGroupEditFree, 99, true, {}},
        {"Rigid: the rectangle rule, member knobs included", kGroupEditRigid, kKnobTopLeft, true, {7, 12}},
        {"Fixed: the rectangle rule", kGroupEditFixed, 19 + kKnobTopLeft, true, {7, kKnobTopLeft}},
    };
    for (const Case& c : cases) {
        f.group->assignGroupEdit(c.mode);
        // A new node each time, so that an answer left from the case before cannot pass for this
        // one.
        VLDNode conflict;
        EXPECT_EQ(f.group->editKnob(c.knob, nodes, &conflict), c.allowed) << c.name;
        EXPECT_EQ(conflict, c.conflict) << c.name;
    }
    // The table ends in Fixed, and members are asked about their knobs in Free.
    f.group->assignGroupEdit(kGroupEditFree);
    f.group->editKnob(19 + kKnobTopLeft, nodes, nullptr);
    EXPECT_EQ(second->lastEditKnob, kKnobTopLeft) << "asked with its own number";
    // The same knob is refused when nodes are given, so an empty list is settled without the
    // member's refusal.
    EXPECT_TRUE(f.group->editKnob(19 + kKnobTopLeft, {}, nullptr)) << "no nodes";
}

TEST(VLDGroupMovement, ScalingAboutAHoldPointTransformsEveryMember) {
    const Ref<ShapeGraphic> member = shapeGraphic(platform::makeRect(10, 10, 10, 10));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({shapeGraphic(platform::makeRect(0, 0, 1, 1)), member});
    // Each point goes to hold + factor * (point - hold). With the hold at the origin, 10 becomes
    // 20 and the size doubles.
    group->scaleGroupGraphics(platform::AffineTransform::scaling(2, 2), {0, 0});
    expectRect(member->shape, platform::makeRect(20, 20, 20, 20), "doubled about the top-left");
    // Starting from 20, the origin becomes 40 + 0.5 * (20 - 40) = 30, and the size goes back to
    // 10.
    group->scaleGroupGraphics(platform::AffineTransform::scaling(0.5, 0.5), {40, 40});
    expectRect(member->shape, platform::makeRect(30, 30, 10, 10), "halved about (40, 40)");
}

namespace {

// A kind of group with a transform of its own, counted.
class OwnTransformGroup : public VLDGroup {
public:
    // Counts the call and then passes it on. Without the call to the base class the members inside
    // this group would not be moved by it.
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow) override {
        ++transforms;
        VLDGroup::transformGraphicAndGradientFill(transform, includeShadow);
    }
    int transforms = 0;
};

} // namespace

// A nest of groups transforms every member once and clears each member's effects once, whatever its
// depth; a kind of group with a transform of its own in the nest still takes it.
TEST(VLDGroupMovement, ANestTransformsAndClearsEachMemberOnce) {
    std::vector<Ref<ShapeGraphic>> shapes{shapeGraphic(platform::makeRect(0, 0, 10, 10))};
    // The innermost item is the bare first shape. Each level then wraps what has been built so far
    // together with one new shape.
    Ref<VLDGraphic> nest = shapes.front();
    const Ref<OwnTransformGroup> own = platform::make<OwnTransformGroup>();
    for (int level = 1; level <= 6; ++level) {
        // The third level is the special kind, so it contains shapes 0 to 3; shapes 4 to 6 join
        // further out.
        const Ref<VLDGroup> group = level == 3 ? Ref<VLDGroup>(own) : platform::make<VLDGroup>();
        shapes.push_back(shapeGraphic(platform::makeRect(20.0 * level, 0, 10, 10)));
        group->groupAddGraphics({nest, shapes.back()});
        nest = group;
    }
    VLDAffineTrans shift;
    // The flag marks the transform as a mere shift, and the matrix below carries the shift itself.
    shift.setPureTranslation(true);
    shift.affineTransform().translateBy(5, 7);
    nest->transformGraphicAndGradientFill(shift);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Shape i was built at x = 20 * i, so a single shift puts it at 20 * i + 5. Being moved
        // twice, for example once by each of two groups, would show as 10.
        expectRect(shapes[i]->shape, platform::makeRect(20.0 * static_cast<double>(i) + 5, 7, 10, 10),
                   "moved once");
        EXPECT_EQ(shapes[i]->effectsCleared, i <= 3 ? 2 : 1)
            << "shape " << i << ": once for the nest, once more for the kind of group round the first four";
    }
    // The special group has to be called even though it lies three levels below the top, and
    // called only once.
    EXPECT_EQ(own->transforms, 1);
}

// One end of the connector is glued to the group it belongs to, the other to a shape that is not a
// member. Moving the group breaks only the second link.
TEST(VLDGroupMovement, ConnectorsLeadingOutOfTheGroupLetGoWhenItIsReshaped) {
    const Ref<ShapeGraphic> outside = taggedShape(platform::makeRect(100, 0, 10, 10), "O");
    const Ref<ShapeGraphic> inside = taggedShape(platform::makeRect(0, 0, 10, 10), "I");
    const Ref<ContractConnector> connector = contractConnector("C");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicTag(42);
    group->setGraphicTagString("G");
    connector->glue(0, *group, 1);
    connector->glue(1, *outside, 0);
    group->groupAddGraphics({inside, connector});

    group->moveBy({5, 0});
    EXPECT_EQ(connector->end(1).graphicO, nullptr);
    // The index is cleared along with the pointer, so the end keeps no connection number for a
    // graphic it has left.
    EXPECT_EQ(connector->end(1).index, kNoConnectionIndex);
    EXPECT_EQ(connector->end(0).graphicO, group.get()) << "an end on the group itself stays";
    // One detach for two glued ends confirms that the end on the group was not let go and glued
    // again.
    EXPECT_EQ(connector->detaches, 1);
    expectRect(inside->shape, platform::makeRect(0, 0, 10, 10), "the fake shape does not move itself");
}

// A member that must be replaced to flip: its flip answers a turned copy.
class SwappingShape : public ShapeGraphic {
public:
    bool flipRequiresSwap(std::int32_t) const override { return true; }
    Ref<VLDGraphic> flipWithFlipSpec(std::int32_t) override {
        // The replacement is a plain shape with width and height exchanged but the old origin
        // kept, so putting it in its turned place is left to the group.
        const Ref<ShapeGraphic> turned = shapeGraphic(shape);
        turned->shape.size = {shape.size.height, shape.size.width};
        return turned;
    }
    Ref<VLDGraphic> copy() const override {
        // The copy must be of the same kind, or it would no longer say that a flip needs a swap.
        const Ref<SwappingShape> copied = platform::make<SwappingShape>();
        copied->shape = shape;
        return copied;
    }
};

TEST(VLDGroupMovement, FlipsTurnMembersAboutTheGroupCentre) {
    // No swap: the group itself, its members mirrored about its centre.
    const Ref<ShapeGraphic> left = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({left, shapeGraphic(platform::makeRect(90, 0, 10, 10))});
    // Without a swap the group changes its members in place and answers itself. The centre is at x
    // = 50, so the span 0 to 10 becomes 90 to 100.
    EXPECT_EQ(group->flipWithFlipSpec(kFlipHorizontal).get(), group.get());
    expectRect(left->shape, platform::makeRect(90, 0, 10, 10), "mirrored");

    // A swap: a new group, the member's centre carried a quarter turn about the group's centre.
    const Ref<SwappingShape> swapping = platform::make<SwappingShape>();
    swapping->shape = platform::makeRect(0, 0, 10, 10);
    const Ref<VLDGroup> swapGroup = platform::make<VLDGroup>();
    // The bounds run from -20 to 10 across and 0 to 10 down, so the centre is (-5, 5). The
    // swapping member's own centre is (5, 5).
    swapGroup->groupAddGraphics({shapeGraphic(platform::makeRect(-20, 0, 10, 10)), swapping});
    ASSERT_TRUE(swapGroup->flipRequiresSwap(kFlipPlus90));
    const Ref<VLDGroup> turned = platform::refCast<VLDGroup>(swapGroup->flipWithFlipSpec(kFlipPlus90));
    // ASSERT rather than EXPECT, because the member access further down makes no sense without a
    // new group of two members.
    ASSERT_NE(turned.get(), swapGroup.get());
    ASSERT_EQ(turned->groupArray().size(), 2u);
    // The member is found again at index 1, so the new group keeps the order of the old one.
    const Rect moved = turned->groupArray()[1]->hiddenBounds();
    EXPECT_NEAR(platform::midX(moved), -5, 1e-9) << "10 right of the centre (-5, 5) goes 10 below it";
    EXPECT_NEAR(platform::midY(moved), 15, 1e-9);
}

TEST(VLDGroupMovement, DragsPickTheLastTickledMemberInFreeOnly) {
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    GroupInDocument f({a, shapeGraphic(platform::makeRect(20, 0, 10, 10))});
    f.group->setGroupEdit(kGroupEditFree);
    // Nothing in this test tickles a member, and the first one then stands as the pick. (5, 5)
    // lies in it, so it is the graphic to move; (25, 5) lies in the second member, so the whole
    // group is.
    EXPECT_EQ(f.group->moveGraphicWithSelectionPoint({5, 5}, 0), a.get());
    EXPECT_EQ(f.group->moveGraphicWithSelectionPoint({25, 5}, 0), f.group.get());
    f.group->assignGroupEdit(kGroupEditRigid);
    EXPECT_EQ(f.group->moveGraphicWithSelectionPoint({5, 5}, 0), f.group.get());
}

TEST(VLDGroupMovement, CapabilitiesAskTheMembers) {
    const Ref<VLDGroup> empty = platform::make<VLDGroup>();
    // With no members there is none to object to scaling, yet dashes need a member that takes
    // them, so an empty group answers the two questions differently.
    EXPECT_TRUE(empty->acceptsScalingTransform());
    EXPECT_FALSE(empty->acceptsDashes());
    EXPECT_TRUE(empty->acceptsShadow());
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(
        {scalingShape(platform::makeRect(0, 0, 1, 1)), shapeGraphic(platform::makeRect(0, 0, 1, 1))});
    // One member that does not scale is enough to make the group refuse, and its knob mask then
    // drops to 0.
    EXPECT_FALSE(group->acceptsScalingTransform());
    EXPECT_EQ(group->knobMask(), 0u);
    EXPECT_TRUE(scalingShape(platform::makeRect(0, 0, 1, 1))->acceptsScalingTransform());
    EXPECT_EQ(platform::make<VLDGroup>()->flipWithFlipSpec(kFlipVertical).get() != nullptr, true);
}

// A shape that fills its rect in a colour of its own when drawn.
class DrawnShape : public ShapeGraphic {
public:
    // Paints its whole rect and pays no heed to the rect passed in, so any culling seen in the log
    // was done by the group. The rect also shows up in the log as text by which a test can
    // recognise the member.
    void drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&,
                      bool) const override {
        context.fillRect(shape, *platform::Color::black());
    }
};

Ref<DrawnShape> drawnShape(const Rect& rect) {
    const Ref<DrawnShape> shape = platform::make<DrawnShape>();
    shape->shape = rect;
    return shape;
}

Ref<const VLDShadow> shadowWithMethod(std::int32_t method) {
    // Starting from the shared default fills in the remaining values, such as the drop of 12 that
    // a test below relies on.
    const Ref<VLDMutableShadow> made = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    made->setShadowOn(true);
    made->setShadowMethod(method);
    return VLDShadow::withShadow(*made);
}

// Scaling for export goes down through nested groups and touches only bitmap shadows on members.
TEST(VLDGroupDrawing, BitmapShadowScalingForExportReachesTheMembers) {
    const Ref<const VLDShadow> bitmap = shadowWithMethod(kShadowMethodBitmap);
    const Ref<const VLDShadow> vector = shadowWithMethod(kShadowMethodVector);
    const Ref<ShapeGraphic> withBitmap = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> withVector = shapeGraphic(platform::makeRect(20, 0, 10, 10));
    const Ref<ShapeGraphic> plain = shapeGraphic(platform::makeRect(40, 0, 10, 10));
    // The same shadow value is given to this member and, below, to the outer group. Scaling
    // therefore has to put a new value on the member; changing the shared one would alter the
    // group's shadow as well.
    withBitmap->setGraphicShadow(bitmap);
    withVector->setGraphicShadow(vector);
    const Ref<VLDGroup> nested = platform::make<VLDGroup>();
    nested->groupAddGraphic(withBitmap);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({plain, nested, withVector});
    group->setGraphicShadow(bitmap);

    EXPECT_TRUE(group->anyBitmapShadows());
    EXPECT_TRUE(nested->anyBitmapShadows()) << "a member's";
    const Ref<VLDGroup> vectorOnly = platform::make<VLDGroup>();
    vectorOnly->groupAddGraphic(shapeGraphic(platform::makeRect(0, 0, 1, 1)));
    EXPECT_FALSE(vectorOnly->anyBitmapShadows()) << "no shadow anywhere";

    group->scaleBitmapShadow(2);
    // The drop goes from 12 to 24, two levels down.
    EXPECT_DOUBLE_EQ(withBitmap->graphicShadow()->shadowDrop(), 2 * bitmap->shadowDrop()) << "nested member";
    EXPECT_DOUBLE_EQ(bitmap->shadowDrop(), 12) << "the shared value is not changed";
    EXPECT_EQ(withVector->graphicShadow(), vector) << "vector shadows are left alone";
    EXPECT_EQ(group->graphicShadow(), bitmap) << "the group's own shadow is not scaled";
    // The factor must be the one used for scaling, since restoring undoes it: 24 goes back to 12.
    group->restoreBitmapShadow(2);
    EXPECT_DOUBLE_EQ(withBitmap->graphicShadow()->shadowDrop(), bitmap->shadowDrop());
    EXPECT_DOUBLE_EQ(withBitmap->graphicShadow()->shadowBlurRadius(), bitmap->shadowBlurRadius());
}

TEST(VLDGroupDrawing, VectorShadowPlacementBloomsShiftsAndTurnsAboutThePivot) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(
        {shapeGraphic(platform::makeRect(0, 0, 40, 40)), shapeGraphic(platform::makeRect(60, 0, 40, 40))});
    const Point center{50, 20};
    const Ref<VLDMutableShadow> made = VLDMutableShadow::withShadow(*shadowWithMethod(kShadowMethodVector));
    made->setBloomFraction(1.5);
    // The shadow helper is built again for each point, so later changes to the shadow are picked
    // up by the same lambda.
    const auto place = [&](Point p) {
        return platform::AffineTransform(VLDGroupShadow(*group).loadCattedTransformForVectorShadow(*made))
            .transformPoint(p);
    };
    const Point shift = made->shadowShift();
    const Point moved = place({60, 30});
    // The point lies 10 right of and 10 below the centre (50, 20), so the bloom takes it to (65,
    // 35) before the shift is added.
    EXPECT_NEAR(moved.x, center.x + 1.5 * 10 + shift.x, 1e-9) << "bloom about the centre, then the shift";
    EXPECT_NEAR(moved.y, center.y + 1.5 * 10 + shift.y, 1e-9);

    // The matrix turns about the pivot, which lies on the way to the outline's farthest point.
    made->setBloomFraction(1);
    made->setShadowAffineMatrixOn(true);
    made->setShadowTransformStruct(platform::AffineTransform::scaling(2, 2).transformStruct());
    // If the matrix were not active, the pivot checks below would be testing the shift alone.
    ASSERT_TRUE(made->shadowAffineMatrixActive());
    const double radius = farthestPathDistanceFromPoint(*VLDGroupShadow(*group).groupShadowPath(), center);
    // The sign is turned because y grows downward here: a positive pivot angle then lies above the
    // centre.
    const double angle = degreesToRadians(-made->shadowPivotAngleDegrees());
    const Point pivot{center.x + made->shadowPivotRadiusFraction() * radius * std::cos(angle),
                      center.y + made->shadowPivotRadiusFraction() * radius * std::sin(angle)};
    // The shift comes first and the matrix second, so the point that stays put is not the pivot
    // itself but the one the shift carries onto it.
    const Point fixed = place({pivot.x - shift.x, pivot.y - shift.y});
    EXPECT_NEAR(fixed.x, pivot.x, 1e-9);
    EXPECT_NEAR(fixed.y, pivot.y, 1e-9);
    // One unit to the right of that point must end up two units to the right of the pivot, which
    // shows the doubling.
    const Point doubled = place({pivot.x - shift.x + 1, pivot.y - shift.y});
    EXPECT_NEAR(doubled.x, pivot.x + 2, 1e-9);
}

TEST(VLDGroupDrawing, ShadowBeneathMembersThenMembersInOrder) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({drawnShape(platform::makeRect(0, 0, 10, 10)),
                             drawnShape(platform::makeRect(20, 0, 10, 10)),
                             drawnShape(platform::makeRect(500, 500, 10, 10))});
    const Ref<platform::RecordingGraphicsContext> plain = platform::RecordingGraphicsContext::context();
    // The third member at (500, 500) lies outside this rect and should leave no entry in the log.
    group->drawWithRect(*plain, platform::makeRect(0, 0, 100, 100), VLDColorModification::noColorMod());
    ASSERT_EQ(plain->log().size(), 2u) << "the member outside the rect is not drawn";
    // The first member is logged first, so later members are painted over earlier ones.
    EXPECT_NE(plain->log()[0].find("{{0, 0}, {10, 10}}"), std::string::npos) << plain->log()[0];
    EXPECT_NE(plain->log()[1].find("{{20, 0}, {10, 10}}"), std::string::npos) << plain->log()[1];

    group->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    // The first draw took place without a shadow, so the bounds are dropped and worked out again
    // with it.
    group->invalidateBounds();
    EXPECT_GT(platform::width(group->visibleBounds()), 30) << "the shadow widens the visible bounds";
    const Ref<platform::RecordingGraphicsContext> shaded = platform::RecordingGraphicsContext::context();
    group->drawWithRect(*shaded, platform::makeRect(0, 0, 100, 100), VLDColorModification::noColorMod());
    const std::vector<std::string>& log = shaded->log();
    ASSERT_GE(log.size(), 4u);
    // The silhouettes come first: a member that is no path casts its exact bounds (grown by its line)
    // shrunk by 2.
    EXPECT_EQ(log.front().rfind("save", 0), 0u) << log.front();
    const auto silhouette = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("{{1, 1}, {8, 8}}") != std::string::npos;
    });
    const auto member = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("{{0, 0}, {10, 10}}") != std::string::npos;
    });
    // Both entries must exist before their places are compared, because the end of the log would
    // count as a position too.
    ASSERT_NE(silhouette, log.end());
    ASSERT_NE(member, log.end());
    EXPECT_LT(silhouette - log.begin(), member - log.begin());
}

TEST(VLDGroupDrawing, MovingDropsTheShadowOutline) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(shapeGraphic(platform::makeRect(0, 0, 10, 10)));
    group->setGraphicShadow(shadowWithMethod(kShadowMethodVector));
    const Ref<platform::BezierPath> before = VLDGroupShadow(*group).groupShadowPath();
    // Two separate helpers answer the same path object, so the outline is kept with the group and
    // not with the short-lived helper.
    EXPECT_EQ(VLDGroupShadow(*group).groupShadowPath().get(), before.get()) << "kept between draws";
    group->makeBoundsValid();
    group->didMoveWithVector({5, 5});
    // The variable still holds the old path, so its memory cannot be reused for the new one and
    // different addresses really mean different paths.
    EXPECT_NE(VLDGroupShadow(*group).groupShadowPath().get(), before.get());
    EXPECT_TRUE(platform::make<VLDGroup>()->separateShadow().empty());
}

TEST(VLDGroupHandles, FrameHighlightAndKnobsFollowTheMode) {
    const Ref<ShapeGraphic> line = shapeGraphic(platform::makeRect(0, 0, 100, 0));
    // A member that does not scale would bring the group's knob mask down to 0, so scaling is
    // switched on for this line.
    line->scales = true;
    GroupInDocument f({line});
    struct Case {
        const char* name;
        std::int32_t mode;
        std::size_t handles;
    };
    // A flat group shows its corners and the knobs 4 and 5, not 2 and 7; Solid shows none.
    const Case cases[] = {{"Fixed", kGroupEditFixed, 6}, {"Solid", kGroupEditSolid, 0}};
    for (const Case& c : cases) {
        f.group->assignGroupEdit(c.mode);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        f.group->groupDrawHandlesInView(*context, c.mode);
        const std::vector<std::string>& log = context->log();
        ASSERT_FALSE(log.empty()) << c.name;
        // The frame is logged before the handles, so the handles are painted on top of it.
        EXPECT_EQ(log[0].rfind("stroke", 0), 0u) << c.name << ": the frame first";
        std::size_t handles = 0;
        // Each handle is one filled path in the log, so counting those entries counts the handles:
        // four corners and two side knobs make six.
        for (const std::string& line : log)
            if (line.rfind("fill non-zero path", 0) == 0)
                ++handles;
        EXPECT_EQ(handles, c.handles) << c.name;
    }
    // The mode comes from the argument. The loop left the group in Solid, and yet asking for Free
    // gives the value for Free.
    EXPECT_DOUBLE_EQ(f.group->groupHighlightOpacityWithGroupEdit(kGroupEditFree), 0.1);
    EXPECT_DOUBLE_EQ(f.group->groupHighlightOpacityWithGroupEdit(kGroupEditSolid), 0.11);
}

TEST(VLDGroupCache, LargeGroupsResizeThroughACachedPicture) {
    std::vector<Ref<VLDGraphic>> members;
    for (int i = 0; i < 14; ++i)
        members.push_back(shapeGraphic(platform::makeRect(i, 0, 1, 1)));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(members);
    // The group counts itself as one, so 14 members make 15, and the picture is used from 16 on.
    EXPECT_FALSE(group->requiresCacheResize()) << "1 + 14";
    group->groupAddGraphic(shapeGraphic(platform::makeRect(20, 0, 1, 1)));
    EXPECT_TRUE(group->requiresCacheResize()) << "1 + 15";
    EXPECT_FALSE(platform::make<VLDGroup>()->requiresCacheResize());
}

// The order is: build the picture, drag any number of times, then either apply the resize or drop
// the picture. In between only the bounds change.
TEST(VLDGroupCache, CachedDragsMoveOnlyTheBoundsUntilTheRelease) {
    const Ref<ShapeGraphic> member = scalingShape(platform::makeRect(0, 0, 100, 50));
    GroupInDocument f({member});
    f.group->buildGraphicCacheImage();
    ASSERT_TRUE(f.group->graphicCacheImage());
    // The visible bounds run from -0.5 to 100.5, which covers whole pixels from -1 to 101.
    EXPECT_EQ(f.group->graphicCacheImage()->size().width, 102) << "the visible bounds on whole pixels";

    Point vector{100, 50};
    EXPECT_EQ(f.group->cacheResizeByMovingKnob(kKnobBottomRight, &vector, 0), kKnobBottomRight);
    expectRect(f.group->hiddenBounds(), platform::makeRect(0, 0, 200, 100), "the bounds follow the knob");
    expectRect(member->shape, platform::makeRect(0, 0, 100, 50), "the members wait for the release");
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    f.group->drawWithRect(*context, platform::makeRect(0, 0, 300, 300), VLDColorModification::noColorMod());
    ASSERT_FALSE(context->log().empty());
    // The log opens with the picture, drawn in place of the members, whose rects are out of date
    // during the drag.
    EXPECT_NE(context->log()[0].find("image"), std::string::npos) << context->log()[0];

    // The members get the whole change at once, here twice the width and twice the height, and the
    // picture is given up.
    f.group->postCachedResize();
    expectRect(member->shape, platform::makeRect(0, 0, 200, 100), "transformed once at the release");
    EXPECT_FALSE(f.group->graphicCacheImage());

    // A release without movement only drops the cache.
    f.group->buildGraphicCacheImage();
    f.group->clearGraphicCacheImage();
    EXPECT_FALSE(f.group->graphicCacheImage());
    expectRect(member->shape, platform::makeRect(0, 0, 200, 100), "untouched");
    expectRect(f.group->hiddenCacheBounds(), Rect(), "cache bounds zeroed");
}

// Groups that cannot scale freely follow a rule of their own in the cached drag: the dragged
// corner moves along the diagonal, and the members stay as they are.
TEST(VLDGroupCache, UniformGroupsKeepTheirAspectThroughTheCachedDrag) {
    struct Case {
        const char* name;
        std::int64_t knob;
        Point drag;
        bool centerLock;
        // The bounds after the drag. The height is half the width in each case, including those
        // where the drag is refused.
        Rect bounds;
        // The vector as the call leaves it. With the centre locked the width grows by twice d, but
        // the corner itself travels only d.
        Point vector;
    };
    // A group 100 wide and 50 high: the width leads, growing by the drag projected on the diagonal (2, 1).
    const double d = 10 * std::sqrt(5.0);
    // The drag (20, 10) projected on (2, 1) is (40 + 10) / sqrt(5) = 22.36, which is d. For (-10,
    // 20) the sum is -20 + 20 = 0. For (-200, -100) it is about -223.6, more than the width of
    // 100, so the drag is refused and the vector zeroed. A side knob keeps both the bounds and the
    // vector it was given.
    const Case cases[] = {
        {"bottom right along the diagonal",
         kKnobBottomRight,
         {20, 10},
         false,
         platform::makeRect(0, 0, 100 + d, 50 + d / 2),
         {d, d / 2}},
        {"across the diagonal counts nothing",
         kKnobBottomRight,
         {-10, 20},
         false,
         platform::makeRect(0, 0, 100, 50),
         {0, 0}},
        {"top left grows toward the top left",
         kKnobTopLeft,
         {-20, -10},
         false,
         platform::makeRect(-d, -d / 2, 100 + d, 50 + d / 2),
         {-d, -d / 2}},
        {"about the centre twice as far",
         kKnobBottomRight,
         {20, 10},
         true,
         platform::makeRect(-d, -d / 2, 100 + 2 * d, 50 + d),
         {d, d / 2}},
        {"too small is refused",
         kKnobBottomRight,
         {-200, -100},
         false,
         platform::makeRect(0, 0, 100, 50),
         {0, 0}},
        {"a side knob leaves the bounds",
         kKnobRightCenter,
         {20, 0},
         false,
         platform::makeRect(0, 0, 100, 50),
         {20, 0}},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> member = scalingShape(platform::makeRect(0, 0, 100, 50), false);
        GroupInDocument f({member});
        if (c.centerLock)
            f.group->setVLDLock(centerLocked());
        // If the group accepted free scaling, the drag would follow the other rule and the
        // expected numbers would not apply.
        ASSERT_FALSE(f.group->acceptsScalingTransform());
        f.group->buildGraphicCacheImage();
        ASSERT_TRUE(f.group->graphicCacheImage()) << c.name;
        Point vector = c.drag;
        // The answer is the dragged knob in each case, even when the drag is refused.
        EXPECT_EQ(f.group->cacheResizeByMovingKnob(c.knob, &vector, 0), c.knob) << c.name;
        const Rect hidden = f.group->hiddenBounds();
        EXPECT_NEAR(hidden.size.height * 2, hidden.size.width, 1e-9) << c.name << ": aspect kept";
        expectRect(hidden, c.bounds, c.name);
        EXPECT_NEAR(vector.x, c.vector.x, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, c.vector.y, 1e-9) << c.name;
        expectRect(member->shape, platform::makeRect(0, 0, 100, 50), std::string(c.name) + ": members wait");
    }
}

} // namespace
