/*
 * Places the picture on the canvas and resizes it by its knobs. The outline is the untransformed
 * rectangle put through combined, the hidden bounds are the box around that outline, and the
 * visible bounds add the shadow. A knob drag is worked out as a new box from the hidden bounds,
 * turned into scale factors about a point that holds still, and appended to combined. Cached
 * bounds must be invalidated after combined changes and before they are read again.
 */
#include "images/VLDImage.h"

#include "attributes/VLDLock.h"
#include "model/KnobGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/Image.h"

#include <algorithm>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// A dragged side never gets thinner than this: a picture of zero width could not be scaled back.
constexpr double kMinResizedSide = 0.5;
// With Command held a corner drag keeps each side at least this many handle widths.
constexpr double kCommandFloorHandleWidths = 7;
// Proportional corner drags need a width above this to measure a ratio from.
constexpr double kMinProportionalWidth = 3;

// Whether a Command corner drag would leave a side below floor.
bool belowCommandFloor(std::int64_t k, Point v, Size size, double floor) {
    // Only inward movement is tested, so a picture already below the floor can still be enlarged.
    // With a floor of 21 and a width of 30, pulling a left corner right by 10 would leave 20,
    // which is too small.
    if ((k == kKnobTopLeft || k == kKnobBottomLeft) && v.x > 0 && size.width - v.x < floor)
        return true;
    if ((k == kKnobTopRight || k == kKnobBottomRight) && v.x < 0 && size.width + v.x < floor)
        return true;
    if ((k == kKnobTopLeft || k == kKnobTopRight) && v.y > 0 && size.height - v.y < floor)
        return true;
    if ((k == kKnobBottomLeft || k == kKnobBottomRight) && v.y < 0 && size.height + v.y < floor)
        return true;
    return false;
}

} // namespace

Rect VLDImage::imageRect() const {
    return platform::makeRect(point.x, point.y, sourceImageSize().width, sourceImageSize().height);
}

Ref<BezierPath> VLDImage::imageOutlinePath() const {
    const Ref<BezierPath> outline = BezierPath::pathWithRect(imageRect());
    outline->transformUsing(combined.affineTransform());
    return outline;
}

Rect VLDImage::generateHiddenBounds() const {
    const Ref<BezierPath> outline = imageOutlinePath();
    // For a rotated picture this is the upright box around the tilted outline: 100 by 50 turned by
    // 90 degrees gives 50 by 100. A path with fewer than four elements gives an empty rectangle.
    const Rect bounds = outline->elementCount() >= 4 ? outline->bounds() : Rect{};
    cacheHiddenBounds(bounds);
    return bounds;
}

Rect VLDImage::generateVisibleBounds() const {
    Rect bounds = VLDGraphic::generateVisibleBounds();
    if (shadowIsOn())
        bounds = platform::unionRect(bounds, imageShadowBounds());
    cacheVisibleBounds(bounds);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

// Appending acts after what combined already does, in canvas coordinates, whereas prependTrans
// acts before it, in the picture's own. If combined doubles sizes, a shift of 10 moves the picture
// by 10 when appended and by 20 when prepended.
void VLDImage::transformGraphic(const VLDAffineTrans& transform) {
    combined.affineTransform().appendTransform(transform.affineTransform());
}

void VLDImage::prependTrans(const VLDAffineTrans& transform) {
    combined.affineTransform().prependTransform(transform.affineTransform());
}

void VLDImage::moveBy(Point vector) {
    combined.affineTransform().appendTransform(AffineTransform::translation(vector.x, vector.y));
}

void VLDImage::scaleImage(const AffineTransform& transform, Point hold) {
    AffineTransform& m = combined.affineTransform();
    // The order makes hold the fixed point: with hold at 100 and a scale of 2, a point at 150 goes
    // to 50, then 100, then 200, while 100 comes back to 100.
    m.appendTransform(AffineTransform::translation(-hold.x, -hold.y));
    m.appendTransform(transform);
    m.appendTransform(AffineTransform::translation(hold.x, hold.y));
}

Size VLDImage::reportingSize() const {
    Size size = sourceImageSize();
    double xScale = 1;
    double yScale = 1;
    combined.effectOfTransformXScale(&xScale, &yScale, nullptr, nullptr, nullptr, {});
    size.width *= xScale;
    size.height *= yScale;
    return size;
}

Ref<BezierPath> VLDImage::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = true;
    return imageOutlinePath();
}

Point VLDImage::snappingPointAtIndex(std::size_t index) const {
    return boxSnappingPoint(hiddenBounds(), index);
}

// Knobs

Point VLDImage::pointForKnob(std::int64_t knob) const {
    const Rect b = hiddenBounds();
    // Any number that names no knob answers the top-left corner, as knob 1.
    return knob >= kKnobTopCenter && knob <= kKnobBottomRight ? handlePointWithKnob(knob, b) : b.origin;
}

bool VLDImage::pointInKnob(Point p, std::int64_t knob) const {
    return platform::pointInRect(p, handleHitRectAtPoint(pointForKnob(knob)));
}

std::int64_t VLDImage::knobUnderPoint(Point p) const {
    // Where the handles of a small picture overlap, the lowest knob number wins.
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob) {
        if (pointInKnob(p, knob))
            return knob;
    }
    return kNoKnob;
}

