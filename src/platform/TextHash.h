#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// A hash of text for the tables in memory that look up keys, numbers and small values millions of times
// while a drawing is read or written. Most such texts are a few bytes long: up to eight bytes are taken in
// two overlapping loads and mixed once, where the standard library's hash runs a loop of its own. Each
// word is mixed by a full 64-bit product folded onto itself, so the low bits that pick a table's slot
// depend on every byte. Never stored: it may change from one build to the next.
inline std::size_t textHash(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto mix = [](std::uint64_t word) {
        const unsigned __int128 product = static_cast<unsigned __int128>(word) * kMultiplier;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    };
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = mix(size ^ kMultiplier);
    std::uint64_t last = 0;
    if (size >= 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            std::memcpy(&word, bytes + i, 8);
            hash = mix(hash ^ word);
        }
        std::memcpy(&last, bytes + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first = 0, end = 0;
        std::memcpy(&first, bytes, 4);
        std::memcpy(&end, bytes + size - 4, 4);
        last = std::uint64_t{first} << 32 | end;
    } else if (size > 0) {
        last = std::uint64_t{static_cast<unsigned char>(bytes[0])} << 16 |
               std::uint64_t{static_cast<unsigned char>(bytes[size / 2])} << 8 |
               static_cast<unsigned char>(bytes[size - 1]);
    }
    return static_cast<std::size_t>(mix(hash ^ last));
}

} // namespace platform
