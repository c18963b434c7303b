#pragma once

#include "platform/Object.h"

namespace platform {
class BezierPath;
} // namespace platform

class VLDGraphic;

// A path graphic of a path with the defaults for new graphics, as the path graphics make it (a group's
// separated shadow); while none is installed none is made.
class PathGraphicHooks {
public:
    virtual ~PathGraphicHooks() = default;
    virtual platform::Ref<VLDGraphic> pathGraphicWithPath(platform::Ref<platform::BezierPath> path) = 0;
};

// Main thread only; null uninstalls.
void installPathGraphicHooks(PathGraphicHooks* hooks);
