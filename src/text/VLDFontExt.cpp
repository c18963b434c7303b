/*
 * Tells which characters of a string a font can show, and recodes text that moves from one font to
 * another, including symbol and dingbat fonts that show their signs on ordinary keys. The coverage
 * tests read a character set built once per font face and kept in a shared cache. complyText runs
 * the whole path: it tests the range, lets mapString undo the old font's coding and apply the new
 * font's, then writes the result back with the new font. The table and base-range mappings change
 * single UTF-16 units in place, so the text keeps its length and ranges stay valid.
 */
#include "text/VLDFontExt.h"

#include "platform/Font.h"
#include "platform/FontFace.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/TextEncoding.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>

using platform::Range;
using platform::Ref;

namespace {

// A base range is a run of more than this many consecutive covered codes.
constexpr std::uint32_t kBaseRunLength = 64;
// The scan for a base range stops before this code.
constexpr std::uint32_t kBaseScanEnd = 0xFFFF;
// Keys and their glyphs are taken to end at the last printable ASCII code.
constexpr std::int32_t kKeysEnd = 127;
// A run at least this long is taken to start at code 0.
constexpr std::uint32_t kLongRun = 129;

// The PostScript names of the installed faces that stand in for the Symbol and dingbat fonts, and
// their family names.
constexpr std::string_view kSymbolStandInName = "StandardSymbolsPS";
constexpr std::string_view kSymbolStandInFamily = "Standard Symbols PS";
// This one string serves as both the PostScript name and the family name, so isDingbatFontName and
// isSymbolOrDingbatFamily both compare with it.
constexpr std::string_view kDingbatStandInName = "D050000L";

// One step of a recoding, from one UTF-16 unit to one other; being one to one, it never changes
// the length of the text.
struct CodePair {
    char16_t from;
    char16_t to;
};

// The Greek letters and the keys that show them in the Symbol font.
constexpr std::array<CodePair, 52> kFromSymbol{{
    {0x0391, 'A'}, {0x0392, 'B'}, {0x0393, 'G'}, {0x0394, 'D'}, {0x0395, 'E'}, {0x0396, 'Z'}, {0x0397, 'H'},
    {0x0398, 'Q'}, {0x0399, 'I'}, {0x039A, 'K'}, {0x039B, 'L'}, {0x039C, 'M'}, {0x039D, 'N'}, {0x039E, 'X'},
    {0x039F, 'O'}, {0x03A0, 'P'}, {0x03A1, 'R'}, {0x03A3, 'S'}, {0x03A4, 'T'}, {0x03A5, 'U'}, {0x03A6, 'F'},
    {0x03A7, 'C'}, {0x03A8, 'Y'}, {0x03A9, 'W'}, {0x03B1, 'a'}, {0x03B2, 'b'}, {0x03B3, 'g'}, {0x03B4, 'd'},
    {0x03B5, 'e'}, {0x03B6, 'z'}, {0x03B7, 'h'}, {0x03B8, 'q'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BB, 'l'},
    {0x03BC, 'm'}, {0x03BD, 'n'}, {0x03BE, 'x'}, {0x03BF, 'o'}, {0x03C0, 'p'}, {0x03C1, 'r'}, {0x03C2, 'V'},
    {0x03C3, 's'}, {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C6, 'j'}, {0x03C7, 'c'}, {0x03C8, 'y'}, {0x03C9, 'w'},
    {0x03D1, 'J'}, {0x03D5, 'f'}, {0x03D6, 'v'},
}};

// The Symbol font's coding of the printable ASCII keys (0x20 to 0x7E); keys not listed show as they are.
constexpr std::array<CodePair, 62> kToSymbol{{
    {'"', 0x2200}, {'$', 0x2203}, {'\'', 0x220B}, {'*', 0x2217}, {'-', 0x2212}, {'@', 0x2245}, {'\\', 0x2234},
    {'^', 0x22A5}, {'~', 0x223C}, {'A', 0x0391},  {'B', 0x0392}, {'C', 0x03A7}, {'D', 0x0394}, {'E', 0x0395},
    {'F', 0x03A6}, {'G', 0x0393}, {'H', 0x0397},  {'I', 0x0399}, {'J', 0x03D1}, {'K', 0x039A}, {'L', 0x039B},
    {'M', 0x039C}, {'N', 0x039D}, {'O', 0x039F},  {'P', 0x03A0}, {'Q', 0x0398}, {'R', 0x03A1}, {'S', 0x03A3},
    {'T', 0x03A4}, {'U', 0x03A5}, {'V', 0x03C2},  {'W', 0x03A9}, {'X', 0x039E}, {'Y', 0x03A8}, {'Z', 0x0396},
    {'a', 0x03B1}, {'b', 0x03B2}, {'c', 0x03C7},  {'d', 0x03B4}, {'e', 0x03B5}, {'f', 0x03C6}, {'g', 0x03B3},
    {'h', 0x03B7}, {'i', 0x03B9}, {'j', 0x03D5},  {'k', 0x03BA}, {'l', 0x03BB}, {'m', 0x03BC}, {'n', 0x03BD},
    {'o', 0x03BF}, {'p', 0x03C0}, {'q', 0x03B8},  {'r', 0x03C1}, {'s', 0x03C3}, {'t', 0x03C4}, {'u', 0x03C5},
    {'v', 0x03D6}, {'w', 0x03C9}, {'x', 0x03BE},  {'y', 0x03C8}, {'z', 0x03B6}, {'`', 0xF8E5},
}};

// Keys and the dingbats that stand on them; several keys share a dingbat.
constexpr std::array<CodePair, 78> kToZapf{{
    {0x21, 0x275E}, {0x22, 0x2720}, {0x23, 0x2703}, {0x24, 0x2704}, {0x25, 0x260E}, {0x26, 0x273E},
    {0x27, 0x2766}, {0x28, 0x261B}, {0x29, 0x2708}, {0x2A, 0x2707}, {0x2B, 0x2716}, {0x2C, 0x261E},
    {0x30, 0x27BC}, {0x31, 0x27BD}, {0x32, 0x2713}, {0x33, 0x2714}, {0x34, 0x2715}, {0x35, 0x2716},
    {0x36, 0x2717}, {0x37, 0x2718}, {0x38, 0x2719}, {0x39, 0x2710}, {0x3A, 0x270D}, {0x3B, 0x271F},
    {0x41, 0x272F}, {0x42, 0x2722}, {0x43, 0x271B}, {0x44, 0x2724}, {0x45, 0x271C}, {0x46, 0x271A},
    {0x47, 0x2725}, {0x48, 0x272D}, {0x49, 0x2730}, {0x4A, 0x272A}, {0x4B, 0x272B}, {0x4C, 0x272C},
    {0x4D, 0x272F}, {0x4E, 0x272E}, {0x4F, 0x272C}, {0x50, 0x2730}, {0x51, 0x274B}, {0x52, 0x273F},
    {0x53, 0x2743}, {0x54, 0x2737}, {0x55, 0x2739}, {0x56, 0x274B}, {0x57, 0x2749}, {0x58, 0x2738},
    {0x59, 0x2746}, {0x5A, 0x274A}, {0x60, 0x2731}, {0x61, 0x2742}, {0x62, 0x2746}, {0x63, 0x2749},
    {0x64, 0x274B}, {0x65, 0x273F}, {0x66, 0x2746}, {0x67, 0x273C}, {0x68, 0x2733}, {0x69, 0x273E},
    {0x6A, 0x2734}, {0x6B, 0x2738}, {0x6C, 0x2739}, {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x274F},
    {0x70, 0x2750}, {0x71, 0x2751}, {0x72, 0x2752}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6},
    {0x76, 0x2725}, {0x77, 0x25D7}, {0x78, 0x2758}, {0x79, 0x2759}, {0x7A, 0x275A}, {0x7E, 0x275E},
}};

