/*
 * Builds the titles of a sounds menu from the files in a system folder and a user folder. Each
 * folder is listed and sorted, directories are dropped, and file names lose their extension;
 * system sounds are added first and user sounds after them, with a repeated title kept once. The
 * call fails only when neither folder can be opened.
 */
#include "foundation/VLDSoundsMenu.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The one item of a menu without any sound files.
constexpr const char* kFallbackSound = "Ching";

// The names in folder, sorted so the menu does not depend on the file system's order; nothing when the
// folder cannot be listed.
std::optional<std::vector<std::string>> listing(const std::string& folder, std::error_code* failure) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        *failure = ec;
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            *failure = ec;
            return std::nullopt;
        }
        names.push_back(it->path().filename().string());
    }
    // Sorted by bytes, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

// Adds title at the end, first removing an item of the same title, as a pop-up's add-by-title does.
void addTitle(std::vector<std::string>& titles, const std::string& title) {
    // With bell.oga and bell.wav the menu shows one "bell". A user sound named like a system sound
    // takes its title away from the system part and puts it among the user sounds.
    std::erase(titles, title);
    titles.push_back(title);
}

void addSounds(std::vector<std::string>& titles, const std::string& folder,
               const std::optional<std::vector<std::string>>& names) {
    if (!names)
        return;
    for (const std::string& name : *names) {
        std::error_code ec;
        const fs::path path = fs::path(folder) / name;
        const fs::file_status status = fs::status(path, ec); // follows links, as a file test does
        // A link whose target is gone counts as not existing and is skipped, as is a file removed
        // since the listing.
        if (ec || !fs::exists(status) || fs::is_directory(status))
            continue;
        // Only the last extension goes: "a.b.oga" becomes "a.b".
        addTitle(titles, fs::path(name).stem().string());
    }
}

} // namespace

std::string systemSoundsFolder() {
    return "/usr/share/sounds/freedesktop/stereo";
}

std::string userSoundsFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and the folder
    // under HOME is used.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::string(data) + "/sounds";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/sounds";
}

bool soundsMenuTitles(const std::string& systemFolder, const std::string& userFolder,
                      std::vector<std::string>* titles, platform::Ref<const platform::ErrorInfo>* error) {
    std::error_code systemFailure;
    std::error_code userFailure;
    const auto systemNames = listing(systemFolder, &systemFailure);
    const auto userNames = listing(userFolder, &userFailure);
    // One unreadable folder counts as empty, which is common for a user folder that was never
    // made. When both fail, the error describes the system folder and titles stays untouched.
    if (!systemNames && !userNames) {
        return platform::setError(
            error, platform::ErrorInfo::platform(platform::PlatformErrorCode::fileRead,
                                                 localizedAppString("The sounds folder could not be listed."),
                                                 systemFolder + ": " + systemFailure.message()));
    }
    std::vector<std::string> result;
    const bool systemEmpty = !systemNames || systemNames->empty();
    const bool userEmpty = !userNames || userNames->empty();
    if (systemEmpty && userEmpty) {
        result.push_back(kFallbackSound);
    } else {
        addSounds(result, systemFolder, systemNames);
        addSounds(result, userFolder, userNames);
    }
    // A null titles is accepted; the caller then learns only whether a folder could be read.
    if (titles)
        *titles = std::move(result);
    return true;
}
