/*
 * Groups the dictionaries' positions by tag once, then answers each graphic by lookup. Only
 * positions are kept, so the vector must not change after construction.
 */
#include "model/ConnectorDictionariesByTag.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <optional>

ConnectorDictionariesByTag::ConnectorDictionariesByTag(const std::vector<platform::PlistValue>& dictionaries)
    : all(dictionaries) {
    // A dictionary without a tag is not indexed, so no graphic receives it.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::optional<std::string> tag =
                VLDGraphic::graphicTagStringFromPropertyListRepresentation(all[i]))
            byTag[*tag].push_back(i);
}

std::vector<platform::PlistValue> ConnectorDictionariesByTag::forGraphic(const VLDGraphic& graphic) const {
    std::vector<std::string> tags;
    graphic.loadGraphicTags(&tags);
    std::vector<std::size_t> picked;
    for (const std::string& tag : tags)
        if (const auto found = byTag.find(tag); found != byTag.end())
            picked.insert(picked.end(), found->second.begin(), found->second.end());
    // Restores recorded order and drops repeats: positions 1, 2, 0, 2 gathered from two tags
    // become 0, 1, 2.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    std::vector<platform::PlistValue> named;
    named.reserve(picked.size());
    for (const std::size_t i : picked)
        named.push_back(all[i]);
    return named;
}
