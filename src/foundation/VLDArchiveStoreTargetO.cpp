/*
 * Turns a value's property list into the reference a writer keeps in its place, and turns such a
 * reference back into a property list on reading. The match path and the store path both end in an
 * index string, left bare for a value without per-use keys and wrapped in a dictionary otherwise.
 * Reading tells these forms apart by the type of the reference alone and does not ask
 * hasDynamicContent.
 */
#include "foundation/VLDArchiveStoreTargetO.h"

#include "foundation/VLDArchiveStore.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {
constexpr std::string_view kIndexKey = "index";
} // namespace

PlistValue
VLDArchiveStoreTargetO::buildDynamicReplyWithIndexString(const std::optional<std::string>& index) const {
    if (!index)
        return {};
    PlistDictionary reply;
    reply.set(platform::PlistKey::constant(kIndexKey), PlistValue::string(*index));
    addDynamicProperties(&reply);
    return PlistValue::dictionary(std::move(reply));
}

PlistValue VLDArchiveStoreTargetO::archiveMatchIndex() const {
    if (!archiveStore)
        return {};
    std::optional<std::string> index = archiveStore->archiveMatchIndexForTarget(*this);
    if (hasDynamicContent())
        return buildDynamicReplyWithIndexString(index);
    return index ? PlistValue::string(*index) : PlistValue();
}

PlistValue VLDArchiveStoreTargetO::storePropertyList(PlistDictionary propertyList) const {
    // Without a store the per-use keys go straight into the list. It then has no "index" key, so
    // resolveDictionary hands it back whole.
    if (!archiveStore) {
        if (hasDynamicContent())
            addDynamicProperties(&propertyList);
        return PlistValue::dictionary(std::move(propertyList));
    }
    std::optional<std::string> index = archiveStore->storePropertyList(
        PlistValue::dictionary(std::move(propertyList)), Ref<const VLDArchiveHash>::retaining(this));
    if (hasDynamicContent())
        return buildDynamicReplyWithIndexString(index);
    return index ? PlistValue::string(*index) : PlistValue();
}

PlistValue VLDArchiveStoreTargetO::resolveDictionary(const PlistValue& reference) const {
    if (reference.isString())
        return archiveStore ? archiveStore->resolveDictionary(reference, *this) : PlistValue();
    const PlistDictionary* dictionary = reference.asDictionary();
    if (!dictionary)
        return {};
    const PlistValue* index = dictionary->find(kIndexKey);
    if (!index)
        return reference;
    // Reference {index: "3", a: 1} with stored entries {a: 2, b: 5} gives {a: 2, b: 5}. When the
    // index resolves to nothing, {a: 1} is left.
    PlistDictionary resolved = *dictionary;
    resolved.remove(kIndexKey);
    const PlistValue stored = archiveStore ? archiveStore->resolveDictionary(*index, *this) : PlistValue();
    if (const PlistDictionary* storedEntries = stored.asDictionary()) {
        for (const auto& [key, value] : *storedEntries)
            resolved.set(key, value);
    }
    return PlistValue::dictionary(std::move(resolved));
}
