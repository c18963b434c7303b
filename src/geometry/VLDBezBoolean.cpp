#include "geometry/VLDBezBoolean.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <cmath>
#include <limits>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// How far beside a piece its two sides are probed: well above the containment tolerance, well below
// any feature a drawing cares about.
constexpr double kSideProbe = 1e-3;

struct Sides {
    Point middle;
    Point left;
    Point right;
    bool valid = false; // false for a piece with no direction at its middle
};

Sides sidesOf(const VLDBezSegment& piece) {
    Sides sides;
    sides.middle = piece.evalAtPercentAlong(0.5);
    const Point direction = piece.curved() ? piece.bezier().derivativeAt(0.5) : piece.end() - piece.start();
    const double size = length(direction);
    if (!(size > 0) || !std::isfinite(size))
        return sides;
    const Point normal = Point{-direction.y, direction.x} / size * kSideProbe;
    sides.left = sides.middle + normal;
    sides.right = sides.middle - normal;
    sides.valid = true;
    return sides;
}

// Whether a piece of own's outline bounds the region common to own and other. The side of the piece
// inside own must lie in other; a piece of the second path must in addition lie off the first's
// outline, so an edge the two share is kept once, from the first path.
bool boundsCommonRegion(const VLDBezSegment& piece, const BezierPath& own, const BezierPath& other,
                        bool fromFirst) {
    const Sides sides = sidesOf(piece);
    if (sides.valid) {
        const bool leftInOwn = vldPathContainsPoint(own, sides.left);
        const bool rightInOwn = vldPathContainsPoint(own, sides.right);
        if (leftInOwn != rightInOwn) {
            const bool leftInOther = vldPathContainsPoint(other, sides.left);
            const bool rightInOther = vldPathContainsPoint(other, sides.right);
            if (fromFirst)
                return leftInOwn ? leftInOther : rightInOther;
            return leftInOther && rightInOther;
        }
    }
    // An open or degenerate outline has no inside of its own: its middle decides.
    return vldPathContainsPoint(other, sides.middle);
}

void sortBoundingPieces(const std::vector<Ref<VLDBezSegment>>& segments, std::vector<Ref<VLDBezSegment>>& out,
                        const BezierPath& own, const BezierPath& other, bool fromFirst) {
    for (const Ref<VLDBezSegment>& segment : segments) {
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions()) {
            if (boundsCommonRegion(*piece, own, other, fromFirst))
                out.push_back(piece);
        }
    }
}

enum class Placement { inside, outside, mixed };

// Where the outline of inner lies against outer, judged by the middles of its segments that are off
// outer's outline; an outline lying wholly on outer's counts as inside. Mixed means the two cross
// somewhere the crossing search could not resolve.
Placement placementOf(const std::vector<Ref<VLDBezSegment>>& inner, const BezierPath& outer) {
    bool anyInside = false, anyOutside = false;
    for (const Ref<VLDBezSegment>& segment : inner) {
        const Sides sides = sidesOf(*segment);
        if (sides.valid &&
            vldPathContainsPoint(outer, sides.left) != vldPathContainsPoint(outer, sides.right))
            continue;
        (vldPathContainsPoint(outer, sides.middle) ? anyInside : anyOutside) = true;
    }
    if (anyInside && anyOutside)
        return Placement::mixed;
    return anyOutside ? Placement::outside : Placement::inside;
}

Ref<BezierPath> copyOf(const BezierPath& path) {
    Ref<BezierPath> result = BezierPath::path();
    copyFromPath(*result, path, {0, 0});
    return result;
}

} // namespace

void bezUnionSortSegments(const std::vector<Ref<VLDBezSegment>>& segments,
                          std::vector<Ref<VLDBezSegment>>& destination, const BezierPath& reference,
                          bool keepInside) {
    for (const Ref<VLDBezSegment>& segment : segments) {
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions()) {
            if (vldPathContainsPoint(reference, piece->evalAtPercentAlong(0.5)) == keepInside)
                destination.push_back(piece);
        }
    }
}

