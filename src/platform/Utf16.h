#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The character at index of text: a surrogate pair read as one code point (*width 2), any other code unit
// as itself (*width 1), a lone surrogate included.
inline char32_t codePointAt(std::u16string_view text, std::size_t index, std::size_t* width) {
    const char16_t unit = text[index];
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
        text[index + 1] <= 0xDFFF) {
        *width = 2;
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    *width = 1;
    return unit;
}

inline bool isSurrogateCode(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

} // namespace platform
