/*
 * Keeps the installed main menu interface in a file-local slot shared by the installer and the
 * getter.
 */
#include "window/WindowMenuBar.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowMenuBar> windowMenuBarSlot;

} // namespace

void installWindowMenuBar(WindowMenuBar* menuBar) {
    windowMenuBarSlot.install(menuBar);
}

WindowMenuBar* windowMenuBar() {
    return windowMenuBarSlot.installed();
}
