/*
 * Builds trees of files and folders, from memory or from disk, and puts them on disk as a whole. A
 * tree made from disk holds paths, not bytes: a file's bytes are read when a reader or a write
 * asks for them. Saving starts at replaceItemAtPath, which gives a single file to FileReplacement
 * but has writeTree lay out a folder under a temporary name beside the target before the two
 * change places. The cleanup of leftovers recognises such packages by name alone, so the code that
 * makes these names and the code that tests them must change together.
 */
#include "platform/FileWrapper.h"

#include "platform/FileReplacement.h"
#include "platform/LargeBuffer.h"
#include "platform/Stretches.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Temporary packages are the package's name, the marker and this many letters or digits.
constexpr std::size_t kPackageSuffixLength = 8;
// temporaryBeside draws from this set and isTemporaryPackageOf accepts nothing outside it, so
// taking a character out would leave packages already named with it unrecognised.
constexpr std::string_view kPackageNameAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// Tries at a free temporary name before giving up; a clash is already rare.
constexpr int kPackageNameTries = 100;

std::string packageReason(std::string_view what, const std::filesystem::path& path, int code) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(code));
}

// The name stays in the target's own folder, so the later rename does not cross file systems.
// "plan.vmdraw" may become "plan.vmdraw.vmsave-k3x9q0ab". Nothing here checks that the name is
// free; that is up to the caller. Each thread seeds its own generator, so no lock is needed.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    thread_local std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kPackageNameAlphabet.size() - 1);
    std::string name = path.filename().string() + std::string(kTemporaryNameMarker);
    for (std::size_t i = 0; i < kPackageSuffixLength; ++i)
        name += kPackageNameAlphabet[pick(generator)];
    return path.parent_path() / name;
}

// The length is compared first, which keeps the later positions inside the name. For a package
// "a.pkg" the marker fills positions 5 to 12 and the suffix starts at 13, so only names of 21
// characters can match. FileReplacement's suffix is two characters shorter, so its temporaries for
// the same name fail here, as these fail there.
bool isTemporaryPackageOf(const std::string& name, const std::string& packageName) {
    const std::size_t letters = packageName.size() + kTemporaryNameMarker.size();
    return name.size() == letters + kPackageSuffixLength && name.starts_with(packageName) &&
           name.compare(packageName.size(), kTemporaryNameMarker.size(), kTemporaryNameMarker) == 0 &&
           name.find_first_not_of(kPackageNameAlphabet, letters) == std::string::npos;
}

// One write may take fewer bytes than asked, so each piece is sent from where the last call
// stopped. An empty piece makes no call at all.
bool writeAllBytes(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    for (const std::span<const std::uint8_t> piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
            const ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write that returns zero sets no errno, so one is set here for the caller's
                // message.
                if (n == 0)
                    errno = EIO;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    return true;
}

// Flushes a folder's entries (new names, renames) to the disk.
bool syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool failWith(Ref<const ErrorInfo>* error, const std::string& reason) {
    return setError(
        error, ErrorInfo::platform(PlatformErrorCode::fileWrite, "The file could not be saved.", reason));
}

bool fileWrapperReadError(Ref<const ErrorInfo>* error, const std::filesystem::path& path,
                          std::string_view reason) {
    return storeFirstError(error,
                           ErrorInfo::platform(PlatformErrorCode::fileRead, "The file could not be read.",
                                               path.string() + ": " + std::string(reason)));
}

// Reads a regular file without following a link at its place, so a member swapped for a link after the
// folder was listed still cannot lead outside it.
bool readRegularFileNoFollow(const std::filesystem::path& path, std::vector<std::uint8_t>* bytes,
                             Ref<const ErrorInfo>* error) {
    // O_NONBLOCK keeps the open from waiting for a writer when a named pipe stands at the path;
    // the type check below then turns the pipe away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fileWrapperReadError(error, path, "cannot be opened");
    struct stat info {};
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that is read even if the name is given to another one meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fileWrapperReadError(error, path, "is not a regular file");
    }
    // Tested before the buffer is made, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > storedFileLimit()) {
        ::close(fd);
        return fileWrapperReadError(error, path, "is larger than any file this program writes");
    }
    std::vector<std::uint8_t> data;
    reserveLargeBuffer(&data, static_cast<std::size_t>(info.st_size));
    data.resize(static_cast<std::size_t>(info.st_size));
    // The loop ends at the size fstat gave, so bytes appended to the file after that are not read.
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // A file that shrank while it was read keeps what was there.
    data.resize(done);
    *bytes = std::move(data);
    return true;
}

} // namespace

