/*
 * Gathers the drawing's graphics out of its layers into flat lists. Layers are picked by state,
 * lock, place in the list or select mode, and each one's graphics are appended as a block. Index 0
 * of the layer list is the topmost layer, so a walk from the end gives painting order. The switch
 * over the select mode picks which list a selection check goes through.
 */
#include "document/VLDDocument.h"

#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

using platform::kNotFound;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Goes by the layer's own state, while graphicsForActiveLayer goes by the active pointer; the
// lists agree only while both name the same layer.
bool isActive(const VLDLayer& layer) {
    return layer.layerState() == VLDLayer::kLayerStateActive;
}

void append(Graphics& to, const Graphics& graphics) {
    to.insert(to.end(), graphics.begin(), graphics.end());
}

// Whether a layer that is not the one in state Active is taken under the include-guides flag.
bool guidesAllowed(const VLDLayer& layer, bool includeGuides) {
    return includeGuides || !layer.isGuidesLayer();
}

} // namespace

// Takes the lowest layer first: three layers are visited as 2, 1, 0. The index is tested before it
// is decremented, so an empty list never enters the body.
template <typename Take> Graphics VLDDocument::bottomUpGraphics(Take take) const {
    Graphics found;
    for (std::size_t i = layerList.size(); i-- > 0;) {
        if (take(*layerList[i]))
            append(found, layerList[i]->layerGraphics());
    }
    return found;
}

// Hands out the layer's own list, not a copy, so it changes with the layer. The static empty list
// keeps the reference valid when no layer is active.
const Graphics& VLDDocument::graphicsForActiveLayer() const {
    static const Graphics none;
    return active ? active->layerGraphics() : none;
}

// The flag is not asked of the active layer, so a guides layer that is active comes in even
// without it.
Graphics VLDDocument::graphicsForOnLayersIncludeGuides(bool includeGuides) const {
    return bottomUpGraphics([includeGuides](const VLDLayer& layer) {
        return isActive(layer) ||
               (layer.layerState() == VLDLayer::kLayerStateOn && guidesAllowed(layer, includeGuides));
    });
}

Graphics VLDDocument::graphicsForOffLayersIncludeGuides(bool includeGuides) const {
    return bottomUpGraphics([includeGuides](const VLDLayer& layer) {
        return layer.layerState() == VLDLayer::kLayerStateOff && guidesAllowed(layer, includeGuides);
    });
}

// Here the active layer has no exemption: without the flag a guides layer is dropped even while
// active.
Graphics VLDDocument::graphicsForVisibleLayersIncludeGuides(bool includeGuides) const {
    std::vector<Ref<VLDLayer>> visible;
    loadVisibleLayers(&visible);
    Graphics found;
    // The drawing list holds the topmost first; drawing order is the other way.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (guidesAllowed(**it, includeGuides))
            append(found, (*it)->layerGraphics());
    }
    return found;
}

Graphics VLDDocument::graphicsForVisibleLayersRespectingHideDimensions() const {
    std::vector<Ref<VLDLayer>> visible;
    loadVisibleLayers(&visible);
    Graphics found;
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (!(*it)->isGuidesLayer())
            append(found, (*it)->layerGraphicsRespectingHideDimensions());
    }
    return found;
}

// The lock is asked only of layers that are not active. State Off does not keep an unlocked layer
// out.
Graphics VLDDocument::graphicsForAllInstantiatedUnlockedLayersIncludeGuides(bool includeGuides) const {
    return bottomUpGraphics([includeGuides](const VLDLayer& layer) {
        return isActive(layer) || (!layer.layerLock() && guidesAllowed(layer, includeGuides));
    });
}

Graphics VLDDocument::graphicsForAllInstantiatedLayersIncludeGuides(bool includeGuides) const {
    return bottomUpGraphics([includeGuides](const VLDLayer& layer) {
        return isActive(layer) || guidesAllowed(layer, includeGuides);
    });
}

Graphics VLDDocument::graphicsForAllLayersIncludeGuides(bool includeGuides) const {
    return graphicsForAllInstantiatedLayersIncludeGuides(includeGuides);
}