// Dingbats and the keys they go back to.
constexpr std::array<CodePair, 63> kFromZapf{{
    {0x25A0, 0x6E}, {0x25B2, 0x73}, {0x25BC, 0x74}, {0x25C6, 0x75}, {0x25D7, 0x77}, {0x260E, 0x25},
    {0x261B, 0x28}, {0x261E, 0x2C}, {0x2703, 0x23}, {0x2704, 0x24}, {0x2707, 0x2A}, {0x2708, 0x29},
    {0x270D, 0x3A}, {0x2710, 0x39}, {0x2713, 0x32}, {0x2714, 0x33}, {0x2715, 0x34}, {0x2716, 0x2B},
    {0x2717, 0x36}, {0x2718, 0x37}, {0x2719, 0x38}, {0x271A, 0x46}, {0x271B, 0x43}, {0x271C, 0x45},
    {0x271F, 0x3B}, {0x2720, 0x22}, {0x2722, 0x42}, {0x2724, 0x44}, {0x2725, 0x47}, {0x272A, 0x4A},
    {0x272B, 0x4B}, {0x272C, 0x4C}, {0x272D, 0x48}, {0x272E, 0x4E}, {0x272F, 0x41}, {0x2730, 0x49},
    {0x2731, 0x60}, {0x2733, 0x68}, {0x2734, 0x6A}, {0x2737, 0x54}, {0x2738, 0x58}, {0x2739, 0x55},
    {0x273C, 0x67}, {0x273E, 0x69}, {0x273F, 0x52}, {0x2742, 0x61}, {0x2743, 0x53}, {0x2746, 0x59},
    {0x2749, 0x57}, {0x274A, 0x5A}, {0x274B, 0x51}, {0x274D, 0x6D}, {0x274F, 0x6F}, {0x2750, 0x70},
    {0x2751, 0x71}, {0x2752, 0x72}, {0x2758, 0x78}, {0x2759, 0x79}, {0x275A, 0x7A}, {0x275E, 0x7E},
    {0x2766, 0x27}, {0x27BC, 0x30}, {0x27BD, 0x31},
}};

