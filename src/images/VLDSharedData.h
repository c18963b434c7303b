#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

template <typename Owner> struct VLDStoredField;

// Bytes kept once per drawing under a tag string (the PDF of PDF images, for instance), with the tag
// strings of the graphics that use them. The record lets go of its bytes with its last subscriber.
class VLDSharedData : public platform::Object {
public:
    using Bytes = std::vector<std::uint8_t>;

    // A record read from its stored form: "SharedData", "SharedDataTag" and "Subscribers" when an array
    // (its strings; other entries are left out).
    static platform::Ref<VLDSharedData> sharedDataWithPropertyList(const platform::PlistValue& list);

    // subscribers absent: no list until the first subscription.
    VLDSharedData(std::optional<Bytes> data, std::string tagGraphicString,
                  std::optional<std::vector<std::string>> subscribers);

    const std::optional<Bytes>& sharedData() const { return data; }
    const std::string& sharedDataTagString() const { return tagString; }
    const std::optional<std::vector<std::string>>& subscribers() const { return subscriberTags; }
    bool sharedDataClear() const { return !data.has_value(); }

    // Each key only with its value.
    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    void subscribeGraphicWithTagString(const std::string& graphicTagString);
    // Removes one subscription of the string; the last one gone takes the list and the data with it.
    void unsubscribeGraphicWithTagString(const std::string& graphicTagString);

private:
    static std::span<const VLDStoredField<VLDSharedData>> storedFields();

    std::optional<Bytes> data;
    std::string tagString;
    std::optional<std::vector<std::string>> subscriberTags;
};
