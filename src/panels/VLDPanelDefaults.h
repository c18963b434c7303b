#pragma once

#include "attributes/VLDDefaultValueSlot.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/UserDefaults.h"

#include <optional>
#include <string_view>

// The defaults for new items of the attribute families whose values are immutable: what the panels'
// current-for-new-items and default-for-new-items buttons and the factory command do to the cached default
// and to its stored form. Only a permanent choice (a Command-click) writes or removes the stored form.

// The current value, when there is one, becomes the cached default; a permanent choice also stores the
// cached default under key.
template <typename Value>
void useCurrentForNewItems(VLDDefaultValueSlot<Value>& slot, std::string_view key,
                           const platform::Ref<const Value>& current, bool permanent) {
    if (current)
        slot.set(current);
    if (permanent)
        platform::UserDefaults::standardUserDefaults().setObject(slot.value()->immutablePropertyList(), key);
}

// A permanent choice forgets the stored default first; the cached default is then read again (the stored
// form, else the factory value).
template <typename Value>
void useStoredDefaultForNewItems(VLDDefaultValueSlot<Value>& slot, std::string_view key, bool permanent) {
    if (permanent)
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    slot.reload();
}

// Forgets the stored default and makes the factory value the cached default.
template <typename Value>
void restoreFactoryDefaultForNewItems(VLDDefaultValueSlot<Value>& slot, std::string_view key) {
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    slot.set(Value::sharedDefaultDefault());
}

// Whether an option button's click makes the choice permanent (Command held).
inline bool isPermanentDefaultClick(std::optional<platform::ModifierFlags> flags) {
    return flags && (*flags & platform::kCommandKeyFlag) != 0;
}
