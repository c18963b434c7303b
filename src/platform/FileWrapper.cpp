#include "platform/FileWrapper.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool fileWrapperReadError(Ref<const ErrorInfo>* error, const fs::path& path, std::string_view reason) {
    return storeFirstError(error,
                           ErrorInfo::platform(PlatformErrorCode::fileRead, "The file could not be read.",
                                               path.string() + ": " + std::string(reason)));
}

// Reads a regular file without following a link at its place, so a member swapped for a link after the
// folder was listed still cannot lead outside it.
bool readRegularFileNoFollow(const fs::path& path, PlistData* contents, Ref<const ErrorInfo>* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fileWrapperReadError(error, path, "cannot be opened");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fileWrapperReadError(error, path, "is not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > FileWrapper::kMaxFileBytes) {
        ::close(fd);
        return fileWrapperReadError(error, path, "is too large");
    }
    PlistData data(static_cast<std::size_t>(info.st_size));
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
    *contents = std::move(data);
    return true;
}

} // namespace

Ref<FileWrapper> FileWrapper::regularFileWithContents(PlistData contents) {
    Ref<FileWrapper> wrapper = Ref<FileWrapper>::adopt(new FileWrapper());
    wrapper->inMemory = true;
    wrapper->bytes = std::move(contents);
    return wrapper;
}

Ref<FileWrapper> FileWrapper::directoryWithFileWrappers(std::vector<Member> list) {
    Ref<FileWrapper> wrapper = Ref<FileWrapper>::adopt(new FileWrapper());
    wrapper->folder = true;
    std::sort(list.begin(), list.end(), [](const Member& a, const Member& b) { return a.first < b.first; });
    wrapper->members = std::move(list);
    return wrapper;
}

Ref<FileWrapper> FileWrapper::wrapperForPath(const fs::path& path, Ref<const ErrorInfo>* error) {
    return wrapperForPathAtDepth(path, 0, error);
}

Ref<FileWrapper> FileWrapper::wrapperForPathAtDepth(const fs::path& path, int depth,
                                                    Ref<const ErrorInfo>* error) {
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(path, failure);
    if (failure) {
        fileWrapperReadError(error, path, "does not exist");
        return nullptr;
    }
    // The file itself may be reached through a link; its members may not.
    const fs::file_status target = depth == 0 ? fs::status(path, failure) : status;
    if (fs::is_regular_file(target)) {
        Ref<FileWrapper> wrapper = Ref<FileWrapper>::adopt(new FileWrapper());
        wrapper->path = path;
        return wrapper;
    }
    if (!fs::is_directory(target) || depth > kMaxFolderDepth) {
        fileWrapperReadError(error, path, "is neither a file nor a package");
        return nullptr;
    }
    std::vector<Member> list;
    for (fs::directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        if (list.size() >= kMaxFolderMembers) {
            fileWrapperReadError(error, path, "has too many members");
            return nullptr;
        }
        const fs::file_status memberStatus = entry->symlink_status(failure);
        if (failure)
            break;
        if (!fs::is_regular_file(memberStatus) && !fs::is_directory(memberStatus))
            continue;
        Ref<FileWrapper> member = wrapperForPathAtDepth(entry->path(), depth + 1, nullptr);
        if (member)
            list.emplace_back(entry->path().filename().string(), std::move(member));
    }
    if (failure) {
        fileWrapperReadError(error, path, "cannot be listed");
        return nullptr;
    }
    return directoryWithFileWrappers(std::move(list));
}

bool FileWrapper::regularFileContents(PlistData* contents, Ref<const ErrorInfo>* error) const {
    if (folder)
        return fileWrapperReadError(error, path, "is a folder");
    if (inMemory) {
        *contents = bytes;
        return true;
    }
    return readRegularFileNoFollow(path, contents, error);
}

} // namespace platform
