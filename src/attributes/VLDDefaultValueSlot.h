#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <mutex>
#include <string_view>

// The dictionary stored in the user defaults under key; null when there is none or the value is not a
// dictionary.
platform::PlistValue storedDefaultsDictionary(std::string_view key);

// How an immutable value is read from its family's dictionary: through the class's immutable reader, the
// factory default when there is no dictionary or it cannot be read.
template <typename Value> struct VLDImmutableDefaultReader {
    static platform::Ref<const Value> read(const platform::PlistValue& stored) {
        if (!stored.isNull()) {
            if (platform::Ref<const Value> read = Value::withImmutablePropertyList(stored))
                return read;
        }
        return Value::sharedDefaultDefault();
    }
};

// How a settings object is read from its family's dictionary: the factory settings overlaid with the keys
// the dictionary holds, then whatever the class does to a default (defaultFromStoredDictionary).
template <typename Value> struct VLDSettingsDefaultReader {
    static platform::Ref<const Value> read(const platform::PlistValue& stored) {
        return Value::defaultFromStoredDictionary(stored);
    }
};

// The value of one attribute family that new graphics start from. It is read once, on first use, from
// the family's user-defaults dictionary through the reader, and then shared by every graphic made
// afterwards until the family's panel sets another. Callers copy from it and never change it. Graphics
// are also made while drawings are read in the background, so the slot is locked.
template <typename Value, typename Reader = VLDImmutableDefaultReader<Value>> class VLDDefaultValueSlot {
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
    platform::Ref<const Value> readStored() const { return Reader::read(storedDefaultsDictionary(key)); }

    std::string_view key;
    std::mutex mutex;
    platform::Ref<const Value> current;
};
