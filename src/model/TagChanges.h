#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class VLDGraphic;

// A pasted graphic's new tag, and the graphic, under the tag string it was copied with: the references a
// paste redirects at once.
struct TagChange {
    std::uint32_t tag = 0;
    std::string tagString;
    VLDGraphic* graphic = nullptr;
};
using TagChanges = std::unordered_map<std::string, TagChange>;
