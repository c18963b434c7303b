/*
 * Edits and measures a closed shape of straight segments held in the path it inherits from
 * VLDPath. During creation createWithPoint moves the trailing vertex, and lastPointBezInView drops
 * that vertex and closes the path. From then on the elements end with a close and a trailing move,
 * and the index arithmetic in the other methods rests on that. The vertex edits leave the stored
 * path alone: they build a new outline and put it on a copy of the shape. Hit tests and dimension
 * reports fall back to VLDPath where the polygon's own rule gives no answer.
 */
#include "shapes/VLDPolygon.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <optional>
#include <string>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A polygon holds at least a move, two lines, the close and the trailing move.
constexpr int kTriangleElementCount = 5;
// Elements after the vertices: the close and the trailing move.
constexpr int kElementsPastVertices = 2;
// A vertex this close to the one being moved is that vertex.
constexpr double kTangentVertexTolerance = 0.9;
// The answers of loadTangentCheckAngle, kept as doubles because that is its return type; 0 is left
// for no segment found.
constexpr double kIncomingSegment = 2;
constexpr double kOutgoingSegment = 1;

// The last element that is neither the trailing move nor the close.
int lastVertexElement(const BezierPath& path) {
    // An empty path gives -1 here, and the checks on last keep that from being used as an index.
    int last = path.elementCount() - 1;
    if (last > 0 && path.elementAt(last) == PathElement::moveTo)
        --last;
    // For a triangle (move, line, line, close, move) last goes from 4 to 3 to 2, the third vertex.
    if (path.elementCount() > 2 && last > 0 && path.elementAt(last) == PathElement::closePath)
        --last;
    return last;
}

} // namespace

Ref<VLDGraphic> VLDPolygon::makeGraphicOfSameClass() const {
    return platform::make<VLDPolygon>();
}

std::string VLDPolygon::typeNameForMenu() {
    return localizedAppString("Polygon");
}

Ref<VLDGraphic> VLDPolygon::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDPolygon> sample = platform::make<VLDPolygon>();
    const Rect r = sampleRect(*sample, bounds, {80, 100});
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // In a rect of 80 by 100 at the origin the vertices are (0, 50), (40, 0), (80, 60), (64, 100)
    // and (16, 85), so the outline touches all four sides.
    const Ref<BezierPath> pentagon = BezierPath::path();
    pentagon->moveTo({x, y + 0.5 * h});
    pentagon->lineTo({x + 0.5 * w, y});
    pentagon->lineTo({x + w, y + 0.6 * h});
    pentagon->lineTo({x + 0.8 * w, y + h});
    pentagon->lineTo({x + 0.2 * w, y + 0.85 * h});
    pentagon->closePath();
    sample->setBezPath(pentagon);
    return sample;
}

bool VLDPolygon::lastTwoPointsDistinct() const {
    // One side longer than the limit is enough, so a polygon whose vertices lie on a horizontal or
    // vertical line still passes.
    const Rect bounds = hiddenBounds();
    const double distinct = distinctDistance();
    return distinct < bounds.size.width || distinct < bounds.size.height;
}

void VLDPolygon::createWithPoint(Point point, VLDMouseTrail&) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (n == 0)
        return;
    // Three elements here are the start, the second vertex and the trailing one, with no close
    // yet.
    if (n == 3 && path.elementAt(0) == PathElement::moveTo && path.elementAt(1) == PathElement::lineTo &&
        path.elementAt(2) == PathElement::lineTo) {
        const Point start = pointAtBezierIndex(path, 0);
        const double h = graphicHalfHandleWidth();
        // A click at the start point left a second vertex there: the first segment starts over.
        if (distanceBetweenPoints(pointAtBezierIndex(path, 1), start) < h &&
            distanceBetweenPoints(pointAtBezierIndex(path, 2), start) < h) {
            // The start was copied out above, since clearing the path loses it. The path then has
            // two elements, so the next call moves element 1.
            path.removeAllPoints();
            path.moveTo(start);
            path.lineTo(point);
            return;
        }
    }
    // Before the path is closed its last element is the vertex being placed.
    movePointAtIndex(n - 1, point);
}

void VLDPolygon::lastPointBezInView(GraphicView&) {
    // The vertex has to go before the close: once closed, the path ends in the trailing move and
    // no longer in that vertex.
    removeLastPoint();
    closeVlBez();
}

bool VLDPolygon::graphicIsUnderPoint(Point point) const {
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    // The bounds test comes first, so the path is searched only for points that can lie in it; a
    // missing drawing path goes straight to the VLDPath test.
    if (platform::pointInRect(point, selectionBounds()) && drawingPath &&
        vldPathContainsPoint(*drawingPath, point))
        return true;
    return VLDPath::graphicIsUnderPoint(point);
}

std::int64_t VLDPolygon::orientSegments() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const int n = snapping ? snapping->elementCount() : 0;
    // A triangle's 5 elements give 3 lines; with fewer than 4 elements there is no closed outline
    // to count.
    return n < 4 ? 0 : n - 2;
}

std::int64_t VLDPolygon::guidelinePoints() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    return snapping ? snapping->elementCount() : 0;
}

