#pragma once

#include "attributes/SharedReadValuesScope.h"
#include "attributes/VLDAttributeValue.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

// Class-level helpers every immutable attribute value class uses in its .cpp, and the one way owners
// turn what they stored back into a shared value.

// The factory default of a value class: a plain instance's property list read back through the immutable
// reader, so the default carries its own list as its cache.
template <typename Value> platform::Ref<const Value> makeFactoryDefault() {
    const platform::Ref<const Value> plain = platform::make<Value>();
    platform::Ref<const Value> made = Value::withImmutablePropertyList(plain->propertyListRepresentation());
    // Held by a static for the program's life.
    made->keepForProgramLife();
    return made;
}

// Lets the archive store rebuild stored values of the class when a drawing is read; only dictionaries
// make values.
template <typename Value> bool registerAttributeValueClass() {
    return VLDArchiveClassRegistry::registerImmutableClass(
        Value::kClassName,
        [](const platform::PlistValue& list) -> platform::Ref<const VLDImmutablePersistence> {
            if (!list.isDictionary())
                return nullptr;
            return Value::withImmutablePropertyList(list);
        });
}

// The value an owner wrote under one of its keys: an index string is looked up in store (the one shared
// value read with the drawing), a dictionary is read with the immutable reader. Null for a missing key,
// an index without a store or without an entry of this class, and any other kind of value; the owner
// then chooses (often sharedDefaultDefault). Within a SharedReadValuesScope one dictionary reads once.
template <typename Value>
platform::Ref<const Value> attributeValueFromPropertyValue(const platform::PlistValue& stored,
                                                           const VLDArchiveStore* store) {
    if (stored.isString()) {
        if (!store)
            return nullptr;
        return platform::refCast<const Value>(store->objectWithClass(Value::kClassName, stored));
    }
    if (!stored.isDictionary())
        return nullptr;
    if (platform::Ref<const VLDImmutablePersistence> shared =
            SharedReadValuesScope::find(Value::kClassName, stored))
        return platform::refCast<const Value>(std::move(shared));
    platform::Ref<const Value> read = Value::withImmutablePropertyList(stored);
    SharedReadValuesScope::keep(Value::kClassName, stored, read);
    return read;
}
