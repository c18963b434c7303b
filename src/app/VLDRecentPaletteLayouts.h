#pragma once

#include "app/VLDRecentLayoutFiles.h"

// The recently used palette-layout files; their first entries carry key equivalents, and a frozen full
// list takes a new file behind those.
class VLDRecentPaletteLayouts : public VLDRecentLayoutFiles {
public:
    static constexpr std::uint64_t kNPaletteLayoutMenuCommandKeys = 5;
    static constexpr std::int64_t kFirstRecentItemTag = 9718001;
    static constexpr std::int64_t kClearItemTag = 718001;
    static constexpr std::int64_t kFreezeItemTag = 718002;
    static constexpr std::int64_t kMoreItemTag = 718003;
    static constexpr std::int64_t kFewerItemTag = 718004;

    VLDRecentPaletteLayouts(VLDAppSettings& settings, std::function<bool(const std::string& path)> load,
                            std::function<void()> changed);

    static std::optional<std::string> recentLayoutCommandKeyForIndex(std::uint64_t index) {
        return commandKeyForIndex(index, kNPaletteLayoutMenuCommandKeys);
    }
};
