/*
 * Answers geometric questions about a path by walking its elements: whether it counts as closed,
 * where a close element returns to, what its stroke covers and how near a point lies to it. The
 * closedness tests build on one another, from a plain search for a close element to a comparison
 * of end points within a distance. Stroke bounds and point distance work on segments derived from
 * the elements instead.
 */
#include "geometry/VLDBezClosure.h"

#include "foundation/DrawingHelpers.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentRecord.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <span>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;

namespace {

// Precisions of the distance search: coarse over every segment, finer around the best.
constexpr int kCoarseDistancePrecision = 5;
constexpr int kFineDistancePrecision = 6;

} // namespace

bool pathIsActuallyClosed(const BezierPath& path) {
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i)
        if (path.elementAt(i) == PathElement::closePath)
            return true;
    return false;
}

// Unlike pathIsActuallyClosed, this refuses a path of a single element even if that element is a
// close.
bool pathIsExplicitlyClosed(const BezierPath& path) {
    const int count = path.elementCount();
    if (count < 2)
        return false;
    for (int i = count - 1; i >= 0; --i)
        if (path.elementAt(i) == PathElement::closePath)
            return true;
    return false;
}

// A close element in any subpath is enough. Without one, the end of the last element is measured
// against the opening move of the whole path, so several open subpaths are judged by the first
// one's start and the last one's end.
bool pathIsClosedWithAllowedDistance(const BezierPath& path, double distance) {
    if (pathIsActuallyClosed(path))
        return true;
    const int count = path.elementCount();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (count < 2 || !(distance > 0))
        return false;
    Point first;
    Point pts[3];
    if (path.elementAt(0, pts) == PathElement::moveTo)
        first = pts[0];
    return distanceBetweenPoints(path.elementEndPoint(count - 1), first) < distance;
}

bool pathIsClosed(const BezierPath& path) {
    return pathIsClosedWithAllowedDistance(path, kPathClosedReach);
}

Point closePointFromIndex(const BezierPath& path, std::size_t index) {
    const std::size_t count = static_cast<std::size_t>(path.elementCount());
    if (count < 2 || index == 0 || index >= count)
        return {};
    const int i = static_cast<int>(index);
    if (path.elementAt(i) != PathElement::closePath)
        return {};
    Point first;
    // For move A, line B, close at index 2, the walk takes B, then overwrites it with A and stops
    // at the move.
    for (int j = i - 1; j >= 0; --j) {
        Point pts[3];
        const PathElement kind = path.elementAt(j, pts);
        if (kind == PathElement::closePath)
            break;
        first = kind == PathElement::curveTo ? pts[2] : pts[0];
        // The close returns to the move that began its subpath, not to an earlier open subpath.
        if (kind == PathElement::moveTo)
            break;
    }
    return first;
}

std::size_t closeIndexBackFromIndex(const BezierPath& path, std::size_t index) {
    const std::size_t count = static_cast<std::size_t>(path.elementCount());
    if (index == 0 || count < 2)
        return platform::kNotFound;
    // Only elements before index are looked at, and an index past the end searches the whole path:
    // index 5 of 3 elements starts at 2. The decrement inside the test lets the unsigned counter
    // visit 0 without wrapping into the body.
    for (std::size_t j = std::min(index, count); j-- > 0;) {
        const PathElement kind = path.elementAt(static_cast<int>(j));
        if (kind == PathElement::moveTo || kind == PathElement::closePath)
            return j;
    }
    return platform::kNotFound;
}

Rect strokeBoundsWithDrawsLine(const BezierPath& path, bool drawsLine, double lineWidth, unsigned lineCap,
                               unsigned lineJoin, double miterLimit) {
    if (path.isEmpty())
        return {};
    std::vector<SegmentRecord> records(static_cast<std::size_t>(path.elementCount()) +
                                       kStrokeBoundsExtraRecords);
    const int count = segmentRecordsFromBezierPath(records, &path);
    if (count <= 0)
        return {};
    // The starting rectangle has no size and sits on the path itself, not at the origin. Reading
    // the first record relies on the count check above.
    const Rect initial{records[0].start, {}};
    return segmentRecordsStrokeBounds(std::span(records.data(), static_cast<std::size_t>(count)), drawsLine,
                                      cgLineCapFromCapStyle(lineCap), cgLineJoinFromJoinStyle(lineJoin),
                                      lineWidth / 2, miterLimit, kStrokeBoundsMargin, initial);
}

// A coarse pass over the segments picks the nearest, then that one and its neighbours are measured
// again at the finer precision. The caller's scratch segment is overwritten by these measurements.
double minimumDistanceToPoint(const BezierPath& path, Point p, VLDBezSegment& scratch) {
    const int count = path.elementCount();
    if (count < 2)
        return kNoPathDistance;
    const int segments = segmentCountOfPath(&path);
    // A segment that lifts the pen to a later subpath's move is not drawn and cannot be hit.
    auto measure = [&](int k, int precision) -> double {
        // Segment k ends at element k + 1, so that element tells whether it is drawn.
        if (k + 1 < count && path.elementAt(k + 1) == PathElement::moveTo)
            return kNoPathDistance;
        scratch.clearSegment();
        scratch.loadFromPath(&path, k);
        return scratch.segValid() ? scratch.distanceToPoint(p, precision) : kNoPathDistance;
    };
    double best = kNoPathDistance;
    int bestIndex = -1;
    for (int k = 0; k < segments; ++k) {
        const double d = measure(k, kCoarseDistancePrecision);
        if (d < best)
            best = d, bestIndex = k;
    }
    // No segment came below kNoPathDistance, so there is nothing to refine.
    if (bestIndex < 0)
        return best;
    // The coarse ranking can favour the wrong one of two adjoining segments, so both neighbours
    // get a fine measurement where they exist; with the best at 0, only segment 1 does.
    if (bestIndex >= 1)
        best = std::min(best, measure(bestIndex - 1, kFineDistancePrecision));
    if (bestIndex < segments - 1)
        best = std::min(best, measure(bestIndex + 1, kFineDistancePrecision));
    // Taking the minimum keeps the coarse result if the finer measurements come out larger.
    return std::min(best, measure(bestIndex, kFineDistancePrecision));
}
