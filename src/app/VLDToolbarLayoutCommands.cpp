/*
 * Saves the main drawing window's toolbar to a property-list file and applies such a file back to
 * a toolbar. Both ways of saving build the record first and meet in writeRecord; both ways of
 * loading meet in applyToToolbar, which is handed its toolbar so that the interactive command can
 * fix the target before its panel runs. The settings keep the last directory and file name, which
 * seed the next panel, and the hooks are told to record them after a change. A successful save
 * also enters the recent list, as does a load that asks for it.
 */
#include "app/VLDToolbarLayoutCommands.h"

#include "app/VLDAppSettings.h"
#include "app/VLDPaletteLayoutFile.h"
#include "app/VLDToolbarLayoutFile.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDShellActionRouter.h"
#include "window/VLDWindowToolbar.h"

#include "platform/SavePanel.h"
#include "platform/Sound.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

std::vector<std::string> toolbarFileTypes() {
    return {std::begin(VLDToolbarLayoutCommands::kFileTypes), std::end(VLDToolbarLayoutCommands::kFileTypes)};
}

} // namespace

// The callbacks capture this, so they hold good only while the object stays at its address. A file
// opened from the recent list loads with updateMenu false, so applyToToolbar does not enter it in
// that same list again.
VLDToolbarLayoutCommands::VLDToolbarLayoutCommands(VLDAppSettings& settings, VLDToolbarLayoutHooks& hooks)
    : settings(settings), hooks(hooks),
      recent(
          settings, [this](const std::string& path) { return loadToolbarWithFile(path, false); },
          [this] { recordDirectories(); }) {}

void VLDToolbarLayoutCommands::recordDirectories() const {
    hooks.recordPersistentOpenDirectories();
}

void VLDToolbarLayoutCommands::alert(const ErrorInfo& error) const {
    hooks.alert(error);
}

std::optional<PlistValue> VLDToolbarLayoutCommands::fillToolbarLayoutRecord() const {
    VLDWindowToolbar* toolbar = hooks.mainDrawingToolbar();
    if (!toolbar)
        return std::nullopt;
    const std::int64_t now = hooks.now();
    return VLDToolbarLayoutFile::fileDictionary(
        VLDToolbarLayoutFile::configurationWithItems(toolbar->configurationDictionary(),
                                                     toolbar->itemIdentifiers()),
        kProgramVersion, VLDPaletteLayoutFile::dateDescription(now));
}

void VLDToolbarLayoutCommands::saveToolbarLayout() {
    // Taken before the panel runs, which may leave no window in front when it closes.
    const std::optional<PlistValue> file = fillToolbarLayoutRecord();
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    panel->setAllowedFileTypes(toolbarFileTypes());
    if (settings.openToolbarsFile)
        panel->setNameFieldStringValue(*settings.openToolbarsFile);
    if (settings.openToolbarsDirectory)
        panel->setDirectory(*settings.openToolbarsDirectory);
    // A successful writeRecord has already recorded the directories, hence the early return; a
    // cancelled panel or a failed write falls through to the call below.
    if (panel->runModal() == platform::kModalResponseOK && !panel->url().empty() &&
        writeRecord(panel->url().string(), file))
        return;
    recordDirectories();
}

bool VLDToolbarLayoutCommands::saveToolbarLayoutToPath(const std::string& path) {
    return writeRecord(path, fillToolbarLayoutRecord());
}

