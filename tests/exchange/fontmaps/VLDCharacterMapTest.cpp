/*
 * Checks the character maps that turn text written for a symbol font into the Unicode characters
 * it shows, and the shared set of them stored in CharacterMaps.plist. The first tests work on maps
 * and sets in memory. Those on SharedCharacterMapsTest go through the file: loading writes,
 * updates or repairs it, and replacing the set stores the new one. loadSharedCharacterMapSet reads
 * the file again on each call, while loadedSharedCharacterMapSet hands out the set already in
 * place.
 */
#include "exchange/fontmaps/VLDCharacterMapSet.h"

#include "FontMapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// The map as a user's file gives it back: no range mask.
Ref<VLDCharacterMap> readBack(const VLDCharacterMap& map) {
    Ref<VLDCharacterMap> back = platform::make<VLDCharacterMap>();
    back->loadPropertyListRepresentation(map.propertyListRepresentation());
    return back;
}

// Lists the names in the order of the set, duplicates included, so tests can check order and
// content at once.
std::vector<std::string> mapNames(const VLDCharacterMapSet& set) {
    std::vector<std::string> names;
    set.loadAllCharacterMapNames(names);
    return names;
}

class SharedCharacterMapsTest : public SupportFolderTest {
protected:
    std::filesystem::path mapsFile() const { return supportFolder() / "CharacterMaps.plist"; }
    // copy_file throws when the target exists, so an earlier file has to be removed before this is
    // called.
    void installFixture(const std::string& name) {
        std::filesystem::create_directories(supportFolder());
        std::filesystem::copy_file(fixture(name), mapsFile());
    }
};

} // namespace

TEST(VLDCharacterMap, SymbolTextBecomesTheCharactersItShows) {
    const Ref<VLDCharacterMap> symbol = buildSymbolCharacterMap();
    const Ref<VLDCharacterMap> stored = readBack(*symbol);
    EXPECT_EQ(stored->mapRangeMask(), 0);
    EXPECT_EQ(stored->entryCount(), 140u);
    struct Case {
        const char* text;
        const char* converted;
    };
    const Case cases[] = {
        {"abc", "\u03B1\u03B2\u03C7"},
        {"a+1", "\u03B1+1"},
        {"\u03B1", "\u03B1"},
        {"ABG", "\u0391\u0392\u0393"},
        {"", ""},
        // A character beyond the 16-bit codes passes whole, its neighbours converted.
        {"a\U0001F600b", "\u03B1\U0001F600\u03B2"},
    };
    // The factory map and its stored form must convert alike, although the stored one has lost its
    // range mask.
    for (const Case& c : cases) {
        EXPECT_EQ(symbol->charMapString(c.text), c.converted) << c.text;
        EXPECT_EQ(stored->charMapString(c.text), c.converted) << c.text << " (read back)";
    }
    // The letter A (0x41) maps to the Greek capital alpha, while the digit 0 (0x30) has no other
    // character and comes back as itself.
    EXPECT_EQ(symbol->unicodeCharWithMappedChar(0x41), 0x391u);
    EXPECT_EQ(symbol->unicodeCharWithMappedChar(0x30), 0x30u);
    EXPECT_EQ(stored->unicodeCharWithMappedChar(0xE4), 0x2122u);
}

TEST(VLDCharacterMap, TheRangeMaskKeepsWideCodesAndTheFirstEntryOfACodeCounts) {
    VLDCharacterMap map;
    map.addMapChar(0x21, U'\u2702');
    map.addMapChar(0x21, U'\u2701');
    map.addMapChar(0x121, U'\u2603');
    // 0xD800 is a surrogate and 0x110000 lies past the last code point, 0x10FFFF, so neither can
    // be a character. Both are refused and not counted, which leaves three entries: the two for
    // 0x21 and the one for 0x121.
    EXPECT_FALSE(map.addMapChar(0x22, 0xD800));
    EXPECT_FALSE(map.addMapChar(0x22, 0x110000));
    EXPECT_EQ(map.entryCount(), 3u);
    EXPECT_EQ(map.charMapString("!\u0121"), "\u2702\u2603");
    map.setMapRangeMask(0xFF00);
    // 0x121 & 0xFF00 is 0x100, so that code now passes unchanged, while 0x21 has no bit under the
    // mask and is still mapped.
    EXPECT_EQ(map.charMapString("!\u0121"), "\u2702\u0121");
    // A map without entries changes nothing, whatever its mask.
    EXPECT_EQ(VLDCharacterMap().charMapString("!a"), "!a");
    EXPECT_EQ(buildWingdingsCharacterMap()->charMapString("!\"#"), "\u270F\u2702\u2701");
    EXPECT_EQ(buildMathematicaCharacterMap()->charMapString("\uF02C\uF0C6"), "\u221A\U0001D6AB");
}

TEST(VLDCharacterMapSet, AMapNamedLikeAnotherIsAddedAndTheFirstIsFound) {
    VLDCharacterMapSet set;
    addFactoryCharacterMaps(set);
    Ref<VLDCharacterMap> second = platform::make<VLDCharacterMap>();
    second->setNameCharacterMap(std::string("Symbol"));
    set.addCharMap(second);
    set.addCharMap(platform::make<VLDCharacterMap>());
    EXPECT_EQ(mapNames(set),
              (std::vector<std::string>{"Symbol", "Wolfram Mathematica", "Wingdings", "Symbol", "NA"}));
    // The added map is empty, so 140 entries prove that the factory map was found.
    EXPECT_EQ(set.characterMapWithName("Symbol")->entryCount(), 140u);
    EXPECT_FALSE(set.characterMapWithName("symbol"));
    // Removes just the first map of that name, which uncovers the one added later.
    set.removeCharacterMapWithName("Symbol");
    EXPECT_EQ(set.characterMapWithName("Symbol").get(), second.get());
}

