/*
 * Checks a string table that is held in static state and asked through LocalizedStrings, and the
 * reading of such tables from text and from language folders. Installing a table changes what
 * later lookups answer, so the fixture resets it after each test. Parsing and loading fill a table
 * the caller owns and report failure through an error reference.
 */
#include "platform/LocalizedStrings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TestTempPath.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class LocalizedStringsTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so an installed table cannot leak into
    // the next test of the process.
    void TearDown() override { LocalizedStrings::reset(); }
};

} // namespace

TEST_F(LocalizedStringsTest, MissingEntriesAnswerTheKeyAndLookupAnswersNothing) {
    LocalizedStrings::install({{"Red", "Rot"}, {"Copy Error", "Kopierfehler"}});
    EXPECT_TRUE(LocalizedStrings::isLocalizing());
    EXPECT_EQ(LocalizedStrings::localized("Red"), "Rot");
    EXPECT_EQ(LocalizedStrings::localized("Green"), "Green");
    EXPECT_EQ(LocalizedStrings::lookup("Copy Error"), "Kopierfehler");
    // Only lookup can tell a missing entry from a translated one; localized falls back to the key
    // in both this case and that of an entry equal to its key.
    EXPECT_FALSE(LocalizedStrings::lookup("Green").has_value());
}

TEST_F(LocalizedStringsTest, EnglishInterfaceAnswersKeysEvenWhenTheTableTranslates) {
    // With false as second argument localized passes the key through, while lookup still reads the
    // table.
    LocalizedStrings::install({{"Red", "Rot"}}, false);
    EXPECT_EQ(LocalizedStrings::localized("Red"), "Red");
    EXPECT_EQ(LocalizedStrings::lookup("Red"), "Rot");
    LocalizedStrings::reset();
    EXPECT_FALSE(LocalizedStrings::isLocalizing());
    EXPECT_FALSE(LocalizedStrings::lookup("Red").has_value());
}

TEST_F(LocalizedStringsTest, ParsesStringsText) {
    // Begins with a UTF-8 byte order mark, which must not become part of the first key. Gray
    // occurs twice and the later value wins, so five entries give a table of four.
    const char* text = "\xEF\xBB\xBF/* header\n comment */\n"
                       "\"Gray\" = \"Grau\";\n"
                       "// line comment\n"
                       "\"Say \\\"hi\\\"\" = \"Line\\nTab\\t\\u00E9\";\n"
                       "\"Same\";\n"
                       "Bare_Key = \"x\";\n"
                       "\"Gray\" = \"Grau2\";\n";
    LocalizedStrings::Table table;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(LocalizedStrings::parseStrings(text, &table, &error)) << error->failureReason();
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table["Gray"], "Grau2");
    // The escape for U+00E9 arrives as its two UTF-8 bytes, C3 A9.
    EXPECT_EQ(table["Say \"hi\""], "Line\nTab\t\xC3\xA9");
    EXPECT_EQ(table["Same"], "Same");
    EXPECT_EQ(table["Bare_Key"], "x");
}

TEST_F(LocalizedStringsTest, MalformedStringsTextGivesAnErrorNamingTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"missing semicolon", "\"a\" = \"b\"\n\"c\" = \"d\";", "line 2"},
        {"unterminated string", "\"a\" = \"b;\n", "line 2"},
        {"unterminated comment", "\n/* never closed", "line 2"},
        {"missing value", "\"a\" = ;", "line 1"},
        {"truncated unicode escape", "\"a\" = \"\\u12", "line 1"},
        {"bad unicode escape", "\"a\" = \"\\uZZZZ\";", "line 1"},
        {"stray character", "\"a\" = \"b\"; #", "line 1"},
        {"end after key", "\"a\" =", "line 1"},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a partial result would show: the stray character case has
        // already read a valid entry when it fails.
        LocalizedStrings::Table table{{"keep", "me"}};
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(LocalizedStrings::parseStrings(c.text, &table, &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::stringsRead)) << c.name;
        EXPECT_NE(error->failureReason().find(c.line), std::string::npos)
            << c.name << ": " << error->failureReason();
        EXPECT_EQ(table.size(), 1u) << c.name << ": a failed parse leaves the table alone";
    }
}

TEST_F(LocalizedStringsTest, LoadsTheTableOfALanguageFolder) {
    std::filesystem::path folder = std::filesystem::path(uniqueTempPath("locstrings-test"));
    std::filesystem::create_directories(folder / "de.lproj");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadTable reads it.
    std::ofstream(folder / "de.lproj" / "LocStrings.strings") << "\"Blue\" = \"Blau\";\n";

    LocalizedStrings::Table table;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(
        LocalizedStrings::loadTable(folder.string(), "de", LocalizedStrings::kAppTableName, &table, &error));
    EXPECT_EQ(table["Blue"], "Blau");
    EXPECT_FALSE(
        LocalizedStrings::loadTable(folder.string(), "fr", LocalizedStrings::kAppTableName, &table, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::fileRead));

    std::filesystem::create_directories(folder / "fr.lproj");
    // The fr folder holds no .strings file, so the property list is what gets read.
    std::ofstream(folder / "fr.lproj" / "LocStrings.plist")
        << "<?xml version=\"1.0\"?><plist "
           "version=\"1.0\"><dict><key>Blue</key><string>Bleu</string></dict></plist>";
    ASSERT_TRUE(
        LocalizedStrings::loadTable(folder.string(), "fr", LocalizedStrings::kAppTableName, &table, &error));
    // The same table still held Blau from the German load; the new value takes its place.
    EXPECT_EQ(table["Blue"], "Bleu");
    std::ofstream(folder / "fr.lproj" / "LocStrings.plist", std::ios::trunc)
        << "<plist version=\"1.0\"><dict><key>Blue</key><integer>3</integer></dict></plist>";
    EXPECT_FALSE(
        LocalizedStrings::loadTable(folder.string(), "fr", LocalizedStrings::kAppTableName, &table, &error));
    // The list can be opened but holds an integer where text is needed, hence stringsRead and not
    // the fileRead of a missing folder.
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::stringsRead));
    std::filesystem::remove_all(folder);
}
