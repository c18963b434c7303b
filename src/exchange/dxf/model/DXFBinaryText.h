#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Binary DXF as the DXF text it stands for, so that one reader takes both. A binary file starts with its
// sentinel, then holds pairs of a group code (two bytes, little-endian; one byte, 255 escaping two more,
// in files of release 12) and a value whose kind the code gives: a string ended by a zero byte, a real of
// eight bytes, an integer of two, four or eight, a flag of one, or a chunk of bytes its first byte
// counts, which the text writes in hexadecimal.
class DXFBinaryText {
public:
    // Whether bytes start as binary DXF does.
    static bool isBinary(std::span<const std::uint8_t> bytes);
    // The text of the pairs, each its code line and value line, up to and with the "EOF" pair; nothing
    // when a pair is cut short or the pairs end without one, *failedAt then the byte where the pair starts.
    static std::optional<std::string> textOf(std::span<const std::uint8_t> bytes, std::size_t* failedAt);
};