// The bytes are moved in as the single piece. Because diskPath stays empty, the reading and
// writing methods take them from memory.
Ref<FileWrapper> FileWrapper::regularFile(std::vector<std::uint8_t> data) {
    Ref<FileWrapper> wrapper = make<FileWrapper>(false);
    wrapper->pieces.push_back(std::move(data));
    return wrapper;
}

Ref<FileWrapper> FileWrapper::regularFileOfPieces(std::vector<std::vector<std::uint8_t>> pieces) {
    Ref<FileWrapper> wrapper = make<FileWrapper>(false);
    wrapper->pieces = std::move(pieces);
    return wrapper;
}

Ref<FileWrapper> FileWrapper::directory() {
    return make<FileWrapper>(true);
}

// A std::string can hold a NUL, but the system calls stop at it: "a\0b" would be created as "a". A
// separator or ".." would lead out of the folder when writeTree joins the name to its path.
bool FileWrapper::validMemberName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool FileWrapper::addFileWrapper(const std::string& name, Ref<FileWrapper> member) {
    if (!folder || !member || !validMemberName(name))
        return false;
    // The map keeps members sorted by name, which is also the order in which writeTree looks for
    // the first failure.
    members[name] = std::move(member);
    return true;
}

// Reading

Ref<FileWrapper> FileWrapper::wrapperForPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    return wrapperForPathAtDepth(path, 0, error);
}

// Depth 0 is the item the caller chose; each folder below adds one. With kMaxFolderDepth at 4,
// folders at depths 0 to 4 are listed and one at depth 5 gives null. Files are tested before the
// depth, so a file directly inside a folder at depth 4 is still taken.
Ref<FileWrapper> FileWrapper::wrapperForPathAtDepth(const std::filesystem::path& path, int depth,
                                                    Ref<const ErrorInfo>* error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(path, failure);
    if (failure) {
        fileWrapperReadError(error, path, "does not exist");
        return nullptr;
    }
    // The file itself may be reached through a link; its members may not.
    const fs::file_status target = depth == 0 ? fs::status(path, failure) : status;
    if (fs::is_regular_file(target)) {
        Ref<FileWrapper> wrapper = make<FileWrapper>(false);
        // The file the user chose is read where its link leads; the reads themselves follow no link, so
        // a member swapped for one later still cannot lead elsewhere.
        wrapper->diskPath = path;
        // If the link cannot be resolved, diskPath keeps the link's own path, and
        // readRegularFileNoFollow then refuses to open it.
        if (depth == 0 && fs::is_symlink(status))
            if (fs::path resolved = fs::canonical(path, failure); !failure)
                wrapper->diskPath = std::move(resolved);
        return wrapper;
    }
    if (!fs::is_directory(target) || depth > kMaxFolderDepth) {
        fileWrapperReadError(error, path, "is neither a file nor a package");
        return nullptr;
    }
    Ref<FileWrapper> wrapper = directory();
    for (fs::directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        // Tested before the entry is looked at: once 65536 members are held, one more entry of
        // whatever kind fails the folder.
        if (wrapper->members.size() >= kMaxFolderMembers) {
            fileWrapperReadError(error, path, "has too many members");
            return nullptr;
        }
        const fs::file_status memberStatus = entry->symlink_status(failure);
        if (failure)
            break;
        if (!fs::is_regular_file(memberStatus) && !fs::is_directory(memberStatus))
            continue;
        // The null error keeps a member's failure out of the caller's error. A subfolder that is
        // too deep, too full or cannot be listed is left out, and the rest of the package is still
        // returned.
        if (Ref<FileWrapper> member = wrapperForPathAtDepth(entry->path(), depth + 1, nullptr))
            wrapper->addFileWrapper(entry->path().filename().string(), std::move(member));
    }
    // The loop also ends when listing fails, so this tells an error from the real end; without it
    // a partly listed folder would pass for a complete package.
    if (failure) {
        fileWrapperReadError(error, path, "cannot be listed");
        return nullptr;
    }
    return wrapper;
}

