#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A file or a folder as the document architecture hands it to a document to read. A folder lists its
// members by name, in name order; a regular file's contents are read from disk each time they are asked
// for, so the members of a package that a read never needs are never opened. Made on the main thread;
// the contents may be asked for from any thread.
//
// Only what lies inside the file or folder given is ever opened: links among a folder's members are left
// out, and a member is opened without following a link that replaced it meanwhile.
class FileWrapper : public Object {
public:
    using Member = std::pair<std::string, Ref<FileWrapper>>;

    // No file read for a document is larger than this (the largest bitmap we decode); larger ones are
    // refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t(512) << 20;
    // Folders deeper or fuller than these are not part of any package we read.
    static constexpr int kMaxFolderDepth = 4;
    static constexpr std::size_t kMaxFolderMembers = 65536;

    static Ref<FileWrapper> regularFileWithContents(PlistData contents);
    static Ref<FileWrapper> directoryWithFileWrappers(std::vector<Member> members);
    // The file or folder at path; null with the file-read error when it is neither or cannot be listed.
    static Ref<FileWrapper> wrapperForPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error);

    bool isRegularFile() const { return !folder; }
    bool isDirectory() const { return folder; }
    // A regular file's bytes; false with the file-read error for a folder or a file that cannot be read.
    bool regularFileContents(PlistData* contents, Ref<const ErrorInfo>* error) const;
    // A folder's members; none for a regular file.
    const std::vector<Member>& fileWrappers() const { return members; }

private:
    FileWrapper() = default;
    static Ref<FileWrapper> wrapperForPathAtDepth(const std::filesystem::path& path, int depth,
                                                  Ref<const ErrorInfo>* error);

    bool folder = false;
    bool inMemory = false;
    PlistData bytes;
    std::filesystem::path path;
    std::vector<Member> members;
};

} // namespace platform
