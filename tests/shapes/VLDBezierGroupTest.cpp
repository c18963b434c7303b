// Path graphics inside groups: stored and read back, moved and drawn through the group.

#include "shapes/VLDBezier.h"

#include "foundation/VLDColorModification.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

Ref<VLDBezier> rectPath(const platform::Rect& rect) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(rect));
    return path;
}

TEST(VLDBezierGroup, GroupedPathsRoundTripMoveAndDraw) {
    registerShapeGraphicClasses();
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(
        {rectPath(platform::makeRect(0, 0, 10, 10)), rectPath(platform::makeRect(20, 0, 10, 10))});
    group->setGroupEdit(kGroupEditRigid);

    const Ref<VLDGroup> back = platform::refCast<VLDGroup>(
        VLDGraphic::graphicWithPropertyListRepresentation(group->propertyListRepresentation(), nullptr));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->groupArray().size(), 2u);
    EXPECT_EQ(back->groupArray()[1]->className(), VLDBezier::kClassName);
    EXPECT_EQ(back->groupEdit(), kGroupEditRigid);
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(0, 0, 30, 10));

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

} // namespace
