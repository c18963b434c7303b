#pragma once

#include "platform/PlistValue.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace platform {

// The items of a long list (a layer's graphics) made as the list is written, a few at a time, each batch
// let go of once written, so that the whole list never stands in memory.

// Fills items with the items first to last of the list.
using ItemsMaker = std::function<void(std::size_t first, std::size_t last, PlistArray* items)>;

// How many items stand in memory at once: enough that making them stays a tight loop, few enough that
// their values stay in the processor's caches until written.
inline constexpr std::size_t kItemsMadeAtOnce = 64;

// Makes the count items in batches and hands each to write in order. False when a batch came out with
// another count of items than asked for, or as soon as write answers false.
template <typename Write>
bool writeItemsMadeInBatches(std::size_t count, const ItemsMaker& make, Write write) {
    PlistArray batch;
    for (std::size_t first = 0; first < count; first += kItemsMadeAtOnce) {
        const std::size_t last = std::min(count, first + kItemsMadeAtOnce);
        batch.clear();
        make(first, last, &batch);
        if (batch.size() != last - first)
            return false;
        for (const PlistValue& item : batch)
            if (!write(item))
                return false;
    }
    return true;
}

} // namespace platform
