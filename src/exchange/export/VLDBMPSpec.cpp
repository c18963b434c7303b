/*
 * Works out the sizes and header bytes of a BMP file from the width, height and colour depth of
 * the image. The depth gives the bits per pixel, which decide the palette size and the row length;
 * the bitmap offset, bitmap length and file size build on these. Nothing is cached, so the figures
 * follow the present fields.
 */
#include "exchange/export/VLDBMPSpec.h"

#include <algorithm>

using platform::Ref;

namespace {

// Both resolutions of the info header: 96 dots per inch.
constexpr std::uint32_t kPixelsPerMetre = 3780;
// Bytes of one palette entry: blue, green, red, 0.
constexpr std::uint64_t kPaletteEntrySize = 4;
// Pixel rows start on a multiple of this.
constexpr std::uint64_t kRowAlignment = 4;
constexpr std::uint16_t kPlanes = 1;

void putUInt16(std::span<std::uint8_t, VLDBMPSpec::kBMPInfoHeaderSize> header, std::size_t offset,
               std::uint16_t value) {
    header[offset] = static_cast<std::uint8_t>(value & 0xFF);
    header[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putUInt32(std::span<std::uint8_t, VLDBMPSpec::kBMPInfoHeaderSize> header, std::size_t offset,
               std::uint32_t value) {
    for (std::size_t byte = 0; byte < 4; ++byte)
        header[offset + byte] = static_cast<std::uint8_t>((value >> (8 * byte)) & 0xFF);
}

// Palette colours of a bit count.
std::uint64_t paletteColorsForBits(int bits) {
    // Pixels of more than 8 bits hold their colour themselves, so such depths have no palette.
    switch (bits) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

} // namespace

Ref<VLDBMPSpec> VLDBMPSpec::make() {
    Ref<VLDBMPSpec> made = platform::make<VLDBMPSpec>();
    made->syncColorList();
    return made;
}

Ref<VLDBMPSpec> VLDBMPSpec::copy() const {
    Ref<VLDBMPSpec> made = platform::make<VLDBMPSpec>();
    copyImageFieldsTo(*made);
    return made;
}

void VLDBMPSpec::loadBMPInfoHeader(std::span<std::uint8_t, kBMPInfoHeaderSize> header) const {
    // Clearing first leaves the compression at 0, which means uncompressed, and the image size at
    // 0, which the format allows for uncompressed rows.
    std::fill(header.begin(), header.end(), std::uint8_t{0});
    const int bits = bitsPerPixelForColorDepth(colorDepthWIS());
    putUInt32(header, 0, static_cast<std::uint32_t>(kBMPInfoHeaderSize));
    putUInt32(header, 4, static_cast<std::uint32_t>(widthWIS()));
    // A positive height tells readers that the rows run from the bottom up.
    putUInt32(header, 8, static_cast<std::uint32_t>(heightWIS()));
    putUInt16(header, 12, kPlanes);
    putUInt16(header, 14, static_cast<std::uint16_t>(bits));
    putUInt32(header, 24, kPixelsPerMetre);
    putUInt32(header, 28, kPixelsPerMetre);
    putUInt32(header, 32, colorCountBMP());
    putUInt32(header, 36, colorCountBMP());
}

std::uint32_t VLDBMPSpec::colorCountBMP() const {
    switch (colorDepthWIS()) {
    case kColorDepthBlackWhite:
    case kColorDepth16Colors:
    case kColorDepth256Colors:
        return static_cast<std::uint32_t>(paletteColorsForBits(bitsPerPixelForColorDepth(colorDepthWIS())));
    default:
        return 0;
    }
}

std::uint64_t VLDBMPSpec::offsetToBitmap() const {
    return kBMPFileHeaderSize + kBMPInfoHeaderSize +
           kPaletteEntrySize * paletteColorsForBits(bitsPerPixelForColorDepth(colorDepthWIS()));
}

std::uint64_t VLDBMPSpec::bmpRowLength() const {
    const std::uint64_t bits = static_cast<std::uint64_t>(bitsPerPixelForColorDepth(colorDepthWIS()));
    // Bits round up to whole bytes, then bytes to the row alignment: 5 pixels of 24 bits give (120
    // + 7) / 8 = 15 bytes, padded to 16.
    const std::uint64_t bytes = (widthWIS() * bits + 7) / 8;
    return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

std::uint64_t VLDBMPSpec::bmpBitmapLength() const {
    return bmpRowLength() * heightWIS();
}

std::uint64_t VLDBMPSpec::fileSize() const {
    // With 1 bit per pixel, a 10 by 10 image takes 14 + 40 + 2 × 4 = 62 bytes before the rows and
    // 10 × 4 bytes of rows, 102 in all.
    return offsetToBitmap() + bmpBitmapLength();
}
