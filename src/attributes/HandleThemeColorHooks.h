#pragma once

#include "platform/Object.h"

namespace platform {
class Color;
} // namespace platform

// The colours of the handle theme's colour roles, as the application shell's interface theme gives them:
// the normal one in the main window, the light variant elsewhere. While none is installed, and for a role
// it answers null, handles are black. Answers on any thread.
class HandleThemeColorHooks {
public:
    virtual ~HandleThemeColorHooks() = default;
    virtual platform::Ref<const platform::Color> uiColor(int role, bool windowIsMain) = 0;
};

// Null uninstalls; any thread may read the installed hooks.
void installHandleThemeColorHooks(HandleThemeColorHooks* hooks);
// Null: not installed.
HandleThemeColorHooks* handleThemeColorHooks();
