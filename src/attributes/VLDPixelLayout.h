#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {
class BitmapImageRep;
class Image;
} // namespace platform

// The pixel layouts that the bitmap operations of images work on, and the pieces they share. Pixels are
// interleaved 8-bit records (VLDPixels.h); every walk goes row by row at the bitmap's bytes per row, so
// padded rows read and write the right pixels and never step past the buffer.

enum class VLDPixelLayout { none, gray, grayAlpha, rgb, rgba, cmyk, cmyka };

// The RGB family (calibrated or device RGB) with 3 or 4 samples, device CMYK with 4 or 5, the white family
// with 1 or 2 (our codecs read grey files as device white, so both whites are grey); none for anything
// else, other depths and planar bitmaps included.
VLDPixelLayout pixelLayoutOf(const platform::BitmapImageRep& bitmap);
bool isRGBLayout(VLDPixelLayout layout);
bool isCMYKLayout(VLDPixelLayout layout);

// The bitmap when its samples are 8-bit and meshed, else one with the same pixels, colour model and
// alpha that is; null for an empty bitmap or one that cannot be converted.
platform::Ref<platform::BitmapImageRep> eightBitPixels(const platform::Ref<platform::BitmapImageRep>& bitmap);
// A copy of eightBitPixels that may be written.
platform::Ref<platform::BitmapImageRep> eightBitPixelsCopy(const platform::BitmapImageRep& bitmap);

// The samples of pixel (x, y) of an 8-bit meshed bitmap; the caller keeps x and y inside.
const std::uint8_t* pixelBytes(const platform::BitmapImageRep& bitmap, int x, int y);
std::uint8_t* pixelBytes(platform::BitmapImageRep& bitmap, int x, int y);

// A zero-filled bitmap of packed rows, 8 bits per sample, meshed, sized in points as its pixels; null when
// it cannot be made.
platform::Ref<platform::BitmapImageRep> newPixelBitmap(int wide, int high, int samples, bool hasAlpha,
                                                       std::string_view colorSpaceName, bool premultiplied);
// A new image whose one representation is bitmap, of the bitmap's size in points (a copy keeps its
// source's resolution).
platform::Ref<platform::Image> imageWithPixelBitmap(const platform::Ref<platform::BitmapImageRep>& bitmap);

// The colour in calibrated RGB, device CMYK or calibrated white (by model), each component and the alpha
// × 255 truncated toward zero, alpha last; false when the colour has no form in that model.
bool colorSamplesInModel(const platform::Color& color, platform::ColorSpaceModel model,
                         std::uint8_t samples[5]);

// A sample stored premultiplied by alpha, as a straight value; and back.
std::uint8_t straightSample(std::uint8_t sample, std::uint8_t alpha);
std::uint8_t premultipliedSample(std::uint8_t sample, std::uint8_t alpha);
