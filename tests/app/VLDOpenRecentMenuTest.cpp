/*
 * Runs an Open Recent menu from recorded files to its click actions, on real files in a temporary
 * folder. Updating the menu has the delegate fill it, and performing an item's action either calls
 * the callback or empties the list. The second update has to follow the clearing for the menu to
 * show it.
 */
#include "app/VLDOpenRecentMenu.h"

#include "platform/RecentDocuments.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::MenuItem;

TEST(VLDOpenRecentMenu, ListsTheRecentFilesByNameThenClearsThem) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("open-recent-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (const char* name : {"a/Plan.vmdraw", "b/Plan.vmdraw", "Site.svg"}) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << "x";
    }
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    // The settings write their file as they go, so they end before the folder is taken away.
    {
        platform::UserDefaults defaults(folder / "settings.plist");
        platform::RecentDocuments recent(defaults);
        // Site.svg is noted last, so it heads the menu, and the Plan.vmdraw in b comes before the
        // one in a.
        for (const char* name : {"a/Plan.vmdraw", "b/Plan.vmdraw", "Site.svg"})
            recent.noteNewRecentDocument(folder / name, "application/octet-stream");
        std::vector<fs::path> opened;
        VLDOpenRecentMenu delegate(recent, [&opened](const fs::path& file) { opened.push_back(file); });
        platform::Ref<platform::Menu> menu = platform::make<platform::Menu>("Open Recent");
        menu->setDelegate(&delegate);

        menu->update();
        std::vector<std::string> titles;
        for (const platform::Ref<MenuItem>& item : menu->items())
            titles.push_back(item->isSeparatorItem() ? "---" : item->title());
        // Files of one name show their folders.
        EXPECT_EQ(titles, (std::vector<std::string>{
                              "Site.svg", "Plan.vmdraw \u2014 " + (folder / "b").string(),
                              "Plan.vmdraw \u2014 " + (folder / "a").string(), "---", "Clear Menu"}));
        // Item 1 is the file in b, and the callback must get its path, not the decorated title.
        menu->itemAtIndex(1)->performAction();
        EXPECT_EQ(opened, std::vector<fs::path>{folder / "b" / "Plan.vmdraw"});
        EXPECT_TRUE(menu->items().back()->isEnabled());

        menu->items().back()->performAction();
        menu->update();
        ASSERT_EQ(menu->numberOfItems(), 1u);
        EXPECT_FALSE(menu->itemAtIndex(0)->isEnabled()) << "nothing to clear";
    }
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(folder);
}
