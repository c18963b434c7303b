#pragma once

#include "app/VLDRecentLayoutFiles.h"

// The recently used toolbar-layout files. Unlike the palette layouts, a frozen full list takes no new file
// at all, no entry has a key equivalent, and every build of the submenu stores the settings.
class VLDRecentToolbars : public VLDRecentLayoutFiles {
public:
    static constexpr std::int64_t kFirstRecentItemTag = 9724001;
    static constexpr std::int64_t kClearItemTag = 724001;
    static constexpr std::int64_t kFreezeItemTag = 724002;
    static constexpr std::int64_t kMoreItemTag = 724003;
    static constexpr std::int64_t kFewerItemTag = 724004;

    VLDRecentToolbars(VLDAppSettings& settings, std::function<bool(const std::string& path)> load,
                      std::function<void()> changed);
};
