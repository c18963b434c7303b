#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Big-endian access for byte-oriented file formats. Every access is checked against the buffer: one
// that would reach past its end answers nothing (or false) and touches no byte.

// Four bytes at offset, most significant first.
std::optional<std::uint32_t> readBigEndianUInt32(std::span<const std::uint8_t> buffer, std::size_t offset);
// Two bytes at offset, most significant first.
std::optional<std::uint16_t> readBigEndianUInt16(std::span<const std::uint8_t> buffer, std::size_t offset);
// Writes the value high byte first; false, writing nothing, when the two bytes do not fit.
bool writeBigEndianUInt16(std::uint16_t value, std::span<std::uint8_t> buffer, std::size_t offset);
void zeroBytes(std::span<std::uint8_t> buffer);
