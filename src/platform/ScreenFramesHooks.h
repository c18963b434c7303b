#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform {

// The frames of every screen, the main one first, in screen coordinates, as the window layer reports
// them; while none is installed there are none.
class ScreenFramesHooks {
public:
    virtual ~ScreenFramesHooks() = default;
    virtual std::vector<Rect> screenFrames() const = 0;
};

// Null uninstalls.
void installScreenFramesHooks(ScreenFramesHooks* hooks);

} // namespace platform
