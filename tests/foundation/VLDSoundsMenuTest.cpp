/*
 * Builds real folders in the temporary directory and checks the list of sound titles made from a
 * system and a user folder. One readable folder is enough for success; with neither readable the
 * call fails, reports the system folder and leaves the caller's list alone.
 */
#include "foundation/VLDSoundsMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch folder holding a system and a user sounds folder, removed afterwards.
class VLDSoundsMenu : public ::testing::Test {
public: // the table's folder makers call in from outside
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the removal
        // that follows clears what an aborted run under the same id left behind.
        root = fs::temp_directory_path() / ("vld-sounds-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Repeated calls with one name would add to the same folder, so the table gives its rows
    // folder names of their own.
    std::string folder(const char* name, std::initializer_list<const char*> files,
                       std::initializer_list<const char*> subfolders = {}) {
        const fs::path path = root / name;
        fs::create_directories(path);
        for (const char* file : files)
            std::ofstream(path / file) << "RIFF";
        for (const char* sub : subfolders)
            fs::create_directories(path / sub);
        return path.string();
    }
    // Gives a path that is not created, which serves as an unreadable folder.
    std::string missing(const char* name) { return (root / name).string(); }

    fs::path root;
};

} // namespace

TEST_F(VLDSoundsMenu, Titles) {
    struct Case {
        const char* name;
        std::function<std::string(VLDSoundsMenu&)> system;
        std::function<std::string(VLDSoundsMenu&)> user;
        std::vector<std::string> expected;
    };
    // Titles are sorted within a folder, and the last extension alone is dropped, so my.chime.wav
    // gives my.chime. The fallback depends on the names found before subfolders are left out: no
    // names give Ching, but folders holding nothing but subfolders give an empty list.
    const Case cases[] = {
        {"system then user, extensions dropped, folders left out",
         [](auto& t) {
             return t.folder("s1", {"bell.oga", "alarm.oga"}, {"stereo.d"});
         },
         [](auto& t) { return t.folder("u1", {"my.chime.wav"}); },
         {"alarm", "bell", "my.chime"}},
        {"a sound in both folders is listed once, at its later place",
         [](auto& t) {
             return t.folder("s2", {"bell.oga", "click.oga"});
         },
         [](auto& t) { return t.folder("u2", {"bell.wav"}); },
         {"click", "bell"}},
        {"an unreadable user folder leaves the system's sounds",
         [](auto& t) { return t.folder("s3", {"bell.oga"}); },
         [](auto& t) { return t.missing("u3"); },
         {"bell"}},
        {"an unreadable system folder leaves the user's sounds",
         [](auto& t) { return t.missing("s4"); },
         [](auto& t) { return t.folder("u4", {"mine.oga"}); },
         {"mine"}},
        {"no names at all give the fallback sound",
         [](auto& t) { return t.folder("s5", {}); },
         [](auto& t) { return t.missing("u5"); },
         {"Ching"}},
        {"names that are all folders give no sounds and no fallback",
         [](auto& t) {
             return t.folder("s6", {}, {"a", "b"});
         },
         [](auto& t) { return t.folder("u6", {}); },
         {}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone after success, even in the case that expects no titles.
        std::vector<std::string> titles = {"stale"};
        platform::Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(soundsMenuTitles(c.system(*this), c.user(*this), &titles, &error)) << c.name;
        EXPECT_FALSE(error) << c.name;
        EXPECT_EQ(titles, c.expected) << c.name;
    }
}

TEST_F(VLDSoundsMenu, BothFoldersUnreadableReportsTheSystemFolder) {
    std::vector<std::string> titles = {"kept"};
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(soundsMenuTitles(missing("system"), missing("user"), &titles, &error));
    ASSERT_TRUE(error);
    // Both folders fail here, so the user folder's failure must not replace the one reported for
    // the system folder.
    EXPECT_NE(error->failureReason().find(missing("system")), std::string::npos);
    EXPECT_EQ(titles, std::vector<std::string>{"kept"}) << "the pop-up is left as it was";
}
