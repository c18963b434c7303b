#pragma once

#include "canvas/grids/VLDSnap.h"

// The mark of a vertex, path, tangent or intersection snap: a dot on the snapped point, and for tangents
// and normals a red line to their reference.
class VLDSnapVertex : public VLDSnap {
public:
    using VLDSnap::VLDSnap;
    void drawSnap(platform::GraphicsContext& context) override;
    // The dot and the reference line, so that hiding the mark erases it.
    platform::Rect snapBounds() const override;
};
