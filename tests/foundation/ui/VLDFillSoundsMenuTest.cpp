/*
 * Fills a combo box from a system and a user folder of sounds and compares the items, or the alert
 * shown when the folders can't be read. The fixture makes both folders afresh under the temporary
 * directory, and the tests put small files there that count by name alone.
 */
#include "foundation/ui/VLDFillSoundsMenu.h"

#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class VLDFillSoundsMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders;
        // anything left under the same name is removed first.
        root = fs::temp_directory_path() / ("vld-sounds-ui-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "system");
        fs::create_directories(root / "user");
    }
    void TearDown() override {
        fs::remove_all(root);
        // Drops the alert handler, which holds a reference to a local variable of a test that has
        // ended.
        answerAlertsWith({});
    }
    void addSound(const char* folder, const char* file) { std::ofstream(root / folder / file) << "RIFF"; }

    std::vector<std::string> items(const QComboBox& popUp) {
        std::vector<std::string> texts;
        // A separator has an empty text, so it is written as "---" to be visible in the expected
        // lists.
        for (int i = 0; i < popUp.count(); ++i)
            texts.push_back(popUp.itemText(i).isEmpty() ? "---" : popUp.itemText(i).toStdString());
        return texts;
    }

    fs::path root;
};

} // namespace

TEST_F(VLDFillSoundsMenu, RefillsWithNoneASeparatorAndTheSounds) {
    struct Case {
        const char* name;
        // Folder and file name. The extension isn't shown: "bell.oga" becomes "bell".
        std::vector<std::pair<const char*, const char*>> sounds;
        std::vector<std::string> expected;
    };
    const std::string none = localizedNoneString();
    const Case cases[] = {
        {"system then user sounds",
         {{"system", "bell.oga"}, {"user", "mine.wav"}},
         {none, "---", "bell", "mine"}},
        {"no sounds at all", {}, {none, "---", "Ching"}},
        {"a sound named like the first item replaces it, as adding by title does",
         {{"system", "None.oga"}},
         {"---", "None"}},
    };
    for (const Case& c : cases) {
        // Each row starts with empty folders, or the sounds of the row before would turn up in its
        // list.
        fs::remove_all(root);
        fs::create_directories(root / "system");
        fs::create_directories(root / "user");
        for (const auto& [folder, file] : c.sounds)
            addSound(folder, file);
        QComboBox popUp;
        popUp.addItem("stale");
        fillSoundsMenu(&popUp, (root / "system").string(), (root / "user").string());
        EXPECT_EQ(items(popUp), c.expected) << c.name;
    }
}

TEST_F(VLDFillSoundsMenu, UnreadableFoldersShowAnAlertAndKeepThePopUp) {
    std::string shown;
    answerAlertsWith([&](const platform::Alert& alert) {
        shown = alert.messageText() + " / " + alert.informativeText();
        return platform::kAlertFirstButtonReturn;
    });
    QComboBox popUp;
    popUp.addItem("kept");
    fillSoundsMenu(&popUp, (root / "missing-system").string(), (root / "missing-user").string());
    // The old item survives, so the box may be emptied only once the folders have been read.
    EXPECT_EQ(items(popUp), std::vector<std::string>{"kept"});
    EXPECT_NE(shown.find("missing-system"), std::string::npos) << shown;
}
