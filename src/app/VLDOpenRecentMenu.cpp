/*
 * Rebuilds a menu from the list of recent files each time the menu asks for an update. Every entry
 * carries its own copy of the path for the opener, and a closing command empties the list.
 */
#include "app/VLDOpenRecentMenu.h"

#include "foundation/VLDLocalization.h"

#include "platform/RecentDocuments.h"

#include <algorithm>
#include <vector>

using platform::MenuItem;

namespace {

// A file's title in the menu: its name, and its folder's name after a dash when another listed file has
// the same name.
std::string titleOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& files) {
    const std::string name = file.filename().string();
    // The count includes the file itself, so 1 means the name is unique. With /a/x and /b/x
    // listed, both count 2 and the first becomes "x", a dash and "/a", the whole parent path.
    const auto sameName = std::count_if(files.begin(), files.end(), [&](const std::filesystem::path& other) {
        return other.filename() == file.filename();
    });
    if (sameName < 2)
        return name;
    return name + " \u2014 " + file.parent_path().string();
}

} // namespace

VLDOpenRecentMenu::VLDOpenRecentMenu(platform::RecentDocuments& recent, Opener open)
    : recent(recent), open(std::move(open)) {}

void VLDOpenRecentMenu::menuNeedsUpdate(platform::Menu& menu) {
    menu.removeAllItems();
    const std::vector<std::filesystem::path> files = recent.recentDocumentURLs();
    for (const std::filesystem::path& file : files) {
        // The path is captured by value because the list is local to this call; this must outlive
        // the menu's items.
        auto item = platform::make<MenuItem>(titleOf(file, files), [this, file](MenuItem&) {
            if (open)
                open(file);
        });
        item->setToolTip(file.string());
        menu.addItem(std::move(item));
    }
    if (!files.empty())
        menu.addItem(MenuItem::separatorItem());
    auto clear = platform::make<MenuItem>(localizedAppString("Clear Menu"),
                                          [this](MenuItem&) { recent.clearRecentDocuments(); });
    // The answer is fixed at fill time; the next update computes it anew.
    clear->setValidator([enabled = !files.empty()](const MenuItem&) { return enabled; });
    menu.addItem(std::move(clear));
}
