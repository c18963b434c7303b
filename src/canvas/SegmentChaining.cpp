#include "canvas/SegmentChaining.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The parameter whose point decides on which side of the other outline a piece lies.
constexpr double kPieceMiddle = 0.5;

// The free ends of the segments still to chain, sorted by x: the end nearest a point is found by walking
// out from the point's x, each way only as far as the nearest end so far, rather than by trying every end.
// Ends whose x is not a number are never nearest and are left out.
class FreeEnds {
public:
    explicit FreeEnds(const SegmentList& segments) : taken(segments.size(), false) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            for (const bool isEnd : {false, true}) {
                const Point p = isEnd ? segments[i]->end() : segments[i]->start();
                if (!std::isnan(p.x))
                    ends.push_back({p, 2 * i + (isEnd ? 1 : 0)});
            }
        }
        std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.point.x < b.point.x; });
        placeOf.assign(2 * segments.size(), kNowhere);
        for (std::size_t k = 0; k < ends.size(); ++k)
            placeOf[ends[k].rank] = k;
        // Each place starts as its own live place.
        nextLive.resize(ends.size() + 1);
        previousLive.resize(ends.size() + 1);
        for (std::size_t k = 0; k <= ends.size(); ++k)
            nextLive[k] = previousLive[k] = k;
    }

    void take(std::size_t segment) {
        taken[segment] = true;
        for (const std::size_t rank : {2 * segment, 2 * segment + 1}) {
            const std::size_t k = placeOf[rank];
            if (k == kNowhere)
                continue;
            nextLive[k] = k + 1;
            previousLive[k + 1] = k;
        }
    }

    // The segment not yet taken with the free end nearest to point, as the first segment in the list's
    // order of those nearest and its start before its own end; the first segment not yet taken, at an
    // infinite distance and not reversed, when no end lies at a finite distance. One must be left.
    std::size_t nearest(Point point, double* distance, bool* reversed) {
        while (taken[firstLeft])
            ++firstLeft;
        *distance = std::numeric_limits<double>::infinity();
        *reversed = false;
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return firstLeft;
        bool found = false;
        std::size_t bestRank = 0;
        const auto place = std::lower_bound(ends.begin(), ends.end(), point.x,
                                            [](const End& e, double x) { return e.point.x < x; });
        const std::size_t start = static_cast<std::size_t>(place - ends.begin());
        // right: the first live place at or after start; left: one past the last live place before it.
        std::size_t right = liveFrom(nextLive, start);
        std::size_t left = liveFrom(previousLive, start);
        // How near an end can at best be given its x alone: the distance measured across x only, which
        // grows as the walk moves away from the point's x.
        const auto across = [point](const End& e) {
            return distanceBetweenPoints({e.point.x, point.y}, point);
        };
        while (right < ends.size() || left > 0) {
            const double rightLeast =
                right < ends.size() ? across(ends[right]) : std::numeric_limits<double>::quiet_NaN();
            const double leftLeast =
                left > 0 ? across(ends[left - 1]) : std::numeric_limits<double>::quiet_NaN();
            const bool goRight = right < ends.size() && !(left > 0 && leftLeast < rightLeast);
            const std::size_t k = goRight ? right : left - 1;
            // Ends at an equal distance still count: the earlier segment wins.
            if (!((goRight ? rightLeast : leftLeast) <= *distance))
                break;
            const End& e = ends[k];
            const double d = distanceBetweenPoints(e.point, point);
            if (d < *distance || (found && d == *distance && e.rank < bestRank)) {
                found = true;
                *distance = d;
                bestRank = e.rank;
            }
            if (goRight)
                right = liveFrom(nextLive, k + 1);
            else
                left = liveFrom(previousLive, k);
        }
        if (!found)
            return firstLeft;
        *reversed = bestRank % 2 == 1;
        return bestRank / 2;
    }

private:
    struct End {
        Point point;
        // Twice the segment's place, plus one for its end: the order in which ends win ties.
        std::size_t rank;
    };
    static constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

    // The place that stands for k once taken places are skipped, shortening the way there as it goes.
    static std::size_t liveFrom(std::vector<std::size_t>& links, std::size_t k) {
        while (links[k] != k) {
            links[k] = links[links[k]];
            k = links[k];
        }
        return k;
    }

    std::vector<End> ends;
    std::vector<std::size_t> placeOf;
    // nextLive leads from a place to the first live place at or after it (the end of the list when none);
    // previousLive from one past a place to one past the last live place at or before it (0 when none).
    std::vector<std::size_t> nextLive, previousLive;
    std::vector<bool> taken;
    std::size_t firstLeft = 0;
};

} // namespace

void selectSegmentPiecesByContainment(const SegmentList& segments, SegmentList& pieces,
                                      const BezierPath& other, bool keepInside) {
    // All middles are asked about in one walk along the other outline.
    SegmentList candidates;
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (segment->splitFractionsAlong().empty()) {
            candidates.push_back(segment);
            continue;
        }
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions())
            candidates.push_back(piece);
    }
    std::vector<Point> middles;
    middles.reserve(candidates.size());
    for (const Ref<VLDBezSegment>& piece : candidates)
        middles.push_back(piece->evalAtPercentAlong(kPieceMiddle));
    const auto inside = std::make_unique<bool[]>(candidates.size());
    other.containsPoints(middles, std::span(inside.get(), candidates.size()));
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (inside[i] == keepInside)
            pieces.push_back(candidates[i]);
}

Ref<BezierPath> chainSegmentsIntoPath(SegmentList& segments, bool* straightChain, bool* closed,
                                      double tolerance) {
    if (segments.empty())
        return nullptr;
    FreeEnds free(segments);
    const Ref<BezierPath> path = BezierPath::path();
    const Point start = segments.front()->start();
    Point end = segments.front()->end();
    segments.front()->appendToPath(*path);
    bool straight = !segments.front()->curved();
    bool didClose = false;
    bool mayClose = true;
    free.take(0);

    for (std::size_t left = segments.size() - 1; left > 0; --left) {
        double distance = 0;
        bool reversed = false;
        const std::size_t index = free.nearest(end, &distance, &reversed);
        free.take(index);
        const Ref<VLDBezSegment> segment = segments[index];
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
        const bool last = left == 1;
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
    segments.clear();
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
    for (const auto& [i, j] : segmentPairsThatMayCross(first, second))
        first[i]->findCombineIntersections(*second[j], kCrossingLimit, watchBox, *spec, false, true);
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
