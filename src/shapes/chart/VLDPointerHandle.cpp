/*
 * Builds a pentagon from its tip, direction and half width; one corner calculation feeds both the
 * drawn outline and the hit rect, so the two stay in step.
 */
#include "shapes/chart/VLDPointerHandle.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;

namespace {

Point pointerHandleStep(Point from, double length, double angle) {
    const double a = normalizedAngle(angle);
    return {from.x + length * std::cos(a), from.y + length * std::sin(a)};
}

} // namespace

// Walks from corner to corner, each step starting at the last point. Tip (0, 0), angle 0 and
// halfWidth 1 give (0, 0), (1, -1), (3, -1), (3, 1) and (1, 1).
void VLDPointerHandle::corners(Point tip, double angle, double halfWidth, Point out[5]) {
    constexpr double kPi = std::numbers::pi;
    out[0] = tip;
    out[1] = pointerHandleStep(tip, std::numbers::sqrt2 * halfWidth, angle - kPi / 4);
    out[2] = pointerHandleStep(out[1], 2 * halfWidth, angle);
    out[3] = pointerHandleStep(out[2], 2 * halfWidth, angle + kPi / 2);
    out[4] = pointerHandleStep(out[3], 2 * halfWidth, angle + kPi);
}

void VLDPointerHandle::appendToPath(platform::BezierPath& path, Point tip, double angle, double halfWidth) {
    Point p[5];
    corners(tip, angle, halfWidth, p);
    path.moveTo(p[0]);
    for (int i = 1; i < 5; ++i)
        path.lineTo(p[i]);
    path.closePath();
}

Rect VLDPointerHandle::hitRect(Point tip, double angle, double halfWidth) {
    Point p[5];
    corners(tip, angle, halfWidth, p);
    Rect r{tip, {0, 0}};
    for (int i = 1; i < 5; ++i)
        r = rectExpandedToPoint(r, p[i]);
    return r;
}
