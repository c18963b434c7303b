#include "model/VLDKnobTarget.h"

#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGradientAdjuster.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"

#include "platform/Event.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Below this a side cannot keep its aspect: such a drag is refused.
constexpr double kMinimumAspectSide = 3;
// Rects this narrow or narrower resize plainly even while an aspect modifier is held.
constexpr double kMinimumAspectWidth = 3;
// The modifiers that make a corner drag hold the aspect (Shift makes a square).
constexpr std::uint64_t kAspectModifiers = platform::kShiftKeyFlag | platform::kCommandKeyFlag;

// The knob across the vertical axis, and across the horizontal one, by knob number 0 to 9.
constexpr std::int64_t kHorizontalMirror[] = {0, 3, 2, 1, 5, 4, 8, 7, 6, 0};
constexpr std::int64_t kVerticalMirror[] = {0, 6, 7, 8, 4, 5, 1, 2, 3, 0};

bool isKnob(std::int64_t knob) {
    return knob >= kKnobTopLeft && knob <= kKnobBottomRight;
}

// Corner knobs face each other across the rect: 1 and 8, 3 and 6.
std::int64_t oppositeCorner(std::int64_t knob) {
    return kKnobTopLeft + kKnobBottomRight - knob;
}

// The rect spanned by a fixed corner and a dragged one, when both its sides reach the aspect minimum;
// false when the dragged corner came nearer than that or passed the fixed one.
bool spanCorners(std::int64_t knob, Point fixed, Point dragged, Rect* spanned) {
    const bool right = knob == kKnobTopRight || knob == kKnobBottomRight;
    const bool bottom = knob == kKnobBottomLeft || knob == kKnobBottomRight;
    const double w = right ? dragged.x - fixed.x : fixed.x - dragged.x;
    const double h = bottom ? dragged.y - fixed.y : fixed.y - dragged.y;
    if (!(w >= kMinimumAspectSide && h >= kMinimumAspectSide))
        return false;
    *spanned = platform::makeRect(std::min(fixed.x, dragged.x), std::min(fixed.y, dragged.y), w, h);
    return true;
}

} // namespace

// VLDGraphic is the one class built on this interface.
VLDGraphic& VLDKnobTarget::ownerGraphic() {
    return static_cast<VLDGraphic&>(*this);
}

const VLDGraphic& VLDKnobTarget::ownerGraphic() const {
    return static_cast<const VLDGraphic&>(*this);
}

// Knob geometry

Point VLDKnobTarget::handlePointWithKnob(std::int64_t knob, const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    switch (knob) {
    case kKnobTopLeft:
        return {x, y};
    case kKnobTopCenter:
        return {x + w / 2, y};
    case kKnobTopRight:
        return {x + w, y};
    case kKnobLeftCenter:
        return {x, y + h / 2};
    case kKnobRightCenter:
        return {x + w, y + h / 2};
    case kKnobBottomLeft:
        return {x, y + h};
    case kKnobBottomCenter:
        return {x + w / 2, y + h};
    case kKnobBottomRight:
        return {x + w, y + h};
    default:
        return {};
    }
}

Point VLDKnobTarget::graphicPointForKnob(std::int64_t knob) const {
    const Rect bounds = ownerGraphic().hiddenBounds();
    return isKnob(knob) ? handlePointWithKnob(knob, bounds) : bounds.origin;
}

Rect VLDKnobTarget::handleRectAtPoint(Point point) const {
    const double h = ownerGraphic().graphicHalfHandleWidth();
    return platform::makeRect(point.x - h, point.y - h, 2 * h, 2 * h);
}

Rect VLDKnobTarget::handleHitRectAtPoint(Point point) const {
    const double half = 1.5 * ownerGraphic().graphicHalfHandleWidth();
    return platform::makeRect(point.x - half, point.y - half, 2 * half, 2 * half);
}

