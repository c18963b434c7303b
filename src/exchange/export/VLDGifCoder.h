#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The pieces of a GIF 89a file with one image and a global colour table: the fixed blocks, and the
// variable-width LZW coder with its bit packing and data sub-blocks. Works on index images (one byte per
// pixel, top row first); numbers in the file are little-endian.
class VLDGifCoder {
public:
    // Code widths run from the minimum code size plus one up to this.
    static constexpr int kMaxCodeWidth = 12;
    // The largest width or height the format holds.
    static constexpr std::uint32_t kMaxSide = 0xFFFF;
    static constexpr std::uint8_t kTrailer = 0x3B;
    // Transparency of the graphic control extension.
    static constexpr std::uint8_t kNoTransparency = 0x08;
    static constexpr std::uint8_t kWithTransparency = 0x09;

    // Signature, logical screen of that size and the flags of a global table of 2^bits entries.
    static std::vector<std::uint8_t> gifHeader(std::uint32_t wide, std::uint32_t high, int bits);
    // Disposal "restore to background", no delay, and the flags and index of transparency.
    static std::vector<std::uint8_t> graphicsControlExtension(std::uint8_t packed,
                                                              std::uint8_t transparentIndex);
    // The image descriptor (no local table, not interlaced) and the LZW minimum code size byte.
    static std::vector<std::uint8_t> frameHeader(std::uint32_t wide, std::uint32_t high, int codeSize);

    // One code list entry: the width in the top 4 bits, the code in the low 12.
    static constexpr std::uint16_t entry(int width, int code) {
        return static_cast<std::uint16_t>((width << kMaxCodeWidth) | code);
    }
    static constexpr int entryWidth(std::uint16_t value) { return value >> kMaxCodeWidth; }
    static constexpr int entryCode(std::uint16_t value) { return value & 0x0FFF; }

    // The codes of the index image, each bytes below 2^codeSize (others are cut to their low bits);
    // nothing for an empty image or a code size outside 2 … 8.
    static std::optional<std::vector<std::uint16_t>> compressData(std::span<const std::uint8_t> indices,
                                                                  int codeSize);
    // The codes as one bit stream, least significant bit first; answers the number of bits.
    static std::uint64_t packageData(std::span<const std::uint16_t> codes, std::vector<std::uint8_t>* stream);
    // The stream cut into data sub-blocks of at most 255 bytes, each after its length, then the
    // terminator.
    static std::vector<std::uint8_t> blockBits(std::span<const std::uint8_t> stream);
    static std::uint64_t bytesWithBitCount(std::uint64_t bits) { return (bits + 7) / 8; }
    static std::uint64_t bytesNeededToBlockBytes(std::uint64_t bytes);
    // Puts the low width bits of value into bytes from bit position on; bytes must hold them.
    static void addBits(int width, std::uint32_t value, std::uint64_t position,
                        std::span<std::uint8_t> bytes);

    // Descriptor, code size, and the compressed index image as sub-blocks with their terminator; nothing
    // when the image does not have wide × high indices.
    static std::optional<std::vector<std::uint8_t>>
    gifFrame(std::span<const std::uint8_t> indices, std::uint32_t wide, std::uint32_t high, int codeSize);
};
