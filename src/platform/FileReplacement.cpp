#include "platform/FileReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// More links in a row than this are a loop, as the kernel's own limit says.
constexpr int kMaximumLinkHops = 40;
// Temporary names are the file's name, the marker and this many letters or digits.
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr std::string_view kTemporaryAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Tries at a free temporary name before giving up; a clash is already rare.
constexpr int kTemporaryNameTries = 100;
// A large file is written in stretches of this size, each sent on to the disk as soon as it is written,
// so that the flush at the end waits for the last stretches only.
constexpr std::size_t kWritebackStretch = std::size_t(4) << 20;

std::string systemReason(std::string_view what, const std::filesystem::path& path, int code) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(code));
}

std::string temporaryName(const std::filesystem::path& path) {
    thread_local std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryAlphabet.size() - 1);
    std::string name = path.string() + std::string(kTemporaryNameMarker);
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
        name += kTemporaryAlphabet[pick(generator)];
    return name;
}

bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::size_t letters = fileName.size() + kTemporaryNameMarker.size();
    if (name.size() != letters + kTemporarySuffixLength || !name.starts_with(fileName) ||
        name.compare(fileName.size(), kTemporaryNameMarker.size(), kTemporaryNameMarker) != 0)
        return false;
    return name.find_first_not_of(kTemporaryAlphabet, letters) == std::string::npos;
}

bool writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    // Offsets in the file: all written so far, and where the bytes not yet sent on to the disk start.
    std::size_t written = 0;
    std::size_t started = 0;
    for (const std::span<const std::uint8_t> piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
            if (written - started >= kWritebackStretch) {
                ::sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(written - started),
                                  SYNC_FILE_RANGE_WRITE);
                started = written;
            }
            const ssize_t n =
                ::write(fd, piece.data() + done, std::min(piece.size() - done, kWritebackStretch));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
            written += static_cast<std::size_t>(n);
        }
    }
    return true;
}

// The rename takes the old file's last name; freeing a drawing's worth of blocks and cached pages then
// held the saving thread for milliseconds. Held open over the rename, the old file is freed instead when
// the hold is let go, on a thread of its own.
int holdOldFile(const std::filesystem::path& target, const struct stat& existing) {
    if (!S_ISREG(existing.st_mode) || existing.st_nlink != 1)
        return -1;
    return ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

void letGoOnThread(int fd) {
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

} // namespace

std::filesystem::path FileReplacement::resolvedPath(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMaximumLinkHops; ++hop) {
        std::error_code code;
        if (!std::filesystem::is_symlink(current, code))
            return current;
        std::filesystem::path target = std::filesystem::read_symlink(current, code);
        if (code)
            return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

bool FileReplacement::replaceContents(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                                      std::string* reason) {
    const std::span<const std::uint8_t> whole[] = {data};
    return replaceContents(path, whole, reason);
}

bool FileReplacement::replaceContents(const std::filesystem::path& path,
                                      std::span<const std::span<const std::uint8_t>> pieces,
                                      std::string* reason) {
    const std::filesystem::path target = resolvedPath(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    // Made with all permissions the umask allows: that is what a new file gets. An existing file's own
    // permissions are put on below, exactly, whatever the umask says.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
        temporary = temporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (reason)
            *reason = systemReason("Could not create a file beside", target, errno);
        return false;
    }
    auto fail = [&](std::string_view what) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        if (reason)
            *reason = systemReason(what, target, code);
        return false;
    };
    if (!writeAll(fd, pieces))
        return fail("Could not write");
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return fail("Could not keep the permissions of");
    if (::fsync(fd) != 0)
        return fail("Could not write");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail("Could not write");
    const int oldFile = exists ? holdOldFile(target, existing) : -1;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        if (oldFile >= 0)
            ::close(oldFile);
        return fail("Could not put in place");
    }
    // The rename itself reaches the disk with the folder, before the old file's freeing joins the
    // journal.
    const int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    letGoOnThread(oldFile);
    return true;
}

void FileReplacement::removeLeftoverTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path target = resolvedPath(path);
    const std::string fileName = target.filename().string();
    std::error_code code;
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        std::error_code ignored;
        if (isTemporaryOf(it->path().filename().string(), fileName) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace platform
