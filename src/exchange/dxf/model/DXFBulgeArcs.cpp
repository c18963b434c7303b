/*
 * Builds the curved and straight spans of a polyline on a path, in drawing coordinates with y
 * downwards, and mirrors vertex data still in file units.
 */
#include "exchange/dxf/model/DXFBulgeArcs.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::Point;

double dxfDirectionAngle(Point a, Point b) {
    constexpr double kCoincident = 0.00005;
    // So short a vector has no dependable direction, so a fixed angle stands in for it.
    if (distanceBetweenPoints(a, b) < kCoincident)
        return 0;
    return angleOfVector(b.x - a.x, b.y - a.y);
}

void appendDXFBulgeArc(platform::BezierPath& path, Point p, Point q, double bulge) {
    const double chord = distanceBetweenPoints(p, q);
    const double a = dxfDirectionAngle(p, q);
    const Point middle{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const bool clockwise = bulge > 0;
    const double normal = wrappedAngle(clockwise ? a - std::numbers::pi / 2 : a + std::numbers::pi / 2);
    const double b = std::fabs(bulge);
    // Distance from the chord's middle to the centre: a chord of 2 with bulge 0.5 gives 0.75,
    // hence radius 1.25. At bulge 1 it is 0, a half circle; beyond 1 it turns negative and the
    // centre changes sides. Bulge 0 would divide by zero.
    const double h = chord / 2 * (1 - b * b) / (2 * b);
    const Point center{middle.x + h * std::cos(normal), middle.y + h * std::sin(normal)};
    const double radius = distanceBetweenPoints(center, q);
    vldAppendBezierPathWithArcWithCenter(path, center, radius, radiansToDegrees(dxfDirectionAngle(center, p)),
                                         radiansToDegrees(dxfDirectionAngle(center, q)), clockwise);
}

void appendDXFStraightCubic(platform::BezierPath& path, Point p, Point q) {
    path.curveTo(q, {p.x + (q.x - p.x) / 3, p.y + (q.y - p.y) / 3},
                 {p.x + 2 * (q.x - p.x) / 3, p.y + 2 * (q.y - p.y) / 3});
}

void mirrorDXFBulgedVertices(std::vector<double>& xs, std::vector<double>& bulges) {
    for (double& x : xs)
        x = -x;
    for (double& bulge : bulges)
        bulge = -bulge;
}
