/*
 * Keeps the installed page setup hooks in one file-local slot, which the two functions set and
 * read.
 */
#include "document/PageSetupPanelHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<PageSetupPanelHooks> installedPageSetupPanelHooks;

} // namespace

void installPageSetupPanelHooks(PageSetupPanelHooks* hooks) {
    installedPageSetupPanelHooks.install(hooks);
}

PageSetupPanelHooks* pageSetupPanelHooks() {
    return installedPageSetupPanelHooks.installed();
}
