#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <vector>

namespace platform {
class Color;
class Image;
} // namespace platform

// Tests and edits of single pixels of an image's first usable bitmap (bitmapImageRep): whether it is one
// colour or transparent, the same-coloured area around a pixel, every pixel of its colour, and the
// recolouring of a list of pixels. They serve the pixel tools of the pattern editor. Pixels are named by
// their index x + y × width, y counted from the top row; lists are in ascending order.

// A colour when every pixel (alpha included) equals the first, byte for byte: calibrated RGB for RGB
// bitmaps, device CMYK for CMYK ones, alpha the stored alpha / 255 (1 without one). Null for a bitmap of
// another layout or without pixels.
platform::Ref<const platform::Color> imageIsSolidColor(const platform::Image& image);
// Whether the bitmap has alpha and some pixel's alpha is not 255: RGB with 4 samples, CMYK with 5 and
// calibrated white with 2; anything else answers false.
bool imageHasTransparency(const platform::Image& image);
// Whether the bitmap holds more samples than its colour model has components (it has alpha).
bool imageSupportsTransparency(const platform::Image& image);

// Appends the area of pixels connected to (x, y) through any of their eight neighbours whose samples all
// equal the seed's, the seed included. Nothing for a seed outside the bitmap or a layout other than RGB
// with 3 or 4 samples or CMYK with 4 or 5. The area is grown from a work list, never by recursion, so it
// may cover every pixel of any bitmap.
void loadPixelsTouchingAcross(std::vector<std::uint32_t>* pixels, const platform::Image& image,
                              std::uint64_t x, std::uint64_t y);
// Appends every pixel whose samples all equal those of (x, y), wherever it lies; layouts and seeds as for
// the touching area.
void loadPixelsMatchingAcross(std::vector<std::uint32_t>* pixels, const platform::Image& image,
                              std::uint64_t x, std::uint64_t y);

// A new image whose listed pixels take color (calibrated RGB for RGB bitmaps, device CMYK for CMYK ones,
// alpha too where the bitmap has it); indices outside the bitmap are skipped, and a colour without a form
// in the bitmap's model writes nothing. Another layout gives an unchanged copy; the image itself only when
// no copy can be made.
platform::Ref<platform::Image> modifyPixels(const platform::Ref<platform::Image>& image,
                                            const std::vector<std::uint32_t>& pixels,
                                            const platform::Color& color);
