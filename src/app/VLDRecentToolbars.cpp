/*
 * Sets up the shared recent-files logic for toolbars through a positional kind. Zero keyed entries
 * turns off the insertion into a full frozen list, and true makes prepareMenu run the changed
 * callback.
 */
#include "app/VLDRecentToolbars.h"

#include "app/VLDAppSettings.h"

VLDRecentToolbars::VLDRecentToolbars(VLDAppSettings& settings, std::function<bool(const std::string&)> load,
                                     std::function<void()> changed)
    : VLDRecentLayoutFiles({&VLDAppSettings::recentToolbars, &VLDAppSettings::nRecentToolbars,
                            &VLDAppSettings::freezeToolbarsMenu, &VLDAppSettings::openToolbarsDirectory, 0,
                            true, kFirstRecentItemTag, kClearItemTag, kFreezeItemTag, kMoreItemTag,
                            kFewerItemTag},
                           settings, std::move(load), std::move(changed)) {}
