/*
 * Both functions go through one file-local slot: one hands the pointer in, the other reads it
 * back.
 */
#include "window/VLDToolbarHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<VLDToolbarHooks> installedToolbarHooksSlot;

} // namespace

void installToolbarHooks(VLDToolbarHooks* hooks) {
    installedToolbarHooksSlot.install(hooks);
}

VLDToolbarHooks* toolbarHooks() {
    return installedToolbarHooksSlot.installed();
}
