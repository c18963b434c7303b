/*
 * Checks that a file path survives the trip into a URL and back. openFile hands its URL to the
 * installed hooks, where Opener keeps it instead of opening anything, and localFileOfURL then
 * takes it apart again.
 */
#include "platform/Workspace.h"
#include "platform/URLOpenHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A file whose name holds the characters an address gives meaning to comes back whole, with the
// fragment the opener was asked for apart.
TEST(Workspace, AFileAddressKeepsItsPathAndFragmentApart) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velonmar-workspace-test";
    std::filesystem::create_directories(folder);
    // Unescaped, the # would begin the fragment and the % an escape sequence, so the path would
    // come back changed.
    const std::filesystem::path file = folder / "plan #2 at 50%.pdf";
    // The temporary stream closes at the end of this statement, so the file exists before openFile
    // looks for it.
    std::ofstream(file) << "pdf";
    struct Opener : platform::URLOpenHooks {
        std::vector<std::string> opened;
        bool openURL(const std::string& url) override {
            opened.push_back(url);
            return true;
        }
    } opener;
    std::vector<std::string>& opened = opener.opened;
    platform::installURLOpenHooks(&opener);
    struct Case {
        std::string fragment;
    };
    for (const Case& c : {Case{""}, Case{"gridPanelVelonmarA"}}) {
        opened.clear();
        ASSERT_TRUE(platform::Workspace::openFile(file, c.fragment)) << c.fragment;
        ASSERT_EQ(opened.size(), 1u);
        // The marker differs from both fragments, so the comparison holds only if localFileOfURL
        // writes the fragment.
        std::string fragment = "unset";
        const std::optional<std::filesystem::path> back =
            platform::Workspace::localFileOfURL(opened[0], &fragment);
        ASSERT_TRUE(back) << opened[0];
        EXPECT_EQ(*back, file) << opened[0];
        EXPECT_EQ(fragment, c.fragment) << opened[0];
    }
    EXPECT_FALSE(platform::Workspace::localFileOfURL("https://example.org/#top", nullptr));
    EXPECT_FALSE(platform::Workspace::openFile(folder / "missing.pdf", "top"))
        << "a missing file opens nothing";
    platform::installURLOpenHooks(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
