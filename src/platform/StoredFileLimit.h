#pragma once

#include <cstddef>

namespace platform {

// The largest file our writers make and our readers take, for a drawing, a layer file or a property list:
// one limit for both sides, so every file we write reads back. The length fields of the binary property-list
// form are 32-bit; the XML form and the typed archive keep to the same bound. What a reader builds from a
// file is bounded further by that reader's own limits (depth, expansion of shared objects).
inline constexpr std::size_t kMaxStoredFileBytes = 0xFFFFFFF0u;

// The limit in force: kMaxStoredFileBytes, unless a test has lowered it to reach the limit with small files.
std::size_t storedFileLimit();

// Lowers the limit while it lasts, for tests of what the writers and readers do at it.
class StoredFileLimitScope {
public:
    explicit StoredFileLimitScope(std::size_t bytes);
    ~StoredFileLimitScope();
    StoredFileLimitScope(const StoredFileLimitScope&) = delete;
    StoredFileLimitScope& operator=(const StoredFileLimitScope&) = delete;

private:
    std::size_t previous;
};

} // namespace platform
