// Rich text written and read as RTF, and the font pasteboard that carries a font as RTF.

#include "platform/RichText.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Bold is made from the default font, so the expected name follows whatever default family the
// machine has.
Ref<const Font> boldFont(double size) {
    return FontManager::convertFontToHaveTrait(Font::defaultFont(size), kBoldFontMask);
}

} // namespace

TEST(RichText, WhatIsWrittenReadsBackWithItsLook) {
    const Ref<MutableParagraphStyle> centred = ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    centred->setAlignment(TextAlignment::center);
    centred->setTabStops({TextTab(TextTabType::leftTab, 36), TextTab(TextTabType::rightTab, 144)});
    centred->setHeadIndent(10);
    centred->setFirstLineHeadIndent(20);
    // Each part needs its own treatment in RTF: letters outside ASCII, the braces and backslash
    // that are RTF syntax, a character taking two UTF-16 units, and a tab.
    const std::u16string first = u"Gr\u00fc\u00dfe {\\} \u20ac \U0001F600\tend";
    const Ref<MutableAttributedString> text = make<MutableAttributedString>(
        first + u"\nplain", TextAttributes{{std::string(kFontAttributeName), Font::defaultFont(12)}});
    // Ranges count UTF-16 units. Units 0 to 4 are the first word, unit 5 is the space after it,
    // and units 6 to 8 are the brace, backslash and brace that get struck through below.
    const Range bold = makeRange(0, 5);
    text->addAttribute(kFontAttributeName, boldFont(18), bold);
    text->addAttribute(kForegroundColorAttributeName, Color::calibratedRGB(1, 0, 0), bold);
    // The number itself must survive, so a reader that kept only "underlined or not" would fail.
    text->addAttribute(kUnderlineStyleAttributeName, 9, bold);
    text->addAttribute(kStrikethroughStyleAttributeName, 1, makeRange(6, 3));
    // The extra unit takes in the line end, which belongs to the first paragraph. The style stops
    // there, so "plain" has none.
    text->addAttribute(kParagraphStyleAttributeName, Ref<const ParagraphStyle>(centred),
                       makeRange(0, first.size() + 1));

    const std::string rtf = rtfFromAttributedString(*text);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << "plain ASCII";
    const Ref<AttributedString> read = attributedStringFromRTF(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), text->string());

    const TextAttributes& start = read->attributesAtIndex(0);
    ASSERT_TRUE(start.font());
    EXPECT_EQ(start.font()->fontName(), boldFont(18)->fontName());
    EXPECT_DOUBLE_EQ(start.font()->pointSize(), 18);
    ASSERT_TRUE(start.color(kForegroundColorAttributeName));
    EXPECT_DOUBLE_EQ(start.color(kForegroundColorAttributeName)->redComponent(), 1);
    EXPECT_EQ(start.number(kUnderlineStyleAttributeName), 9);
    // Index 7 is the struck-through backslash. Index 10, the euro sign, lies past that run, and
    // index 5 is the first unit after the bold one, so it must be back at 12 points without a
    // colour.
    EXPECT_EQ(read->attributesAtIndex(7).number(kStrikethroughStyleAttributeName), 1);
    EXPECT_FALSE(read->attributesAtIndex(10).contains(kStrikethroughStyleAttributeName));
    EXPECT_FALSE(read->attributesAtIndex(5).contains(kForegroundColorAttributeName));
    EXPECT_DOUBLE_EQ(read->attributesAtIndex(5).font()->pointSize(), 12);

    const Ref<const ParagraphStyle> style = start.paragraphStyle();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->alignment(), TextAlignment::center);
    EXPECT_EQ(style->tabStops(), centred->tabStops());
    EXPECT_DOUBLE_EQ(style->headIndent(), 10);
    EXPECT_DOUBLE_EQ(style->firstLineHeadIndent(), 20);
    // The last unit lies in "plain", so this shows that the centring, tab stops and indents do not
    // leak into the next paragraph.
    const Ref<const ParagraphStyle> second = read->attributesAtIndex(read->length() - 1).paragraphStyle();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->alignment(), TextAlignment::natural)
        << "the second paragraph has no settings of its own";

    // A last paragraph without a paragraph end keeps its settings too.
    const Ref<AttributedString> single = attributedStringFromRTF(R"({\rtf1\pard\qr right})");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->attributesAtIndex(0).paragraphStyle()->alignment(), TextAlignment::right);
}

