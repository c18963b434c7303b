/*
 * Fills a map from layer name to a one-record list once, at construction, then answers lookups by
 * reference to those lists, so an answer is valid only while the index lives.
 */
#include "exchange/dxf/model/DXFLayerIndex.h"

#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFLayer.h"

#include <strings.h>

using platform::Ref;

std::size_t DXFLayerIndex::FoldedHash::operator()(const std::string& name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // Folding must agree with FoldedEqual: "Walls" and "WALLS" compare equal, so they must
        // hash alike or a lookup could miss.
        hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool DXFLayerIndex::FoldedEqual::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

DXFLayerIndex::DXFLayerIndex(const std::vector<Ref<DXFLayer>>& layers) {
    for (const Ref<DXFLayer>& layer : layers) {
        if (!layer->nameDXFLayer())
            continue;
        if (unnamed.empty())
            unnamed.push_back(layer);
        // try_emplace leaves an existing entry alone, so the first of several records with one
        // name wins.
        byName.try_emplace(*layer->nameDXFLayer(), std::vector<Ref<DXFLayer>>{layer});
    }
}

DXFLayerIndex::~DXFLayerIndex() = default;

const std::vector<Ref<DXFLayer>>& DXFLayerIndex::layersFor(const DXFEntity& entity) const {
    if (!entity.entityLayerName())
        return unnamed;
    const auto found = byName.find(*entity.entityLayerName());
    return found == byName.end() ? none : found->second;
}
