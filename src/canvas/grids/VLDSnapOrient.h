#pragma once

#include "canvas/grids/VLDSnap.h"

// The mark of a parallel or perpendicular snap: the edge being drawn and the edge it follows, joined by
// a connector (parallel) or a right-angle sign (perpendicular). The path is built when first drawn after
// each preparation.
class VLDSnapOrient : public VLDSnap {
public:
    using VLDSnap::VLDSnap;

    platform::Point aGraphicOrientPoint() const { return aGraphic; }
    void setAGraphicOrientPoint(platform::Point point) { aGraphic = point; }
    platform::Point bGraphicOrientPoint() const { return bGraphic; }
    void setBGraphicOrientPoint(platform::Point point) { bGraphic = point; }
    platform::Point aReferenceOrientPoint() const { return aReference; }
    void setAReferenceOrientPoint(platform::Point point) { aReference = point; }
    platform::Point bReferenceOrientPoint() const { return bReference; }
    void setBReferenceOrientPoint(platform::Point point) { bReference = point; }

    void buildParallelOPath();
    void buildPerpendicularOPath();
    // By the kind found; other kinds leave the path as it is. Valid until the next preparation.
    void buildOrientPath();
    void drawSnap(platform::GraphicsContext& context) override;
    platform::Rect snapBounds() const override;
    void prepareForSnapCheckWithTestPoint(platform::Point testPoint, double checkRadius, VLDGraphic* graphic,
                                          platform::Point point, const platform::Rect& limit) override;

private:
    platform::Point aGraphic, bGraphic, aReference, bReference;
    platform::Ref<platform::BezierPath> oPath = platform::make<platform::BezierPath>();
    bool oPathValid = false;
};
