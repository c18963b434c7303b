#pragma once

#include "platform/Geometry.h"

#include <optional>
#include <vector>

namespace platform {

// The screens as the window layer reports them, in screen coordinates: y grows upward and the main
// screen's bottom-left corner is the origin, so stored window origins mean the same on every run.
class Screen {
public:
    // The main screen's frame less the parts the desktop keeps for itself (panels, docks); nothing
    // without a screen, or while the window layer has installed no MainScreenVisibleFrameHooks.
    static std::optional<Rect> mainScreenVisibleFrame();
    // The frames of every screen, the main one first; none while no ScreenFramesHooks are installed.
    static std::vector<Rect> screenFrames();
    // The visible frame of every screen (less what the desktop keeps for itself), the main one first;
    // none while no VisibleFramesHooks are installed.
    static std::vector<Rect> visibleFrames();
    // Device pixels per inch of the main screen, 72 for each point at scale one; 72 while no
    // MainScreenResolutionHooks are installed.
    static double mainScreenResolution();
};

// A window's frame moved, and made smaller where it is larger, so that it lies wholly inside area (a
// screen's visible frame); a frame inside already comes back as it is. Either sense of y will do.
Rect frameFittedInside(const Rect& frame, const Rect& area);
// Of the areas, the one holding the largest part of frame: the screen a window belongs to. The first
// when frame meets none of them; nothing when there are none.
std::optional<Rect> areaHoldingMostOf(const Rect& frame, const std::vector<Rect>& areas);

} // namespace platform
