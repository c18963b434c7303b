/*
 * Checks how DXF text styles and fonts are read, matched and written, along with the symbol and
 * viewport tables that share the same table form. Table tests pass group code text through
 * styleTestTable, which wraps it in a TABLE group and hands the parsed pairs to the table's
 * constructor, then look at the records or at the pairs written back. Tests that might change font
 * maps hold a FontMapScope, because the installed map set is shared by the whole program. The
 * counter behind export style names is shared too, so numbers are compared relative to the first
 * one seen. Several expectations need the DejaVu families to be installed.
 */
#include "document/DocumentTypes.h"
#include "exchange/dxf/model/DXFAnnotativeStyleRecord.h"
#include "exchange/dxf/model/DXFFont.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFSymbolRecord.h"
#include "exchange/dxf/model/DXFSymbolTable.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "exchange/dxf/model/DXFVPort.h"
#include "exchange/dxf/model/DXFVPortTable.h"
#include "exchange/fontmaps/VLDFontMap.h"
#include "exchange/fontmaps/VLDFontMapRecord.h"
#include "exchange/fontmaps/VLDFontMapSet.h"
#include "foundation/VLDProgramFonts.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"

#include "platform/Font.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

// Installs a font map set for one test and puts the program's back afterwards.
class FontMapScope {
public:
    // Both members are initialised before the body runs, so previous holds the set that was
    // installed before this one replaces it.
    FontMapScope() : previous(fontMapSet()), set(platform::make<VLDFontMapSet>()) { setFontMapSet(set); }
    // Runs as well when a failed ASSERT leaves the test early, so a failing test does not leave
    // its maps to the next one.
    ~FontMapScope() { setFontMapSet(previous); }
    VLDFontMapSet& maps() { return *set; }

private:
    // Held by reference count, so the earlier set stays alive while another is installed. The type
    // is the lookup base, as the installed object need not be a VLDFontMapSet.
    Ref<VLDFontMapLookup> previous;
    Ref<VLDFontMapSet> set;
};

// Builds a table with handle 3, owner 0 and a count of 2 in group 70, whatever number of records
// is passed. Tests that pass none or three therefore also show that the records themselves decide
// what is held, not the stated count.
template <typename Table> Ref<Table> styleTestTable(const std::string& name, const std::string& records) {
    const DXFLinePairList pairs = dxfPairs(
        "0\nTABLE\n2\n" + name + "\n5\n3\n330\n0\n100\nAcDbSymbolTable\n70\n2\n" + records + "0\nENDTAB\n");
    // The constructor gets the reading position by pointer, starting at the first pair. Where it
    // ends is not looked at.
    std::size_t mark = 0;
    return platform::make<Table>(pairs, &mark);
}

// An index past the end or a record of another class throws, which gtest reports as a failure of
// that test. The reference belongs to the table, so the table's Ref must outlive it.
DXFFontStyleRecord& fontStyle(const DXFStyleTable& styles, std::size_t index) {
    return dynamic_cast<DXFFontStyleRecord&>(*styles.styleRecords().at(index));
}

// A missing family is recorded as a failure but still returns, with empty attributes, since ASSERT
// cannot be used in a function that returns a value.
platform::TextAttributes fontAttributes(const char* family, platform::FontTraitMask traits, double size) {
    const Ref<const platform::Font> font = platform::FontManager::fontWithFamily(family, traits, 5, size);
    EXPECT_TRUE(font) << family;
    platform::TextAttributes attributes;
    if (font)
        attributes.set(platform::kFontAttributeName, font);
    return attributes;
}

// Two records whose flags are sums of bits. The second has 71 = 6, which is 2 (backwards) + 4
// (upside down), 70 = 4 for vertical, and 1071 = 50331648, which is 0x3000000, the bold and italic
// bits together. Handles are hexadecimal, so "11" is 0x11, or 17.
const char* const kTwoStyles =
    "0\nSTYLE\n5\n11\n2\nStandard\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n3\narial.ttf\n"
    "1001\nACAD\n1000\nDejaVu Sans\n1071\n0\n"
    "0\nSTYLE\n5\n12\n2\nAnnotative\n70\n4\n40\n2.5\n41\n0.8\n50\n15\n71\n6\n3\n"
    "times.ttf\n1001\nACAD\n1000\nTimes\n1071\n50331648\n";

