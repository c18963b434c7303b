#pragma once

#include "canvas/grids/VLDSnap.h"

// The mark of a guideline snap: a circle on the reference, a line to the snapped point and a sign of the
// kind of point snapped to. The snap list of moved selections builds on it.
class VLDSnapGuide : public VLDSnap {
public:
    using VLDSnap::VLDSnap;
    void drawSnap(platform::GraphicsContext& context) override;
    platform::Rect snapBounds() const override;
};
