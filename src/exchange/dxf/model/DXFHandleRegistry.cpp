/*
 * Keeps the used handles as sorted, separate runs and finds free ones beside the topmost run.
 * insert expects a value that is not yet held: registerHandle checks this with contains, while
 * allocateHandle picks a value that is free by construction. Both make room before they insert,
 * and both do nothing until startHandleRegistry has been called.
 */
#include "exchange/dxf/model/DXFHandleRegistry.h"

#include <algorithm>
#include <limits>

void DXFHandleRegistry::startHandleRegistry() {
    runs.clear();
    runs.reserve(kInitialCapacity);
    runCapacity = kInitialCapacity;
    handleCount = 0;
    isActive = true;
}

void DXFHandleRegistry::resetHandleRegistry() {
    // Swapping with an empty vector gives the buffer up, where clear would keep its capacity.
    std::vector<Run>().swap(runs);
    runCapacity = 0;
    handleCount = 0;
    isActive = false;
}

void DXFHandleRegistry::growIfNeeded() {
    if (runs.size() + 2 >= runCapacity) {
        runCapacity = std::max<std::size_t>(runCapacity * 2, kInitialCapacity);
        runs.reserve(runCapacity);
    }
}

bool DXFHandleRegistry::contains(std::uint64_t value) const {
    // Only the last run starting at or below the value can hold it. With runs 1-5 and 9-12, the
    // value 7 leads to 1-5, which ends too early.
    const auto after = std::upper_bound(runs.begin(), runs.end(), value,
                                        [](std::uint64_t v, const Run& run) { return v < run.first; });
    return after != runs.begin() && std::prev(after)->last >= value;
}

void DXFHandleRegistry::registerHandle(std::uint64_t value) {
    if (!isActive || contains(value))
        return;
    growIfNeeded();
    insert(value);
}

void DXFHandleRegistry::insert(std::uint64_t value) {
    auto after = std::upper_bound(runs.begin(), runs.end(), value,
                                  [](std::uint64_t v, const Run& run) { return v < run.first; });
    const bool joinsBelow = after != runs.begin() && std::prev(after)->last + 1 == value;
    const bool joinsAbove = after != runs.end() && value + 1 == after->first;
    // The value fills a one-wide gap: 5 between 1-4 and 6-9 leaves the single run 1-9.
    if (joinsBelow && joinsAbove) {
        std::prev(after)->last = after->last;
        runs.erase(after);
    } else if (joinsBelow) {
        std::prev(after)->last = value;
    } else if (joinsAbove) {
        after->first = value;
    } else {
        runs.insert(after, Run{value, value});
    }
    ++handleCount;
}

std::optional<std::uint64_t> DXFHandleRegistry::allocateHandle() {
    if (!isActive)
        return std::nullopt;
    growIfNeeded();
    std::uint64_t handle = kFirstAllocatedHandle;
    // Touching runs are merged, so the value just below the top run is free: under 0x5FFFE-0x60000
    // it is 0x5FFFD.
    if (!runs.empty() && runs.back().last >= kFirstAllocatedHandle) {
        const Run& top = runs.back();
        // Handle 0 names no record in DXF; with everything below the top taken, go above it.
        if (top.first > 1)
            handle = top.first - 1;
        else if (top.last < std::numeric_limits<std::uint64_t>::max())
            handle = top.last + 1;
        else
            return std::nullopt;
    }
    insert(handle);
    return handle;
}
