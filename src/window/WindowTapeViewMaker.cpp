/*
 * Keeps the installed tape overlay maker in one file-local slot, written by the installer and read
 * by the getter.
 */
#include "window/WindowTapeViewMaker.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowTapeViewMaker> windowTapeViewMakerSlot;

} // namespace

void installWindowTapeViewMaker(WindowTapeViewMaker* maker) {
    windowTapeViewMakerSlot.install(maker);
}

WindowTapeViewMaker* windowTapeViewMaker() {
    return windowTapeViewMakerSlot.installed();
}
