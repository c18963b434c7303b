#include "app/VLDRecentPaletteLayouts.h"

#include "app/VLDAppSettings.h"
#include "foundation/VLDLocalization.h"

#include "platform/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using platform::Menu;
using platform::MenuItem;

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

} // namespace

VLDRecentPaletteLayouts::VLDRecentPaletteLayouts(VLDAppSettings& settings,
                                                 std::function<bool(const std::string&)> load,
                                                 std::function<void()> changed)
    : settings(settings), load(std::move(load)), changed(std::move(changed)) {}

std::optional<std::string> VLDRecentPaletteLayouts::recentLayoutCommandKeyForIndex(std::uint64_t index) {
    if (index >= kNPaletteLayoutMenuCommandKeys)
        return std::nullopt;
    return std::string(1, static_cast<char>('3' + index));
}

std::uint64_t VLDRecentPaletteLayouts::shownCount() const {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(settings.nRecentPaletteLayouts, 0));
}

void VLDRecentPaletteLayouts::updateRecentPaletteLayoutsWithFilename(const std::string& path) {
    std::vector<std::string>& list = settings.recentPaletteLayouts;
    const std::uint64_t n = shownCount();
    const std::uint64_t limit = n + kDeltaNRecentPaletteLayouts;
    const auto found = std::find(list.begin(), list.end(), path);
    if (!settings.freezePaletteLayoutsMenu) {
        if (found != list.end())
            list.erase(found);
        if (!list.empty() && list.size() >= limit)
            list.pop_back();
        list.insert(list.begin(), path);
    } else if (found == list.end()) {
        if (list.size() < n) {
            list.push_back(path);
        } else if (n > kDeltaNRecentPaletteLayouts) {
            if (list.size() >= limit)
                list.pop_back();
            // Behind the entries that carry key equivalents, which a frozen list keeps in place.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(
                                           kNPaletteLayoutMenuCommandKeys, list.size())),
                        path);
        }
    }
    rebuild();
}

void VLDRecentPaletteLayouts::rebuild() {
    if (submenu)
        prepareRecentLayoutsMenu(*submenu);
    if (changed)
        changed();
}

std::string VLDRecentPaletteLayouts::titleForEntry(const std::string& path) const {
    const std::filesystem::path entry(path);
    if (settings.openPalettesDirectory &&
        entry.parent_path() == std::filesystem::path(*settings.openPalettesDirectory))
        return entry.stem().string();
    std::string shown = (entry.parent_path() / entry.stem()).string();
    const std::string home = homeFolder();
    if (!home.empty() && shown.starts_with(home + "/"))
        shown = "~" + shown.substr(home.size());
    return shown;
}

void VLDRecentPaletteLayouts::prepareRecentLayoutsMenu(Menu& menu) {
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const std::vector<std::string>& list = settings.recentPaletteLayouts;
    const std::uint64_t count = std::min<std::uint64_t>(list.size(), shownCount());
    for (std::uint64_t i = 0; i < count; ++i) {
        auto item = platform::make<MenuItem>(titleForEntry(list[i]),
                                             [this, i](MenuItem&) { recentPaletteLayoutAction(i); });
        item->setTag(kFirstRecentItemTag + static_cast<std::int64_t>(i));
        item->setEnabled(true);
        if (const std::optional<std::string> key = recentLayoutCommandKeyForIndex(i)) {
            item->setKeyEquivalent(*key);
            item->setKeyEquivalentModifierMask(platform::kCommandKeyFlag | platform::kOptionKeyFlag);
        }
        menu.addItem(std::move(item));
    }
    menu.addItem(MenuItem::separatorItem());
    struct Command {
        const char* title;
        std::int64_t tag;
        void (VLDRecentPaletteLayouts::*action)();
        bool enabled;
    };
    const bool frozen = settings.freezePaletteLayoutsMenu;
    const Command commands[] = {
        {"Clear Menu", kClearItemTag, &VLDRecentPaletteLayouts::clearPaletteLayoutAction,
         !frozen && !list.empty()},
        {"Freeze Menu", kFreezeItemTag, &VLDRecentPaletteLayouts::freezePaletteLayoutAction, !list.empty()},
        {"Remember More", kMoreItemTag, &VLDRecentPaletteLayouts::morePaletteLayoutAction, true},
        {"Remember Fewer", kFewerItemTag, &VLDRecentPaletteLayouts::fewerPaletteLayoutAction,
         shownCount() > kDeltaNRecentPaletteLayouts},
    };
    for (const Command& command : commands) {
        auto item =
            platform::make<MenuItem>(localizedAppString(command.title),
                                     [this, action = command.action](MenuItem&) { (this->*action)(); });
        item->setTag(command.tag);
        item->setEnabled(command.enabled);
        if (command.tag == kFreezeItemTag)
            item->setState(frozen ? platform::ControlState::on : platform::ControlState::off);
        menu.addItem(std::move(item));
    }
}

bool openRecentEntry(std::vector<std::string>& list, std::uint64_t index,
                     const std::function<bool(const std::string&)>& load) {
    if (index >= list.size())
        return false;
    const std::string path = list[index];
    if (load && load(path))
        return false;
    // A file that no longer loads drops out; the load may have changed the list meanwhile.
    if (index < list.size() && list[index] == path)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void VLDRecentPaletteLayouts::recentPaletteLayoutAction(std::uint64_t index) {
    if (openRecentEntry(settings.recentPaletteLayouts, index, load))
        rebuild();
}

void VLDRecentPaletteLayouts::freezePaletteLayoutAction() {
    settings.freezePaletteLayoutsMenu = !settings.freezePaletteLayoutsMenu;
    rebuild();
}

void VLDRecentPaletteLayouts::clearPaletteLayoutAction() {
    settings.recentPaletteLayouts.clear();
    settings.freezePaletteLayoutsMenu = false;
    rebuild();
}

void VLDRecentPaletteLayouts::morePaletteLayoutAction() {
    settings.nRecentPaletteLayouts += static_cast<std::int64_t>(kDeltaNRecentPaletteLayouts);
    rebuild();
}

void VLDRecentPaletteLayouts::fewerPaletteLayoutAction() {
    if (shownCount() > kDeltaNRecentPaletteLayouts)
        settings.nRecentPaletteLayouts -= static_cast<std::int64_t>(kDeltaNRecentPaletteLayouts);
    rebuild();
}
