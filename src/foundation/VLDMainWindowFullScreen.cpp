/*
 * Forwards the full-screen question to the hooks object held in one file-wide slot; while the slot
 * is empty the answer is false and nothing is called.
 */
#include "foundation/VLDMainWindowFullScreen.h"

#include "foundation/HookSlot.h"
#include "foundation/MainWindowFullScreenHooks.h"

namespace {

HookSlot<MainWindowFullScreenHooks> mainWindowFullScreenHooksSlot;

} // namespace

bool mainWindowIsFullScreen() {
    const MainWindowFullScreenHooks* hooks = mainWindowFullScreenHooksSlot.installed();
    return hooks && hooks->mainWindowIsFullScreen();
}

void installMainWindowFullScreenHooks(MainWindowFullScreenHooks* hooks) {
    mainWindowFullScreenHooksSlot.install(hooks);
}
