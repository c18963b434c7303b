#include "exchange/dxf/model/DXFEllipseEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFPlaneTilt.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRotatedOval.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

using platform::Point;
using platform::Ref;

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
// Parameters this close to 0 and a full turn make a whole ellipse.
constexpr double kParameterTolerance = 0.0001;
// Axis components this small leave the ellipse on the axes.
constexpr double kAxisTolerance = 0.00001;
// Points this close give no direction.
constexpr double kDirectionTolerance = 0.00005;
// Ratios a hair above 1 come from rounding in the writing program.
constexpr double kRatioTolerance = 1e-9;

double directionAngle(Point from, Point to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (std::hypot(dx, dy) < kDirectionTolerance)
        return 0;
    const double angle = std::atan2(dy, dx);
    return angle < 0 ? angle + kFullTurn : angle;
}

} // namespace

DXFEllipseEntity::DXFEllipseEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true), end(kFullTurn) {
    loadValue(&majorX, 11, false);
    loadValue(&majorY, 21, false);
    loadValue(&ratio, 40, false);
    if (loadValue(&start, 41, false) && std::fabs(start) > kParameterTolerance)
        isArc = true;
    if (loadValue(&end, 42, false) && std::fabs(end - kFullTurn) > kParameterTolerance)
        isArc = true;
    // The centre and axis are the drawing's whatever the plane, but seen from below the minor axis points
    // the other way round the major one: parameter t lands where -t does face up, so the arc from start
    // to end is the one from -end to -start.
    if (facesDown()) {
        if (isArc) {
            const double from = -end;
            end = -start;
            start = from;
        }
    } else {
        readTiltedPlane();
    }
    isRotated = isArc || (std::fabs(majorX) > kAxisTolerance && std::fabs(majorY) > kAxisTolerance);
}

void DXFEllipseEntity::readTiltedPlane() {
    // The major axis's z (31), where a file leaves it out, is the one that keeps the axis in the plane.
    constexpr std::int64_t kMajorZCode = 31;
    const std::optional<std::array<double, 3>> normal = readExtrusion();
    if (!normal)
        return;
    const auto [nx, ny, nz] = *normal;
    double majorZ = 0;
    if (!loadValue(&majorZ, kMajorZCode, false) && nz != 0)
        majorZ = -(majorX * nx + majorY * ny) / nz;
    const DXFPlaneTilt::DirectedFrame frame{
        {nx, ny, nz}, std::array<double, 3>{majorX, majorY, majorZ}, 0, {xPosition(), yPosition()}};
    // Upright, the plane shows as a line: the minor axis, ratio times the normal crossed with the major,
    // seen from above lies along the major's view.
    if (const std::optional<DXFPlaneTilt> upright = DXFPlaneTilt::ofNormal(nx, ny, nz, 0);
        upright && upright->seenEdgeOn()) {
        const double scale = ratio / std::sqrt(nx * nx + ny * ny + nz * nz);
        edgeOnMinor = Point{scale * (ny * majorZ - nz * majorY), scale * (nz * majorX - nx * majorZ)};
        return;
    }
    double shownDegrees = 0;
    const std::optional<DXFPlaneTilt> plane = DXFPlaneTilt::ofDirectedFrame(frame, &shownDegrees);
    if (!plane)
        return;
    // Laid out face up at its own size along the major axis's view, then shown through the plane's.
    const double length = std::sqrt(majorX * majorX + majorY * majorY + majorZ * majorZ);
    const double shown = shownDegrees * std::numbers::pi / 180;
    majorX = length * std::cos(shown);
    majorY = length * std::sin(shown);
    notePlaneTilt(*plane);
}

DXFEllipseEntity::DXFEllipseEntity(VLDGraphic& graphic, double x, double y, double xMajor, double yMajor,
                                   double axisRatio, double startParameter, double endParameter,
                                   DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), majorX(xMajor), majorY(yMajor), ratio(axisRatio),
      start(startParameter), end(endParameter) {}

void DXFEllipseEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                              const DXFHeaderSection& header,
                                              const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    endMajorAxis = header.vldPointWithDXFX(xPosition() + majorX, yPosition() + majorY);
    if (edgeOnMinor)
        endMinorAxis = header.vldPointWithDXFX(xPosition() + edgeOnMinor->x, yPosition() + edgeOnMinor->y);
    if (isRotated)
        rotation = directionAngle(positionPt(), endMajorAxis);
}

