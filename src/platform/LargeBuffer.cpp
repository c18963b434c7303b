#include "platform/LargeBuffer.h"

#include "platform/DrawingHeap.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Below this a buffer spans too few huge pages to be worth the advice.
constexpr std::size_t kLargeBufferBytes = 4 * kHugePageBytes;

} // namespace

void adviseHugePages(const void* start, std::size_t size) {
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t from = (first + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t to = (first + size) & ~(kHugePageBytes - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void reserveLargeBuffer(std::vector<std::uint8_t>* bytes, std::size_t size) {
    if (size <= bytes->capacity())
        return;
    // A file read whole or a drawing's bytes written: the work around it is as large.
    markHeapsForLargeWork(size);
    if (size < kLargeBufferBytes) {
        bytes->reserve(size);
        return;
    }
    // The advice comes before the bytes so far are moved in: a reserve would copy them first, and that copy
    // would fault the new memory in 4 KB at a time, the very cost the advice is there to spare.
    std::vector<std::uint8_t> grown;
    grown.reserve(size);
    adviseHugePages(grown.data(), grown.capacity());
    grown.insert(grown.end(), bytes->begin(), bytes->end());
    bytes->swap(grown);
}

void giveBackBufferPages(const void* from, const void* to) {
    static const auto pageBytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) & ~(pageBytes - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace platform
