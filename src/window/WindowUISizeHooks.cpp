/*
 * Keeps the installed size factor interface in one file-local slot, written by the installer and
 * read by the getter.
 */
#include "window/WindowUISizeHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowUISizeHooks> windowUISizeHooksSlot;

} // namespace

void installWindowUISizeHooks(WindowUISizeHooks* hooks) {
    windowUISizeHooksSlot.install(hooks);
}

WindowUISizeHooks* windowUISizeHooks() {
    return windowUISizeHooksSlot.installed();
}