bool fontExtIsSurrogate(std::uint32_t code) {
    return platform::isSurrogateCode(code);
}

// The part of range inside a buffer of length size.
Range clipped(Range range, std::size_t size) {
    // A location past the end gives an empty range at the end. Cutting the length to size - start
    // avoids adding location and length, which could overflow. With size 5, {3, 10} becomes {3, 2}
    // and {9, 2} becomes {5, 0}.
    const std::size_t start = std::min(range.location, size);
    return platform::makeRange(start, std::min(range.length, size - start));
}

// Replaces each unit of the range that the table lists and leaves the others as they are. Each
// position is looked up once, from its old value, so a replacement is not mapped a second time. No
// table lists surrogates, so surrogate pairs pass through whole.
template <std::size_t N>
void rewrite(std::u16string& buffer, Range range, const std::array<CodePair, N>& table) {
    const Range r = clipped(range, buffer.size());
    for (std::size_t i = r.location; i < platform::maxRange(r); ++i) {
        const char16_t c = buffer[i];
        const auto found =
            std::find_if(table.begin(), table.end(), [c](const CodePair& p) { return p.from == c; });
        if (found != table.end())
            buffer[i] = found->to;
    }
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length must be tested first, because std::equal reads as many characters of text as
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, and a plain char above
               // 0x7F may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool hasDingbatPrefix(std::string_view name) {
    return startsWithIgnoringCase(name, "zapf") || startsWithIgnoringCase(name, "itczapf");
}

// Whether font shows the character at index of string; *width is the code units it takes.
bool coversAt(const platform::Font& font, const VLDCharacterSet& set, std::u16string_view string,
              std::size_t index, std::size_t* width) {
    // The set holds only 16-bit codes, so a character made of a surrogate pair is asked of the
    // font itself. The set passed in must be the one of the same font, or the two answers would
    // disagree.
    const char32_t code = platform::codePointAt(string, index, width);
    if (*width == 2)
        return font.glyphForCharacter(code) != 0;
    // A lone surrogate is no character at all.
    return !fontExtIsSurrogate(code) && set.contains(static_cast<char16_t>(code));
}

} // namespace

