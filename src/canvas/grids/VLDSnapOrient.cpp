/*
 * Draws the sign that a graphic's line runs parallel or perpendicular to a reference line.
 * Preparing a snap check marks the path stale, and the next draw rebuilds it from the ends of both
 * lines and the kind of snap found. Offsets and arms are multiples of the half handle size, so the
 * sign scales with the handles.
 */
#include "canvas/grids/VLDSnapOrient.h"

#include "foundation/PlaneGeometry.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

constexpr double kParallelOffsetShare = 1.4;
constexpr double kRightAngleShare = 2.1;

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The unit vector from a to b; zero when they coincide.
Point unitVector(Point a, Point b) {
    // Coinciding points give zero instead of a division by zero, and an arm built from that
    // collapses to nothing.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0)
        return {};
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

Point scaled(Point v, double factor) {
    return {v.x * factor, v.y * factor};
}

// A right-angle sign in the corner at c between the unit directions u and v, arms of length size.
void addRightAngle(platform::BezierPath& path, Point c, Point u, Point v, double size) {
    path.moveTo(c + scaled(u, size));
    path.lineTo(c + scaled(u, size) + scaled(v, size));
    path.lineTo(c + scaled(v, size));
}

} // namespace

// Both lines are drawn shifted toward each other and joined middle to middle. With a half handle
// of 5 the shift is 7, so middles at (0, 0) and (0, 100) are joined from (0, 7) to (0, 93).
void VLDSnapOrient::buildParallelOPath() {
    oPath->removeAllPoints();
    const Point mg = midpoint(aGraphic, bGraphic), mr = midpoint(aReference, bReference);
    const double phi = std::atan2(mr.y - mg.y, mr.x - mg.x);
    const Point shift = scaled({std::cos(phi), std::sin(phi)}, kParallelOffsetShare * halfHandle());
    oPath->moveTo(aGraphic + shift);
    oPath->lineTo(bGraphic + shift);
    oPath->moveTo(aReference - shift);
    oPath->lineTo(bReference - shift);
    oPath->moveTo(mg + shift);
    oPath->lineTo(mr - shift);
}

void VLDSnapOrient::buildPerpendicularOPath() {
    oPath->removeAllPoints();
    const double u = kRightAngleShare * halfHandle();
    bool found = false, outsideGraphic = true, outsideReference = true;
    Point crossing;
    lineIntersection(&found, &outsideGraphic, &crossing, aGraphic, bGraphic, aReference, bReference);
    // The lines are swapped to learn whether the crossing is outside the reference as well. Both
    // flags start true, so the corner sign needs both to be cleared.
    if (found)
        lineIntersection(&found, &outsideReference, &crossing, aReference, bReference, aGraphic, bGraphic);
    const Point mg = midpoint(aGraphic, bGraphic), mr = midpoint(aReference, bReference);
    if (!found || outsideGraphic || outsideReference) {
        // From the reference's middle along its normal to level with the graphic's middle, then across.
        const Point along = unitVector(aReference, bReference);
        const Point normal{-along.y, along.x};
        // Signed, so the foot falls on the graphic's side. For a reference from (0, 0) to (10, 0)
        // and a graphic's middle at (20, -30) the reach is -30 and the foot (5, -30).
        const double reach = (mg.x - mr.x) * normal.x + (mg.y - mr.y) * normal.y;
        const Point foot = mr + scaled(normal, reach);
        oPath->moveTo(mr);
        oPath->lineTo(foot);
        oPath->lineTo(mg);
        const Point towardFoot = unitVector(mr, foot);
        addRightAngle(*oPath, mr, along, towardFoot, u);
        const Point graphicAlong = unitVector(aGraphic, bGraphic);
        addRightAngle(*oPath, mg, graphicAlong, unitVector(mg, foot), u);
        return;
    }
    // The arm points along the longer part of each line, which also avoids a zero direction when
    // the lines cross at an end.
    const auto farther = [&](Point a, Point b) {
        return distanceBetweenPoints(crossing, a) >= distanceBetweenPoints(crossing, b) ? a : b;
    };
    addRightAngle(*oPath, crossing, unitVector(crossing, farther(aGraphic, bGraphic)),
                  unitVector(crossing, farther(aReference, bReference)), 2 * u);
}

void VLDSnapOrient::buildOrientPath() {
    if (snapFound() == kSnapKindPerpendicular)
        buildPerpendicularOPath();
    else if (snapFound() == kSnapKindParallel)
        buildParallelOPath();
    // Set for other kinds too, which leave the path untouched; drawSnap strokes nothing for them.
    oPathValid = true;
}

void VLDSnapOrient::drawSnap(platform::GraphicsContext& context) {
    if (!oPathValid)
        buildOrientPath();
    if (snapFound() != kSnapKindParallel && snapFound() != kSnapKindPerpendicular)
        return;
    oPath->setLineWidth(guideStrokeWidth());
    context.strokePath(*oPath, *roleColor(kSnapRoleOrient));
}

Rect VLDSnapOrient::snapBounds() const {
    // The path is measured as last built; an empty one answers the zero rect.
    if (oPath->elementCount() == 0)
        return {};
    return alignedBounds(oPath->bounds());
}

void VLDSnapOrient::prepareForSnapCheckWithTestPoint(Point testPoint, double checkRadius, VLDGraphic* graphic,
                                                     Point point, const Rect& limit) {
    VLDSnap::prepareForSnapCheckWithTestPoint(testPoint, checkRadius, graphic, point, limit);
    // The new check may change the ends or the kind, so the old path must not be drawn again.
    oPathValid = false;
}
