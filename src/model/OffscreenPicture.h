#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>

namespace platform {
class GraphicsContext;
class Image;
} // namespace platform

// A picture of size points, one pixel per point, of what draw paints of the drawing's area whose
// origin lands on the picture's; drawn as off the screen. Null when no bitmap or context can be made.
platform::Ref<platform::Image> offscreenPicture(const platform::Rect& area, platform::Size size,
                                                const std::function<void(platform::GraphicsContext&)>& draw);
