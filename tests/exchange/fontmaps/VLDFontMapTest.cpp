/*
 * Exercises font maps, each pairing mapped font names with installed ones for one file type and
 * one direction, and the set that holds them. Tests build maps from short tables of rows, run a
 * lookup, a paste or a property-list read, and then compare row names in order or whole property
 * lists. Comparing the whole list before and after is how a refused operation is shown to have
 * changed nothing. Damaged input is written as XML text and turned into a value by plistFromXml.
 * The lookups rely on the DejaVu fonts being found and on NoSuchFontInstalled-Regular not being
 * found.
 */
#include "exchange/fontmaps/VLDFontMapSet.h"

#include "FontMapTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::Font;
using platform::PlistValue;
using platform::Ref;

namespace {

// A null name leaves that name unset on the record, which is not the same as an empty string.
struct Row {
    const char* mapped;
    const char* system;
    bool embedded = false;
};

// The embedded flag is set on every record, so a row written without it holds false. A record left
// alone would hold true, the default that the record tests below rely on.
Ref<VLDFontMap> mapWith(std::int32_t fileType, std::int32_t direction, std::initializer_list<Row> rows) {
    Ref<VLDFontMap> map = platform::make<VLDFontMap>();
    map->setFileTypeFontMap(fileType);
    map->setDirectionFontMap(direction);
    for (const Row& row : rows) {
        Ref<VLDFontMapRecord> record = platform::make<VLDFontMapRecord>();
        if (row.mapped)
            record->setMappedNameFontMap(std::string(row.mapped));
        if (row.system)
            record->setOSXNameFontMap(std::string(row.system));
        record->setUseEmbeddedGlyphs(row.embedded);
        // Rows go straight into the map's own list, so their order is that of the table and
        // nothing merges two rows with one name.
        map->fontMapRecords().push_back(record);
    }
    return map;
}

// The mapped names of a map's rows, in order; "-" for a row without one.
std::vector<std::string> mappedNames(const VLDFontMap& map) {
    std::vector<std::string> names;
    for (const Ref<VLDFontMapRecord>& record : map.fontMapRecords())
        names.push_back(record->mappedNameFontMap().value_or("-"));
    return names;
}

// Each row is named after its starting index, so the names read after a move or paste show where
// every row went. One system font serves all five because only their order matters here.
Ref<VLDFontMap> fiveRows() {
    return mapWith(kDocumentTypeSVG, kFontMapDirectionImport,
                   {{"0", "DejaVuSans"},
                    {"1", "DejaVuSans"},
                    {"2", "DejaVuSans"},
                    {"3", "DejaVuSans"},
                    {"4", "DejaVuSans"}});
}

} // namespace

// A lookup can end in four ways here: a font with the flag false, no font with the flag true
// because the row asks for embedded glyphs, no font with the flag false because the row's font is
// absent or unset, and no row at all, where the flag is left alone.
TEST(VLDFontMap, LooksNamesUpExactlyAndTellsEmbeddedGlyphsFromUninstalledFonts) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->setFontMapSet({mapWith(kDocumentTypePDF, kFontMapDirectionImport,
                                {{"Helvetica", "DejaVuSans"},
                                 {"Times", "DejaVu Serif"},
                                 {"EmbeddedFace", "DejaVuSans", true},
                                 {"Gone", "NoSuchFontInstalled-Regular"},
                                 {"Unmapped", nullptr}})});
    struct Case {
        const char* name;
        bool fontExpected;
        std::optional<bool> flag; // the caller's flag after the call, from false; none: not written
    };
    const Case cases[] = {
        {"Helvetica", true, false},
        {"Times", true, false},
        {"helvetica", false, std::nullopt},
        {"HELVETICA", false, std::nullopt},
        {"EmbeddedFace", false, true},
        {"Gone", false, false},
        {"Unmapped", false, false},
    };
    for (const Case& c : cases) {
        bool flag = false;
        bool* written = &flag;
        // A sentinel value shows whether the flag was written at all.
        bool sentinel = true;
        // A name without a row gets the sentinel, which starts true, so a lookup that wrote false
        // into it would be noticed. For "helvetica", which differs from a row only in case, the
        // sentinel must still be true afterwards.
        if (!c.flag)
            written = &sentinel;
        const Ref<const Font> font =
            set->fontWithMappedName(c.name, kDocumentTypePDF, kFontMapDirectionImport, false, 11, written);
        EXPECT_EQ(static_cast<bool>(font), c.fontExpected) << c.name;
        if (c.flag) {
            EXPECT_EQ(flag, *c.flag) << c.name;
        } else {
            EXPECT_TRUE(sentinel) << c.name << ": the flag was written without a row";
        }
        // A null font is an expected result for some cases, so the size is read only when one came
        // back; it must be the 11 passed to the lookup.
        if (font) {
            EXPECT_DOUBLE_EQ(font->pointSize(), 11) << c.name;
        }
    }
    // The uninstalled font's row stays as it was, and no lookup above added one.
    const Ref<VLDFontMap> map = set->fontMapWithFileType(kDocumentTypePDF, kFontMapDirectionImport);
    EXPECT_EQ(mappedNames(*map), (std::vector<std::string>{"Helvetica", "Times", "EmbeddedFace", "Gone", "Unmapped"}));
    EXPECT_EQ(map->fontMapRecordWithMappedName("Gone")->osxNameFontMap(), "NoSuchFontInstalled-Regular");
    // Export lookups go from the installed name to the mapped one.
    EXPECT_EQ(map->mappedFontNameWithOSXName("DejaVuSans"), "Helvetica");
    // The way back is exact in case as well. DejaVuSans stands in both the Helvetica and the
    // EmbeddedFace row, and the earlier row gives the answer.
    EXPECT_EQ(map->mappedFontNameWithOSXName("dejavusans"), std::nullopt);
}

