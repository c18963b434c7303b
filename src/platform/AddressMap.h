#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// A map keyed by object address, for batch work over many objects of a drawing (graphics leaving, their
// tags counted): one flat table probed in place and at most half full, where a hash map takes a node for
// each key and, at a large drawing, one more cache miss for each. Keys are never null.
template <typename Key, typename Value> class AddressMap {
public:
    // Room for count keys without growing.
    explicit AddressMap(std::size_t count = 0) { grow(count); }

    // The value of key, made with value when key was not there, and whether it was made.
    std::pair<Value*, bool> insert(const Key* key, Value value = {}) {
        grow(used + 1);
        Slot& slot = slots[slotOf(key)];
        if (slot.key)
            return {&slot.value, false};
        slot = {key, std::move(value)};
        ++used;
        return {&slot.value, true};
    }

    Value* find(const Key* key) {
        Slot& slot = slots[slotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    const Value* find(const Key* key) const { return const_cast<AddressMap*>(this)->find(key); }

    // Takes key out; false when it was not there.
    bool erase(const Key* key) {
        std::size_t hole = slotOf(key);
        if (!slots[hole].key)
            return false;
        --used;
        // Entries probed past the hole move back into it, so that every lookup still ends at a free slot.
        const std::size_t mask = slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots[next].key; next = (next + 1) & mask) {
            const std::size_t distance = (next - home(slots[next].key)) & mask;
            if (distance >= ((next - hole) & mask)) {
                slots[hole] = std::move(slots[next]);
                hole = next;
            }
        }
        slots[hole] = Slot();
        return true;
    }

    // Starts loading the slot where a look-up of key begins, without waiting for it: a pass over many keys
    // of a large table calls it some keys ahead, as each probe lands anywhere in the table.
    void prefetch(const Key* key) const {
        if (!slots.empty())
            __builtin_prefetch(&slots[home(key)]);
    }

    std::size_t size() const { return used; }
    bool empty() const { return used == 0; }
    // Room for more keys without growing.
    void reserve(std::size_t more) { grow(used + more); }

private:
    struct Slot {
        const Key* key = nullptr; // null: free
        Value value{};
    };
    std::vector<Slot> slots;
    std::size_t used = 0;

    // Objects lie at multiples of their alignment: the product's top bits, which every bit of the address
    // stirs, pick the slot.
    std::size_t home(const Key* key) const {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >>
                                        (64 - std::countr_zero(slots.size())));
    }

    std::size_t slotOf(const Key* key) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = home(key);
        while (slots[at].key && slots[at].key != key)
            at = (at + 1) & mask;
        return at;
    }

    // At least twice as many slots as wanted, the entries placed anew.
    void grow(std::size_t wanted) {
        if (slots.size() >= wanted * 2 && !slots.empty())
            return;
        std::vector<Slot> old(std::bit_ceil(std::max<std::size_t>(16, wanted * 2)));
        old.swap(slots);
        for (Slot& slot : old)
            if (slot.key)
                slots[slotOf(slot.key)] = std::move(slot);
    }
};

} // namespace platform