// The first call for a face asks for the glyph of each code in turn, which is slow; later calls
// are a map lookup. The key is the face, so fonts that share a face share one set. Entries are
// never removed, so the returned reference stays good for the rest of the run.
const VLDCharacterSet& VLDFontExt::coveredCharacterSet(const platform::Font& font) {
    struct Entry {
        Ref<const platform::FontFace> face;
        std::unique_ptr<VLDCharacterSet> set;
    };
    // Each entry holds a reference to its face. Without it a face could be freed and another made
    // at the same address, which would then find the wrong set.
    static std::map<const platform::FontFace*, Entry> cache;
    const auto found = cache.find(&font.face());
    if (found != cache.end())
        return *found->second.set;
    auto set = std::make_unique<VLDCharacterSet>();
    // Glyph 0 is the missing-glyph box, so it counts as not covered. Code 0 is never added, nor
    // are surrogate codes, which are no characters by themselves.
    for (std::uint32_t code = 1; code < VLDCharacterSet::kSize; ++code)
        if (!fontExtIsSurrogate(code) && font.glyphForCharacter(code) != 0)
            set->add(static_cast<char16_t>(code));
    // Taken before the pointer is moved into the cache; the set itself stays where it is on the
    // heap, so the reference outlives the move.
    const VLDCharacterSet& made = *set;
    cache.emplace(&font.face(), Entry{font.faceRef(), std::move(set)});
    return made;
}

