#pragma once

#include "platform/Geometry.h"

namespace platform {
class GraphicsContext;
class Image;
} // namespace platform

// Draws the image into dest of a view whose y runs upward, its top row at dest's top: the context draws
// images top row first along y, as flipped views need them.
void drawImageUpright(platform::GraphicsContext& context, const platform::Image& image,
                      const platform::Rect& dest, double fraction = 1);