Graphics VLDDocument::graphicsForLayersIncludingAndBelowLayer(const VLDLayer* layer) const {
    // In these two cases the layer passed in is not looked at: even null gives the active layer's
    // graphics.
    if (selectMode == kLayerSelectActiveOnly || layerList.size() == 1)
        return graphicsForActiveLayer();
    const std::size_t top = indexForLayer(layer);
    if (top == kNotFound)
        return {};
    const std::size_t activeIndex = indexForLayer(active);
    Graphics found;
    // Runs from the bottom layer up to and including top: with four layers and top 1 it visits 3,
    // 2, 1.
    for (std::size_t i = layerList.size(); i-- > top;) {
        if (modeShowsLayerAt(i, activeIndex))
            append(found, layerList[i]->layerGraphics());
    }
    return found;
}

// The layers are passed over until the one in state Active; it comes first, then the layers further
// from it that qualify.
Graphics VLDDocument::activeAndBelow(bool allStates, bool includeGuides) const {
    Graphics found;
    bool metActive = false;
    // Walks down from the topmost layer. With the states On, Active, Off, On it takes layers 1 and
    // 3, or 1, 2 and 3 under allStates. The layers come out top to bottom, the reverse of painting
    // order, and with none in state Active the result is empty.
    for (const Ref<VLDLayer>& layer : layerList) {
        if (!metActive) {
            metActive = isActive(*layer);
            if (metActive)
                append(found, layer->layerGraphics());
        } else if ((allStates || layer->layerState() == VLDLayer::kLayerStateOn) &&
                   guidesAllowed(*layer, includeGuides)) {
            append(found, layer->layerGraphics());
        }
    }
    return found;
}

Graphics VLDDocument::activeAndAbove(bool allStates, bool includeGuides) const {
    Graphics found;
    bool metActive = false;
    // Walks up from the bottom, so this result is in painting order: the states On, Active, Off,
    // On give layers 1 and 0.
    for (std::size_t i = layerList.size(); i-- > 0;) {
        const VLDLayer& layer = *layerList[i];
        if (!metActive) {
            metActive = isActive(layer);
            if (metActive)
                append(found, layer.layerGraphics());
        } else if ((allStates || layer.layerState() == VLDLayer::kLayerStateOn) &&
                   guidesAllowed(layer, includeGuides)) {
            append(found, layer.layerGraphics());
        }
    }
    return found;
}

Graphics VLDDocument::graphicsForBelowLayersIncludeGuides(bool includeGuides) const {
    return activeAndBelow(false, includeGuides);
}

Graphics VLDDocument::graphicsForAllBelowLayersIncludeGuides(bool includeGuides) const {
    return activeAndBelow(true, includeGuides);
}

Graphics VLDDocument::graphicsForAboveLayersIncludeGuides(bool includeGuides) const {
    return activeAndAbove(false, includeGuides);
}

Graphics VLDDocument::graphicsForAllAboveLayersIncludeGuides(bool includeGuides) const {
    return activeAndAbove(true, includeGuides);
}

Graphics VLDDocument::graphicsForSelectionCheckIncludeGuides(bool includeGuides) const {
    switch (selectMode) {
    case kLayerSelectActiveOnly:
        return graphicsForActiveLayer();
    case kLayerSelectSelectOthers:
        return graphicsForOnLayersIncludeGuides(includeGuides);
    case kLayerSelectSelectAll:
        return graphicsForAllLayersIncludeGuides(includeGuides);
    case kLayerSelectSelectAbove:
        return graphicsForAboveLayersIncludeGuides(includeGuides);
    case kLayerSelectSelectBelow:
        return graphicsForBelowLayersIncludeGuides(includeGuides);
    case kLayerSelectSelectAllAbove:
        return graphicsForAllAboveLayersIncludeGuides(includeGuides);
    case kLayerSelectSelectAllBelow:
        return graphicsForAllBelowLayersIncludeGuides(includeGuides);
    case kLayerSelectUnknown:
    case kLayerSelectShowOthers:
    case kLayerSelectShowAll:
    case kLayerSelectShowAbove:
    case kLayerSelectShowBelow:
    case kLayerSelectShowAllAbove:
    case kLayerSelectShowAllBelow: {
        // The modes that only show other layers offer none of their graphics here, except the
        // guides layer's under the conditions below. The active layer's list is copied, so
        // appending leaves the layer itself untouched.
        Graphics found = graphicsForActiveLayer();
        if (VLDLayer* guides = guidesLayer(); includeGuides && guides && snappingGuidesLayer())
            append(found, guides->layerGraphics());
        return found;
    }
    // A value outside the named modes yields nothing, not even the active layer's graphics.
    default:
        return {};
    }
}
