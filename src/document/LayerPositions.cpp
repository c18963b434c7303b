#include "document/LayerPositions.h"

#include "document/VLDLayer.h"
#include "platform/Geometry.h"

std::size_t LayerPositions::positionOf(const GraphicLayer* layer,
                                       const std::vector<platform::Ref<VLDLayer>>& layers) const {
    if (layer == nullptr)
        return platform::kNotFound;
    if (layers.size() <= kSearchedLayers) {
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (at(layer, i, layers))
                return i;
        return platform::kNotFound;
    }
    // A list of another length has changed since the places were made, whoever changed it.
    const bool fresh = !made || madeFor != layers.size();
    if (fresh)
        make(layers);
    if (const std::size_t* place = places.find(layer); place && at(layer, *place, layers))
        return *place;
    if (fresh)
        return platform::kNotFound;
    // The places were made before a change that kept the list's length: made again once.
    make(layers);
    const std::size_t* place = places.find(layer);
    return place ? *place : platform::kNotFound;
}

void LayerPositions::make(const std::vector<platform::Ref<VLDLayer>>& layers) const {
    places = platform::AddressMap<GraphicLayer, std::size_t>(layers.size());
    // The first place of a layer listed twice, as a search along the list finds it.
    for (std::size_t i = 0; i < layers.size(); ++i)
        places.insert(static_cast<const GraphicLayer*>(layers[i].get()), i);
    madeFor = layers.size();
    made = true;
}

bool LayerPositions::at(const GraphicLayer* layer, std::size_t place,
                        const std::vector<platform::Ref<VLDLayer>>& layers) {
    return place < layers.size() && static_cast<const GraphicLayer*>(layers[place].get()) == layer;
}
