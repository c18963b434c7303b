#include "text/VLDLabelText.h"

#include "model/GraphicHooks.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Half a handle's side when no window says otherwise.
constexpr double kFallbackHalfHandleWidth = 3;
// Intervals at or below this have no room to place the orientation along.
constexpr double kSmallestOrientInterval = 0.0001;
constexpr platform::EventMask kCreationEventMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask | platform::kKeyDownMask;
constexpr char kDeleteKey = 0x7f;
constexpr char kBackspaceKey = 0x08;

Point add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point scaled(Point u, double s) {
    return {u.x * s, u.y * s};
}

Point unitAt(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// A pointer of five corners with its tip at tip, opening along n.
Ref<BezierPath> pointerPath(Point tip, Point u, Point n, double d) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo(tip);
    path->lineTo(add(tip, add(scaled(u, d), scaled(n, d))));
    path->lineTo(add(tip, add(scaled(u, d), scaled(n, 3 * d))));
    path->lineTo(add(tip, add(scaled(u, -d), scaled(n, 3 * d))));
    path->lineTo(add(tip, add(scaled(u, -d), scaled(n, d))));
    path->closePath();
    return path;
}

} // namespace

double VLDLabelText::halfHandleWidth() const {
    const GraphicController* controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : kFallbackHalfHandleWidth;
}

Point VLDLabelText::intervalKnobPoint() const {
    return add(start, scaled(unitAt(angleFromPointToPoint(start, end)), interval));
}

Point VLDLabelText::orientKnobPoint() const {
    return add(start, scaled(unitAt(angleFromPointToPoint(start, end)), orientFraction() * interval));
}

Point VLDLabelText::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kStartKnob:
        return start;
    case kEndKnob:
        return end;
    case kOrientKnob:
        return orientKnobPoint();
    case kIntervalKnob:
        return intervalKnobPoint();
    default:
        return VLDTextArea::pointForKnob(knob);
    }
}

Ref<BezierPath> VLDLabelText::intervalHandlePath() const {
    const double a = angleFromPointToPoint(start, end);
    return pointerPath(intervalKnobPoint(), unitAt(a), unitAt(a + M_PI / 2), halfHandleWidth());
}

Ref<BezierPath> VLDLabelText::orientHandlePath() const {
    // Across the line from the interval handle, so the two never cover each other.
    const double a = angleFromPointToPoint(start, end);
    const double d = halfHandleWidth();
    const Point n = unitAt(a + M_PI / 2);
    return pointerPath(add(orientKnobPoint(), scaled(n, -d)), unitAt(a), scaled(n, -1), d);
}

std::int64_t VLDLabelText::knobUnderPoint(Point point) const {
    if (pointInRect(point, intervalHandlePath()->bounds()))
        return kIntervalKnob;
    if (pointInRect(point, orientHandlePath()->bounds()))
        return kOrientKnob;
    if (pointInRect(point, handleHitRectAtPoint(start)))
        return kStartKnob;
    if (pointInRect(point, handleHitRectAtPoint(end)))
        return kEndKnob;
    return 0;
}

std::int64_t VLDLabelText::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const double a = angleFromPointToPoint(start, end);
    const double along = std::hypot(vector->x, vector->y) *
                         std::cos(normalizedAngleDifference(angleOfVector(vector->x, vector->y), a));
    if (knob == kIntervalKnob) {
        const Point before = intervalKnobPoint();
        interval = std::max(halfHandleWidth(), interval + along);
        const Point after = intervalKnobPoint();
        *vector = {after.x - before.x, after.y - before.y};
    } else if (knob == kOrientKnob) {
        if (interval <= kSmallestOrientInterval)
            return knob;
        const Point before = orientKnobPoint();
        const double fraction = std::clamp((along + orientFraction() * interval) / interval, 0.0, 1.0);
        setOrientFraction(fraction, modifierFlags);
        const Point after = orientKnobPoint();
        *vector = {after.x - before.x, after.y - before.y};
    } else if (knob == kStartKnob || knob == kEndKnob) {
        resizeEndByMovingKnob(knob, vector, modifierFlags);
    } else {
        return knob;
    }
    invalidateLabelSequence();
    return knob;
}

std::int64_t VLDLabelText::resizeEndByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    Point& moved = knob == kStartKnob ? start : end;
    const Point other = knob == kStartKnob ? end : start;
    Point wanted = add(moved, *vector);
    if (modifierFlags & platform::kShiftKeyFlag) {
        wanted = snapPointToFifteenDegrees(wanted, other);
    } else if (GraphicDocument* document = graphicDocument(); document && document->gridPair()) {
        wanted = document->gridPair()->snapVectorPointer(vector, moved, *this, modifierFlags);
    }
    *vector = {wanted.x - moved.x, wanted.y - moved.y};
    moved = wanted;
    return knob;
}

void VLDLabelText::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    drawHandleAtPoint(context, start, *color);
    drawHandleAtPoint(context, end, *color);
    Ref<BezierPath> line = BezierPath::path();
    line->moveTo(start);
    line->lineTo(end);
    context.strokePath(*line, *color);
    context.fillPath(*orientHandlePath(), *color);
    context.fillPath(*intervalHandlePath(), *color);
}

Rect VLDLabelText::generateVisibleBounds() const {
    return generateHiddenBounds();
}

Rect VLDLabelText::generateSelectedBounds() const {
    Rect bounds = generateVisibleBounds();
    for (const Rect& part : {handleRectAtPoint(start), handleRectAtPoint(end), intervalHandlePath()->bounds(),
                             orientHandlePath()->bounds()})
        bounds = unionRect(bounds, part);
    return bounds;
}

bool VLDLabelText::createWithEvent(const platform::Event& event, GraphicView& creatingView) {
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = creatingView.eventSource();
    setGraphicDocument(creatingView.graphicDocument());
    GraphicDocument* document = creatingView.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const Point pressed = creatingView.convertPointFromWindow(event.locationInWindow());
    start = grid ? grid->pointSnap(pressed, *this) : pressed;
    end = start;
    invalidateLabelSequence();
    const auto redraw = [&] {
        creatingView.setNeedsDisplayInRect(platform::insetRect(generateSelectedBounds(), -2, -2));
    };
    while (std::optional<platform::Event> next = events ? events->nextEvent(kCreationEventMask) : std::nullopt) {
        redraw();
        if (next->type() == platform::EventType::keyDown) {
            const std::string& key = next->charactersIgnoringModifiers();
            if (!key.empty() && (key.front() == kDeleteKey || key.front() == kBackspaceKey))
                end = start;
        } else {
            const Point dragged = creatingView.checkEdgesAndGetPointFromEvent(*next);
            const bool shift = next->modifierFlags() & platform::kShiftKeyFlag;
            Point point = shift || !grid ? dragged : grid->pointSnap(dragged, *this);
            if (shift)
                point = snapPointToFifteenDegrees(point, start);
            end = point;
        }
        invalidateLabelSequence();
        didChange();
        redraw();
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
    return std::hypot(end.x - start.x, end.y - start.y) > halfHandleWidth();
}
