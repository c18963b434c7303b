#pragma once

#include "platform/PlistValue.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class VLDGraphic;

// Recorded connector dictionaries by the tag each names, so that each graphic is handed those its tags
// name, in their recorded order: each graphic going through all of them grew with the square of the
// connectors.
class ConnectorDictionariesByTag {
public:
    // Keeps a reference to dictionaries, which must outlive it.
    explicit ConnectorDictionariesByTag(const std::vector<platform::PlistValue>& dictionaries);
    std::vector<platform::PlistValue> forGraphic(const VLDGraphic& graphic) const;

private:
    const std::vector<platform::PlistValue>& all;
    std::unordered_map<std::string, std::vector<std::size_t>> byTag;
};
