#pragma once

#include <vector>

class VLDShellWindow;

// The application's windows in its window-list order, front first, as the window layer answers them;
// while none is installed there are none.
class ApplicationWindowsHooks {
public:
    virtual ~ApplicationWindowsHooks() = default;
    virtual std::vector<VLDShellWindow*> applicationWindows() const = 0;
};

// Main thread only; null uninstalls.
void installApplicationWindowsHooks(ApplicationWindowsHooks* hooks);
