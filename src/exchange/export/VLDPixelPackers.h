#pragma once

#include "attributes/VLDPixels.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class BitmapImageRep;
class ColorList;
} // namespace platform

// Packs an 8-bit RGB or RGBA bitmap into Windows bitmap pixel rows of 1, 4, 8, 24 or 32 bits, and the
// 1-bit transparency mask of icons. Each packer fills high rows of the buffer, each of rowLength bytes
// for its depth and reading the first wide pixels of a source row; a buffer too small for them, or a
// bitmap of another layout, is left as it is. Source rows are taken from the top down, or from the
// bottom up (the order the files store). A pixel whose alpha is below kOpaqueAlphaThreshold is
// transparent everywhere: in the image rows and in the mask alike.
//
// Depths without alpha show the picture one of two ways. Over a white matte, as a bitmap file without
// transparency is seen: each pixel blended over white, so that a transparent one is white and soft edges
// keep their shade. Or for an icon mask: colours as drawn, a transparent pixel black, since under a set
// mask bit the image pixel is combined with the screen and anything but black would change it.
class VLDPixelPackers {
public:
    static constexpr int kOpaqueAlphaThreshold = 192;
    enum class RowOrder { topDown, bottomUp };
    enum class Matte { white, iconMask };

    // Bytes of one row: whole bytes of the pixels rounded up to a multiple of 4.
    static std::size_t rowLength(std::size_t wide, int bitsPerPixel);

    // Bit 1 for a pure white pixel, the first pixel in the most significant bit.
    static void build2ColorBMPImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                    std::size_t wide, std::size_t high, RowOrder order,
                                    Matte matte = Matte::white);
    // The index of the nearest colour of the list's first 16 (or 256) colours. Two pixels a byte, the
    // first in the high nibble, for 16 colours.
    static void build16ColorBMPImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                     std::size_t wide, std::size_t high, const platform::ColorList& list,
                                     RowOrder order, Matte matte = Matte::white);
    static void build256ColorBMPImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                      std::size_t wide, std::size_t high, const platform::ColorList& list,
                                      RowOrder order, Matte matte = Matte::white);
    // Blue, green, red.
    static void build24BitBMPImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                   std::size_t wide, std::size_t high, RowOrder order,
                                   Matte matte = Matte::white);
    // Blue, green, red and alpha, unpremultiplied; transparent is 0, 0, 0, 0 and RGB sources are opaque.
    static void build32BitBMPImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                   std::size_t wide, std::size_t high, RowOrder order);
    // Bit 1 for a transparent pixel (for RGB sources, a pure white one).
    static void buildANDMaskICOImage(std::span<std::uint8_t> rows, const platform::BitmapImageRep& bitmap,
                                     std::size_t wide, std::size_t high, RowOrder order);

    // Whether the packers read the bitmap's layout; one of its pixels with straight samples (x, y from
    // the top left, inside the bitmap); whether a pixel counts as transparent.
    static bool readsBitmap(const platform::BitmapImageRep& bitmap);
    static RGBAPixel straightPixel(const platform::BitmapImageRep& bitmap, std::size_t x, std::size_t y);
    static bool isTransparent(RGBAPixel pixel);

    // entries palette entries of blue, green, red and 0: the list's first colours as the 4- and 8-bit
    // packers match them, zeros after them and for every entry without a list.
    static std::vector<std::uint8_t> paletteBytes(const platform::ColorList* list, std::size_t entries);
};
