#pragma once

#include <cstdint>

// Pixel records of interleaved 8-bit bitmaps, samples in stored order. Bitmap operations copy pixels into
// and out of these with memcpy at x × sizeof record within each row, rows being bytesPerRow apart.
struct GrayPixel {
    std::uint8_t white;
};
struct GrayAlphaPixel {
    std::uint8_t white, alpha;
};
struct RGBPixel {
    std::uint8_t red, green, blue;
};
struct RGBAPixel {
    std::uint8_t red, green, blue, alpha;
};
struct CMYKPixel {
    std::uint8_t cyan, magenta, yellow, black;
};
struct CMYKAPixel {
    std::uint8_t cyan, magenta, yellow, black, alpha;
};

static_assert(sizeof(GrayPixel) == 1 && sizeof(GrayAlphaPixel) == 2 && sizeof(RGBPixel) == 3 &&
              sizeof(RGBAPixel) == 4 && sizeof(CMYKPixel) == 4 && sizeof(CMYKAPixel) == 5);