platform::Rect DXFEllipseEntity::dxfBounds() const {
    double halfWidth = 0;
    double halfHeight = 0;
    if (edgeOnMinor) {
        halfWidth = std::hypot(majorX, edgeOnMinor->x);
        halfHeight = std::hypot(majorY, edgeOnMinor->y);
    } else if (isArc || isRotated) {
        halfWidth = halfHeight = std::hypot(majorX, majorY);
    } else if (std::fabs(majorX) > std::fabs(majorY)) {
        halfWidth = std::fabs(majorX);
        halfHeight = ratio * std::fabs(majorX);
    } else {
        halfWidth = ratio * std::fabs(majorY);
        halfHeight = std::fabs(majorY);
    }
    return platform::makeRect(xPosition() - halfWidth, yPosition() - halfHeight, 2 * halfWidth,
                              2 * halfHeight);
}

Ref<VLDGraphic> DXFEllipseEntity::laidFlatGraphic() {
    // The unit circle's arc from start to end is the ellipse's in its parameters; the map taking the unit
    // axes to the axes' ends seen from above lays it flat.
    const Point center = positionPt();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    const double startDegrees = start * 180 / std::numbers::pi;
    const double endDegrees = isArc ? end * 180 / std::numbers::pi : startDegrees + 360;
    path->appendArc({0, 0}, 1, startDegrees, endDegrees);
    path->transformUsing(platform::AffineTransform(platform::AffineTransformStruct{
        endMajorAxis.x - center.x, endMajorAxis.y - center.y, endMinorAxis.x - center.x,
        endMinorAxis.y - center.y, center.x, center.y}));
    const Ref<VLDBezier> line = platform::make<VLDBezier>();
    loadStandardStyle(*line);
    line->setBezPath(path);
    setVLDGraphic(line);
    return line;
}

Ref<VLDGraphic> DXFEllipseEntity::vldGraphicWithZone() {
    if (!(ratio > 0 && ratio <= 1 + kRatioTolerance))
        return nullptr;
    if (edgeOnMinor)
        return laidFlatGraphic();
    const Point center = positionPt();
    const double distance = std::hypot(endMajorAxis.x - center.x, endMajorAxis.y - center.y);
    if (isArc) {
        const Ref<VLDArc> arc = platform::make<VLDArc>();
        arc->setCenterArc(center);
        arc->setRadiusArc(distance);
        arc->setAxesArc({1.0, ratio});
        arc->setOrientationArc(rotation);
        arc->setStartAngleArc(reflectedAngle(start));
        arc->setEndAngleArc(reflectedAngle(end));
        arc->bezCreate();
        loadStandardStyle(*arc);
        setVLDGraphic(arc);
        return arc;
    }
    if (isRotated) {
        const Ref<VLDRotatedOval> oval = platform::make<VLDRotatedOval>();
        oval->setCenterRotatedRect(center);
        oval->setAngleRotatedRect(directionAngle(center, endMajorAxis));
        oval->setWidthRotatedRect(2 * distance);
        oval->setHeightRotatedRect(2 * distance * ratio);
        oval->bezCreate();
        loadStandardStyle(*oval);
        setVLDGraphic(oval);
        return oval;
    }
    const Ref<VLDOval> oval = platform::make<VLDOval>();
    loadStandardStyle(*oval);
    const double dx = std::fabs(center.x - endMajorAxis.x);
    const double dy = std::fabs(center.y - endMajorAxis.y);
    const double width = dx > dy ? 2 * dx : ratio * 2 * dy;
    const double height = dx > dy ? ratio * 2 * dx : 2 * dy;
    oval->bezCreateWithRect(platform::makeRect(center.x - width / 2, center.y - height / 2, width, height));
    setVLDGraphic(oval);
    return oval;
}

void DXFEllipseEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbEllipse");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(11, majorX));
    appendPair(platform::make<DXFFloatLinePair>(21, majorY));
    appendPair(platform::make<DXFFloatLinePair>(40, ratio));
    appendPair(platform::make<DXFFloatLinePair>(41, start));
    appendPair(platform::make<DXFFloatLinePair>(42, end));
}
