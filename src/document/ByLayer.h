#pragma once

#include "platform/AddressMap.h"

#include <cstddef>
#include <utility>
#include <vector>

class VLDLayer;

// Items kept by layer, the layers in the order first met: for batch work that rewrites each layer's list
// once. Each layer's entry is found through a table, as a selection may span hundreds of layers.
template <typename Item> class ByLayer {
public:
    using Entry = std::pair<VLDLayer*, std::vector<Item>>;

    // The items kept under layer, an empty list made for it when first met.
    std::vector<Item>& itemsUnder(VLDLayer* layer) {
        // The table takes no null key: items of no layer are kept under the entry noted aside.
        const auto [place, made] =
            layer ? places.insert(layer, entries.size()) : std::pair{&noLayerPlace, noLayerPlace == kNone};
        if (made)
            *place = entries.size(), entries.emplace_back(layer, std::vector<Item>{});
        return entries[*place].second;
    }

    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto rbegin() const { return entries.rbegin(); }
    auto rend() const { return entries.rend(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<Entry> entries;
    platform::AddressMap<VLDLayer, std::size_t> places;
    std::size_t noLayerPlace = kNone;
};
