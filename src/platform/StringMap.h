#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A map keyed by string, for batch work over many graphics of a drawing (tags looked up, redirected or
// kept by a paste): the entries lie in one list in the order they came, and one flat table at most half
// full, probed in place, holds each entry's number beside part of its key's hash. A hash map takes a node
// for each key and links it to its neighbours', which at a large drawing costs a cache miss or two more
// for each insertion and lookup. There is no erase; a pointer to a value holds until the next insertion.
template <typename Value> class StringMap {
public:
    // Room for count keys without growing.
    explicit StringMap(std::size_t count = 0) { reserve(count); }

    // The value of key, made with value when key was not there (the first insertion of a key keeps it),
    // and whether it was made.
    std::pair<Value*, bool> insert(std::string key, Value value = {}) {
        // The table doubles when it would be over half full; the list grows as a vector does.
        growSlotsFor(entries.size() + 1);
        const std::uint64_t hash = hashOf(key);
        const std::size_t at = slotOf(key, hash);
        if (slots[at] != 0)
            return {&entries[indexIn(slots[at])].second, false};
        slots[at] = slotFor(hash, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return {&entries.back().second, true};
    }

    // The value of key; null when it is not there.
    Value* find(std::string_view key) {
        if (entries.empty())
            return nullptr;
        const std::uint64_t slot = slots[slotOf(key, hashOf(key))];
        return slot == 0 ? nullptr : &entries[indexIn(slot)].second;
    }
    const Value* find(std::string_view key) const { return const_cast<StringMap*>(this)->find(key); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // Room for count keys in all without growing.
    void reserve(std::size_t count) {
        entries.reserve(count);
        growSlotsFor(count);
    }

private:
    // A slot holds an entry's number plus one in its low half (zero: free) and the top half of the key's
    // hash in its high half, so that a probe compares keys only when their hashes agree there.
    std::vector<std::uint64_t> slots;
    std::vector<std::pair<std::string, Value>> entries;

    static std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    static std::uint64_t slotFor(std::uint64_t hash, std::size_t index) {
        return (hash & 0xFFFFFFFF00000000ull) | static_cast<std::uint64_t>(index + 1);
    }
    static std::size_t indexIn(std::uint64_t slot) {
        return static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1;
    }

    // The slot holding key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = slots.size() - 1;
        // The top bits of the hash's product, which every bit of the hash stirs, pick the home slot.
        std::size_t at =
            static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots.size())));
        while (slots[at] != 0) {
            if ((slots[at] & 0xFFFFFFFF00000000ull) == (hash & 0xFFFFFFFF00000000ull) &&
                entries[indexIn(slots[at])].first == key)
                return at;
            at = (at + 1) & mask;
        }
        return at;
    }

    // At least twice as many slots as count keys, the entries placed anew when the table grows.
    void growSlotsFor(std::size_t count) {
        if (slots.size() < count * 2)
            rebuild(std::bit_ceil(std::max<std::size_t>(16, count * 2)));
    }

    void rebuild(std::size_t count) {
        slots.assign(count, 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::uint64_t hash = hashOf(entries[i].first);
            slots[slotOf(entries[i].first, hash)] = slotFor(hash, i);
        }
    }
};

} // namespace platform
