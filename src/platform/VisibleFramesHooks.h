#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform {

// The visible frame of every screen (less what the desktop keeps for itself), the main one first, in
// screen coordinates, as the window layer reports them; while none is installed there are none.
class VisibleFramesHooks {
public:
    virtual ~VisibleFramesHooks() = default;
    virtual std::vector<Rect> visibleFrames() const = 0;
};

// Null uninstalls.
void installVisibleFramesHooks(VisibleFramesHooks* hooks);

} // namespace platform
