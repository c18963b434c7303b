/*
 * Maintains a list of layout file paths and builds a submenu from it. The kind's member pointers
 * select which settings fields hold the list, count, freeze and folder, so one implementation
 * serves several lists. Commands change those fields and then go through rebuild, which refreshes
 * the installed submenu and runs the changed callback. Menu items refer to entries by position, so
 * a changed list needs a new build before its items are used again.
 */
#include "app/VLDRecentLayoutFiles.h"

#include "app/VLDAppSettings.h"
#include "foundation/VLDLocalization.h"

#include "platform/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using platform::Menu;
using platform::MenuItem;

VLDRecentLayoutFiles::VLDRecentLayoutFiles(const RecentLayoutFilesKind& kind, VLDAppSettings& settings,
                                           std::function<bool(const std::string&)> load,
                                           std::function<void()> changed)
    : kind(kind), settings(settings), load(std::move(load)), changed(std::move(changed)) {}

std::optional<std::string> VLDRecentLayoutFiles::commandKeyForIndex(std::uint64_t index,
                                                                    std::uint64_t keyedEntries) {
    if (index >= keyedEntries)
        return std::nullopt;
    // Index 0 gives "3" and index 4 gives "7"; the result stays a digit only while keyedEntries is
    // at most 7.
    return std::string(1, static_cast<char>('3' + index));
}

std::uint64_t VLDRecentLayoutFiles::shownCount() const {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(settings.*kind.shownCount, 0));
}

void VLDRecentLayoutFiles::updateWithFilename(const std::string& path) {
    std::vector<std::string>& entries = list();
    const std::uint64_t n = shownCount();
    const std::uint64_t limit = n + kDeltaNRecent;
    const auto found = std::find(entries.begin(), entries.end(), path);
    // A reused path moves to the front. With 10 shown the limit is 15: a new path arriving at 15
    // entries drops the last one first, so the size stays 15.
    if (!frozen()) {
        if (found != entries.end())
            entries.erase(found);
        if (!entries.empty() && entries.size() >= limit)
            entries.pop_back();
        entries.insert(entries.begin(), path);
    } else if (found == entries.end()) {
        // While frozen, a path already listed keeps its place, and a new one is appended as long
        // as it lands among the shown entries.
        if (entries.size() < n) {
            // The new path goes in at index keyedEntries. With 5 keyed entries that is index 5,
            // which is shown only if more than 5 entries are, hence the test on n.
            entries.push_back(path);
        } else if (kind.keyedEntries > 0 && n > kDeltaNRecent) {
            if (entries.size() >= limit)
                entries.pop_back();
            // Behind the entries that carry key equivalents, which a frozen list keeps in place.
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min<std::uint64_t>(kind.keyedEntries, entries.size())),
                           path);
        }
    }
    rebuild();
}

void VLDRecentLayoutFiles::rebuild() {
    if (submenu)
        buildMenu(*submenu);
    if (changed)
        changed();
}

std::string VLDRecentLayoutFiles::titleForEntry(const std::string& path) const {
    const std::filesystem::path entry(path);
    const std::optional<std::string>& folder = settings.*kind.folder;
    // The paths are compared as text, without asking the file system, so a link to the folder does
    // not match.
    if (folder && entry.parent_path() == std::filesystem::path(*folder))
        return entry.stem().string();
    std::string shown = (entry.parent_path() / entry.stem()).string();
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home ? home : "";
    // The slash keeps a sibling folder from matching: with home "/home/a", "/home/a/Sets/Big.x"
    // becomes "~/Sets/Big", but "/home/ab/Big.x" keeps its full path.
    if (!homeFolder.empty() && shown.starts_with(homeFolder + "/"))
        shown = "~" + shown.substr(homeFolder.size());
    return shown;
}

void VLDRecentLayoutFiles::prepareMenu(Menu& menu) {
    buildMenu(menu);
    if (kind.storesOnEveryMenuBuild && changed)
        changed();
}

