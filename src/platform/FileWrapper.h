#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// A file or a folder of files held in memory, as a document hands it over to be saved: a regular file
// with its bytes, or a directory of named members (a package).
class FileWrapper : public Object {
public:
    static Ref<FileWrapper> regularFile(std::vector<std::uint8_t> contents);
    static Ref<FileWrapper> directory();

    bool isDirectory() const { return folder; }
    const std::vector<std::uint8_t>& regularFileContents() const { return contents; }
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

    explicit FileWrapper(bool isFolder) : folder(isFolder) {}

private:
    bool writeTree(const std::filesystem::path& path, std::string* reason) const;

    bool folder;
    std::vector<std::uint8_t> contents;
    std::map<std::string, Ref<FileWrapper>> members;
};

} // namespace platform
