#include "model/VLDGraphicGradient.h"

#include "model/VLDGraphic.h"

GradientDrawTarget gradientDrawTargetOfGraphic(const VLDGraphic* graphic) {
    GradientDrawTarget target;
    if (!graphic)
        return target;
    target.fillPath = graphic->bezPathForGradientFill();
    target.bounds = graphic->hiddenBounds();
    target.center = graphic->nativeCenterGraphic();
    return target;
}
