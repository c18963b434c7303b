#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDStoredSettings.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/UserDefaults.h"

#include <optional>
#include <string_view>
#include <type_traits>

// The defaults for new items of the attribute families whose values are immutable: what the panels'
// current-for-new-items and default-for-new-items buttons and the factory command do to the cached default
// and to its stored form. Only a permanent choice (a Command-click) writes or removes the stored form.

// What the user defaults keep of a default: the immutable form of a shared value, the whole dictionary of
// a settings object.
template <typename Value> platform::PlistValue storedDefaultForm(const Value& value) {
    if constexpr (std::is_base_of_v<VLDStoredSettings, Value>)
        return value.propertyListRepresentation();
    else
        return value.immutablePropertyList();
}

template <typename Value> platform::Ref<const Value> factoryDefaultValue() {
    if constexpr (std::is_base_of_v<VLDStoredSettings, Value>)
        return Value::initDefaultDefault();
    else
        return Value::sharedDefaultDefault();
}

// The current value, when there is one, becomes the cached default; a permanent choice also stores the
// cached default under key.
template <typename Value, typename Reader>
void useCurrentForNewItems(VLDDefaultValueSlot<Value, Reader>& slot, std::string_view key,
                           const platform::Ref<const Value>& current, bool permanent) {
    if (current)
        slot.set(current);
    if (permanent)
        platform::UserDefaults::standardUserDefaults().setObject(storedDefaultForm(*slot.value()), key);
}

// A permanent choice forgets the stored default first; the cached default is then read again (the stored
// form, else the factory value).
template <typename Value, typename Reader>
void useStoredDefaultForNewItems(VLDDefaultValueSlot<Value, Reader>& slot, std::string_view key,
                                 bool permanent) {
    if (permanent)
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    slot.reload();
}

// Forgets the stored default and makes the factory value the cached default.
template <typename Value, typename Reader>
void restoreFactoryDefaultForNewItems(VLDDefaultValueSlot<Value, Reader>& slot, std::string_view key) {
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    slot.set(factoryDefaultValue<Value>());
}

// Whether an option button's click (its modifier flags; none for a sender that is no option button) makes
// the choice permanent: a Command-click, or the preferences window's apply-as-default and factory
// commands, which have no option button and are meant to last.
inline bool isPermanentDefaultClick(std::optional<platform::ModifierFlags> flags) {
    return !flags || (*flags & platform::kCommandKeyFlag) != 0;
}
