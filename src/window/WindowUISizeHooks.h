#pragma once

// The interface theme's size factors, as a drawing window sizes its handles by them. The application
// installs its theme at start-up; while none is installed every factor is 1.
class WindowUISizeHooks {
public:
    virtual ~WindowUISizeHooks() = default;
    // The theme's size factor at index.
    virtual double uiSize(int index) const = 0;
};

void installWindowUISizeHooks(WindowUISizeHooks* hooks);
WindowUISizeHooks* windowUISizeHooks();
