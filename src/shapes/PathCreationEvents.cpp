/*
 * Applies one mouse, key or modifier event to a path being drawn: it edits the graphic through its
 * trail and signals the end only by setting state.done. The flag is never cleared here, so the
 * calling loop must watch it. The caller also sets state.current before a press or drag; the drag
 * and modifier cases may then replace it with a snapped point.
 */
#include "shapes/PathCreationEvents.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicView.h"
#include "shapes/PathCreationKeys.h"
#include "shapes/VLDBezier.h"

#include "platform/View.h"

namespace pathcreation {

using platform::EventType;

void handleEvent(VLDBezier& graphic, const platform::Event& event, GraphicView& view,
                 const platform::View* shownView, VLDMouseTrail& trail, State& state,
                 const std::function<void(char key)>& handleKey,
                 const std::function<void(double pressure)>& dragPressure) {
    const bool shift = (event.modifierFlags() & platform::kShiftKeyFlag) != 0;
    switch (event.type()) {
    case EventType::leftMouseDown:
        if (event.clickCount() >= 2) {
            graphic.removeLastPoint();
            state.done = true;
        } else if (!shownView || view.mouseInRect(state.current, shownView->bounds())) {
            graphic.createWithPoint(state.current, trail);
        } else {
            state.done = true;
        }
        break;
    case EventType::leftMouseUp:
        if (state.segmentKeyMode || !graphic.acceptsMultiSegmentCreate())
            state.done = true;
        else
            graphic.addSegmentForTrail(trail);
        break;
    case EventType::mouseMoved: {
        const platform::Point mouse = view.convertPointFromWindow(event.locationInWindow());
        // With no shownView nothing counts as outside, and segment key mode lets the pointer leave
        // without ending the path.
        const bool outside = shownView && !view.mouseInRect(mouse, shownView->visibleRect());
        if (outside && !state.segmentKeyMode)
            state.done = true;
        break;
    }
    case EventType::leftMouseDragged:
        if (dragPressure)
            dragPressure(event.pressure());
        if (shift)
            state.current = snapPointToFifteenDegrees(state.current, graphic.refPointForCreate());
        graphic.createWithPoint(state.current, trail);
        break;
    case EventType::keyDown:
        handleKey(creationKey(event));
        break;
    case EventType::flagsChanged:
        // Works from previous, since a Shift drag may have overwritten current with a snapped
        // point; releasing Shift thus puts previous back as it stands.
        state.current =
            shift ? snapPointToFifteenDegrees(state.previous, graphic.refPointForCreate()) : state.previous;
        graphic.createWithPoint(state.current, trail);
        break;
    default:
        break;
    }
}

} // namespace pathcreation
