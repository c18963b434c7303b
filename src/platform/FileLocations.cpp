/*
 * Works out where the user's files belong from the environment, falling back to the home folder,
 * and creates folders on request. The path functions only compute and touch nothing on disk, so a
 * caller passes the result to createFolder before writing there.
 */
#include "platform/FileLocations.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::filesystem::path userHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    // Holds the text that entry points into; the returned path copies it before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return "/tmp";
}

// A base folder from the environment; relative values are invalid and ignored, as the rules say.
std::filesystem::path baseFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    // With HOME=/home/x and no usable variable, ".config" gives /home/x/.config. An empty variable
    // counts as unusable too.
    return userHomeFolder() / fallbackUnderHome;
}

} // namespace

std::filesystem::path FileLocations::homeFolder() {
    return userHomeFolder();
}

std::filesystem::path FileLocations::configurationFolder() {
    return baseFolder("XDG_CONFIG_HOME", ".config") / "Velonmar";
}

std::filesystem::path FileLocations::applicationSupportFolder() {
    return dataHomeFolder() / "Velonmar 8";
}

std::filesystem::path FileLocations::dataHomeFolder() {
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

// A folder that already exists keeps its permissions.
bool FileLocations::createFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code code;
    if (std::filesystem::is_directory(folder, code))
        return true;
    // Missing parents are made as well, but only the last folder is then restricted to its owner.
    std::filesystem::create_directories(folder, code);
    if (!code)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
    // A failure to set the permissions also counts as an error, even though the folder then
    // exists.
    if (code || !std::filesystem::is_directory(folder)) {
        if (error)
            *error = "Could not create the folder " + folder.string() + ": " +
                     (code ? code.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

} // namespace platform
