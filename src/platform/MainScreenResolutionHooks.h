#pragma once

namespace platform {

// Device pixels per inch of the main screen, as the window layer reports it; while none is installed it
// is 72, one pixel a point.
class MainScreenResolutionHooks {
public:
    virtual ~MainScreenResolutionHooks() = default;
    virtual double mainScreenResolution() const = 0;
};

// Null uninstalls.
void installMainScreenResolutionHooks(MainScreenResolutionHooks* hooks);

} // namespace platform
