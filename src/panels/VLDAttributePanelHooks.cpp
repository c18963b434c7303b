#include "panels/VLDAttributePanelHooks.h"

namespace {

VLDAttributePanelHooks* installedAttributePanelHooks = nullptr;

} // namespace

void installAttributePanelHooks(VLDAttributePanelHooks* hooks) {
    installedAttributePanelHooks = hooks;
}

VLDAttributePanelHooks* attributePanelHooks() {
    return installedAttributePanelHooks;
}
