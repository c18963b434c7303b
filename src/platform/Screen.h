#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The screens as the window layer reports them, in screen coordinates: y grows upward and the main
// screen's bottom-left corner is the origin, so stored window origins mean the same on every run.
class Screen {
public:
    // The main screen's frame less the parts the desktop keeps for itself (panels, docks); nothing
    // without a screen, or while the window layer has installed no source.
    static std::optional<Rect> mainScreenVisibleFrame();
    static void setMainScreenVisibleFrameSource(std::function<std::optional<Rect>()> source);
    // The visible frame of every screen, the main one first, in the same coordinates; empty without a
    // screen, or while the window layer has installed no source.
    static std::vector<Rect> visibleFrames();
    static void setVisibleFramesSource(std::function<std::vector<Rect>()> source);
};

} // namespace platform
