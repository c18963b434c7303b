/*
 * Holds a list of match stores, looked up by class name, through which a value is written as an
 * index string and read back as a dictionary or object. Writing picks the store from the target's
 * folded class name and creates it on first use; reading first loads the stores from
 * "Archive_Stores" and then resolves indexes against them. It also keeps objects shared between
 * reads of the same storage, and charges expanded bytes against a limit that grows with the input.
 * Separate locks guard these, but the list of stores is changed without one, so loading and
 * storing must not overlap lookups.
 */
#include "foundation/VLDArchiveStore.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDMatch.h"
#include "foundation/VLDMatchStore.h"

#include <cstdint>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kMutablePrefix = "VLDMutable";
constexpr std::string_view kConvergenceKey = "GradientGradientConvergence";
constexpr std::string_view kGradientFillClassKey = "GradientFillClass";

// The numeric value of a stored index; nothing for a negative one, which names no entry.
std::optional<std::uint64_t> numericIndex(const PlistValue& index) {
    const std::int64_t value = index.integerValue();
    if (value < 0)
        return std::nullopt;
    // The cast has to follow the sign check: -1 would otherwise become 18446744073709551615. Zero
    // is a valid index.
    return static_cast<std::uint64_t>(value);
}

// Roughly what a stored value takes in the file: its strings and bytes, and a little for each value.
std::size_t storedSize(const PlistValue& root) {
    // A dictionary holding "A" with the text "xyz" counts 20: 8 for the dictionary, 1 for the key,
    // 8 for the value and 3 for its text. Numbers and other plain values count 8.
    constexpr std::size_t kPerValue = 8;
    std::size_t total = 0;
    // A list of values still to count rather than recursion: nesting in a file is the file's to choose.
    std::vector<const PlistValue*> pending{&root};
    while (!pending.empty()) {
        const PlistValue* value = pending.back();
        pending.pop_back();
        total += kPerValue;
        if (const std::string* text = value->asString())
            total += text->size();
        else if (const platform::PlistData* bytes = value->asData())
            total += bytes->size();
        else if (const PlistArray* items = value->asArray())
            for (const PlistValue& item : *items)
                pending.push_back(&item);
        else if (const PlistDictionary* entries = value->asDictionary())
            for (const auto& [key, item] : *entries) {
                total += key.size();
                pending.push_back(&item);
            }
    }
    return total;
}

// The bound raised by what bytes of the file may expand to, saturating rather than wrapping.
std::size_t boundFor(std::size_t bytes, std::size_t bound) {
    constexpr std::size_t kFactor = VLDArchiveStore::kExpansionFactor;
    // Dividing the remaining room by the factor tests the sum without computing it, so neither the
    // multiplication nor the addition below can wrap.
    if (bytes > (SIZE_MAX - bound) / kFactor)
        return SIZE_MAX;
    return bound + bytes * kFactor;
}

} // namespace

VLDArchiveStore::VLDArchiveStore() = default;

VLDArchiveStore::~VLDArchiveStore() = default;

// Gives a mutable class and its immutable counterpart one store: "VLDMutableShadow" becomes
// "VLDShadow". The bare prefix is left as it is, since folding it would leave only "VLD".
std::string VLDArchiveStore::foldedClassName(std::string_view className) {
    if (className.size() > kMutablePrefix.size() && className.starts_with(kMutablePrefix))
        return "VLD" + std::string(className.substr(kMutablePrefix.size()));
    return std::string(className);
}

// Compares names exactly, so a caller that wants folding must fold first. If two loaded stores
// have the same name, the earlier one answers. The pointer is borrowed from the list.
VLDMatchStore* VLDArchiveStore::storeNamed(std::string_view className) const {
    for (const Ref<VLDMatchStore>& store : stores) {
        if (store->matchClass() == className)
            return store.get();
    }
    return nullptr;
}

VLDMatchStore* VLDArchiveStore::matchStoreWithTarget(const VLDArchiveHash& target) const {
    return storeNamed(foldedClassName(target.className()));
}

// The immutable flag counts only when the store is created; a store that already exists keeps its
// own setting.
VLDMatchStore& VLDArchiveStore::storeForTarget(const VLDArchiveHash& target, bool immutable) {
    if (VLDMatchStore* store = matchStoreWithTarget(target))
        return *store;
    Ref<VLDMatchStore> created = platform::make<VLDMatchStore>(foldedClassName(target.className()));
    created->setImmutablePersistence(immutable);
    stores.push_back(created);
    // The list holds a counted reference to the store, so this reference stays valid after the
    // local Ref is gone and when the list grows.
    return *created;
}

