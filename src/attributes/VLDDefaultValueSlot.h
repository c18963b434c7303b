#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <mutex>
#include <string_view>

// The dictionary stored in the user defaults under key; null when there is none or the value is not a
// dictionary.
platform::PlistValue storedDefaultsDictionary(std::string_view key);

// The value of one attribute family that new graphics start from. It is read once, on first use, from
// the family's user-defaults dictionary through the class's immutable reader (the factory default when
// there is no dictionary), and then shared by every graphic made afterwards until the family's panel
// sets another. Graphics are also made while drawings are read in the background, so the slot is locked.
template <typename Value> class VLDDefaultValueSlot {
public:
    explicit VLDDefaultValueSlot(std::string_view defaultsKey) : key(defaultsKey) {}

    platform::Ref<const Value> value() {
        std::lock_guard guard(mutex);
        if (!current)
            current = readStored();
        return current;
    }
    // A null value leaves the slot as it is.
    void set(const platform::Ref<const Value>& value) {
        if (!value)
            return;
        std::lock_guard guard(mutex);
        current = value;
    }
    // Reads the user defaults again (after the panel wrote or removed the family's entry).
    void reload() {
        platform::Ref<const Value> fresh = readStored();
        std::lock_guard guard(mutex);
        current = std::move(fresh);
    }

private:
    platform::Ref<const Value> readStored() const {
        const platform::PlistValue stored = storedDefaultsDictionary(key);
        if (!stored.isNull()) {
            if (platform::Ref<const Value> read = Value::withImmutablePropertyList(stored))
                return read;
        }
        return Value::sharedDefaultDefault();
    }

    std::string_view key;
    std::mutex mutex;
    platform::Ref<const Value> current;
};