void VLDImage::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
}

void VLDImage::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) {
    if (modifierFlags & platform::kCommandKeyFlag)
        setShowKnobTrackingLine(true);
}

namespace {

// The dragged rectangle: its size, the point that holds still, the knob now dragged, and whether it
// turned over along either axis.
struct KnobResize {
    double width = 0;
    double height = 0;
    Point hold;
    std::int64_t knob = kNoKnob;
    bool xFlipped = false;
    bool yFlipped = false;
};

// A side that went below zero turns over: the knob is mirrored and the side keeps at least the minimum.
double settleSide(double side, bool horizontal, KnobResize* r, double* origin) {
    if (side >= 0)
        return std::max(side, kMinResizedSide);
    // A side of -20 comes back as 20 and moves origin by -20, so the box lies beyond the held
    // edge. A side of -0.2 comes back as 0.5 and moves origin by -0.5.
    r->knob = VLDGraphic::flipKnob(r->knob, horizontal);
    (horizontal ? r->xFlipped : r->yFlipped) = true;
    if (origin)
        *origin += std::min(-kMinResizedSide, side);
    return -std::min(-kMinResizedSide, side);
}

// About the centre: each side grows by twice the drag.
KnobResize centeredResize(std::int64_t knob, Point v, const Rect& b) {
    KnobResize r;
    r.knob = knob;
    r.hold = {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    double w = b.size.width;
    if (knobOnLeftEdge(knob))
        w -= 2 * v.x;
    else if (knobOnRightEdge(knob))
        w += 2 * v.x;
    r.width = settleSide(w, true, &r, nullptr);
    double h = b.size.height;
    if (knobOnTopEdge(r.knob))
        h -= 2 * v.y;
    else if (knobOnBottomEdge(r.knob))
        h += 2 * v.y;
    r.height = settleSide(h, false, &r, nullptr);
    return r;
}

// The dragged side or corner follows the drag; the opposite one holds.
KnobResize sideResize(std::int64_t knob, Point v, const Rect& b) {
    KnobResize r;
    r.knob = knob;
    double x = b.origin.x;
    double y = b.origin.y;
    double w = b.size.width;
    if (knobOnLeftEdge(knob)) {
        w -= v.x;
        x += v.x;
    } else if (knobOnRightEdge(knob)) {
        w += v.x;
    }
    r.width = settleSide(w, true, &r, &x);
    double h = b.size.height;
    if (knobOnTopEdge(r.knob)) {
        h -= v.y;
        y += v.y;
    } else if (knobOnBottomEdge(r.knob)) {
        h += v.y;
    }
    r.height = settleSide(h, false, &r, &y);
    // The held edge is chosen with the knob as it is after any turn-over. Pulling the left side of
    // a box from 0 to 100 right by 120 gives a width of -20, settled to a box from 100 to 120 with
    // a right knob, so hold stays at 100.
    r.hold = {x + (knobOnLeftEdge(r.knob) ? r.width : 0), y + (knobOnTopEdge(r.knob) ? r.height : 0)};
    return r;
}

} // namespace

// vector brings in the requested movement and takes out the measured one; the return value is the
// knob to go on dragging with. A refused drag sets vector to zero and keeps the knob.
std::int64_t VLDImage::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const Point start = pointForKnob(knob);
    const Rect b = hiddenBounds();
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    // A picture without size cannot be scaled.
    if ((command && isCornerKnob(knob) &&
         belowCommandFloor(knob, *vector, b.size, kCommandFloorHandleWidths * graphicHalfHandleWidth())) ||
        b.size.width <= 0 || b.size.height <= 0) {
        *vector = {};
        return knob;
    }
    const Ref<const VLDLock>& lock = vldLock();
    const bool centerLock = lock && lock->centerLockWithModifier(modifierFlags);
    const KnobResize r = centerLock ? centeredResize(knob, *vector, b) : sideResize(knob, *vector, b);

    double sx = r.width / b.size.width;
    double sy = r.height / b.size.height;
    const bool proportional = (modifierFlags & platform::kControlKeyFlag) || command;
    if (proportional && isCornerKnob(r.knob) && r.width > kMinProportionalWidth) {
        // A 100 by 100 box whose bottom-right corner moves 20 across and 0 down has factors 1.2
        // and 1, averaged to 1.1. About the centre they are 1.4 and 1, and the smaller is taken.
        const double s = centerLock ? std::min(sx, sy) : (sx + sy) / 2;
        sx = sy = s;
    }
    std::int64_t result = knob;
    // Turning over on both axes amounts to a half turn, so it needs no permission. On one axis it
    // is a mirror image and needs acceptsScalingTransform(); otherwise the factors stay positive
    // and the original knob is kept.
    if (r.xFlipped == r.yFlipped || acceptsScalingTransform()) {
        sx = r.xFlipped ? -sx : sx;
        sy = r.yFlipped ? -sy : sy;
        result = r.knob;
    }
    scaleImage(AffineTransform::scaling(sx, sy), r.hold);
    // The old bounds must go before the knob is measured again, or end would come from the box as
    // it was before the scaling.
    invalidateBounds();
    const Point end = pointForKnob(knob);
    *vector = {end.x - start.x, end.y - start.y};
    return result;
}
