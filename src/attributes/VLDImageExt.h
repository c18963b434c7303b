#pragma once

#include "platform/Object.h"

#include <string_view>

namespace platform {
class BitmapImageRep;
class Image;
} // namespace platform

// The image's first representation when it is an RGB bitmap with 3 or 4 samples per pixel or a device
// CMYK bitmap with 4 or 5; otherwise a bitmap read back from the image's TIFF form; null when the image
// has no representation or no TIFF form.
platform::Ref<platform::BitmapImageRep> bitmapImageRep(const platform::Image& image);

// A bitmap that repeats the given one (width / bitmap width) + 2 times across and (height / bitmap
// height) + 2 times down, so that it covers width × height pixels from any whole-tile start, in the
// named colour space, with alpha last when hasAlpha. Tiles stand upright as in the source. Null when
// it cannot be made: an empty bitmap, a bad size, a space other than the bitmap's own model, or more
// than kMaxTiledPixels.
platform::Ref<platform::BitmapImageRep> tiledCGImageFromBitmapRep(const platform::BitmapImageRep& bitmap,
                                                                  std::string_view colorSpaceName,
                                                                  bool hasAlpha, double width, double height);

// Tiled images larger than this are refused rather than allocated (64 MB at four samples).
inline constexpr double kMaxTiledPixels = 16.0 * 1024 * 1024;
