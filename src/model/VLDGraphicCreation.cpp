#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Creation follows drags and ends at the release.
constexpr platform::EventMask kCreationEventMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;
// The area redrawn around the graphic while it is created, beyond what it covers.
constexpr double kCreationRedrawMargin = 2.0;
} // namespace

bool VLDGraphic::createWithEvent(const platform::Event& event, GraphicView& creatingView) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = creatingView.eventSource();
    const Point pressed = creatingView.convertPointFromWindow(event.locationInWindow());
    setGraphicDocument(creatingView.graphicDocument());
    view = &creatingView;
    GraphicDocument* creatingDocument = creatingView.graphicDocument();
    GraphicGridPair* grid = creatingDocument ? creatingDocument->gridPair() : nullptr;

    const Point start = grid ? grid->pointSnap(pressed, *this) : pressed;
    setHiddenBounds({start, {}});
    setHiddenBoundsValid(true);
    Point last = start;
    std::int64_t knob = kKnobBottomRight;
    const auto redrawArea = [&] {
        const Rect covered = drawHandlesDuringCreate() ? selectedBounds() : visibleBounds();
        const Rect aligned = creatingView.centerScanRect(covered);
        creatingView.setNeedsDisplayInRect(
            platform::insetRect(aligned, -kCreationRedrawMargin, -kCreationRedrawMargin));
    };

    // A window that loses focus or closes gives no further event: the loop ends as at a release.
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(kCreationEventMask) : std::nullopt) {
        const Point dragged = creatingView.checkEdgesAndGetPointFromEvent(*next);
        const Point point = grid ? grid->pointSnap(dragged, *this) : dragged;
        redrawArea();
        Point applied = point - last;
        const std::int64_t nextKnob = resizeByMovingKnob(knob, &applied, 0);
        didChange();
        redrawArea();
        loadDocumentCursorTapePoint(creatingDocument, point);
        creatingView.checkAndUpdateCursor(true, point);
        // The resize may have applied less than was asked, so the next vector starts where it got to.
        last += applied;
        knob = nextKnob;
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }

    const Rect made = hiddenBounds();
    const bool madeSomething = made.size.width > 0 || made.size.height > 0;
    creatingView.clearCursor(true);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    creatingView.checkAndUpdateCursor(false, creatingView.convertPointFromWindow(mouse));
    return madeSomething;
}
