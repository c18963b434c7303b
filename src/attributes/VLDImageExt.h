#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class BezierPath;
class BitmapImageRep;
class ColorSpace;
class GraphicsContext;
class Image;
enum class ImageInterpolation;
struct Point;
} // namespace platform

// The image's bitmap with the most pixels across (the first of equal ones), or one read back from its
// TIFF form; null only for an image without representations.
platform::Ref<platform::BitmapImageRep> bestBitmapImageRep(const platform::Image& image);

// The image's first representation when it is an RGB bitmap with 3 or 4 samples per pixel or a device
// CMYK bitmap with 4 or 5; otherwise a bitmap read back from the image's TIFF form; null when the image
// has no representation or no TIFF form.
platform::Ref<platform::BitmapImageRep> bitmapImageRep(const platform::Image& image);

// The image when it holds a bitmap; else an image of one bitmap read from its TIFF form, sized in points
// as the bitmap's pixels; null when there is none.
platform::Ref<platform::Image> ensureBitmapImageRep(const platform::Ref<platform::Image>& image);

// The image as a pressed tool button shows it: 0.85 times the size, drawn at 0.8 opacity.
platform::Ref<platform::Image> toolAlternateImage(const platform::Image& image);

// A side × side image (side at least 8) with the image's best bitmap fitted in its middle at its aspect
// ratio, the rest clear. Null for a side too large for a bitmap.
platform::Ref<platform::Image> resampleToWidth(const platform::Image& image, std::int64_t side,
                                               platform::ImageInterpolation interpolation);

// A text for debugging: the image's address, representations and their layouts.
std::string description(const platform::Image& image);

// Single-image TIFF of the bitmap in the model of colorSpace at expandFactor × 72 dots per inch.
std::vector<unsigned char> cgTiffDataWithBitmapImageRep(const platform::BitmapImageRep& bitmap,
                                                        const platform::ColorSpace& colorSpace,
                                                        double expandFactor, bool hasAlpha,
                                                        bool shouldInterpolate);

// Colour mapping moves images between colour models with a pair [display title, TIFF data].

// The display title of the colour model of the image's first usable bitmap ("Various" without one).
std::string vldColorSpaceName(const platform::Image& image);
// The pair of the image in the model of a colour-space name: CMYK, RGB and gray with alpha at 72 dots
// per inch; any other name gives "Various" and the image's TIFF as it is.
platform::PlistValue mappedColorDictionariesWithColorSpaceName(const platform::Image& image,
                                                               std::string_view colorSpaceName);
// Replaces the image's bitmap with the pair's when the pair is of another colour model. Nothing happens
// for anything but a pair of a title and readable image data.
void mapWithColorDictionaries(platform::Image& image, const platform::PlistValue& pair);
// The pair of the image in its present colour model.
platform::PlistValue unmappedColorDictionaries(const platform::Image& image);

// A bitmap that repeats the given one (width / bitmap width) + 2 times across and (height / bitmap
// height) + 2 times down, so that it covers width × height pixels from any whole-tile start, in the
// named colour space, with alpha last when hasAlpha. Tiles stand upright as in the source. Null when
// it cannot be made: an empty bitmap, a bad size, a space other than the bitmap's own model, or more
// than kMaxTiledPixels.
platform::Ref<platform::BitmapImageRep> tiledCGImageFromBitmapRep(const platform::BitmapImageRep& bitmap,
                                                                  std::string_view colorSpaceName,
                                                                  bool hasAlpha, double width, double height);

// The space a pattern tile is tiled in: either RGB, device CMYK or either white; nothing for the rest,
// whose patterns fill light grey.
std::optional<std::string_view> patternTilingSpace(const platform::BitmapImageRep& tile);

// Tiled images larger than this are refused rather than allocated (64 MB at four samples).
inline constexpr double kMaxTiledPixels = 16.0 * 1024 * 1024;

// Paints path with tile repeated edge to edge from origin, one tile pixel per point, clipped by the path
// under its winding rule. Only the part that can show is covered: tiledImage is asked for a tiled bitmap
// of at least width × height pixels that starts on a whole tile. False, painting nothing, when it gives
// none.
using VLDTiledImageSource =
    std::function<platform::Ref<platform::BitmapImageRep>(double width, double height)>;
bool drawTiledBitmapInPath(platform::GraphicsContext& context, const platform::BezierPath& path,
                           const platform::BitmapImageRep& tile, platform::Point origin,
                           const VLDTiledImageSource& tiledImage);