// The argument before the point size asks for recording. Neither font name here resolves to a
// font, so the calls matter for the rows they leave behind and not for what they return.
TEST(VLDFontMap, RecordingAddsOneRowOnceAndOnlyWhenAsked) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    // Without the request to record, a miss must not even create an empty map for the pair, which
    // this snapshot would reveal.
    const PlistValue before = set->propertyListRepresentation();
    EXPECT_FALSE(
        set->fontWithMappedName("Frutiger", kDocumentTypeSVG, kFontMapDirectionImport, false, 12, nullptr));
    EXPECT_EQ(set->propertyListRepresentation(), before);
    // The second round finds the row that the first one added. The result is one map with one
    // Frutiger row, and still no font.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_FALSE(set->fontWithMappedName("Frutiger", kDocumentTypeSVG, kFontMapDirectionImport, true, 12,
                                             nullptr));
    ASSERT_EQ(set->fontMapSet().size(), 1u);
    const Ref<VLDFontMap> map = set->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    ASSERT_TRUE(map);
    EXPECT_EQ(mappedNames(*map), std::vector<std::string>{"Frutiger"});
    // A row the set adds for a new map asks for embedded glyphs; one the map adds to itself does not.
    EXPECT_TRUE(map->fontMapRecords()[0]->useEmbeddedGlyphs());
    // The map for this pair exists by now, so this row is added by the map itself, and the
    // repeated call must not add it twice.
    set->fontWithMappedName("Univers", kDocumentTypeSVG, kFontMapDirectionImport, true, 12, nullptr);
    set->fontWithMappedName("Univers", kDocumentTypeSVG, kFontMapDirectionImport, true, 12, nullptr);
    // The map was fetched before Univers was recorded and shows the new row all the same, so the
    // set hands out the map it holds and not a copy.
    EXPECT_EQ(mappedNames(*map), (std::vector<std::string>{"Frutiger", "Univers"}));
    EXPECT_FALSE(map->fontMapRecords()[1]->useEmbeddedGlyphs());
    // Another direction of the same type is another map.
    set->recordUnmappedFont("Frutiger", kDocumentTypeSVG, kFontMapDirectionExport);
    EXPECT_EQ(set->fontMapSet().size(), 2u);
}

