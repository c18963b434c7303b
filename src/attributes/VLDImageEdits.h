#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class VLDColorModification;
namespace platform {
class BitmapImageRep;
class Color;
class Image;
} // namespace platform

// Images made from an image's bitmap: flipped or turned, tinted and faded by a colour modification, made
// transparent or opaque at a colour, reduced to two colours, or cut and extended to another pixel size.
// The image itself is never changed; each operation answers a new image holding a new bitmap, or the image
// itself when there is nothing to do or the new bitmap cannot be made.

// The best bitmap mirrored or turned by a flip code (VLDFlipSpec.h): the quarter turns swap width and
// height. Every 8-bit layout is served; an unknown code gives a bitmap of zero bytes.
platform::Ref<platform::Image> flipWithFlipSpec(const platform::Ref<platform::Image>& image,
                                                std::int32_t flipSpec);

// The bitmap tinted by the modification's tint fraction toward its tint colour and given its opacity, as
// RGBA (RGB sources) or CMYK with alpha (CMYK sources), premultiplied. The image itself when the
// modification is off, or tints at most 0.05 at an opacity of at least 0.99, or the bitmap is of another
// colour model.
platform::Ref<platform::Image> applyColorModification(const platform::Ref<platform::Image>& image,
                                                      const VLDColorModification& modification);

// For an image without alpha: the bitmap with alpha added, pixels within 4 of color in every sample made
// transparent (white without a colour, or for one that has no form in the bitmap's model). RGB, device
// CMYK and calibrated white bitmaps; the image itself for one that has alpha already or another space.
platform::Ref<platform::Image>
transparentImageWithTransparentColor(const platform::Ref<platform::Image>& image,
                                     const platform::Color* color);
// For an image with alpha: the bitmap laid over color (white by default) and its alpha dropped; the image
// itself for one without alpha or of a colour model other than gray, RGB and CMYK.
platform::Ref<platform::Image> opaqueImageWithTransparentColor(const platform::Ref<platform::Image>& image,
                                                               const platform::Color* color);
// An RGB bitmap whose dark pixels (red + green + blue at most 382, alpha at least 128) take blackColor
// (black by default) and every other pixel whiteColor (white by default). Null for a bitmap outside the
// RGB family.
platform::Ref<platform::Image> coloredImageReplacingBlackWithColor(const platform::Image& image,
                                                                   const platform::Color* blackColor,
                                                                   const platform::Color* whiteColor);

// The bitmap at size (whole pixels): cut at the right and bottom when smaller, its last column and row
// repeated when larger, no pixel blended. The image itself at the same size, or for a size below one
// pixel.
platform::Ref<platform::Image> resizeImage(const platform::Ref<platform::Image>& image, platform::Size size);
// The first pixelsHigh rows of the bitmap; the bitmap itself when it has no more rows than that, null
// below one row.
platform::Ref<platform::BitmapImageRep> resizeBitmap(const platform::Ref<platform::BitmapImageRep>& bitmap,
                                                     std::int64_t pixelsHigh);
