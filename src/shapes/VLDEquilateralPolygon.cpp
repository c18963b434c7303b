#include "shapes/VLDEquilateralPolygon.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kFewestSides = 3;

} // namespace

Ref<VLDGraphic> VLDEquilateralPolygon::makeGraphicOfSameClass() const {
    return platform::make<VLDEquilateralPolygon>();
}

std::string VLDEquilateralPolygon::typeNameForMenu() {
    return localizedAppString("Equilateral Polygon");
}

Ref<VLDGraphic> VLDEquilateralPolygon::copy() const {
    const Ref<VLDGraphic> copied = VLDStellate::copy();
    if (auto* polygon = dynamic_cast<VLDEquilateralPolygon*>(copied.get()))
        polygon->sides = sides;
    return copied;
}

void VLDEquilateralPolygon::bezCreate() {
    if (sides < kFewestSides)
        return;
    const Ref<BezierPath> outline = BezierPath::path();
    const Point center = centerStellate();
    const double radius = radiusStellate();
    const double startAngle = startAngleStellate();
    for (int i = 0; i < sides; ++i) {
        const double angle = startAngle + 2 * std::numbers::pi * i / sides;
        const Point vertex{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
        if (i == 0)
            outline->moveTo(vertex);
        else
            outline->lineTo(vertex);
    }
    outline->closePath();
    setBezPath(outline);
    invalidateBounds();
}

void VLDEquilateralPolygon::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDStellate::loadPropertyListRepresentation(list);
    const BezierPath& path = *bezPath();
    int count = 0;
    Point sum;
    while (count < path.elementCount() && path.elementAt(count) != PathElement::closePath) {
        sum = sum + pointAtBezierIndex(path, count);
        ++count;
    }
    // The vertices lie evenly on a circle: their mean is its centre.
    if (count < kFewestSides)
        return;
    sides = count;
    const Point center{sum.x / count, sum.y / count};
    const Point first = pointAtBezierIndex(path, 0);
    setCenterStellate(center);
    setRadiusStellate(distanceBetweenPoints(center, first));
    setStartAngleStellate(normalizedAngle(angleFromPointToPoint(center, first)));
}
