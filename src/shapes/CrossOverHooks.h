#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

class GraphicDocument;
class GraphicLayer;
class VLDGraphic;

// What a path's crossover asks of the document that holds it: the graphics painted up to and including
// the path's layer. The document code installs it; without it a path in a layer finds nothing to jump.
class CrossOverHooks {
public:
    virtual ~CrossOverHooks() = default;
    // In painting order, the graphics whose visible bounds meet box: of the layer's own graphics, or
    // with otherLayers (unless the document shows the active layer only) of the shown layers below it
    // too, lowest layer first, the layer's own last. Every path drawn asks, so the answer comes from
    // each layer's index of its graphics' bounds rather than from a scan of every graphic. The asking
    // path itself, when it is one of its layer's graphics, is always answered (the scan stops there).
    virtual std::vector<platform::Ref<VLDGraphic>>
    crossOverGraphicsThroughLayerInRect(GraphicDocument* document, GraphicLayer* layer, bool otherLayers,
                                        const platform::Rect& box, const VLDGraphic& path) const = 0;
};

// Main thread only; null uninstalls.
void installCrossOverHooks(const CrossOverHooks* hooks);
const CrossOverHooks* installedCrossOverHooks();
