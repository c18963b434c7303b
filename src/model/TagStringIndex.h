#pragma once

#include "platform/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

class VLDGraphic;

// The graphics of a list, group members included, by their tag strings, each tag naming the graphic a
// search along the list finds first (a group before its members): for many lookups in one go, which a
// search each would make grow with the square of the list. It holds the graphics as they stand when it is
// made and is thrown away before they change.
class TagStringIndex {
public:
    explicit TagStringIndex(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    // The graphic bearing tagString; null for none and for the empty tag.
    VLDGraphic* graphicWithTagString(const std::string& tagString) const;

private:
    void add(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    std::unordered_map<std::string, VLDGraphic*> byTag;
};
