/*
 * Keeps the installed text panels interface in one file-local slot that the installer and getter
 * share.
 */
#include "window/WindowTextPanels.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowTextPanels> windowTextPanelsSlot;

} // namespace

void installWindowTextPanels(WindowTextPanels* panels) {
    windowTextPanelsSlot.install(panels);
}

WindowTextPanels* windowTextPanels() {
    return windowTextPanelsSlot.installed();
}
