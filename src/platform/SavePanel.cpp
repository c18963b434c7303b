/*
 * Presents save and open panels through the installed presenter hooks and turns their answer into
 * a modal response. runModal hands the panel to the presenter, then checks or completes the
 * returned paths before url() and urls() expose them. Package detection is a separate query on a
 * path's extension and on the disk.
 */
#include "platform/SavePanel.h"

#include "platform/HookSlot.h"
#include "platform/SavePanelPresenterHooks.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

HookSlot<SavePanelPresenterHooks> savePanelPresenterHooksSlot;

} // namespace

void installSavePanelPresenterHooks(SavePanelPresenterHooks* hooks) {
    savePanelPresenterHooksSlot.install(hooks);
}

int SavePanel::runModal() {
    SavePanelPresenterHooks* hooks = savePanelPresenterHooksSlot.installed();
    // Emptied before presenting, so a cancelled run does not leave the previous run's files
    // behind.
    chosen.clear();
    std::optional<std::vector<std::filesystem::path>> answer;
    if (hooks)
        answer = hooks->presentSavePanel(*this);
    if (!answer || answer->empty())
        return kModalResponseCancel;
    chosen = std::move(*answer);
    if (isOpenPanel()) {
        // A name typed into the panel passes the filter too.
        const auto& open = static_cast<const OpenPanel&>(*this);
        // One rejected path cancels the whole answer; a selection is never partly accepted.
        if (!std::all_of(chosen.begin(), chosen.end(),
                         [&open](const std::filesystem::path& file) { return open.enablesURL(file); })) {
            chosen.clear();
            return kModalResponseCancel;
        }
    } else {
        chosen.resize(1);
        // A name typed without an allowed extension gets the chosen type's.
        const std::string extension = chosen.front().extension().string();
        const bool allowed =
            fileTypes.empty() || std::any_of(fileTypes.begin(), fileTypes.end(),
                                             [&](const std::string& t) { return extension == "." + t; });
        // The type is appended, not swapped in: with pdf chosen, plan.v2 becomes plan.v2.pdf. An
        // index past the list falls back to the first type.
        if (!allowed)
            chosen.front() += "." + fileTypes[selectedType < fileTypes.size() ? selectedType : 0];
    }
    return kModalResponseOK;
}

bool OpenPanel::isFilePackage(const std::filesystem::path& path) const {
    std::string extension = path.extension().string();
    if (extension.size() < 2)
        return false;
    extension.erase(0, 1);
    const auto sameIgnoringCase = [&](const std::string& type) {
        return std::equal(type.begin(), type.end(), extension.begin(), extension.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    if (std::none_of(packageTypes.begin(), packageTypes.end(), sameIgnoringCase))
        return false;
    std::error_code failed;
    // Given an error code, a failed lookup answers false instead of throwing.
    return std::filesystem::is_directory(path, failed);
}

} // namespace platform
