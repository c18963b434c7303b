/*
 * Checks the font map sets, which are stored as one property list each in the FontMaps folder and
 * say which font replaces a missing one. The tests cover the factory sets, loading and writing by
 * name, the names that are refused, and failed writes. The last two make a set the active one,
 * which font lookups consult and add unknown names to, the final test from several threads at
 * once. The active set and the alert handler are shared by the whole process, so the fixture
 * resets both after each test.
 */
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "exchange/fontmaps/VLDFontMapSet.h"

#include "FontMapTestSupport.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDFont.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/StoredFileLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

class FontMapFilesTest : public SupportFolderTest {
protected:
    void SetUp() override {
        SupportFolderTest::SetUp();
        // Answers each alert at once with its first button, so that no test waits for a user, and
        // keeps the message to be counted. The handler holds a pointer to this fixture, so
        // TearDown has to take it away before the fixture is gone.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
    }
    void TearDown() override {
        answerAlertsWith(nullptr);
        setActiveFontMapSet(nullptr);
        SupportFolderTest::TearDown();
    }
    std::filesystem::path setFile(const std::string& name) const {
        return supportFolder() / "FontMaps" / (name + ".plist");
    }

    std::vector<std::string> alerts;
};

// Recording one font gives the set an SVG import map with a single row. Tests use it to tell a set
// that was really loaded from an empty one.
Ref<VLDFontMapSet> namedSet(const char* name) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->setNameFontMapSet(std::string(name));
    set->recordUnmappedFont("Frutiger", kDocumentTypeSVG, kFontMapDirectionImport);
    return set;
}

} // namespace

TEST_F(FontMapFilesTest, FactorySetsAreWrittenOnceAndThenLeftToTheUser) {
    installFactoryFontMapSets();
    for (const char* name : {"Symbol Font Map", "Wolfram Mathematica", "Wingdings"})
        EXPECT_TRUE(std::filesystem::is_regular_file(setFile(name))) << name;

    const Ref<VLDFontMapSet> symbols = loadFontMapSetNamed(std::string("Symbol Font Map"));
    EXPECT_EQ(symbols->fontMapSet().size(), 4u);
    EXPECT_EQ(symbols->fileTypeFontMapSet(), kDocumentTypePDF);
    for (std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeSVG, kDocumentTypeEPS, kDocumentTypePDF}) {
        EXPECT_EQ(symbols->characterMapNameWithMappedName("Symbol", type), "Symbol") << type;
        // Starts as true so that the check below proves the lookup has set it.
        bool embedded = true;
        EXPECT_TRUE(
            symbols->fontWithMappedName("Symbol", type, kFontMapDirectionImport, false, 12, &embedded))
            << "the factory rows name an installed font";
        EXPECT_FALSE(embedded);
    }
    const Ref<VLDFontMapSet> math = loadFontMapSetNamed(std::string("Wolfram Mathematica"));
    const Ref<VLDFontMap> svg = math->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    ASSERT_TRUE(svg);
    ASSERT_EQ(svg->fontMapRecords().size(), 2u);
    EXPECT_EQ(svg->fontMapRecords()[1]->mappedNameFontMap(), "SVGMathematica5Mono");
    EXPECT_EQ(math->characterMapNameWithMappedName("Mathematica", kDocumentTypePDF), "Wolfram Mathematica");

    // The user's edit of a factory set survives the next install.
    writeText(setFile("Wingdings"), "<plist><dict/></plist>");
    installFactoryFontMapSets();
    // Even a file that holds no font map counts as the user's own, so the second install mustn't
    // repair it.
    EXPECT_EQ(contents(setFile("Wingdings")), "<plist><dict/></plist>");
}

