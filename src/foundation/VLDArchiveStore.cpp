#include "foundation/VLDArchiveStore.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDMatch.h"
#include "foundation/VLDMatchStore.h"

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
    return static_cast<std::uint64_t>(value);
}

} // namespace

VLDArchiveStore::VLDArchiveStore() = default;

VLDArchiveStore::~VLDArchiveStore() = default;

std::string VLDArchiveStore::foldedClassName(std::string_view className) {
    if (className.size() > kMutablePrefix.size() && className.starts_with(kMutablePrefix))
        return "VLD" + std::string(className.substr(kMutablePrefix.size()));
    return std::string(className);
}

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

VLDMatchStore& VLDArchiveStore::storeForTarget(const VLDArchiveHash& target, bool immutable) {
    if (VLDMatchStore* store = matchStoreWithTarget(target))
        return *store;
    Ref<VLDMatchStore> created = platform::make<VLDMatchStore>(foldedClassName(target.className()));
    created->setImmutablePersistence(immutable);
    stores.push_back(created);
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
    const VLDMatchStore* store = matchStoreWithTarget(target);
    return store ? store->archiveMatchIndexForTarget(target) : std::nullopt;
}

PlistValue VLDArchiveStore::resolveDictionary(const PlistValue& index, const VLDArchiveHash& target) const {
    if (index.isNull())
        return {};
    const VLDMatchStore* store = matchStoreWithTarget(target);
    const std::optional<std::uint64_t> value = numericIndex(index);
    if (!store || !value)
        return {};
    return store->dictionaryWithIndexString(*value);
}

Ref<const VLDArchiveHash> VLDArchiveStore::objectWithClass(std::string_view className,
                                                           const PlistValue& index) const {
    if (!index.isString())
        return nullptr;
    const VLDMatchStore* store = storeNamed(className);
    const std::optional<std::uint64_t> value = numericIndex(index);
    if (!store || !value)
        return nullptr;
    return store->objectWithStoreIndex(*value);
}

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
    if (entry->matchTargetO())
        return entry->matchTargetO();
    const PlistDictionary* stored = entry->pListMatchTarget().asDictionary();
    if (!stored)
        return nullptr;

    PlistDictionary copy = *stored;
    if (PlistValue* convergence = copy.find(kConvergenceKey)) {
        if (convergence->isString()) {
            const VLDMatchStore* convergenceStore = storeNamed(kConvergenceKey);
            const std::optional<std::uint64_t> convergenceIndex = numericIndex(*convergence);
            PlistValue resolved = convergenceStore && convergenceIndex
                                      ? convergenceStore->dictionaryWithIndexString(*convergenceIndex)
                                      : PlistValue();
            if (resolved.isNull())
                copy.remove(kConvergenceKey);
            else
                *convergence = std::move(resolved);
        } else if (!convergence->isDictionary()) {
            copy.remove(kConvergenceKey);
        }
    }
    if (!copy.contains(kGradientFillClassKey))
        copy.set(std::string(kGradientFillClassKey), PlistValue::string(versionFiveClass));

    Ref<const VLDImmutablePersistence> object = VLDArchiveClassRegistry::objectWithImmutablePropertyList(
        className, PlistValue::dictionary(std::move(copy)));
    if (!object)
        return nullptr;
    entry->setMatchTargetO(object);
    return object;
}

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
    for (const PlistValue& storeList : *storeLists) {
        Ref<VLDMatchStore> store = platform::make<VLDMatchStore>();
        store->loadPropertyListRepresentation(storeList);
        stores.push_back(std::move(store));
    }
}

PlistValue VLDImmutablePersistence::propertyListRepresentationWithArchiveStore(VLDArchiveStore* store) const {
    if (!store)
        return immutablePropertyList();
    if (std::optional<std::string> index = store->archiveMatchIndexForTarget(*this))
        return PlistValue::string(*index);
    std::optional<std::string> index =
        store->storePropertyListForImmutableTargetO(Ref<const VLDImmutablePersistence>::retaining(this));
    return index ? PlistValue::string(*index) : PlistValue();
}
