/*
 * Keeps the installed VLDTouchBarHooks pointer in one file-local HookSlot, which both free
 * functions below share.
 */
#include "window/VLDTouchBarHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<VLDTouchBarHooks> installedHooksSlot;

} // namespace

void installTouchBarHooks(VLDTouchBarHooks* hooks) {
    installedHooksSlot.install(hooks);
}

VLDTouchBarHooks* touchBarHooks() {
    return installedHooksSlot.installed();
}
