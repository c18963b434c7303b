/*
 * Turns scalings of the group into plain moves of its members. A knob drag measures the box around
 * the members' centres, derives a factor for each axis and a point that holds still, and passes
 * them to scaleGroupGraphics. That and the non-rotating transforms end in moveMemberCenter, which
 * shifts one member by the distance its centre travels. Pure rotations go to VLDGroup instead.
 */
#include "model/VLDBindGroup.h"

#include "model/KnobGeometry.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Below this spread the centres do not scale along an axis.
constexpr double kFlatCenterSpread = 0.05;
// The spread of the centres never drops below this many half handle widths.
constexpr double kMinimumSpreadFactor = 4;
constexpr std::uint64_t kBindOptionKeyFlag = 1ULL << 19;

} // namespace

std::string VLDBindGroup::typeNameForMenu() {
    return localizedAppString("Bind Group");
}

Ref<VLDGraphic> VLDBindGroup::makeGraphicOfSameClass() const {
    return platform::make<VLDBindGroup>();
}

Ref<const platform::Color> VLDBindGroup::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    return handleThemeColor(kUIColorBindGroupIndicator, !controller || controller->windowIsMain());
}

Rect VLDBindGroup::boundsOfCenters() const {
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    if (members.empty())
        return {};
    // Starts as an empty rect at the first centre, not at the origin, which would otherwise be
    // counted as a centre. A single member gives zero width and height.
    Rect rect{members.front()->nativeCenterGraphic(), {}};
    for (std::size_t i = 1; i < members.size(); ++i)
        rect = rectExpandedToPoint(rect, members[i]->nativeCenterGraphic());
    return rect;
}

std::int64_t VLDBindGroup::groupResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                   std::uint64_t modifierFlags) {
    // Read before anything moves, because the vector handed back is the difference between the
    // knob's place after and before.
    const Point before = groupPointForKnob(knob);
    if (knob < kKnobTopLeft || knob > kKnobBottomRight) {
        *vector = {};
        return knob;
    }
    const Rect spread = boundsOfCenters();
    const double width = spread.size.width;
    const double height = spread.size.height;
    // Decided once for each axis: a flat one keeps its extent, is spared the minimum check and
    // gets factor 1, which also avoids dividing by a spread near zero.
    const bool wide = width > kFlatCenterSpread;
    const bool high = height > kFlatCenterSpread;
    double newWidth = width;
    double newHeight = height;
    // A side knob of a flat axis has nothing to drag.
    if ((knob == kKnobLeftCenter || knob == kKnobRightCenter) && !wide) {
        *vector = {};
        return knob;
    }
    if ((knob == kKnobTopCenter || knob == kKnobBottomCenter) && !high) {
        *vector = {};
        return knob;
    }
    // Dragging a left or top knob in the positive direction shrinks the spread, so the vector is
    // subtracted there and added for the right and bottom. A corner knob changes both axes.
    if (wide && knobOnLeftEdge(knob))
        newWidth = width - vector->x;
    if (wide && knobOnRightEdge(knob))
        newWidth = width + vector->x;
    if (high && knobOnTopEdge(knob))
        newHeight = height - vector->y;
    if (high && knobOnBottomEdge(knob))
        newHeight = height + vector->y;

    // A half handle width of 3 makes the minimum 12. A knob dragged past the opposite edge gives a
    // negative extent, which is refused here too, so the arrangement is not mirrored.
    const double minimum = kMinimumSpreadFactor * graphicHalfHandleWidth();
    if ((wide && newWidth < minimum) || (high && newHeight < minimum)) {
        *vector = {};
        return knob;
    }
    // With centres spread from x 100 to 300, dragging the left knob by 50 gives a new width of 150
    // and a factor of 0.75.
    const double sx = wide ? newWidth / width : 1;
    const double sy = high ? newHeight / height : 1;

    // The edge opposite the knob holds still. For a top or bottom middle knob x falls to the left
    // edge, which has no effect because sx is 1; the same goes for y with the side knobs.
    Point hold;
    const bool centerLocked = vldLock() && vldLock()->centerLock();
    if ((modifierFlags & kBindOptionKeyFlag) != 0 || centerLocked)
        hold = {platform::midX(spread), platform::midY(spread)};
    else
        hold = {knobOnLeftEdge(knob) ? platform::maxX(spread) : platform::minX(spread),
                knobOnTopEdge(knob) ? platform::maxY(spread) : platform::minY(spread)};
    scaleGroupGraphics(platform::AffineTransform::scaling(sx, sy), hold, true);
    *vector = groupPointForKnob(knob) - before;
    return knob;
}

// The transform is applied to the centre alone and the member is merely moved, which is why its
// size and shape survive. Bounds are made valid before the centre is read, and a connector is
// prepared before it moves.
void VLDBindGroup::moveMemberCenter(VLDGraphic& member, const platform::AffineTransform& transform) {
    member.makeBoundsValid();
    const Point center = member.nativeCenterGraphic();
    if (member.isConnector())
        cleanConnectorForGroupModification(member);
    // Doubling about the origin takes a centre at (30, 10) to (60, 20), so the whole member moves
    // by (30, 10).
    const Point shift = transform.transformPoint(center) - center;
    member.moveBy(shift);
    member.didMoveWithVector(shift);
}

void VLDBindGroup::transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow) {
    // Turns keep the members' arrangement: the group turns as a whole.
    if (transform.pureRotation() || transform.purePivotRotation()) {
        VLDGroup::transformGraphicAndGradientFill(transform, includeShadow);
        return;
    }
    // A snapshot: moving a connector may change what the group holds.
    const std::vector<Ref<VLDGraphic>> members = groupArray();
    for (const Ref<VLDGraphic>& member : members)
        moveMemberCenter(*member, transform.affineTransform());
    // The base class did not run on this path, so the effects are cleared here, once all members
    // have moved.
    clearEffects();
}

void VLDBindGroup::scaleGroupGraphics(const platform::AffineTransform& matrix, Point holdPoint, bool) {
    // Shifts the hold point to the origin, applies the matrix there and shifts back. With a hold x
    // of 300 and a factor of 0.75, a centre at 100 becomes -200, then -150, then 150, while one at
    // 300 stays.
    platform::AffineTransform combined = platform::AffineTransform::translation(-holdPoint.x, -holdPoint.y);
    combined.appendTransform(matrix);
    combined.appendTransform(platform::AffineTransform::translation(holdPoint.x, holdPoint.y));
    const std::vector<Ref<VLDGraphic>> members = groupArray();
    for (const Ref<VLDGraphic>& member : members)
        moveMemberCenter(*member, combined);
    didChange();
}
