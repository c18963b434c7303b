#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the program keeps its files, after the XDG base directory rules.
class FileLocations {
public:
    // The user's home folder: $HOME when it is absolute, else the password database's entry.
    static std::filesystem::path homeFolder();
    // "$XDG_CONFIG_HOME/Velonmar" (by default ~/.config/Velonmar): the settings property list.
    static std::filesystem::path configurationFolder();
    // "$XDG_DATA_HOME/Velonmar 8" (by default ~/.local/share/Velonmar 8): user files and named lists.
    static std::filesystem::path applicationSupportFolder();
    // "$XDG_DATA_HOME" (by default ~/.local/share): where the desktop keeps files all programs share.
    static std::filesystem::path dataHomeFolder();
    // Makes the folder and missing parents, readable by the owner only; false with a reason otherwise.
    static bool createFolder(const std::filesystem::path& folder, std::string* error);
};

} // namespace platform
