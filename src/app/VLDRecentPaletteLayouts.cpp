/*
 * Sets up the shared recent-files logic for palette layouts by passing it a filled-in kind. The
 * values are positional and must follow the field order of RecentLayoutFilesKind; five keyed
 * entries give the keys "3" to "7".
 */
#include "app/VLDRecentPaletteLayouts.h"

#include "app/VLDAppSettings.h"

VLDRecentPaletteLayouts::VLDRecentPaletteLayouts(VLDAppSettings& settings,
                                                 std::function<bool(const std::string&)> load,
                                                 std::function<void()> changed)
    : VLDRecentLayoutFiles({&VLDAppSettings::recentPaletteLayouts, &VLDAppSettings::nRecentPaletteLayouts,
                            &VLDAppSettings::freezePaletteLayoutsMenu, &VLDAppSettings::openPalettesDirectory,
                            kNPaletteLayoutMenuCommandKeys, false, kFirstRecentItemTag, kClearItemTag,
                            kFreezeItemTag, kMoreItemTag, kFewerItemTag},
                           settings, std::move(load), std::move(changed)) {}
