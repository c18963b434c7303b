#pragma once

#include "platform/Object.h"

#include <span>
#include <vector>

class GraphicDocument;
class GraphicLayer;
class VLDGraphic;

// What a path's crossover asks of the document that holds it: the graphics painted up to and including
// the path's layer. The document code installs it; without it a path in a layer finds nothing to jump.
class CrossOverHooks {
public:
    virtual ~CrossOverHooks() = default;
    // In painting order: the layer's own graphics, or with otherLayers (unless the document shows the
    // active layer only) those of the shown layers below it too, lowest layer first, layer's own last.
    // Every path drawn asks, so the layer's own list is lent rather than copied; a list gathered from
    // several layers is kept in gathered, which the answer then views.
    virtual std::span<const platform::Ref<VLDGraphic>>
    crossOverGraphicsThroughLayer(GraphicDocument* document, GraphicLayer* layer, bool otherLayers,
                                  std::vector<platform::Ref<VLDGraphic>>& gathered) const = 0;
};

// Main thread only; null uninstalls.
void installCrossOverHooks(const CrossOverHooks* hooks);
const CrossOverHooks* installedCrossOverHooks();
