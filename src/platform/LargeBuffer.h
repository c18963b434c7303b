#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Byte buffers that hold a whole drawing run to tens of megabytes. Filling fresh memory costs a page
// fault for every 4 KB page, which on virtual machines is the largest part of saving or reading such a
// file; a large buffer is therefore asked to be backed by huge pages where the kernel offers them.

// The size of a huge page; its pages start at multiples of it.
inline constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

// Asks for the whole huge pages within size bytes from start to be backed so. Only whole huge pages inside
// the range can be; the advice is a hint, so its failure changes nothing but the speed.
void adviseHugePages(const void* start, std::size_t size);

// Reserves room for size bytes (the vector's contents stay as they are).
void reserveLargeBuffer(std::vector<std::uint8_t>* bytes, std::size_t size);
// Makes room for more bytes at the end, growing by doubling as a vector does.
inline void growLargeBuffer(std::vector<std::uint8_t>* bytes, std::size_t more) {
    if (bytes->capacity() - bytes->size() < more)
        reserveLargeBuffer(bytes, std::max(bytes->size() + more, 2 * bytes->capacity()));
}

// Hands the whole pages within [from, to) of a buffer back to the system: its resident size falls at once,
// and those bytes read as zeros afterwards. For a read buffer whose bytes up to some point are spent.
void giveBackBufferPages(const void* from, const void* to);

} // namespace platform
