#pragma once

#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

// A layer of one point per unit whose scale's origin is the canvas origin, its axes growing as asked.
inline platform::Ref<VLDLayer> plainLayer(bool yDown = true, bool xRight = true) {
    const platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const platform::Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setOrigin({0, 0});
    scale->setScaleScale(1);
    scale->setUnits(platform::make<VLDUnits>(VLDUnits::kPoints));
    scale->setPlusDown(yDown);
    scale->setPlusToRight(xRight);
    layer->setWithoutUndoVLDScale(scale);
    return layer;
}
