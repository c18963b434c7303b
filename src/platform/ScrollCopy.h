#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform {

// A scroll moves what already shows inside an area by a whole number of pixels instead of drawing it
// again; only the strips it uncovers are drawn.

// The parts of area left without pixels once its content moved by delta: a strip along the side the
// content moved away from for each axis (the two do not overlap), nothing for no move, and the whole
// area when the move is as large as the area.
std::vector<Rect> scrollExposedRects(const Rect& area, Point delta);

// Moves the 32-bit pixels inside the area (x, y, width, height) of an image by (dx, dy); what leaves
// the area is dropped and what the move uncovers keeps its old pixels until drawn again.
void moveImagePixels(unsigned char* pixels, int bytesPerRow, int x, int y, int width, int height, int dx,
                     int dy);

} // namespace platform
