#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The user's trash, as the desktop keeps it: a file moved there can be restored to where it was.
class Trash {
public:
    // Moves the file into the trash of the user's data folder, with the record of where it came from;
    // false with a reason when it cannot (another file system, no rights), the file then untouched.
    static bool moveToTrash(const std::filesystem::path& file, std::string* reason);
};

} // namespace platform
