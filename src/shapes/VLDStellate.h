#pragma once

#include "shapes/VLDPolygon.h"

// The base of the shapes laid out about a centre with n-fold symmetry: a centre, an outer radius, an
// inside radius and the angle of the first apex, from which each kind rebuilds its outline with
// bezCreate. The setters store the value only; whoever changes one calls bezCreate afterwards.
class VLDStellate : public VLDPolygon {
public:
    platform::Ref<VLDGraphic> copy() const override;

    platform::Point centerStellate() const { return center; }
    void setCenterStellate(platform::Point value) { center = value; }
    // Centre to apex.
    double radiusStellate() const { return radius; }
    void setRadiusStellate(double value) { radius = value; }
    // The radius of the inner points of stars, gears and spokes.
    double insideRadiusStellate() const { return insideRadius; }
    void setInsideRadiusStellate(double value) { insideRadius = value; }
    // Radians, from +x toward +y.
    double startAngleStellate() const { return startAngle; }
    void setStartAngleStellate(double value) { startAngle = value; }

    // Whether the inside radius shapes the outline; a plain polygon has none of its own.
    virtual bool acceptsInsideRadius() const { return false; }

    void moveBy(platform::Point vector) override;

private:
    platform::Point center;
    double radius = 0;
    double insideRadius = 0;
    double startAngle = 0;
};