// A character map name and the embedded-glyphs flag exclude each other in the written form: with a
// name set, the flag's key is left out.
TEST(VLDFontMap, RecordsWriteTheirFlagOnlyWithoutACharacterMap) {
    VLDFontMapRecord record;
    record.setMappedNameFontMap(std::string("Symbol"));
    record.setCharacterMapName(std::string("Symbol"));
    record.setUseEmbeddedGlyphs(true);
    const PlistValue written = record.propertyListRepresentation();
    EXPECT_FALSE(written.asDictionary()->contains("UseEmbeddedGlyphs"));
    VLDFontMapRecord back;
    back.loadPropertyListRepresentation(written);
    // The round trip changes the flag: true was set, but a record read with a character map name
    // comes back with false, although a record read without any keys has true.
    EXPECT_FALSE(back.useEmbeddedGlyphs());
    EXPECT_EQ(back.characterMapName(), "Symbol");

    struct Case {
        const char* what;
        const char* dictionary;
        std::optional<std::string> characterMap;
        bool embedded;
    };
    // The old key works in one direction only. YES becomes the character map "Symbol" with the
    // flag off, while NO acts as if no key were there, leaving no map name and the flag at its
    // default of true.
    const Case cases[] = {
        {"older files' Symbol flag", "<dict><key>MapSymbolCharactersFontMap</key><string>YES</string></dict>",
         "Symbol", false},
        {"the flag off", "<dict><key>MapSymbolCharactersFontMap</key><string>NO</string></dict>",
         std::nullopt, true},
        {"no keys keep the new row's default", "<dict/>", std::nullopt, true},
        {"flag text other than YES", "<dict><key>UseEmbeddedGlyphs</key><string>yes</string></dict>",
         std::nullopt, false},
        {"a map name of the wrong type",
         "<dict><key>CharacterMapName</key><integer>3</integer><key>OSXNameFontMap</key><true/></dict>",
         std::nullopt, true},
    };
    for (const Case& c : cases) {
        VLDFontMapRecord read;
        read.loadPropertyListRepresentation(plistFromXml(c.dictionary));
        EXPECT_EQ(read.characterMapName(), c.characterMap) << c.what;
        EXPECT_EQ(read.useEmbeddedGlyphs(), c.embedded) << c.what;
        // No case supplies a usable name. The last one holds a boolean under this key, which must
        // count as no name and must not be turned into text.
        EXPECT_EQ(read.osxNameFontMap(), std::nullopt) << c.what;
    }
}

// Rows copied from a map carry the index they came from. A move uses those indices to take out the
// originals, while an insert ignores them.
TEST(VLDFontMap, ADragMovesRowsWhileAPasteOnlyInserts) {
    const Ref<VLDFontMap> dragged = fiveRows();
    const PlistValue rows = dragged->pboardDictionaryWithRows({0, 2});
    // The drop position counts rows as they stood before the move. Taking out 0 and 2 leaves 1, 3,
    // 4; both stood before position 4, so the rows land at 4 - 2 = 2, between 3 and 4.
    ASSERT_TRUE(dragged->pasteRow(4, rows, VLDRowPaste::move));
    EXPECT_EQ(mappedNames(*dragged), (std::vector<std::string>{"1", "3", "0", "2", "4"}));

    // The same rows pasted into another map, or into their own: nothing of the target is removed.
    const Ref<VLDFontMap> other =
        mapWith(kDocumentTypeSVG, kFontMapDirectionImport, {{"a", nullptr}, {"b", nullptr}, {"c", nullptr}});
    // The rows carry the indices 0 and 2, which also exist in this map. An insert that heeded them
    // would remove "a" and "c".
    ASSERT_TRUE(other->pasteRow(1, rows, VLDRowPaste::insert));
    EXPECT_EQ(mappedNames(*other), (std::vector<std::string>{"a", "0", "2", "b", "c"}));
    const Ref<VLDFontMap> same = fiveRows();
    // Position 99 lies beyond the five rows and is taken as the end. The originals stay, so the
    // names 1 and 3 appear twice.
    ASSERT_TRUE(same->pasteRow(99, same->pboardDictionaryWithRows({1, 3}), VLDRowPaste::insert));
    EXPECT_EQ(mappedNames(*same), (std::vector<std::string>{"0", "1", "2", "3", "4", "1", "3"}));
}

// The rows are accepted or refused together. In two of the cases the first row is sound and the
// second is not, and even then the first must not land or remove anything.
TEST(VLDFontMap, PastedRowsThatAreNotSoundLeaveTheMapAsItWas) {
    struct Case {
        const char* what;
        const char* dictionary;
        VLDRowPaste paste;
    };
    const Case cases[] = {
        {"no rows", "<dict><key>DirectionFontMap</key><string>Export</string></dict>", VLDRowPaste::insert},
        {"rows not a list", "<dict><key>FontMapRecords</key><string>0</string></dict>", VLDRowPaste::insert},
        {"a row that is no dictionary",
         "<dict><key>FontMapRecords</key><array><dict/><string>x</string></array></dict>",
         VLDRowPaste::insert},
        {"a moved row without its index",
         "<dict><key>FontMapRecords</key><array><dict><key>IndexFontMapRecord</key><string>1</string></dict>"
         "<dict/></array></dict>",
         VLDRowPaste::move},
    };
    for (const Case& c : cases) {
        const Ref<VLDFontMap> map = fiveRows();
        const PlistValue before = map->propertyListRepresentation();
        EXPECT_FALSE(map->pasteRow(1, plistFromXml(c.dictionary), c.paste)) << c.what;
        EXPECT_EQ(map->propertyListRepresentation(), before) << c.what;
    }
    // Indices out of range or negative move nothing, and the rows still land.
    const Ref<VLDFontMap> map = fiveRows();
    // An index that is present but points at no row is accepted, unlike an absent one. Both rows
    // land at 0, the first as "x" and the second without a mapped name, and all five originals
    // follow them.
    EXPECT_TRUE(map->pasteRow(
        0,
        plistFromXml("<dict><key>FontMapRecords</key><array>"
                     "<dict><key>IndexFontMapRecord</key><string>-1</string><key>MappedNameFontMap</key>"
                     "<string>x</string></dict>"
                     "<dict><key>IndexFontMapRecord</key><integer>99</integer></dict></array></dict>"),
        VLDRowPaste::move));
    EXPECT_EQ(mappedNames(*map), (std::vector<std::string>{"x", "-", "0", "1", "2", "3", "4"}));
}

