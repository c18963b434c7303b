#pragma once

#include "exchange/export/VLDWinImageSpec.h"

#include <cstdint>
#include <span>

// The image of a BMP export, with the arithmetic of the file it makes: a 14-byte file header, a 40-byte
// info header, the palette of the palette depths (blue, green, red, 0 per colour) and the pixel rows from
// the bottom row up, each padded to a multiple of 4 bytes. Numbers are little-endian.
class VLDBMPSpec : public VLDWinImageSpec {
public:
    static constexpr std::size_t kBMPFileHeaderSize = 14;
    static constexpr std::size_t kBMPInfoHeaderSize = 40;

    // The defaults of a new image specification.
    static platform::Ref<VLDBMPSpec> make();
    platform::Ref<VLDBMPSpec> copy() const;

    // Fills the info header; a depth outside the table leaves bits per pixel and colour counts 0.
    void loadBMPInfoHeader(std::span<std::uint8_t, kBMPInfoHeaderSize> header) const;
    // Palette colours: 2, 16 or 256 for the palette depths, 0 otherwise.
    std::uint32_t colorCountBMP() const;
    // Where the pixel rows start: both headers and the palette.
    std::uint64_t offsetToBitmap() const;
    std::uint64_t bmpBitmapLength() const;
    std::uint64_t fileSize() const;
    // Bytes of one pixel row, padding included.
    std::uint64_t bmpRowLength() const;
};