std::int64_t VLDKnobTarget::graphicKnobUnderPoint(Point point) const {
    const Rect bounds = ownerGraphic().hiddenBounds();
    const std::uint64_t mask = knobMask();
    // Knobs are tried in number order, so where hit squares overlap the lower number wins.
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob) {
        if ((mask & (std::uint64_t(1) << knob)) == 0)
            continue;
        if (platform::pointInRect(point, handleHitRectAtPoint(handlePointWithKnob(knob, bounds))))
            return knob;
    }
    return kNoKnob;
}

std::int64_t VLDKnobTarget::flipKnob(std::int64_t knob, bool horizontal) {
    if (knob < 0 || knob > kKnobBottomRight + 1)
        return kNoKnob;
    return horizontal ? kHorizontalMirror[knob] : kVerticalMirror[knob];
}

// Resizing

std::int64_t VLDKnobTarget::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    if (knob == kGradientAdjusterKnob || knob == kGradientSymmetryKnob)
        return ownerGraphic().resizeGradientByMovingKnob(knob, vector, modifierFlags);
    Rect bounds = ownerGraphic().hiddenBounds();
    const std::int64_t next = resizeBounds(&bounds, knob, vector, modifierFlags);
    ownerGraphic().setHiddenBounds(bounds);
    ownerGraphic().setHiddenBoundsValid(true);
    return next;
}

std::int64_t VLDKnobTarget::resizeBounds(Rect* rect, std::int64_t knob, Point* vector,
                                         std::uint64_t modifierFlags) {
    if (!rect || !vector || !isKnob(knob))
        return knob;
    VLDGraphic& owner = ownerGraphic();
    const VLDLock& held = owner.lock ? *owner.lock : *VLDLock::sharedDefaultDefault();
    if (held.centerLockWithModifier(modifierFlags))
        return symmetricResizeBounds(rect, knob, vector, modifierFlags);
    if ((modifierFlags & kAspectModifiers) && isCornerKnob(knob) && rect->size.width > kMinimumAspectWidth)
        return holdAspectRatioAndResizeBounds(rect, knob, vector, modifierFlags);

    Point snapped = *vector;
    if (GraphicGridPair* grid = owner.graphicGridPair()) {
        // An edge knob moves one coordinate only, so the grid snaps only that one.
        const bool vertical = knob == kKnobTopCenter || knob == kKnobBottomCenter;
        const bool horizontal = knob == kKnobLeftCenter || knob == kKnobRightCenter;
        owner.setSnapRequest(vertical     ? kSnapRequestOnlyY
                             : horizontal ? kSnapRequestOnlyX
                                          : kSnapRequestBoth);
        grid->snapVectorPointer(&snapped, graphicPointForKnob(knob), owner, modifierFlags);
    }

    double& x = rect->origin.x;
    double& y = rect->origin.y;
    double& w = rect->size.width;
    double& h = rect->size.height;
    const bool movesX = knob != kKnobTopCenter && knob != kKnobBottomCenter;
    const bool movesY = knob != kKnobLeftCenter && knob != kKnobRightCenter;
    if (knob == kKnobTopLeft || knob == kKnobLeftCenter || knob == kKnobBottomLeft) {
        x += snapped.x;
        w -= snapped.x;
    } else if (movesX) {
        w += snapped.x;
    }
    if (knob == kKnobTopLeft || knob == kKnobTopCenter || knob == kKnobTopRight) {
        y += snapped.y;
        h -= snapped.y;
    } else if (movesY) {
        h += snapped.y;
    }
    // The other coordinate of the vector keeps the value it was given.
    if (movesX)
        vector->x = snapped.x;
    if (movesY)
        vector->y = snapped.y;

    // Past the opposite side the rect stays normalised and the mirrored knob is dragged from now on; a
    // side of exactly zero mirrors nothing.
    if (w < 0) {
        knob = flipKnob(knob, true);
        x += w;
        w = -w;
    }
    if (h < 0) {
        knob = flipKnob(knob, false);
        y += h;
        h = -h;
    }
    return knob;
}

