/*
 * Checks the conversion between MTEXT codes and attributed strings in both directions. Reading
 * splits the text into runs, each with its own attributes, and keeps overlines in a separate range
 * array. Writing compares the runs with the first and puts codes where they differ, using a style
 * table. Further tests cover very large or deeply nested input, the round trip through both
 * directions, and the numeric conversions for tracking, width and slant.
 */
#include "document/DocumentTypes.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFMTextCodes.h"
#include "exchange/dxf/model/DXFMTextParser.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "exchange/fontmaps/VLDFontMap.h"
#include "exchange/fontmaps/VLDFontMapRecord.h"
#include "exchange/fontmaps/VLDFontMapSet.h"
#include "foundation/VLDProgramFonts.h"
#include "model/VLDHighlightRange.h"

#include "platform/Color.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;
using platform::TextAttributes;

namespace {

// Reading starts from this font size, and relative heights multiply it: \H2x gives 24.
constexpr double kBaseHeight = 12;

std::string utf8(const std::u16string& text) {
    return platform::utf8FromUtf16(text);
}

Ref<DXFAttributedString> readMText(const char* text, const DXFHeaderSection* header = nullptr) {
    return platform::make<DXFAttributedString>(platform::utf16FromUtf8(text), nullptr, kBaseHeight, header);
}

// The bar makes run boundaries visible. It is added once some text is there, so an empty first run
// would not show.
std::string runTexts(const DXFAttributedString& string) {
    std::string out;
    for (const DXFAttributedString::Run& run : string.dictsAndStrings())
        out += (out.empty() ? "" : "|") + utf8(run.text);
    return out;
}

// A size of 0 stands for a run without a font.
double sizeOf(const DXFAttributedString::Run& run) {
    const Ref<const platform::Font> font = run.attributes.font();
    return font ? font->pointSize() : 0;
}

// Writing needs a style table, so this one holds the least that serves: a header and one style
// named Standard.
Ref<DXFStyleTable> mtextStyleTable() {
    const DXFLinePairList pairs =
        dxfPairs("0\nTABLE\n2\nSTYLE\n5\n3\n70\n1\n0\nSTYLE\n2\nStandard\n0\nENDTAB\n");
    std::size_t mark = 0;
    return platform::make<DXFStyleTable>(pairs, &mark);
}

TextAttributes attributes(platform::FontTraitMask traits, Ref<const platform::Color> colour = nullptr,
                          double size = 12) {
    TextAttributes made;
    made.set(platform::kFontAttributeName,
             platform::FontManager::fontWithFamily("DejaVu Sans", traits, 5, size));
    // Without a colour the attribute is left out altogether, which differs from setting black.
    if (colour)
        made.set(platform::kForegroundColorAttributeName, colour);
    return made;
}

// Overlines are passed beside the text because the attributed string doesn't carry them; null
// means none.
std::string writtenMText(const platform::AttributedString& text, const VLDRangeArray* overlines = nullptr) {
    const Ref<DXFStyleTable> styles = mtextStyleTable();
    return utf8(platform::make<DXFAttributedString>(text, overlines, *styles)->string());
}

TEST(DXFMTextReading, CodesGiveRunsOfTextAndAttributes) {
    // A stacked fraction gets a blank before it when a digit precedes, so 3'-6 and 1/2 don't run
    // together as 61/2, while an exponent such as m2 gets none. Unmatched braces stay as text, and
    // a code without its semicolon loses just the backslash and letter. Two surrogate codes join
    // into one character, and a lone one becomes U+FFFD. In the nested row, "c" is a run of its
    // own because closing the inner group brings back the earlier size but keeps the outer colour.
    const struct {
        const char* mtext;
        const char* runs;
    } rows[] = {
        {"{\\C1;Red} rest", "Red| rest"},
        {"\\fArial|b1|i0|c0|p34;Bold", "Bold"},
        {"\\Q0;A\\T1;B", "AB"},
        {"\\A1;Text", "Text"},
        {"\\S1^2;", "1 2"},
        {"3'-6\\S1/2;\"", "3'-6 1/2\""},
        {"6{\\H0.7x;\\S3#4;}", "6| 3/4"},
        {"m\\S2^;", "m2"},
        {"x\\S^2;", "x2"},
        {"\\S+0.1^-0.2;", "+0.1 -0.2"},
        {"a\\Sb;", "ab"},
        {"A\\PB", "A\nB"},
        {"A\\{B", "A{B"},
        {"A\\\\B", "A\\B"},
        {"\\U+00B0C", "\u00B0C"},
        {"\\U+D83D\\U+DE00!", "\U0001F600!"},
        {"\\U+D800x\\U+DC00y", "\uFFFDx\uFFFDy"},
        {"{unclosed", "{unclosed"},
        {"closed}", "closed}"},
        {"\\Hx", "x"},
        {"\\C1 no semicolon", "1 no semicolon"},
        {"a\\", "a\\"},
        {"{\\C1;a{\\H2x;b}c}d", "a|b|c|d"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(runTexts(*readMText(row.mtext)), row.runs) << row.mtext;
}

TEST(DXFMTextReading, CodesSetColoursFontsSizesAndLines) {
    const Ref<DXFAttributedString> colour = readMText("{\\C1;Red} rest");
    ASSERT_EQ(colour->dictsAndStrings().size(), 2u);
    const Ref<const platform::Color> red =
        colour->dictsAndStrings()[0].attributes.color(platform::kForegroundColorAttributeName);
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->isEqual(*DXFColor::withColorIndex(1)->nscolorAllowWhite(false)));
    EXPECT_EQ(colour->dictsAndStrings()[1].attributes, colour->baseAttributes())
        << "the group's colour ends with it";

    const Ref<DXFAttributedString> bold = readMText("\\fArial|b1|i0|c0|p34;Bold");
    EXPECT_TRUE(bold->dictsAndStrings()[0].attributes.font()->traits() & platform::kBoldFontMask);
    EXPECT_EQ(sizeOf(bold->dictsAndStrings()[0]), kBaseHeight) << "a font code keeps the size";

    EXPECT_EQ(sizeOf(readMText("\\H2x;Big")->dictsAndStrings()[0]), 2 * kBaseHeight);
    // A height without the x is in drawing units, so it is scaled by the unit that the header
    // names and not by the base height.
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nEOF\n");
    std::size_t mark = 0;
    const Ref<DXFHeaderSection> inches = platform::make<DXFHeaderSection>(pairs, &mark);
    EXPECT_EQ(sizeOf(readMText("\\H2;Big", inches.get())->dictsAndStrings()[0]),
              2 * inches->autocadUnitScale());
    // A huge height is held at the largest font size, and a negative one is ignored, leaving the
    // base height.
    EXPECT_EQ(sizeOf(readMText("\\H1e9;Huge")->dictsAndStrings()[0]), DXFMTextParser::kMostFontSize);
    EXPECT_EQ(sizeOf(readMText("\\H-3;Negative")->dictsAndStrings()[0]), kBaseHeight);

    const Ref<DXFAttributedString> plain = readMText("\\Q0;A\\T1;B");
    // A slant of 0 and a tracking of 1 change nothing, so no attribute is set and the text stays a
    // single run.
    EXPECT_FALSE(plain->dictsAndStrings()[0].attributes.contains(platform::kObliquenessAttributeName));
    EXPECT_FALSE(plain->dictsAndStrings()[0].attributes.contains(platform::kKernAttributeName));
    // Obliqueness is a slope, not an angle: the tangent of 45 degrees is 1.
    EXPECT_NEAR(
        readMText("\\Q45;A")->dictsAndStrings()[0].attributes.number(platform::kObliquenessAttributeName), 1,
        1e-12);

    // Underline and overline switch on and off independently, so \l ends the underline while the
    // overline runs on. That leaves "b" underlined, "c" overlined, and "a" and "d" plain.
    const Ref<DXFAttributedString> lines = readMText("a\\Lb\\O\\lc\\od");
    const Ref<const platform::AttributedString> styled = lines->attributedString();
    EXPECT_EQ(styled->utf8String(), "abcd");
    EXPECT_EQ(styled->attributesAtIndex(1).number(platform::kUnderlineStyleAttributeName), 1);
    EXPECT_EQ(styled->attributesAtIndex(2).number(platform::kUnderlineStyleAttributeName), 0);
    ASSERT_TRUE(lines->overlinesRangeArray());
    EXPECT_EQ(lines->overlinesRangeArray()->rangeAtIndex(0).location, 2u);
    EXPECT_EQ(lines->overlinesRangeArray()->rangeAtIndex(0).length, 1u);
}

TEST(DXFMTextReading, HostileTextStaysReadable) {
    TextAttributes fontless;
    // With no font there is nothing to scale, so the two heights cause no split and both letters
    // share one run.
    EXPECT_EQ(DXFMTextParser(fontless, 0).parse(u"\\H3x;a\\H4;b").front().text, u"ab")
        << "\\H without a font";
    const std::size_t million = 1'000'000;
    std::u16string opens(million, u'{');
    EXPECT_EQ(readMText(utf8(opens).c_str())->string().size(), million);
    // Each level takes 7 characters and doubles the size, so without a limit the value would pass
    // the range of a double after about a thousand levels. The loop opens 142858 groups and the
    // line after it closes 142857, leaving one open.
    std::u16string nested;
    for (std::size_t i = 0; nested.size() < million; ++i)
        nested += u"{\\H2x;a";
    nested += std::u16string(million / 7, u'}');
    // Held in a variable because the loop below walks a list inside the object, and a temporary
    // could be gone before the first step.
    const Ref<DXFAttributedString> deep = readMText(utf8(nested).c_str());
    for (const DXFAttributedString::Run& run : deep->dictsAndStrings())
        ASSERT_LE(sizeOf(run), DXFMTextParser::kMostFontSize);
    EXPECT_EQ(readMText(std::string(million, 'x').c_str())->attributedString()->length(), million);
}

TEST(DXFMTextWriting, RunsWriteTheirDifferencesFromTheFirst) {
    const Ref<const platform::Color> white = platform::Color::calibratedRGB(1, 1, 1);
    const Ref<const platform::Color> black = platform::Color::calibratedRGB(0, 0, 0);
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    // Colour is written even for the first run, unless it is black, which needs no code. Red is in
    // the lowest byte of the number, so full red is 255; white goes out as 0.
    EXPECT_EQ(writtenMText(platform::AttributedString("text", attributes(0, white))), "{\\c0;text}");
    EXPECT_EQ(writtenMText(platform::AttributedString("text", attributes(0, black))), "text");
    EXPECT_EQ(writtenMText(platform::AttributedString("text", attributes(0, red))), "{\\c255;text}");
    // LF and CR both become a paragraph code.
    EXPECT_EQ(writtenMText(platform::AttributedString("a\nb\rc", attributes(0))), "a\\Pb\\Pc");
    EXPECT_EQ(writtenMText(platform::AttributedString("C:\\Plans {x}", attributes(0))),
              "C:\\\\Plans \\{x\\}");

    platform::MutableAttributedString two("ab", attributes(0));
    two.appendAttributedString(platform::AttributedString("cd", attributes(platform::kBoldFontMask)));
    // The first run's font is the base and gets no code; a later run names its font just when that
    // differs.
    EXPECT_EQ(writtenMText(two), "ab{\\fDejaVu Sans|b1|i0|c0;cd}");
    platform::MutableAttributedString sized("ab", attributes(0));
    sized.appendAttributedString(platform::AttributedString("cd", attributes(0, red, 24)));
    // The size is written as a ratio to the first run, 24 / 12 = 2.00x. The family and traits are
    // unchanged, so no font code appears.
    EXPECT_EQ(writtenMText(sized), "ab{\\H2.00x;\\c255;cd}");

    platform::MutableAttributedString lined("abcd", attributes(0));
    lined.addAttribute(platform::kUnderlineStyleAttributeName, 1, platform::makeRange(0, 2));
    const Ref<VLDRangeArray> overlines = platform::make<VLDRangeArray>();
    overlines->addRange(platform::makeRange(2, 2));
    EXPECT_EQ(writtenMText(lined, overlines.get()), "{\\Lab}{\\Ocd}");
}

TEST(DXFMTextWriting, WrittenTextReadsBackAlike) {
    // Braces, a backslash, a line break and a character beyond ASCII all have to survive being
    // escaped and read again.
    platform::MutableAttributedString text("Plan ", attributes(0));
    text.appendAttributedString(platform::AttributedString(
        "{1:50}\n", attributes(platform::kBoldFontMask, platform::Color::calibratedRGB(0, 0, 1))));
    text.appendAttributedString(platform::AttributedString("x\\y \u00B0", attributes(0, nullptr, 18)));
    const Ref<DXFStyleTable> styles = mtextStyleTable();
    const Ref<DXFAttributedString> out = platform::make<DXFAttributedString>(text, nullptr, *styles);
    const Ref<DXFAttributedString> back = readMText(utf8(out->string()).c_str());
    const Ref<const platform::AttributedString> styled = back->attributedString();
    EXPECT_EQ(styled->utf8String(), text.utf8String()) << utf8(out->string());
    // "Plan " fills indexes 0 to 4, so index 6 lies inside the bold blue run.
    EXPECT_TRUE(styled->attributesAtIndex(6).font()->traits() & platform::kBoldFontMask);
    const Ref<const platform::Color> blue =
        styled->attributesAtIndex(6).color(platform::kForegroundColorAttributeName);
    ASSERT_TRUE(blue);
    EXPECT_GT(blue->blueComponent(), 0.9) << "true colours read back in their own channels";
    EXPECT_LT(blue->redComponent(), 0.1);
    // The size travels as a ratio, 18 / 12 = 1.5, and comes back as 18 because reading uses the
    // same base height of 12.
    EXPECT_NEAR(styled->attributesAtIndex(text.length() - 1).font()->pointSize(), 18, 0.01);
}

TEST(DXFMTextWriting, FamilyNamesCannotEndTheirCodeEarly) {
    // The font map set is shared by the whole program. It is put back at the end, since the mapped
    // name would otherwise turn up in other tests that write DejaVu Sans.
    const Ref<VLDFontMapLookup> previous = fontMapSet();
    const Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    const Ref<VLDFontMapRecord> row = platform::make<VLDFontMapRecord>();
    row->setOSXNameFontMap("DejaVu Sans");
    // A semicolon, bar, backslash or brace would end or split the font code, so these characters
    // are dropped from the name: A;B|C\D{E} is written as ABCDE.
    row->setMappedNameFontMap("A;B|C\\D{E}");
    set->fontMapAddingFileType(kDocumentTypeDXF, kFontMapDirectionExport)->fontMapRecords().push_back(row);
    setFontMapSet(set);
    EXPECT_EQ(utf8(mtextFontCode(attributes(platform::kItalicFontMask))), "\\fABCDE|b0|i1|c0;");
    setFontMapSet(previous);
}

TEST(DXFMTextWriting, CharactersBeyondASCIIFollowTheRelease) {
    const std::u16string text = u"\u00B0\U0001F600a";
    // Up to 2004 form, each UTF-16 unit beyond ASCII becomes a code of its own, so the emoji takes
    // two. The 2007 form writes UTF-8 directly.
    EXPECT_EQ(mtextValueForRevision(text, kDXFRevision2004), "\\U+00B0\\U+D83D\\U+DE00a");
    EXPECT_EQ(mtextValueForRevision(text, kDXFRevision2007), "\u00B0\U0001F600a");
    // string() keeps the codes as they came, while attributedString() gives the decoded text.
    EXPECT_EQ(utf8(readMText(mtextValueForRevision(text, kDXFRevision2004).c_str())->string()),
              "\\U+00B0\\U+D83D\\U+DE00a");
    EXPECT_EQ(readMText(mtextValueForRevision(text, kDXFRevision2004).c_str())->attributedString()->string(),
              text);
}

TEST(DXFMTextConversions, TrackingAndWidthStayWithinTheirBounds) {
    // The kern depends on the font size, so the same size must go into both calls. Factors very
    // close to 1 are missing here because they give no kern at all, as 1.04 does below, and could
    // not come back.
    for (double tracking : {0.75, 0.8, 0.9, 1.2, 1.5, 2.0})
        for (double size : {1.0, 12.0, 30.0})
            EXPECT_NEAR(kernToTracking(trackingToKern(tracking, size), size), tracking, 1e-9)
                << tracking << " " << size;
    // Tracking is held between 0.75 and 2 in both directions.
    EXPECT_EQ(trackingToKern(5, 12), trackingToKern(2, 12));
    EXPECT_EQ(trackingToKern(0.1, 12), trackingToKern(0.75, 12));
    EXPECT_EQ(trackingToKern(1.04, 12), 0);
    EXPECT_EQ(kernToTracking(1000, 12), 2);
    EXPECT_EQ(kernToTracking(-1000, 12), 0.75);
    // Whatever the expansion, the width stays between 0.5 and 2. A negative one narrows the text,
    // and 0 must not come out below 1.
    for (double expansion : {-10.0, -0.3, 0.0, 0.3, 0.99, 1.0, 10.0}) {
        const double width = expansionToWidthFactor(expansion);
        EXPECT_GE(width, 0.5) << expansion;
        EXPECT_LE(width, 2) << expansion;
        EXPECT_EQ(width < 1, expansion < 0) << expansion;
    }
    // Both limits are included, so the clamping must not shift a width that lies exactly on one.
    for (double width : {0.5, 0.8, 1.5, 2.0})
        EXPECT_NEAR(expansionToWidthFactor(widthFactorToExpansion(width)), width, 1e-12) << width;
    EXPECT_EQ(obliquenessToDegrees(degreesToObliqueness(15)), 15);
}

} // namespace
