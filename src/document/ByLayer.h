#pragma once

#include <algorithm>
#include <utility>
#include <vector>

class VLDLayer;

// Items kept by layer, the layers in the order first met: for batch work that rewrites each layer's list
// once. A drawing has few layers, so the list of layers is searched.
template <typename Item> using ByLayer = std::vector<std::pair<VLDLayer*, std::vector<Item>>>;

// The items kept under layer, an empty list made for it when first met.
template <typename Item> std::vector<Item>& itemsUnder(ByLayer<Item>& byLayer, VLDLayer* layer) {
    const auto found = std::find_if(byLayer.begin(), byLayer.end(),
                                    [layer](const auto& entry) { return entry.first == layer; });
    return found != byLayer.end() ? found->second : byLayer.emplace_back(layer, std::vector<Item>{}).second;
}
