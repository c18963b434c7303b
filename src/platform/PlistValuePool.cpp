#include "platform/PlistValuePool.h"

#include "platform/TextHash.h"

#include <bit>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Longer strings are text or names that seldom repeat; hashing them would cost more than it saves.
constexpr std::size_t kLongestPooledString = 64;
// Larger containers are whole graphics or paths, each one of a kind.
constexpr std::size_t kLargestPooledContainer = 16;
// A shared value counts its owners in 32 bits: a value handed out this often is kept afresh, so that a
// file of millions of references to one value cannot wrap the count.
constexpr std::uint32_t kMostHandOuts = 1u << 30;

// The storage a value shares with its copies, which names it among the pool's values; null for numbers,
// booleans, dates and null.
const void* pooledStorageOf(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::string:
        return value.asString();
    case PlistValue::Type::data:
        return value.asData();
    case PlistValue::Type::array:
        return value.asArray();
    case PlistValue::Type::dictionary:
        return value.asDictionary();
    default:
        return nullptr;
    }
}

// The bits of a scalar, so that 0.0 and -0.0 or two NaNs of different payloads stay apart.
std::uint64_t pooledScalarBits(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::integer:
        return static_cast<std::uint64_t>(*value.asInteger());
    case PlistValue::Type::real:
        return std::bit_cast<std::uint64_t>(*value.asReal());
    case PlistValue::Type::boolean:
        return *value.asBoolean() ? 1 : 0;
    case PlistValue::Type::date:
        return std::bit_cast<std::uint64_t>(value.asDate()->secondsSinceReferenceDate);
    default:
        return 0;
    }
}

// An item of a container is the same as another when both share storage or are equal scalars: items
// come from the pool, so equal ones already share.
bool samePooledItem(const PlistValue& a, const PlistValue& b) {
    if (a.type() != b.type())
        return false;
    const void* storage = pooledStorageOf(a);
    return storage ? storage == pooledStorageOf(b) : pooledScalarBits(a) == pooledScalarBits(b);
}

std::size_t mixPoolHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::size_t pooledItemHash(const PlistValue& item) {
    const void* storage = pooledStorageOf(item);
    return mixPoolHash(static_cast<std::size_t>(item.type()),
                       storage ? std::hash<const void*>()(storage)
                               : std::hash<std::uint64_t>()(pooledScalarBits(item)));
}

// Containers only, as PooledContainerSame.
struct PooledContainerHash {
    std::size_t operator()(const PlistValue& value) const {
        std::size_t seed = static_cast<std::size_t>(value.type());
        if (const PlistArray* items = value.asArray())
            for (const PlistValue& item : *items)
                seed = mixPoolHash(seed, pooledItemHash(item));
        if (const PlistDictionary* entries = value.asDictionary())
            for (const auto& [key, item] : *entries)
                seed = mixPoolHash(mixPoolHash(seed, textHash(key)), pooledItemHash(item));
        return seed;
    }
};

// Dictionary entries as read, not yet made into a dictionary; their keys are views or strings.
template <typename Key> using EntriesView = std::span<const std::pair<Key, PlistValue>>;

// As PooledContainerHash gives for the dictionary the entries would make.
template <typename Key> std::size_t entriesViewHash(EntriesView<Key> entries) {
    std::size_t seed = static_cast<std::size_t>(PlistValue::Type::dictionary);
    for (const auto& [key, item] : entries)
        seed = mixPoolHash(mixPoolHash(seed, textHash(key)), pooledItemHash(item));
    return seed;
}

