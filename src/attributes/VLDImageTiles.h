#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {
class BitmapImageRep;
class Color;
class Image;
} // namespace platform

// One picture may arrive as a grid of image graphics that abut exactly (read from PDF or SVG). These find
// such a grid and join its bitmaps into one image; the layer and the group replace the grid's first
// graphic's image by the joined one and remove the others. Also here: pixel comparisons of bitmaps, their
// average colour and the vertical flip of an image's bitmap in place.

// An image graphic as the tiling check sees it: its bounds in drawing units and its image. tag is the
// caller's, to find its graphic again.
struct VLDImageTile {
    platform::Rect bounds;
    platform::Ref<platform::Image> image;
    std::size_t tag = 0;
};

// Sorts tiles top to bottom and left to right (origins within 1.5 count as level) and takes out the next
// grid of two or more tiles that abut within 0.1, row after row; every tile the call returns or gives up
// leaves tiles, so calling again finds the next grid. Empty when none is left; tilesPerRow is then 0
// (untouched for fewer than two tiles). A row longer than the first loses its extra tiles; a shorter row
// ends the grid and is dropped.
std::vector<VLDImageTile> collectAbuttingImageTiles(std::vector<VLDImageTile>& tiles,
                                                    std::size_t* tilesPerRow);

// The grid's bitmaps joined into one image of device RGB with alpha; null for fewer than two tiles, a tile
// without a bitmap, bitmaps of different colour models or sizes that do not fit.
platform::Ref<platform::Image> joinImageTiles(const std::vector<VLDImageTile>& grid, std::size_t tilesPerRow);
// bitmaps, perRow to a band, joined: the bands side by side from the left, the first band at the top, as
// the tiles lay in the drawing (our bitmaps stand upright: row 0 is the top). 8-bit RGB and white bitmaps
// only; null when the count or sizes do not fit.
platform::Ref<platform::BitmapImageRep>
joinBitmaps(const std::vector<platform::Ref<platform::BitmapImageRep>>& bitmaps, std::size_t perRow);

// The mean colour of the bitmap's pixels, opaque calibrated RGB; null for a bitmap without pixels.
platform::Ref<const platform::Color> averageColorOfBitmap(const platform::BitmapImageRep& bitmap);

// The same object, or the same colour model, size and layout and the same bytes in every row (padding at
// the rows' ends not compared). Device and calibrated spaces of a model hold the same numbers here (our
// codecs read files into device spaces), so they compare equal.
bool bitmapRepsHaveEqualPixels(const platform::BitmapImageRep& a, const platform::BitmapImageRep& b);
// The same object, or first usable bitmaps with equal pixels.
bool imagesHaveEqualPixels(const platform::Image& a, const platform::Image& b);

// Turns the rows of the image's bitmap (its only one, or the first with pixels) upside down in place; 1
// when done, 0 when the image has no bitmap.
int flipImageBitmapVertically(platform::Image& image);
// The same on a bitmap; false for a bitmap without pixels.
bool flipBitmapRowsVertically(platform::BitmapImageRep& bitmap);
