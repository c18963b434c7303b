#include "images/VLDImage.h"

#include "attributes/VLDLock.h"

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

bool isLeftKnob(std::int64_t k) {
    return k == kKnobTopLeft || k == kKnobLeftCenter || k == kKnobBottomLeft;
}
bool isRightKnob(std::int64_t k) {
    return k == kKnobTopRight || k == kKnobRightCenter || k == kKnobBottomRight;
}
bool isTopKnob(std::int64_t k) {
    return k == kKnobTopLeft || k == kKnobTopCenter || k == kKnobTopRight;
}
bool isBottomKnob(std::int64_t k) {
    return k == kKnobBottomLeft || k == kKnobBottomCenter || k == kKnobBottomRight;
}
bool isCornerKnob(std::int64_t k) {
    return k == kKnobTopLeft || k == kKnobTopRight || k == kKnobBottomLeft || k == kKnobBottomRight;
}

// Whether a Command corner drag would leave a side below floor.
bool belowCommandFloor(std::int64_t k, Point v, Size size, double floor) {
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
    const Rect b = hiddenBounds();
    const double x = b.origin.x;
    const double y = b.origin.y;
    const double w = b.size.width;
    const double h = b.size.height;
    switch (index) {
    case 1:
        return {x + w / 2, y};
    case 2:
        return {x + w, y + h / 2};
    case 3:
        return {x + w / 2, y + h};
    case 4:
        return {x, y + h / 2};
    case 5:
        return {x, y};
    case 6:
        return {x, y + h};
    case 7:
        return {x + w, y};
    case 8:
        return {x + w, y + h};
    default:
        return {x + w / 2, y + h / 2};
    }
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

std::int64_t VLDImage::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const Point start = pointForKnob(knob);
    const Rect b = hiddenBounds();
    double x = b.origin.x;
    double y = b.origin.y;
    const double w0 = b.size.width;
    const double h0 = b.size.height;
    const Point v = *vector;
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;

    if (command && isCornerKnob(knob) &&
        belowCommandFloor(knob, v, b.size, kCommandFloorHandleWidths * graphicHalfHandleWidth())) {
        *vector = {};
        return knob;
    }

    const Ref<const VLDLock>& lock = vldLock();
    const bool centerLock = lock && lock->centerLockWithModifier(modifierFlags);
    std::int64_t k1 = knob;
    bool xFlipped = false;
    bool yFlipped = false;
    double w = w0;
    double h = h0;
    Point hold;
    if (centerLock) {
        hold = {x + w0 / 2, y + h0 / 2};
        if (isLeftKnob(knob))
            w -= 2 * v.x;
        else if (isRightKnob(knob))
            w += 2 * v.x;
        if (w < 0) {
            k1 = flipKnob(k1, true);
            w = -std::min(-kMinResizedSide, w);
            xFlipped = true;
        } else {
            w = std::max(w, kMinResizedSide);
        }
        if (isTopKnob(k1))
            h -= 2 * v.y;
        else if (isBottomKnob(k1))
            h += 2 * v.y;
        if (h < 0) {
            k1 = flipKnob(k1, false);
            h = -std::min(-kMinResizedSide, h);
            yFlipped = true;
        } else {
            h = std::max(h, kMinResizedSide);
        }
    } else {
        if (isLeftKnob(knob)) {
            w = w0 - v.x;
            x += v.x;
        } else if (isRightKnob(knob)) {
            w = w0 + v.x;
        }
        if (w < 0) {
            k1 = flipKnob(k1, true);
            x += std::min(-kMinResizedSide, w);
            w = -std::min(-kMinResizedSide, w);
            xFlipped = true;
        } else {
            w = std::max(w, kMinResizedSide);
        }
        if (isTopKnob(k1)) {
            h = h0 - v.y;
            y += v.y;
        } else if (isBottomKnob(k1)) {
            h = h0 + v.y;
        }
        if (h < 0) {
            k1 = flipKnob(k1, false);
            y += std::min(-kMinResizedSide, h);
            h = -std::min(-kMinResizedSide, h);
            yFlipped = true;
        } else {
            h = std::max(h, kMinResizedSide);
        }
        // The side or corner opposite the one now dragged stays.
        hold = {x + (isLeftKnob(k1) ? w : 0), y + (isTopKnob(k1) ? h : 0)};
    }

    // A picture without size cannot be scaled.
    if (w0 <= 0 || h0 <= 0) {
        *vector = {};
        return knob;
    }
    double sx = w / w0;
    double sy = h / h0;
    const bool proportional = (modifierFlags & platform::kControlKeyFlag) || command;
    if (proportional && isCornerKnob(k1) && w > kMinProportionalWidth) {
        const double s = centerLock ? std::min(sx, sy) : (sx + sy) / 2;
        sx = sy = s;
    }
    std::int64_t result = knob;
    if (xFlipped == yFlipped || acceptsScalingTransform()) {
        if (xFlipped)
            sx = -sx;
        if (yFlipped)
            sy = -sy;
        result = k1;
    }
    scaleImage(AffineTransform::scaling(sx, sy), hold);
    invalidateBounds();
    const Point end = pointForKnob(knob);
    *vector = {end.x - start.x, end.y - start.y};
    return result;
}