namespace {

// Characters no font needs a glyph for: they break or space the lines.
bool laysTextOut(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

// Line breaks and tabs pass without a glyph. An empty range, or one that starts past the end,
// holds nothing uncovered and answers true.
bool VLDFontExt::allCharactersContained(const platform::Font& font, std::u16string_view string, Range range) {
    const VLDCharacterSet& set = coveredCharacterSet(font);
    const Range r = clipped(range, string.size());
    std::size_t width = 1;
    for (std::size_t i = r.location; i < platform::maxRange(r); i += width) {
        // The layout test can skip coversAt, which would leave the width of the character before.
        // After a surrogate pair a tab would then advance by 2 and the character behind it would
        // go untested.
        width = 1;
        if (!laysTextOut(string[i]) && !coversAt(font, set, string, i, &width))
            return false;
    }
    return true;
}

// Unlike in allCharactersContained, line breaks and tabs get no exemption here: they count only if
// the font has a glyph for them. An empty range answers false.
bool VLDFontExt::anyCharactersContained(const platform::Font& font, std::u16string_view string, Range range) {
    const VLDCharacterSet& set = coveredCharacterSet(font);
    const Range r = clipped(range, string.size());
    std::size_t width = 1;
    for (std::size_t i = r.location; i < platform::maxRange(r); i += width)
        if (coversAt(font, set, string, i, &width))
            return true;
    return false;
}

// Splits the range into the stretches the font can show, in text order. If all of it can be shown,
// the caller's range comes back as it was given, so an empty range yields one empty range and not
// an empty list.
std::vector<Range> VLDFontExt::compliantRanges(const platform::Font& font, std::u16string_view string,
                                               Range range) {
    if (allCharactersContained(font, string, range))
        return {range};
    const VLDCharacterSet& set = coveredCharacterSet(font);
    const Range r = clipped(range, string.size());
    std::vector<Range> runs;
    std::size_t width = 1;
    for (std::size_t i = r.location; i < platform::maxRange(r); i += width) {
        width = 1;
        if (!laysTextOut(string[i]) && !coversAt(font, set, string, i, &width))
            continue;
        // A character that starts where the last run ends extends it; a gap left by an uncovered
        // one starts a new run. For "abXcd" with only X uncovered the runs are {0, 2} and {3, 2}.
        if (!runs.empty() && platform::maxRange(runs.back()) == i)
            runs.back().length += width;
        else
            runs.push_back(platform::makeRange(i, width));
    }
    return runs;
}

// Does nothing when the font can show the range already; the font attribute is not set then
// either. Otherwise the range is recoded and given the font, even if some characters still have no
// glyph in it.
void VLDFontExt::complyText(const Ref<const platform::Font>& font, platform::MutableAttributedString& text,
                            Range range) {
    if (!font || text.length() == 0 || range.length == 0 || range.location >= text.length())
        return;
    const Range r = clipped(range, text.length());
    if (allCharactersContained(*font, text.string(), r))
        return;
    // The attributes of the first character go on the whole replacement, with only the font
    // changed, so differences further along the range are not carried over. The old font is held
    // in its own reference before the attribute is overwritten, because mapString needs it to undo
    // the old coding.
    platform::TextAttributes attributes = text.attributesAtIndex(r.location);
    const Ref<const platform::Font> oldFont = attributes.font();
    const std::u16string converted =
        mapString(*font, text.string(), r, &coveredCharacterSet(*font), oldFont.get());
    attributes.set(platform::kFontAttributeName, font);
    text.replaceCharactersInRange(r, platform::AttributedString(converted, attributes));
}

// Returns only the recoded range, not the whole string. The old font's signs go back to keys
// first, since the second step starts from keys: from Symbol to a dingbat font, U+03B1 becomes 'a'
// and then U+2742. Without an old font the text comes back unchanged. A covered set, when given,
// must be the one of font; when null it is looked up.
std::u16string VLDFontExt::mapString(const platform::Font& font, std::u16string_view string, Range range,
                                     const VLDCharacterSet* covered, const platform::Font* oldFont) {
    std::u16string buffer(string);
    const Range r = clipped(range, buffer.size());
    if (oldFont) {
        const std::string& oldName = oldFont->fontName();
        if (isSymbolFontName(oldName))
            fromSymbolMapCharacters(buffer, r);
        else if (isDingbatFontName(oldName))
            fromZapfMapCharacters(buffer, r);
        const std::string& newName = font.fontName();
        if (isSymbolFontName(newName))
            toSymbolMapCharacters(buffer, r);
        else if (isDingbatFontName(newName))
            toZapfMapCharacters(buffer, r);
        else
            mapGenericCharacters(buffer, r, covered ? *covered : coveredCharacterSet(font), oldFont);
    }
    return buffer.substr(r.location, r.length);
}

// Shifts characters between the ordinary keys and the place where a font keeps its base range, as
// some fonts have their glyphs on high codes. If the new font has no base range, nothing changes.
void VLDFontExt::mapGenericCharacters(std::u16string& buffer, Range range, const VLDCharacterSet& covered,
                                      const platform::Font* oldFont) {
    std::uint32_t base = 0, length = 0;
    if (!locateBaseRangeWithCharacterSet(covered, &base, &length))
        return;
    const Range r = clipped(range, buffer.size());
    // Codes are 16-bit and wrap; a result that would split a surrogate pair leaves its character alone.
    const auto put = [&buffer](std::size_t i, std::int64_t code) {
        // The remainder of a negative number is negative in C++, so 0x10000 is added and the
        // remainder taken again: -30 gives 65506.
        const auto wrapped = static_cast<std::uint32_t>(((code % 0x10000) + 0x10000) % 0x10000);
        if (!fontExtIsSurrogate(buffer[i]) && !fontExtIsSurrogate(wrapped))
            buffer[i] = static_cast<char16_t>(wrapped);
    };
    if (base > 31) {
        // A shorter run is lined up so that its last code falls on key 126. A run of 95 codes from
        // 0xF020 gives offset 32, so 'A' (0x41) becomes 0xF020 + 0x41 - 32 = 0xF041, and codes
        // from 127 up are left alone. With a run of 95 from 0x20 the same sum gives 'A' again. A
        // run of 256 from 0xF000 has offset 0, and 'A' becomes 0xF041 too.
        const std::int64_t offset = length < kLongRun ? kKeysEnd - static_cast<std::int64_t>(length) : 0;
        for (std::size_t i = r.location; i < platform::maxRange(r); ++i)
            if (buffer[i] < length + offset)
                put(i, base + buffer[i] - offset);
        return;
    }
    // The new font's run starts at 31 or below here, so there is no shift to add; instead the
    // shift of the old font is taken away, which needs an old font with a base range of its own.
    std::uint32_t oldBase = 0, oldLength = 0;
    if (!oldFont || !locateBaseRangeWithCharacterSet(coveredCharacterSet(*oldFont), &oldBase, &oldLength))
        return;
    // The reverse sum: with an old run of 95 codes from 0xF020 the offset is 32, and 0xF041
    // becomes 0x21 + 32 = 0x41, the key 'A'.
    const std::int64_t offset = oldLength < kLongRun ? kKeysEnd - static_cast<std::int64_t>(oldLength) : 0;
    for (std::size_t i = r.location; i < platform::maxRange(r); ++i)
        if (buffer[i] > oldBase && buffer[i] < oldBase + length)
            put(i, static_cast<std::int64_t>(buffer[i]) - oldBase + offset);
}

// Finds the first run that is long enough, not the longest one. The 95 printable ASCII codes
// qualify; a run of exactly 64 does not. Either output pointer may be null, and neither output is
// written when the answer is false.
bool VLDFontExt::locateBaseRangeWithCharacterSet(const VLDCharacterSet& set, std::uint32_t* start,
                                                 std::uint32_t* length) {
    std::uint32_t runStart = 0, runLength = 0;
    for (std::uint32_t code = 1; code < kBaseScanEnd; ++code) {
        if (set.contains(static_cast<char16_t>(code))) {
            if (runLength == 0)
                runStart = code;
            ++runLength;
            continue;
        }
        // A run is measured when the first uncovered code after it is reached; one that is too
        // short is dropped and counting starts afresh.
        if (runLength > kBaseRunLength) {
            if (start)
                *start = runStart;
            if (length)
                *length = runLength;
            return true;
        }
        runLength = 0;
    }
    return false;
}

void VLDFontExt::fromSymbolMapCharacters(std::u16string& buffer, Range range) {
    rewrite(buffer, range, kFromSymbol);
}

void VLDFontExt::toSymbolMapCharacters(std::u16string& buffer, Range range) {
    // The keys are read as single bytes first: a range holding anything else is left as it is.
    const Range r = clipped(range, buffer.size());
    if (std::any_of(buffer.begin() + static_cast<std::ptrdiff_t>(r.location),
                    buffer.begin() + static_cast<std::ptrdiff_t>(platform::maxRange(r)),
                    [](char16_t c) { return c > 0xFF; }))
        return;
    // Codes from 0x80 to 0xFF pass the test above but have no entry in the table, so they stay as
    // they are.
    rewrite(buffer, r, kToSymbol);
}

void VLDFontExt::fromZapfMapCharacters(std::u16string& buffer, Range range) {
    rewrite(buffer, range, kFromZapf);
}

// Keys without an entry, such as '-', stay as they are. Since keys share dingbats, the way back
// may end on another key: 0x35 gives U+2716, which fromZapfMapCharacters turns into 0x2B.
void VLDFontExt::toZapfMapCharacters(std::u16string& buffer, Range range) {
    rewrite(buffer, range, kToZapf);
}

// Recodes the range by way of two named 8-bit encodings. The result is collected in a string of
// its own, because the input is a view into buffer; an empty range or a failed recoding answers
// false and leaves buffer untouched.
bool VLDFontExt::mapCharacters(std::u16string& buffer, Range range, const char* fromEncoding,
                               const char* toEncoding) {
    const Range r = clipped(range, buffer.size());
    std::u16string recoded;
    if (r.length == 0 ||
        !platform::recodeThroughEightBitEncodings(std::u16string_view(buffer).substr(r.location, r.length),
                                                  fromEncoding, toEncoding, &recoded))
        return false;
    buffer.replace(r.location, r.length, recoded);
    return true;
}

// Takes a PostScript name and wants an exact match, case included, whereas the dingbat test goes
// by prefix and ignores case.
bool VLDFontExt::isSymbolFontName(std::string_view fontName) {
    return fontName == "Symbol" || fontName == kSymbolStandInName;
}

bool VLDFontExt::isDingbatFontName(std::string_view fontName) {
    return hasDingbatPrefix(fontName) || fontName == kDingbatStandInName;
}

bool isSymbolOrDingbatFamily(std::string_view family) {
    return family == "Symbol" || hasDingbatPrefix(family) || family == kSymbolStandInFamily ||
           family == kDingbatStandInName;
}