double VLDPolygon::loadTangentCheckAngle(double* angle, VLDBezSegment*, Point point,
                                         std::int64_t whichSegment, Point reference) const {
    const BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (n < 2)
        return 0;
    const auto atReference = [&](int i) {
        return distanceBetweenPoints(pointAtBezierIndex(path, i), reference) < kTangentVertexTolerance;
    };
    const auto found = [&](Point start, double which) {
        // The angle is optional. It is measured from the neighbouring vertex, which stays put, for
        // incoming and outgoing segments alike.
        if (angle)
            *angle = angleFromPointToPoint(start, point);
        return which;
    };
    const int last = lastVertexElement(path);
    // A caller passing anything but 0 skips the incoming segment and gets the outgoing one. In a
    // triangle A, B, C with reference C, 0 gives 2 with the angle from B, and 1 gives 1 with the
    // angle from A through the closing segment.
    if (whichSegment == 0) {
        for (int i = 1; i < n; ++i) {
            if (path.elementAt(i) == PathElement::lineTo && atReference(i))
                return found(pointAtBezierIndex(path, i - 1), kIncomingSegment);
        }
        // The first vertex's incoming segment is the closing one.
        if (atReference(0) && path.elementAt(last) == PathElement::lineTo)
            return found(pointAtBezierIndex(path, last), kIncomingSegment);
    }
    for (int i = 0; i + 1 < n; ++i) {
        // The close is ruled out before its point is compared, as it stands for no vertex of its
        // own.
        if (path.elementAt(i) != PathElement::closePath && atReference(i) &&
            path.elementAt(i + 1) == PathElement::lineTo)
            return found(pointAtBezierIndex(path, i + 1), kOutgoingSegment);
    }
    // The last vertex's outgoing segment is the closing one.
    if (path.elementAt(last) == PathElement::lineTo && atReference(last))
        return found(pointAtBezierIndex(path, 0), kOutgoingSegment);
    return 0;
}

std::vector<Point> VLDPolygon::vertices() const {
    const BezierPath& path = *bezPath();
    std::vector<Point> points;
    // Stopping at the close keeps the trailing move from adding the first vertex a second time.
    for (int i = 0; i < path.elementCount() && path.elementAt(i) != PathElement::closePath; ++i)
        points.push_back(pointAtBezierIndex(path, i));
    return points;
}

std::vector<Ref<VLDGraphic>> VLDPolygon::doubleVertices() {
    const Ref<BezierPath> source = bezPath();
    // This equals the number of vertices, closing segment included: a triangle's 5 elements give 3
    // passes and a polygon of 6 vertices.
    const int segments = source->elementCount() - kElementsPastVertices;
    const Ref<BezierPath> doubled = BezierPath::path();
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    for (int i = 0; i < segments; ++i) {
        segment->loadFromPath(source.get(), i);
        if (i == 0)
            doubled->moveTo(segment->start());
        else
            doubled->lineTo(segment->start());
        // The middle by parameter, which is the middle by length for the straight segments of a polygon.
        doubled->lineTo(segment->evalAtPercentAlong(0.5));
    }
    doubled->closePath();
    // The copy gets the new outline, and its bounds are invalidated because they may still
    // describe the old one.
    const Ref<VLDBezier> polygon = copyAsClass(kClassName);
    polygon->setBezPath(doubled);
    polygon->invalidateBounds();
    polygon->setGraphicDocument(graphicDocument());
    return {polygon};
}

std::vector<Ref<VLDGraphic>> VLDPolygon::dropVertexToClass(std::string_view, std::string_view,
                                                           const PathKnifeCut& knife) const {
    // Taking a vertex from a triangle would leave two points and no area, so the open path handles
    // it. The class names passed in are ignored in both cases.
    if (bezPath()->elementCount() <= kTriangleElementCount)
        return VLDPath::dropVertexToClass(VLDPath::kClassName, VLDPath::kClassName, knife);
    const std::vector<Point> points = vertices();
    const Ref<BezierPath> dropped = BezierPath::path();
    // A flag, not i == 0, decides on the move: when vertex 0 is dropped, the outline has to start
    // at vertex 1.
    bool started = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (static_cast<std::int64_t>(i) == knife.cutVertex)
            continue;
        if (started)
            dropped->lineTo(points[i]);
        else
            dropped->moveTo(points[i]);
        started = true;
    }
    dropped->closePath();
    const Ref<VLDBezier> polygon = copyAsClass(kClassName);
    polygon->setBezPath(dropped);
    polygon->invalidateBounds();
    return {polygon};
}

VLDOutlineFigure VLDPolygon::outlineFigure() const {
    // The path's figure supplies everything else; its outline points serve as the polygon's
    // vertices.
    VLDOutlineFigure figure = pathFigure();
    figure.kind = VLDOutlineFigure::Kind::polygon;
    figure.vertices = figure.outline;
    return figure;
}

// Dimension reports

bool VLDPolygon::supportsDimensionReport(std::int32_t code) const {
    return code == kReportPosition || VLDPath::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDPolygon::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                        std::int32_t resolution) const {
    // A resolution below 1 goes to VLDPath, which also keeps the division below from a zero
    // divisor. With resolution 4, index 9 lies on segment 2 and reports vertex 2 as x, then y.
    if (resolution >= 1 && (code == kReportAuto || code == kReportPosition)) {
        const Point vertex = screenPointAtIndex(index / resolution);
        return {{VLDPathReportValue::Kind::xValue, vertex.x}, {VLDPathReportValue::Kind::yValue, vertex.y}};
    }
    return VLDPath::dimensionReportAtResolution(code, index, resolution);
}
