#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The recently used palette-layout files: the list (most recent first unless frozen), how many the
// submenu shows, the freeze, and the submenu with its Clear, Freeze, Remember More and Remember Fewer
// items. The list, its size and freeze live in the application settings. Main thread only.
class VLDRecentPaletteLayouts {
public:
    // The step of Remember More and Fewer, and how many entries the list keeps beyond those shown.
    static constexpr std::uint64_t kDeltaNRecentPaletteLayouts = 5;
    // The first entries carry the key equivalents Command-Option-3 to 7.
    static constexpr std::uint64_t kNPaletteLayoutMenuCommandKeys = 5;
    static constexpr std::int64_t kFirstRecentItemTag = 9718001;
    static constexpr std::int64_t kClearItemTag = 718001;
    static constexpr std::int64_t kFreezeItemTag = 718002;
    static constexpr std::int64_t kMoreItemTag = 718003;
    static constexpr std::int64_t kFewerItemTag = 718004;

    // load opens an entry and answers whether it succeeded; changed runs whenever the list, its size or
    // freeze changed, so that they are stored.
    VLDRecentPaletteLayouts(VLDAppSettings& settings, std::function<bool(const std::string& path)> load,
                            std::function<void()> changed);

    static std::optional<std::string> recentLayoutCommandKeyForIndex(std::uint64_t index);

    // Records a use of the layout file at path.
    void updateRecentPaletteLayoutsWithFilename(const std::string& path);
    // Rebuilds menu as the recent-layouts submenu.
    void prepareRecentLayoutsMenu(platform::Menu& menu);
    // The submenu's commands; index is the entry's position in the submenu.
    void recentPaletteLayoutAction(std::uint64_t index);
    void freezePaletteLayoutAction();
    void clearPaletteLayoutAction();
    void morePaletteLayoutAction();
    void fewerPaletteLayoutAction();

    // The menu the commands rebuild; none until installed.
    void setRecentLayoutsMenu(platform::Menu* menu) { submenu = menu; }
    // The title of an entry: its file name when it lies in the last layout folder, else its path with the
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
