#include "exchange/dxf/model/DXFElipticEdge.h"

#include "exchange/dxf/model/DXFEllipseEntity.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <array>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// Axis components at least this long turn the ellipse off the axes.
constexpr double kRotatedComponent = 0.01;

// The parameter, in degrees, of the point seen at an angle in degrees from the centre of an ellipse
// whose minor axis is ratio times its major.
double parameterOfAngle(double degrees, double ratio) {
    const double radians = degreesToRadians(degrees);
    return radiansToDegrees(wrappedAngle(std::atan2(std::sin(radians) / ratio, std::cos(radians))));
}

} // namespace

DXFElipticEdge::DXFElipticEdge(const DXFLinePairList& pairs, std::size_t* mark) : DXFEdge(pairs, mark, 8) {
    loadValue(&xCenter, 10, true);
    loadValue(&yCenter, 20, true);
    loadValue(&xEndMajorAxis, 11, true);
    loadValue(&yEndMajorAxis, 21, true);
    loadValue(&lengthMinorAxis, 40, true);
    loadValue(&startAngle, 50, true);
    loadValue(&endAngle, 51, true);
    signed char flag = 0;
    loadFlag(&flag, 0, 73, true);
    counterclockwise = flag != 0;
}

DXFElipticEdge::DXFElipticEdge(const DXFEllipseEntity& ellipse)
    : xCenter(ellipse.xPosition()), yCenter(ellipse.yPosition()),
      xEndMajorAxis(ellipse.xRelativeEndMajorAxis()), yEndMajorAxis(ellipse.yRelativeEndMajorAxis()),
      lengthMinorAxis(ellipse.ratioMinorToMajor()), startAngle(0), endAngle(360), counterclockwise(true) {}

void DXFElipticEdge::loadEdgeLinePairs(DXFLinePairList& pairs) const {
    // A path of one edge writes no count of its own, so the edge gives it.
    pairs.push_back(platform::make<DXFIntegerLinePair>(93, 1));
    pairs.push_back(platform::make<DXFIntegerLinePair>(72, kElipticEdge));
    pairs.push_back(platform::make<DXFFloatLinePair>(10, xCenter));
    pairs.push_back(platform::make<DXFFloatLinePair>(20, yCenter));
    pairs.push_back(platform::make<DXFFloatLinePair>(11, xEndMajorAxis));
    pairs.push_back(platform::make<DXFFloatLinePair>(21, yEndMajorAxis));
    pairs.push_back(platform::make<DXFFloatLinePair>(40, lengthMinorAxis));
    pairs.push_back(platform::make<DXFFloatLinePair>(50, startAngle));
    pairs.push_back(platform::make<DXFFloatLinePair>(51, endAngle));
    pairs.push_back(platform::make<DXFIntegerLinePair>(73, counterclockwise ? 1 : 0));
}

void DXFElipticEdge::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>&, const DXFHeaderSection& header,
                                            const std::vector<Ref<DXFLayer>>&) {
    center = header.vldPointWithDXFX(xCenter, yCenter);
    endMajorAxis = header.vldPointWithDXFX(xCenter + xEndMajorAxis, yCenter + yEndMajorAxis);
    halfMinor = distanceBetweenPoints(center, endMajorAxis) * lengthMinorAxis;
    arc = drawnArc(header);
}

Ref<platform::BezierPath> DXFElipticEdge::drawnArc(const DXFHeaderSection& header) const {
    const double ratio = lengthMinorAxis;
    if (!(ratio > 0) || !std::isfinite(ratio) || std::hypot(xEndMajorAxis, yEndMajorAxis) == 0)
        return nullptr;
    // The arc on the unit circle of parameters, then carried by the ellipse's frame and the header's
    // placement: both are affine, so the curves stay exact images of the circle's.
    double from = 0;
    double to = 360;
    if (!isElipse()) {
        const double first = counterclockwise ? startAngle : 360 - endAngle;
        const double last = counterclockwise ? endAngle : 360 - startAngle;
        from = parameterOfAngle(first, ratio);
        to = parameterOfAngle(last, ratio);
    }
    const Ref<platform::BezierPath> unit = platform::BezierPath::path();
    if (counterclockwise)
        vldAppendBezierPathWithArcWithCenter(*unit, {0, 0}, 1, from, to, false);
    else
        vldAppendBezierPathWithArcWithCenter(*unit, {0, 0}, 1, to, from, true);
    platform::AffineTransform frame(platform::AffineTransformStruct{
        xEndMajorAxis, yEndMajorAxis, -ratio * yEndMajorAxis, ratio * xEndMajorAxis, xCenter, yCenter});
    const Point origin = header.vldPointWithDXFX(0, 0);
    const Point xUnit = header.vldPointWithDXFX(1, 0);
    const Point yUnit = header.vldPointWithDXFX(0, 1);
    frame.appendTransform(platform::AffineTransform(platform::AffineTransformStruct{
        xUnit.x - origin.x, xUnit.y - origin.y, yUnit.x - origin.x, yUnit.y - origin.y, origin.x, origin.y}));
    unit->transformUsing(frame);
    return unit;
}

void DXFElipticEdge::appendEdgeToBezier(platform::BezierPath& path) const {
    if (!arc)
        return;
    std::array<Point, 3> points;
    for (int i = 0; i < arc->elementCount(); ++i) {
        const platform::PathElement kind = arc->elementAt(i, points);
        if (kind == platform::PathElement::moveTo && !path.isEmpty())
            path.lineTo(points[0]);
        else
            path.appendElement(kind, points.data());
    }
}

platform::Rect DXFElipticEdge::dxfBounds() const {
    const double d = std::hypot(xEndMajorAxis, yEndMajorAxis);
    return platform::makeRect(xCenter - d, yCenter - d, 2 * d, 2 * d);
}

bool DXFElipticEdge::isElipse() const {
    return isWholeTurnAngle(startAngle) && isWholeTurnAngle(endAngle);
}

bool DXFElipticEdge::isRotatedElipse() const {
    return std::fabs(xEndMajorAxis) >= kRotatedComponent && std::fabs(yEndMajorAxis) >= kRotatedComponent;
}

void DXFElipticEdge::mirrorAcrossYAxis() {
    xCenter = -xCenter;
    xEndMajorAxis = -xEndMajorAxis;
    // With the major axis mirrored the minor one points the other way round it, so parameter t lands at
    // -t, turning the other way: stored as a turn the other way (360 minus the parameters for a clockwise
    // one), the parameters stand as they are.
    counterclockwise = !counterclockwise;
}