// Containers only (strings have a table of their own): the same type
// and the same items in the same order (a dictionary's order is how it is written back).
struct PooledContainerSame {
    bool operator()(const PlistValue& a, const PlistValue& b) const {
        if (a.type() != b.type())
            return false;
        if (const PlistArray* items = a.asArray()) {
            const PlistArray& others = *b.asArray();
            return items->size() == others.size() &&
                   std::equal(items->begin(), items->end(), others.begin(), samePooledItem);
        }
        const PlistDictionary& entries = *a.asDictionary();
        const PlistDictionary& others = *b.asDictionary();
        return entries.size() == others.size() &&
               std::equal(entries.begin(), entries.end(), others.begin(), [](const auto& x, const auto& y) {
                   return x.first == y.first && samePooledItem(x.second, y.second);
               });
    }
    template <typename Key> bool operator()(const PlistValue& kept, EntriesView<Key> entries) const {
        const PlistDictionary* others = kept.asDictionary();
        return others && others->size() == entries.size() &&
               std::equal(entries.begin(), entries.end(), others->begin(), [](const auto& x, const auto& y) {
                   return x.first == y.first && samePooledItem(x.second, y.second);
               });
    }
};

bool poolable(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::string:
        return true;
    case PlistValue::Type::array:
    case PlistValue::Type::dictionary:
        return value.count() <= kLargestPooledContainer;
    default:
        return false;
    }
}

// An open table of kept values with their hashes, in one block: a drawing keeps a hundred thousand small
// values while it is read, and a node of their own for each (as a standard map makes) cost an allocation
// and a cache miss per value looked up.
template <typename Same> class KeptValues {
public:
    struct Slot {
        std::size_t hash = 0;
        PlistValue value;
        // The number of times the kept value was handed out.
        std::uint32_t handOuts = 0;
    };

    // The slot of a kept value equal to value, or the free slot where one belongs (its value null). The
    // table always has free slots: it grows before it is half full.
    template <typename Key> Slot& slotFor(const Key& key, std::size_t hash) {
        if (slots.empty())
            slots.resize(kFirstSlots);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.value.isNull() || (slot.hash == hash && Same()(slot.value, key)))
                return slot;
        }
    }

    // Fills a free slot found by slotFor, which no slot reference outlasts.
    void fill(Slot& slot, PlistValue value, std::size_t hash) {
        slot.hash = hash;
        slot.value = std::move(value);
        slot.handOuts = 0;
        if (2 * ++used > slots.size())
            grow();
    }

private:
    static constexpr std::size_t kFirstSlots = 64;

    void grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        const std::size_t mask = slots.size() - 1;
        for (Slot& moved : old) {
            if (moved.value.isNull())
                continue;
            std::size_t i = moved.hash & mask;
            while (!slots[i].value.isNull())
                i = (i + 1) & mask;
            slots[i] = std::move(moved);
        }
    }

    std::vector<Slot> slots;
    std::size_t used = 0;
};

struct SameText {
    bool operator()(const PlistValue& kept, std::string_view text) const { return *kept.asString() == text; }
};

} // namespace

struct PlistValuePool::Table {
    // Strings by their text, which the kept value holds.
    KeptValues<SameText> strings;
    KeptValues<PooledContainerSame> containers;
    // Long keys by their text, which the kept key's shared copy holds (it stays put while the key moves).
    std::unordered_map<std::string_view, PlistKey> keys;
};

PlistValuePool::PlistValuePool() = default;
PlistValuePool::~PlistValuePool() = default;

PlistValue PlistValuePool::string(std::string_view text) {
    PlistValue kept;
    return keptString(text, &kept) ? kept : keepString(PlistValue::string(text));
}

PlistKey PlistValuePool::key(std::string_view text) {
    // A short key is made in place; only a long one costs a block, once.
    if (text.size() <= PlistKey::kInside)
        return PlistKey(text);
    if (!table)
        table = std::make_unique<Table>();
    if (const auto kept = table->keys.find(text); kept != table->keys.end())
        return kept->second;
    PlistKey made(text);
    table->keys.emplace(made.view(), made);
    return made;
}

PlistValue PlistValuePool::intern(PlistValue value) {
    if (!poolable(value))
        return value;
    if (const std::string* text = value.asString()) {
        PlistValue kept;
        return keptString(*text, &kept) ? kept : keepString(std::move(value));
    }
    if (!table)
        table = std::make_unique<Table>();
    const std::size_t hash = PooledContainerHash()(value);
    auto& slot = table->containers.slotFor(value, hash);
    if (slot.value.isNull()) {
        table->containers.fill(slot, value, hash);
        return value;
    }
    if (++slot.handOuts < kMostHandOuts)
        return slot.value;
    // Kept afresh: the old one's owners keep it.
    slot.value = value;
    slot.handOuts = 0;
    return value;
}

