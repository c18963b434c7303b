#include "effects/VLDBrush.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;

namespace {

// The smallest host length and brush width worth laying artwork along.
constexpr double kSmallestSize = 0.005;

bool finitePoint(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool finiteRect(const Rect& r) {
    return finitePoint(r.origin) && std::isfinite(r.size.width) && std::isfinite(r.size.height);
}

bool finiteSegment(const VLDBezSegment& s) {
    return finitePoint(s.start()) && finitePoint(s.control1()) && finitePoint(s.control2()) &&
           finitePoint(s.end());
}

bool finitePath(const BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        const int n = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int k = 0; k < n; ++k)
            if (!finitePoint(points[k]))
                return false;
    }
    return true;
}

// A brush point in the frame of the brush bounds: the fraction of the width along, and the signed
// distance from the horizontal centre line across.
struct BrushPlace {
    double u = 0;
    double across = 0;
};

BrushPlace placeInFrame(Point p, const Rect& bounds) {
    return {(p.x - bounds.origin.x) / bounds.size.width, p.y - (bounds.origin.y + bounds.size.height * 0.5)};
}

Point offsetAcross(Point base, double direction, double across) {
    const double normal = normalizedAngle(direction + std::numbers::pi / 2);
    return {base.x + across * std::cos(normal), base.y + across * std::sin(normal)};
}

// Appends brushPath element by element, each point mapped by map(place). With bendLines, a line that
// follows a drawn element becomes a curve through the mapped thirds, so that it follows a curved host.
template <typename Map>
void appendMapped(BezierPath& output, const BezierPath& brushPath, const Rect& bounds, bool bendLines,
                  const Map& map) {
    bendLines = bendLines && brushPath.elementCount() > 1;
    for (int i = 0; i < brushPath.elementCount(); ++i) {
        Point points[3];
        switch (brushPath.elementAt(i, points)) {
        case PathElement::moveTo:
            output.moveTo(map(placeInFrame(points[0], bounds)));
            break;
        case PathElement::lineTo: {
            const BrushPlace end = placeInFrame(points[0], bounds);
            if (!bendLines || i == 0 || brushPath.elementAt(i - 1) == PathElement::closePath) {
                output.lineTo(map(end));
                break;
            }
            const BrushPlace from = placeInFrame(brushPath.elementEndPoint(i - 1), bounds);
            const auto between = [&](double f) {
                return BrushPlace{from.u + (end.u - from.u) * f,
                                  from.across + (end.across - from.across) * f};
            };
            output.curveTo(map(end), map(between(1.0 / 3)), map(between(2.0 / 3)));
            break;
        }
        case PathElement::curveTo:
            output.curveTo(map(placeInFrame(points[2], bounds)), map(placeInFrame(points[0], bounds)),
                           map(placeInFrame(points[1], bounds)));
            break;
        case PathElement::closePath:
            output.closePath();
            break;
        }
    }
}

bool usableBrush(const BezierPath& brushPath, const Rect& brushBounds) {
    return finiteRect(brushBounds) && brushBounds.size.width >= kSmallestSize && finitePath(brushPath);
}

} // namespace

bool VLDBrush::loadStretchBrushPath(BezierPath& output, const VLDBezSegment& segment,
                                    const BezierPath& brushPath, Rect brushBounds) const {
    if (!usableBrush(brushPath, brushBounds) || segment.moveSeg() || !finiteSegment(segment))
        return false;
    const double length = segment.computeSegmentLength();
    if (!std::isfinite(length) || length < kSmallestSize)
        return false;
    if (!segment.curved()) {
        const Point start = segment.start();
        const Point end = segment.end();
        const double direction = angleFromPointToPoint(start, end);
        appendMapped(output, brushPath, brushBounds, false, [&](BrushPlace place) {
            const Point base{start.x + place.u * (end.x - start.x), start.y + place.u * (end.y - start.y)};
            return offsetAcross(base, direction, place.across);
        });
        return true;
    }
    const Rect quick = segment.quickSegBounds();
    const double limit = std::max(quick.size.width, quick.size.height) / 1000;
    appendMapped(output, brushPath, brushBounds, curveLinear(), [&](BrushPlace place) {
        double t = 0;
        const Point base = segment.evalAtLengthFractionAlong(place.u, &t, limit);
        double dx = 0, dy = 0;
        segment.computeTangentAtFractionAlong(t, &dx, &dy);
        return offsetAcross(base, angleOfVector(dx, dy), place.across);
    });
    return true;
}

bool VLDBrush::loadArtisticBrushPath(BezierPath& output, const BezierPath& hostPath,
                                     const BezierPath& brushPath, Rect brushBounds) const {
    const SegmentList segments = segmentsOfPath(&hostPath);
    if (segments.empty() || !usableBrush(brushPath, brushBounds))
        return false;
    for (const platform::Ref<VLDBezSegment>& segment : segments)
        if (!finiteSegment(*segment))
            return false;
    const double total = totalLengthOfSegments(segments);
    if (!std::isfinite(total) || total < kSmallestSize)
        return false;
    output.removeAllPoints();
    if (segments.size() == 1)
        return loadStretchBrushPath(output, *segments.front(), brushPath, brushBounds);
    appendMapped(output, brushPath, brushBounds, curveLinear(), [&](BrushPlace place) {
        double direction = 0;
        const Point base = pointAtLengthAlongSegments(segments, &direction, place.u * total);
        return offsetAcross(base, direction, place.across);
    });
    return true;
}
