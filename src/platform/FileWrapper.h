#pragma once

#include "platform/ErrorInfo.h"
#include "platform/MappedFile.h"
#include "platform/Object.h"
#include "platform/StoredFileLimit.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A file or a folder of files: a regular file with its bytes, or a directory of named members (a
// package). A document hands one over to be saved, built in memory; the document architecture hands one
// to a document to read, made from what is on disk. A wrapper read from disk reads a regular file's bytes
// each time they are asked for (readRegularFileContents), so the members of a package that a read never
// needs are never opened, and it only ever opens what lies inside the file or folder it was made from:
// links among a folder's members are left out, and a member is opened without following a link that
// replaced it meanwhile. Made on the main thread; contents may be read from any thread.
class FileWrapper : public Object {
public:
    // No file read for a document is larger than the largest our writers make (storedFileLimit(), lower
    // only in tests); larger ones are refused unread.
    // Folders deeper or fuller than these are not part of any package we read.
    static constexpr int kMaxFolderDepth = 4;
    static constexpr std::size_t kMaxFolderMembers = 65536;

    static Ref<FileWrapper> regularFile(std::vector<std::uint8_t> contents);
    // A regular file whose bytes are pieces in order: it is written piece by piece, so that a large file
    // is never joined into one buffer.
    static Ref<FileWrapper> regularFileOfPieces(std::vector<std::vector<std::uint8_t>> pieces);
    static Ref<FileWrapper> directory();
    // The file or folder at path, its files read when asked; null with the file-read error when it is
    // neither or cannot be listed.
    static Ref<FileWrapper> wrapperForPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error);

    bool isDirectory() const { return folder; }
    bool isRegularFile() const { return !folder; }
    // The bytes of a regular file built in memory, joined; empty for one read from disk (see below).
    std::vector<std::uint8_t> regularFileContents() const;
    // The bytes of a regular file, from memory or read from disk now; false with the file-read error for
    // a folder or a file that cannot be read.
    bool readRegularFileContents(std::vector<std::uint8_t>* bytes, Ref<const ErrorInfo>* error) const;
    // The bytes of a regular file read from disk, mapped rather than copied (see MappedFile). Null for a
    // file built in memory or a folder, and null without an error when no mapping can be had: the caller
    // reads the contents instead. Null with the file-read error for a file that cannot be read.
    std::unique_ptr<MappedFile> mapRegularFileContents(Ref<const ErrorInfo>* error) const;
    const std::map<std::string, Ref<FileWrapper>>& fileWrappers() const { return members; }
    // Adds or replaces a member of a directory; false for a name that is no single plain name inside the
    // directory ("", ".", "..", or one holding a separator or a NUL).
    bool addFileWrapper(const std::string& name, Ref<FileWrapper> member);
    bool addRegularFile(const std::string& name, std::vector<std::uint8_t> data) {
        return addFileWrapper(name, regularFile(std::move(data)));
    }
    // Whether a name can be a member's.
    static bool validMemberName(const std::string& name);

    // Puts the wrapper at path in place of what is there, so that a failure or a crash at any moment leaves
    // the old file or package whole: the new one is written beside it under a temporary name, flushed to
    // the disk with its folder, and then renamed over the old file (a package is swapped with the old one,
    // which is then removed). On failure the old one is untouched, no temporary stays and the error says
    // why.
    bool replaceItemAtPath(const std::filesystem::path& path, Ref<const ErrorInfo>* error) const;
    // Removes what replacements of path that were killed left beside it: temporary files, and temporary
    // packages once a package stands at path (before, one of them may hold the only copy). Only names of
    // the exact form the replacements give are touched, and no link is followed.
    static void removeLeftoverTemporaries(const std::filesystem::path& path);

    explicit FileWrapper(bool isFolder) : folder(isFolder) {}

private:
    bool writeTree(const std::filesystem::path& path, std::string* reason) const;
    // What a regular file writes: its pieces, or for one read from disk its bytes there, read into diskBytes.
    std::vector<std::span<const std::uint8_t>> bytesToWrite(const std::vector<std::uint8_t>& diskBytes) const;
    static Ref<FileWrapper> wrapperForPathAtDepth(const std::filesystem::path& path, int depth,
                                                  Ref<const ErrorInfo>* error);

    bool folder;
    // A regular file's bytes built in memory, in order.
    std::vector<std::vector<std::uint8_t>> pieces;
    std::map<std::string, Ref<FileWrapper>> members;
    // Set for a regular file read from disk: where its bytes are read from when asked.
    std::filesystem::path diskPath;
};

} // namespace platform
