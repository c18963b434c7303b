/*
 * Lists and searches the points of a path that other graphics can snap to. Each family pairs a
 * count with a lookup by index, and the two must agree on the numbering, so both rely on the same
 * trimmed element count. The nearest-point search does not use those indexes; it walks the outline
 * itself and offers each vertex and mid-point in turn. Curve mid-points are computed with a
 * scratch segment kept in the path graphic, which must be loaded anew before each use.
 */
#include "shapes/VLDBezierSnapPoints.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The first stored point of element index (the vertex of a move or line).
Point firstStoredPoint(const BezierPath& path, int index) {
    Point points[3];
    // For a curve this is the first control point, not the end point.
    path.elementAt(index, points);
    return points[0];
}

// The element count without the move the platform path keeps after a close: it is no vertex of its own.
int snappingElementCount(const BezierPath& path) {
    // A move, three lines, a close and the move kept after it are 6 elements, of which 5 count.
    const int n = path.elementCount();
    if (n >= 2 && path.elementAt(n - 1) == PathElement::moveTo &&
        path.elementAt(n - 2) == PathElement::closePath)
        return n - 1;
    return n;
}

// Curve mid-points closer than this many half handle widths to an end cannot be told apart from it.
constexpr double kCurveMidPointReach = 4;

} // namespace

// Every counted element takes an index, a close included.
std::size_t VLDBezierSnapPoints::vertexOnlyNSnappingPoints() const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    return snapping ? static_cast<std::size_t>(snappingElementCount(*snapping)) : 0;
}

Point VLDBezierSnapPoints::vertexOnlySnappingPointAtIndex(std::size_t index) const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || index >= static_cast<std::size_t>(snappingElementCount(*snapping)))
        return path.hiddenBounds().origin;
    return pointAtBezierIndex(*snapping, static_cast<std::int64_t>(index));
}

// The count must match the numbering in midPointSnappingPointAtIndex. A closed square of a move,
// four lines and a close has n = 6 and m = 4, so 9 points: the centre, 4 side mid-points and 4
// vertices.
std::size_t VLDBezierSnapPoints::midPointSnappingPoints() const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || snapping->isEmpty())
        return 0;
    const int n = snappingElementCount(*snapping);
    const int m = pathIsClosed(*snapping) ? n - 2 : n;
    // The lower bound keeps a very short closed path from turning a negative count into a huge
    // unsigned one.
    return static_cast<std::size_t>(std::max(0, 2 * m + 1));
}

// Index 0 is the centre, 1 the closing side's mid-point, and from 2 on vertices and mid-points
// alternate. For the closed square with n = 6, index 2 is vertex 0, index 3 the middle of vertices
// 0 and 1, and index 8 vertex 3.
Point VLDBezierSnapPoints::midPointSnappingPointAtIndex(std::size_t index, bool includeCenter) const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || snapping->isEmpty())
        return {};
    const BezierPath& p = *snapping;
    const int n = snappingElementCount(p);
    if (includeCenter) {
        if (index == 0) {
            const Rect bounds = path.hiddenBounds();
            return {platform::midX(bounds), platform::midY(bounds)};
        }
        // With the centre dealt with, the numbering below is the same whether or not it was
        // included.
        --index;
    }
    if (index == 0) {
        // The last two elements of a closed path, its closing line and its close, are stepped over
        // to reach the last distinct vertex.
        const int closingEnd = pathIsClosed(p) ? n - 3 : n - 1;
        return midPointBetweenPoints(firstStoredPoint(p, 0), firstStoredPoint(p, std::max(0, closingEnd)));
    }
    const std::size_t c = index - 1;
    const int d = static_cast<int>(c / 2);
    if (d >= n)
        return {};
    if (c % 2 == 0)
        return firstStoredPoint(p, d);
    // No side follows the last element, so its vertex stands in for the mid-point.
    if (d + 1 >= n)
        return firstStoredPoint(p, d);
    return midPointBetweenPoints(firstStoredPoint(p, d), firstStoredPoint(p, d + 1));
}

std::size_t VLDBezierSnapPoints::midPointOpenNSnappingPoints() const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || snapping->isEmpty())
        return 0;
    // n vertices have n - 1 gaps between them. The test for an empty path above keeps this from
    // going below zero.
    return static_cast<std::size_t>(2 * snappingElementCount(*snapping) - 1);
}