// A set's pasteboard dictionary also carries the source's focus, its file type and direction,
// under keys of its own. The receiving set picks the map by that focus and makes it when it has
// none for the pair.
TEST(VLDFontMapSet, PastesIntoTheMapItsFocusNamesAndNoOther) {
    Ref<VLDFontMapSet> source = platform::make<VLDFontMapSet>();
    source->setFontMapSet({fiveRows()});
    source->setFileTypeFontMapSet(kDocumentTypeSVG);
    source->setDirectionFontMapSet(kFontMapDirectionImport);
    // The rows are taken from the focused map, so the file type and direction have to be set
    // before this call.
    PlistValue rows = source->pboardDictionaryWithRows({4});
    ASSERT_TRUE(rows.isDictionary());

    Ref<VLDFontMapSet> target = platform::make<VLDFontMapSet>();
    // The target starts without maps, so this paste has to create the SVG import map before it can
    // place the row.
    ASSERT_TRUE(target->pasteRow(0, rows, VLDRowPaste::insert));
    const Ref<VLDFontMap> made = target->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    ASSERT_TRUE(made);
    EXPECT_EQ(mappedNames(*made), std::vector<std::string>{"4"});

    // The rows' own keys naming another map do not move the focused one onto that pair.
    rows.set("FileTypeFontMap", PlistValue::string("pdf"));
    ASSERT_TRUE(target->pasteRow(0, rows, VLDRowPaste::insert));
    EXPECT_EQ(made->fileTypeFontMap(), kDocumentTypeSVG);
    EXPECT_EQ(target->fontMapSet().size(), 1u);

    struct Case {
        const char* what;
        // Changes a copy of a dictionary that has just been pasted successfully, so a refusal can
        // only come from what this function altered.
        std::function<void(PlistValue&)> spoil;
    };
    const Case bad[] = {
        {"no focus direction", [](PlistValue& d) { d.mutableDictionary()->remove("DirectionFontMapSet"); }},
        {"a focus type with no font maps",
         [](PlistValue& d) { d.set("FileTypeFontMapSet", PlistValue::string("png")); }},
        {"a focus type that is no text",
         [](PlistValue& d) { d.set("FileTypeFontMapSet", PlistValue::integer(kDocumentTypePDF)); }},
        // A map the paste would have made is taken out again.
        {"rows that are no list, for a map not there yet",
         [](PlistValue& d) {
             // The target holds just the import map, so naming Export is what makes this paste
             // need a new one. If it stayed behind empty, the comparison with the earlier property
             // list would fail.
             d.set("DirectionFontMapSet", PlistValue::string("Export"));
             d.set("FontMapRecords", PlistValue::string("rows"));
         }},
    };
    for (const Case& c : bad) {
        PlistValue broken = rows;
        c.spoil(broken);
        const PlistValue before = target->propertyListRepresentation();
        EXPECT_FALSE(target->pasteRow(0, broken, VLDRowPaste::insert)) << c.what;
        EXPECT_EQ(target->propertyListRepresentation(), before) << c.what;
    }
    // A new set has no map under its focus, and the answer is a null value and not a dictionary
    // without rows.
    EXPECT_EQ(platform::make<VLDFontMapSet>()->pboardDictionaryWithRows({0}), PlistValue());
}