TEST_F(SharedCharacterMapsTest, AFirstLoadWritesTheFactoryMaps) {
    const Ref<const VLDCharacterMapSet> set = loadSharedCharacterMapSet();
    EXPECT_EQ(mapNames(*set), (std::vector<std::string>{"Symbol", "Wolfram Mathematica", "Wingdings"}));
    EXPECT_EQ(sharedCharacterMapSet(), set);
    VLDCharacterMapSet stored;
    stored.loadPropertyListRepresentation(readList(mapsFile()));
    EXPECT_EQ(stored.propertyListRepresentation(), set->propertyListRepresentation());
    // A stored pair holds two hexadecimal strings, the Unicode character first and the mapped code
    // second.
    EXPECT_EQ(readList(mapsFile()).at(0)["CharMaps"].at(0),
              PlistValue::array({PlistValue::string("391"), PlistValue::string("41")}));
}

TEST_F(SharedCharacterMapsTest, AnOlderFactoryTableIsReplacedAtTheEndAndTheFileRewritten) {
    struct Case {
        const char* fixture;
        std::vector<std::string> names;
        std::vector<std::size_t> entries;
    };
    // The entry counts tell kept maps from replaced ones. In the first case the old Mathematica
    // table gives way to the one of 57 entries and moves behind Custom, while the one-entry maps
    // stay. In the second the empty Mathematica map survives because of its higher version.
    const Case cases[] = {
        {"character-maps-mathematica-at-version-1.plist",
         {"Symbol", "Wingdings", "Custom", "Wolfram Mathematica"},
         {1, 1, 1, 57}},
        // A stored version above the program's stays; the missing map is appended.
        {"character-maps-without-wingdings.plist",
         {"Symbol", "Wolfram Mathematica", "Wingdings"},
         {1, 0, 221}},
        {"character-maps-with-unsound-pairs.plist",
         {"NA", "Symbol", "Wolfram Mathematica", "Wingdings"},
         {2, 140, 57, 221}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(mapsFile());
        installFixture(c.fixture);
        const Ref<const VLDCharacterMapSet> set = loadSharedCharacterMapSet();
        EXPECT_EQ(mapNames(*set), c.names) << c.fixture;
        std::vector<std::size_t> entries;
        for (const Ref<const VLDCharacterMap>& map : set->characterMaps())
            entries.push_back(map->entryCount());
        EXPECT_EQ(entries, c.entries) << c.fixture;
        VLDCharacterMapSet rewritten;
        rewritten.loadPropertyListRepresentation(readList(mapsFile()));
        EXPECT_EQ(mapNames(rewritten), c.names) << c.fixture;
    }
    // Of the unsound pairs only the two sound ones were read; the wide code kept its low 16 bits.
    const Ref<const VLDCharacterMap> unsound = sharedCharacterMapSet()->characterMaps().front();
    // The shared set still holds the maps of the last case, so the fixture with the unsound pairs
    // has to stay last in the table. The "b" has no sound pair and passes unchanged.
    EXPECT_EQ(unsound->charMapString("a\u2370b"), "\u03B1\u03C0b");
    EXPECT_EQ(unsound->versionCharacterMap(), 0u);
}

TEST_F(SharedCharacterMapsTest, AFileThatIsNoListOfMapsIsReplacedByTheFactoryMaps) {
    // An empty file, broken XML, a root that isn't an array and an array whose item isn't a map.
    const std::string damaged[] = {"", "<plist>", "<plist><dict/></plist>",
                                   "<plist version=\"1.0\"><array><string>x</string></array></plist>"};
    for (const std::string& text : damaged) {
        writeText(mapsFile(), text);
        const Ref<const VLDCharacterMapSet> set = loadSharedCharacterMapSet();
        EXPECT_EQ(mapNames(*set), (std::vector<std::string>{"Symbol", "Wolfram Mathematica", "Wingdings"}))
            << text;
        VLDCharacterMapSet rewritten;
        rewritten.loadPropertyListRepresentation(readList(mapsFile()));
        EXPECT_EQ(rewritten.characterMaps().size(), 3u) << text;
    }
}

TEST_F(SharedCharacterMapsTest, AReplacedSetIsSharedAndStoredWhileReadersKeepTheOldOne) {
    const Ref<const VLDCharacterMapSet> before = loadedSharedCharacterMapSet();
    // Readers may hold the shared set, so the edit is made on a copy that then takes its place.
    // The set in before keeps its three maps.
    Ref<VLDCharacterMapSet> edited = before->copy();
    edited->removeCharacterMapWithName("Symbol");
    ASSERT_TRUE(replaceSharedCharacterMapSet(edited));
    EXPECT_EQ(loadedSharedCharacterMapSet().get(), edited.get());
    EXPECT_EQ(before->characterMaps().size(), 3u);
    // Removing a factory map brings it back at the next load, last, with the factory table.
    EXPECT_EQ(mapNames(*loadSharedCharacterMapSet()),
              (std::vector<std::string>{"Wolfram Mathematica", "Wingdings", "Symbol"}));
}
