/*
 * Works out a group's bounds, hit tests and knobs from those of its members. The bounds are unions
 * over the members, and margins, knob frames and hit areas are built on them. Knob numbers below
 * kFirstMemberKnob belong to the group's own frame; from there on the members' knobs follow in
 * array order, and hit testing offers them only in the Free and Rigid modes. A drag on a frame
 * knob scales the members and adds the scaling to frameScalings, which takeKnobDragStateFrom
 * inverts to return to a snapshot.
 */
#include "model/VLDGroup.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The margin and frame line of a selected group, in half handle widths (before the theme's factors).
constexpr double kGroupMarginFactor = 3.5;
constexpr double kGroupBorderLineFactor = 0.5;
// Below this extent an axis of the group does not scale.
constexpr double kDegenerateGroupExtent = 0.05;
// A group is never scaled smaller than this many half handle widths.
constexpr double kMinimumGroupSizeFactor = 4;
// Held, groupResizeByMovingKnob scales about the centre of the group instead of the side opposite
// the knob.
constexpr std::uint64_t kGroupOptionKeyFlag = 1ULL << 19;
// Held on a corner knob, the drag goes through holdAspectRatioAndResizeBounds; side knobs ignore
// it.
constexpr std::uint64_t kGroupCommandFlag = 1ULL << 20;

Rect outsetRect(const Rect& rect, double by) {
    return platform::insetRect(rect, -by, -by);
}

bool isLeftKnob(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobLeftCenter || knob == kKnobBottomLeft;
}
bool isRightKnob(std::int64_t knob) {
    return knob == kKnobTopRight || knob == kKnobRightCenter || knob == kKnobBottomRight;
}
bool isTopKnob(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobTopCenter || knob == kKnobTopRight;
}
bool isBottomKnob(std::int64_t knob) {
    return knob == kKnobBottomLeft || knob == kKnobBottomCenter || knob == kKnobBottomRight;
}
bool isGroupCornerKnob(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobTopRight || knob == kKnobBottomLeft ||
           knob == kKnobBottomRight;
}

// The scale of one axis: the new extent over the old, clamped to the minimum size; a drag past the
// opposite edge mirrors the axis (flipped set).
double axisScale(double extent, double proposed, double minimum, bool* flipped) {
    // A flat axis keeps scale 1, which also keeps the divisions below away from an extent near
    // zero.
    if (extent <= kDegenerateGroupExtent)
        return 1;
    // With extent 100 and minimum 8, a proposed 50 gives 0.5, both 3 and -3 give 0.08 unmirrored,
    // and -40 gives 0.4 with flipped set. The result carries no sign for the mirror; the caller
    // applies it.
    if (proposed < -minimum) {
        *flipped = true;
        return std::fabs(proposed) / extent;
    }
    if (proposed < minimum)
        return minimum / extent;
    return proposed / extent;
}

} // namespace

// Bounds

double VLDGroup::groupBorder() const {
    return graphicHalfHandleWidth() * kGroupMarginFactor * handleThemeSize(kUISizeRoleGroupMargin);
}

double VLDGroup::groupBorderLineWidth() const {
    return graphicHalfHandleWidth() * kGroupBorderLineFactor;
}

Rect VLDGroup::contentBounds() const {
    Rect rect;
    for (const Ref<VLDGraphic>& member : groupArray())
        rect = unionRectAllowingEmpty(rect, member->contentBounds());
    return rect;
}

Rect VLDGroup::exactBounds() const {
    Rect rect;
    for (const Ref<VLDGraphic>& member : groupArray())
        rect = unionRectAllowingEmpty(rect, member->exactBounds());
    return rect;
}

Rect VLDGroup::generateHiddenBounds() const {
    // Members of zero width or height (lines) still count.
    Rect rect;
    for (const Ref<VLDGraphic>& member : groupArray())
        rect = unionRectAllowingEmpty(rect, member->alignmentBounds());
    cacheHiddenBounds(rect);
    return rect;
}