TEST_F(FontMapFilesTest, ASetLoadsUnderItsFileNameAndADamagedFileGivesAnEmptySet) {
    Ref<VLDFontMapSet> written = namedSet("Office");
    ASSERT_TRUE(writeFontMapSetToFolder(*written, std::nullopt));
    // The file still has the name Office inside, so getting Renamed back shows that the file name
    // wins.
    std::filesystem::rename(setFile("Office"), setFile("Renamed"));
    const Ref<VLDFontMapSet> renamed = loadFontMapSetNamed(std::string("Renamed"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->nameFontMapSet(), "Renamed");
    EXPECT_TRUE(renamed->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport));

    struct Case {
        const char* what;
        std::string text;
    };
    // The cut-off text is taken from the file Renamed, which must still be there at this point.
    const Case damaged[] = {
        {"cut off", contents(setFile("Renamed")).substr(0, 120)},
        {"an array at the root", "<plist><array><string>x</string></array></plist>"},
        {"not a property list", "FontMapSets"},
        {"empty", ""},
    };
    for (const Case& c : damaged) {
        writeText(setFile("Broken"), c.text);
        const Ref<VLDFontMapSet> set = loadFontMapSetNamed(std::string("Broken"));
        ASSERT_TRUE(set) << c.what;
        EXPECT_EQ(set->nameFontMapSet(), "Broken") << c.what;
        EXPECT_TRUE(set->fontMapSet().empty()) << c.what;
    }
    // A missing file gives an empty set, as a damaged one does, whereas no name at all gives null.
    EXPECT_TRUE(loadFontMapSetNamed(std::string("Missing"))->fontMapSet().empty());
    EXPECT_FALSE(loadFontMapSetNamed(std::nullopt));
}

TEST_F(FontMapFilesTest, SetNamesNeverReachOutsideTheFontMapsFolder) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> fileName;
    };
    // No name at all means the default file, but an empty name is refused. The name with a zero
    // character is given its length, 8, or it would end at "nul". The last rows are bytes that
    // aren't valid UTF-8 and a name longer than the 255 bytes that common file systems allow.
    const Case cases[] = {
        {std::nullopt, "Default.plist"},
        {"Office 2", "Office 2.plist"},
        {"..", std::nullopt},
        {"../../.bashrc", std::nullopt},
        {"a/b", std::nullopt},
        {".hidden", std::nullopt},
        {"", std::nullopt},
        {std::string("nul\0name", 8), std::nullopt},
        {"line\nbreak", std::nullopt},
        {"\xff\xfe", std::nullopt},
        {std::string(300, 'x'), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontMapSetFileName(c.name), c.fileName) << c.name.value_or("(none)");

    // Puts a real file where "../outside" would lead from the FontMaps folder, so that following
    // the name would find something to load or to overwrite.
    writeText(supportFolder() / "outside.plist",
              "<plist><dict><key>NameFontMap</key><string>x</string></dict></plist>");
    EXPECT_FALSE(loadFontMapSetNamed(std::string("../outside")));
    // Refusing to load is silent, while refusing to write raises one alert.
    ASSERT_TRUE(alerts.empty());
    EXPECT_FALSE(writeFontMapSetToFolder(*namedSet("../outside"), std::nullopt));
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(contents(supportFolder() / "outside.plist"),
              "<plist><dict><key>NameFontMap</key><string>x</string></dict></plist>");
}