TEST(RichText, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* name;
        const char* rtf;
        std::u16string text;
    };
    const Case cases[] = {
        {"escaped code page byte", R"({\rtf1\ansi caf\'e9 \'80})", u"caf\u00e9 \u20ac"},
        {"unicode with fallback", R"({\rtf1 a\u8364?b\u-3972\'3fc})", u"a\u20acb\uf07cc"},
        {"unicode without fallback", R"({\rtf1\uc0\u8364 x})", u"\u20acx"},
        {"skipped destinations",
         R"({\rtf1{\*\generator Writer 1.0;}{\info{\title T}}{\stylesheet{\s0 Normal;}}body})", u"body"},
        {"paragraphs and symbols", "{\\rtf1 one\\par two\\line\\ldblquote q\\rdblquote\\~\\tab x}",
         u"one\ntwo\u2028\u201cq\u201d\u00a0\tx"},
        {"escaped braces", R"({\rtf1 \{a\}\\})", u"{a}\\"},
    };
    for (const Case& c : cases) {
        const Ref<AttributedString> read = attributedStringFromRTF(c.rtf);
        // The case name is added to failures because all cases share these lines.
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->string(), c.text) << c.name;
    }
}

TEST(RichText, ControlCharactersSurviveAWriteAndARead) {
    // The writer dropped every character below a space but the tab and the line ends.
    std::u16string controls = u"x";
    // Starts at zero, so the NUL is included: 32 characters less the three skipped leaves 29. They
    // are appended one by one because a NUL inside a plain literal would end the string.
    for (char16_t c = 0; c < 0x20; ++c)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            controls += c;
    // The hex escape ends at 7f because "y" is no hex digit. The letters at both ends show that
    // nothing next to the controls is lost.
    controls += u"\x7fy";
    const Ref<AttributedString> escaped = attributedStringFromRTF(R"({\rtf1 a\u0?b})");
    ASSERT_TRUE(escaped);
    // The length is given because the string would otherwise stop at the NUL and hold just "a".
    ASSERT_EQ(escaped->string(), std::u16string(u"a\0b", 3));
    const Ref<const AttributedString> texts[] = {
        escaped, make<MutableAttributedString>(
                     controls, TextAttributes{{std::string(kFontAttributeName), Font::defaultFont(12)}})};
    for (const Ref<const AttributedString>& text : texts) {
        const std::string rtf = rtfFromAttributedString(*text);
        // Negative values are bytes of 0x80 and up where char is signed, not controls. A raw
        // newline is allowed, since RTF readers ignore it and it adds nothing to the text.
        EXPECT_TRUE(std::none_of(rtf.begin(), rtf.end(), [](char c) {
            return c >= 0 && c < 0x20 && c != '\n';
        })) << "written as escapes";
        const Ref<AttributedString> back = attributedStringFromRTF(rtf);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->string(), text->string());
    }
}

TEST(RichText, UnknownFontsTakeTheDefaultFamilyInTheirSizeAndTraits) {
    const Ref<AttributedString> read = attributedStringFromRTF(
        R"({\rtf1{\fonttbl{\f0\fswiss\fcharset0 NoSuchFamilyAnywhere;}}\f0\fs28\b bold})");
    ASSERT_TRUE(read);
    const Ref<const Font> font = read->attributesAtIndex(0).font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), Font::defaultFont()->familyName());
    // \fs counts half points, so 28 is 14 points. Size and bold come from the text's own control
    // words and must hold although the family is replaced.
    EXPECT_DOUBLE_EQ(font->pointSize(), 14);
    EXPECT_TRUE(font->traits() & kBoldFontMask);
}

TEST(RichText, ViewSizeIsReadFromTwips) {
    RichTextDocumentAttributes document;
    ASSERT_TRUE(attributedStringFromRTF(R"({\rtf1\vieww5000\viewh3000 x})", &document));
    ASSERT_TRUE(document.viewSize);
    // A twip is a twentieth of a point: 5000 / 20 = 250 and 3000 / 20 = 150.
    EXPECT_DOUBLE_EQ(document.viewSize->width, 250);
    EXPECT_DOUBLE_EQ(document.viewSize->height, 150);
    RichTextDocumentAttributes none;
    ASSERT_TRUE(attributedStringFromRTF(R"({\rtf1 x})", &none));
    // Without the size words the value stays unset, which callers can tell apart from a size of
    // zero.
    EXPECT_FALSE(none.viewSize);
}

