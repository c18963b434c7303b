#include "document/VLDDocumentLayerGraphics.h"

#include "document/VLDDocument.h"

#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphicRef.h"

using platform::kNotFound;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

void appendGraphics(GraphicList& to, const GraphicList& graphics) {
    to.insert(to.end(), graphics.begin(), graphics.end());
}

// The lists' graphics one after another.
GraphicList joined(const VLDDocumentLayerGraphics::GraphicLists& lists) {
    std::size_t count = 0;
    for (const GraphicList* list : lists)
        count += list->size();
    GraphicList found;
    found.reserve(count);
    for (const GraphicList* list : lists)
        appendGraphics(found, *list);
    return found;
}

// Whether a layer that is not the one in state Active is taken under the include-guides flag.
bool guidesAllowed(const VLDLayer& layer, bool includeGuides) {
    return includeGuides || !layer.isGuidesLayer();
}

// The active layer and every On layer.
auto onLayers(bool includeGuides) {
    return [includeGuides](const VLDLayer& layer) {
        return layer.layerIsActive() ||
               (layer.layerState() == VLDLayer::kLayerStateOn && guidesAllowed(layer, includeGuides));
    };
}

// Every layer.
auto allLayers(bool includeGuides) {
    return [includeGuides](const VLDLayer& layer) {
        return layer.layerIsActive() || guidesAllowed(layer, includeGuides);
    };
}

} // namespace

template <typename Take>
VLDDocumentLayerGraphics::GraphicLists VLDDocumentLayerGraphics::bottomUpLists(Take take) const {
    GraphicLists found;
    for (std::size_t i = document.layerList.size(); i-- > 0;) {
        if (take(*document.layerList[i]))
            found.push_back(&document.layerList[i]->layerGraphics());
    }
    return found;
}

const GraphicList& VLDDocumentLayerGraphics::graphicsForActiveLayer() const {
    static const GraphicList none;
    return document.active ? document.active->layerGraphics() : none;
}

GraphicList VLDDocumentLayerGraphics::graphicsForOnLayersIncludeGuides(bool includeGuides) const {
    return joined(listsForOnLayersIncludeGuides(includeGuides));
}

GraphicList VLDDocumentLayerGraphics::graphicsForOffLayersIncludeGuides(bool includeGuides) const {
    return joined(listsForOffLayersIncludeGuides(includeGuides));
}

VLDDocumentLayerGraphics::GraphicLists
VLDDocumentLayerGraphics::listsForOnLayersIncludeGuides(bool includeGuides) const {
    return bottomUpLists(onLayers(includeGuides));
}

VLDDocumentLayerGraphics::GraphicLists
VLDDocumentLayerGraphics::listsForOffLayersIncludeGuides(bool includeGuides) const {
    return bottomUpLists([includeGuides](const VLDLayer& layer) {
        return layer.layerState() == VLDLayer::kLayerStateOff && guidesAllowed(layer, includeGuides);
    });
}

GraphicList VLDDocumentLayerGraphics::graphicsForVisibleLayersIncludeGuides(bool includeGuides) const {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    GraphicList found;
    // The drawing list holds the topmost first; drawing order is the other way.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (guidesAllowed(**it, includeGuides))
            appendGraphics(found, (*it)->layerGraphics());
    }
    return found;
}

GraphicList VLDDocumentLayerGraphics::graphicsForVisibleLayersRespectingHideDimensions() const {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    GraphicList found;
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (!(*it)->isGuidesLayer())
            appendGraphics(found, (*it)->layerGraphicsRespectingHideDimensions());
    }
    return found;
}

GraphicList
VLDDocumentLayerGraphics::graphicsForAllInstantiatedUnlockedLayersIncludeGuides(bool includeGuides) const {
    return joined(bottomUpLists([includeGuides](const VLDLayer& layer) {
        return layer.layerIsActive() || (!layer.layerLock() && guidesAllowed(layer, includeGuides));
    }));
}

GraphicList
VLDDocumentLayerGraphics::graphicsForAllInstantiatedLayersIncludeGuides(bool includeGuides) const {
    return joined(bottomUpLists(allLayers(includeGuides)));
}

GraphicList VLDDocumentLayerGraphics::graphicsForAllLayersIncludeGuides(bool includeGuides) const {
    return graphicsForAllInstantiatedLayersIncludeGuides(includeGuides);
}

