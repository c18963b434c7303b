// Knobs of the rotated rectangle: the eight knobs of the rect in its own frame and the angle handle,
// their drawing, node selection and dragging. Every drag changes the four parameters and rebuilds.

#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDGradientAdjuster.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDNode.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The angle handle sits this share of the width out from the centre.
constexpr double kAngleHandleWidthShare = 0.375;
// The arc through the angle handle spans at most this many degrees to each side, and the diagonal's
// angle divided by this; it is left out where it would not clear the handle.
constexpr double kMaxAngleHandleSpan = 30;
constexpr double kAngleHandleSpanDivisor = 1.8;
// The arc's line width in half handle widths, before the theme's size for control lines.
constexpr double kAngleArcLineWidthFactor = 0.4;
// Shift turns the angle handle in steps of this many degrees.
constexpr double kAngleStepDegrees = 15;

// What the readout shows while a knob is dragged.
constexpr std::int32_t kTapeStateWidth = 99323;
constexpr std::int32_t kTapeStateHeight = 99324;
constexpr std::int32_t kTapeStateWidthAndHeight = 99325;
constexpr std::int32_t kTapeStateAngle = 99327;

// Knobs tried for a hit, the angle handle before the side middles it may cover.
constexpr std::int64_t kHitOrder[] = {
    kKnobTopLeft,    VLDRotatedRect::kAngleKnob, kKnobTopCenter,  kKnobTopRight,
    kKnobLeftCenter, kKnobRightCenter,           kKnobBottomLeft, kKnobBottomCenter,
    kKnobBottomRight};
// Knobs a selection rect may catch as nodes, in the order they are tried.
constexpr std::int64_t kNodeOrder[] = {VLDRotatedRect::kAngleKnob, kKnobTopCenter, kKnobRightCenter,
                                       kKnobBottomCenter, kKnobLeftCenter};

// Where a knob of 1 to 8 sits in the rect's own frame, in half sizes: -1, 0 or +1 along each axis.
struct KnobSide {
    int u = 0;
    int v = 0;
};
KnobSide knobSide(std::int64_t knob) {
    switch (knob) {
    case kKnobTopLeft:
        return {-1, -1};
    case kKnobTopCenter:
        return {0, -1};
    case kKnobTopRight:
        return {1, -1};
    case kKnobLeftCenter:
        return {-1, 0};
    case kKnobRightCenter:
        return {1, 0};
    case kKnobBottomLeft:
        return {-1, 1};
    case kKnobBottomCenter:
        return {0, 1};
    case kKnobBottomRight:
        return {1, 1};
    default:
        return {};
    }
}

bool isCorner(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobTopRight || knob == kKnobBottomLeft ||
           knob == kKnobBottomRight;
}

bool isEdge(std::int64_t knob) {
    return knob == kKnobTopCenter || knob == kKnobLeftCenter || knob == kKnobRightCenter ||
           knob == kKnobBottomCenter;
}

// The side middle across the rect: 2 and 7, 4 and 5.
std::int64_t oppositeEdge(std::int64_t knob) {
    return knob == kKnobTopCenter || knob == kKnobBottomCenter ? VLDGraphic::flipKnob(knob, false)
                                                               : VLDGraphic::flipKnob(knob, true);
}

bool inMainWindow(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

// Frame

Point VLDRotatedRect::placedPoint(Point local) const {
    const double c = std::cos(angle), s = std::sin(angle);
    return {center.x + c * local.x - s * local.y, center.y + s * local.x + c * local.y};
}

Point VLDRotatedRect::localVector(Point point, Point origin) const {
    const Point d = point - origin;
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

Point VLDRotatedRect::snappedPoint(Point point) {
    GraphicGridPair* grid = graphicGridPair();
    return grid ? grid->pointSnap(point, *this) : point;
}

// Knobs

std::uint64_t VLDRotatedRect::knobMask() const {
    std::uint64_t mask = 0;
    for (std::int64_t knob = kKnobTopLeft; knob <= kAngleKnob; ++knob)
        mask |= std::uint64_t(1) << knob;
    return mask;
}

double VLDRotatedRect::angleHandlePointDistance() const {
    return kAngleHandleWidthShare * width;
}

Point VLDRotatedRect::angleHandlePoint() const {
    return pointAtAngle(center, angle, angleHandlePointDistance());
}

Point VLDRotatedRect::pointForKnob(std::int64_t knob) const {
    if (knob == kAngleKnob)
        return angleHandlePoint();
    if (knob < kKnobTopLeft || knob > kKnobBottomRight)
        return {};
    const KnobSide side = knobSide(knob);
    return placedPoint({side.u * width / 2, side.v * height / 2});
}

std::int64_t VLDRotatedRect::checkKnob(std::int64_t knob, Point point) const {
    return platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))) ? knob : kNoKnob;
}

