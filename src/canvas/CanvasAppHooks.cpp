/*
 * Keeps the application's CanvasAppHooks in one file-local slot, written by the installer and read
 * through canvasAppHooks().
 */
#include "canvas/CanvasAppHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<CanvasAppHooks> canvasAppHooksSlot;

} // namespace

void installCanvasAppHooks(CanvasAppHooks* services) {
    canvasAppHooksSlot.install(services);
}

CanvasAppHooks* canvasAppHooks() {
    return canvasAppHooksSlot.installed();
}