PlistValue PlistValuePool::internWhole(const PlistValue& value) {
    if (const PlistArray* items = value.asArray()) {
        PlistArray pooled;
        pooled.reserve(items->size());
        for (const PlistValue& item : *items)
            pooled.push_back(internWhole(item));
        return intern(PlistValue::array(std::move(pooled)));
    }
    if (const PlistDictionary* entries = value.asDictionary()) {
        std::vector<PlistDictionary::Entry> pooled;
        pooled.reserve(entries->size());
        for (const auto& [key, item] : *entries)
            pooled.emplace_back(key, internWhole(item));
        return dictionary(pooled);
    }
    return value.isString() ? intern(value) : value;
}

namespace {

// The kept dictionary equal to the entries read, or the one made of them (kept when its entries are all
// there). Only the making takes the entries' values.
template <typename Key, typename Table, typename Make>
PlistValue keptOrMadeDictionary(Table& containers, EntriesView<Key> read, const Make& made) {
    if (read.size() > kLargestPooledContainer)
        return made();
    const std::size_t hash = entriesViewHash(read);
    auto& slot = containers.slotFor(read, hash);
    if (!slot.value.isNull() && ++slot.handOuts < kMostHandOuts)
        return slot.value;
    PlistValue value = made();
    // A key read twice leaves fewer entries than were read: such a dictionary is not what the hash is of.
    if (value.count() != read.size())
        return value;
    if (slot.value.isNull()) {
        containers.fill(slot, value, hash);
    } else {
        // Kept afresh: the old one's owners keep it.
        slot.value = value;
        slot.handOuts = 0;
    }
    return value;
}

} // namespace

PlistValue PlistValuePool::dictionary(EntriesRead& entries, std::size_t first) {
    if (!table)
        table = std::make_unique<Table>();
    const EntriesView<std::string_view> read(entries.data() + first, entries.size() - first);
    return keptOrMadeDictionary(table->containers, read, [this, &entries, first] {
        PlistDictionary built;
        built.reserve(entries.size() - first);
        for (std::size_t i = first; i < entries.size(); ++i)
            built.set(key(entries[i].first), std::move(entries[i].second));
        return PlistValue::dictionary(std::move(built));
    });
}

PlistValue PlistValuePool::dictionary(std::vector<PlistDictionary::Entry>& entries) {
    if (!table)
        table = std::make_unique<Table>();
    const EntriesView<PlistKey> read(entries.data(), entries.size());
    return keptOrMadeDictionary(table->containers, read, [&entries] {
        PlistDictionary built;
        built.reserve(entries.size());
        for (PlistDictionary::Entry& entry : entries)
            built.set(std::move(entry.first), std::move(entry.second));
        return PlistValue::dictionary(std::move(built));
    });
}

bool PlistValuePool::keptString(std::string_view text, PlistValue* kept) {
    if (!table || text.size() > kLongestPooledString)
        return false;
    auto& slot = table->strings.slotFor(text, textHash(text));
    // One handed out too often is kept afresh by keepString.
    if (slot.value.isNull() || slot.handOuts + 1 >= kMostHandOuts)
        return false;
    ++slot.handOuts;
    *kept = slot.value;
    return true;
}

PlistValue PlistValuePool::keepString(PlistValue made) {
    const std::string_view text = *made.asString();
    if (text.size() > kLongestPooledString)
        return made;
    if (!table)
        table = std::make_unique<Table>();
    const std::size_t hash = textHash(text);
    auto& slot = table->strings.slotFor(text, hash);
    if (slot.value.isNull()) {
        table->strings.fill(slot, made, hash);
    } else {
        slot.value = made;
        slot.handOuts = 0;
    }
    return made;
}

} // namespace platform
