/*
 * Holds the one installed tool state in a file-local slot that both functions share.
 */
#include "canvas/CanvasToolState.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<CanvasToolState> toolStateSlot;

} // namespace

void installCanvasToolState(CanvasToolState* state) {
    toolStateSlot.install(state);
}

CanvasToolState* canvasToolState() {
    return toolStateSlot.installed();
}