std::vector<VLDLayer*> VLDDocumentLayerGraphics::layersIncludingAndBelowLayer(const VLDLayer* layer) const {
    if (document.selectMode == kLayerSelectActiveOnly || document.layerList.size() == 1)
        return document.active ? std::vector<VLDLayer*>{document.active} : std::vector<VLDLayer*>{};
    const std::size_t top = document.indexForLayer(layer);
    if (top == kNotFound)
        return {};
    const std::size_t activeIndex = document.indexForLayer(document.active);
    std::vector<VLDLayer*> found;
    for (std::size_t i = document.layerList.size(); i-- > top;) {
        if (document.modeShowsLayerAt(i, activeIndex))
            found.push_back(document.layerList[i].get());
    }
    return found;
}

// The layers are passed over until the one in state Active; it comes first, then the layers further
// from it that qualify.
VLDDocumentLayerGraphics::GraphicLists VLDDocumentLayerGraphics::activeAndBelow(bool allStates,
                                                                                bool includeGuides) const {
    GraphicLists found;
    bool metActive = false;
    for (const Ref<VLDLayer>& layer : document.layerList) {
        if (!metActive) {
            metActive = layer->layerIsActive();
            if (metActive)
                found.push_back(&layer->layerGraphics());
        } else if ((allStates || layer->layerState() == VLDLayer::kLayerStateOn) &&
                   guidesAllowed(*layer, includeGuides)) {
            found.push_back(&layer->layerGraphics());
        }
    }
    return found;
}

VLDDocumentLayerGraphics::GraphicLists VLDDocumentLayerGraphics::activeAndAbove(bool allStates,
                                                                                bool includeGuides) const {
    GraphicLists found;
    bool metActive = false;
    for (std::size_t i = document.layerList.size(); i-- > 0;) {
        const VLDLayer& layer = *document.layerList[i];
        if (!metActive) {
            metActive = layer.layerIsActive();
            if (metActive)
                found.push_back(&layer.layerGraphics());
        } else if ((allStates || layer.layerState() == VLDLayer::kLayerStateOn) &&
                   guidesAllowed(layer, includeGuides)) {
            found.push_back(&layer.layerGraphics());
        }
    }
    return found;
}

GraphicList VLDDocumentLayerGraphics::graphicsForBelowLayersIncludeGuides(bool includeGuides) const {
    return joined(activeAndBelow(false, includeGuides));
}

GraphicList VLDDocumentLayerGraphics::graphicsForAllBelowLayersIncludeGuides(bool includeGuides) const {
    return joined(activeAndBelow(true, includeGuides));
}

GraphicList VLDDocumentLayerGraphics::graphicsForAboveLayersIncludeGuides(bool includeGuides) const {
    return joined(activeAndAbove(false, includeGuides));
}

GraphicList VLDDocumentLayerGraphics::graphicsForAllAboveLayersIncludeGuides(bool includeGuides) const {
    return joined(activeAndAbove(true, includeGuides));
}

GraphicList VLDDocumentLayerGraphics::graphicsForSelectionCheckIncludeGuides(bool includeGuides) const {
    if (document.selectMode == kLayerSelectActiveOnly)
        return graphicsForActiveLayer();
    return joined(listsForSelectionCheckIncludeGuides(includeGuides));
}

VLDDocumentLayerGraphics::GraphicLists
VLDDocumentLayerGraphics::listsForSelectionCheckIncludeGuides(bool includeGuides) const {
    const auto activeList = [this] { return GraphicLists{&graphicsForActiveLayer()}; };
    switch (document.selectMode) {
    case kLayerSelectActiveOnly:
        return activeList();
    case kLayerSelectSelectOthers:
        return bottomUpLists(onLayers(includeGuides));
    case kLayerSelectSelectAll:
        return bottomUpLists(allLayers(includeGuides));
    case kLayerSelectSelectAbove:
        return activeAndAbove(false, includeGuides);
    case kLayerSelectSelectBelow:
        return activeAndBelow(false, includeGuides);
    case kLayerSelectSelectAllAbove:
        return activeAndAbove(true, includeGuides);
    case kLayerSelectSelectAllBelow:
        return activeAndBelow(true, includeGuides);
    case kLayerSelectUnknown:
    case kLayerSelectShowOthers:
    case kLayerSelectShowAll:
    case kLayerSelectShowAbove:
    case kLayerSelectShowBelow:
    case kLayerSelectShowAllAbove:
    case kLayerSelectShowAllBelow: {
        GraphicLists found = activeList();
        if (VLDLayer* guides = document.guidesLayer();
            includeGuides && guides && document.snappingGuidesLayer())
            found.push_back(&guides->layerGraphics());
        return found;
    }
    default:
        return {};
    }
}
