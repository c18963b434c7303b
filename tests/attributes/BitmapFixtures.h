#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Small 8-bit bitmaps written byte by byte for the bitmap operation tests.

using PixelBytes = std::vector<std::uint8_t>;

inline constexpr std::string_view kCalibratedRGB = platform::kCalibratedRGBColorSpace;
inline constexpr std::string_view kDeviceCMYK = platform::kDeviceCMYKColorSpace;
inline constexpr std::string_view kCalibratedGray = platform::kCalibratedWhiteColorSpace;

// The padding bytes at the end of each row of a padded fixture: a walk that ignores the row length reads
// them as pixels.
inline constexpr std::uint8_t kPaddingByte = 0xEE;

// A bitmap of wide × high pixels of samples bytes each, from packed bytes, alpha straight (not
// premultiplied) unless asked. With padding, each row is that many bytes longer and the extra bytes
// hold kPaddingByte.
inline platform::Ref<platform::BitmapImageRep> bitmapOf(int wide, int high, int samples, bool alpha,
                                                        std::string_view space,
                                                        const std::vector<std::uint8_t>& bytes,
                                                        int padding = 0, bool premultiplied = false) {
    const int rowBytes = wide * samples + padding;
    platform::Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        wide, high, 8, samples, alpha, false, space, rowBytes, premultiplied);
    if (!bitmap)
        return nullptr;
    for (int y = 0; y < high; ++y) {
        unsigned char* row =
            bitmap->bitmapData() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
        std::memcpy(row,
                    bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wide * samples),
                    static_cast<std::size_t>(wide * samples));
        std::memset(row + wide * samples, kPaddingByte, static_cast<std::size_t>(padding));
    }
    return bitmap;
}

inline platform::Ref<platform::Image> imageOf(int wide, int high, int samples, bool alpha,
                                              std::string_view space, const std::vector<std::uint8_t>& bytes,
                                              int padding = 0, bool premultiplied = false) {
    return platform::Image::imageWithBitmapImageRep(
        bitmapOf(wide, high, samples, alpha, space, bytes, padding, premultiplied));
}

// Opaque RGB pixels, three bytes each.
inline platform::Ref<platform::Image> rgbImage(int wide, int high, const std::vector<std::uint8_t>& bytes,
                                               int padding = 0) {
    return imageOf(wide, high, 3, false, platform::kCalibratedRGBColorSpace, bytes, padding);
}

// The bytes of the bitmap's pixels, rows packed.
inline std::vector<std::uint8_t> packedBytes(const platform::BitmapImageRep& bitmap) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(bitmap.pixelsWide()) * static_cast<std::size_t>(bitmap.samplesPerPixel());
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        const unsigned char* row = bitmap.bitmapData() + static_cast<std::size_t>(y) *
                                                             static_cast<std::size_t>(bitmap.bytesPerRow());
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

// The packed bytes of the image's only bitmap; empty when it has none.
inline std::vector<std::uint8_t> imageBytes(const platform::Image& image) {
    const auto& reps = image.representations();
    return reps.empty() ? std::vector<std::uint8_t>{} : packedBytes(*reps.front());
}
