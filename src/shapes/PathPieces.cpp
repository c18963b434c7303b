/*
 * Builds segments from path elements and appends cubic pieces to paths; both append functions
 * continue from the path's current point, so that must already be the piece's start.
 */
#include "shapes/PathPieces.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezSolve.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Point;
using platform::Ref;

Ref<VLDBezSegment> pathSegmentAt(const BezierPath& path, std::int64_t k) {
    return platform::make<VLDBezSegment>(&path, static_cast<int>(k));
}

void appendCubicThrough(BezierPath& path, Point p0, Point p1, Point p2, Point p3) {
    const Ref<VLDBezSegment> cubic = VLDBezSegment::bezSegmentForStart(p0, p1, p2, p3);
    path.curveTo(cubic->end(), cubic->control1(), cubic->control2());
}

void appendCurvedPieces(const VLDBezSegment& segment, double u, Point cut, BezierPath& head,
                        BezierPath& tail) {
    const Ref<VLDBezSolve> solve = platform::make<VLDBezSolve>(&segment);
    solve->cutAtPercentAlong(u, true);
    head.curveTo(cut, solve->control1(), solve->control2());
    // The second cut replaces the solver's controls, so head is appended first; that also keeps
    // the order when both are one path.
    solve->cutAtPercentAlong(u, false);
    tail.curveTo(solve->end(), solve->control1(), solve->control2());
}
