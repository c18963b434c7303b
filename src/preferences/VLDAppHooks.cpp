#include "preferences/VLDAppHooks.h"

#include "preferences/VLDUserInterfaceTheme.h"

namespace {

VLDAppHooks* installedAppHooks = nullptr;

} // namespace

void installAppHooks(VLDAppHooks* hooks) {
    installedAppHooks = hooks;
}

VLDAppHooks* appHooks() {
    return installedAppHooks;
}

platform::Ref<const VLDUserInterfaceTheme> appUserInterfaceTheme() {
    if (installedAppHooks)
        if (platform::Ref<const VLDUserInterfaceTheme> theme = installedAppHooks->userInterfaceTheme())
            return theme;
    return VLDUserInterfaceTheme::factoryUserInterfaceTheme();
}
