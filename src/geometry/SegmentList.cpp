#include "geometry/SegmentList.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// Hit segments and remainders shorter than this are taken whole.
constexpr double kShortestStretch = 0.001;
// Lengths are searched to this fraction of a segment's size.
constexpr double kLengthLimitFraction = 1.0 / 1000.0;
// Levels of halving when a length is turned into a curve parameter.
constexpr int kParameterLevels = 8;

double lengthOf(const VLDBezSegment& segment) {
    return segment.moveSeg() ? 0 : segment.segmentLength();
}

double lengthLimit(const VLDBezSegment& segment) {
    const platform::Rect box = segment.quickSegBounds();
    return std::max(box.size.width, box.size.height) * kLengthLimitFraction;
}

// Cuts where the given length along the segment is reached: a curve's parameter is found by length, so
// the cut lands at the measured place and not merely at the same fraction of the parameter.
SegmentPair cutAtLength(const VLDBezSegment& segment, double length) {
    double t = 0;
    if (segment.curved()) {
        t = segment.bezFractForLength(length, lengthLimit(segment), kParameterLevels);
    } else {
        const double whole = segment.segmentLength();
        t = whole > 0 ? length / whole : 0;
    }
    return segment.divideAtFraction(std::clamp(t, 0.0, 1.0));
}

Ref<VLDBezSegment> copyOf(const Ref<VLDBezSegment>& segment) {
    return VLDBezSegment::segmentWithBezSegment(*segment);
}

// The kept part wraps: from B to the end of the list, then from its start to A.
void keepAroundGap(const SegmentList& segments, SegmentList& output, double a, double b) {
    const std::size_t n = segments.size();
    SegmentList head, tail;
    std::size_t i = 0;
    double position = 0;
    while (i < n && position + lengthOf(*segments[i]) <= a) {
        position += lengthOf(*segments[i]);
        head.push_back(copyOf(segments[i]));
        ++i;
    }
    if (i < n) {
        Ref<VLDBezSegment> piece = segments[i];
        double pieceStart = position;
        double pieceEnd = position + lengthOf(*segments[i]);
        ++i;
        if (a > pieceStart) {
            SegmentPair pair = cutAtLength(*piece, a - pieceStart);
            head.push_back(pair[0]);
            piece = pair[1];
            pieceStart = a;
        }
        for (;;) {
            if (b < pieceEnd) {
                if (b > pieceStart)
                    tail.push_back(cutAtLength(*piece, b - pieceStart)[1]);
                else
                    tail.push_back(piece == segments[i - 1] ? copyOf(piece) : piece);
                break;
            }
            if (i >= n)
                break;
            piece = segments[i];
            pieceStart = pieceEnd;
            pieceEnd += lengthOf(*segments[i]);
            ++i;
        }
        if (!tail.empty()) {
            for (; i < n; ++i)
                tail.push_back(copyOf(segments[i]));
        }
    }
    output.insert(output.end(), tail.begin(), tail.end());
    output.insert(output.end(), head.begin(), head.end());
}

// The kept part lies inside the list: from B forward to A.
void keepBetween(const SegmentList& segments, SegmentList& output, double a, double b) {
    const std::size_t n = segments.size();
    std::size_t i = 0;
    double position = 0;
    while (i < n && position + lengthOf(*segments[i]) <= b) {
        position += lengthOf(*segments[i]);
        ++i;
    }
    if (i >= n)
        return;
    Ref<VLDBezSegment> piece = segments[i];
    double pieceStart = position;
    double pieceEnd = position + lengthOf(*segments[i]);
    ++i;
    if (b > pieceStart) {
        piece = cutAtLength(*piece, b - pieceStart)[1];
        pieceStart = b;
    }
    for (;;) {
        if (a < pieceEnd) {
            if (a > pieceStart)
                output.push_back(cutAtLength(*piece, a - pieceStart)[0]);
            return;
        }
        output.push_back(piece);
        if (a == pieceEnd || i >= n)
            return;
        piece = segments[i];
        pieceStart = pieceEnd;
        pieceEnd += lengthOf(*segments[i]);
        ++i;
    }
}

} // namespace

SegmentList segmentsOfPath(const platform::BezierPath* path) {
    SegmentList segments;
    const int count = segmentCountOfPath(path);
    segments.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        segments.push_back(platform::make<VLDBezSegment>(path, i));
    return segments;
}

double totalLengthOfSegments(const SegmentList& segments) {
    double total = 0;
    for (const Ref<VLDBezSegment>& segment : segments)
        total += lengthOf(*segment);
    return total;
}

namespace {

// The point at distance, the search starting at segment index with lengthBefore the length before it;
// both are left at the segment reached.
Point pointAtLengthFrom(const SegmentList& segments, double* angle, double distance, std::size_t* index,
                        double* lengthBefore) {
    double runningTotal = *lengthBefore + lengthOf(*segments[*index]);
    while (runningTotal < distance && *index + 1 < segments.size()) {
        *lengthBefore = runningTotal;
        ++*index;
        runningTotal += lengthOf(*segments[*index]);
    }
    const VLDBezSegment& hit = *segments[*index];
    const double length = lengthOf(hit);
    const double beyond = runningTotal - distance;
    const double rest =
        length > kShortestStretch && beyond > kShortestStretch ? std::min(beyond / length, 1.0) : 0;
    double t = 0;
    const Point point = hit.evalAtLengthFractionAlong(1 - rest, &t, lengthLimit(hit));
    if (angle) {
        double direction = 0;
        if (hit.curved()) {
            double dx = 0, dy = 0;
            hit.computeTangentAtFractionAlong(t, &dx, &dy);
            direction = angleOfVector(dx, dy);
        } else {
            direction = angleFromPointToPoint(hit.start(), hit.end());
        }
        // A direction a hair below +x wraps to 2π itself; it is +x.
        *angle = direction >= kTwoPi ? 0 : direction;
    }
    return point;
}

} // namespace

Point pointAtLengthAlongSegments(const SegmentList& segments, double* angle, double distance) {
    if (segments.empty())
        return {};
    std::size_t index = 0;
    double lengthBefore = 0;
    return pointAtLengthFrom(segments, angle, distance, &index, &lengthBefore);
}

Point SegmentWalk::pointAtLength(double* angle, double distance) {
    if (segments.empty())
        return {};
    if (!(distance >= lastDistance)) {
        if (!std::isfinite(distance)) {
            index = 0;
            lengthBefore = 0;
        }
        // A little way back (a curve's controls behind its end): step back over the segments passed.
        while (index > 0 && lengthBefore >= distance) {
            --index;
            lengthBefore -= lengthOf(*segments[index]);
        }
        if (index == 0)
            lengthBefore = 0;
    }
    lastDistance = distance;
    return pointAtLengthFrom(segments, angle, distance, &index, &lengthBefore);
}

void segmentsSkippingGap(const SegmentList& segments, SegmentList& output, double a, double b) {
    const double total = totalLengthOfSegments(segments);
    if (a < b)
        keepAroundGap(segments, output, a * total, b * total);
    else
        keepBetween(segments, output, a * total, b * total);
}
