/*
 * Reads and writes big-endian integers in byte buffers and clears buffers. The readers and the
 * writer all pass through the same range check before they touch the data.
 */
#include "foundation/ByteHelpers.h"

#include <algorithm>

namespace {

// Written so that a huge offset cannot wrap around the size.
bool fits(std::size_t size, std::size_t offset, std::size_t width) {
    // With size 10, offset 7 and width 4, only 3 bytes remain, so the answer is false. The first
    // test must come first: it keeps size - offset from wrapping below zero.
    return offset <= size && width <= size - offset;
}

} // namespace

std::optional<std::uint32_t> readBigEndianUInt32(std::span<const std::uint8_t> buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 4))
        return std::nullopt;
    const std::uint8_t* b = buffer.data() + offset;
    // The bytes are widened to unsigned before shifting, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

std::optional<std::uint16_t> readBigEndianUInt16(std::span<const std::uint8_t> buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 2))
        return std::nullopt;
    const std::uint8_t* b = buffer.data() + offset;
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

bool writeBigEndianUInt16(std::uint16_t value, std::span<std::uint8_t> buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 2))
        return false;
    buffer[offset] = static_cast<std::uint8_t>(value >> 8);
    buffer[offset + 1] = static_cast<std::uint8_t>(value & 0xff);
    return true;
}

void zeroBytes(std::span<std::uint8_t> buffer) {
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
}
