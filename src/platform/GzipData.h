#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The data as one gzip stream (deflate at the default level with the gzip header and trailer); none for
// empty data or when compression fails.
std::optional<std::vector<std::uint8_t>> gzipCompressData(std::span<const std::uint8_t> data);

} // namespace platform
