/*
 * Passes installs and lookups of the attribute panels' hooks through one file-local slot, which
 * both functions share.
 */
#include "panels/VLDAttributePanelHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<VLDAttributePanelHooks> installedAttributePanelHooks;

} // namespace

void installAttributePanelHooks(VLDAttributePanelHooks* hooks) {
    installedAttributePanelHooks.install(hooks);
}

VLDAttributePanelHooks* attributePanelHooks() {
    return installedAttributePanelHooks.installed();
}
