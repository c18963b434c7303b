// Path graphics inside groups: stored and read back, moved and drawn through the group.

#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Gives a path graphic that holds the closed outline of the rectangle. Each call makes a separate
// object, so members of a group can be told apart by pointer.
Ref<VLDBezier> rectPath(const platform::Rect& rect) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(rect));
    return path;
}

TEST(VLDBezierGroup, GroupedPathsRoundTripMoveAndDraw) {
    // Registration comes before the round trip, which has to turn the stored members back into
    // objects of their own class.
    registerShapeGraphicClasses();
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(
        {rectPath(platform::makeRect(0, 0, 10, 10)), rectPath(platform::makeRect(20, 0, 10, 10))});
    group->setGroupEdit(kGroupEditRigid);

    const Ref<VLDGroup> back = platform::refCast<VLDGroup>(
        VLDGraphic::graphicWithPropertyListRepresentation(group->propertyListRepresentation(), nullptr));
    // The cast result is checked before use, since the lines below dereference it. The second
    // member is then checked for its class, to show that members come back as paths and not as
    // plain graphics.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->groupArray().size(), 2u);
    EXPECT_EQ(back->groupArray()[1]->className(), VLDBezier::kClassName);
    EXPECT_EQ(back->groupEdit(), kGroupEditRigid);
    // The members cover x from 0 to 10 and from 20 to 30, so the group's bounds span the gap as
    // well and are 30 wide.
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(0, 0, 30, 10));

    // The move is followed by didChange before bounds and path are read, and both then have to
    // show the same shift by (5,5).
    back->moveBy({5, 5});
    back->didChange();
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(5, 5, 30, 10));
    // The group's path holds both members' outlines.
    EXPECT_EQ(back->bezPath()->bounds(), platform::makeRect(5, 5, 30, 10));

    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    back->drawWithRect(*context, platform::makeRect(0, 0, 100, 100), VLDColorModification::noColorMod());
    EXPECT_FALSE(context->log().empty());

    // A shadow separated from the group becomes a path graphic of its own.
    EXPECT_TRUE(back->separateShadow().empty()) << "no shadow, nothing to separate";
}

// Copies the shared default into a mutable pattern, so the default itself is not altered, and
// hands the outcome out as const. The length is used for both dash and gap: dashes(3) draws 3 and
// skips 3.
Ref<const VLDDashPattern> dashes(double length) {
    const Ref<VLDMutableDashPattern> pattern =
        VLDMutableDashPattern::withDashPattern(*VLDDashPattern::sharedDefaultDefault());
    pattern->setDash(true);
    pattern->setPatternDash({length, length});
    return VLDDashPattern::withDashPattern(*pattern);
}

TEST(VLDBezierGroup, DashesComeFromTheFirstMemberThatTakesThemAndGoToAllThatDo) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    EXPECT_FALSE(group->dashPattern()) << "an empty group has no dashes";
    // An empty nested group takes no dashes, so the path after it speaks.
    const Ref<VLDBezier> first = rectPath(platform::makeRect(0, 0, 10, 10));
    const Ref<VLDBezier> second = rectPath(platform::makeRect(20, 0, 10, 10));
    const Ref<const VLDDashPattern> own = dashes(3);
    first->setDashPattern(own);
    // The empty group is put in front on purpose: a group that merely asked its first member would
    // find no dashes here.
    group->groupAddGraphics({platform::make<VLDGroup>(), first, second});
    EXPECT_EQ(group->dashPattern(), own);

    const Ref<const VLDDashPattern> applied = dashes(5);
    // Set and read through the base class, as a caller does that knows only a VLDGraphic. The
    // value has to reach both paths, replacing the pattern the first one had.
    VLDGraphic& asGraphic = *group;
    asGraphic.setDashPattern(applied);
    EXPECT_EQ(first->dashPattern(), applied);
    EXPECT_EQ(second->dashPattern(), applied);
    EXPECT_EQ(asGraphic.dashPattern(), applied);
}

TEST(VLDBezierGroup, ArrowListHoldsPlainPathsWithArrowsOnThroughNestedGroups) {
    const Ref<VLDMutableArrow> on = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    on->setArrowAtFrontEnd(true);
    const Ref<const VLDArrow> arrowOn = VLDArrow::withArrow(*on);
    // Paths without an arrow get the shared default set explicitly, so the two kinds differ in
    // nothing but the front arrow flag.
    const auto withArrow = [&](Ref<VLDBezier> path, bool arrowed) {
        path->setArrow(arrowed ? arrowOn : VLDArrow::sharedDefaultDefault());
        return path;
    };
    const Ref<VLDBezier> arrowed = withArrow(rectPath(platform::makeRect(0, 0, 10, 10)), true);
    const Ref<VLDBezier> plain = withArrow(rectPath(platform::makeRect(20, 0, 10, 10)), false);
    // A subclass of the path class is not collected even with its arrow on.
    const Ref<VLDBezier> line = withArrow(platform::make<VLDLine>(), true);
    const Ref<VLDBezier> nestedArrowed = withArrow(rectPath(platform::makeRect(40, 0, 10, 10)), true);
    const Ref<VLDGroup> nested = platform::make<VLDGroup>();
    nested->groupAddGraphics({nestedArrowed});
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({arrowed, plain, line, nested});

    const std::vector<Ref<VLDGraphic>> listed = group->expandedArrowGraphics();
    // Four members go in and two come out: plain has its arrow off and line is of a subclass. The
    // nested group is replaced by its own path, and the order follows the members.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].get(), arrowed.get());
    EXPECT_EQ(listed[1].get(), nestedArrowed.get());
    EXPECT_FALSE(group->arrow()) << "the group itself takes no arrow";
}

} // namespace
