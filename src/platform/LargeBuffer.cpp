#include "platform/LargeBuffer.h"

#include <sys/mman.h>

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

} // namespace platform
