/*
 * Lays a brush's outline along a host, either one Bezier segment or a whole path. Each brush point
 * is reduced to a fraction along the brush bounds and a distance across them; the loader's mapping
 * then finds the host point for that fraction and shifts it along the normal. The loaders share
 * one walk over the path elements and return false for unusable input. The segment loaders add to
 * output, while the whole-path loader empties it first.
 */
#include "effects/VLDBrush.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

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

bool finiteSegment(const VLDBezSegment& s) {
    return platform::isFinite(s.start()) && platform::isFinite(s.control1()) &&
           platform::isFinite(s.control2()) && platform::isFinite(s.end());
}

// A brush point in the frame of the brush bounds: the fraction of the width along, and the signed
// distance from the horizontal centre line across.
struct BrushPlace {
    double u = 0;
    double across = 0;
};

// The width must not be zero, which the loaders ensure through usableBrush. With bounds at (10, 0)
// sized 40 by 8, the point (20, 6) gives u = 10 / 40 = 0.25 and across = 6 - 4 = 2.
BrushPlace placeInFrame(Point p, const Rect& bounds, double acrossScale = 1) {
    return {(p.x - bounds.origin.x) / bounds.size.width,
            (p.y - (bounds.origin.y + bounds.size.height * 0.5)) * acrossScale};
}

// Angles are in radians; direction 0 and across 2 move the base by (0, 2).
Point offsetAcross(Point base, double direction, double across) {
    const double normal = normalizedAngle(direction + std::numbers::pi / 2);
    return {base.x + across * std::cos(normal), base.y + across * std::sin(normal)};
}

// How a brush line is laid on a curved host: as a line between its mapped ends, as a curve whose controls
// are the mapped thirds, or as the curve passing through the mapped thirds.
enum class LineBending { none, thirdsAsControls, throughThirds };

// Appends brushPath element by element, each point mapped by map(place). A line that follows a drawn
// element is bent as asked, so that it follows a curved host.
template <typename Map>
void appendMapped(BezierPath& output, const BezierPath& brushPath, const Rect& bounds, LineBending bending,
                  const Map& map, double acrossScale = 1) {
    const bool bendLines = bending != LineBending::none && brushPath.elementCount() > 1;
    for (int i = 0; i < brushPath.elementCount(); ++i) {
        Point points[3];
        switch (brushPath.elementAt(i, points)) {
        case PathElement::moveTo:
            output.moveTo(map(placeInFrame(points[0], bounds, acrossScale)));
            break;
        case PathElement::lineTo: {
            const BrushPlace end = placeInFrame(points[0], bounds, acrossScale);
            // Bending needs a known starting place, so a first element or a line straight after a
            // close stays straight. Testing i first also keeps i - 1 from going below zero.
            if (!bendLines || i == 0 || brushPath.elementAt(i - 1) == PathElement::closePath) {
                output.lineTo(map(end));
                break;
            }
            // The line is divided in the brush frame, before mapping, so the inner points follow
            // the host. From u 0.1 to u 0.7 the thirds fall at 0.3 and 0.5.
            const BrushPlace from = placeInFrame(brushPath.elementEndPoint(i - 1), bounds, acrossScale);
            const auto between = [&](double f) {
                return BrushPlace{from.u + (end.u - from.u) * f,
                                  from.across + (end.across - from.across) * f};
            };
            if (bending == LineBending::thirdsAsControls) {
                output.curveTo(map(end), map(between(1.0 / 3)), map(between(2.0 / 3)));
                break;
            }
            // The output's current point is the mapped end of the previous element, so the new
            // curve joins it without a gap.
            const platform::CubicBezier through = platform::CubicBezier::through(
                output.currentPoint(), map(between(1.0 / 3)), map(between(2.0 / 3)), map(end));
            output.curveTo(through.p3, through.p1, through.p2);
            break;
        }
        case PathElement::curveTo:
            // curveTo takes the end point first, while elementAt puts it last, in points[2].
            output.curveTo(map(placeInFrame(points[2], bounds, acrossScale)),
                           map(placeInFrame(points[0], bounds, acrossScale)),
                           map(placeInFrame(points[1], bounds, acrossScale)));
            break;
        case PathElement::closePath:
            output.closePath();
            break;
        }
    }
}

// Height is not tested: a flat brush merely has no distance across, but a width of zero would
// break the division in placeInFrame.
bool usableBrush(const BezierPath& brushPath, const Rect& brushBounds) {
    return platform::isFinite(brushBounds) && brushBounds.size.width >= kSmallestSize &&
           brushPath.hasOnlyFinitePoints();
}

bool usableSegment(const VLDBezSegment& segment) {
    if (segment.moveSeg() || !finiteSegment(segment))
        return false;
    const double length = segment.computeSegmentLength();
    return std::isfinite(length) && length >= kSmallestSize;
}

