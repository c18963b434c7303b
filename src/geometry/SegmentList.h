#pragma once

#include "geometry/VLDBezSegment.h"

// Operations on lists of segments cut from a path. Move segments (the pen lifted between subpaths) stay
// in a list, so that segment k still runs from vertex k to vertex k + 1, but they add no length.

// One segment per segment of the path, moves included; empty when the path has none.
SegmentList segmentsOfPath(const platform::BezierPath* path);
double totalLengthOfSegments(const SegmentList& segments);
// The point at a distance along the list, and its direction in [0, 2π) when angle is given. A distance
// at or below 0 gives the start, one beyond the total length the end; an empty list gives (0, 0) and no
// angle.
platform::Point pointAtLengthAlongSegments(const SegmentList& segments, double* angle, double distance);

// pointAtLengthAlongSegments for distances asked in growing order (artwork laid copy after copy): each
// ask goes on from the segment the last one reached, so a walk over the whole list costs its length once;
// a smaller distance steps back from there. The list must outlive the walk.
class SegmentWalk {
public:
    explicit SegmentWalk(const SegmentList& list) : segments(list) {}
    platform::Point pointAtLength(double* angle, double distance);

private:
    const SegmentList& segments;
    std::size_t index = 0;
    double lengthBefore = 0;
    double lastDistance = 0;
};
// Appends the pieces outside the stretch from length fraction a to length fraction b. The kept part runs
// from b forward to a, past the end of the list and round from its start when a < b.
void segmentsSkippingGap(const SegmentList& segments, SegmentList& output, double a, double b);
