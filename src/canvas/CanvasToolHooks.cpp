/*
 * Keeps one slot per CanvasTool, indexed by the enum's value, and tells from these slots which
 * palette tools can take a press. The two queries at the end turn a palette's tool number or zoom
 * mode into a CanvasTool and test its slot for null.
 */
#include "canvas/CanvasToolHooks.h"

#include "canvas/CanvasToolState.h"
#include "foundation/HookSlot.h"

#include <array>
#include <cstddef>

namespace {

std::array<HookSlot<CanvasToolHooks>, kCanvasToolCount> canvasToolSlots;

} // namespace

void installCanvasToolHooks(CanvasTool tool, CanvasToolHooks* hooks) {
    canvasToolSlots[static_cast<std::size_t>(tool)].install(hooks);
}

CanvasToolHooks* canvasToolHooks(CanvasTool tool) {
    return canvasToolSlots[static_cast<std::size_t>(tool)].installed();
}

// The numberings differ, so the cases map them by name: kActionToolRotate is 2, but slot 2 is
// rubberbandZoom and rotate is 4.
bool canvasActionToolInstalled(int tool) {
    switch (tool) {
    case kActionToolSelect:
    case kActionToolHand:
    case kActionToolNodeEdit:
        // The view's own.
        return true;
    case kActionToolRotate:
        return canvasToolHooks(CanvasTool::rotate) != nullptr;
    case kActionToolTape:
        return canvasToolHooks(CanvasTool::tape) != nullptr;
    case kActionToolKnife:
        return canvasToolHooks(CanvasTool::knife) != nullptr;
    case kActionToolInsertVertex:
        return canvasToolHooks(CanvasTool::insertVertex) != nullptr;
    default:
        return false;
    }
}

bool canvasZoomInstalled(bool drag) {
    return canvasToolHooks(drag ? CanvasTool::rubberbandZoom : CanvasTool::interactiveZoom) != nullptr;
}
