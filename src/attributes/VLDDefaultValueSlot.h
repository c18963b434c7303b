#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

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
// are made by several threads at once while drawings are read, several values each: reading takes no
// lock, only the writers do.
template <typename Value, typename Reader = VLDImmutableDefaultReader<Value>> class VLDDefaultValueSlot {
public:
    explicit VLDDefaultValueSlot(std::string_view defaultsKey) : key(defaultsKey) {}
    VLDDefaultValueSlot(const VLDDefaultValueSlot&) = delete;
    VLDDefaultValueSlot& operator=(const VLDDefaultValueSlot&) = delete;

    platform::Ref<const Value> value() {
        if (const Value* shared = current.load(std::memory_order_acquire))
            return platform::Ref<const Value>::retaining(shared);
        return firstValue();
    }
    // A null value leaves the slot as it is.
    void set(const platform::Ref<const Value>& value) {
        if (!value)
            return;
        std::lock_guard guard(mutex);
        publish(value);
    }
    // Reads the user defaults again (after the panel wrote or removed the family's entry).
    void reload() {
        platform::Ref<const Value> fresh = readStored();
        std::lock_guard guard(mutex);
        publish(std::move(fresh));
    }

private:
    platform::Ref<const Value> readStored() const { return Reader::read(storedDefaultsDictionary(key)); }

    platform::Ref<const Value> firstValue() {
        std::lock_guard guard(mutex);
        if (!current.load(std::memory_order_relaxed))
            publish(readStored());
        return platform::Ref<const Value>::retaining(current.load(std::memory_order_relaxed));
    }
    // A reader may have loaded the pointer and not yet retained it when a writer replaces it, so every
    // value once current stays owned by the slot. Values are replaced only when the user picks another
    // default, so they stay few; one set again is not kept twice.
    void publish(platform::Ref<const Value> value) {
        if (!value)
            return;
        const Value* shown = value.get();
        value->keepForProgramLife();
        if (std::find(published.begin(), published.end(), value) == published.end())
            published.push_back(std::move(value));
        current.store(shown, std::memory_order_release);
    }

    std::string_view key;
    std::mutex mutex;
    std::vector<platform::Ref<const Value>> published;
    std::atomic<const Value*> current{nullptr};
};
