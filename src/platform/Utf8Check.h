#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Whether every byte of text is below 0x80. Nearly all text a drawing stores is such (numbers, names,
// keys), mostly a few bytes long: the bytes are gathered in words, a short text's in overlapping ones,
// without a step for each byte.
inline bool isAscii(std::string_view s) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const char* const text = s.data();
    const std::size_t size = s.size();
    std::uint64_t high = 0;
    if (size >= 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::memcpy(&word, text + i, 8);
            high |= word;
        }
        std::memcpy(&word, text + size - 8, 8);
        high |= word;
    } else if (size >= 4) {
        std::uint32_t first = 0, last = 0;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + size - 4, 4);
        high = first | last;
    } else if (size > 0) {
        high = static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[size / 2]) |
               static_cast<unsigned char>(text[size - 1]);
    }
    return (high & kHighBits) == 0;
}

// Whether text is well-formed UTF-8: no overlong forms, surrogates or code points beyond U+10FFFF.
inline bool isValidUtf8(std::string_view s) {
    if (isAscii(s))
        return true;
    // Every byte below 0x80: a word of them is checked at once.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t i = 0;
    while (i < s.size()) {
        // Nearly all text a drawing stores is ASCII (numbers, names, keys): eight bytes at a time.
        for (std::uint64_t word = 0; s.size() - i >= sizeof word; i += sizeof word) {
            std::memcpy(&word, s.data() + i, sizeof word);
            if (word & kHighBits)
                break;
        }
        if (i == s.size())
            break;
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        if (n == 0 || n >= s.size() - i)
            return false;
        std::uint32_t code = c & (0x3F >> n);
        for (std::size_t k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Appends the UTF-8 bytes of a code point.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace platform
