/*
 * Falls back to noColorMod() both for a graphic without a layer and for a layer without a
 * modification, so callers need no null check.
 */
#include "model/LayerColorModification.h"

#include "foundation/VLDColorModification.h"
#include "model/GraphicLayer.h"
#include "model/VLDGraphic.h"

const VLDColorModification& layerColorModificationOf(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDColorModification* modification = layer ? layer->layerColorModification() : nullptr;
    return modification ? *modification : VLDColorModification::noColorMod();
}