std::int64_t VLDKnobTarget::holdAspectRatioAndResizeBounds(Rect* rect, std::int64_t knob, Point* vector,
                                                           std::uint64_t modifierFlags) {
    if (!rect || !vector || !isCornerKnob(knob))
        return knob;
    const Rect before = *rect;
    const double w = before.size.width, h = before.size.height;
    const Point corner = handlePointWithKnob(knob, before);
    const Point fixed = handlePointWithKnob(oppositeCorner(knob), before);
    GraphicGridPair* grid = ownerGraphic().graphicGridPair();
    if (grid && grid->snapsToGrid()) {
        // The snapped corner moves as the grid says, the aspect aside; the opposite corner stays.
        grid->snapVectorPointer(vector, corner, ownerGraphic(), modifierFlags);
        Rect spanned;
        if (spanCorners(knob, fixed, corner + *vector, &spanned))
            *rect = spanned;
        else
            *vector = {};
        return knob;
    }

    // The drag counts by how far it runs along the diagonal through the dragged corner.
    const bool shiftHeld = (modifierFlags & platform::kShiftKeyFlag) != 0;
    const double ratio = shiftHeld ? 1 : h / w;
    const bool leftCorner = knob == kKnobTopLeft || knob == kKnobBottomLeft;
    const double diagonal =
        knob == kKnobTopLeft || knob == kKnobBottomRight ? angleOfVector(w, h) : angleOfVector(w, -h);
    const double along = platform::length(*vector) *
                         std::cos(normalizedAngleDifference(diagonal, angleOfVector(vector->x, vector->y)));
    const double newWidth = leftCorner ? w - along : w + along;
    const double newHeight = ratio * newWidth;
    if (!(newWidth >= kMinimumAspectSide && newHeight >= kMinimumAspectSide)) {
        *vector = {};
        return knob;
    }
    const bool topCorner = knob == kKnobTopLeft || knob == kKnobTopRight;
    const Point dragged{leftCorner ? fixed.x - newWidth : fixed.x + newWidth,
                        topCorner ? fixed.y - newHeight : fixed.y + newHeight};
    *rect =
        platform::makeRect(std::min(fixed.x, dragged.x), std::min(fixed.y, dragged.y), newWidth, newHeight);
    *vector = dragged - corner;
    return knob;
}

std::int64_t VLDKnobTarget::symmetricResizeBounds(Rect* rect, std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (!rect || !vector)
        return knob;
    const Rect before = *rect;
    const Point c{platform::midX(before), platform::midY(before)};

    // The inner resize must not come back here: it goes without the Option flag and, for the length
    // of the call, with the centre lock off.
    VLDGraphic& owner = ownerGraphic();
    const Ref<const VLDLock> own = owner.lock;
    if (own && own->centerLock()) {
        Ref<VLDMutableLock> unlocked = VLDMutableLock::withLock(*own);
        unlocked->setCenterLock(false);
        owner.lock = std::move(unlocked);
    }
    const std::int64_t answered = resizeBounds(rect, knob, vector, modifierFlags & ~platform::kOptionKeyFlag);
    owner.lock = own;
    if (answered != knob) {
        *rect = before;
        *vector = {};
        return knob;
    }

    // The edges the drag moved are mirrored about the centre.
    double& x = rect->origin.x;
    double& y = rect->origin.y;
    double& w = rect->size.width;
    double& h = rect->size.height;
    const double right = x + w, bottom = y + h;
    if (knob == kKnobTopLeft || knob == kKnobLeftCenter || knob == kKnobBottomLeft)
        w = 2 * (c.x - x);
    if (knob == kKnobTopRight || knob == kKnobRightCenter || knob == kKnobBottomRight) {
        x = c.x - (right - c.x);
        w = 2 * (right - c.x);
    }
    if (knob == kKnobTopLeft || knob == kKnobTopCenter || knob == kKnobTopRight)
        h = 2 * (c.y - y);
    if (knob == kKnobBottomLeft || knob == kKnobBottomCenter || knob == kKnobBottomRight) {
        y = c.y - (bottom - c.y);
        h = 2 * (bottom - c.y);
    }
    // The mirrored size passes through zero as soon as the dragged edge passes the centre, long before
    // the inner resize meets the opposite edge.
    if (w < 0 || h < 0) {
        *rect = before;
        *vector = {};
    }
    return knob;
}