// Damage is handled value by value: a bad scalar falls back to its default, and an unusable entry
// in a list is skipped without losing its neighbours.
TEST(VLDFontMapSet, ReadsWhatIsSoundOfADamagedSet) {
    VLDFontMapSet set;
    set.loadPropertyListRepresentation(plistFromXml(
        "<dict><key>NameFontMap</key><integer>4</integer>"
        "<key>DirectionFontMapSet</key><string>Sideways</string>"
        "<key>FileTypeFontMapSet</key><string>../x</string>"
        "<key>FontMapSets</key><array>"
        "<string>not a map</string>"
        "<dict><key>DirectionFontMap</key><string>Import</string><key>FileTypeFontMap</key><string>pdf</"
        "string>"
        "<key>FontMapRecords</key><array><dict><key>MappedNameFontMap</key><string>First</string></dict>"
        "<integer>1</integer></array></dict>"
        "<dict><key>DirectionFontMap</key><string>Import</string><key>FileTypeFontMap</key><string>pdf</"
        "string>"
        "<key>FontMapRecords</key><array><dict><key>MappedNameFontMap</key><string>Second</string></dict>"
        "</array></dict>"
        "<dict><key>DirectionFontMap</key><array/><key>FileTypeFontMap</key><string>wmf</string></dict>"
        "</array></dict>"));
    EXPECT_EQ(set.nameFontMapSet(), std::nullopt);
    // An unknown direction name falls back to Export and an unknown file type to Unknown. The same
    // fallbacks apply inside a single map, as the last entry of the list shows.
    EXPECT_EQ(set.directionFontMapSet(), kFontMapDirectionExport);
    EXPECT_EQ(set.fileTypeFontMapSet(), kDocumentTypeUnknown);
    // Of the four entries the text is skipped and the second pdf import map is dropped as a
    // duplicate. The last one stays, although its direction is an array and its type is not known,
    // as the map for Unknown and Export.
    ASSERT_EQ(set.fontMapSet().size(), 2u);
    // Of two maps for one pair the first is kept.
    const Ref<VLDFontMap> pdf = set.fontMapWithFileType(kDocumentTypePDF, kFontMapDirectionImport);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(mappedNames(*pdf), std::vector<std::string>{"First"});
    EXPECT_TRUE(set.fontMapWithFileType(kDocumentTypeUnknown, kFontMapDirectionExport));

    // Too many rows are cut at the cap rather than read whole.
    PlistValue huge = mapWith(kDocumentTypeDXF, kFontMapDirectionExport, {})->propertyListRepresentation();
    // An empty dictionary is a sound row, so nothing but the cap can shorten this list of five
    // rows too many.
    platform::PlistArray rows(VLDFontMap::kMaxRecords + 5, PlistValue::dictionary());
    huge.set("FontMapRecords", PlistValue::array(std::move(rows)));
    VLDFontMap capped;
    capped.loadPropertyListRepresentation(huge);
    EXPECT_EQ(capped.fontMapRecords().size(), VLDFontMap::kMaxRecords);
}

TEST(VLDFontMapSet, WritesAndReadsBackItsMapsAndFocus) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->setNameFontMapSet(std::string("Office"));
    set->setFileTypeFontMapSet(kDocumentTypeDXF);
    set->setDirectionFontMapSet(kFontMapDirectionExport);
    set->setFontMapSet(
        {mapWith(kDocumentTypeDXF, kFontMapDirectionExport, {{"txt", "DejaVuSans"}}),
         mapWith(kDocumentTypeGraphic, kFontMapDirectionImport, {{"Old", "DejaVuSerif", true}})});
    const PlistValue written = set->propertyListRepresentation();
    // File types are written as short names and not as numbers, and the graphic type's name is
    // "vmdraw".
    EXPECT_EQ(written["FileTypeFontMapSet"].stringValue(), "dxf");
    EXPECT_EQ(written["FontMapSets"].at(1)["FileTypeFontMap"].stringValue(), "vmdraw");
    VLDFontMapSet back;
    back.loadPropertyListRepresentation(written);
    // Comparing written forms checks the set's name, its focus and both maps with their rows in
    // one step.
    EXPECT_EQ(back.propertyListRepresentation(), written);
    EXPECT_EQ(set->copy()->propertyListRepresentation(), written);
}

// Any text other than the exact word Import, the empty one included, gives Export, so reading a
// direction has no failure result.
TEST(VLDFontMap, DirectionNamesReadAsExportUnlessExactlyImport) {
    struct Case {
        const char* text;
        std::int32_t direction;
    };
    const Case cases[] = {
        {"Import", kFontMapDirectionImport},  {"Export", kFontMapDirectionExport},
        {"import", kFontMapDirectionExport},  {"", kFontMapDirectionExport},
        {"Imports", kFontMapDirectionExport},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDFontMap::directionFontMapFromString(c.text, false), c.direction) << c.text;
    // The way from number to name can come up empty, unlike the way from text to number above.
    EXPECT_EQ(VLDFontMap::directionFontMapName(1, false), std::nullopt);
}