Rect VLDGroup::generateVisibleBounds() const {
    Rect rect;
    // The members' generate method is called directly, so their bounds are worked out anew instead
    // of being read from a cache.
    for (const Ref<VLDGraphic>& member : groupArray())
        rect = unionRectAllowingEmpty(rect, member->generateVisibleBounds());
    if (shadowIsOn())
        rect = platform::unionRect(rect, VLDGroupShadow(*this).groupShadowBounds());
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

// Takes a union the caller already has in place of a new walk over the members. A valid cache is
// left alone, and with a shadow on nothing is stored, since rect would lack the shadow bounds that
// generateVisibleBounds adds.
void VLDGroup::keepVisibleBoundsFromMembers(const Rect& rect) const {
    if (visibleBoundsValid() || shadowIsOn())
        return;
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
}

Rect VLDGroup::generateSelectedBounds() const {
    const double margin = groupBorder();
    Rect rect = outsetRect(visibleBounds(), margin + 0.5 * groupBorderLineWidth());
    for (const Ref<VLDGraphic>& member : groupArray())
        rect = platform::unionRect(rect, member->generateSelectedBounds());
    rect = adjustBoundsRect(outsetRect(rect, margin));
    cacheSelectedBounds(rect);
    return rect;
}

// Works from the innermost groups outwards, so a group drops its own bounds only after everything
// it derives them from has been invalidated.
void VLDGroup::groupNestedInvalidateBounds() {
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (auto* group = dynamic_cast<VLDGroup*>(member.get()))
            group->groupNestedInvalidateBounds();
        else
            member->invalidateBounds();
    }
    invalidateBounds();
}

void VLDGroup::checkTextBounds() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->checkTextBounds();
}

// Hit testing

bool VLDGroup::graphicIsUnderPoint(Point point) const {
    if (!selected()) {
        const GraphicController* controller = graphicController();
        return platform::pointInRect(
            point, outsetRect(visibleBounds(), controller ? controller->graphicHitDistance() : 0));
    }
    // Relies on the order of the mode codes: Free (819) and Rigid (820) pass, Fixed, Solid and
    // Unknown do not. The knob methods compare the same way, so a new mode's number decides
    // whether members can be reached.
    const bool reachesMembers = determineGroupEdit() <= kGroupEditRigid;
    return platform::pointInRect(
        point, outsetRect(reachesMembers ? selectedBounds() : visibleBounds(), groupBorder()));
}

bool VLDGroup::graphicHitPoint(Point point, double tolerance) const {
    // A selected group answers yes whatever the point is, so this answer alone does not place the
    // point inside the group.
    if (selected())
        return true;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (platform::pointInRect(point, outsetRect(member->visibleBounds(), tolerance)) &&
            member->graphicHitPoint(point, tolerance))
            return true;
    return false;
}

// Text-link paths among the members keep their own selection state.
void VLDGroup::setSelected(bool select) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (!member->isTextLinkPath())
            member->setSelected(select);
    VLDGraphic::setSelected(select);
}

// Knobs

std::vector<Ref<VLDGraphic>> VLDGroup::groupArrayNoContainedObjects() const {
    // Knob numbers are counted along this filtered list. Code that numbers or looks up member
    // knobs has to walk it and not groupArray(), or the numbers shift after the first text area
    // left out.
    std::vector<Ref<VLDGraphic>> knobMembers;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (!(member->isTextArea() && !member->containingGraphicTagString().empty()))
            knobMembers.push_back(member);
    return knobMembers;
}

// Each member takes maxKnobIndex() numbers. With F for kFirstMemberKnob and members of 8 and 4,
// F+9 falls to the second member with base F+8, local knob 1. The boundary number F+8 goes to the
// first member as its knob 8 when lastCounts is set, otherwise to the second as its knob 0.
VLDGraphic* VLDGroup::knobMemberForKnob(std::int64_t knob, std::int64_t* base, bool lastCounts) const {
    std::int64_t first = kFirstMemberKnob;
    for (const Ref<VLDGraphic>& member : groupArrayNoContainedObjects()) {
        const std::int64_t last = first + member->maxKnobIndex();
        if (knob >= first && (knob < last || (lastCounts && knob == last))) {
            *base = first;
            return member.get();
        }
        first = last;
    }
    return nullptr;
}

Point VLDGroup::groupPointForKnob(std::int64_t knob) const {
    // The knob centres lie half a handle inside the group's margin. A number that is not a frame
    // knob gets the frame's origin.
    const Rect frame = outsetRect(visibleBounds(), groupBorder() - graphicHalfHandleWidth());
    if (knob < kKnobTopLeft || knob > kKnobBottomRight)
        return frame.origin;
    return handlePointWithKnob(knob, frame);
}

