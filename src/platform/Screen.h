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
    // The frames of every screen, the main one first; none while no source is installed.
    static std::vector<Rect> screenFrames();
    static void setScreenFramesSource(std::function<std::vector<Rect>()> source);
    // The visible frame of every screen (less what the desktop keeps for itself), the main one first;
    // none while no source is installed.
    static std::vector<Rect> visibleFrames();
    static void setVisibleFramesSource(std::function<std::vector<Rect>()> source);
    // Device pixels per inch of the main screen, 72 for each point at scale one; 72 while no source is
    // installed.
    static double mainScreenResolution();
    static void setMainScreenResolutionSource(std::function<double()> source);
};

} // namespace platform
