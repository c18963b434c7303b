/*
 * Checks how interface text is translated: looking up single strings, the words cached at launch,
 * and the choice of language from a resources folder. Translations and cached words are shared by
 * the whole process, so each test installs what it needs and the fixture clears it afterwards. The
 * start-up test writes real .lproj folders to disk and runs the delegate's set-up against them.
 */
#include "foundation/VLDLocalization.h"

#include "app/VLDAppDelegate.h"
#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class VLDLocalization : public ::testing::Test {
protected:
    void TearDown() override {
        // The reset has to come first. Caching reads the translations installed at that moment, so
        // in the other order the test's words would stay cached for later tests.
        platform::LocalizedStrings::reset();
        cacheLocalizedWords();
    }
};

} // namespace

TEST_F(VLDLocalization, LocalizedAppString) {
    struct Case {
        bool localizing;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {false, "Layer", "Layer"}, // English interface: no lookup even with a translation
        {true, "Layer", "Calque"},
        {true, "Page", "Page"}, // missing translation shows the English
        {true, "", ""},
    };
    for (const Case& c : cases) {
        // The same table is installed for each case, so "Layer" staying English in the first one
        // is due to the flag and not to a missing entry.
        platform::LocalizedStrings::install({{"Layer", "Calque"}, {"NA", "ND"}}, c.localizing);
        EXPECT_EQ(localizedAppString(c.text), c.expected) << c.text << (c.localizing ? " localizing" : "");
    }
}

TEST_F(VLDLocalization, CachedWordsKeepTheirLaunchTranslation) {
    platform::LocalizedStrings::install({{"NA", "ND"}, {"None", "Aucun"}}, true);
    cacheLocalizedWords();
    // Replaces the table without caching again. "NA" now has another translation and "None" has
    // none, yet both must keep their first one.
    platform::LocalizedStrings::install({{"NA", "k. A."}}, true);
    EXPECT_EQ(notAvailableString(), "ND");
    EXPECT_EQ(localizedNoneString(), "Aucun");
}

TEST_F(VLDLocalization, StartUpPicksTheInterfaceLanguage) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Removing the folder first clears anything left under a reused id.
    const fs::path resources = fs::temp_directory_path() / ("vld-resources-" + std::to_string(::getpid()));
    fs::remove_all(resources);
    const auto write = [&](const char* language, const char* table, const char* text) {
        fs::create_directories(resources / (std::string(language) + ".lproj"));
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before any set-up reads it.
        std::ofstream(resources / (std::string(language) + ".lproj") / (std::string(table) + ".strings"))
            << text;
    };
    write("fr", "testLaunch", "\"Test English\" = \"Test French\";");
    write("fr", "LocStrings", "\"Layer\" = \"Calque\";");
    write("en", "testLaunch", "\"Test English\" = \"Test English\";");
    // Differs from the key on purpose: if the English table were consulted, "Layer (en)" would
    // show up.
    write("en", "LocStrings", "\"Layer\" = \"Layer (en)\";");
    write("de", "testLaunch", "\"Test English\" = \"Test German\";");
    write("cs", "testLaunch", "\"Test English\" = \"Test Czech\";");
    // The second entry has no closing quote. The first is well formed, yet it must be dropped with
    // the rest of the table.
    write("cs", "LocStrings", "\"Layer\" = \"Vrstva\"; \"broken");

    struct Case {
        std::string folder;
        const char* language;
        VLDAppDelegate::LanguageNumber number;
        const char* layer; // what "Layer" shows
    };
    // The language number and the translations are decided separately: German and Czech are
    // recognised although neither has a usable table. The unknown language comes right after
    // Czech, so its English result also shows that a call does not keep the previous language.
    const Case cases[] = {
        {resources.string(), "fr", VLDAppDelegate::kFrench, "Calque"},
        {resources.string(), "en", VLDAppDelegate::kEnglish, "Layer"}, // English: no lookup at all
        {resources.string(), "de", VLDAppDelegate::kGerman, "Layer"},  // no translations: the English
        {resources.string(), "cs", VLDAppDelegate::kCzech, "Layer"},   // a broken table is not half used
        {resources.string(), "xx", VLDAppDelegate::kEnglish, "Layer"},
        {(resources / "fr.lproj").string(), "..", VLDAppDelegate::kEnglish, "Layer"},
        {"", "fr", VLDAppDelegate::kEnglish, "Layer"},
    };
    for (const Case& c : cases) {
        VLDAppDelegate::setUpLocalization(c.folder, c.language);
        EXPECT_EQ(VLDAppDelegate::languageNumber(), c.number) << c.language;
        EXPECT_EQ(localizedAppString("Layer"), c.layer) << c.language;
    }
    // Reached even when a case fails, since EXPECT checks do not end the test.
    fs::remove_all(resources);
}
