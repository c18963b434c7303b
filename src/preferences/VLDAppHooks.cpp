/*
 * Keeps the installed application hooks in one slot for the code below the application, and
 * answers with the factory theme when no hooks are installed or theirs give no theme.
 */
#include "preferences/VLDAppHooks.h"

#include "foundation/HookSlot.h"
#include "preferences/VLDUserInterfaceTheme.h"

namespace {

HookSlot<VLDAppHooks> installedAppHooks;

} // namespace

void installAppHooks(VLDAppHooks* hooks) {
    installedAppHooks.install(hooks);
}

VLDAppHooks* appHooks() {
    return installedAppHooks.installed();
}

platform::Ref<const VLDUserInterfaceTheme> appUserInterfaceTheme() {
    if (VLDAppHooks* hooks = installedAppHooks.installed())
        if (platform::Ref<const VLDUserInterfaceTheme> theme = hooks->userInterfaceTheme())
            return theme;
    return VLDUserInterfaceTheme::factoryUserInterfaceTheme();
}
