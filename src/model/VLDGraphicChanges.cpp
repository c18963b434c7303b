#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Ref;

void VLDGraphic::didChange() {
    invalidateBounds();
    clearEffects();
    if (view)
        view->invalidateGraphic(*this);
}

void VLDGraphic::didMoveWithVector(Point vector) {
    // Invalid caches are regenerated whole on the next request; there is nothing to move.
    if (!hiddenBoundsValid())
        return;
    moveBoundsWithVector(vector);
    moveEffectsWithVector(vector);
}

VLDGraphic* VLDGraphic::textContained() const {
    for (const Ref<VLDGraphic>& graphic : connectedGraphics()) {
        if (graphic->isTextArea())
            return graphic.get();
    }
    return nullptr;
}