std::int64_t VLDRotatedRect::knobUnderPoint(Point point) const {
    for (std::int64_t knob : kHitOrder) {
        if (checkKnob(knob, point) != kNoKnob)
            return knob;
    }
    return kNoKnob;
}

bool VLDRotatedRect::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const {
    if (isCorner(knob))
        return false;
    return rectBoundsEditKnob(knob, nodes, conflict);
}

void VLDRotatedRect::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    const std::uint32_t tag = graphicTag();
    if (std::any_of(nodes->begin(), nodes->end(),
                    [tag](const VLDNode& n) { return n.graphicTagNode == tag; }))
        return;
    for (std::int64_t knob : kNodeOrder) {
        if (platform::pointInRect(pointForKnob(knob), rect)) {
            nodes->push_back({tag, knob});
            return;
        }
    }
}

// Handles

double VLDRotatedRect::angleHandleSpanDegrees() const {
    const double diagonal = normalizedAngle(angleOfVector(width, height));
    if (std::tan(diagonal) * angleHandlePointDistance() < 2 * graphicHalfHandleWidth())
        return 0;
    return std::min(kMaxAngleHandleSpan, std::abs(radiansToDegrees(diagonal)) / kAngleHandleSpanDivisor);
}

Ref<const platform::Color> VLDRotatedRect::rotatedRectControlColor() const {
    return handleThemeColor(kUIColorRotateHandle, inMainWindow(graphicController()));
}

void VLDRotatedRect::drawAngleHandleAtPoint(platform::GraphicsContext& context, Point point) const {
    const Ref<const platform::Color> color = rotatedRectControlColor();
    const double span = angleHandleSpanDegrees();
    if (span > 0) {
        const double spanRadians = degreesToRadians(span);
        platform::BezierPath arc;
        arc.appendArc(center, angleHandlePointDistance(),
                      radiansToDegrees(normalizedAngle(angle + spanRadians)),
                      radiansToDegrees(normalizedAngle(angle - spanRadians)), true);
        arc.setLineWidth(kAngleArcLineWidthFactor * graphicHalfHandleWidth() *
                         handleThemeSize(kUISizeRoleBezierControlLine));
        context.strokePath(arc, *color);
    }
    drawHandleAtPoint(context, point, *color);
}

void VLDRotatedRect::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob)
        drawHandleAtPoint(context, pointForKnob(knob), *color);
    drawAngleHandleAtPoint(context, angleHandlePoint());
    if (vldLock() && vldLock()->centerLock())
        drawCenterLock(context);
}

// Dragging

std::int64_t VLDRotatedRect::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                std::uint64_t modifierFlags) {
    if (knob == kGradientAdjusterKnob || knob == kGradientSymmetryKnob)
        return resizeGradientByMovingKnob(knob, vector, modifierFlags);
    const Point applied = vector ? *vector : Point{};
    const Point before = pointForKnob(knob);
    std::int64_t next = knob;
    if (isCorner(knob))
        next = resizeCornerKnob(knob, applied, modifierFlags);
    else if (isEdge(knob))
        next = resizeEdgeKnob(knob, applied);
    else if (knob == kAngleKnob && vector)
        next = resizeAngleKnobWithVector(vector, modifierFlags);
    bezCreate();
    didChange();
    // The drag goes on from where the knob it continues with now is.
    if (vector)
        *vector = pointForKnob(next) - before;
    generateAllBounds();
    return next;
}