bool VLDToolbarLayoutCommands::writeRecord(const std::string& path, const std::optional<PlistValue>& file) {
    Ref<const ErrorInfo> error;
    // The test for a missing record must come first, since *file is read right after it. In that
    // case error stays null and the general save error is shown instead.
    if (!file || !VLDToolbarLayoutFile::write(path, *file, &error)) {
        alert(error ? *error : *fileSaveError());
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the settings and the recent
    // list alone. "/a/b/Tools.plist" is kept as directory "/a/b" and file "Tools.plist".
    const std::filesystem::path saved(path);
    settings.openToolbarsDirectory = saved.parent_path().string();
    settings.openToolbarsFile = saved.filename().string();
    recent.updateWithFilename(path);
    recordDirectories();
    return true;
}

std::optional<std::string> VLDToolbarLayoutCommands::getToolbarsFile() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(true);
    panel->setAllowsMultipleSelection(true);
    panel->setAllowedFileTypes(toolbarFileTypes());
    if (settings.openToolbarsFile)
        panel->setNameFieldStringValue(*settings.openToolbarsFile);
    if (settings.openToolbarsDirectory)
        panel->setDirectory(*settings.openToolbarsDirectory);
    // Cancelling returns before the settings are touched, so the next panel opens where this one
    // did.
    if (panel->runModal() != platform::kModalResponseOK || panel->urls().empty())
        return std::nullopt;
    const std::filesystem::path chosen = panel->urls().front();
    settings.openToolbarsDirectory = chosen.parent_path().string();
    settings.openToolbarsFile = chosen.filename().string();
    recordDirectories();
    return chosen.string();
}

bool VLDToolbarLayoutCommands::loadToolbarWithFile(const std::optional<std::string>& path, bool updateMenu) {
    return applyToToolbar(path, hooks.mainDrawingToolbar(), updateMenu);
}

bool VLDToolbarLayoutCommands::applyToToolbar(const std::optional<std::string>& path,
                                              VLDWindowToolbar* toolbar, bool updateMenu) {
    Ref<const ErrorInfo> error;
    // No path, as after a cancelled panel, gives a null configuration and no error, so the branch
    // below beeps without an alert. A readable file with no toolbar to take it ends the same way.
    const PlistValue configuration = path ? VLDToolbarLayoutFile::read(*path, &error) : PlistValue();
    if (configuration.isNull() || !toolbar) {
        platform::Sound::beep();
        if (error)
            alert(*error);
        return false;
    }
    toolbar->setConfigurationFromDictionary(configuration);
    const std::vector<std::string> requested = VLDToolbarLayoutFile::requestedIdentifiers(configuration);
    // Read after the configuration is set, so that it lists what the toolbar made of it. Requested
    // a, b, x, x against shown a, b leaves 2, as a repeated identifier counts each time.
    const std::vector<std::string>& shown = toolbar->itemIdentifiers();
    const auto left =
        std::count_if(requested.begin(), requested.end(), [&shown](const std::string& identifier) {
            return std::find(shown.begin(), shown.end(), identifier) == shown.end();
        });
    // Items left out do not make the load fail: the user is told, and the method still answers
    // true and updates the recent list if asked.
    if (left > 0)
        alert(*ErrorInfo::platform(
            platform::PlatformErrorCode::propertyListRead,
            localizedAppString("Some toolbar items of the layout are unknown."),
            fmt::format(fmt::runtime(localizedAppString("Items left out: {}. The others are shown.")),
                        left)));
    // Path has a value here, because without one the configuration is null and the method has
    // already returned.
    if (updateMenu)
        recent.updateWithFilename(*path);
    return true;
}

void VLDToolbarLayoutCommands::loadToolbarLayout() {
    // Held through the panel, which may leave no window in front when it closes.
    const Ref<VLDWindowToolbar> toolbar = Ref<VLDWindowToolbar>::retaining(hooks.mainDrawingToolbar());
    const std::optional<std::string> path = getToolbarsFile();
    applyToToolbar(path, toolbar.get(), true);
}

// The actions hold commands by reference, so it must outlive their use by the router.
void installToolbarLayoutCommands(VLDShellActionRouter& router, VLDToolbarLayoutCommands& commands) {
    router.setAction("saveToolbarLayout:", [&commands] { commands.saveToolbarLayout(); });
    router.setAction("loadToolbarLayout:", [&commands] { commands.loadToolbarLayout(); });
}
