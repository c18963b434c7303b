#pragma once

#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace platform {

// A regular file's bytes mapped read-only into memory, for reading a drawing without copying it into
// fresh memory first (on virtual machines, filling fresh pages is the largest cost of an open). Another
// program may shorten the file while it is mapped: a read past its new end then finds zeros instead of
// ending the program, and the mapping reports itself changed, so that the read is refused like any damaged
// file. Used from any one thread at a time.
class MappedFile {
public:
    // The file at path, opened without following a link at its place (as FileWrapper reads its members);
    // null with the file-read error when it cannot be opened, is no regular file or is larger than
    // storedFileLimit(), and null without an error when no mapping can be had (the caller copies instead).
    static std::unique_ptr<MappedFile> map(const std::filesystem::path& path, Ref<const ErrorInfo>* error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {start, size}; }
    // Whether a read found part of the file gone: the bytes read since are not the file's.
    bool changed() const;

private:
    MappedFile(const std::uint8_t* start, std::size_t size, int slot)
        : start(start), size(size), slot(slot) {}

    const std::uint8_t* start;
    std::size_t size;
    // Where the mapping is registered with the bus-error handler; -1 for an empty file (nothing mapped).
    int slot;
};

} // namespace platform
