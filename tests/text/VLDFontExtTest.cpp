// What a font shows of a text, how characters are recoded into and out of the symbol and dingbat fonts,
// and the names and menus of character codes.

#include "text/VLDFontExt.h"
#include "text/VLDUnichar.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <string>

using platform::Font;
using platform::Range;
using platform::Ref;

namespace {

Ref<const Font> latin() {
    return Font::withName("DejaVuSans", 12);
}
// The installed stand-ins for the Symbol and dingbat fonts.
Ref<const Font> symbol() {
    return Font::withName("StandardSymbolsPS", 12);
}
Ref<const Font> dingbats() {
    return Font::withName("D050000L", 12);
}

Range all(std::u16string_view text) {
    return platform::makeRange(0, text.size());
}

// A high half followed by a low half is a pair, and both are stepped over; anything else in the
// surrogate range stands alone. The pair has to be tested first, or its high half would already
// count as alone: D83D DE00 gives false, a D800 at the end gives true.
bool hasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

} // namespace

TEST(FontExt, TheStandInsAreTheSymbolAndDingbatFonts) {
    ASSERT_TRUE(symbol() && dingbats()) << "the URW base fonts are installed with the build's packages";
    EXPECT_TRUE(VLDFontExt::isSymbolFontName(symbol()->fontName())) << symbol()->fontName();
    EXPECT_TRUE(VLDFontExt::isDingbatFontName(dingbats()->fontName())) << dingbats()->fontName();
    EXPECT_TRUE(isSymbolOrDingbatFamily(symbol()->familyName()));
    EXPECT_TRUE(isSymbolOrDingbatFamily(dingbats()->familyName()));
    struct Case {
        std::string_view family;
        bool symbolOrDingbat;
    };
    // Case does not matter for names that begin with zapf or itczapf, and more letters may follow.
    // Symbol has to be the whole name, so Symbols is refused, and Zap and ITC are too short.
    const Case cases[] = {{"Symbol", true}, {"ZAPFx", true}, {"itczapfy", true}, {"Zap", false},
                          {"ITC", false},   {"zapf", true},  {"Symbols", false}, {"DejaVu Sans", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isSymbolOrDingbatFamily(c.family), c.symbolOrDingbat) << c.family;
}

TEST(FontExt, RecodingIntoAndOutOfSymbolAndDingbatFonts) {
    struct Case {
        const char* name;
        Ref<const Font> into;
        Ref<const Font> from;
        std::u16string text;
        std::u16string expected;
    };
    // The way into the dingbat font is not one to one: both ~ and ! give U+275E, which comes back
    // as ~. In the last row the a stays as well, because one character that fits no byte leaves
    // the whole text as it was.
    const Case cases[] = {
        {"keys into Symbol", symbol(), latin(), u"abc", u"αβχ"},
        {"Greek out of Symbol onto keys 32 to 126", latin(), symbol(), u"αβγω", u"abgw"},
        {"keys into dingbats", dingbats(), latin(), u"n~!", u"\u25A0\u275E\u275E"},
        {"dingbats back to keys", latin(), dingbats(), u"\u275E\u25A0", u"~n"},
        {"no old font rewrites nothing", symbol(), nullptr, u"abc", u"abc"},
        {"keys beside a character no byte holds stay", symbol(), latin(), u"a\u4E00", u"a\u4E00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDFontExt::mapString(*c.into, c.text, all(c.text), nullptr, c.from.get()), c.expected)
            << c.name;
    // Only the range is answered.
    EXPECT_EQ(VLDFontExt::mapString(*symbol(), u"xaby", platform::makeRange(1, 2), nullptr, latin().get()),
              u"αβ");
}

TEST(FontExt, CoverageOfRangesCountsLineFeedsAndPairs) {
    const Ref<const Font> font = latin();
    const std::u16string mixed = u"a\u4E00bb";
    // U+4E00 at index 1 is not in the font and splits the text into 0 to 1 and 2 to 4.
    const std::vector<Range> runs = VLDFontExt::compliantRanges(*font, mixed, all(mixed));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], platform::makeRange(0, 1));
    EXPECT_EQ(runs[1], platform::makeRange(2, 2));
    EXPECT_TRUE(VLDFontExt::compliantRanges(*font, u"\u4E00\u4E01", platform::makeRange(0, 2)).empty());
    EXPECT_EQ(VLDFontExt::compliantRanges(*font, u"abc", platform::makeRange(1, 2)).front(),
              platform::makeRange(1, 2));

    // Line feeds pass when all characters must be shown, yet do not count as something the font
    // shows, so the two questions answer differently for a text of feeds alone. An empty range
    // behaves the same way: all is true, any is false.
    const std::u16string feeds = u"\n\n";
    EXPECT_TRUE(VLDFontExt::allCharactersContained(*font, feeds, all(feeds)));
    // Tabs, returns and separators only lay the text out, in any font, so they never split a run.
    const Ref<const Font> serif = Font::withName("DejaVuSerif", 12);
    // The eight characters up to d, with the tab, return and both separators among them, form one
    // run; U+4E00 at index 8 ends it.
    const std::u16string laidOut = u"a\tb\r\u2028c\u2029d\u4E00";
    EXPECT_TRUE(VLDFontExt::allCharactersContained(*serif, laidOut, platform::makeRange(0, 8)));
    EXPECT_EQ(VLDFontExt::compliantRanges(*serif, laidOut, all(laidOut)),
              std::vector<Range>{platform::makeRange(0, 8)});
    EXPECT_FALSE(VLDFontExt::anyCharactersContained(*font, feeds, all(feeds)));
    EXPECT_TRUE(VLDFontExt::allCharactersContained(*font, u"ab", platform::makeRange(0, 0)));
    EXPECT_FALSE(VLDFontExt::anyCharactersContained(*font, u"ab", platform::makeRange(0, 0)));
    // The test stops at the end of the text.
    EXPECT_TRUE(VLDFontExt::allCharactersContained(*font, u"ab", platform::makeRange(1, 50)));
    // A lone surrogate is shown by no font.
    EXPECT_FALSE(VLDFontExt::allCharactersContained(*font, u"a\xD800", platform::makeRange(0, 2)));
}

TEST(FontExt, ComplyingRecodesIntoTheNewFontAndTakesTheFirstAttributes) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, latin());
    platform::MutableAttributedString text(std::u16string(u"xab"), attributes);
    // The text is changed in place: the two keys become Greek letters in the new font, and x
    // outside the range keeps its character and font.
    VLDFontExt::complyText(symbol(), text, platform::makeRange(1, 2));
    EXPECT_EQ(text.string(), u"xαβ");
    EXPECT_TRUE(text.attributesAtIndex(2).font()->isEqual(*symbol()));
    EXPECT_TRUE(text.attributesAtIndex(0).font()->isEqual(*latin()));
    // Text the font shows already is left alone.
    platform::MutableAttributedString shown(std::u16string(u"abc"), attributes);
    // Leaving it alone includes the font: the attributes still name the old font afterwards, not
    // the one passed in.
    VLDFontExt::complyText(Font::withName("DejaVuSerif", 12), shown, all(u"abc"));
    EXPECT_TRUE(shown.attributesAtIndex(0).font()->isEqual(*latin()));
}

