#include "geometry/VLDBezArcs.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezWelding.h"
#include "platform/BezierPath.h"

#include <cstddef>

namespace {

// Arc pieces ending this close to the previous piece add nothing visible and only leave tiny curves.
constexpr double kSpliceMinimumStep = 0.005;

// Whether the path ends with a close, or with the move back to the start that closing adds after it.
bool endsClosed(const platform::BezierPath& path) {
    using platform::PathElement;
    const int last = path.elementCount() - 1;
    if (last < 0)
        return false;
    const PathElement kind = path.elementAt(last);
    return kind == PathElement::closePath ||
           (kind == PathElement::moveTo && last > 0 && path.elementAt(last - 1) == PathElement::closePath);
}

} // namespace

void vldAppendBezierPathWithArcWithCenter(platform::BezierPath& path, platform::Point center, double radius,
                                          double startAngle, double endAngle, bool clockwise) {
    const auto before = static_cast<std::size_t>(path.elementCount());
    path.appendArc(center, radius, startAngle, endAngle, clockwise);
    const double limit = kArcDegenerateFraction * radius;
    if (hasDegenerateSegmentsWithLimit(path, before, limit))
        cleanDegenerateSegmentsWithLimit(path, limit);
}

void vldAppendBezierPathWithArcWithCenter(platform::BezierPath& path, platform::Point center, double radius,
                                          double startAngle, double endAngle) {
    vldAppendBezierPathWithArcWithCenter(path, center, radius, startAngle, endAngle, false);
}

void spliceAnArcPath(platform::BezierPath& path, const platform::BezierPath& arc) {
    using platform::PathElement;
    using platform::Point;
    const int count = arc.elementCount();
    if (count < 2 || path.isEmpty())
        return;
    int first = 0;
    if (endsClosed(path)) {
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
            path.curveTo(points[2], points[0], points[1]);
            appended = true;
        }
        previousEnd = points[2];
    }
}
