#pragma once

#include "platform/AddressMap.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

class GraphicLayer;
class VLDLayer;

// Where each layer stands in a drawing's list, for steps that ask it of many graphics on many layers,
// where a search of the list each would grow with the square of the layers. Made when first asked after
// the list changed; an answer is checked against the list itself, so a change missed is looked up anew
// rather than answered wrong.
class LayerPositions {
public:
    // The first place of layer in layers; kNotFound when it is not there.
    std::size_t positionOf(const GraphicLayer* layer, const std::vector<platform::Ref<VLDLayer>>& layers) const;
    // The list changed: the places are made again when next asked.
    void invalidate() { made = false; }

private:
    // Up to this many layers, the list is searched: cheaper than making the places.
    static constexpr std::size_t kSearchedLayers = 8;

    void make(const std::vector<platform::Ref<VLDLayer>>& layers) const;
    static bool at(const GraphicLayer* layer, std::size_t place, const std::vector<platform::Ref<VLDLayer>>& layers);

    mutable platform::AddressMap<GraphicLayer, std::size_t> places;
    mutable std::size_t madeFor = 0;
    mutable bool made = false;
};
