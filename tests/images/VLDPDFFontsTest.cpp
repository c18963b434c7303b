/*
 * Checks how a PDF font dictionary becomes a platform font plus a way of decoding, and how shown
 * bytes then become UTF-16 text. PDFFontResolver asks a PDFFontService for fonts by name and fills
 * a PDFTextFont with the font, a character map name, a string encoding or a code table.
 * decodePDFText reads that same PDFTextFont, so what one resolve call leaves in it decides how
 * later bytes are read. Most tests follow that path with a fake service, while the ToUnicode tests
 * fill the PDFTextFont directly from CMap text. Glyph widths are read separately, straight from
 * the dictionary.
 */
#include "images/pdf/VLDPDFFonts.h"

#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using platform::Font;
using platform::PdfObject;
using platform::Ref;

namespace {

// Installed names and font-map rows of a made-up system; every font it gives is the default face.
class FakeFontService : public PDFFontService {
public:
    // Matched whole and case-sensitively, so a test sees exactly which spelling of a name the
    // resolver tried.
    std::set<std::string> installed;
    std::map<std::string, std::optional<std::string>> mapped; // name → character map
    // Each name given to installedFont, found or not, in call order; lookups in the font map are
    // not logged here.
    std::vector<std::string> asked;
    std::vector<std::string> notEmbedded;

    Ref<const Font> installedFont(std::string_view name, double size) override {
        asked.emplace_back(name);
        // A size of zero or less becomes 12, so a lookup that cares just about the name still gets
        // a font.
        return installed.count(std::string(name)) ? Font::defaultFont(size > 0 ? size : 12) : nullptr;
    }
    Ref<const Font> mappedFont(std::string_view name, bool, double size) override {
        return mapped.count(std::string(name)) ? Font::defaultFont(size) : nullptr;
    }
    // A row may exist without a character map. Such a name still gets a font from mappedFont, but
    // no value here, the same answer as for a name with no row.
    std::optional<std::string> characterMapName(std::string_view name) override {
        const auto row = mapped.find(std::string(name));
        return row == mapped.end() ? std::nullopt : row->second;
    }
    void setUseEmbeddedGlyphs(std::string_view name, bool use) override {
        if (!use)
            notEmbedded.emplace_back(name);
    }
    char32_t unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) override {
        // Greek capitals counted from 'A': code 0x41 gives U+0391 and 0x42 gives U+0392. Under
        // another map name the answer is 0.
        return mapName == "Symbol" ? 0x0391 + (code - 'A') : 0;
    }
    // Refuses each embedded font program, so in these tests a font can be found by name alone.
    Ref<const Font> embeddedFont(const std::vector<std::uint8_t>&, const platform::FontProgramStyle&,
                                 const platform::FontProgramCharacters&, double,
                                 std::string* error) override {
        *error = "not read here";
        return nullptr;
    }
};

// Wraps code space rows and mapping sections into one CMap text. The sections must end with a line
// feed of their own, because endcmap follows them directly, while the rows must not need one. The
// count before begincodespacerange stays 1 even when two rows are given, as in the mixed-width
// case further down.
std::string cmapText(const std::string& space, const std::string& sections) {
    return "/CIDInit /ProcSet findresource begin\n1 begincodespacerange\n" + space + "\nendcodespacerange\n" +
           sections + "endcmap\n";
}

} // namespace