// Even indexes are vertices and odd ones the middle of the segment that follows: index 4 is vertex
// 2, index 5 lies between vertices 2 and 3. A default point is returned where there is nothing to
// offer.
Point VLDBezierSnapPoints::midPointOpenSnappingPointAtIndex(std::size_t index) const {
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || snapping->elementCount() < 2)
        return {};
    const BezierPath& p = *snapping;
    const int n = snappingElementCount(p);
    const std::size_t f = index / 2;
    if (f >= static_cast<std::size_t>(n))
        return {};
    const int element = static_cast<int>(f);
    if (index % 2 == 0)
        return p.elementAt(element) == PathElement::closePath ? Point{} : pointAtBezierIndex(p, element);
    if (element == n - 1)
        return {};
    const Point start = pointAtBezierIndex(p, element);
    Point next[3];
    if (p.elementAt(element + 1, next) != PathElement::curveTo) {
        // A close has no stored point: its side runs back to the start of the subpath.
        const Point end =
            p.elementAt(element + 1) == PathElement::closePath ? pointAtBezierIndex(p, element + 1) : next[0];
        return midPointBetweenPoints(start, end);
    }
    const Point end = next[2];
    const GraphicController* controller = path.graphicController();
    // With a half handle width of 3 the reach is 12: a curve whose ends are 12 or less apart
    // offers no mid-point. Without a controller the reach is 0, which rules out only curves whose
    // ends coincide.
    const double reach = kCurveMidPointReach * (controller ? controller->graphicHalfHandleWidth() : 0);
    if (distanceBetweenPoints(start, end) <= reach)
        return {};
    if (!path.scratchSegment)
        path.scratchSegment = platform::make<VLDBezSegment>();
    // Segment number element runs from this vertex to the end of the next element, so it is the
    // curve just examined.
    path.scratchSegment->loadFromPath(&p, element);
    const Point half = path.scratchSegment->evalAtPercentAlong(0.5);
    if (distanceBetweenPoints(half, start) >= reach && distanceBetweenPoints(half, end) >= reach)
        return half;
    return start;
}

// Returns the distance to the nearest point and stores that point in found, which may be null.
// When kNoSnapDistance is returned, because the path is asking about itself or has no outline,
// found is left as it was.
double VLDBezierSnapPoints::bestPathDistanceFromPoint(Point p, Point* found, const Rect&,
                                                      const VLDGraphic* callingGraphic,
                                                      bool includeCenter) const {
    if (callingGraphic == &path)
        return kNoSnapDistance;
    const Ref<BezierPath> snapping = path.bezPathForSnapping();
    if (!snapping || snapping->isEmpty())
        return kNoSnapDistance;
    const BezierPath& outline = *snapping;
    Point best = pointAtBezierIndex(outline, 0);
    double bestDistance = distanceBetweenPoints(p, best);
    const auto consider = [&](Point candidate) {
        const double distance = distanceBetweenPoints(p, candidate);
        // The strict comparison keeps the earlier candidate on a tie, so the centre, offered last,
        // wins only when it is really nearer.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    };
    Point previous = best;
    for (int i = 1; i < snappingElementCount(outline); ++i) {
        const PathElement kind = outline.elementAt(i);
        // A close stores no point, so its vertex is looked up separately. It gets no mid-point
        // below.
        const Point vertex = kind == PathElement::closePath
                                 ? closePointFromIndex(outline, static_cast<std::size_t>(i))
                                 : pointAtBezierIndex(outline, i);
        consider(vertex);
        if (kind == PathElement::curveTo) {
            if (!path.scratchSegment)
                path.scratchSegment = platform::make<VLDBezSegment>();
            path.scratchSegment->loadFromPath(&outline, i - 1);
            // The tolerance of the half-length search follows the curve's size: bounds of 500 by
            // 200 give 500 / 1000 = 0.5.
            const Rect quick = path.scratchSegment->quickSegBounds();
            double t = 0;
            consider(path.scratchSegment->evalAtLengthFractionAlong(
                0.5, &t, std::max(quick.size.width, quick.size.height) / 1000));
        } else if (kind == PathElement::moveTo || kind == PathElement::lineTo) {
            consider(midPointBetweenPoints(previous, vertex));
        }
        previous = vertex;
    }
    if (includeCenter) {
        const Rect bounds = path.hiddenBounds();
        consider({platform::midX(bounds), platform::midY(bounds)});
    }
    if (found)
        *found = best;
    return bestDistance;
}
