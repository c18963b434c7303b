/*
 * Answers questions about the screens by asking whichever hooks are installed, and places window
 * frames against the areas those answers give. Each query has its own slot, so one can be
 * installed without the others, and each has a fallback for an empty slot. The two geometry
 * functions at the end use only their arguments.
 */
#include "platform/Screen.h"

#include "platform/HookSlot.h"
#include "platform/MainScreenResolutionHooks.h"
#include "platform/MainScreenVisibleFrameHooks.h"
#include "platform/ScreenFramesHooks.h"
#include "platform/VisibleFramesHooks.h"

#include <algorithm>

namespace platform {

namespace {

HookSlot<MainScreenVisibleFrameHooks> mainScreenVisibleFrameHooksSlot;
HookSlot<ScreenFramesHooks> screenFramesHooksSlot;
HookSlot<VisibleFramesHooks> visibleFramesHooksSlot;
HookSlot<MainScreenResolutionHooks> mainScreenResolutionHooksSlot;

} // namespace

std::optional<Rect> Screen::mainScreenVisibleFrame() {
    const MainScreenVisibleFrameHooks* hooks = mainScreenVisibleFrameHooksSlot.installed();
    return hooks ? hooks->mainScreenVisibleFrame() : std::nullopt;
}

void installMainScreenVisibleFrameHooks(MainScreenVisibleFrameHooks* hooks) {
    mainScreenVisibleFrameHooksSlot.install(hooks);
}

std::vector<Rect> Screen::screenFrames() {
    const ScreenFramesHooks* hooks = screenFramesHooksSlot.installed();
    return hooks ? hooks->screenFrames() : std::vector<Rect>{};
}

void installScreenFramesHooks(ScreenFramesHooks* hooks) {
    screenFramesHooksSlot.install(hooks);
}

std::vector<Rect> Screen::visibleFrames() {
    const VisibleFramesHooks* hooks = visibleFramesHooksSlot.installed();
    return hooks ? hooks->visibleFrames() : std::vector<Rect>{};
}

void installVisibleFramesHooks(VisibleFramesHooks* hooks) {
    visibleFramesHooksSlot.install(hooks);
}

double Screen::mainScreenResolution() {
    const MainScreenResolutionHooks* hooks = mainScreenResolutionHooksSlot.installed();
    return hooks ? hooks->mainScreenResolution() : kPointsPerInch;
}

void installMainScreenResolutionHooks(MainScreenResolutionHooks* hooks) {
    mainScreenResolutionHooksSlot.install(hooks);
}

Rect frameFittedInside(const Rect& frame, const Rect& area) {
    Rect fitted = frame;
    // The size is settled first because the origin limits below depend on the fitted size.
    fitted.size.width = std::min(frame.size.width, area.size.width);
    fitted.size.height = std::min(frame.size.height, area.size.height);
    // With an area from 0 to 1000, a frame at 900 that is 300 wide moves to 700, and one at -50
    // moves to 0. The outer max holds the frame to the area's low edge.
    fitted.origin.x = std::max(std::min(frame.origin.x, maxX(area) - fitted.size.width), area.origin.x);
    fitted.origin.y = std::max(std::min(frame.origin.y, maxY(area) - fitted.size.height), area.origin.y);
    return fitted;
}

std::optional<Rect> areaHoldingMostOf(const Rect& frame, const std::vector<Rect>& areas) {
    if (areas.empty())
        return std::nullopt;
    // The first area stands until another shares more than zero with the frame, which makes it the
    // answer when nothing overlaps.
    const Rect* best = &areas.front();
    double most = 0;
    for (const Rect& area : areas) {
        const Rect shared = intersectionRect(frame, area);
        const double size = isEmptyRect(shared) ? 0 : shared.size.width * shared.size.height;
        // Strictly greater, so of two areas sharing equally the earlier one wins.
        if (size > most) {
            most = size;
            best = &area;
        }
    }
    return *best;
}

} // namespace platform
