/*
 * Builds the straight-edged star and turns drags, transforms, properties and stored paths into the
 * numbers that define it: centre, start angle, tip count and two radii. Points are numbered around
 * the outline with tips even and notches odd, half a sector apart, and drawing, dragging and
 * loading rely on that order. Whatever changes the numbers must run bezCreate afterwards to bring
 * the outline up to date; loadParametersFromPath only sets them and reports whether it could.
 */
#include "shapes/parametric/VLDStar.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The natural-size key and its number form.
constexpr const char* kInsideRadiusKey = "StellateInsideRadius";
// The natural inside radius, as a share of the outer radius.
constexpr double kNaturalInsideShare = 0.5;

PlistValue naturalInsideRadius(PlistValue base, double insideRadius) {
    // A base that is no dictionary is replaced by an empty one, so the radius always has somewhere
    // to go. It is stored as text and read back as a number in overlayProperties.
    if (!base.isDictionary())
        base = PlistValue::dictionary();
    base.mutableDictionary()->set(kInsideRadiusKey, PlistValue::string(sixDecimalString(insideRadius)));
    return base;
}

} // namespace

Ref<VLDGraphic> VLDStar::makeGraphicOfSameClass() const {
    return platform::make<VLDStar>();
}

std::string VLDStar::typeNameForMenu() {
    return localizedAppString("Star");
}

void VLDStar::setSidesStellate(std::int64_t value) {
    VLDStellate::setSidesStellate(value < kFewestTips ? kFewestTips : value);
}

void VLDStar::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t points = 2 * sidesStellate();
    if (points > 2) {
        outline->moveTo(apexStar(0));
        for (std::int64_t j = 1; j < points; ++j)
            outline->lineTo(apexStar(j));
    }
    finishClosedOutline(outline);
}

std::int64_t VLDStar::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const std::int64_t j = knob - kFirstApexKnob;
    if (j < 0 || j >= nKnobs()) {
        *vector = {};
        return knob;
    }
    const Point old = pointForKnob(knob);
    const Point p = gridSnappedPoint(old + *vector);
    const Point c = centerStellate();
    const double d = distanceBetweenPoints(c, p);
    // Point j sits j half-sectors past the start angle, and that share is taken off: with 5 tips,
    // point 3 is 108 degrees on, so a pointer at 120 degrees gives a start angle of 12.
    const double turned =
        normalizedAngle(angleFromPointToPoint(c, p) -
                        static_cast<double>(j) * std::numbers::pi / static_cast<double>(sidesStellate()));
    const bool tip = j % 2 == 0;
    if (modifierFlags & platform::kCommandKeyFlag) {
        // Both radii by the dragged one's factor; a dragged radius of 0 has none, and the other stays.
        const double dragged = tip ? radiusStellate() : insideRadiusStellate();
        // The factor needs the dragged radius as it was, so this runs before that radius is
        // replaced below. A tip pulled from 100 to 150 gives 1.5 and takes an inside radius of 40
        // to 60.
        if (dragged != 0) {
            const double factor = d / dragged;
            if (tip)
                setInsideRadiusStellate(insideRadiusStellate() * factor);
            else
                setRadiusStellate(radiusStellate() * factor);
        }
    }
    if (tip)
        setRadiusStellate(d);
    else
        setInsideRadiusStellate(d);
    if (!(modifierFlags & platform::kControlKeyFlag))
        setStartAngleStellate(turned);
    bezCreate();
    *vector = pointForKnob(knob) - old;
    return knob;
}

void VLDStar::transformGraphic(const VLDAffineTrans& transform) {
    // All three points are worked out before any setter runs, because apexStar depends on the
    // numbers being replaced. The result is again a regular star: under uneven scaling only the
    // distances of points 0 and 1 from the centre are kept, and the angle comes from the tip
    // alone.
    const Point c = transform.transformPoint(centerStellate());
    const Point tip = transform.transformPoint(apexStar(0));
    const Point notch = transform.transformPoint(apexStar(1));
    setStartAngleStellate(angleOfVector(tip.x - c.x, tip.y - c.y));
    setInsideRadiusStellate(distanceBetweenPoints(notch, c));
    setRadiusStellate(distanceBetweenPoints(tip, c));
    setCenterStellate(c);
    bezCreate();
    didChange();
}

Ref<VLDGraphic> VLDStar::halveVertices() const {
    const Ref<VLDStellate> polygon = stellateCopyAsClass(pathclass::kEquilateralPolygon);
    if (!polygon)
        return nullptr;
    polygon->setSidesStellate(sidesStellate());
    polygon->bezCreate();
    return polygon;
}

// Natural size

PlistValue VLDStar::naturalProperties() const {
    // The share is taken of the present outer radius: 80 gives 40, whatever the inside radius is
    // now.
    return naturalInsideRadius(VLDEquilateralPolygon::naturalProperties(),
                               radiusStellate() * kNaturalInsideShare);
}

PlistValue VLDStar::currentNaturalProperties() const {
    return naturalInsideRadius(VLDEquilateralPolygon::currentNaturalProperties(), insideRadiusStellate());
}

void VLDStar::overlayProperties(const PlistValue& properties) {
    VLDEquilateralPolygon::overlayProperties(properties);
    const PlistValue& stored = properties[kInsideRadiusKey];
    if (stored.isNull())
        return;
    // An infinite or not-a-number value is ignored and the present inside radius stays, so it
    // cannot spoil the coordinates of the notches.
    const double value = stored.doubleValue();
    if (!std::isfinite(value))
        return;
    invalidateBounds();
    setInsideRadiusStellate(value);
    bezCreate();
}

bool VLDStar::loadParametersFromPath(const BezierPath& path) {
    std::vector<Point> points;
    // Reading ends at the first close, so the closing element does not count as a point.
    for (int i = 0; i < path.elementCount() && path.elementAt(i) != platform::PathElement::closePath; ++i)
        points.push_back(pointAtBezierIndex(path, i));
    const std::int64_t count = static_cast<std::int64_t>(points.size());
    // Tips and notches come in pairs, so an odd count is no star. Refusing happens before any
    // setter runs, which leaves the numbers untouched; 10 points pass and give 5 tips.
    if (count % 2 != 0 || count < 2 * kFewestTips || count > 2 * kMaxStoredSides)
        return false;
    Point sum;
    for (const Point p : points)
        sum = sum + p;
    // Tips and notches are each spread evenly around the centre, so the mean of a regular star's
    // points falls on it.
    const Point c{sum.x / static_cast<double>(count), sum.y / static_cast<double>(count)};
    setSidesStellate(count / 2);
    setCenterStellate(c);
    setRadiusStellate(distanceBetweenPoints(c, points[0]));
    setInsideRadiusStellate(distanceBetweenPoints(c, points[1]));
    setStartAngleStellate(normalizedAngle(angleFromPointToPoint(c, points[0])));
    return true;
}

Point VLDStar::snappingPointAtIndex(std::size_t index) const {
    const std::size_t count = nSnappingPoints();
    // The last index is the centre. Adding 1 to the index, rather than taking 1 from the unsigned
    // count, keeps a count of 0 from wrapping round.
    return index + 1 < count ? VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, false)
                             : centerStellate();
}
