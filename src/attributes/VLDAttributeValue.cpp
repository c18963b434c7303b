/*
 * Stores, hands out and copies the property list that an immutable value remembers, taking the
 * cache's own lock at each access.
 */
#include "attributes/VLDAttributeValue.h"

using platform::PlistValue;

bool VLDPropertyListCache::has() const {
    std::lock_guard guard(lock);
    return !list.isNull();
}

PlistValue VLDPropertyListCache::get() const {
    std::lock_guard guard(lock);
    return list;
}

void VLDPropertyListCache::set(PlistValue newList) {
    std::lock_guard guard(lock);
    list = std::move(newList);
}

PlistValue VLDAttributeValue::immutablePropertyList() const {
    if (isMutableTwin())
        return propertyListRepresentation();
    // Both callbacks run while the cache's non-recursive lock is held, so an override of either
    // must not ask this same value for its cached list.
    return cache.getOrBuild([this] { return propertyListRepresentation(); },
                            [this](const PlistValue& cached) { return cachedPropertyListIsStale(cached); });
}

bool VLDAttributeValue::hasImmutablePropertyList() const {
    return cache.has();
}

void VLDAttributeValue::keepPropertyList(const PlistValue& list) {
    if (list.isDictionary())
        cache.set(list);
}

void VLDAttributeValue::keepPropertyListOf(const VLDAttributeValue& source) {
    if (source.hasImmutablePropertyList())
        cache.set(source.cache.get());
}
