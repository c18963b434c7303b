#include "exchange/dxf/model/DXFPlaneTilt.h"

#include "exchange/dxf/model/DXFHeaderSection.h"

#include <cmath>
#include <numbers>

namespace {

// DXF's arbitrary axis rule takes a normal this near the z axis as along it.
constexpr double kAlongZ = 1.0 / 64;
// A plane whose normal lies this near the drawing's plane stands upright: seen from above, edge on.
constexpr double kEdgeOn = 1e-9;

struct Vector {
    double x, y, z;
};

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double lengthOf(const Vector& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vector unit(const Vector& v) {
    const double length = lengthOf(v);
    return {v.x / length, v.y / length, v.z / length};
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The plane's own x axis by DXF's arbitrary axis rule: from the world's y axis for a normal near z, else
// from the world's z axis.
Vector planeXAxis(const Vector& normal) {
    const bool nearZ = std::fabs(normal.x) < kAlongZ && std::fabs(normal.y) < kAlongZ;
    return unit(cross(nearZ ? Vector{0, 1, 0} : Vector{0, 0, 1}, normal));
}

bool isDirection(const Vector& v) {
    const double length = lengthOf(v);
    return std::isfinite(length) && length > 0;
}

} // namespace

std::optional<DXFPlaneTilt> DXFPlaneTilt::ofNormal(double normalX, double normalY, double normalZ,
                                                   double elevation) {
    const double length = std::sqrt(normalX * normalX + normalY * normalY + normalZ * normalZ);
    if (!std::isfinite(length) || !(length > 0) || !std::isfinite(elevation))
        return std::nullopt;
    const Vector normal{normalX / length, normalY / length, normalZ / length};
    // Near the z axis the rule takes the plane's x axis from the world's y axis; such planes are the
    // drawing's, read as they stand or mirrored by the records themselves.
    if (std::fabs(normal.x) < kAlongZ && std::fabs(normal.y) < kAlongZ)
        return std::nullopt;
    const Vector xAxis = planeXAxis(normal);
    const Vector yAxis = unit(cross(normal, xAxis));
    DXFPlaneTilt tilt;
    tilt.plan = {xAxis.x, xAxis.y, yAxis.x, yAxis.y, normal.x * elevation, normal.y * elevation};
    tilt.edgeOn = std::fabs(normal.z) < kEdgeOn;
    return tilt;
}

std::optional<DXFPlaneTilt> DXFPlaneTilt::ofDirectedFrame(const DirectedFrame& frame, double* shownDegrees) {
    // Farther than this from the frame laid out face up, the view is a mirror, squash or shear.
    constexpr double kAsLaidOut = 1e-12;
    const Vector given{frame.normal[0], frame.normal[1], frame.normal[2]};
    if (!isDirection(given) || !std::isfinite(frame.turnDegrees))
        return std::nullopt;
    const Vector normal = unit(given);
    Vector along;
    if (frame.direction) {
        const Vector direction{(*frame.direction)[0], (*frame.direction)[1], (*frame.direction)[2]};
        const double out = dot(direction, normal);
        along = {direction.x - out * normal.x, direction.y - out * normal.y, direction.z - out * normal.z};
        if (!isDirection(along))
            return std::nullopt;
        along = unit(along);
    } else {
        const Vector xAxis = planeXAxis(normal);
        const Vector yAxis = unit(cross(normal, xAxis));
        const double radians = frame.turnDegrees * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        along = {c * xAxis.x + s * yAxis.x, c * xAxis.y + s * yAxis.y, c * xAxis.z + s * yAxis.z};
    }
    const Vector up = cross(normal, along);
    // The lines' and the letters' directions seen from above, and the face-up frame along the first.
    const double ax = along.x, ay = along.y, ux = up.x, uy = up.y;
    if (std::fabs(ax * uy - ay * ux) < kEdgeOn || std::hypot(ax, ay) < kEdgeOn)
        return std::nullopt;
    const double shown = std::atan2(ay, ax);
    const double c = std::cos(shown), s = std::sin(shown);
    // The view takes the face-up frame's (c, s) to (ax, ay) and its (-s, c) to (ux, uy).
    platform::AffineTransformStruct m{
        ax * c - ux * s, ay * c - uy * s, ax * s + ux * c, ay * s + uy * c, 0, 0};
    const double dx = frame.anchor.x, dy = frame.anchor.y;
    m.tX = dx - (dx * m.m11 + dy * m.m21);
    m.tY = dy - (dx * m.m12 + dy * m.m22);
    *shownDegrees = shown * 180 / std::numbers::pi;
    if (std::fabs(m.m11 - 1) < kAsLaidOut && std::fabs(m.m22 - 1) < kAsLaidOut &&
        std::fabs(m.m12) < kAsLaidOut && std::fabs(m.m21) < kAsLaidOut)
        return std::nullopt;
    DXFPlaneTilt tilt;
    tilt.plan = m;
    return tilt;
}

platform::Point DXFPlaneTilt::planPoint(double x, double y) const {
    return platform::AffineTransform(plan).transformPoint({x, y});
}

std::optional<double> DXFPlaneTilt::shownDegrees(double degrees) const {
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double dx = plan.m11 * c + plan.m21 * s, dy = plan.m12 * c + plan.m22 * s;
    if (!(std::hypot(dx, dy) > kEdgeOn))
        return std::nullopt;
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

double DXFPlaneTilt::shownTurnDegrees(double degrees) const {
    return shownDegrees(degrees).value_or(shownDegrees(0).value_or(0));
}

platform::Rect DXFPlaneTilt::planBounds(const platform::Rect& rect) const {
    return platform::AffineTransform(plan).transformRectBounds(rect);
}

platform::AffineTransformStruct DXFPlaneTilt::drawingTransform(const DXFHeaderSection& header) const {
    // The header places the drawing by a scale, y turned down and an offset: the map in drawing points
    // takes each of three drawing points to where its DXF point shows.
    const platform::Point origin = header.vldPointWithDXFX(0, 0);
    const platform::Point alongX = header.vldPointWithDXFX(1, 0);
    const platform::Point alongY = header.vldPointWithDXFX(0, 1);
    const platform::Point shownOrigin = planPoint(0, 0), shownX = planPoint(1, 0), shownY = planPoint(0, 1);
    const platform::Point to = header.vldPointWithDXFX(shownOrigin.x, shownOrigin.y);
    const platform::Point toX = header.vldPointWithDXFX(shownX.x, shownX.y);
    const platform::Point toY = header.vldPointWithDXFX(shownY.x, shownY.y);
    // Drawing x depends on DXF x alone and drawing y on DXF y alone.
    const double unitX = alongX.x - origin.x, unitY = alongY.y - origin.y;
    platform::AffineTransformStruct m;
    m.m11 = (toX.x - to.x) / unitX;
    m.m12 = (toX.y - to.y) / unitX;
    m.m21 = (toY.x - to.x) / unitY;
    m.m22 = (toY.y - to.y) / unitY;
    m.tX = to.x - (origin.x * m.m11 + origin.y * m.m21);
    m.tY = to.y - (origin.x * m.m12 + origin.y * m.m22);
    return m;
}
