#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Menu;
} // namespace platform
struct VLDAppSettings;

// Opens entry index of a recent-files list through load. An entry that no longer loads drops out of the
// list. Answers whether the list changed and its menu must be built again: not for an index past the end
// or an entry that loaded.
bool openRecentEntry(std::vector<std::string>& list, std::uint64_t index,
                     const std::function<bool(const std::string&)>& load);

// Where one kind of recent layout file keeps its list in the application settings, and how its submenu
// differs from the other kinds'.
struct RecentLayoutFilesKind {
    std::vector<std::string> VLDAppSettings::*list;
    std::int64_t VLDAppSettings::*shownCount;
    bool VLDAppSettings::*frozen;
    // The folder whose files are titled by their name alone.
    std::optional<std::string> VLDAppSettings::*folder;
    // How many first entries carry the key equivalents Command-Option-3 onwards. A frozen full list takes
    // a new file behind them; without keyed entries it takes no new file at all.
    std::uint64_t keyedEntries;
    // Whether every build of the submenu stores the list, its size and freeze.
    bool storesOnEveryMenuBuild;
    std::int64_t firstRecentItemTag;
    std::int64_t clearItemTag;
    std::int64_t freezeItemTag;
    std::int64_t moreItemTag;
    std::int64_t fewerItemTag;
};

// The recently used layout files of one kind: the list (most recent first unless frozen), how many the
// submenu shows, the freeze, and the submenu with its Clear, Freeze, Remember More and Remember Fewer
// items. The list, its size and freeze live in the application settings. Main thread only.
class VLDRecentLayoutFiles {
public:
    // The step of Remember More and Fewer, and how many entries the list keeps beyond those shown.
    static constexpr std::uint64_t kDeltaNRecent = 5;

    // load opens an entry and answers whether it succeeded; changed runs whenever the list, its size or
    // freeze changed, so that they are stored.
    VLDRecentLayoutFiles(const RecentLayoutFilesKind& kind, VLDAppSettings& settings,
                         std::function<bool(const std::string& path)> load, std::function<void()> changed);

    // The key equivalent of entry index when the first keyedEntries carry one.
    static std::optional<std::string> commandKeyForIndex(std::uint64_t index, std::uint64_t keyedEntries);

    // Records a use of the layout file at path.
    void updateWithFilename(const std::string& path);
    // Rebuilds menu as the recent-files submenu.
    void prepareMenu(platform::Menu& menu);
    // The submenu's commands; index is the entry's position in the submenu.
    void recentAction(std::uint64_t index);
    void freezeAction();
    void clearAction();
    void moreAction();
    void fewerAction();

    // The menu the commands rebuild; none until installed.
    void setMenu(platform::Menu* menu) { submenu = menu; }
    // The title of an entry: its file name when it lies in the kind's last folder, else its path with the
    // home folder as "~"; without the extension either way.
    std::string titleForEntry(const std::string& path) const;

private:
    std::uint64_t shownCount() const;
    std::vector<std::string>& list() const { return settings.*kind.list; }
    bool frozen() const { return settings.*kind.frozen; }
    void buildMenu(platform::Menu& menu);
    void rebuild();

    RecentLayoutFilesKind kind;
    VLDAppSettings& settings;
    std::function<bool(const std::string&)> load;
    std::function<void()> changed;
    platform::Menu* submenu = nullptr;
};