std::optional<std::string>
VLDArchiveStore::storePropertyListForImmutableTargetO(const Ref<const VLDImmutablePersistence>& target) {
    if (!target)
        return std::nullopt;
    return storeForTarget(*target, true).storePropertyListForImmutableTargetO(target);
}

std::optional<std::string> VLDArchiveStore::storePropertyList(const PlistValue& propertyList,
                                                              const Ref<const VLDArchiveHash>& target) {
    if (!target)
        return std::nullopt;
    return storeForTarget(*target, false).storePropertyList(propertyList, target);
}

std::optional<std::string> VLDArchiveStore::archiveMatchIndexForTarget(const VLDArchiveHash& target) const {
    // A query does not create a store: a class without one simply has no index.
    const VLDMatchStore* store = matchStoreWithTarget(target);
    return store ? store->archiveMatchIndexForTarget(target) : std::nullopt;
}

PlistValue VLDArchiveStore::resolveDictionary(const PlistValue& index, const VLDArchiveHash& target) const {
    if (index.isNull())
        return {};
    // Only the target's class name is used, to choose the store; the contents come from the entry
    // at the index.
    const VLDMatchStore* store = matchStoreWithTarget(target);
    const std::optional<std::uint64_t> value = numericIndex(index);
    if (!store || !value)
        return {};
    return store->dictionaryWithIndexString(*value);
}

Ref<const VLDArchiveHash> VLDArchiveStore::objectWithClass(std::string_view className,
                                                           const PlistValue& index) const {
    // Only text is taken as an index here, so a dictionary stored in place gives null.
    if (!index.isString())
        return nullptr;
    const VLDMatchStore* store = storeNamed(className);
    const std::optional<std::uint64_t> value = numericIndex(index);
    if (!store || !value)
        return nullptr;
    return store->objectWithStoreIndex(*value);
}

// Builds a className object from an entry kept in the store of another class, versionFiveClass.
// The entry's dictionary is copied, completed and passed to the registered factory, and the result
// is kept on the entry for later calls.
Ref<const VLDArchiveHash> VLDArchiveStore::objectWithClass(std::string_view className,
                                                           const PlistValue& index,
                                                           std::string_view versionFiveClass) {
    if (!index.isString())
        return nullptr;
    const std::optional<std::uint64_t> value = numericIndex(index);
    const VLDMatchStore* store = storeNamed(versionFiveClass);
    if (!store || !value)
        return nullptr;
    VLDMatch* entry = store->matchWithIndexString(*value);
    if (!entry)
        return nullptr;
    // A drawing's layers are built on several threads at once; the entry keeps the first object built.
    const std::lock_guard hold(earlierClassObjects);
    // The lock spans this test, the build and setMatchTargetO, so threads asking for the same
    // entry get one object instead of each building their own.
    if (entry->matchTargetO())
        return entry->matchTargetO();
    const PlistDictionary* stored = entry->pListMatchTarget().asDictionary();
    if (!stored)
        return nullptr;

    // The changes below go into a copy, so the entry keeps its dictionary as it was stored.
    PlistDictionary copy = *stored;
    if (PlistValue* convergence = copy.find(kConvergenceKey)) {
        // Text here is itself an index, into the store named after the key: "3" is replaced by the
        // dictionary of entry 3 there. A dictionary stored in place is left alone.
        if (convergence->isString()) {
            const VLDMatchStore* convergenceStore = storeNamed(kConvergenceKey);
            const std::optional<std::uint64_t> convergenceIndex = numericIndex(*convergence);
            PlistValue resolved = convergenceStore && convergenceIndex
                                      ? convergenceStore->dictionaryWithIndexString(*convergenceIndex)
                                      : PlistValue();
            // An index that resolves to nothing is removed, so the factory finds the key absent
            // and not a leftover index.
            if (resolved.isNull())
                copy.remove(kConvergenceKey);
            else
                *convergence = std::move(resolved);
        } else if (!convergence->isDictionary()) {
            copy.remove(kConvergenceKey);
        }
    }
    // Records the class the entry was stored under, unless the dictionary already names one.
    if (!copy.contains(kGradientFillClassKey))
        copy.set(platform::PlistKey::constant(kGradientFillClassKey), PlistValue::string(versionFiveClass));

    Ref<const VLDImmutablePersistence> object = VLDArchiveClassRegistry::objectWithImmutablePropertyList(
        className, PlistValue::dictionary(std::move(copy)));
    // A refused dictionary leaves nothing on the entry, so a later call tries the build again.
    if (!object)
        return nullptr;
    entry->setMatchTargetO(object);
    return object;
}

