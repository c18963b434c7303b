// Export and import of the set shown in the user tools editor.

#include "foundation/VLDErrorCatalogue.h"
#include "library/VLDUserToolPalettes.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsWindowController.h"
#include "preferences/VLDAppHooks.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"

#include <system_error>

using platform::Ref;

namespace {

// Files this short hold no set.
constexpr std::uintmax_t kShortestSetFile = 5;

// The list is built on the first call and then shared, so the returned reference stays valid for
// the rest of the run.
const std::vector<std::string>& setFileTypes() {
    static const std::vector<std::string> types{std::string(VLDUserToolsWindowController::kSetFileType),
                                                "TXT"};
    return types;
}

// Serves both panels: export passes its save panel, import its open panel. Without application
// hooks the panel still gets its file types, but no folder or name; either of those may also be
// absent on its own.
void offerRememberedFile(platform::SavePanel& panel) {
    panel.setAllowedFileTypes(setFileTypes());
    const VLDAppHooks* app = appHooks();
    if (!app)
        return;
    if (const std::optional<std::string> folder = app->exportUserToolsDirectory())
        panel.setDirectory(*folder);
    if (const std::optional<std::string> file = app->exportUserToolsFile())
        panel.setNameFieldStringValue(*file);
}

} // namespace

// Folder and file name are kept apart, as offerRememberedFile() reads them: "/sets/mine.txt" is
// stored as "/sets" and "mine.txt". The recording call comes after both setters, when the pair
// belongs to the same file.
void VLDUserToolsWindowController::rememberSetFile(const std::filesystem::path& path) {
    VLDAppHooks* app = appHooks();
    if (!app)
        return;
    app->setExportUserToolsDirectory(path.parent_path().string());
    app->setExportUserToolsFile(path.filename().string());
    app->recordPersistentOpenDirectories();
}

void VLDUserToolsWindowController::exportUserToolsAction() {
    if (!target)
        return;
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    offerRememberedFile(*panel);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
        return;
    // Only a written file is remembered, so a failed export leaves the earlier folder and name on
    // offer.
    if (exportUserToolsToPath(panel->url()))
        rememberSetFile(panel->url());
}

bool VLDUserToolsWindowController::exportUserToolsToPath(const std::filesystem::path& path) {
    if (!target)
        return false;
    Ref<const platform::ErrorInfo> error;
    if (platform::PropertyListSerialization::writeFile(path.string(), target->propertyListRepresentation(),
                                                       platform::PropertyListFormat::xml, &error))
        return true;
    // The writer may fail without filling in an error; the catalogue's save error then stands in,
    // so the alert has something to show.
    platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
    return false;
}

void VLDUserToolsWindowController::importUserToolsAction() {
    if (!target)
        return;
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    offerRememberedFile(*panel);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty()) {
        platform::Sound::beep();
        return;
    }
    // Remembered before the file is read, so a file that is then refused is still the one offered
    // next time.
    rememberSetFile(panel->url());
    importUserToolsFromPath(panel->url());
}

bool VLDUserToolsWindowController::importUserToolsFromPath(const std::filesystem::path& path) {
    std::error_code failure;
    // With an error code, file_size() reports a missing or unreadable file instead of throwing.
    // The tests below run left to right: a 5-byte file is refused unread, a 6-byte one is parsed,
    // and the list is looked at only after a successful read.
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    platform::PlistValue list;
    // The set files' own reader takes the dictionary: a damaged file cannot make a grid a palette would
    // not build.
    if (!target || failure || size <= kShortestSetFile ||
        !platform::PropertyListSerialization::readFile(path.string(), &list, nullptr, nullptr) ||
        !list.asDictionary()) {
        platform::Sound::beep();
        return false;
    }
    // Taken before loading, which may replace the set's name. If set "A" loads a file named "B"
    // and "B" is not usable, "A" is put back; should "A" be unusable too, the next default name is
    // tried, and after that the set is left unnamed.
    const std::optional<std::string> before = target->nameUserTools();
    target->loadPropertyListRepresentation(list);
    const std::optional<std::string> loaded = target->nameUserTools();
    // The set's own name is no clash with itself.
    if (loaded != before && !application.isUsableUserToolSetName(loaded.value_or(std::string()))) {
        const std::optional<std::string> fallback = application.nextDefaultUserToolSetName();
        if (before && application.isUsableUserToolSetName(*before))
            target->setNameUserTools(before);
        else if (fallback && application.isUsableUserToolSetName(*fallback))
            target->setNameUserTools(fallback);
        else
            target->setNameUserTools(std::nullopt);
    }
    // The loaded set may have other dimensions, so the window is laid out first, the selection
    // moves to the first slot, and the sync then shows both.
    layoutUserToolsWindow();
    setSelectedUserToolSlot(0, *target);
    syncUserToolsWindow();
    return true;
}
