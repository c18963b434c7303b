#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The standard base64 alphabet: the character of each 6-bit value.
inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each character, -1 for one outside the alphabet: looked up rather than told by ranges,
// as a decoder asks it of every character (a user's settings hold a few hundred kilobytes of images).
inline constexpr std::array<signed char, 256> kBase64DigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
    return values;
}();

// For each place in a group of four characters, each character's value shifted to its place in the group's
// 24 bits, kBase64NotDigit for one outside the alphabet: a decoder ORs four look-ups and tests one bit.
inline constexpr std::uint32_t kBase64NotDigit = 1u << 31;
inline constexpr std::array<std::array<std::uint32_t, 256>, 4> kBase64PlacedValues = [] {
    std::array<std::array<std::uint32_t, 256>, 4> placed{};
    for (std::size_t place = 0; place < 4; ++place)
        for (std::size_t c = 0; c < 256; ++c)
            placed[place][c] = kBase64DigitValues[c] < 0
                                   ? kBase64NotDigit
                                   : static_cast<std::uint32_t>(kBase64DigitValues[c]) << (18 - 6 * place);
    return placed;
}();

// The 6-bit value of a base64 character; -1 for any other.
constexpr int base64DigitValue(char c) {
    return kBase64DigitValues[static_cast<unsigned char>(c)];
}

} // namespace platform
