#pragma once

// The size factors of the handle theme's size roles (5: the control lines of paths), as the application
// shell's interface theme gives them; while none is installed every factor is 1. Answers on any thread.
class HandleThemeSizeHooks {
public:
    virtual ~HandleThemeSizeHooks() = default;
    virtual double uiSize(int role) = 0;
};

// Null uninstalls; any thread may read the installed hooks.
void installHandleThemeSizeHooks(HandleThemeSizeHooks* hooks);