TEST(VLDPDFFonts, fuzzyPickStripsPrefixesStylesAndIdentitySuffixes) {
    struct Case {
        const char* pdfName;
        std::set<std::string> installed;
        // No value means that none of the spellings tried is installed.
        std::optional<std::string> expected;
    };
    // The two Foo-Bar-Identity-H rows differ in what is installed alone: the same PDF name must
    // reach "Foo-Bar" in one and fall back to "Foo" in the other. "Arial,Bold" loses its style at
    // the comma, whereas "Helvetica-Bold" is installed as it stands and keeps it.
    const Case cases[] = {
        {"ABCDEF+Helvetica-Bold", {"Helvetica-Bold"}, "Helvetica-Bold"},
        {"ABCDEF+Arial,Bold", {"Arial"}, "Arial"},
        {"ABCDEF+Foo-Bar-Identity-H", {"Foo-Bar"}, "Foo-Bar"},
        {"ABCDEF+Foo-Bar-Identity-H", {"Foo"}, "Foo"},
        {"Helvetica", {"Helvetica"}, "Helvetica"},
        {"Missing", {}, std::nullopt},
        {"ABCDEF+Nothing-Here", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeFontService fonts;
        fonts.installed = c.installed;
        PDFFontResolver resolver(fonts);
        EXPECT_EQ(resolver.fuzzyPickFontNameWithName(c.pdfName, nullptr), c.expected) << c.pdfName;
    }

    // With nothing installed no candidate ends the search, so the log shows the full sequence: the
    // name as written, then without its subset prefix, then cut at the first hyphen, then with
    // just the Identity-H suffix removed.
    FakeFontService fonts;
    PDFFontResolver resolver(fonts);
    resolver.fuzzyPickFontNameWithName("ABCDEF+Foo-Bar-Identity-H", nullptr);
    const std::vector<std::string> order{"ABCDEF+Foo-Bar-Identity-H", "Foo-Bar-Identity-H", "Foo", "Foo-Bar"};
    EXPECT_EQ(fonts.asked, order);
}

TEST(VLDPDFFonts, fontMapBeatsAnInstalledExactNameAndBringsItsCharacterMap) {
    FakeFontService fonts;
    fonts.installed = {"Symbol"};
    fonts.mapped["Symbol"] = "Symbol";
    PDFFontResolver resolver(fonts);
    std::optional<std::string> charMap;
    // The answer is the name of the font the map row gave, here the default face, and not the
    // requested "Symbol". That difference shows the row was used although "Symbol" is installed
    // too.
    EXPECT_EQ(resolver.fuzzyPickFontNameWithName("Symbol", &charMap), Font::defaultFont()->fontName());
    EXPECT_EQ(charMap, "Symbol");

    // Through Tf the character map decodes the shown bytes.
    PDFTextFont text;
    EXPECT_TRUE(resolver.setFontWithDictionary(
        text, PdfObject::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol /FontDescriptor << >> >>"),
        10));
    EXPECT_EQ(text.charMapName, "Symbol");
    // 'A' and 'B' go through the "Symbol" map as 0x0391 + 0 and 0x0391 + 1.
    EXPECT_EQ(decodePDFText(text, "AB", fonts), u"\u0391\u0392");
}

TEST(VLDPDFFonts, missingFontsAreRecordedOnceAndKeepThePreviousFont) {
    FakeFontService fonts;
    PDFFontResolver resolver(fonts);
    PDFTextFont text;
    // Starts at 12 points so that the later size of 9 can come from nothing but the failed
    // lookups.
    text.font = Font::defaultFont(12);
    const PdfObject dict = PdfObject::parse("<< /Subtype /TrueType /BaseFont /ABCDEF+Gone-Regular >>");
    EXPECT_FALSE(resolver.setFontWithDictionary(text, dict, 9));
    // The same dictionary again: the repeated failure must not add a second entry.
    EXPECT_FALSE(resolver.setFontWithDictionary(text, dict, 9));
    EXPECT_FALSE(
        resolver.setFontWithDictionary(text, PdfObject::parse("<< /Subtype /Type1 /BaseFont /Short >>"), 9));
    // Three failed calls leave two entries, in the order first met, and the names are kept without
    // the "ABCDEF+" prefix.
    ASSERT_EQ(resolver.fontsNotFound().size(), 2u);
    EXPECT_EQ(resolver.fontsNotFound()[0].name, "Gone-Regular");
    EXPECT_EQ(resolver.fontsNotFound()[1].name, "Short");
    // A font that is not found is also reported to the service, under the same shortened name, as
    // one whose embedded glyphs are not to be used.
    EXPECT_EQ(fonts.notEmbedded.front(), "Gone-Regular");
    ASSERT_TRUE(text.font);
    EXPECT_DOUBLE_EQ(text.font->pointSize(), 9); // remade at the new size

    // Without a base font name nothing is looked up and nothing recorded.
    FakeFontService quiet;
    PDFFontResolver nameless(quiet);
    EXPECT_FALSE(nameless.setFontWithDictionary(text, PdfObject::parse("<< /Subtype /Type1 >>"), 9));
    EXPECT_TRUE(nameless.fontsNotFound().empty());
}

TEST(VLDPDFFonts, cmapSectionsBuildTheCodeTable) {
    PDFTextFont text;
    // The sections run bfchar, bfrange, bfchar, so the last one is found only if reading goes on
    // after a section of the other kind. The source codes have four digits although the code space
    // has two: the byte width asserted below follows the code space.
    ASSERT_TRUE(PDFFontResolver::cmapEncodingWithToUnicodeText(
        text, cmapText("<00> <FF>", "1 beginbfchar\n<0041> <0042>\nendbfchar\n"
                                    "2 beginbfrange\n<0020> <0022> <0061>\n<0005> <0003> <0041>\n"
                                    "<0030> <0031> [<0070> <0071>]\nendbfrange\n"
                                    "1 beginbfchar\n<0043> <00440045>\nendbfchar\n")));
    EXPECT_EQ(text.bytesPerCMapChar, 1u);
    const PDFCodeTable& table = *text.cmapTable;
    EXPECT_EQ(table[0x41], 0x42);
    // The range 20 to 22 starts at 61, so each further code adds one: 21 gives 62 and 22 gives 63.
    EXPECT_EQ(table[0x20], 0x61);
    EXPECT_EQ(table[0x21], 0x62);
    EXPECT_EQ(table[0x22], 0x63);
    // The row runs from 5 down to 3. Code 4 lies between them and still holds its own number, as a
    // code without a mapping does.
    EXPECT_EQ(table[0x04], 0x04); // reversed range ignored
    EXPECT_EQ(table[0x30], 0x70); // the array form gives each code its own text
    EXPECT_EQ(table[0x31], 0x71);
    EXPECT_EQ(decodePDFText(text, "C", PDFFontService::system()), u"DE"); // eight digits are two units

    PDFTextFont wide;
    ASSERT_TRUE(PDFFontResolver::cmapEncodingWithToUnicodeText(
        wide, cmapText("<0000> <FFFF>", "1 beginbfchar\n<0041> <263A>\nendbfchar\n")));
    EXPECT_EQ(wide.bytesPerCMapChar, 2u);
    // The length is given because the bytes contain zeros, which would end a plain literal. 00 41
    // is one whole code; the last 00 is half a code and shows nothing.
    EXPECT_EQ(decodePDFText(wide, std::string("\x00\x41\x00", 3), PDFFontService::system()), u"\u263A");

    // No mappings, too short, or not UTF-8: nothing changes.
    PDFTextFont untouched;
    EXPECT_FALSE(PDFFontResolver::cmapEncodingWithToUnicodeText(untouched, cmapText("<00> <FF>", "")));
    EXPECT_FALSE(
        PDFFontResolver::cmapEncodingWithToUnicodeText(untouched, "beginbfchar\n<01><02>\nendbfchar"));
    // The mapping itself is well formed here, so the two stray bytes at the end are what makes the
    // text unreadable.
    EXPECT_FALSE(PDFFontResolver::cmapEncodingWithToUnicodeText(
        untouched, cmapText("<00> <FF>", "1 beginbfchar\n<0041> <0042>\nendbfchar\n\xFF\xFE")));
    // Two bytes a code is what a new PDFTextFont starts with, so this shows a refused map left the
    // width alone.
    EXPECT_EQ(untouched.bytesPerCMapChar, 2u);
    EXPECT_FALSE(untouched.cmapTable);
}

TEST(VLDPDFFonts, cmapParsingNeverReadsPastItsText) {
    // In turn: a start marker alone, an empty section, a hex string never closed, empty and nested
    // brackets, and the end marker before the start marker.
    const char* texts[] = {"beginbfchar", "beginbfchar\nendbfchar", "beginbfchar\n<0041\nendbfchar",
                           "beginbfrange\n<>\n<<>>\n<0\nendbfrange", "endbfchar beginbfchar"};
    for (const char* text : texts) {
        std::size_t end = 0;
        // The longest text has 34 characters, so 1000 here and 500 below lie well beyond it. Both
        // parsers get each text, and thus also texts that lack their own markers.
        EXPECT_TRUE(parseCMapHexLines(text, "beginbfchar", "endbfchar", 0, 1000, &end).empty()) << text;
        EXPECT_TRUE(parseCMapRangeLines(text, "beginbfrange", "endbfrange", 500, 10, &end).empty()) << text;
    }
}

TEST(VLDPDFFonts, namedEncodingsAndIdentityFontsChooseTheDecoding) {
    FakeFontService fonts;
    fonts.installed = {"Helvetica"};
    PDFFontResolver resolver(fonts);
    PDFTextFont text;
    // A table that turns 'A' into 'Z', which no ordinary encoding does, so the decoded letter
    // tells whether this table is still in use.
    text.cmapTable = constructCMapTableWithEncodingNumberLines({{0x41, 0x5A}});
    text.bytesPerCMapChar = 1;

    // Neither a named encoding nor a ToUnicode map: the previous table stays.
    resolver.setFontWithDictionary(text, PdfObject::parse("<< /Subtype /Type1 /BaseFont /Helvetica >>"), 12);
    EXPECT_EQ(decodePDFText(text, "A", fonts), u"Z");

    // WinAnsiEncoding drops it and reads code page 1252.
    EXPECT_TRUE(resolver.setFontWithDictionary(
        text,
        PdfObject::parse(
            "<< /Subtype /TrueType /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FontDescriptor << >> >>"),
        12));
    EXPECT_FALSE(text.cmapTable);
    EXPECT_EQ(text.stringEncoding, kPDFEncodingWindowsLatin1);
    // Byte 80 is the euro sign in code page 1252.
    EXPECT_EQ(decodePDFText(text, "A\x80", fonts), u"A\u20AC");

    // An Identity-H composite font without ToUnicode reads Shift-JIS.
    resolver.setFontWithDictionary(
        text,
        PdfObject::parse("<< /Subtype /Type0 /BaseFont /Helvetica /Encoding /Identity-H "
                         "/DescendantFonts [ << /Subtype /CIDFontType2 >> ] >>"),
        12);
    EXPECT_EQ(text.stringEncoding, kPDFEncodingShiftJIS);
    // The two bytes 82 A0 form a single character, hiragana A.
    EXPECT_EQ(decodePDFText(text, "\x82\xa0", fonts), u"\u3042");

    // Mac OS Roman, and a table whose byte width is neither 1 nor 2 decodes nothing.
    PDFTextFont roman;
    // A new PDFTextFont has no table and reads Mac OS Roman, where 8A is a with diaeresis.
    EXPECT_EQ(decodePDFText(roman, "\x8a", fonts), u"\u00E4");
    // Empty input gives no value, not an empty string.
    EXPECT_FALSE(decodePDFText(roman, "", fonts));
    // The table has no rows but exists, so the byte width matters. "abc" would be exactly one code
    // of three bytes, which leaves the width as the reason for the refusal.
    roman.cmapTable = constructCMapTableWithEncodingNumberLines({});
    roman.bytesPerCMapChar = 3;
    EXPECT_FALSE(decodePDFText(roman, "abc", fonts));
}

TEST(VLDPDFFonts, codeSpaceRangesSayHowManyBytesEachCodeTakes) {
    struct Case {
        const char* name;
        const char* space;
        const char* sections;
        // A std::string with its own length, since two-byte codes may contain zero bytes.
        std::string bytes;
        std::u16string expected;
    };
    const char* identity = "1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n";
    // In the mixed case 41 falls in the one-byte range, 81 40 together in the two-byte range, and
    // 42 is one byte again. The literals are split before "B" and "b" because a hex escape would
    // take those letters as further digits. In the last case the range 0F to 10 starts at "fl" and
    // counts up its last unit, so 10 gives "fm".
    const Case cases[] = {
        {"one byte below 80", "<00> <7F>", "1 beginbfrange\n<20> <7E> <0020>\nendbfrange\n", "Libtasn1",
         u"Libtasn1"},
        {"one byte, full", "<00> <FF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n", "AA", u"BB"},
        {"two bytes", "<0000> <FFFF>", identity, std::string("\x00\x41\x26\x3A", 4), u"A\u263A"},
        {"one and two bytes mixed", "<00> <80>\n<8140> <9FFC>",
         "1 beginbfchar\n<8140> <3000>\nendbfchar\n1 beginbfrange\n<20> <7E> <0020>\nendbfrange\n",
         "A\x81\x40"
         "B",
         u"A\u3000B"},
        {"a byte of no range shows nothing", "<20> <7E>", "1 beginbfrange\n<20> <7E> <0020>\nendbfrange\n",
         "a\x05"
         "b",
         u"ab"},
        {"ligatures give all their letters", "<00> <7F>",
         "2 beginbfchar\n<0C> <00660069>\n<0E> <006600660069>\nendbfchar\n"
         "1 beginbfrange\n<0F> <10> <0066006C>\nendbfrange\n",
         "\x0C\x0E\x0F\x10", u"fiffiflfm"},
    };
    for (const Case& c : cases) {
        PDFTextFont text;
        ASSERT_TRUE(PDFFontResolver::cmapEncodingWithToUnicodeText(text, cmapText(c.space, c.sections)))
            << c.name;
        std::vector<PDFShownCode> codes;
        EXPECT_EQ(decodePDFText(text, c.bytes, PDFFontService::system(), &codes), c.expected) << c.name;
        std::size_t units = 0;
        // For the ligatures the four codes give 2, 3, 2 and 2 units, nine in all, the length of
        // the expected text.
        for (const PDFShownCode& code : codes)
            units += code.units;
        EXPECT_EQ(units, c.expected.size()) << c.name << ": every unit belongs to one code";
    }
}

TEST(VLDPDFFonts, widthsComeFromSimpleAndIdentityCompositeFonts) {
    // The first width belongs to FirstChar, so 65 gives 500 and 66 gives 600. Codes 64 and 67 lie
    // just outside either end and take MissingWidth.
    const std::shared_ptr<const PDFGlyphWidths> simple = PDFGlyphWidths::read(PdfObject::parse(
        "<< /Subtype /Type1 /FirstChar 65 /Widths [500 600] /FontDescriptor << /MissingWidth 250 >> >>"));
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->widthOfCode(65), 500);
    EXPECT_EQ(simple->widthOfCode(66), 600);
    EXPECT_EQ(simple->widthOfCode(67), 250);
    EXPECT_EQ(simple->widthOfCode(64), 250);

    // W holds two forms: 3 [ 100 200 ] lists widths for consecutive codes 3 and 4, while 10 20 300
    // gives one width to all codes from 10 to 20. Code 5 is in neither and takes DW.
    const std::shared_ptr<const PDFGlyphWidths> composite = PDFGlyphWidths::read(
        PdfObject::parse("<< /Subtype /Type0 /Encoding /Identity-H /DescendantFonts [ << /DW 900 "
                         "/W [ 3 [ 100 200 ] 10 20 300 ] >> ] >>"));
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->widthOfCode(3), 100);
    EXPECT_EQ(composite->widthOfCode(4), 200);
    EXPECT_EQ(composite->widthOfCode(15), 300);
    EXPECT_EQ(composite->widthOfCode(5), 900);

    // No widths, or codes that are no glyph numbers: nothing to place by.
    EXPECT_FALSE(PDFGlyphWidths::read(PdfObject::parse("<< /Subtype /Type1 /BaseFont /Helvetica >>")));
    EXPECT_FALSE(PDFGlyphWidths::read(PdfObject::parse(
        "<< /Subtype /Type0 /Encoding /UniJIS-UCS2-H /DescendantFonts [ << /DW 900 >> ] >>")));
}