// The name ends at the first bar, and the parts after it are a letter of either case with a digit.
// Only the digit 1 turns a trait on: "b", "b0" and "c2" all leave it off, and empty parts between
// bars are passed over. With no surrounding attributes the size is 12.
TEST(DXFFont, FontCodesGiveNameTraitsAndTwelvePoints) {
    const struct {
        const char* code;
        const char* name;
        bool bold, italic, condensed;
    } rows[] = {
        {"Arial|b1|i0|c0|p34", "Arial", true, false, false},
        {"Times", "Times", false, false, false},
        {"Times|", "Times", false, false, false},
        {"Univers|I1|C1|b0", "Univers", false, true, true},
        {"Odd|b|i|||c2", "Odd", false, false, false},
    };
    for (const auto& row : rows) {
        const DXFFont font(row.code, nullptr);
        EXPECT_EQ(font.dxfFontName(), row.name) << row.code;
        EXPECT_EQ(font.boldTrait(), row.bold) << row.code;
        EXPECT_EQ(font.italicTrait(), row.italic) << row.code;
        EXPECT_EQ(font.condensedTrait(), row.condensed) << row.code;
        EXPECT_EQ(font.ptSize(), 12) << row.code;
    }
}

// Two sizes are kept apart here: the DXF height as given, and a point size fit for the screen. A
// height of 2.5 stays 2.5 for export while the point size becomes 9.
TEST(DXFFont, StyleHeightsAndMatching) {
    const Ref<DXFFont> small = DXFFont::withDisplayName("Times", false, false, 2.5);
    EXPECT_EQ(small->ptSize(), 9) << "a height too small to read gets a readable size";
    EXPECT_EQ(small->dxfSize(), 2.5);
    const struct {
        double a, b;
        bool boldB;
        const char* nameB;
        bool match;
    } rows[] = {
        {10, 10.4, false, "Times", true}, {10, 10.6, false, "Times", false}, {0, 10.6, false, "Times", true},
        {10, 0, false, "Times", true},    {10, 10, true, "Times", false},    {10, 10, false, "Arial", false},
    };
    // A size of 0 is no size (a font with neither name nor size), not the readable stand-in for a small
    // height.
    const DXFFont sizeless;
    // Sizes 10 and 10.4 match while 10 and 10.6 do not, so the tolerance lies between 0.4 and 0.6.
    // A different trait or name breaks the match even at equal sizes, and the font without name or
    // size matches on either side.
    for (const auto& row : rows) {
        const Ref<DXFFont> a = DXFFont::withDisplayName("Times", false, false, row.a);
        const Ref<DXFFont> b = DXFFont::withDisplayName(row.nameB, row.boldB, false, row.b);
        const DXFFont& left = row.a == 0 ? sizeless : *a;
        const DXFFont& right = row.b == 0 ? sizeless : *b;
        EXPECT_EQ(left.matchesDXFFont(right), row.match) << row.a << " against " << row.b << " " << row.nameB;
    }
}

// The point size is scaled by height over ascender: 20 points with an ascender of 15 for a height
// of 20 gives 20 * 20 / 15, about 26.67. A result of 0 means no enlargement, which is the answer
// when the ascender already reaches the height, when there is no height, and when the ascender is
// implausibly small: 2 would ask for 200 points.
TEST(DXFFont, AFontShortOfItsHeightIsEnlargedToIt) {
    const struct {
        double pointSize, dxfSize, ascender, expected;
    } rows[] = {
        {20, 20, 15, 20.0 * 20 / 15}, {20, 20, 20, 0}, {20, 20, 25, 0}, {20, 0, 15, 0}, {20, 20, 2, 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(dxfFontSizeForAscender(row.pointSize, row.dxfSize, row.ascender), row.expected, 1e-9)
            << row.ascender;
    // The same rule seen through a real font, where the tolerance of 0.5 leaves room for the
    // font's own metrics.
    const Ref<const platform::Font> font = DXFFont::withDisplayName("DejaVu Sans", false, false, 20)->font();
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->ascender(), 20, 0.5) << "the installed font's ascender reaches the DXF height";
}

// The lookup writes to the installed map set, so the scope keeps the made-up family out of the
// program's own maps and gives the test an empty set to inspect.
TEST(DXFFont, AnUnknownNameIsNotedInTheImportMapAndFallsBackToTheDefaultFont) {
    FontMapScope scope;
    const Ref<const platform::Font> font = DXFFont("NoSuchFamilyForDXF|b1", nullptr).font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), defaultFont()->familyName());
    EXPECT_EQ(font->pointSize(), 12);
    EXPECT_TRUE(font->traits() & platform::kBoldFontMask) << "the traits still apply to the fallback";
    // Read only after font() has run, since it is that call which notes the name. The set began
    // empty, so the map found here was made by the lookup.
    const Ref<VLDFontMap> map = scope.maps().fontMapWithFileType(kDocumentTypeDXF, kFontMapDirectionImport);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->fontMapRecordWithMappedName("NoSuchFamilyForDXF")) << "the name waits to be mapped";
}