Point VLDGroup::pointForKnob(std::int64_t knob) const {
    if (knob < kFirstMemberKnob)
        return groupPointForKnob(knob);
    std::int64_t base = 0;
    const VLDGraphic* member =
        determineGroupEdit() <= kGroupEditRigid ? knobMemberForKnob(knob, &base) : nullptr;
    return member ? member->pointForKnob(knob - base) : Point();
}

std::int64_t VLDGroup::nKnobs() const {
    std::int64_t count = kKnobBottomRight + 1;
    for (const Ref<VLDGraphic>& member : groupArrayNoContainedObjects())
        count += member->nKnobs();
    return count;
}

std::int64_t VLDGroup::groupGraphicKnobUnderPoint(Point point, std::int32_t mode) const {
    if (mode >= kGroupEditSolid)
        return kNoKnob;
    // Bit n of the mask stands for knob n; a knob whose bit is clear cannot be hit.
    const std::uint64_t mask = knobMask();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob)
        if ((mask & (1ULL << knob)) != 0 &&
            platform::pointInRect(point, handleRectAtPoint(groupPointForKnob(knob))))
            return knob;
    return kNoKnob;
}

std::int64_t VLDGroup::knobUnderPoint(Point point) const {
    const std::int32_t mode = determineGroupEdit();
    // Members are asked before the frame, so a member's knob wins where the two overlap.
    if (mode <= kGroupEditRigid) {
        std::int64_t first = kFirstMemberKnob;
        for (const Ref<VLDGraphic>& member : groupArrayNoContainedObjects()) {
            const std::int64_t local = member->knobUnderPoint(point);
            if (local != kNoKnob)
                return first + local;
            // The same step as in knobMemberForKnob, so that a number handed out here leads back
            // to the same member.
            first += member->maxKnobIndex();
        }
    }
    return groupGraphicKnobUnderPoint(point, mode);
}

std::int64_t VLDGroup::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    std::int64_t answer = knob;
    if (knob < kFirstMemberKnob) {
        answer = groupResizeByMovingKnob(knob, vector, modifierFlags);
    } else {
        std::int64_t base = 0;
        // The member works in its own numbering; base is taken off on the way in and put back on
        // its answer, which may be another knob than the one passed. When no member owns the
        // number, knob is returned and vector stays as it was.
        if (VLDGraphic* member = knobMemberForKnob(knob, &base))
            answer = member->resizeByMovingKnob(knob - base, vector, modifierFlags) + base;
    }
    notifyConnectedGraphicsOfChange();
    return answer;
}