std::int64_t VLDRotatedRect::resizeCornerKnob(std::int64_t knob, Point vector, std::uint64_t modifierFlags) {
    const Point dragged = snappedPoint(pointForKnob(knob) + vector);
    const bool square = (modifierFlags & platform::kShiftKeyFlag) != 0;
    const KnobSide side = knobSide(knob);
    Point local;
    if (vldLock() && vldLock()->centerLock()) {
        local = localVector(dragged, center);
        width = square ? std::abs(local.x) + std::abs(local.y) : 2 * std::abs(local.x);
        height = square ? width : 2 * std::abs(local.y);
    } else {
        const Point anchor = pointForKnob(kKnobTopLeft + kKnobBottomRight - knob);
        local = localVector(dragged, anchor);
        if (square) {
            // The square keeps the anchor corner and lies on the side of the pointer.
            const double sideLength = (std::abs(local.x) + std::abs(local.y)) / 2;
            const double u = local.x != 0 ? std::copysign(1.0, local.x) : side.u;
            const double v = local.y != 0 ? std::copysign(1.0, local.y) : side.v;
            width = height = sideLength;
            const Point offset = placedPoint({u * sideLength / 2, v * sideLength / 2}) - center;
            center = anchor + offset;
        } else {
            width = std::abs(local.x);
            height = std::abs(local.y);
            center = midPointBetweenPoints(anchor, dragged);
        }
    }
    // Past the opposite side the mirrored knob lies under the pointer.
    std::int64_t next = knob;
    if (local.y * side.v < 0)
        next = flipKnob(next, false);
    if (local.x * side.u < 0)
        next = flipKnob(next, true);
    return next;
}

std::int64_t VLDRotatedRect::resizeEdgeKnob(std::int64_t knob, Point vector) {
    const Point dragged = snappedPoint(pointForKnob(knob) + vector);
    const KnobSide side = knobSide(knob);
    // The direction the knob points to from the centre.
    const Point direction = placedPoint({static_cast<double>(side.u), static_cast<double>(side.v)}) - center;
    const bool across = side.u != 0;
    double reach = 0;
    if (vldLock() && vldLock()->centerLock()) {
        reach = platform::dot(dragged - center, direction);
        (across ? width : height) = 2 * std::abs(reach);
    } else {
        const Point anchor = pointForKnob(oppositeEdge(knob));
        reach = platform::dot(dragged - anchor, direction);
        (across ? width : height) = std::abs(reach);
        // The rect spans from the anchor to the pointer, on whichever side of the anchor that lies.
        center = anchor + direction * (reach / 2);
    }
    return reach < 0 ? oppositeEdge(knob) : knob;
}

std::int64_t VLDRotatedRect::resizeAngleKnobWithVector(Point* vector, std::uint64_t modifierFlags) {
    const Point before = angleHandlePoint();
    Point target = before + *vector;
    GraphicGridPair* grid = graphicGridPair();
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(kSnapRequestNoGrid);
        setReferenceOrientSnap(center);
        target = grid->snapVectorPointer(vector, before, *this, modifierFlags);
    }
    double turned = angleFromPointToPoint(center, target);
    if (modifierFlags & platform::kShiftKeyFlag)
        turned = normalizedAngle(snapAngleToStep(turned, kAngleStepDegrees));
    // A gradient fill turns with the graphic.
    if (gradientFillIsOn()) {
        const double change = normalizedAngle(turned - angle);
        setGradientFill(gradientFill()->applyTransform(platform::AffineTransform::rotationByRadians(change)));
    }
    angle = turned;
    return kAngleKnob;
}

// Readout

std::int32_t VLDRotatedRect::prepareEditingCursorTapePoint(Point point, TapeMarkInfo* markInfo) const {
    TapeMarkInfo cleared{};
    TapeMarkInfo& info = markInfo ? *markInfo : cleared;
    info.fill(0);
    switch (knobUnderPoint(point)) {
    case kKnobTopCenter:
    case kKnobBottomCenter:
        info[0] = width;
        return kTapeStateWidth;
    case kKnobLeftCenter:
    case kKnobRightCenter:
        info[1] = height;
        return kTapeStateHeight;
    case kAngleKnob:
        info[2] = radiansToDegrees(angle);
        return kTapeStateAngle;
    default:
        info[0] = width;
        info[1] = height;
        return kTapeStateWidthAndHeight;
    }
}