// The surrounding font is a serif face, unlike the default, so an unknown name that borrowed its
// family would show. Only the size is taken over from it, and the known family with "i1" comes out
// at 14 instead of 12.
TEST(DXFFont, AFamilyTheSystemLacksIsNotTakenFromTheSurroundingFont) {
    FontMapScope scope;
    const platform::TextAttributes around = fontAttributes("DejaVu Serif", 0, 14);
    const Ref<const platform::Font> font = DXFFont("NoSuchFamilyForDXF", &around).font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), defaultFont()->familyName());
    const Ref<const platform::Font> known = DXFFont("DejaVu Sans Mono|i1", &around).font();
    ASSERT_TRUE(known);
    EXPECT_EQ(known->familyName(), "DejaVu Sans Mono");
    EXPECT_EQ(known->pointSize(), 14) << "a known family keeps the surrounding size";
}

TEST(DXFFont, ExportNamesGoThroughTheExportMap) {
    FontMapScope scope;
    // Import and export have separate maps. The row is added to the list of the export map itself,
    // so the conversion below meets it through the installed set.
    const Ref<VLDFontMap> map = scope.maps().fontMapAddingFileType(kDocumentTypeDXF, kFontMapDirectionExport);
    const Ref<VLDFontMapRecord> row = platform::make<VLDFontMapRecord>();
    row->setOSXNameFontMap("DejaVu Sans");
    row->setMappedNameFontMap("Arial");
    map->fontMapRecords().push_back(row);
    const Ref<DXFFont> mapped =
        DXFFont::withNSAttributes(fontAttributes("DejaVu Sans", platform::kBoldFontMask, 10));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->dxfFontName(), "Arial");
    EXPECT_TRUE(mapped->boldTrait());
    // A font taken from attributes has a point size but no DXF height yet, and 0 stands for that.
    EXPECT_EQ(mapped->dxfSize(), 0);
    // A family with no row in the map keeps its own name.
    EXPECT_EQ(DXFFont::withNSAttributes(fontAttributes("DejaVu Serif", 0, 10))->dxfFontName(),
              "DejaVu Serif");
    // Attributes without a font give a null result rather than a default font, so callers have to
    // test for it.
    EXPECT_FALSE(DXFFont::withNSAttributes({}));
}

// The third record has only a name, which shows what a reader gets for missing groups.
TEST(DXFStyleTable, RecordsReadTheirFontsFlagsAndFactors) {
    const Ref<DXFStyleTable> styles =
        styleTestTable<DXFStyleTable>("STYLE", kTwoStyles + std::string("0\nSTYLE\n2\nBare\n"));
    ASSERT_EQ(styles->styleRecords().size(), 3u);
    EXPECT_FALSE(dynamic_cast<DXFAnnotativeStyleRecord*>(styles->styleRecords()[0].get()));
    EXPECT_TRUE(dynamic_cast<DXFAnnotativeStyleRecord*>(styles->styleRecords()[1].get()));
    const DXFFontStyleRecord& standard = fontStyle(*styles, 0);
    EXPECT_EQ(standard.styleRecordHandle(), 0x11u);
    EXPECT_EQ(standard.fontDisplayNameStyleRecord(), "DejaVu Sans");
    EXPECT_EQ(standard.screenFontNameStyleRecord(), "arial.ttf");
    const DXFFontStyleRecord& annotative = fontStyle(*styles, 1);
    // Both flags come from the one group 71, whose value 6 holds bits 2 and 4.
    EXPECT_TRUE(annotative.backwardsDXFStyleRecord() && annotative.upsideDownDXFStyleRecord());
    EXPECT_TRUE(annotative.boldDXFStyleRecord() && annotative.italicDXFStyleRecord());
    EXPECT_TRUE(annotative.verticalDXFStyleRecord());
    EXPECT_EQ(annotative.heightDXFStyleRecord(), 2.5);
    EXPECT_EQ(annotative.widthFactor(), 0.8);
    EXPECT_EQ(annotative.obliqueAngleDXFStyleRecord(), 15);
    EXPECT_EQ(fontStyle(*styles, 2).widthFactor(), 1) << "no 41 is width factor 1";

    // Lookup by name ignores case: "standard" finds the record called "Standard". Both lookups
    // answer the table's own record, or null when there is no name or no such handle.
    EXPECT_EQ(styles->styleRecordWithName(std::string("standard")), styles->styleRecords()[0].get());
    EXPECT_EQ(styles->styleRecordWithName(std::nullopt), nullptr);
    EXPECT_EQ(styles->styleRecordWithHandle(0x12), styles->styleRecords()[1].get());
    EXPECT_EQ(styles->styleRecordWithHandle(0x99), nullptr);
}

