#pragma once

#include "model/GraphicGridPair.h"

#include "platform/Geometry.h"

class VLDGraphic;

// What a guideline snap found: whether a guide snapped, and which of the view's two axis guides did (the
// horizontal guide sets x, the vertical guide y).
struct GuidelineSnapFound {
    bool snapped = false;
    bool horizontal = false;
    bool vertical = false;
};

// Guideline snapping guide by guide, for a knob that decides from what each axis guide found; the
// drawing's grid pair answers it beside its whole-point snaps. Main thread only.
class GuidelineSnapHooks {
public:
    virtual ~GuidelineSnapHooks() = default;
    // Hides the view's horizontal and vertical guide marks, then snaps fromPoint + vector to the
    // guidelines of the graphics on screen, rewriting vector; answers the point reached.
    virtual platform::Point snapGuidelinesWithVector(platform::Point* vector, platform::Point fromPoint,
                                                     VLDGraphic& graphic, GuidelineSnapFound* found) = 0;
    // Takes one axis guide's find back: it is neither found nor shown.
    virtual void clearGuidelineGuide(bool horizontal) = 0;
    // Points one axis guide's mark at reference.
    virtual void setGuidelineGuideReference(bool horizontal, platform::Point reference) = 0;
};

// The guideline snapping of a grid pair; null when there is no grid pair or it snaps whole points only.
inline GuidelineSnapHooks* guidelineSnapHooks(GraphicGridPair* grid) {
    return dynamic_cast<GuidelineSnapHooks*>(grid);
}
