/*
 * Compares byte strings with ASCII case folded, and walks UTF-16 text by code point to fold it or
 * to look for spaces and marks. Both walks advance by the width codePointAt reports, so a
 * surrogate pair is handled as one character.
 */
#include "platform/TextCompare.h"

#include "platform/Utf16.h"

#include <glib.h>

#include <algorithm>

namespace platform {
namespace {

// ASCII only: the C library's tolower would follow the process locale.
char foldAsciiCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAsciiCase(x) == foldAsciiCase(y);
           });
}

std::u16string foldedCodePoints(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t width = 1;
        const char32_t c = codePointAt(text, i, &width);
        // Going through upper case joins forms that lower case alone keeps apart: final sigma and
        // plain sigma both become capital sigma, then plain sigma.
        const auto fold = static_cast<char32_t>(g_unichar_tolower(g_unichar_toupper(c)));
        const std::size_t foldedWidth = fold > 0xFFFF ? 2 : 1;
        // A lone surrogate reads as itself and stays.
        if (foldedWidth != width || isSurrogateCode(fold) || (width == 1 && isSurrogateCode(c))) {
            folded.append(text.substr(i, width));
        } else if (fold > 0xFFFF) {
            // U+10428, the fold of U+10400, gives v = 0x428 and so the pair D801 DC28.
            const char32_t v = fold - 0x10000;
            folded.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            folded.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            folded.push_back(static_cast<char16_t>(fold));
        }
        i += width;
    }
    return folded;
}

bool holdsSpaceOrNonBase(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t width = 1;
        const char32_t c = codePointAt(text, i, &width);
        if (g_unichar_isspace(c) || g_unichar_iscntrl(c) || g_unichar_ismark(c) || c == 0x2028 || c == 0x2029)
            return true;
        i += width;
    }
    return false;
}

} // namespace platform
