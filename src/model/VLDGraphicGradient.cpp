/*
 * Collects from a graphic what drawing its gradient needs, and decides whether that gradient can
 * be written out as an SVG gradient.
 */
#include "model/VLDGraphicGradient.h"

#include "model/VLDGraphic.h"

GradientDrawTarget gradientDrawTargetOfGraphic(const VLDGraphic* graphic) {
    GradientDrawTarget target;
    if (!graphic)
        return target;
    target.fillPath = graphic->bezPathForGradientFill();
    target.bounds = graphic->hiddenBounds();
    target.center = graphic->nativeCenterGraphic();
    WallGradientLegs legs;
    // The legs are handed on only when the graphic supplies them; the base class declines, which
    // leaves target.wall as it was constructed.
    if (graphic->loadGradientWallLegs(legs))
        target.wall = legs;
    return target;
}

bool VLDGraphic::loadGradientWallLegs(WallGradientLegs&) const {
    return false;
}

bool gradientHasSVGRepresentationForGraphic(const VLDGradientFill& gradient, const VLDGraphic* graphic) {
    if (!graphic || graphic->acceptsWallSpec())
        return false;
    return gradient.gradientHasSVGRepresentationForBounds(graphic->hiddenBounds());
}
