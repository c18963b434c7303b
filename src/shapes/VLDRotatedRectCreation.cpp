// Creation of rotated rectangles with the mouse, in two phases: a drag out from the centre sets the angle
// and the width, then the free mouse sets the height until the next click.

#include "shapes/VLDRotatedRect.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"

#include "platform/Event.h"
#include "platform/EventSource.h"

#include <algorithm>
#include <optional>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr platform::EventMask kWidthPhaseMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask | platform::kFlagsChangedMask;
constexpr platform::EventMask kHeightPhaseMask =
    platform::kLeftMouseDownMask | platform::kMouseMovedMask | platform::kFlagsChangedMask;
// The smallest half width, in half handle widths: a click alone makes a rect this wide.
constexpr double kMinimumHalfWidthFactor = 3;
// While the width is set, the height follows it at this share of the half width.
constexpr double kHeightShareOfHalfWidth = 1.5;
// A rect no wider on screen than this many points after the first phase is dropped.
constexpr double kMinimumScreenWidth = 10;

} // namespace

bool VLDRotatedRect::createWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    setGraphicDocument(document);
    const auto snapped = [this, grid](Point point) { return grid ? grid->pointSnap(point, *this) : point; };
    const auto showBounds = [this, &view] {
        const Rect bounds = hiddenBounds();
        view.checkAndUpdateCursor(false, bounds.origin);
        view.checkAndUpdateCursor(true, {platform::maxX(bounds), platform::maxY(bounds)});
    };

    const Point pressed = snapped(view.convertPointFromWindow(event.locationInWindow()));
    setFirstCreateStep(true);
    setHiddenBounds({pressed, {}});
    setHiddenBoundsValid(true);
    center = pressed;
    const double minimumHalfWidth = kMinimumHalfWidthFactor * graphicHalfHandleWidth();

    // Phase one: the drag from the centre. A window that loses focus or closes gives no further event,
    // and the phase ends as at a release.
    while (const std::optional<Event> next = events ? events->nextEvent(kWidthPhaseMask) : std::nullopt) {
        setSnapRequest(kSnapRequestOrient);
        setReferenceOrientSnap(center);
        Point point = snapped(view.checkEdgesAndGetPointFromEvent(*next));
        if (next->modifierFlags() & platform::kShiftKeyFlag)
            point = snapPointToFifteenDegrees(point, center);
        willChange();
        const double reach = distanceBetweenPoints(center, point);
        const double halfWidth = reach < minimumHalfWidth ? minimumHalfWidth : reach;
        angle = reach < minimumHalfWidth ? 0 : angleFromPointToPoint(center, point);
        width = 2 * halfWidth;
        height = kHeightShareOfHalfWidth * halfWidth;
        bezCreate();
        loadDocumentCursorTapePoint(document, point);
        view.checkAndUpdateCursor(true, point);
        didChange();
        if (next->type() == EventType::leftMouseUp)
            break;
    }
    showBounds();

    const double zoom = document ? document->zoomPercent() : 100;
    bool made = width * zoom / 100 > kMinimumScreenWidth;
    if (made) {
        // Phase two: the height is twice the pointer's distance from the middle of the far side.
        setFirstCreateStep(false);
        const Point widthEnd = pointAtAngle(center, angle, width / 2);
        const Rect visible = view.graphicVisibleRect();
        Point last = widthEnd;
        while (const std::optional<Event> next =
                   events ? events->nextEvent(kHeightPhaseMask) : std::nullopt) {
            if (next->type() == EventType::leftMouseDown)
                break;
            willChange();
            if (next->type() == EventType::mouseMoved) {
                const Point located = view.convertPointFromWindow(next->locationInWindow());
                // Leaving the visible drawing ends the creation; a view shown nowhere cannot be left.
                if (!platform::isEmptyRect(visible) && !view.mouseInRect(located, visible)) {
                    didChange();
                    break;
                }
                last = snapped(located);
                height = 2 * std::max(minimumHalfWidth, distanceBetweenPoints(last, widthEnd));
            }
            bezCreate();
            didChange();
            loadDocumentCursorTapePoint(document, last);
            showBounds();
        }
    }

    setFirstCreateStep(false);
    view.clearCursor(true);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    view.checkAndUpdateCursor(false, view.convertPointFromWindow(mouse));
    return made;
}
