/*
 * Turns the live palette arrangement into a property list and back, and ties that to files, file
 * panels and the hide toggle. Capturing asks VLDPaletteOrder for the stacked panels and
 * VLDPanelArrangement for their states; applying runs the other way through applyLayout, which the
 * load and hide commands share. The settings carry the last folder and file name from one file
 * panel to the next, and the hidden member holds the layout put aside while the palettes are
 * hidden.
 */
#include "app/VLDPaletteLayoutCommands.h"

#include "app/VLDAppSettings.h"
#include "app/VLDPaletteLayoutFile.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"

#include "platform/SavePanel.h"
#include "platform/Sound.h"

#include <filesystem>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

std::vector<std::string> layoutFileTypes() {
    return {std::begin(VLDPaletteLayoutFile::kFileTypes), std::end(VLDPaletteLayoutFile::kFileTypes)};
}

} // namespace

// The recent list loads through loadPalettesLayoutWithFile with updateMenu false, so opening one
// of its entries does not update the list from inside its own callback. Both callbacks capture
// this, so the object must stay at its address while recent can call them. In the second, this->
// picks the member, since the constructor's parameter has the same name.
VLDPaletteLayoutCommands::VLDPaletteLayoutCommands(VLDPaletteOrder& order, VLDPanelArrangement& arrangement,
                                                   VLDAppSettings& settings, VLDPaletteLayoutHooks& hooks)
    : order(order), arrangement(arrangement), settings(settings), hooks(hooks),
      recent(
          settings, [this](const std::string& path) { return loadPalettesLayoutWithFile(path, false); },
          [this] { this->hooks.recordPersistentOpenDirectories(); }) {}

PlistValue VLDPaletteLayoutCommands::capturedLayout() {
    platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    arrangement.grabPanelStatesWithPanelOrderArray(*record, order.panelOrderArray());
    return record->propertyListPalettesLayout();
}

// The record is a fresh one, so nothing from an earlier layout mixes in. setPalettesLayout returns
// the windows sorted by their stored order, which is the front-to-back order the stacking expects.
// The hook comes last, so what it records includes the new stacking.
void VLDPaletteLayoutCommands::applyLayout(const PlistValue& layout) {
    platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    record->loadPropertyListPalettesLayout(layout);
    order.orderPanelsWithWindowArray(arrangement.setPalettesLayout(*record));
    hooks.panelsRearranged();
}

void VLDPaletteLayoutCommands::savePalettesLayout() {
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    panel->setAllowedFileTypes(layoutFileTypes());
    if (settings.openPalettesFile)
        panel->setNameFieldStringValue(*settings.openPalettesFile);
    if (settings.openPalettesDirectory)
        panel->setDirectory(*settings.openPalettesDirectory);
    if (panel->runModal() == platform::kModalResponseOK && !panel->url().empty())
        savePalettesLayoutToPath(panel->url().string());
    // Runs after a cancelled panel and a failed write as well.
    hooks.recordPersistentOpenDirectories();
}

bool VLDPaletteLayoutCommands::savePalettesLayoutToPath(const std::string& path) {
    const PlistValue libraries = hooks.openLibsArray();
    const std::int64_t now = hooks.now();
    const PlistValue file = VLDPaletteLayoutFile::fileDictionary(capturedLayout(), libraries,
                                                                 VLDPaletteLayoutFile::dateDescription(now));
    Ref<const ErrorInfo> error;
    // A failed write returns before the settings and the recent list change, so they keep naming
    // the last file that worked. When write gives no error object, the catalogue's general save
    // error is shown.
    if (!VLDPaletteLayoutFile::write(path, file, &error)) {
        hooks.alert(error ? *error : *fileSaveError());
        return false;
    }
    const std::filesystem::path saved(path);
    settings.openPalettesDirectory = saved.parent_path().string();
    settings.openPalettesFile = saved.filename().string();
    recent.updateWithFilename(path);
    hooks.recordPersistentOpenDirectories();
    return true;
}

std::optional<std::string> VLDPaletteLayoutCommands::getPalettesLayoutFile() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setAllowedFileTypes(layoutFileTypes());
    if (settings.openPalettesFile)
        panel->setNameFieldStringValue(*settings.openPalettesFile);
    if (settings.openPalettesDirectory)
        panel->setDirectory(*settings.openPalettesDirectory);
    if (panel->runModal() != platform::kModalResponseOK || panel->urls().empty())
        return std::nullopt;
    const std::filesystem::path chosen = panel->urls().front();
    // The choice is remembered before the file is read, so the next panel starts there even if
    // this file turns out not to load. For /a/b.plist the directory becomes /a and the file
    // b.plist.
    settings.openPalettesDirectory = chosen.parent_path().string();
    settings.openPalettesFile = chosen.filename().string();
    hooks.recordPersistentOpenDirectories();
    return chosen.string();
}

bool VLDPaletteLayoutCommands::loadPalettesLayoutWithFile(const std::optional<std::string>& path,
                                                          bool updateMenu) {
    Ref<const ErrorInfo> error;
    // Without a path the layout is null and error stays empty, so a cancelled choice beeps without
    // an alert.
    const PlistValue layout = path ? VLDPaletteLayoutFile::read(*path, &error) : PlistValue();
    if (layout.isNull()) {
        platform::Sound::beep();
        if (error)
            hooks.alert(*error);
        return false;
    }
    applyLayout(layout);
    // path holds a value here, because a missing one gave a null layout and returned above.
    if (updateMenu)
        recent.updateWithFilename(*path);
    return true;
}

void VLDPaletteLayoutCommands::loadPalettesLayout() {
    loadPalettesLayoutWithFile(getPalettesLayoutFile(), true);
}

// A toggle whose state is the hidden member: null means the palettes are shown.
void VLDPaletteLayoutCommands::hidePalettesAction() {
    if (hiddenPalettes()) {
        // The member is cleared before the layout is applied, so hiddenPalettes() already answers
        // false when panelsRearranged runs.
        const PlistValue kept = std::move(hidden);
        hidden = PlistValue();
        applyLayout(kept);
    } else {
        // The capture must precede the hiding; taken afterwards it would record the palettes as
        // closed and there would be nothing to bring back.
        hidden = capturedLayout();
        applyLayout(VLDPanelStates::dictionaryWithPalettesHidden());
    }
    hooks.enqueuePrepareMenus();
}
