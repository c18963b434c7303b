#include "geometry/VLDPolar.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::Point;

platform::Ref<VLDPolar> VLDPolar::polarWithPoint(Point p, Point center) {
    auto polar = platform::make<VLDPolar>();
    polar->radius = distanceBetweenPoints(center, p);
    polar->angle = angleOfVector(p.x - center.x, p.y - center.y);
    return polar;
}

Point VLDPolar::pointWithCenter(Point center) const {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}
