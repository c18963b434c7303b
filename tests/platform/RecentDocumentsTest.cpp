#include "platform/RecentDocuments.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::RecentDocuments;

namespace {

class RecentDocumentsTest : public ::testing::Test {
protected:
    RecentDocumentsTest() { setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1); }
    ~RecentDocumentsTest() override { unsetenv("XDG_DATA_HOME"); }
    fs::path file(const std::string& name) const {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Made empty before the settings and taken away after them: the settings write their file as they go.
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("recent-documents-" + std::to_string(::getpid()));
        Folder() {
            fs::remove_all(path);
            fs::create_directories(path);
        }
        ~Folder() { fs::remove_all(path); }
    } made;
    const fs::path folder = made.path;
    platform::UserDefaults defaults{folder / "settings.plist"};
    RecentDocuments recent{defaults};
};

TEST_F(RecentDocumentsTest, TheNewestComesFirstOnceAndTheListKeepsTenExistingFiles) {
    for (int i = 0; i < 12; ++i)
        recent.noteNewRecentDocument(file("plan" + std::to_string(i) + ".vmdraw"),
                                     "application/x-velonmar-drawing");
    recent.noteNewRecentDocument(folder / "plan5.vmdraw", "application/x-velonmar-drawing");
    std::vector<fs::path> listed = recent.recentDocumentURLs();
    ASSERT_EQ(listed.size(), RecentDocuments::kMaxDocuments);
    EXPECT_EQ(listed.front(), folder / "plan5.vmdraw");
    EXPECT_EQ(listed[1], folder / "plan11.vmdraw");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), folder / "plan5.vmdraw"), 1);
    // A file that went away is not offered.
    fs::remove(folder / "plan11.vmdraw");
    listed = recent.recentDocumentURLs();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), folder / "plan11.vmdraw"), listed.end());
    // Kept in the settings, so a new run finds them.
    EXPECT_EQ(RecentDocuments(defaults).recentDocumentURLs(), listed);
    recent.clearRecentDocuments();
    EXPECT_TRUE(recent.recentDocumentURLs().empty());
}

TEST_F(RecentDocumentsTest, TheDesktopListGetsOneEntryPerFileAndKeepsWhatOtherProgramsWrote) {
    const fs::path plan = file("Plan & Section ü.vmdraw");
    recent.noteNewRecentDocument(plan, "application/x-velonmar-drawing");
    const fs::path list = folder / "data" / "recently-used.xbel";
    const std::string made = contents(list);
    EXPECT_NE(made.find("<xbel version=\"1.0\""), std::string::npos) << made;
    const std::string uri = "file://" + folder.string() + "/Plan%20%26%20Section%20%C3%BC.vmdraw";
    EXPECT_NE(made.find("href=\"" + uri + "\""), std::string::npos) << made;
    EXPECT_NE(made.find("<mime:mime-type type=\"application/x-velonmar-drawing\"/>"), std::string::npos);

    // Another program's entries stay; ours is refreshed rather than doubled.
    const std::string other =
        "<bookmark href=\"file:///home/someone/notes.txt\" added=\"2020-01-01T00:00:00Z\"/>";
    std::string withOther = made;
    withOther.insert(withOther.find("</xbel>"), other + "\n");
    std::ofstream(list, std::ios::trunc) << withOther;
    ASSERT_TRUE(RecentDocuments::addToDesktopList(list, plan, "application/x-velonmar-drawing", 1893456000));
    const std::string again = contents(list);
    EXPECT_NE(again.find(other), std::string::npos);
    EXPECT_EQ(again.find("href=\"" + uri), again.rfind("href=\"" + uri)) << again;
    EXPECT_NE(again.find("modified=\"2030-01-01T00:00:00Z\""), std::string::npos) << again;

    // A file that is no list is left alone.
    std::ofstream(list, std::ios::trunc) << "not a list";
    EXPECT_FALSE(RecentDocuments::addToDesktopList(list, plan, "application/x-velonmar-drawing", 0));
    EXPECT_EQ(contents(list), "not a list");
}

} // namespace
