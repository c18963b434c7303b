#include "document/PageSetupPanelHooks.h"

namespace {

PageSetupPanelHooks& installedPageSetupPanelHooks() {
    static PageSetupPanelHooks hooks;
    return hooks;
}

} // namespace

void installPageSetupPanelHooks(PageSetupPanelHooks hooks) {
    installedPageSetupPanelHooks() = hooks;
}

const PageSetupPanelHooks& pageSetupPanelHooks() {
    return installedPageSetupPanelHooks();
}