// The first style names a family and so gives it to the text. The bare style has neither a display
// name nor a font file and falls back to the default family. The size may differ from the height
// asked for, hence the tolerance of 2.
TEST(DXFStyleTable, ImportedTextTakesTheStyleFontOrTheDefaultFamily) {
    const Ref<DXFStyleTable> styles =
        styleTestTable<DXFStyleTable>("STYLE", kTwoStyles + std::string("0\nSTYLE\n2\nBare\n"));
    platform::TextAttributes attributes;
    fontStyle(*styles, 0).loadAttributes(attributes, 18);
    ASSERT_TRUE(attributes.font());
    EXPECT_EQ(attributes.font()->familyName(), "DejaVu Sans");
    EXPECT_NEAR(attributes.font()->pointSize(), 18, 2);
    platform::TextAttributes bare;
    fontStyle(*styles, 2).loadAttributes(bare, 10);
    ASSERT_TRUE(bare.font());
    EXPECT_EQ(bare.font()->familyName(), defaultFont()->familyName());
}

TEST(DXFStyleTable, ExportStylesAreMadeOncePerFontAndNumberedThroughTheRun) {
    FontMapScope scope;
    const Ref<DXFStyleTable> styles = styleTestTable<DXFStyleTable>("STYLE", kTwoStyles);
    const std::vector<Ref<VLDGraphic>> none;
    styles->setStandardForExportWithGraphics(none, nullptr);
    const platform::TextAttributes a = fontAttributes("DejaVu Serif", 0, 12);
    const platform::TextAttributes b = fontAttributes("DejaVu Sans Mono", 0, 12);
    DXFFontStyleRecord* first = styles->dxfStyleRecordWithNSAttributes(a);
    DXFFontStyleRecord* second = styles->dxfStyleRecordWithNSAttributes(b);
    // Asking again for the same attributes answers the same record and uses up no number, which
    // the n + 2 further down relies on.
    EXPECT_EQ(styles->dxfStyleRecordWithNSAttributes(a), first);
    ASSERT_TRUE(first && second && first->nameStyleRecord() && second->nameStyleRecord());
    const std::string prefix = DXFStyleTable::kExportStylePrefix;
    ASSERT_EQ(first->nameStyleRecord()->rfind(prefix, 0), 0u);
    // Other tests in the same run may have made styles already, so the first number is read from
    // the name instead of being assumed. std::stol reads base 10, so leading zeros do no harm.
    const long n = std::stol(first->nameStyleRecord()->substr(prefix.size()));
    EXPECT_EQ(*second->nameStyleRecord(), dxfExportStyleName(n + 1));
    EXPECT_EQ(first->styleRecordHandle(), 0u) << "without a registry a style has no handle";

    // A new table knows none of the styles made above, so it must make one for the same font,
    // while the numbers carry on: n and n + 1 are taken, so this one is n + 2.
    const Ref<DXFStyleTable> again = styleTestTable<DXFStyleTable>("STYLE", kTwoStyles);
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    DXFFontStyleRecord* next = again->dxfStyleRecordWithNSAttributes(a, &registry, kDXFRevision2010);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next->nameStyleRecord(), dxfExportStyleName(n + 2)) << "a second export goes on counting";
    EXPECT_NE(next->styleRecordHandle(), 0u);
    // An R12 export gives the style no handle even though a registry is passed.
    EXPECT_EQ(again->dxfStyleRecordWithNSAttributes(b, &registry, kDXFRevisionR12)->styleRecordHandle(), 0u);
    // Numbers are padded to four digits but never cut, so 12345 keeps all five.
    EXPECT_EQ(dxfExportStyleName(7), "Velonmar_Style_0007");
    EXPECT_EQ(dxfExportStyleName(12345), "Velonmar_Style_12345");
}

