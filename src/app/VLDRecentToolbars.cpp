#include "app/VLDRecentToolbars.h"

#include "app/VLDAppSettings.h"
#include "app/VLDRecentPaletteLayouts.h"
#include "foundation/VLDLocalization.h"

#include "platform/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using platform::Menu;
using platform::MenuItem;

VLDRecentToolbars::VLDRecentToolbars(VLDAppSettings& settings, std::function<bool(const std::string&)> load,
                                     std::function<void()> changed)
    : settings(settings), load(std::move(load)), changed(std::move(changed)) {}

std::uint64_t VLDRecentToolbars::shownCount() const {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(settings.nRecentToolbars, 0));
}

void VLDRecentToolbars::updateRecentToolbarsWithFilename(const std::string& path) {
    std::vector<std::string>& list = settings.recentToolbars;
    const std::uint64_t n = shownCount();
    const auto found = std::find(list.begin(), list.end(), path);
    if (!settings.freezeToolbarsMenu) {
        if (found != list.end())
            list.erase(found);
        if (!list.empty() && list.size() >= n + kDeltaNRecentToolbars)
            list.pop_back();
        list.insert(list.begin(), path);
    } else if (found == list.end() && list.size() < n) {
        list.push_back(path);
    }
    rebuild();
}

void VLDRecentToolbars::rebuild() {
    if (submenu)
        prepareRecentToolbarsMenu(*submenu);
    else if (changed)
        changed();
}

std::string VLDRecentToolbars::titleForEntry(const std::string& path) const {
    const std::filesystem::path entry(path);
    if (settings.openToolbarsDirectory &&
        entry.parent_path() == std::filesystem::path(*settings.openToolbarsDirectory))
        return entry.stem().string();
    std::string shown = (entry.parent_path() / entry.stem()).string();
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home ? home : "";
    if (!homeFolder.empty() && shown.starts_with(homeFolder + "/"))
        shown = "~" + shown.substr(homeFolder.size());
    return shown;
}

void VLDRecentToolbars::prepareRecentToolbarsMenu(Menu& menu) {
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const std::vector<std::string>& list = settings.recentToolbars;
    const std::uint64_t count = std::min<std::uint64_t>(list.size(), shownCount());
    for (std::uint64_t i = 0; i < count; ++i) {
        auto item = platform::make<MenuItem>(titleForEntry(list[i]),
                                             [this, i](MenuItem&) { recentToolbarsAction(i); });
        item->setTag(kFirstRecentItemTag + static_cast<std::int64_t>(i));
        item->setEnabled(true);
        menu.addItem(std::move(item));
    }
    menu.addItem(MenuItem::separatorItem());
    struct Command {
        const char* title;
        std::int64_t tag;
        void (VLDRecentToolbars::*action)();
        bool enabled;
    };
    const bool frozen = settings.freezeToolbarsMenu;
    const Command commands[] = {
        {"Clear Menu", kClearItemTag, &VLDRecentToolbars::clearToolbarsAction, !frozen && !list.empty()},
        {"Freeze Menu", kFreezeItemTag, &VLDRecentToolbars::freezeToolbarsAction, !list.empty()},
        {"Remember More", kMoreItemTag, &VLDRecentToolbars::moreToolbarsAction, true},
        {"Remember Fewer", kFewerItemTag, &VLDRecentToolbars::fewerToolbarsAction,
         shownCount() > kDeltaNRecentToolbars},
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
    // Every rebuild stores the toolbar settings.
    if (changed)
        changed();
}

void VLDRecentToolbars::recentToolbarsAction(std::uint64_t index) {
    if (openRecentEntry(settings.recentToolbars, index, load))
        rebuild();
}

void VLDRecentToolbars::freezeToolbarsAction() {
    settings.freezeToolbarsMenu = !settings.freezeToolbarsMenu;
    rebuild();
}

void VLDRecentToolbars::clearToolbarsAction() {
    settings.recentToolbars.clear();
    settings.freezeToolbarsMenu = false;
    rebuild();
}

void VLDRecentToolbars::moreToolbarsAction() {
    settings.nRecentToolbars += static_cast<std::int64_t>(kDeltaNRecentToolbars);
    rebuild();
}

void VLDRecentToolbars::fewerToolbarsAction() {
    if (shownCount() > kDeltaNRecentToolbars)
        settings.nRecentToolbars -= static_cast<std::int64_t>(kDeltaNRecentToolbars);
    rebuild();
}
