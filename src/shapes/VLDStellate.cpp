#include "shapes/VLDStellate.h"

using platform::Point;
using platform::Ref;

Ref<VLDGraphic> VLDStellate::copy() const {
    const Ref<VLDGraphic> copied = VLDPolygon::copy();
    if (auto* stellate = dynamic_cast<VLDStellate*>(copied.get())) {
        stellate->center = center;
        stellate->radius = radius;
        stellate->insideRadius = insideRadius;
        stellate->startAngle = startAngle;
    }
    return copied;
}

void VLDStellate::moveBy(Point vector) {
    center = center + vector;
    VLDPolygon::moveBy(vector);
}
