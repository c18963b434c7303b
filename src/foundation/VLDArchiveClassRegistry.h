#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>
#include <string_view>

class VLDImmutablePersistence;

// The closed list of immutable value classes that the archive store may build from a stored class name.
// A name read from a file is only ever looked up here; a name that is not registered builds nothing.
// Classes register once at start-up, before any drawing is read.
class VLDArchiveClassRegistry {
public:
    // Builds a value from its stored property list; null when the list cannot make one.
    using Factory = std::function<platform::Ref<const VLDImmutablePersistence>(const platform::PlistValue&)>;

    // False when the name is empty, already registered or the factory is empty.
    static bool registerImmutableClass(std::string_view className, Factory factory);
    // Whether a class of that exact name is registered.
    static bool isImmutableClass(std::string_view className);
    // The value of the named class made from propertyList; null for an unknown class or a list the
    // class refuses.
    static platform::Ref<const VLDImmutablePersistence>
    objectWithImmutablePropertyList(std::string_view className, const platform::PlistValue& propertyList);
};
