#include "panels/VLDAttributePanelHooks.h"

namespace {

VLDAttributePanelHooks& installedAttributePanelHooks() {
    static VLDAttributePanelHooks hooks;
    return hooks;
}

} // namespace

void installAttributePanelHooks(VLDAttributePanelHooks hooks) {
    installedAttributePanelHooks() = std::move(hooks);
}

const VLDAttributePanelHooks& attributePanelHooks() {
    return installedAttributePanelHooks();
}