TEST(FontExt, GenericRecodingMovesKeysOntoTheBaseRunAndNeverSplitsAPair) {
    VLDCharacterSet set;
    std::uint32_t start = 0, length = 0;
    EXPECT_FALSE(VLDFontExt::locateBaseRangeWithCharacterSet(set, &start, &length));
    // 64 codes, F020 to F05F, one fewer than a base run needs; adding F060 below makes it 65.
    for (std::uint32_t code = 0xF020; code < 0xF020 + 64; ++code)
        set.add(static_cast<char16_t>(code));
    EXPECT_FALSE(VLDFontExt::locateBaseRangeWithCharacterSet(set, &start, &length))
        << "64 codes are no base run";
    set.add(0xF020 + 64);
    ASSERT_TRUE(VLDFontExt::locateBaseRangeWithCharacterSet(set, &start, &length));
    EXPECT_EQ(start, 0xF020u);
    EXPECT_EQ(length, 65u);
    // A short run is taken to end at code 126: key 126 lands on its last code, key 62 on its first.
    std::u16string keys = u"~>!";
    // With 65 codes the first key is 126 - 64 = 62, so the keys here move by F020 - 62. Key 33,
    // the exclamation mark, lands on F003, in front of the run.
    VLDFontExt::mapGenericCharacters(keys, all(keys), set, nullptr);
    EXPECT_EQ(keys[0], 0xF020 + 64);
    EXPECT_EQ(keys[1], 0xF020);
    EXPECT_EQ(keys[2], 0xF020 + u'!' - 62) << "keys below the first one move as far";

    // A long run just below the surrogates would move keys into them: those keys stay, as do pairs.
    VLDCharacterSet high;
    // 129 codes, long enough to start at key 0: key 10 hex goes to D77F + 10 = D78F, but key 81
    // hex would reach D800, the first surrogate, and is left.
    for (std::uint32_t code = 0xD77F; code < 0xD800; ++code)
        high.add(static_cast<char16_t>(code));
    std::u16string text = u"\x10\x81\U0001F600";
    VLDFontExt::mapGenericCharacters(text, all(text), high, nullptr);
    EXPECT_EQ(text[0], 0xD78F);
    EXPECT_EQ(text[1], 0x81);
    EXPECT_FALSE(hasLoneSurrogate(text));
}

