#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

// A panel's short list of which part (a stop, a pair of dashes) it shows for each recent value, newest
// first. Values are told apart by identity; they are kept so that a freed value's address cannot be
// mistaken for a new one. Not locked: callers that share it across threads lock it.
template <typename Value, typename Index> class VLDRecentValueIndexes {
public:
    explicit VLDRecentValueIndexes(std::size_t limit) : limit(limit) {}

    // The index recorded for that very value; nothing when it is not listed.
    std::optional<Index> find(const Value* value) const {
        for (const auto& [listed, index] : pairs)
            if (listed.get() == value)
                return index;
        return std::nullopt;
    }
    // Replaces the value's index, or puts the pair first and drops the oldest beyond the limit.
    void record(Index index, const platform::Ref<const Value>& value) {
        for (auto& pair : pairs) {
            if (pair.first.get() == value.get()) {
                pair.second = index;
                return;
            }
        }
        pairs.emplace_front(value, index);
        if (pairs.size() > limit)
            pairs.pop_back();
    }

private:
    std::deque<std::pair<platform::Ref<const Value>, Index>> pairs;
    std::size_t limit;
};
