#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The data as one gzip stream (deflate at the default level with the gzip header and trailer); none for
// empty data or when compression fails.
std::optional<std::vector<std::uint8_t>> gzipCompressData(std::span<const std::uint8_t> data);

// The bytes the gzip reader gives for the file at path, read chunkSize bytes at a time (a file that is
// not gzip data passes through unchanged); everything read before a read error. None when the file
// cannot be opened, or when it gives more than maxBytes.
std::optional<std::vector<std::uint8_t>> gzipReadFile(const std::filesystem::path& path,
                                                      std::size_t chunkSize, std::size_t maxBytes = SIZE_MAX);

// The bytes a gzip stream in memory expands to; none when it is no gzip data, is cut short or would
// expand beyond maxBytes.
std::optional<std::vector<std::uint8_t>> gzipExpandData(std::span<const std::uint8_t> data,
                                                        std::size_t maxBytes);

} // namespace platform