TEST(RichText, BadInputIsRefusedOrReadAsFarAsItGoes) {
    // Without a complete \rtf header there is no document at all, so the result is null and not an
    // empty text.
    EXPECT_FALSE(attributedStringFromRTF(""));
    EXPECT_FALSE(attributedStringFromRTF("plain text"));
    EXPECT_FALSE(attributedStringFromRTF("{\\rt"));
    // All of these have the header and then go wrong: input that ends inside an escape, surplus
    // closing braces, a number too large for an int, a colour index without a table, a colour part
    // above 255, and a fallback count larger than what is left. Only a result is required, not
    // what it holds.
    const char* const broken[] = {"{\\rtf1\\u",        "{\\rtf1\\'4",
                                  "{\\rtf1}}}}} tail", "{\\rtf1\\fs-99999999999 x",
                                  "{\\rtf1\\cf99 x",   "{\\rtf1{\\colortbl;\\red300;}\\cf1 x",
                                  "{\\rtf1\\uc99\\u65"};
    for (const char* rtf : broken)
        EXPECT_TRUE(attributedStringFromRTF(rtf)) << rtf;
    // Deep nesting is no recursion.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}');
    const Ref<AttributedString> read = attributedStringFromRTF(deep);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), u"x");
    // So is deep nesting under a long tab list, each stop kept once per paragraph.
    std::string stops;
    // \tx is in twips, so the stops lie at 1 to 4000 points, all different, and none may be merged
    // away.
    for (int i = 1; i <= 4000; ++i)
        stops += "\\tx" + std::to_string(i * 20);
    const Ref<AttributedString> tabbed = attributedStringFromRTF(
        "{\\rtf1 " + stops + std::string(100000, '{') + "x" + std::string(100000, '}'));
    ASSERT_TRUE(tabbed);
    EXPECT_EQ(tabbed->string(), u"x");
    const Ref<const ParagraphStyle> style = tabbed->attributesAtIndex(0).paragraphStyle();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->tabStops().size(), 4000U);
    // Beyond what any text holds: the size, the stops of one paragraph, and long lists over many
    // differing paragraphs are refused.
    std::string flooded = "{\\rtf1 ";
    // All 4097 stops share one position, so repeats count towards the limit too. The 4000 above
    // are accepted, which puts the limit for one paragraph between the two.
    for (int i = 0; i < 4097; ++i)
        flooded += "\\tx100";
    std::string many = "{\\rtf1 " + stops;
    // There is no \pard, so each paragraph inherits the 4000 stops, and its different indent calls
    // for a style of its own: 300 times 4000 is 1.2 million stops from a short input.
    for (int i = 0; i < 300; ++i)
        many += "\\li" + std::to_string(i) + " x\\par ";
    // The first text is over the limit by just its header and closing brace, 8 bytes.
    const std::string refused[] = {"{\\rtf1 " + std::string(kMaxRichTextBytes, 'x') + "}", flooded + " x}",
                                   many + "}"};
    // The message shows only the start, as these inputs are very long.
    for (const std::string& rtf : refused)
        EXPECT_FALSE(attributedStringFromRTF(rtf)) << rtf.substr(0, 40);
}

TEST(FontPasteboard, CarriesAFontAndNothingWhenEmpty) {
    const Ref<Pasteboard> pasteboard = make<MemoryPasteboard>(std::string(kFontPasteboardName));
    // The two font functions take no pasteboard and find it by this name, so it must be registered
    // before either is called.
    Pasteboard::setPasteboard(kFontPasteboardName, pasteboard);
    EXPECT_FALSE(fontFromPasteboard());
    copyFontToPasteboard(*boldFont(30));
    const Ref<const Font> pasted = fontFromPasteboard();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->fontName(), boldFont(30)->fontName());
    EXPECT_DOUBLE_EQ(pasted->pointSize(), 30);
    pasteboard->clearContents();
    // The right type with contents that are not RTF must give no font, just like an empty
    // pasteboard.
    pasteboard->setString("not rich text", kPasteboardTypeRTF);
    EXPECT_FALSE(fontFromPasteboard());
}
