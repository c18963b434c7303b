#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace platform {

// The main screen's frame less the parts the desktop keeps for itself (panels, docks), in screen
// coordinates, as the window layer reports it; while none is installed there is no main screen.
class MainScreenVisibleFrameHooks {
public:
    virtual ~MainScreenVisibleFrameHooks() = default;
    // Nothing without a screen.
    virtual std::optional<Rect> mainScreenVisibleFrame() const = 0;
};

// Null uninstalls.
void installMainScreenVisibleFrameHooks(MainScreenVisibleFrameHooks* hooks);

} // namespace platform
