/*
 * Passes drag requests to the one installed DragStartHooks, held in a slot that the install
 * function fills and both session methods read.
 */
#include "platform/DraggingSession.h"

#include "platform/DragStartHooks.h"
#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<DragStartHooks> dragStartHooksSlot;

} // namespace

bool DraggingSession::beginDraggingSession(View& source, const DraggingItem& item, const Event& mouseDown,
                                           DragOperation withinApplication,
                                           DragOperation outsideApplication) {
    // Fetched once, so the pointer checked for null is the one called.
    DragStartHooks* hooks = dragStartHooksSlot.installed();
    if (!hooks)
        return false;
    hooks->startDrag(source, item, mouseDown, withinApplication, outsideApplication);
    // True means the request was handed over, not that anything was dropped.
    return true;
}

bool DraggingSession::canBeginDraggingSession() {
    return dragStartHooksSlot.installed() != nullptr;
}

void installDragStartHooks(DragStartHooks* hooks) {
    dragStartHooksSlot.install(hooks);
}

} // namespace platform
