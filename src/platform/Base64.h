#pragma once

#include <array>
#include <cstddef>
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

// The 6-bit value of a base64 character; -1 for any other.
constexpr int base64DigitValue(char c) {
    return kBase64DigitValues[static_cast<unsigned char>(c)];
}

} // namespace platform
