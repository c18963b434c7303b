#pragma once

// Rebuilds the menu keys window's outline from the effective set when it is loaded, as that window does
// it; while none is installed nothing is refreshed.
class MenuKeysWindowRefreshHooks {
public:
    virtual ~MenuKeysWindowRefreshHooks() = default;
    virtual void refreshMenuKeysWindow() = 0;
};

// Main thread only; null uninstalls.
void installMenuKeysWindowRefreshHooks(MenuKeysWindowRefreshHooks* hooks);
