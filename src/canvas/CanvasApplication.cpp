/*
 * Keeps the CanvasApplication in one file-local slot, so callers reach it only through the two
 * functions below.
 */
#include "canvas/CanvasApplication.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<CanvasApplication> canvasApplicationSlot;

} // namespace

void installCanvasApplication(CanvasApplication* application) {
    canvasApplicationSlot.install(application);
}

CanvasApplication* canvasApplication() {
    return canvasApplicationSlot.installed();
}
