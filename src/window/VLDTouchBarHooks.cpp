#include "window/VLDTouchBarHooks.h"

namespace {

VLDTouchBarHooks*& installedHooks() {
    static VLDTouchBarHooks* hooks = nullptr;
    return hooks;
}

} // namespace

void installTouchBarHooks(VLDTouchBarHooks* hooks) {
    installedHooks() = hooks;
}

VLDTouchBarHooks* touchBarHooks() {
    return installedHooks();
}