TEST_F(FontMapFilesTest, AFailedWriteKeepsTheOldFileWholeAndIsReported) {
    ASSERT_TRUE(writeFontMapSetToFolder(*namedSet("Kept"), std::nullopt));
    const std::string before = contents(setFile("Kept"));
    Ref<VLDFontMapSet> changed = namedSet("Kept");
    // Adds fifty rows to the one that both sets have, so the changed set is far larger than the
    // stored file.
    for (int row = 0; row < 50; ++row)
        changed->recordUnmappedFont("Face " + std::to_string(row), kDocumentTypePDF, kFontMapDirectionImport);
    {
        // A set larger than a file may be is refused before anything is written.
        const platform::StoredFileLimitScope limit(before.size() + 64);
        Ref<const platform::ErrorInfo> error;
        // The limit is the size of the old file plus 64 bytes, too little for the added rows. It
        // ends with this block, so the later write fails for its folder and not for its size.
        EXPECT_FALSE(writeFontMapSetToFolder(*changed, std::nullopt, &error));
        EXPECT_TRUE(error);
    }
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(contents(setFile("Kept")), before);
    // A single entry in the folder means that the failed write left no partial or temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(supportFolder() / "FontMaps"), {}), 1);

    // A folder that cannot be made: reported, nothing written.
    writeText(dataHome / "plain-file", "x");
    Ref<const platform::ErrorInfo> error;
    // No folder can be made below a plain file, whoever runs the test, which lacking write
    // permission wouldn't ensure for an administrator.
    EXPECT_FALSE(writeFontMapSetToFolder(*changed, dataHome / "plain-file" / "FontMaps", &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(FontMapFilesTest, ADrawingWhoseFontIsMissingOpensWithTheFontItsMapGives) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    // Recording the name creates the row, which is then filled in through a pointer, as a user
    // would map the font by hand.
    set->recordUnmappedFont("Vanished Sans", kDocumentTypeGraphic, kFontMapDirectionImport);
    VLDFontMapRecord* row = set->fontMapWithFileType(kDocumentTypeGraphic, kFontMapDirectionImport)
                                ->fontMapRecordWithMappedName("Vanished Sans");
    row->setOSXNameFontMap(std::string("DejaVuSerif"));
    row->setUseEmbeddedGlyphs(false);
    setActiveFontMapSet(set);
    ASSERT_EQ(activeFontMapSet(), set);

    auto font = makeArchiveTarget<VLDFont>();
    font->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"Name", PlistValue::string("Vanished Sans")}, {"Size", PlistValue::string("15")}}));
    const Ref<const platform::Font> opened = font->nsFont();
    ASSERT_TRUE(opened);
    // The replacement has to be installed, since the name in the file, Vanished Sans, can't give
    // this family. The size still comes from the file.
    EXPECT_EQ(opened->familyName(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(opened->pointSize(), 15);
    // A name no row has is recorded for the user to map.
    auto other = makeArchiveTarget<VLDFont>();
    other->loadPropertyListRepresentation(
        PlistValue::dictionary({{"Name", PlistValue::string("Lost Face")}}));
    // Called for its effect on the active set, so the result is dropped.
    other->nsFont();
    EXPECT_TRUE(set->fontMapWithFileType(kDocumentTypeGraphic, kFontMapDirectionImport)
                    ->fontMapRecordWithMappedName("Lost Face"));
}

// Readers of documents record names on their threads while the main thread edits and writes the set;
// run under the thread sanitizer this shows every use is serialized.
TEST_F(FontMapFilesTest, LookupsThatRecordRaceNeitherEditsNorWrites) {
    Ref<VLDFontMapSet> set = namedSet("Shared");
    setActiveFontMapSet(set);
    std::atomic<bool> reading{true};
    std::vector<std::thread> readers;
    // Each reader works on 40 names of its own. The flag is captured by reference to see it
    // change, the number by value because the loop moves on. A reader makes at least 50 passes, so
    // n % 40 reaches each name even if the flag drops at once, and stops after n = 201 so that a
    // slow writer can't keep it busy for long.
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&reading, reader] {
            const Ref<VLDFontMapSet> active = activeFontMapSet();
            for (int n = 0; reading.load() || n < 50; ++n) {
                const std::string name = "Font " + std::to_string(reader) + "-" + std::to_string(n % 40);
                bool embedded = false;
                active->fontWithMappedName(name, kDocumentTypeSVG, kFontMapDirectionImport, true, 10,
                                           &embedded);
                active->characterMapNameWithMappedName(name, kDocumentTypeSVG);
                if (n > 200)
                    break;
            }
        });
    for (int edit = 0; edit < 20; ++edit) {
        {
            // The rows are reached by reference, so the lock is held for as long as they are used.
            // It's released at the end of the block, before the paste and the write.
            const auto editing = set->lockForEditing();
            VLDFontMapRecords& rows =
                set->fontMapAddingFileType(kDocumentTypeSVG, kFontMapDirectionImport)->fontMapRecords();
            if (!rows.empty())
                rows.front()->setOSXNameFontMap(std::string("DejaVuSans"));
        }
        set->pasteRow(0, set->pboardDictionaryWithRows({0}), VLDRowPaste::move);
        ASSERT_TRUE(writeFontMapSetToFolder(*set, std::nullopt));
    }
    reading = false;
    for (std::thread& reader : readers)
        reader.join();
    // Written once more after the readers have ended, because names recorded since the last write
    // in the loop would be missing from the file.
    ASSERT_TRUE(writeFontMapSetToFolder(*set, std::nullopt));
    // Every name a reader asked for is in the file once.
    const Ref<VLDFontMapSet> back = loadFontMapSetNamed(std::string("Shared"));
    const Ref<VLDFontMap> map = back->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    ASSERT_TRUE(map);
    // One row from namedSet and 40 from each of three readers make 121. A name recorded twice or
    // lost in a race would change the count.
    EXPECT_EQ(map->fontMapRecords().size(), 1u + 3u * 40u);
}
