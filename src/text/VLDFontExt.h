#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Font;
class MutableAttributedString;
} // namespace platform

// The UTF-16 code units a font has glyphs for (below 0x10000; characters beyond are asked of the font
// one by one).
class VLDCharacterSet {
public:
    static constexpr std::uint32_t kSize = 0x10000;

    bool contains(char16_t code) const { return codes.test(code); }
    void add(char16_t code) { codes.set(code); }

private:
    std::bitset<kSize> codes;
};

// What a font can show of a text, and how characters are rewritten when text moves into or out of a
// symbol or dingbat font, whose glyphs sit on the keys of a Latin keyboard. The tables work on single
// code units; no rewrite ever leaves a lone surrogate behind. Main thread only.
class VLDFontExt {
public:
    // The font's coverage, fetched once per face and kept.
    static const VLDCharacterSet& coveredCharacterSet(const platform::Font& font);
    // Whether font shows every character of range in string; the characters that only lay text out (line
    // feed, carriage return, tab, line and paragraph separators) count as shown, an empty range gives
    // true, and the test stops at the end of the string. A surrogate pair is one character.
    static bool allCharactersContained(const platform::Font& font, std::u16string_view string,
                                       platform::Range range);
    // Whether font shows at least one character of range (line feeds are not excused here).
    static bool anyCharactersContained(const platform::Font& font, std::u16string_view string,
                                       platform::Range range);
    // The maximal runs of range that font shows (layout characters included), in text order: range itself
    // when it shows all of it, nothing when it shows none.
    static std::vector<platform::Range> compliantRanges(const platform::Font& font,
                                                        std::u16string_view string, platform::Range range);
    // Makes range of text show in font: when font lacks some of its characters, they are recoded from
    // the first character's font into font's coding and the whole range takes the first character's
    // attributes with font.
    static void complyText(const platform::Ref<const platform::Font>& font,
                           platform::MutableAttributedString& text, platform::Range range);
    // The characters of range converted from oldFont's coding to font's; covered may be null (font's own
    // coverage is used) and oldFont may be null (nothing is rewritten).
    static std::u16string mapString(const platform::Font& font, std::u16string_view string,
                                    platform::Range range, const VLDCharacterSet* covered,
                                    const platform::Font* oldFont);
    // Moves keys onto the first long run of characters font covers (see the base range).
    static void mapGenericCharacters(std::u16string& buffer, platform::Range range,
                                     const VLDCharacterSet& covered, const platform::Font* oldFont);
    // The first run, scanning up from code 1 and stopping before 0xFFFF, of more than 64 consecutive
    // covered codes.
    static bool locateBaseRangeWithCharacterSet(const VLDCharacterSet& set, std::uint32_t* start,
                                                std::uint32_t* length);

    // Rewrites range of buffer in place, one code unit at a time.
    static void fromSymbolMapCharacters(std::u16string& buffer, platform::Range range);
    static void toSymbolMapCharacters(std::u16string& buffer, platform::Range range);
    static void fromZapfMapCharacters(std::u16string& buffer, platform::Range range);
    static void toZapfMapCharacters(std::u16string& buffer, platform::Range range);
    // Encodes range in the first 8-bit encoding (an iconv name) and decodes the bytes in the second;
    // the buffer stays as it was when either step fails or the length would change.
    static bool mapCharacters(std::u16string& buffer, platform::Range range, const char* fromEncoding,
                              const char* toEncoding);

    // Whether a font of this PostScript name codes its glyphs as the Symbol font does, or as a dingbat
    // font does (the installed stand-ins count as such).
    static bool isSymbolFontName(std::string_view fontName);
    static bool isDingbatFontName(std::string_view fontName);
};

// Whether family is "Symbol", begins (ignoring case) with "zapf" or "itczapf", or is an installed stand-in
// for one of them.
bool isSymbolOrDingbatFamily(std::string_view family);
