#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <string_view>

// The regular polygon with circular arcs for sides: each side is a semicircle on the side (its diameter
// the side), bulging outward or inward, or an arc of the circle through all apexes. The outline's vertices
// are the polygon's apexes, so the polygon's knobs, flips, transforms and stored form stay as they are;
// each kind says only which arc a side gets (and which counts it allows). None offers snapping points,
// snapping lines or orientation segments: no piece of the outline is straight.
class VLDArcSidedEPoly : public VLDEquilateralPolygon {
public:
    enum class SideArc { outward, inward, circumscribed };
    // The arc of side i, from apex i to apex i + 1.
    virtual SideArc sideArc(std::int64_t i) const = 0;

    // Empty below three sides.
    void bezCreate() override;

    std::size_t nSnappingPoints() const override { return 0; }
    platform::Point snappingPointAtIndex(std::size_t) const override { return {}; }
    std::size_t nSnappingLines() const override { return 0; }
    std::int64_t orientSegments() const override { return 0; }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return bestSnappingPointDistanceFromPoint(p, found, watchBox, callingGraphic, false);
    }

    // Always the path: a polygon would lose the arcs.
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }
    bool acceptsFillet() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    // A non-uniform scaling keeps the arcs.
    std::string_view conversionClassForScaling() const override { return kVLDBezierClassName; }

protected:
    // The stored arcs are no polygon to read the numbers back from.
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
};