bool FileWrapper::readRegularFileContents(std::vector<std::uint8_t>* bytes,
                                          Ref<const ErrorInfo>* error) const {
    if (folder)
        return fileWrapperReadError(error, diskPath, "is a folder");
    // An empty diskPath marks a file built in memory.
    if (diskPath.empty()) {
        *bytes = regularFileContents();
        return true;
    }
    return readRegularFileNoFollow(diskPath, bytes, error);
}

std::vector<std::uint8_t> FileWrapper::regularFileContents() const {
    std::size_t size = 0;
    for (const std::vector<std::uint8_t>& piece : pieces)
        size += piece.size();
    // Reserving the total first means the pieces are copied once each: pieces of 3 and 5 bytes go
    // into one buffer of 8.
    std::vector<std::uint8_t> joined;
    joined.reserve(size);
    for (const std::vector<std::uint8_t>& piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

std::unique_ptr<MappedFile> FileWrapper::mapRegularFileContents(Ref<const ErrorInfo>* error) const {
    if (folder || diskPath.empty())
        return nullptr;
    return MappedFile::map(diskPath, error);
}

// Writing

std::vector<std::span<const std::uint8_t>>
FileWrapper::bytesToWrite(const std::vector<std::uint8_t>& diskBytes) const {
    // The spans own nothing. They point into diskBytes or into this wrapper's pieces, so both must
    // stay alive and unchanged until the write is over.
    if (!diskPath.empty())
        return {diskBytes};
    return {pieces.begin(), pieces.end()};
}

// Expects that nothing stands at path yet, and calls itself for each member of a folder. On
// failure it leaves behind what it has already written; replaceItemAtPath removes the whole
// temporary tree. The reason must not be null.
bool FileWrapper::writeTree(const std::filesystem::path& path, std::string* reason) const {
    if (!folder) {
        // A file read from disk is written with its bytes as they are there now.
        std::vector<std::uint8_t> diskBytes;
        if (!diskPath.empty() && !readRegularFileNoFollow(diskPath, &diskBytes, nullptr)) {
            *reason = packageReason("Could not read", diskPath, errno);
            return false;
        }
        // O_EXCL makes the open fail when anything has this name, a link included, so no existing
        // file is written into.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            *reason = packageReason("Could not create", path, errno);
            return false;
        }
        bool written = writeAllBytes(fd, bytesToWrite(diskBytes)) && ::fsync(fd) == 0;
        // Saved before close, which may set errno itself.
        const int code = errno;
        // close stands first in the condition so that the descriptor is released even when the
        // write has failed.
        written = ::close(fd) == 0 && written;
        if (!written)
            *reason = packageReason("Could not write", path, code != 0 ? code : errno);
        return written;
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        *reason = packageReason("Could not create", path, errno);
        return false;
    }
    // The members are written and flushed side by side: the flushes wait on the disk, not on each other.
    // The first member in order that fails gives the reason.
    std::vector<std::pair<const std::string*, const FileWrapper*>> order;
    // These pointers lead into the members map, so the tree must not be changed while the threads
    // run.
    for (const auto& [name, member] : members)
        order.emplace_back(&name, member.get());
    std::vector<std::string> reasons(order.size());
    // Each thread sets only its own element. A vector<bool> packs neighbours into shared bytes,
    // and setting them from several threads would be a data race; separate chars are not.
    std::vector<char> written(order.size(), false);
    runOnThreads(order.size(), [&](std::size_t k) {
        written[k] = order[k].second->writeTree(path / *order[k].first, &reasons[k]);
    });
    for (std::size_t k = 0; k < order.size(); ++k)
        if (!written[k]) {
            *reason = std::move(reasons[k]);
            return false;
        }
    // Comes after the members, since the entries to be flushed are their names.
    if (!syncFolder(path)) {
        *reason = packageReason("Could not write", path, errno);
        return false;
    }
    return true;
}

void FileWrapper::removeLeftoverTemporaries(const std::filesystem::path& path) {
    FileReplacement::removeLeftoverTemporaries(path);
    const std::filesystem::path target = FileReplacement::resolvedPath(path);
    std::error_code code;
    // In replaceItemAtPath's fallback there is a moment between two renames when nothing has the
    // target's name and the old package exists only under a temporary one. Leftover packages are
    // therefore kept until a package stands at the target again.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(target, code)))
        return;
    const std::string packageName = target.filename().string();
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        std::error_code ignored;
        // A link of that name is not ours: remove_all would take only the link, but it is left alone.
        if (isTemporaryPackageOf(it->path().filename().string(), packageName) &&
            std::filesystem::is_directory(it->symlink_status(ignored)))
            std::filesystem::remove_all(it->path(), ignored);
    }
}