// Maps each point by its length fraction along segment, its across distance scaled by acrossScale.
bool stretchAlongSegment(BezierPath& output, const VLDBezSegment& segment, const BezierPath& brushPath,
                         const Rect& brushBounds, bool curveLinear, double acrossScale,
                         const Rect& limitBounds) {
    if (!usableBrush(brushPath, brushBounds) || !usableSegment(segment) || !std::isfinite(acrossScale))
        return false;
    // On a straight host the mapping is affine, so lines stay lines without bending. From (0, 0)
    // to (100, 0), u 0.25 with across 2 lands at (25, 2).
    if (!segment.curved()) {
        const Point start = segment.start();
        const Point end = segment.end();
        const double direction = angleFromPointToPoint(start, end);
        appendMapped(
            output, brushPath, brushBounds, LineBending::none,
            [&](BrushPlace place) {
                const Point base{start.x + place.u * (end.x - start.x),
                                 start.y + place.u * (end.y - start.y)};
                return offsetAcross(base, direction, place.across);
            },
            acrossScale);
        return true;
    }
    const double limit = std::max(limitBounds.size.width, limitBounds.size.height) / 1000;
    appendMapped(
        output, brushPath, brushBounds, curveLinear ? LineBending::thirdsAsControls : LineBending::none,
        [&](BrushPlace place) {
            double t = 0;
            // The tangent is taken at the t written here, not at place.u: u is a fraction of
            // length, and on a curve equal lengths are in general not equal steps of t.
            const Point base = segment.evalAtLengthFractionAlong(place.u, &t, limit);
            double dx = 0, dy = 0;
            segment.computeTangentAtFractionAlong(t, &dx, &dy);
            return offsetAcross(base, angleOfVector(dx, dy), place.across);
        },
        acrossScale);
    return true;
}

} // namespace

// Stretches lengthwise only: the across distance stays in brush units, hence the scale of 1.
bool VLDBrush::loadStretchBrushPath(BezierPath& output, const VLDBezSegment& segment,
                                    const BezierPath& brushPath, Rect brushBounds) const {
    return stretchAlongSegment(output, segment, brushPath, brushBounds, curveLinear(), 1,
                               segment.quickSegBounds());
}

bool VLDBrush::loadProportionalBrushPath(BezierPath& output, const VLDBezSegment& segment,
                                         const BezierPath& brushPath) const {
    if (!brushPath.hasOnlyFinitePoints() || !finiteSegment(segment))
        return false;
    // A hairline brush still has a width to measure along.
    Rect bounds = brushPath.bounds();
    // A vertical line at x = 3 has width 0, which usableBrush would refuse. Its frame becomes
    // 2.995 to 3.005, so the line sits at u 0.5, the middle of the host.
    if (bounds.size.width < 0.01) {
        bounds.size.width = 0.01;
        bounds.origin.x -= 0.005;
    }
    const Rect tight = segment.segBounds();
    // The scale uses the host's horizontal extent, not its length: a host 200 wide and a brush 50
    // wide give 4, so 3 units across become 12.
    return stretchAlongSegment(output, segment, brushPath, bounds, curveLinear(),
                               tight.size.width / bounds.size.width, tight);
}

bool VLDBrush::loadBetweenStretchBrushPath(BezierPath& output, const VLDBezSegment& segment,
                                           const BezierPath& brushPath) const {
    // With a brush 100 wide, guides at 0.2 and 0.8 and a straight host 300 long, u 0.1 lands 10
    // from the start, u 0.5 at 150, and u 0.9 at 290, which is 10 before the end.
    const Rect bounds = brushPath.bounds();
    if (!usableBrush(brushPath, bounds) || !usableSegment(segment))
        return false;
    const double width = bounds.size.width;
    const Point start = segment.start();
    const Point end = segment.end();
    const bool curved = segment.curved();
    const Rect quick = segment.quickSegBounds();
    const double limit = std::max(quick.size.width, quick.size.height) / 1000;
    // The head and tail keep their length in brush units, laid along the directions toward the guides.
    double headDirection = angleFromPointToPoint(start, end);
    double tailDirection = headDirection;
    if (curved) {
        double t = 0;
        // On a curve each end is laid rigidly along the chord between the host's end and its guide
        // point. Both chords point from start to end, so across keeps its side.
        headDirection =
            angleFromPointToPoint(start, segment.evalAtLengthFractionAlong(startGuide, &t, limit));
        tailDirection = angleFromPointToPoint(segment.evalAtLengthFractionAlong(endGuide, &t, limit), end);
    }
    const auto map = [&](BrushPlace place) {
        const double along = place.u * width;
        if (place.u <= startGuide)
            return offsetAcross(pointAtAngle(start, headDirection, along), headDirection, place.across);
        // The tail is measured back from the host's end: along - width is negative for u below 1.
        if (place.u >= endGuide)
            return offsetAcross(pointAtAngle(end, tailDirection, along - width), tailDirection, place.across);
        if (!curved) {
            const Point base{start.x + place.u * (end.x - start.x), start.y + place.u * (end.y - start.y)};
            return offsetAcross(base, headDirection, place.across);
        }
        double t = 0;
        const Point base = segment.evalAtLengthFractionAlong(place.u, &t, limit);
        double dx = 0, dy = 0;
        segment.computeTangentAtFractionAlong(t, &dx, &dy);
        return offsetAcross(base, angleOfVector(dx, dy), place.across);
    };
    appendMapped(output, brushPath, bounds,
                 curved && curveLinear() ? LineBending::throughThirds : LineBending::none, map);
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
    // Cleared only after the checks above, so their refusals leave output as it was. The
    // single-segment call below can still refuse, and output is then empty.
    output.removeAllPoints();
    if (segments.size() == 1)
        return loadStretchBrushPath(output, *segments.front(), brushPath, brushBounds);
    appendMapped(output, brushPath, brushBounds,
                 curveLinear() ? LineBending::thirdsAsControls : LineBending::none, [&](BrushPlace place) {
                     double direction = 0;
                     // The fraction becomes a length over all segments: with lengths 100 and 300,
                     // u 0.5 means 200, which is 100 into the second. The call also writes the
                     // direction there.
                     const Point base = pointAtLengthAlongSegments(segments, &direction, place.u * total);
                     return offsetAcross(base, direction, place.across);
                 });
    return true;
}
