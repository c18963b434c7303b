/*
 * Keeps a per-thread chain of tables that map a class name and a dictionary's storage address to
 * the value already read from it. Constructing a scope makes its table the current one, and
 * destroying it brings back the one before. Lookups and additions use the current table only, so a
 * nested scope starts empty.
 */
#include "attributes/SharedReadValuesScope.h"

#include <functional>
#include <unordered_map>
#include <utility>

using platform::PlistValue;
using platform::Ref;

namespace {

thread_local SharedReadValuesScope* threadReadValuesScope = nullptr;

// A dictionary's shared storage names it: equal dictionaries the reader kept once share it.
struct ReadValueKey {
    // Only the view is stored, so its characters must outlive the table.
    std::string_view className;
    const void* storage;
    friend bool operator==(const ReadValueKey&, const ReadValueKey&) = default;
};

struct ReadValueKeyHash {
    std::size_t operator()(const ReadValueKey& key) const {
        return std::hash<std::string_view>()(key.className) ^ std::hash<const void*>()(key.storage);
    }
};

} // namespace

struct SharedReadValuesScope::Table {
    struct Read {
        // Holds the dictionary so that its storage, the key, cannot be freed and reused by another one.
        PlistValue list;
        Ref<const VLDImmutablePersistence> value;
    };
    std::unordered_map<ReadValueKey, Read, ReadValueKeyHash> reads;
};

SharedReadValuesScope::SharedReadValuesScope()
    : table(std::make_unique<Table>()), outer(threadReadValuesScope) {
    threadReadValuesScope = this;
}

SharedReadValuesScope::~SharedReadValuesScope() {
    // Scopes must end innermost first, on the thread that began them, or the wrong one becomes
    // current.
    threadReadValuesScope = outer;
}

Ref<const VLDImmutablePersistence> SharedReadValuesScope::find(std::string_view className,
                                                               const PlistValue& list) {
    const SharedReadValuesScope* scope = threadReadValuesScope;
    if (!scope || !list.isDictionary())
        return nullptr;
    const auto found = scope->table->reads.find({className, list.asDictionary()});
    return found == scope->table->reads.end() ? nullptr : found->second.value;
}

void SharedReadValuesScope::keep(std::string_view className, const PlistValue& list,
                                 Ref<const VLDImmutablePersistence> value) {
    SharedReadValuesScope* scope = threadReadValuesScope;
    // Null values are not stored, so null from find means a miss.
    if (!scope || !list.isDictionary() || !value)
        return;
    // The first value kept for a key stays; later ones are dropped.
    scope->table->reads.try_emplace({className, list.asDictionary()}, Table::Read{list, std::move(value)});
}
