/*
 * Keeps the connector's geometry and editing while emptying the glue at both ends, whether the
 * path is built from another connector or read from a property list. Corner radii leave through
 * the dimension report and go into a new radius path when a fillet is asked for. That path takes
 * its radius and join kind from a copied connector spec, so this graphic's own spec stays as it
 * was.
 */
#include "annotations/VLDOrthogonalPath.h"

#include "annotations/VLDOrthRadiusPath.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicReports.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

Ref<VLDGraphic> VLDOrthogonalPath::makeGraphicOfSameClass() const {
    return platform::make<VLDOrthogonalPath>();
}

std::string VLDOrthogonalPath::typeNameForMenu() {
    return localizedAppString("Orthogonal Path");
}

Ref<VLDGraphic> VLDOrthogonalPath::defaultGraphicWithBounds(const platform::Rect& bounds) {
    const Ref<VLDGraphic> sample = VLDOrthConnector::defaultGraphicWithBounds(bounds);
    const Ref<VLDOrthogonalPath> path = platform::make<VLDOrthogonalPath>();
    path->setBezPath(static_cast<VLDBezier&>(*sample).bezPath());
    return path;
}

void VLDOrthogonalPath::vldinitWithOrthConnector(const VLDOrthConnector& other) {
    VLDOrthConnector::vldinitWithOrthConnector(other);
    // A path keeps no glue of the graphic it was made from.
    setConnectionTarget(VLDConnectionTarget::make());
    // The fresh target record replaced the old spec along with the glue, so the source's spec is
    // put back here. It is a copy, which lets either graphic's spec be edited without touching the
    // other.
    connectionTargetRecord().setConnectorSpec(other.connectorSpec().copy());
    setRadius(other.radiusForPoint(1), 1);
}

void VLDOrthogonalPath::moveBy(Point vector) {
    // Names VLDPath outright to step over what the connector classes in between do on a move.
    VLDPath::moveBy(vector);
}

void VLDOrthogonalPath::didMoveWithVector(Point vector) {
    VLDPath::didMoveWithVector(vector);
}

void VLDOrthogonalPath::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDOrthConnector::loadPropertyListRepresentation(list);
    VLDConnectionTarget& ends = connectionTargetRecord();
    // Blank target info overwrites what the base load has just read at the start (0) and the end
    // (1), so this must come after it.
    for (int spot : {0, 1})
        ends.loadTargetInfoToSpot(spot, VLDTargetInfo());
}

Ref<const platform::Color> VLDOrthogonalPath::graphicHandleColorForIndex(std::int64_t index) const {
    const GraphicController* controller = graphicController();
    const bool main = !controller || controller->windowIsMain();
    const bool highlighted = VLDBezierHighlights(*this).highlighterForVertex(index, true) != nullptr;
    return handleThemeColor(highlighted ? kUIColorSecondGraphicHandle : kUIColorBezierHandle, main);
}

std::string_view VLDOrthogonalPath::straightPieceClass() const {
    return pathclass::kPath;
}

bool VLDOrthogonalPath::supportsDimensionReport(std::int32_t code) const {
    return code == kReportRadius || VLDOrthConnector::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDOrthogonalPath::dimensionReport(std::int32_t code, std::int64_t index,
                                                                   const VLDConnectorSpec& spec) const {
    // With a divisor of 3, indices 0, 3 and 6 stand for vertices 0, 1 and 2 and report a radius,
    // while 4 falls through to the base. The floor of 1 keeps the remainder from dividing by zero.
    const std::int64_t divisor = std::max<std::int64_t>(1, spec.segmentDivisor());
    if (code == kReportRadius && index % divisor == 0)
        return {{VLDPathReportValue::Kind::radius, radiusForPoint(index / divisor)}};
    return VLDOrthConnector::dimensionReport(code, index, spec);
}

std::vector<Ref<VLDGraphic>> VLDOrthogonalPath::filletWithRadius(double radius, std::int32_t type,
                                                                 bool addCircles) {
    const Ref<VLDOrthRadiusPath> rounded = platform::make<VLDOrthRadiusPath>();
    rounded->vldinitWithVLDBez(*this);
    const Ref<VLDConnectorSpec> spec = connectorSpec().copy();
    spec->setOrthogonalJoinRadius(radius);
    spec->setOrthogonalJoin(type != 0 ? kOrthogonalJoinMiter : kOrthogonalJoinRadius);
    rounded->connectionTargetRecord().setConnectorSpec(spec);
    rounded->vldinitPathRadii();
    rounded->setGraphicDocument(graphicDocument());
    rounded->invalidateBounds();
    std::vector<Ref<VLDGraphic>> made{rounded};
    const std::int64_t n = vertexCount();
    // Two vertices or fewer leave no corner between the ends, so there is nothing to mark.
    if (!addCircles || n <= 2)
        return made;
    for (std::int64_t i = 1; i + 1 < n; ++i) {
        const Point a = vertex(i - 1), v = vertex(i), b = vertex(i + 1);
        // Gives the direction from the corner to a neighbour on one axis. For a (0, 0), v (10, 0),
        // b (10, 20) and radius 3, the incoming leg is horizontal, so x steps back toward a and y
        // on toward b, which puts the centre at (7, 3).
        const auto step = [](double from, double to) { return to < from ? -1.0 : 1.0; };
        // The centre lies radius from the corner toward both neighbours.
        const Point center = std::fabs(v.x - a.x) > kAxisTolerance
                                 ? Point{v.x + step(v.x, a.x) * radius, v.y + step(v.y, b.y) * radius}
                                 : Point{v.x + step(v.x, b.x) * radius, v.y + step(v.y, a.y) * radius};
        if (Ref<VLDGraphic> circle = filletMarkerCircle(center, radius, graphicDocument()))
            made.push_back(std::move(circle));
    }
    return made;
}
