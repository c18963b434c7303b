#include "platform/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t(2) << 20;
// Below this a buffer spans too few huge pages to be worth the advice.
constexpr std::size_t kLargeBufferBytes = 4 * kHugePageBytes;

} // namespace

void reserveLargeBuffer(std::vector<std::uint8_t>* bytes, std::size_t size) {
    if (size <= bytes->capacity())
        return;
    bytes->reserve(size);
    if (size < kLargeBufferBytes)
        return;
    // Only whole huge pages inside the buffer can be backed so; the advice is a hint, so its failure
    // changes nothing but the speed.
    const auto start = reinterpret_cast<std::uintptr_t>(bytes->data());
    const std::uintptr_t from = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t to = (start + bytes->capacity()) & ~(kHugePageBytes - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void giveBackBufferPages(const void* from, const void* to) {
    static const auto pageBytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) & ~(pageBytes - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace platform
