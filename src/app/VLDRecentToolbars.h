#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Menu;
} // namespace platform
struct VLDAppSettings;

// The recently used toolbar-layout files: the list (most recent first unless frozen), how many the
// submenu shows, the freeze, and the submenu with its Clear, Freeze, Remember More and Remember Fewer
// items. The list, its size and freeze live in the application settings. Unlike the palette layouts, a
// frozen full list takes no new file at all, and no entry has a key equivalent. Main thread only.
class VLDRecentToolbars {
public:
    // The step of Remember More and Fewer, and how many entries the list keeps beyond those shown.
    static constexpr std::uint64_t kDeltaNRecentToolbars = 5;
    static constexpr std::int64_t kFirstRecentItemTag = 9724001;
    static constexpr std::int64_t kClearItemTag = 724001;
    static constexpr std::int64_t kFreezeItemTag = 724002;
    static constexpr std::int64_t kMoreItemTag = 724003;
    static constexpr std::int64_t kFewerItemTag = 724004;

    // load applies an entry and answers whether it succeeded; changed runs after every rebuild of the
    // submenu, so that the list, its size and freeze are stored.
    VLDRecentToolbars(VLDAppSettings& settings, std::function<bool(const std::string& path)> load,
                      std::function<void()> changed);

    void updateRecentToolbarsWithFilename(const std::string& path);
    void prepareRecentToolbarsMenu(platform::Menu& menu);
    // The submenu's commands; index is the entry's position in the submenu.
    void recentToolbarsAction(std::uint64_t index);
    void freezeToolbarsAction();
    void clearToolbarsAction();
    void moreToolbarsAction();
    void fewerToolbarsAction();

    // The menu the commands rebuild; none until installed.
    void setRecentToolbarsMenu(platform::Menu* menu) { submenu = menu; }
    // The title of an entry: its file name when it lies in the last toolbar folder, else its path with the
    // home folder as "~"; without the extension either way.
    std::string titleForEntry(const std::string& path) const;

private:
    std::uint64_t shownCount() const;
    void rebuild();

    VLDAppSettings& settings;
    std::function<bool(const std::string&)> load;
    std::function<void()> changed;
    platform::Menu* submenu = nullptr;
};