std::int64_t VLDGroup::groupResizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    // Has to be read before anything is scaled: on return vector holds how far the knob really
    // travelled from here, which clamping or averaging can make different from the drag asked for.
    const Point before = groupPointForKnob(knob);
    const Rect hidden = hiddenBounds();
    Rect proposed = hidden;
    const double minimum = kMinimumGroupSizeFactor * graphicHalfHandleWidth();
    const bool command = (modifierFlags & kGroupCommandFlag) != 0;
    const bool wide = hidden.size.width > kDegenerateGroupExtent;
    const bool high = hidden.size.height > kDegenerateGroupExtent;
    std::int64_t dragged = knob;

    if (command && isGroupCornerKnob(knob)) {
        // Holding the aspect ratio decides both sides at once.
        dragged = holdAspectRatioAndResizeBounds(&proposed, knob, vector, modifierFlags);
        if (proposed.size.height < minimum) {
            *vector = {};
            return dragged;
        }
    } else {
        // Only the sides the knob touches move. A left or top knob moving by a positive amount
        // shrinks the rect, hence the minus: width 100 with a left knob dragged by 20 proposes 80.
        if (wide && isLeftKnob(knob))
            proposed.size.width -= vector->x;
        if (wide && isRightKnob(knob))
            proposed.size.width += vector->x;
        if (high && isTopKnob(knob))
            proposed.size.height -= vector->y;
        if (high && isBottomKnob(knob))
            proposed.size.height += vector->y;
        // A side knob of a flat axis has nothing to drag.
        if (((knob == kKnobLeftCenter || knob == kKnobRightCenter) && !wide) ||
            ((knob == kKnobTopCenter || knob == kKnobBottomCenter) && !high)) {
            *vector = {};
            return knob;
        }
    }

    bool flippedX = false;
    bool flippedY = false;
    double sx = wide ? axisScale(hidden.size.width, proposed.size.width, minimum, &flippedX) : 1;
    double sy = high ? axisScale(hidden.size.height, proposed.size.height, minimum, &flippedY) : 1;
    const bool freeScaling = acceptsScalingTransform();
    // Both scales are still without their mirror sign here, so the average cannot cancel out: 2
    // and 1 become 1.5 on both axes.
    if (!freeScaling)
        sx = sy = (sx + sy) / 2;

    Point hold;
    const bool centerLocked = vldLock() && vldLock()->centerLock();
    // Scaling keeps this point in place. Ordinarily it is the side opposite the knob; a mirrored
    // axis turns about the centre, so the group flips where it stands.
    if ((modifierFlags & kGroupOptionKeyFlag) != 0 || flippedX || flippedY || centerLocked)
        hold = {platform::midX(hidden), platform::midY(hidden)};
    else
        hold = {isLeftKnob(dragged) ? platform::maxX(hidden) : platform::minX(hidden),
                isTopKnob(dragged) ? platform::maxY(hidden) : platform::minY(hidden)};

    // A mirror in one axis only is refused to a group that scales only uniformly.
    if (flippedX == flippedY || freeScaling) {
        // After a mirror the handle under the pointer is the opposite one, so the knob is renamed
        // along with the sign: a left knob becomes a right knob. The caller has to continue the
        // drag with the returned number.
        if (flippedX) {
            sx = -sx;
            dragged = flipKnob(dragged, true);
        }
        if (flippedY) {
            sy = -sy;
            dragged = flipKnob(dragged, false);
        }
    } else {
        dragged = knob;
    }
    const platform::AffineTransform scaling = platform::AffineTransform::scaling(sx, sy);
    scaleGroupGraphics(scaling, hold);
    // Recorded about the same hold point as the members were scaled, since takeKnobDragStateFrom
    // depends on this being the exact sum of the drags.
    frameScalings.appendTransform(platform::AffineTransform::about(hold, scaling));
    *vector = groupPointForKnob(dragged) - before;
    return dragged;
}

// Only frame knobs get a snapshot; a member's knob leaves frameScalings untouched, so there would
// be nothing to invert.
Ref<VLDGraphic> VLDGroup::knobDragSnapshot(std::int64_t knob) const {
    return knob < kFirstMemberKnob ? copy() : nullptr;
}

void VLDGroup::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const VLDGroup* before = snapshot.asGroup();
    platform::AffineTransform back = frameScalings;
    if (!before || !back.invert())
        return;
    // Undoes the present scalings and then applies those of the snapshot. If the width was halved
    // since the snapshot, the result doubles it. A transform that cannot be inverted ends the
    // method above, before any member is touched.
    back.appendTransform(before->frameScalings);
    willChange();
    transformMembers(back);
    frameScalings = before->frameScalings;
    takeScaledStateFrom(*before);
    didChange();
    notifyConnectedGraphicsOfChange();
}

void VLDGroup::takeScaledStateFrom(const VLDGraphic& copy) {
    const VLDGroup* before = copy.asGroup();
    // Members are paired by index, so a differing count means the copy no longer matches and
    // nothing is taken over.
    if (!before || before->members.size() != members.size())
        return;
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->takeScaledStateFrom(*before->members[i]);
}

bool VLDGroup::memberLinkKnobAnswer(std::int64_t knob,
                                    bool (VLDGraphic::*question)(std::int64_t) const) const {
    if (!allowTextLink() || determineGroupEdit() > kGroupEditRigid)
        return false;
    std::int64_t base = 0;
    // Passing false gives a boundary number to the next member, as its knob 0, instead of the
    // previous member's last knob.
    const VLDGraphic* member = knobMemberForKnob(knob, &base, false);
    return member && member->acceptsTextLink() && (member->*question)(knob - base);
}

bool VLDGroup::isLinkKnob(std::int64_t knob) const {
    return memberLinkKnobAnswer(knob, &VLDGraphic::isLinkKnob);
}

bool VLDGroup::textLinkAllowedToKnob(std::int64_t knob) const {
    return memberLinkKnobAnswer(knob, &VLDGraphic::textLinkAllowedToKnob);
}