Ref<BezierPath> bezWeldSegments(std::vector<Ref<VLDBezSegment>>& segments, bool* polygonResult,
                                bool* trulyClosed) {
    bool polygon = true, closed = false;
    if (segments.empty()) {
        if (polygonResult)
            *polygonResult = polygon;
        if (trulyClosed)
            *trulyClosed = closed;
        return nullptr;
    }
    Ref<BezierPath> path = BezierPath::path();
    Ref<VLDBezSegment> current = segments.front();
    segments.erase(segments.begin());
    path->moveTo(current->start());
    Point subpathStart = current->start();
    bool firstSubpath = true;
    // The last segment of a subpath waits here: a straight one that returns to the start is replaced by
    // the close.
    Ref<VLDBezSegment> pending = current;
    if (pending->curved())
        polygon = false;
    auto finishSubpath = [&] {
        if (distanceBetweenPoints(pending->end(), subpathStart) < kWeldChainReach &&
            path->elementCount() > 1) {
            if (pending->curved())
                pending->appendToPath(*path);
            path->closePath();
            if (firstSubpath)
                closed = true;
        } else {
            pending->appendToPath(*path);
        }
    };
    while (!segments.empty()) {
        const Point from = current->end();
        std::size_t best = 0;
        bool bestIsEnd = false;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const double toStart = distanceBetweenPoints(from, segments[i]->start());
            const double toEnd = distanceBetweenPoints(from, segments[i]->end());
            if (toStart < bestDistance)
                best = i, bestIsEnd = false, bestDistance = toStart;
            if (toEnd < bestDistance)
                best = i, bestIsEnd = true, bestDistance = toEnd;
        }
        Ref<VLDBezSegment> next = segments[best];
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(best));
        if (bestDistance >= kWeldChainReach) {
            polygon = false;
            finishSubpath();
            firstSubpath = false;
            path->moveTo(next->start());
            subpathStart = next->start();
        } else {
            pending->appendToPath(*path);
            if (next->curved())
                polygon = false;
            if (bestIsEnd)
                next->reverseSegment();
        }
        pending = next;
        current = next;
    }
    finishSubpath();
    if (polygonResult)
        *polygonResult = polygon;
    if (trulyClosed)
        *trulyClosed = closed;
    return path;
}

Ref<BezierPath> intersectWithPath(const BezierPath& path, const BezierPath* other) {
    if (!other || path.isEmpty() || other->isEmpty())
        return nullptr;
    const Rect boundsA = rectWithMinimumThickness(path.bounds());
    const Rect boundsB = rectWithMinimumThickness(other->bounds());
    const Rect watchBox = platform::intersectionRect(boundsA, boundsB);
    // Bounds inside bounds say nothing about the shapes; such pairs are settled by their outlines below.
    const bool nested = platform::containsRect(boundsB, boundsA) || platform::containsRect(boundsA, boundsB);
    if (!nested && !(platform::width(watchBox) > kBooleanMinimumOverlap &&
                     platform::height(watchBox) > kBooleanMinimumOverlap))
        return nullptr;
    std::vector<Ref<VLDBezSegment>> segmentsA = VLDBezSegment::segmentsWithControlsForPath(&path);
    std::vector<Ref<VLDBezSegment>> segmentsB = VLDBezSegment::segmentsWithControlsForPath(other);
    if (segmentsA.empty() || segmentsB.empty())
        return nullptr;
    const Ref<VLDIntersectionSpec> crossings = platform::make<VLDIntersectionSpec>();
    for (const Ref<VLDBezSegment>& a : segmentsA) {
        for (const Ref<VLDBezSegment>& b : segmentsB)
            a->findCombineIntersections(*b, kBooleanIntersectionLimit, watchBox, *crossings, false, true);
    }
    if (crossings->intersectionCount() < 2) {
        // Outlines that do not cross: one shape holds the other, or they have nothing in common.
        const Placement placementA = placementOf(segmentsA, *other);
        const Placement placementB = placementOf(segmentsB, path);
        if (placementA == Placement::inside && placementB != Placement::mixed)
            return copyOf(path);
        if (placementB == Placement::inside && placementA != Placement::mixed)
            return copyOf(*other);
        if (placementA == Placement::outside && placementB == Placement::outside)
            return nullptr;
        // Crossings too shallow to find: the pieces, unsplit there, are still sorted by their sides.
    }
    std::vector<Ref<VLDBezSegment>> kept;
    sortBoundingPieces(segmentsA, kept, path, *other, true);
    sortBoundingPieces(segmentsB, kept, *other, path, false);
    return bezWeldSegments(kept, nullptr, nullptr);
}
