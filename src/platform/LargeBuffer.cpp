#include "platform/LargeBuffer.h"

#include <malloc.h>
#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t(2) << 20;
// Below this a buffer spans too few huge pages to be worth the advice.
constexpr std::size_t kLargeBufferBytes = 4 * kHugePageBytes;
// The free memory a heap keeps at its top rather than returning it: room for the values of a drawing of
// some ten thousand graphics, and a bound on what stays resident once it is closed.
constexpr int kKeptFreeBytes = 32 << 20;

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

void keepFreedMemoryForReuse() {
    // A hint as well: an allocator that refuses it keeps its own policy.
    ::mallopt(M_TOP_PAD, kKeptFreeBytes);
}

} // namespace platform
