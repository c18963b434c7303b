#pragma once

#include "platform/Geometry.h"
#include "platform/MainScreenVisibleFrameHooks.h"
#include "platform/ScreenFramesHooks.h"
#include "platform/VisibleFramesHooks.h"

#include <optional>
#include <utility>
#include <vector>

// Screens as a test sets them up. Each call installs one process-wide fake that answers the frames given,
// in place of whatever the window layer installed; installing null hooks takes it away again
// (platform::installVisibleFramesHooks(nullptr) and the like). Main thread only.
namespace screen_fakes {

class VisibleFrames final : public platform::VisibleFramesHooks {
public:
    std::vector<platform::Rect> visibleFrames() const override { return frames; }
    std::vector<platform::Rect> frames;
};

class ScreenFrames final : public platform::ScreenFramesHooks {
public:
    std::vector<platform::Rect> screenFrames() const override { return frames; }
    std::vector<platform::Rect> frames;
};

class MainScreenVisibleFrame final : public platform::MainScreenVisibleFrameHooks {
public:
    std::optional<platform::Rect> mainScreenVisibleFrame() const override { return frame; }
    std::optional<platform::Rect> frame;
};

} // namespace screen_fakes

inline void installFakeVisibleFrames(std::vector<platform::Rect> frames) {
    static screen_fakes::VisibleFrames fake;
    fake.frames = std::move(frames);
    platform::installVisibleFramesHooks(&fake);
}

inline void installFakeScreenFrames(std::vector<platform::Rect> frames) {
    static screen_fakes::ScreenFrames fake;
    fake.frames = std::move(frames);
    platform::installScreenFramesHooks(&fake);
}

inline void installFakeMainScreenVisibleFrame(std::optional<platform::Rect> frame) {
    static screen_fakes::MainScreenVisibleFrame fake;
    fake.frame = frame;
    platform::installMainScreenVisibleFrameHooks(&fake);
}
