/*
 * Converts a point to a radius and angle about a centre and back; the same centre must be passed
 * both ways.
 */
#include "geometry/VLDPolar.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::Point;

platform::Ref<VLDPolar> VLDPolar::polarWithPoint(Point p, Point center) {
    auto polar = platform::make<VLDPolar>();
    polar->radius = distanceBetweenPoints(center, p);
    polar->angle = angleFromPointToPoint(center, p);
    return polar;
}

Point VLDPolar::pointWithCenter(Point center) const {
    return pointAtAngle(center, angle, radius);
}
