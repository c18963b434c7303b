#include "window/VLDToolbarHooks.h"

namespace {

VLDToolbarHooks*& installedToolbarHooks() {
    static VLDToolbarHooks* hooks = nullptr;
    return hooks;
}

} // namespace

void installToolbarHooks(VLDToolbarHooks* hooks) {
    installedToolbarHooks() = hooks;
}

VLDToolbarHooks* toolbarHooks() {
    return installedToolbarHooks();
}
