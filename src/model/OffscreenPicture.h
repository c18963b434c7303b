#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>

class GraphicView;
namespace platform {
class GraphicsContext;
class Image;
} // namespace platform

// A picture of size points over a bitmap of wide × high pixels, density pixels per point, of what draw
// paints in points; drawn as off the screen. Null when no bitmap or context can be made.
platform::Ref<platform::Image>
offscreenBitmapPicture(int wide, int high, platform::Size size, double density,
                       const std::function<void(platform::GraphicsContext&)>& draw);
// A picture of size points, one pixel per point, of what draw paints of the drawing's area whose
// origin lands on the picture's; drawn as off the screen. Null when no bitmap or context can be made.
platform::Ref<platform::Image> offscreenPicture(const platform::Rect& area, platform::Size size,
                                                const std::function<void(platform::GraphicsContext&)>& draw);

// The part of bounds a cached picture keeps: bounds on whole pixels of view, cut to its visible rect grown
// by 0.35 of its size beyond each side, so that a huge graphic does not make a huge bitmap. bounds as
// they are without a view or while it shows nothing.
platform::Rect cachePictureArea(const platform::Rect& bounds, const GraphicView* view);
// The size of the cached picture of area: at least 2.5 points along each side.
platform::Size cachePictureSize(const platform::Rect& area);