TEST(DXFStyleTable, OnlyTheExactStandardNameTakesTheDrawingsFont) {
    const std::string lowerCase = "0\nSTYLE\n2\nstandard\n3\nkeep.ttf\n";
    // The lower-case record comes first, so a search that ignored case, as styleRecordWithName
    // does, would stop at it and leave the real one without a font.
    const Ref<DXFStyleTable> styles = styleTestTable<DXFStyleTable>("STYLE", lowerCase + kTwoStyles);
    const std::vector<Ref<VLDGraphic>> none;
    styles->setStandardForExportWithGraphics(none, nullptr);
    EXPECT_FALSE(fontStyle(*styles, 0).dxfFont()) << "\"standard\" is not the standard style";
    ASSERT_TRUE(fontStyle(*styles, 1).dxfFont());
    EXPECT_EQ(fontStyle(*styles, 1).dxfFont()->dxfFontName(), defaultFont()->familyName());
    ASSERT_TRUE(fontStyle(*styles, 2).dxfFont());
}

TEST(DXFStyleTable, TheStandardStyleTakesTheFontMostTextsUse) {
    FontMapScope scope;
    std::vector<Ref<VLDGraphic>> graphics;
    // The less used family comes first, so taking the first font met instead of counting would
    // give the wrong answer.
    for (const char* family : {"DejaVu Sans Mono", "DejaVu Serif", "DejaVu Serif"}) {
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        area->setVLDContents(
            platform::make<platform::AttributedString>("Text", fontAttributes(family, 0, 16)));
        graphics.push_back(area);
    }
    const Ref<DXFStyleTable> styles = styleTestTable<DXFStyleTable>("STYLE", kTwoStyles);
    styles->setStandardForExportWithGraphics(graphics, nullptr);
    const DXFFont* standard = fontStyle(*styles, 0).dxfFont();
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->dxfFontName(), "DejaVu Serif");
    EXPECT_EQ(standard->ptSize(), 16);
    // The height is larger than the point size, 20 for 16, and it is this height that group 42
    // carries in the written record below.
    EXPECT_EQ(standard->dxfSize(), 20) << "the height of 16-point text";
    const DXFFont* annotative = fontStyle(*styles, 1).dxfFont();
    ASSERT_TRUE(annotative);
    EXPECT_EQ(annotative->dxfFontName(), defaultFont()->familyName())
        << "without annotations, the default font";
    const std::string pairs = dxfWrittenPairs([&] {
        DXFLinePairList out;
        fontStyle(*styles, 0).loadStyleLinePairs(out, kDXFRevision2010);
        return out;
    }());
    // The family replaces the font file that was read: group 3 held arial.ttf and now holds DejaVu
    // Serif, the same name as in the ACAD data. Group 4 is written with an empty value.
    EXPECT_NE(pairs.find("42\n20\n50\n0\n71\n0\n4\n\n3\nDejaVu Serif\n1001\nACAD\n1000\nDejaVu Serif\n"),
              std::string::npos)
        << pairs;
}

