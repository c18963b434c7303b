/*
 * Reads the vertices of a polyline hatch boundary, places them in the drawing at the cross-link
 * and makes a closed polygon of them, or a bezier graphic when a bulge is large enough to show.
 * The x, y and bulge lists run in step by vertex and stay in DXF units, while points holds the
 * same vertices in drawing units. Until the cross-link has filled points, asking for a graphic
 * gives null. For an export the lists come from an LWPOLYLINE instead and go out again as pairs.
 */
#include "exchange/dxf/model/DXFPolylineBoundaryPath.h"

#include "exchange/dxf/model/DXFBulgeArcs.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "foundation/VLDNumberStrings.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDPolygon.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Bulges this small draw a straight span.
constexpr double kStraightBulge = 1e-5;

bool isVertexCode(std::int64_t code) {
    return code == 10 || code == 20 || code == 42;
}

} // namespace

DXFPolylineBoundaryPath::DXFPolylineBoundaryPath(const DXFLinePairList& pairs, std::size_t* mark) {
    // The flags and the count come before the first vertex. A code that ends the boundary paths
    // stops this loop too, so a path without vertices does not swallow the pairs after it.
    while (*mark < pairs.size() && !isVertexCode(pairs[*mark]->codeLinePair()) &&
           !endsBoundaryPaths(pairs[*mark]->codeLinePair()))
        linePairsBase().push_back(pairs[(*mark)++]);
    // The unbroken run of 10, 20 and 42 pairs decides how many vertices are read, not the count in
    // 93: with 93 saying 4 and five vertices present, all five are taken.
    while (*mark < pairs.size() && isVertexCode(pairs[*mark]->codeLinePair()))
        linePairsBase().push_back(pairs[(*mark)++]);
    loadInteger(&hasBulgeFlag, 72, true);
    loadInteger(&closedFlag, 73, true);
    loadSignedInteger(&numberOfPolylineVertices, 93, true);
    // A bulge belongs to the vertex before it, so files that give bulges for some vertices only keep
    // them where they stand.
    for (const Ref<DXFLinePair>& pair : linePairsBase()) {
        const double value = DXFFloatLinePair::numberOfPair(*pair);
        switch (pair->codeLinePair()) {
        case 10:
            xs.push_back(value);
            // Every vertex starts out straight, which keeps bulges as long as xs. Three vertices
            // with a single 42 of 1 after the second give 0, 1, 0.
            bulges.push_back(0);
            break;
        case 20:
            ys.push_back(value);
            break;
        case 42:
            // A 42 ahead of the first vertex has nothing to belong to and is dropped; one that is
            // not finite leaves the vertex straight.
            if (!bulges.empty() && std::isfinite(value)) {
                bulges.back() = value;
                anyBulge = anyBulge || std::fabs(value) > kStraightBulge;
            }
            break;
        default:
            break;
        }
    }
}

DXFPolylineBoundaryPath::DXFPolylineBoundaryPath(const DXFLWPolyLineEntity& polyline) {
    setShouldDo47(true);
    // With two vertices or fewer, or x and y lists of different lengths, the lists stay empty and
    // loadEdgeLinePairs then writes nothing.
    if (polyline.xPositions().size() <= 2 || polyline.xPositions().size() != polyline.yPositions().size())
        return;
    xs = polyline.xPositions();
    ys = polyline.yPositions();
    bulges = polyline.vertexBulges();
    hasBulgeFlag = std::any_of(bulges.begin(), bulges.end(), [](double bulge) { return bulge != 0; }) ? 1 : 0;
    numberOfPolylineVertices = static_cast<std::int64_t>(xs.size());
    closedFlag = 1;
}

void DXFPolylineBoundaryPath::loadEdgeLinePairs(DXFLinePairList& pairs) const {
    if (xs.size() <= 2 || xs.size() != ys.size())
        return;
    // The bulges are copied from another entity, so their number is checked before they are
    // indexed by vertex; on a mismatch the path goes out with straight spans.
    const bool bulged = hasBulgeFlag != 0 && bulges.size() == xs.size();
    pairs.push_back(platform::make<DXFIntegerLinePair>(72, bulged ? 1 : 0));
    pairs.push_back(platform::make<DXFIntegerLinePair>(73, 1));
    pairs.push_back(platform::make<DXFIntegerLinePair>(93, static_cast<std::int64_t>(xs.size())));
    const std::int32_t digits = numberStringPrecision();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        pairs.push_back(platform::make<DXFStringLinePair>(10, decimalStringWithPrecision(digits, xs[i])));
        pairs.push_back(platform::make<DXFStringLinePair>(20, decimalStringWithPrecision(digits, ys[i])));
        if (bulged)
            pairs.push_back(
                platform::make<DXFStringLinePair>(42, decimalStringWithPrecision(digits, bulges[i])));
    }
}

void DXFPolylineBoundaryPath::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>&,
                                                     const DXFHeaderSection& header,
                                                     const std::vector<Ref<DXFLayer>>&) {
    // Cleared before the check, so that a repeated cross-link neither doubles the points nor keeps
    // old ones.
    points.clear();
    if (xs.size() < 2 || xs.size() != ys.size())
        return;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back(header.vldPointWithDXFX(xs[i], ys[i]));
}

Ref<VLDGraphic> DXFPolylineBoundaryPath::vldGraphicWithZone() {
    if (!hasVertices())
        return nullptr;
    if (anyBulge)
        return bulgeBezierWithZone();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    const Ref<VLDPolygon> polygon = platform::make<VLDPolygon>();
    polygon->setBezPath(path);
    return polygon;
}

// Needs the closed flag (73) as well as the vertices, whereas the plain polygon is closed whatever
// the flag says.
Ref<VLDBezier> DXFPolylineBoundaryPath::bulgeBezierWithZone() {
    if (!hasVertices() || closedFlag == 0)
        return nullptr;
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(points[0]);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::Point p = points[i];
        // The index wraps round: of four points the last span runs from point 3 back to point 0,
        // shaped by the last vertex's bulge.
        const platform::Point q = points[(i + 1) % points.size()];
        // A bulge is the tangent of a quarter of the arc's angle: 1 is a half circle, and the
        // limit of 1e-5 an arc of about 0.002 degrees.
        if (std::fabs(bulges[i]) <= kStraightBulge)
            appendDXFStraightCubic(*path, p, q);
        else
            appendDXFBulgeArc(*path, p, q, bulges[i]);
    }
    path->closePath();
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(path);
    return graphic;
}

// Taken from the DXF lists, so it needs no cross-link.
platform::Rect DXFPolylineBoundaryPath::dxfBounds() const {
    return VLDNURB::controlBounds(xs, ys);
}

// Changes the DXF lists and not points, so it has to run before the cross-link to show in the
// graphic.
void DXFPolylineBoundaryPath::mirrorAcrossYAxis() {
    mirrorDXFBulgedVertices(xs, bulges);
}
