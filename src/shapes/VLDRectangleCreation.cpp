// Creation of rectangles with the mouse: box creation from a corner through the polyline loop, and
// centre-out creation from the press point. The setting chooses the default way; Option takes the other.

#include "shapes/VLDRectangle.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "shapes/CircleAndSquareCreateHooks.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"

#include <cmath>
#include <optional>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr platform::EventMask kCenterOutEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kFlagsChangedMask;

HookSlot<CircleAndSquareCreateHooks> circleAndSquareCreateHooksSlot;

// The anchor of a box creation, one for the whole program: only one creation runs at a time.
struct CreationAnchor {
    Point point;
    bool recorded = false;
};
CreationAnchor& creationAnchor() {
    static CreationAnchor anchor;
    return anchor;
}

} // namespace

std::int32_t circleAndSquareCreate() {
    const CircleAndSquareCreateHooks* hooks = circleAndSquareCreateHooksSlot.installed();
    return hooks ? hooks->circleAndSquareCreate() : kBoxCreate;
}

void installCircleAndSquareCreateHooks(CircleAndSquareCreateHooks* hooks) {
    circleAndSquareCreateHooksSlot.install(hooks);
}

bool VLDRectangle::centerOutCreationForEvent(const Event& event) {
    return centerOutCreationForFlags(event.modifierFlags());
}

bool VLDRectangle::centerOutCreationForFlags(platform::ModifierFlags flags) {
    const std::int32_t way = circleAndSquareCreate();
    if (flags & platform::kOptionKeyFlag)
        return way != kCenterOutCreate;
    return way != kBoxCreate;
}

Ref<const platform::Cursor> VLDRectangle::creationCursorWithModifierFlags(platform::ModifierFlags flags) {
    if (!centerOutCreationForFlags(flags))
        return VLDGraphic::creationCursorWithModifierFlags(0);
    static Ref<const platform::Cursor> centerOut;
    return graphicCursorNamed(centerOut, "VLDCenterCreateCursor", Point{6, 6});
}

bool VLDRectangle::createWithEvent(const Event& event, GraphicView& view) {
    if (centerOutCreationForEvent(event))
        return radiusCreateWithEvent(event, view, false);
    return VLDPolygon::createWithEvent(event, view);
}

Ref<VLDMouseTrail> VLDRectangle::firstPointBez(Point point) {
    bezCreateWithRect({point, {}});
    creationAnchor() = {point, true};
    return nullptr;
}

Point VLDRectangle::pivotFromPoint(Point point) const {
    CreationAnchor& anchor = creationAnchor();
    if (anchor.recorded || bezPath()->isEmpty())
        return anchor.point;
    // The bounds edge on each axis farther from the point stays where it is.
    const Rect r = hiddenBounds();
    const double farX = r.origin.x + r.size.width, farY = r.origin.y + r.size.height;
    anchor.point = {std::abs(point.x - farX) < std::abs(point.x - r.origin.x) ? r.origin.x : farX,
                    std::abs(point.y - farY) < std::abs(point.y - r.origin.y) ? r.origin.y : farY};
    anchor.recorded = true;
    return anchor.point;
}

void VLDRectangle::movePointAtIndex(std::int64_t, Point point) {
    bezCreateWithRect(rectFromTwoPoints(pivotFromPoint(point), point));
}

Point VLDRectangle::refPointForCreate() const {
    // Shift turns the diagonal from the anchor, not from the outline's close.
    return creationAnchor().recorded ? creationAnchor().point : VLDPolygon::refPointForCreate();
}

bool VLDRectangle::radiusCreateWithEvent(const Event& event, GraphicView& view, bool uniform) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    setGraphicDocument(document);

    const Point pressed = view.convertPointFromWindow(event.locationInWindow());
    const Point center = grid ? grid->pointSnap(pressed, *this) : pressed;
    setFirstCreateStep(true);
    setHiddenBounds({center, {}});
    setHiddenBoundsValid(true);
    bezCreateWithRect({center, {}});
    view.checkAndUpdateCursor(true, center);

    Point pointer = center;
    bool done = false;
    // A window that loses focus or closes gives no further event: the loop ends as a release would.
    while (!done) {
        const std::optional<Event> next = events ? events->nextEvent(kCenterOutEventMask) : std::nullopt;
        if (!next)
            break;
        willChange();
        if (next->type() == EventType::leftMouseDragged)
            applyPenPressure(next->pressure());
        if (next->type() == EventType::leftMouseDragged || next->type() == EventType::flagsChanged) {
            const Point located = view.checkEdgesAndGetPointFromEvent(*next);
            pointer = grid ? grid->pointSnap(located, *this) : located;
            if (next->modifierFlags() & platform::kShiftKeyFlag)
                pointer = snapPointToFifteenDegrees(pointer, center);
            view.setNeedsDisplayInRect(drawingBounds());
            const double dx = pointer.x - center.x, dy = pointer.y - center.y;
            if (uniform) {
                const double r = std::sqrt(dx * dx + dy * dy);
                bezCreateWithRect(platform::makeRect(center.x - r, center.y - r, 2 * r, 2 * r));
            } else {
                bezCreateWithRect(platform::makeRect(center.x - std::abs(dx), center.y - std::abs(dy),
                                                     2 * std::abs(dx), 2 * std::abs(dy)));
            }
            view.checkAndUpdateCursor(true, pointer);
        }
        done = next->type() == EventType::leftMouseUp;
        loadDocumentCursorTapePoint(document, pointer);
        didChange();
    }

    const bool kept = lastTwoPointsDistinct();
    setFirstCreateStep(false);
    view.clearCursor(true);
    // Drawn from its centre, the graphic resizes about its centre afterwards.
    lockCenterOfNewShape(*this);
    return kept;
}
