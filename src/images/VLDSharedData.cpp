#include "images/VLDSharedData.h"

#include <algorithm>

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
