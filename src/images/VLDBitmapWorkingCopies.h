#pragma once

#include "platform/Object.h"

#include <cstdint>

class VLDImageMask;
namespace platform {
class BitmapImageRep;
}

// Private copies of an image's bitmap that instant alpha writes transparency into: 8 bits per sample,
// meshed, alpha last and not premultiplied (so that writing the alpha byte alone makes a pixel clear or
// half clear), rows of exactly width × bytes per pixel. RGBA is calibrated RGB with 4 bytes per pixel;
// CMYKA is device CMYK with 5.
inline constexpr int kRGBABytesPerPixel = 4;
inline constexpr int kCMYKABytesPerPixel = 5;

// Each conversion reads width pixels of every source row and answers the new bitmap, or null when the
// source's layout is not positive or its rows are too short for width pixels of what it reads.
// 8-bit grey: the grey byte goes to red, green and blue; alpha 255.
platform::Ref<platform::BitmapImageRep> grayBitmapToRGBA(const platform::BitmapImageRep& source, int width);
// 24-bit RGB: alpha 255.
platform::Ref<platform::BitmapImageRep> rgbBitmapToRGBA(const platform::BitmapImageRep& source, int width);
// 32-bit RGBA copied as it is (premultiplied colours are divided out first).
platform::Ref<platform::BitmapImageRep> copyRGBABitmap(const platform::BitmapImageRep& source, int width);
// 32-bit CMYK: alpha 255.
platform::Ref<platform::BitmapImageRep> cmykBitmapToCMYKA(const platform::BitmapImageRep& source, int width);
// 5-byte CMYKA pixels copied as they are.
platform::Ref<platform::BitmapImageRep> copyCMYKABitmap(const platform::BitmapImageRep& source, int width);

// The working copy of a bitmap by its colour-space title and bits per pixel: "RGB" 32 or 24, "Device
// CMYK" 32 or any other depth, "Gray Scale" 8. Null for anything else; cmyk tells the copy's layout.
platform::Ref<platform::BitmapImageRep> workingBitmapCopy(const platform::BitmapImageRep& source, bool* cmyk);
// Whether a bitmap is a working copy already, and in which layout.
bool isWorkingBitmap(const platform::BitmapImageRep& bitmap, bool* cmyk);

// Write value into the alpha byte of every pixel inside the mask's runs, in the RGBA or CMYKA layout. Runs
// outside the mask's own row width are skipped whole; writes are also clipped to the bitmap, and a bitmap
// of another layout is left alone.
void applyMaskAlphaRGBA(platform::BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value);
void applyMaskAlphaCMYKA(platform::BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value);
// The writer of the mask's layout.
void applyMaskAlpha(platform::BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value);

// The part of mask whose pixels are clear (alpha 0) in a working bitmap of its layout, as a new mask of
// the same size and colour model.
platform::Ref<VLDImageMask> maskOfClearedPixels(const platform::BitmapImageRep& bitmap,
                                                const VLDImageMask& mask);
