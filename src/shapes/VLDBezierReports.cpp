/*
 * Answers questions about a path graphic's geometry: how many connection points it has and where
 * they lie, which measurements a dimension can show, how heavy it is to display and how far it
 * lies from a point. Connection points are numbered along the segments, a fixed number of steps
 * for each, and dimension reports split an index by the same kind of division. Connection points
 * read the dimension path, area and perimeter the drawing path, and the other path measurements
 * the stored path. Most of the geometry goes through a temporary segment loaded for one element
 * pair.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;
using Kind = VLDPathReportValue::Kind;

namespace {

// Differences at or below this are treated as none (a vertical segment has no slope).
constexpr double kReportTolerance = 1e-4;
// Paths of more segments than these weigh more in the layer's display count.
constexpr std::int64_t kLongPathSegments = 20;
constexpr std::int64_t kVeryLongPathSegments = 40;
// Bisection steps of the distance searches.
constexpr int kAveragePrecision = 4;
constexpr int kCoarsePrecision = 2;
constexpr int kFinePrecision = 6;

// Segment i of path: from the end of element i to the end of element i + 1.
Ref<VLDBezSegment> segmentOfPath(const BezierPath& path, int index) {
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->loadFromPath(&path, index);
    return segment;
}

} // namespace

// A graphic without a dimension path has no segments, which maxConnections relies on when it
// multiplies by this count.
std::int64_t VLDBezier::numSegments() const {
    const Ref<BezierPath> dimensionPath = bezPathForDimensions();
    return dimensionPath ? segmentCountOfPath(dimensionPath.get()) : 0;
}

// One close anywhere is enough, so a path of several subpaths counts as closed even if some of
// them are open.
bool VLDBezier::isGraphicClosedBezier() const {
    const Ref<BezierPath> dimensionPath = bezPathForDimensions();
    if (!dimensionPath)
        return false;
    for (int i = 0; i < dimensionPath->elementCount(); ++i) {
        if (dimensionPath->elementAt(i) == PathElement::closePath)
            return true;
    }
    return false;
}

namespace {

// A specification's resolution as the path's connection points count it: the centre, cloaked and text-link
// codes stand, any other is its segment divisor.
std::int32_t pathResolution(const VLDConnectorSpec& spec) {
    const std::int32_t resolution = spec.connectorResolution();
    return resolution <= kConnectionResolutionCenter ? resolution
                                                     : static_cast<std::int32_t>(spec.segmentDivisor());
}

} // namespace

std::int64_t VLDBezier::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    return maxConnections(pathResolution(spec), spec.connectCenter());
}

Point VLDBezier::pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const {
    return pointForConnectionIndex(index, pathResolution(spec), spec.connectCenter());
}

// The number of connection points, which also fixes the index of the centre point: when
// connectCenter is set it is the last one. An open path of 3 segments at resolution 2 has 2 * 3 +
// 1 = 7 points, or 8 with the centre.
std::int64_t VLDBezier::maxConnections(std::int32_t resolution, bool connectCenter) const {
    if (resolution == kConnectionResolutionCloaked || resolution == kConnectionResolutionTextLink)
        return 0;
    if (resolution == kConnectionResolutionCenter)
        return 1;
    if (resolution < 0)
        return 0;
    std::int64_t count = resolution * numSegments();
    // An open path needs one more point for its far end; on a closed path the end falls on the
    // first point again.
    if (!isGraphicClosedBezier())
        ++count;
    if (connectCenter)
        ++count;
    return count;
}

// Splits index into a segment and a fraction along it. With 4 elements at resolution 2, index 5
// gives segment 2 and fraction (5 - 4) / 2 = 0.5. Index 6 gives 3, which is past the last segment,
// so the path's end is returned.
Point VLDBezier::pointForConnectionIndex(std::int64_t index, std::int32_t resolution,
                                         bool connectCenter) const {
    if (resolution == kConnectionResolutionCenter || resolution == kConnectionResolutionCloaked ||
        resolution == kConnectionResolutionTextLink)
        return nativeCenterGraphic();
    const std::int64_t count = maxConnections(resolution, connectCenter);
    // The centre must be tested before the division below, which would otherwise take its index
    // for a place on the outline. The rule matches the last increment in maxConnections.
    if (connectCenter && count != 0 && index + 1 == count)
        return nativeCenterGraphic();
    // Keeps a zero resolution out of the division and negative indexes out of the segment lookup.
    if (resolution <= 0 || index < 0)
        return {};
    const Ref<BezierPath> dimensionPath = bezPathForDimensions();
    if (!dimensionPath || dimensionPath->elementCount() < 2)
        return {};
    const std::int64_t n = dimensionPath->elementCount();
    const std::int64_t g = index / resolution;
    if (g < n - 1) {
        const Ref<VLDBezSegment> segment = segmentOfPath(*dimensionPath, static_cast<int>(g));
        return segment->evalAtPercentAlong(static_cast<double>(index - g * resolution) / resolution);
    }
    return segmentOfPath(*dimensionPath, static_cast<int>(n - 2))->evalAtPercentAlong(1);
}

// A true result does not promise values: dimensionReportAtResolution can still return an empty
// list for a supported code, for instance a slope asked for at a vertex.
bool VLDBezier::supportsDimensionReport(std::int32_t code) const {
    switch (code) {
    case kReportAuto:
    case kReportFree:
    case kReportLength:
    case kReportBezier:
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY:
    case kReportSlope:
    case kReportCenter:
    case kReportArea:
    case kReportPerimeter:
        return true;
    default:
        return false;
    }
}

std::vector<VLDPathReportValue> VLDBezier::dimensionReport(std::int32_t code, std::int64_t index,
                                                           const VLDConnectorSpec& spec) const {
    return dimensionReportAtResolution(code, index, spec.connectorResolution());
}

// Turns an index into vertex q and tells whether it falls on that vertex or between it and the
// next. At resolution 2, index 4 is vertex 2 itself, while index 5 lies between vertices 2 and 3.
// Position reports want a vertex; slope and delta reports want a place between two. An empty list
// means that there is nothing to show.
std::vector<VLDPathReportValue> VLDBezier::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                       std::int32_t resolution) const {
    if (resolution == kConnectionResolutionCenter) {
        const Point center = nativeCenterGraphic();
        if (code == kReportAuto || code == kReportCenter)
            return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
        if (code == kReportPair)
            return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
        return {};
    }
    // A resolution below 1 counts as 1, which avoids a division by zero and places every index on
    // a vertex.
    const std::int64_t d = std::max<std::int64_t>(1, resolution);
    const std::int64_t q = std::max<std::int64_t>(0, index / d);
    const bool atVertex = index % d == 0;
    const int elementCount = path->elementCount();
    const auto vertex = [&](std::int64_t k) { return pointAtBezierIndex(*path, k); };
    const auto position = [&](Point p) -> std::vector<VLDPathReportValue> {
        return {{Kind::xValue, p.x}, {Kind::yValue, p.y}};
    };
    // Guards every read of vertex q + 1 in the slope and delta cases.
    const bool hasNext = q + 1 < elementCount;

    switch (code) {
    case kReportAuto:
        if (atVertex)
            return position(vertex(q));
        return {{Kind::length, lengthBezier(*path)}};
    case kReportFree:
    case kReportPosition:
        return position(vertex(q));
    case kReportLength:
        return {{Kind::length, lengthBezier(*path)}};
    case kReportSlope:
        // The y difference is taken the other way round from x, so the slope is positive where y
        // falls as x grows: (0,10) to (20,0) gives 10 / 20 = 0.5. The tolerance keeps
        // near-vertical segments out of the division.
        if (!atVertex && hasNext && std::fabs(vertex(q + 1).x - vertex(q).x) > kReportTolerance)
            return {{Kind::slope, (vertex(q).y - vertex(q + 1).y) / (vertex(q + 1).x - vertex(q).x)}};
        return {};
    case kReportDeltaX:
        if (!atVertex && hasNext)
            return {{Kind::deltaX, vertex(q + 1).x - vertex(q).x}};
        return {};
    case kReportDeltaY:
        if (!atVertex && hasNext)
            return {{Kind::deltaY, vertex(q + 1).y - vertex(q).y}};
        return {};
    case kReportDeltaXY:
        if (!atVertex && hasNext)
            return {{Kind::deltaX, vertex(q + 1).x - vertex(q).x},
                    {Kind::deltaY, vertex(q + 1).y - vertex(q).y}};
        return {};
    case kReportBezier: {
        if (elementCount < 2)
            return {};
        // Segment q needs element q + 1, so the last loadable segment is elementCount - 2. An
        // index at or past the last vertex reports the end of that segment.
        if (q >= elementCount - 1)
            return position(segmentOfPath(*path, static_cast<int>(elementCount - 2))->end());
        const Ref<VLDBezSegment> segment = segmentOfPath(*path, static_cast<int>(q));
        std::vector<VLDPathReportValue> values = position(segment->start());
        if (segment->curved()) {
            values.push_back({Kind::control1X, segment->control1().x});
            values.push_back({Kind::control1Y, segment->control1().y});
            values.push_back({Kind::control2X, segment->control2().x});
            values.push_back({Kind::control2Y, segment->control2().y});
            return values;
        }
        const double dx = segment->end().x - segment->start().x;
        const double dy = segment->end().y - segment->start().y;
        // A slanted segment is described by both deltas, a horizontal or vertical one by its
        // length alone. A segment with neither difference above the tolerance falls to the last
        // branch and reports a length close to 0.
        if (std::fabs(dx) > kReportTolerance && std::fabs(dy) > kReportTolerance) {
            values.push_back({Kind::deltaX, dx});
            values.push_back({Kind::deltaY, dy});
        } else if (std::fabs(dx) > kReportTolerance) {
            values.push_back({Kind::length, std::fabs(dx)});
        } else {
            values.push_back({Kind::length, std::fabs(dy)});
        }
        return values;
    }
    case kReportArea: {
        const Ref<BezierPath> drawn = bezPathForDrawing();
        return {{Kind::area, drawn ? flattenedPathArea(*drawn) : 0}};
    }
    case kReportPerimeter: {
        const Ref<BezierPath> drawn = bezPathForDrawing();
        return {{Kind::perimeter, drawn ? lengthBezier(*drawn) : 0}};
    }
    default:
        return {};
    }
}

// Adds a point of weight for each costly feature to the base count. A path of 45 segments passes
// both thresholds and gains 2; a dash, an arrow at each end and a brush would add 4 more.
std::int64_t VLDBezier::graphicCount() const {
    std::int64_t count = VLDGraphic::graphicCount();
    const std::int64_t segments = numSegments();
    if (segments > kLongPathSegments)
        ++count;
    if (segments > kVeryLongPathSegments)
        ++count;
    if (dashValue && dashValue->dash())
        ++count;
    if (arrowValue && arrowValue->arrowAtFrontEnd())
        ++count;
    if (arrowValue && arrowValue->arrowAtBackEnd())
        ++count;
    if (brushIsOn())
        ++count;
    return count;
}

// The plain mean of the segments' distances: a short segment weighs as much as a long one. Paths
// without segments give 0.
double VLDBezier::averageDistanceToPoint(Point point) const {
    if (path->elementCount() < 2)
        return 0;
    const int segments = segmentCountOfPath(path.get());
    if (segments <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < segments; ++i)
        sum += segmentOfPath(*path, i)->distanceToPoint(point, kAveragePrecision);
    return sum / segments;
}

// Searches in two passes to save work: a coarse one over all segments, then a fine one over the
// coarse winner and its direct neighbours.
double VLDBezier::greatestDistanceToPoint(Point point) const {
    if (path->elementCount() < 2)
        return 0;
    const int segments = segmentCountOfPath(path.get());
    if (segments <= 0)
        return 0;
    // Starts below any distance, so the first segment is taken even when its distance is 0.
    double coarse = -1;
    int farthest = 0;
    for (int i = 0; i < segments; ++i) {
        const double distance = segmentOfPath(*path, i)->distanceToPoint(point, kCoarsePrecision);
        if (distance > coarse) {
            coarse = distance;
            farthest = i;
        }
    }
    // The coarse search may have picked a neighbour of the farthest segment.
    double greatest = coarse;
    // The range is clipped at both ends of the path: with 10 segments and farthest 9, only 8 and 9
    // are refined. As greatest starts from the coarse value, refining cannot lower the result.
    for (int i = std::max(0, farthest - 1); i <= std::min(segments - 1, farthest + 1); ++i)
        greatest = std::max(greatest, segmentOfPath(*path, i)->distanceToPoint(point, kFinePrecision));
    return greatest;
}
