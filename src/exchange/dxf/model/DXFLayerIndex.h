#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class DXFEntity;
class DXFLayer;

// The layer records of a drawing by name, so that each entity finds its own at once: an entity's
// cross-link walks the list it is given, and walking the whole table for every entity costs entities ×
// layers. It answers the one-record list of the first record whose name matches the entity's layer in any
// case, as the walk would; an entity without a layer name gets the first named record; one whose layer
// has no record gets none.
class DXFLayerIndex {
public:
    explicit DXFLayerIndex(const std::vector<platform::Ref<DXFLayer>>& layers);
    ~DXFLayerIndex();
    const std::vector<platform::Ref<DXFLayer>>& layersFor(const DXFEntity& entity) const;

private:
    // Names are one name whatever the case of their ASCII letters, as strcasecmp compares them.
    struct FoldedHash {
        std::size_t operator()(const std::string& name) const;
    };
    struct FoldedEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::unordered_map<std::string, std::vector<platform::Ref<DXFLayer>>, FoldedHash, FoldedEqual> byName;
    std::vector<platform::Ref<DXFLayer>> unnamed;
    std::vector<platform::Ref<DXFLayer>> none;
};
