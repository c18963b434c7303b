#include "platform/StoredFileLimit.h"

#include <atomic>

namespace platform {

namespace {

// Read by background reads and saves alike.
std::atomic<std::size_t> limitInForce{kMaxStoredFileBytes};

} // namespace

std::size_t storedFileLimit() {
    return limitInForce.load(std::memory_order_relaxed);
}

StoredFileLimitScope::StoredFileLimitScope(std::size_t bytes) : previous(limitInForce.exchange(bytes)) {}

StoredFileLimitScope::~StoredFileLimitScope() {
    limitInForce.store(previous);
}

} // namespace platform