TEST(DXFStyleTable, TheRewrittenTableFollowsTheRelease) {
    const Ref<DXFStyleTable> styles =
        styleTestTable<DXFStyleTable>("STYLE", kTwoStyles + std::string("0\nSTYLE\n2\n\n3\nlost.ttf\n"));
    // The release has to be set before the pairs are asked for, as linePairsTable takes no release
    // itself.
    styles->exportDXFStylesWithdxfExportRevision(kDXFRevision2010);
    const std::string modern = dxfWrittenPairs(styles->linePairsTable());
    // Searching backwards from position 0 can match only at the start, so this compares the head
    // of the table without depending on the rest.
    EXPECT_EQ(
        modern.rfind("0\nTABLE\n2\nSTYLE\n5\n3\n330\n0\n100\nAcDbSymbolTable\n70\n2\n0\nSTYLE\n5\n11\n", 0),
        0u)
        << modern;
    EXPECT_NE(modern.find("3\narial.ttf\n1001\nACAD\n1000\nDejaVu Sans\n1071\n0\n"), std::string::npos)
        << modern;
    // Values that were read come back unchanged, while group 42, absent from the input, is written
    // as 0.
    EXPECT_NE(modern.find("2\nAnnotative\n70\n4\n40\n2.5\n41\n0.8\n42\n0\n50\n15\n71\n6\n4\n\n3\ntimes.ttf\n"
                          "1001\nACAD\n1000\nTimes\n1071\n50331648\n"),
              std::string::npos)
        << modern;
    EXPECT_EQ(modern.find("lost.ttf"), std::string::npos) << "a record without a name writes nothing";
    // The same table is switched over, so nothing left from the first export may show. R12 drops
    // the owner handle and the 1071 flags but keeps the ACAD font name.
    styles->exportDXFStylesWithdxfExportRevision(kDXFRevisionR12);
    const std::string r12 = dxfWrittenPairs(styles->linePairsTable());
    EXPECT_EQ(r12.find("330\n"), std::string::npos) << r12;
    EXPECT_EQ(r12.find("1071\n"), std::string::npos) << r12;
    EXPECT_NE(r12.find("1001\nACAD\n1000\nTimes\n"), std::string::npos) << r12;
}

// Record handles are hexadecimal, "20" being 0x20, and the record type is recognised in lower case
// too. The table's own handle 3 comes from its header and is not mixed up with theirs.
TEST(DXFSymbolTable, BlockRecordsGiveBlockNamesByHandle) {
    const Ref<DXFSymbolTable> symbols = styleTestTable<DXFSymbolTable>(
        "BLOCK_RECORD", "0\nBLOCK_RECORD\n5\n1F\n2\n_ArchTick\n0\nblock_record\n5\n20\n2\n*Model_Space\n");
    EXPECT_EQ(symbols->symbolTableHandle(), 3u);
    ASSERT_EQ(symbols->symbolRecords().size(), 2u);
    ASSERT_TRUE(symbols->symbolRecordWithHandle(0x1F));
    EXPECT_EQ(symbols->symbolRecordWithHandle(0x1F)->symbolBlockName(), "_ArchTick");
    EXPECT_EQ(symbols->symbolRecordWithHandle(0x20)->symbolBlockName(), "*Model_Space");
    EXPECT_FALSE(symbols->symbolRecordWithHandle(0x21));
}

// Each value found sets a bit of its own. A name and the six coordinates 10, 20, 11, 21, 12 and 22
// make seven bits, 0x7F. The second port has only group 12, so one bit is set and its name stays
// null.
TEST(DXFVPortTable, PresenceBitsFollowTheValuesFound) {
    const Ref<DXFVPortTable> ports = styleTestTable<DXFVPortTable>(
        "VPORT", "0\nVPORT\n2\n*ACTIVE\n10\n0\n20\n0\n11\n1\n21\n1\n12\n5\n22\n7\n0\nVPORT\n12\n3\n");
    ASSERT_EQ(ports->dxfVPorts().size(), 2u);
    EXPECT_EQ(ports->dxfVPorts()[0]->presentVPort(), 0x7Fu);
    EXPECT_EQ(ports->dxfVPorts()[0]->centerVPort().y, 7);
    EXPECT_EQ(ports->dxfVPorts()[1]->presentVPort(), std::uint64_t(DXFVPort::kCenterX));
    EXPECT_FALSE(ports->dxfVPorts()[1]->nameVPort());
}

// With no records the header is followed directly by ENDTAB. In the last case a LINE stands where
// a STYLE is expected and is passed over rather than stored as a record.
TEST(DXFTextTables, ShortTablesHoldNoRecords) {
    EXPECT_TRUE(styleTestTable<DXFStyleTable>("STYLE", "")->styleRecords().empty());
    EXPECT_TRUE(styleTestTable<DXFSymbolTable>("BLOCK_RECORD", "")->symbolRecords().empty());
    EXPECT_TRUE(styleTestTable<DXFVPortTable>("VPORT", "")->dxfVPorts().empty());
    EXPECT_TRUE(styleTestTable<DXFStyleTable>("STYLE", "0\nLINE\n8\n0\n")->styleRecords().empty());
}

} // namespace
