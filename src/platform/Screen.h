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

// A window's frame moved, and made smaller where it is larger, so that it lies wholly inside area (a
// screen's visible frame); a frame inside already comes back as it is. Either sense of y will do.
Rect frameFittedInside(const Rect& frame, const Rect& area);
// Of the areas, the one holding the largest part of frame: the screen a window belongs to. The first
// when frame meets none of them; nothing when there are none.
std::optional<Rect> areaHoldingMostOf(const Rect& frame, const std::vector<Rect>& areas);

} // namespace platform
