/*
 * Closes the gap of a circle arc with three straight sides, giving a slot or a bit that stands
 * out. The arc, the tip and the gap's direction come from the cog base. slotCorners derives the
 * two corners at the tip from them, and both the outline and the side snapping lines go through
 * it, so they agree.
 */
#include "shapes/parametric/VLDKeyCircle.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

Ref<VLDGraphic> VLDKeyCircle::makeGraphicOfSameClass() const {
    return platform::make<VLDKeyCircle>();
}

std::string VLDKeyCircle::typeNameForMenu() {
    return localizedAppString("Key");
}

Ref<VLDGraphic> VLDKeyCircle::defaultGraphicWithBounds(const platform::Rect& bounds) {
    const Ref<VLDKeyCircle> sample = platform::make<VLDKeyCircle>();
    loadDefaultCogCircle(*sample, bounds);
    return sample;
}

// The slot is as wide as the chord between the arc's ends and is centred on the tip. With a chord
// of 10, a feature angle of 0 and a clockwise arc, across is (0, 1) and the corners lie 5 to
// either side of the tip.
void VLDKeyCircle::slotCorners(Point* nearEnd, Point* nearStart) const {
    const double w = distanceBetweenPoints(arcStartPoint(), arcEndPoint());
    // The side of the middle direction on which the arc's second end lies.
    const double n = normalizedAngle(featureAngle() + (clockwise ? kHalfPi : -kHalfPi));
    const Point across{std::cos(n), std::sin(n)};
    *nearEnd = tipPoint() + across * (w / 2);
    *nearStart = *nearEnd - across * w;
}

void VLDKeyCircle::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    appendCircleArc(*outline);
    Point nearEnd, nearStart;
    slotCorners(&nearEnd, &nearStart);
    // The corner on the arc's second end's side comes first; in the other order the two sides
    // would cross.
    outline->lineTo(nearEnd);
    outline->lineTo(nearStart);
    outline->lineTo(arcStartPoint());
    outline->closePath();
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    setBezPath(outline);
    invalidateBounds();
}

Point VLDKeyCircle::snappingPointAtIndex(std::size_t index) const {
    const double w = distanceBetweenPoints(arcStartPoint(), arcEndPoint());
    const double m = featureAngle();
    // These sides depend on the angle alone, so 7 is nearEnd on a clockwise arc and nearStart on
    // the other.
    if (index == 7 || index == 8) {
        const double n = normalizedAngle(index == 7 ? m + kHalfPi : m - kHalfPi);
        return tipPoint() + Point{std::cos(n), std::sin(n)} * (w / 2);
    }
    return VLDCogCircle::snappingPointAtIndex(index);
}

void VLDKeyCircle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    Point nearEnd, nearStart;
    slotCorners(&nearEnd, &nearStart);
    switch (index) {
    case 0:
        *a = centerModifiedCircle();
        *b = tipPoint();
        break;
    case 1:
        *a = snappingPointAtIndex(7);
        *b = snappingPointAtIndex(8);
        break;
    case 2:
        *a = arcEndPoint();
        *b = nearEnd;
        break;
    case 3:
        *a = arcStartPoint();
        *b = nearStart;
        break;
    default:
        *a = *b = centerModifiedCircle();
        break;
    }
}
