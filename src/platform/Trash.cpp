/*
 * Moves a file into the trash in two steps: a record with the original path and the deletion time
 * is created first, which reserves a name, and then the file is renamed to that name in the files
 * folder. When the rename fails the record is removed again, so that the name does not stay taken
 * by a file that never arrived.
 */
#include "platform/Trash.h"

#include "platform/FileLocations.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

// Names tried for one file before giving up: far more than one file name ever collects.
constexpr int kMaxNameAttempts = 1000;

// The path as the trash record writes it: bytes outside the unreserved set escaped as %XX.
std::string escapedPath(const std::string& path) {
    std::string escaped;
    // The byte is unsigned because isalnum is undefined for negative values, which bytes above 127
    // would be where char is signed.
    for (unsigned char c : path) {
        if (std::isalnum(c) ||
            std::string_view("/-_.~").find(static_cast<char>(c)) != std::string_view::npos) {
            escaped += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator; a space becomes %20,
            // and a two-byte UTF-8 letter becomes two such codes.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        }
    }
    return escaped;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Claims a name in the trash by creating its record exclusively, so two programs never take one name.
bool claimName(const std::filesystem::path& info, const std::string& record) {
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    // A record cut short, by a full disk for instance, is taken away so that it does not hold the
    // name.
    if (!written)
        ::unlink(info.c_str());
    return written;
}

} // namespace

bool Trash::moveToTrash(const std::filesystem::path& file, std::string* reason) {
    const auto fail = [reason](std::string text) {
        if (reason)
            *reason = std::move(text);
        return false;
    };
    std::error_code code;
    const std::filesystem::path source = std::filesystem::absolute(file, code);
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // trashed; the rename below likewise moves the link and not its target.
    if (code || !std::filesystem::exists(std::filesystem::symlink_status(source, code)))
        return fail("The file " + file.string() + " does not exist.");
    const std::filesystem::path trash = FileLocations::applicationSupportFolder().parent_path() / "Trash";
    if (!FileLocations::createFolder(trash / "files", reason) ||
        !FileLocations::createFolder(trash / "info", reason))
        return false;
    const std::string record =
        "[Trash Info]\nPath=" + escapedPath(source.string()) + "\nDeletionDate=" + deletionDate() + "\n";
    const std::string stem = source.filename().string();
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        // The number follows the whole name, extension included: "a.txt", then "a.txt 2", then
        // "a.txt 3".
        const std::string name = attempt == 1 ? stem : stem + " " + std::to_string(attempt);
        const std::filesystem::path info = trash / "info" / (name + ".trashinfo");
        // The files folder is checked as well as the record, since a file lying there without a
        // record would otherwise be replaced by the rename.
        if (std::filesystem::exists(trash / "files" / name, code) || !claimName(info, record))
            continue;
        if (::rename(source.c_str(), (trash / "files" / name).c_str()) == 0)
            return true;
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(info.c_str());
        return fail("The file " + file.string() +
                    " could not be moved to the trash: " + std::strerror(error));
    }
    return fail("The trash has no free name for " + file.string() + ".");
}

} // namespace platform
