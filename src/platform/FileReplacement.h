#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// What a temporary's name adds to the name of the file or package it will replace, before its random
// letters: marked so, a user's own "plan.vmdraw.backup" is never taken for a save's leftover.
inline constexpr std::string_view kTemporaryNameMarker = ".vmsave-";

// Replacing a file's content whole. The data goes to a temporary file beside the target, which is then
// renamed over it, so a reader or a crash sees the old file or the new one, never part of either. The
// file keeps its permissions (a new one gets what the umask allows), and a symbolic link is written
// through, not replaced by a plain file.
class FileReplacement {
public:
    // The file that path names once symbolic links are followed; path itself when it names no link.
    static std::filesystem::path resolvedPath(const std::filesystem::path& path);
    // False with a reason when the file could not be replaced; the old content is then untouched.
    static bool replaceContents(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                                std::string* reason);
    // The same with the content in pieces, written one after another.
    static bool replaceContents(const std::filesystem::path& path,
                                std::span<const std::span<const std::uint8_t>> pieces, std::string* reason);
    // Removes the temporary files that interrupted replacements of path left beside it. Only safe while
    // no one else is replacing path, that is under a lock all writers of the file take.
    static void removeLeftoverTemporaries(const std::filesystem::path& path);
};

} // namespace platform
