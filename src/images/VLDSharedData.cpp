/*
 * Holds one block of bytes under a tag together with the tags of the graphics using it, and
 * converts that record to and from a property list. The subscriber list works as a reference
 * count: subscribing appends a tag, unsubscribing removes one, and emptying the list releases the
 * bytes. An absent list differs from an empty one, both in memory and in the stored form. One
 * field table serves reading and writing, so the two directions share their keys.
 */
#include "images/VLDSharedData.h"

#include "foundation/VLDStoredFields.h"

#include <algorithm>

using platform::PlistValue;

namespace {

constexpr std::string_view kSharedBytesKey = "SharedData";
constexpr std::string_view kSharedTagKey = "SharedDataTag";
constexpr std::string_view kSubscribersKey = "Subscribers";

} // namespace

// Starts from a record with nothing in it and lets the field table fill it, so a list with none of
// the keys gives a record without bytes or subscribers.
platform::Ref<VLDSharedData> VLDSharedData::sharedDataWithPropertyList(const PlistValue& list) {
    platform::Ref<VLDSharedData> record =
        platform::make<VLDSharedData>(std::nullopt, std::string(), std::nullopt);
    record->loadPropertyListRepresentation(list);
    return record;
}

// A stored record is the whole record: a missing key clears its member rather than leaving it, so every
// hook runs whether or not its key is there.
std::span<const VLDStoredField<VLDSharedData>> VLDSharedData::storedFields() {
    using V = VLDSharedData;
    using Field = VLDStoredField<V>;
    static constexpr Field fields[] = {
        Field::custom(
            kSharedBytesKey,
            [](const V& shared, platform::PlistDictionary& list, std::string_view name) {
                // Tests for presence, not length: a block of zero bytes is still written, and only
                // an absent one leaves the key out.
                if (shared.data)
                    list.set(std::string(name), PlistValue::data(*shared.data));
            },
            [](V& shared, const PlistValue& list, std::string_view name) {
                const platform::PlistData* bytes = list[name].asData();
                // The record takes its own copy and does not depend on the list afterwards. A
                // value that is not data counts as absent.
                shared.data = bytes ? std::optional<Bytes>(*bytes) : std::nullopt;
            }),
        Field::custom(
            kSharedTagKey,
            [](const V& shared, platform::PlistDictionary& list, std::string_view name) {
                if (!shared.tagString.empty())
                    list.set(std::string(name), PlistValue::string(shared.tagString));
            },
            [](V& shared, const PlistValue& list, std::string_view name) {
                shared.tagString = std::string(list[name].stringValue());
            }),
        // Entries that are no text are left out.
        Field::custom(
            kSubscribersKey,
            [](const V& shared, platform::PlistDictionary& list, std::string_view name) {
                // An absent list writes no key, while an empty one writes an empty array, so
                // reading can tell the two apart.
                if (!shared.subscriberTags)
                    return;
                platform::PlistArray tags;
                for (const std::string& tag : *shared.subscriberTags)
                    tags.push_back(PlistValue::string(tag));
                list.set(std::string(name), PlistValue::array(std::move(tags)));
            },
            [](V& shared, const PlistValue& list, std::string_view name) {
                // Reset first, so that loading into a used record does not append to its old
                // subscribers. An array of "a", 5 and "b" gives "a" and "b"; an array without any
                // text gives a list that is present but empty.
                shared.subscriberTags.reset();
                if (const platform::PlistArray* tags = list[name].asArray()) {
                    shared.subscriberTags.emplace();
                    for (const PlistValue& tag : *tags)
                        if (tag.isString())
                            shared.subscriberTags->emplace_back(tag.stringValue());
                }
            }),
    };
    return fields;
}

PlistValue VLDSharedData::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDSharedData::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

VLDSharedData::VLDSharedData(std::optional<Bytes> data, std::string tagGraphicString,
                             std::optional<std::vector<std::string>> subscribers)
    : data(std::move(data)), tagString(std::move(tagGraphicString)), subscriberTags(std::move(subscribers)) {}

void VLDSharedData::subscribeGraphicWithTagString(const std::string& graphicTagString) {
    // Duplicates are kept on purpose of the count: a tag subscribed twice must be unsubscribed
    // twice. Subscribing does not bring back bytes that were already released.
    if (!subscriberTags)
        subscriberTags.emplace();
    subscriberTags->push_back(graphicTagString);
}

void VLDSharedData::unsubscribeGraphicWithTagString(const std::string& graphicTagString) {
    // Without a list nobody was counted, so the bytes stay. This is the state of a record made
    // without subscribers.
    if (!subscriberTags)
        return;
    const auto found = std::find(subscriberTags->begin(), subscriberTags->end(), graphicTagString);
    // Only the first match goes. With "a" held twice, one call leaves one "a" and the bytes; the
    // second empties the list and releases both. An unknown tag removes nothing.
    if (found != subscriberTags->end())
        subscriberTags->erase(found);
    if (subscriberTags->empty()) {
        // The tag string survives, so the record can still be identified after sharedDataClear()
        // turns true.
        subscriberTags.reset();
        data.reset();
    }
}
