#include "document/PageSetupPanelHooks.h"

namespace {

PageSetupPanelHooks* installedPageSetupPanelHooks = nullptr;

} // namespace

void installPageSetupPanelHooks(PageSetupPanelHooks* hooks) {
    installedPageSetupPanelHooks = hooks;
}

PageSetupPanelHooks* pageSetupPanelHooks() {
    return installedPageSetupPanelHooks;
}
