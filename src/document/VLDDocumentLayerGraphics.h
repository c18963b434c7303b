#pragma once

#include "platform/Object.h"

#include <vector>

class VLDDocument;
class VLDGraphic;
class VLDLayer;

// The graphics of a drawing's chosen layers: the active one, those On or Off, those the layer-select mode
// shows or lets select, those above or below the active layer. Each answers the graphics of the chosen
// layers, a layer's graphics together in painting order. With includeGuides false the guides layer is
// skipped, except where it is taken as the layer in state Active. Made for one call; holds nothing of its
// own. Main thread only.
class VLDDocumentLayerGraphics {
public:
    explicit VLDDocumentLayerGraphics(const VLDDocument& document) : document(document) {}

    // The active layer's own list.
    const std::vector<platform::Ref<VLDGraphic>>& graphicsForActiveLayer() const;
    // The active layer and every On layer, bottom-up.
    std::vector<platform::Ref<VLDGraphic>> graphicsForOnLayersIncludeGuides(bool includeGuides) const;
    std::vector<platform::Ref<VLDGraphic>> graphicsForOffLayersIncludeGuides(bool includeGuides) const;
    // The drawing list in drawing order; the guides layer goes by the flag alone, even when active.
    std::vector<platform::Ref<VLDGraphic>> graphicsForVisibleLayersIncludeGuides(bool includeGuides) const;
    // The same without the guides layer and without the dimensions of layers that hide them.
    std::vector<platform::Ref<VLDGraphic>> graphicsForVisibleLayersRespectingHideDimensions() const;
    // The active layer and every layer that is not locked, bottom-up.
    std::vector<platform::Ref<VLDGraphic>>
    graphicsForAllInstantiatedUnlockedLayersIncludeGuides(bool includeGuides) const;
    // Every layer, bottom-up.
    std::vector<platform::Ref<VLDGraphic>>
    graphicsForAllInstantiatedLayersIncludeGuides(bool includeGuides) const;
    std::vector<platform::Ref<VLDGraphic>> graphicsForAllLayersIncludeGuides(bool includeGuides) const;
    // The layers from the bottom up to layer that the mode shows (their graphics); the active layer alone
    // in mode 1 or with a single layer; none when layer is not in the list.
    std::vector<VLDLayer*> layersIncludingAndBelowLayer(const VLDLayer* layer) const;
    // The active layer first, then the On (or all) layers below it, downward.
    std::vector<platform::Ref<VLDGraphic>> graphicsForBelowLayersIncludeGuides(bool includeGuides) const;
    std::vector<platform::Ref<VLDGraphic>> graphicsForAllBelowLayersIncludeGuides(bool includeGuides) const;
    // The active layer first, then the On (or all) layers above it, upward.
    std::vector<platform::Ref<VLDGraphic>> graphicsForAboveLayersIncludeGuides(bool includeGuides) const;
    std::vector<platform::Ref<VLDGraphic>> graphicsForAllAboveLayersIncludeGuides(bool includeGuides) const;
    // What a click or a rubber band may select under the layer-select mode; the show-only modes select
    // from the active layer alone (and the guides layer while snapping to it, when asked).
    std::vector<platform::Ref<VLDGraphic>> graphicsForSelectionCheckIncludeGuides(bool includeGuides) const;
    // The same graphics as the layers' own lists, in that order: a pass over a large drawing reads them in
    // place, without a copy that would count a reference to every graphic and let go of it again.
    using GraphicLists = std::vector<const std::vector<platform::Ref<VLDGraphic>>*>;
    GraphicLists listsForSelectionCheckIncludeGuides(bool includeGuides) const;
    GraphicLists listsForOnLayersIncludeGuides(bool includeGuides) const;
    GraphicLists listsForOffLayersIncludeGuides(bool includeGuides) const;

private:
    // The lists of the list's layers from the bottom up that take answers true for.
    template <typename Take> GraphicLists bottomUpLists(Take take) const;
    GraphicLists activeAndBelow(bool allStates, bool includeGuides) const;
    GraphicLists activeAndAbove(bool allStates, bool includeGuides) const;

    const VLDDocument& document;
};
