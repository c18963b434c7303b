#include "canvas/SegmentChaining.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDIntersectionSpec.h"

#include "platform/BezierPath.h"

#include <limits>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The parameter whose point decides on which side of the other outline a piece lies.
constexpr double kPieceMiddle = 0.5;

void keepIfOnSide(const Ref<VLDBezSegment>& piece, SegmentList& pieces, const BezierPath& other,
                  bool keepInside) {
    if (vldPathContainsPoint(other, piece->evalAtPercentAlong(kPieceMiddle)) == keepInside)
        pieces.push_back(piece);
}

// The remaining segment with the free end nearest to point; earlier segments win ties, and a segment's
// start wins over its own end.
std::size_t nearestFreeEnd(const SegmentList& segments, Point point, double* distance, bool* reversed) {
    std::size_t best = 0;
    *distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double toStart = distanceBetweenPoints(segments[i]->start(), point);
        if (toStart < *distance) {
            *distance = toStart;
            *reversed = false;
            best = i;
        }
        const double toEnd = distanceBetweenPoints(segments[i]->end(), point);
        if (toEnd < *distance) {
            *distance = toEnd;
            *reversed = true;
            best = i;
        }
    }
    return best;
}

} // namespace

void selectSegmentPiecesByContainment(const SegmentList& segments, SegmentList& pieces,
                                      const BezierPath& other, bool keepInside) {
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (segment->splitFractionsAlong().empty()) {
            keepIfOnSide(segment, pieces, other, keepInside);
            continue;
        }
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions())
            keepIfOnSide(piece, pieces, other, keepInside);
    }
}

Ref<BezierPath> chainSegmentsIntoPath(SegmentList& segments, bool* straightChain, bool* closed,
                                      double tolerance) {
    if (segments.empty())
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    const Point start = segments.front()->start();
    Point end = segments.front()->end();
    segments.front()->appendToPath(*path);
    bool straight = !segments.front()->curved();
    bool didClose = false;
    bool mayClose = true;
    segments.erase(segments.begin());

    while (!segments.empty()) {
        double distance = 0;
        bool reversed = false;
        const std::size_t index = nearestFreeEnd(segments, end, &distance, &reversed);
        const Ref<VLDBezSegment> segment = segments[index];
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(index));
        if (distance >= tolerance) {
            // A gap: the piece starts a subpath of its own, and the chain can no longer close.
            straight = false;
            mayClose = false;
            path->moveTo(segment->start());
            segment->appendToPath(*path);
            end = segment->end();
            continue;
        }
        if (segment->curved())
            straight = false;
        if (reversed)
            segment->reverseSegment();
        end = segment->end();
        const bool last = segments.empty();
        if (last && mayClose && distanceBetweenPoints(end, start) < tolerance) {
            didClose = true;
            // A straight closing segment is drawn by the close itself.
            if (segment->curved())
                segment->appendToPath(*path);
            path->closePath();
        } else {
            segment->appendToPath(*path);
        }
    }
    if (straightChain)
        *straightChain = straight;
    if (closed)
        *closed = didClose;
    return path;
}

Ref<BezierPath> combineOutlines(const BezierPath& a, const BezierPath& b, const platform::Rect& watchBox,
                                bool insideA, bool insideB, double tolerance, bool* straightChain,
                                bool* closed) {
    // How closely two outline segments must meet to count as crossing.
    constexpr double kCrossingLimit = 0.4;
    const SegmentList first = VLDBezSegment::segmentsWithControlsForPath(&a);
    const SegmentList second = VLDBezSegment::segmentsWithControlsForPath(&b);
    if (first.empty() || second.empty())
        return nullptr;
    const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    for (const Ref<VLDBezSegment>& one : first)
        for (const Ref<VLDBezSegment>& other : second)
            one->findCombineIntersections(*other, kCrossingLimit, watchBox, *spec, false, true);
    SegmentList pieces;
    if (spec->intersectionCount() < 2) {
        pieces = first;
        pieces.insert(pieces.end(), second.begin(), second.end());
    } else {
        selectSegmentPiecesByContainment(first, pieces, b, insideA);
        selectSegmentPiecesByContainment(second, pieces, a, insideB);
    }
    return chainSegmentsIntoPath(pieces, straightChain, closed, tolerance);
}
