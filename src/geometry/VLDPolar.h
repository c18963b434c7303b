#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

// A point in polar form about a centre: a radius and an angle in radians.
class VLDPolar : public platform::Object {
public:
    VLDPolar() = default;

    // The distance from center to p and the direction of p − center (0 for a very short vector).
    static platform::Ref<VLDPolar> polarWithPoint(platform::Point p, platform::Point center);

    double rPolar() const { return radius; }
    void setRPolar(double r) { radius = r; }
    double angleRdn() const { return angle; }
    void setAngleRdn(double a) { angle = a; }

    platform::Point pointWithCenter(platform::Point center) const;

private:
    double angle = 0;
    double radius = 0;
};