void VLDRecentLayoutFiles::buildMenu(Menu& menu) {
    menu.removeAllItems();
    // The enabled states are set by hand below, so the menu must not work them out itself.
    menu.setAutoenablesItems(false);
    const std::vector<std::string>& entries = list();
    const std::uint64_t count = std::min<std::uint64_t>(entries.size(), shownCount());
    for (std::uint64_t i = 0; i < count; ++i) {
        // The item captures this object and a position, so the object must outlive the menu's
        // items.
        auto item =
            platform::make<MenuItem>(titleForEntry(entries[i]), [this, i](MenuItem&) { recentAction(i); });
        item->setTag(kind.firstRecentItemTag + static_cast<std::int64_t>(i));
        item->setEnabled(true);
        if (const std::optional<std::string> key = commandKeyForIndex(i, kind.keyedEntries)) {
            item->setKeyEquivalent(*key);
            item->setKeyEquivalentModifierMask(platform::kCommandKeyFlag | platform::kOptionKeyFlag);
        }
        menu.addItem(std::move(item));
    }
    menu.addItem(MenuItem::separatorItem());
    struct Command {
        const char* title;
        std::int64_t tag;
        void (VLDRecentLayoutFiles::*action)();
        bool enabled;
    };
    const bool isFrozen = frozen();
    const Command commands[] = {
        {"Clear Menu", kind.clearItemTag, &VLDRecentLayoutFiles::clearAction, !isFrozen && !entries.empty()},
        {"Freeze Menu", kind.freezeItemTag, &VLDRecentLayoutFiles::freezeAction, !entries.empty()},
        {"Remember More", kind.moreItemTag, &VLDRecentLayoutFiles::moreAction, true},
        {"Remember Fewer", kind.fewerItemTag, &VLDRecentLayoutFiles::fewerAction,
         shownCount() > kDeltaNRecent},
    };
    for (const Command& command : commands) {
        auto item =
            platform::make<MenuItem>(localizedAppString(command.title),
                                     [this, action = command.action](MenuItem&) { (this->*action)(); });
        item->setTag(command.tag);
        item->setEnabled(command.enabled);
        if (command.tag == kind.freezeItemTag)
            item->setState(isFrozen ? platform::ControlState::on : platform::ControlState::off);
        menu.addItem(std::move(item));
    }
}

bool openRecentEntry(std::vector<std::string>& list, std::uint64_t index,
                     const std::function<bool(const std::string&)>& load) {
    if (index >= list.size())
        return false;
    // A copy, since load may change the list and leave a reference into it dangling. With no load
    // function the entry counts as failed.
    const std::string path = list[index];
    if (load && load(path))
        return false;
    // A file that no longer loads drops out; the load may have changed the list meanwhile.
    if (index < list.size() && list[index] == path)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void VLDRecentLayoutFiles::recentAction(std::uint64_t index) {
    if (openRecentEntry(list(), index, load))
        rebuild();
}

void VLDRecentLayoutFiles::freezeAction() {
    settings.*kind.frozen = !frozen();
    rebuild();
}

void VLDRecentLayoutFiles::clearAction() {
    list().clear();
    settings.*kind.frozen = false;
    rebuild();
}

void VLDRecentLayoutFiles::moreAction() {
    // Entries kept beyond the shown ones appear at once: going from 10 to 15 shown reveals up to
    // five already in the list.
    settings.*kind.shownCount += static_cast<std::int64_t>(kDeltaNRecent);
    rebuild();
}

void VLDRecentLayoutFiles::fewerAction() {
    // Lowers only the count, from 10 to 5 but no further from there; the list itself is not
    // shortened here.
    if (shownCount() > kDeltaNRecent)
        settings.*kind.shownCount -= static_cast<std::int64_t>(kDeltaNRecent);
    rebuild();
}
