/*
 * Keeps the installed ruler panels interface in one file-local slot, written by the installer and
 * read by the getter.
 */
#include "window/WindowRulerPanels.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowRulerPanels> windowRulerPanelsSlot;

} // namespace

void installWindowRulerPanels(WindowRulerPanels* panels) {
    windowRulerPanelsSlot.install(panels);
}

WindowRulerPanels* windowRulerPanels() {
    return windowRulerPanelsSlot.installed();
}