// A regular file is handled entirely by FileReplacement. For a folder the order is what protects
// the old package: write and flush the new tree, exchange the names, flush the parent folder, and
// only then delete the old tree.
bool FileWrapper::replaceItemAtPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) const {
    std::string reason;
    if (!folder) {
        // Contents held in memory are written as they stand, piece by piece, without a copy of a large
        // drawing.
        std::vector<std::uint8_t> diskBytes;
        // All bytes are in memory before the target is replaced, so a wrapper read from disk can
        // be saved over the very file it came from.
        if (!diskPath.empty() && !readRegularFileContents(&diskBytes, nullptr))
            return failWith(error, "Could not read " + diskPath.string());
        if (!FileReplacement::replaceContents(path, bytesToWrite(diskBytes), &reason))
            return failWith(error, reason);
        return true;
    }
    // With links followed first, a link to a package stays a link, and the temporary is made
    // beside the real package.
    const std::filesystem::path target = FileReplacement::resolvedPath(path);
    std::filesystem::path temporary;
    for (int attempt = 0; attempt < kPackageNameTries; ++attempt) {
        temporary = temporaryBeside(target);
        std::error_code code;
        // symlink_status does not follow links, so a link that leads nowhere also counts as a
        // taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(temporary, code)))
            break;
    }
    // Errors are ignored because the outcome is already settled when this runs. A package it
    // cannot remove keeps a name that removeLeftoverTemporaries recognises.
    auto discard = [](const std::filesystem::path& item) {
        std::error_code ignored;
        std::filesystem::remove_all(item, ignored);
    };
    if (!writeTree(temporary, &reason)) {
        discard(temporary);
        return failWith(error, reason);
    }
    std::error_code code;
    // Whatever has the name counts as old, a plain file too; both ways of replacing below move it
    // whatever its kind.
    const bool oldExists = std::filesystem::exists(std::filesystem::symlink_status(target, code));
    if (!oldExists) {
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            // The reason is built before discard, whose own system calls may change errno.
            reason = packageReason("Could not put in place", target, errno);
            discard(temporary);
            return failWith(error, reason);
        }
        syncFolder(target.parent_path());
        return true;
    }
    // One step swaps the packages, so the name always holds one of them whole.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system without the exchange: the old package steps aside first, and comes back if the
        // new one cannot take its name.
        const std::filesystem::path aside = temporaryBeside(target);
        // Nothing has moved if this fails, so only the new tree has to go.
        if (::rename(target.c_str(), aside.c_str()) != 0) {
            reason = packageReason("Could not put in place", target, errno);
            discard(temporary);
            return failWith(error, reason);
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            reason = packageReason("Could not put in place", target, errno);
            ::rename(aside.c_str(), target.c_str());
            discard(temporary);
            return failWith(error, reason);
        }
        // From here both ways are alike: temporary names the old package, and the discard at the
        // end removes it.
        temporary = aside;
    }
    // Flushed before the old package is deleted. Otherwise a crash could bring back the old names
    // on disk after the old files were already gone.
    syncFolder(target.parent_path());
    // The old package now has the temporary name.
    discard(temporary);
    return true;
}

} // namespace platform