std::shared_ptr<const void> VLDArchiveStore::valueStorage(const PlistValue& value) {
    if (!value.asString() && !value.asData())
        return nullptr;
    const auto holder = std::make_shared<const PlistValue>(value);
    const void* storage = holder->asString();
    if (!storage)
        storage = holder->asData();
    // The aliasing constructor points at the string or bytes but owns the whole holder, so the
    // address stays valid as long as a copy of this pointer exists.
    return std::shared_ptr<const void>(holder, storage);
}

Ref<platform::Object> VLDArchiveStore::sharedReadObject(const std::shared_ptr<const void>& storage,
                                                        std::string_view kind,
                                                        const std::function<Ref<platform::Object>()>& build) {
    const void* address = storage.get();
    // Without storage there is no identity to share by, so each call builds its own object.
    if (!address)
        return build();
    const std::lock_guard hold(sharedReads);
    // The kind is part of the key, so the same storage read as two kinds gives two objects.
    auto found = sharedObjects.find(std::pair(address, std::string(kind)));
    if (found != sharedObjects.end())
        return found->second.object;
    Ref<platform::Object> object = build();
    // Keeping storage in the entry stops its address from being reused by another value, which
    // would then find this object. A null result is kept too and is not built again.
    sharedObjects.emplace(std::pair(address, std::string(kind)), SharedRead{storage, object});
    return object;
}

bool VLDArchiveStore::chargeExpansion(std::size_t bytes) {
    const std::lock_guard hold(expansion);
    // The first refusal is final: later charges fail even if they would fit.
    if (refusal)
        return false;
    // Subtracting avoids the wrap that charged + bytes could cause, and relies on charged not
    // exceeding limit. With a limit of 1000 and 900 charged, 100 more is accepted, while 101 is
    // refused and the charge stays at 900.
    if (bytes > limit - charged) {
        refusal = storedEntryExpansionError();
        return false;
    }
    charged += bytes;
    return true;
}

void VLDArchiveStore::allowExpansionFor(std::size_t bytes) {
    const std::lock_guard hold(expansion);
    // Adds to the present limit and does not lift an earlier refusal.
    limit = boundFor(bytes, limit);
}

std::size_t VLDArchiveStore::expansionCharged() const {
    const std::lock_guard hold(expansion);
    return charged;
}

Ref<const platform::ErrorInfo> VLDArchiveStore::expansionError() const {
    const std::lock_guard hold(expansion);
    return refusal;
}

// Written and read by hand rather than from a field table: the store is the mechanism the tables write
// shared values through, one array of match stores, and its reading charges what each entry expands to.
PlistValue VLDArchiveStore::propertyListRepresentation() const {
    PlistArray storeLists;
    storeLists.reserve(stores.size());
    for (const Ref<VLDMatchStore>& store : stores)
        storeLists.push_back(store->propertyListRepresentation());
    return PlistValue::dictionary({{"Archive_Stores", PlistValue::array(std::move(storeLists))}});
}

void VLDArchiveStore::loadPropertyListRepresentation(const PlistValue& propertyList) {
    const PlistArray* storeLists = propertyList["Archive_Stores"].asArray();
    if (!storeLists)
        return;
    {
        const std::lock_guard hold(expansion);
        // The whole property list is measured, and the allowance comes on top of the limit already
        // in force.
        limit = boundFor(storedSize(propertyList), limit);
    }
    for (const PlistValue& storeList : *storeLists) {
        Ref<VLDMatchStore> store = platform::make<VLDMatchStore>();
        store->loadPropertyListRepresentation(storeList);
        // Loaded stores are appended to those already held, in file order.
        stores.push_back(std::move(store));
    }
}

PlistValue VLDImmutablePersistence::propertyListRepresentationWithArchiveStore(VLDArchiveStore* store) const {
    // Without an archive store the value is written out in place; with one, only its index string
    // is written.
    if (!store)
        return immutablePropertyList();
    // An index the value already has is reused, and the value is stored only when there is none.
    if (std::optional<std::string> index = store->archiveMatchIndexForTarget(*this))
        return PlistValue::string(*index);
    // The store takes a counted reference, so this object must be one managed by Ref and not a
    // local variable.
    std::optional<std::string> index =
        store->storePropertyListForImmutableTargetO(Ref<const VLDImmutablePersistence>::retaining(this));
    return index ? PlistValue::string(*index) : PlistValue();
}