TEST(FontExt, EightBitRecodingIsWholeOrNothing) {
    std::u16string text = u"x\u00E9";
    // The text is encoded in the first coding and the bytes are read back in the second: é is byte
    // 8E in MACINTOSH, and 8E in ISO-8859-1 is U+008E.
    EXPECT_TRUE(VLDFontExt::mapCharacters(text, all(text), "MACINTOSH", "ISO-8859-1"));
    EXPECT_EQ(text, u"x\u008E");
    std::u16string unencodable = u"a\u0100";
    // U+0100 has no byte in MACINTOSH, so nothing changes, not even the a before it. An unknown
    // coding name is answered with false as well.
    EXPECT_FALSE(VLDFontExt::mapCharacters(unencodable, all(unencodable), "MACINTOSH", "ISO-8859-1"));
    EXPECT_EQ(unencodable, u"a\u0100");
    EXPECT_FALSE(VLDFontExt::mapCharacters(unencodable, all(unencodable), "NO-SUCH-CODING", "ISO-8859-1"));
}

TEST(Unichar, CodesAreNamedAndMenusAreBuiltOnce) {
    struct Case {
        std::uint32_t code;
        std::string title;
    };
    // Titles give the code in four lower-case hex digits, then the character, a name, or four
    // dots, as for 11 and 4E00.
    const Case cases[] = {{0x41, "0x0041: A"},     {7, "0x0007: Bell"},   {0x85, "0x0085: Next Line (NEL)"},
                          {11, "0x000b: ...."},    {32, "0x0020: Space"}, {9, "0x0009: Tab"},
                          {0x4E00, "0x4e00: ...."}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDUnichar::unicharName(c.code), c.title) << c.code;

    const Ref<const Font> font = latin();
    EXPECT_EQ(VLDUnichar::attributedNameStringWithCode(0x42, font.get())->string(), u"0x0042: B");
    // Index 8 is the B itself, after the eight characters of the code, colon and space; it is
    // shown in the font asked about.
    EXPECT_TRUE(VLDUnichar::attributedNameStringWithCode(0x42, font.get())
                    ->attributesAtIndex(8)
                    .font()
                    ->isEqual(*font));
    EXPECT_EQ(VLDUnichar::attributedNameStringWithCode(9, font.get())->string(), u"0x0009: Tab");

    const auto& extended = VLDUnichar::extendedCodesMenuItemArrayWithFontFamily("DejaVu Sans");
    ASSERT_GT(extended.size(), 10u);
    // Comparing addresses, not contents, shows that the second call hands out the same list
    // instead of building another.
    EXPECT_EQ(&VLDUnichar::extendedCodesMenuItemArrayWithFontFamily("DejaVu Sans"), &extended);
    EXPECT_EQ(extended.front()->tag(), VLDUnichar::kNoneItemTag);
    // The reference extended is still used after this second list is asked for, so a new list must
    // not move or drop an earlier one.
    const auto& letters = VLDUnichar::alphanumericCodesMenuItemArrayWithFontFamily("DejaVu Sans");
    EXPECT_NE(&letters, &extended);
    const auto isTagged = [](const auto& items, std::int64_t tag) {
        return std::any_of(items.begin(), items.end(),
                           [tag](const auto& item) { return item->tag() == tag; });
    };
    EXPECT_TRUE(isTagged(letters, 'A'));
    EXPECT_FALSE(isTagged(letters, '!'));
    EXPECT_TRUE(isTagged(extended, '!'));
    EXPECT_TRUE(
        VLDUnichar::menuItemArrayWithFontFamily("No Such Family Anywhere", VLDUnichar::kControl).empty());
}
