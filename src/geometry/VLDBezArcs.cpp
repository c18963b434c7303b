/*
 * Joins an arc's curves onto a path in one pass, after the path's last element has decided whether
 * a new subpath is opened.
 */
#include "geometry/VLDBezArcs.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

namespace {

// Arc pieces ending this close to the previous piece add nothing visible and only leave tiny curves.
constexpr double kSpliceMinimumStep = 0.005;

} // namespace

void spliceAnArcPath(platform::BezierPath& path, const platform::BezierPath& arc) {
    using platform::PathElement;
    using platform::Point;
    const int count = arc.elementCount();
    if (count < 2 || path.isEmpty())
        return;
    int first = 0;
    // An open path gets no move, so the first curve starts from wherever the path ends, not from
    // the arc's own first point.
    if (path.elementAt(path.elementCount() - 1) == PathElement::closePath) {
        Point points[3];
        const PathElement kind = arc.elementAt(0, points);
        if (kind == PathElement::moveTo || kind == PathElement::lineTo) {
            path.moveTo(points[0]);
            first = 1;
        } else if (kind == PathElement::closePath) {
            first = 1;
        }
    }
    bool appended = false;
    Point previousEnd;
    for (int i = first; i < count; ++i) {
        Point points[3];
        if (arc.elementAt(i, points) != PathElement::curveTo)
            continue;
        if (!appended || distanceBetweenPoints(points[2], previousEnd) > kSpliceMinimumStep) {
            // The path takes the end point first, while the element lists it last, after both
            // controls.
            path.curveTo(points[2], points[0], points[1]);
            appended = true;
        }
        // Skipped curves count too: ends at x = 0, 0.004 and 0.008 leave only the first curve.
        previousEnd = points[2];
    }
}
