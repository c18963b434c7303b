/*
 * Keeps the installed canvas tools in a single file-local slot shared by the installer and the
 * getter.
 */
#include "window/WindowCanvasTools.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowCanvasTools> windowCanvasToolsSlot;

} // namespace

void installWindowCanvasTools(WindowCanvasTools* tools) {
    windowCanvasToolsSlot.install(tools);
}

WindowCanvasTools* windowCanvasTools() {
    return windowCanvasToolsSlot.installed();
}
