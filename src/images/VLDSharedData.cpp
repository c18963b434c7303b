#include "images/VLDSharedData.h"

#include <algorithm>

using platform::PlistValue;

namespace {

constexpr std::string_view kSharedBytesKey = "SharedData";
constexpr std::string_view kSharedTagKey = "SharedDataTag";
constexpr std::string_view kSubscribersKey = "Subscribers";

} // namespace

platform::Ref<VLDSharedData> VLDSharedData::sharedDataWithPropertyList(const PlistValue& list) {
    platform::Ref<VLDSharedData> record =
        platform::make<VLDSharedData>(std::nullopt, std::string(), std::nullopt);
    record->loadPropertyListRepresentation(list);
    return record;
}

PlistValue VLDSharedData::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    if (data)
        list.set(platform::PlistKey::constant(kSharedBytesKey), PlistValue::data(*data));
    if (!tagString.empty())
        list.set(platform::PlistKey::constant(kSharedTagKey), PlistValue::string(tagString));
    if (subscriberTags) {
        platform::PlistArray tags;
        for (const std::string& tag : *subscriberTags)
            tags.push_back(PlistValue::string(tag));
        list.set(platform::PlistKey::constant(kSubscribersKey), PlistValue::array(std::move(tags)));
    }
    return list;
}

void VLDSharedData::loadPropertyListRepresentation(const PlistValue& list) {
    const platform::PlistData* bytes = list[kSharedBytesKey].asData();
    data = bytes ? std::optional<Bytes>(*bytes) : std::nullopt;
    tagString = std::string(list[kSharedTagKey].stringValue());
    subscriberTags.reset();
    if (const platform::PlistArray* tags = list[kSubscribersKey].asArray()) {
        subscriberTags.emplace();
        for (const PlistValue& tag : *tags)
            if (tag.isString())
                subscriberTags->emplace_back(tag.stringValue());
    }
}

VLDSharedData::VLDSharedData(std::optional<Bytes> data, std::string tagGraphicString,
                             std::optional<std::vector<std::string>> subscribers)
    : data(std::move(data)), tagString(std::move(tagGraphicString)), subscriberTags(std::move(subscribers)) {}

void VLDSharedData::subscribeGraphicWithTagString(const std::string& graphicTagString) {
    if (!subscriberTags)
        subscriberTags.emplace();
    subscriberTags->push_back(graphicTagString);
}

void VLDSharedData::unsubscribeGraphicWithTagString(const std::string& graphicTagString) {
    if (!subscriberTags)
        return;
    const auto found = std::find(subscriberTags->begin(), subscriberTags->end(), graphicTagString);
    if (found != subscriberTags->end())
        subscriberTags->erase(found);
    if (subscriberTags->empty()) {
        subscriberTags.reset();
        data.reset();
    }
}
