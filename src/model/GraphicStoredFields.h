#pragma once

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class VLDArchiveStore;

// Stored fields that graphic classes share: flags the older forms write only while on, and immutable
// attribute values stored as references into the archive store of the writing. Get and Set are a member
// (data member or accessor) of the owner: an accessor where setting does more than assign.
namespace graphic_fields {

template <auto Get, typename Owner> decltype(auto) fieldValue(const Owner& owner) {
    if constexpr (std::is_member_object_pointer_v<decltype(Get)>)
        return (owner.*Get);
    else
        return (owner.*Get)();
}

template <auto Set, typename Owner, typename Value> void setFieldValue(Owner& owner, Value&& value) {
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>)
        owner.*Set = std::forward<Value>(value);
    else
        (owner.*Set)(std::forward<Value>(value));
}

// Writes value under key as a reference into store (whole without one); nothing for no value.
template <typename Value>
void setReference(platform::PlistDictionary& list, std::string_view key,
                  const platform::Ref<const Value>& value, VLDArchiveStore* store) {
    if (!value)
        return;
    platform::PlistValue reference = value->propertyListRepresentationWithArchiveStore(store);
    if (!reference.isNull())
        list.set(std::string(key), std::move(reference));
}

// Writes the list of a value the owner holds (not shared) under key, the values it shares written into
// store; nothing for a list that is empty.
template <typename Held>
void setHeldList(platform::PlistDictionary& list, std::string_view key, Held& held, VLDArchiveStore* store) {
    held.setArchiveStoreRef(store);
    platform::PlistValue stored = held.propertyListRepresentation();
    held.setArchiveStoreRef(nullptr);
    if (!stored.isNull())
        list.set(std::string(key), std::move(stored));
}

// A shared value read from its reference: a missing one gives missing() (nothing when there is no
// missing), an unreadable one leaves the value as it is.
template <typename Value>
std::optional<platform::Ref<const Value>> sharedValueRead(const platform::PlistValue& stored,
                                                          VLDArchiveStore* store,
                                                          const platform::Ref<const Value>& (*missing)()) {
    if (stored.isNull())
        return missing ? std::optional(missing()) : std::nullopt;
    if (platform::Ref<const Value> value = attributeValueFromPropertyValue<Value>(stored, store))
        return value;
    return std::nullopt;
}

// A flag the default form always writes and the older forms only while it is on; reading takes it as on
// exactly when it is "YES", off when missing.
template <typename Owner, auto Get, auto Set>
constexpr VLDStoredField<Owner> flagOnInOlderForms(std::string_view key) {
    return VLDStoredField<Owner>::custom(
        key,
        [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
            const bool on = fieldValue<Get>(owner);
            if (reverseCompatible() == kReverseCompatibleDefault)
                list.set(std::string(name), yesNoPropertyValue(on));
            else if (on)
                list.set(std::string(name), platform::PlistValue::string("YES"));
        },
        [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
            const platform::PlistValue stored = list[name];
            setFieldValue<Set>(owner, stored.isString() && stored.stringValue() == "YES");
        });
}

// A shared value of the owner stored as a reference into the store of the writing: written when Written
// says (always without it); read as sharedValueRead reads it, Missing giving the value of a missing key
// (none without it).
template <typename Owner, typename Value, auto Get, auto Set, bool (*Written)(const Value&),
          const platform::Ref<const Value>& (*Missing)()>
constexpr VLDStoredField<Owner> sharedValue(std::string_view key) {
    return VLDStoredField<Owner>::withContext(
        key,
        [](const Owner& owner, platform::PlistDictionary& list, std::string_view name,
           VLDStoredContext& context) {
            const platform::Ref<const Value> value = fieldValue<Get>(owner);
            if constexpr (Written != nullptr) {
                if (!value || !Written(*value))
                    return;
            }
            setReference(list, name, value, context.store);
        },
        [](Owner& owner, const platform::PlistValue& list, std::string_view name, VLDStoredContext& context) {
            if (auto read = sharedValueRead<Value>(list[name], context.store, Missing))
                setFieldValue<Set>(owner, std::move(*read));
        });
}

} // namespace graphic_fields
