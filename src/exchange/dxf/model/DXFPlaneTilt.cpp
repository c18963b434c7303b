#include "exchange/dxf/model/DXFPlaneTilt.h"

#include "exchange/dxf/model/DXFHeaderSection.h"

#include <cmath>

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

Vector unit(const Vector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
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
    if (std::fabs(normal.z) < kEdgeOn)
        return std::nullopt;
    const Vector xAxis = unit(cross({0, 0, 1}, normal));
    const Vector yAxis = unit(cross(normal, xAxis));
    DXFPlaneTilt tilt;
    tilt.plan = {xAxis.x, xAxis.y, yAxis.x, yAxis.y, normal.x * elevation, normal.y * elevation};
    return tilt;
}

platform::Point DXFPlaneTilt::planPoint(double x, double y) const {
    return platform::AffineTransform(plan).transformPoint({x, y});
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
