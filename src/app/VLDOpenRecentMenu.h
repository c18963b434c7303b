#pragma once

#include "platform/Menu.h"

#include <filesystem>
#include <functional>

namespace platform {
class RecentDocuments;
}

// File ▸ Open Recent: the files the user opened or saved last, newest first, each titled with its
// name (and its folder when two share a name), then "Clear Menu". Filled each time it opens.
class VLDOpenRecentMenu : public platform::MenuDelegate {
public:
    using Opener = std::function<void(const std::filesystem::path&)>;

    VLDOpenRecentMenu(platform::RecentDocuments& recent, Opener open);
    void menuNeedsUpdate(platform::Menu& menu) override;

private:
    platform::RecentDocuments& recent;
    Opener open;
};
