/*
 * Moves a query's point onto a rectangle, line or path segment by testing features in a fixed
 * order and taking the first one within the radius. Path segments go to a curved or a straight
 * search, and both share one test for the ends. Results travel back in the query: the moved point,
 * the found state and, for edges, slanted lines and tangents, the measures in markInfo. Holding
 * Command skips or postpones the corner, midpoint and end candidates of rectangles and segments,
 * so that an edge or curve can be picked close to them.
 */
#include "shapes/TapeSearch.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "platform/Event.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Below this extent a line counts as horizontal or vertical.
constexpr double kTapeAxisLineTolerance = 0.0001;
// The tape's radius in half handle widths.
constexpr double kTapeRadiusInHalfHandles = 4;

bool withinTapeRadius(Point a, Point b, double radius) {
    return platform::length(a - b) < radius;
}

bool tapeCommandHeld(const TapeQuery& query) {
    return (query.modifierFlags & platform::kCommandKeyFlag) != 0;
}

// markInfo stays as it was; only the edge, slanted line and tangent finds write to it.
void snapTapeTo(TapeQuery& query, Point point) {
    query.point = point;
    query.found = VLTapeCursorSnapPoint;
}

// An edge along x at y from x0 of length w: its corners and midpoint first unless Command is held.
void tapeHorizontalEdge(TapeQuery& query, Point probe, double x0, double y, double w) {
    if (!tapeCommandHeld(query)) {
        // The first candidate within the radius wins, even when a later one lies closer.
        for (const Point candidate : {Point{x0, y}, Point{x0 + w / 2, y}, Point{x0 + w, y}}) {
            if (withinTapeRadius(candidate, probe, query.radius)) {
                snapTapeTo(query, candidate);
                return;
            }
        }
    }
    query.markInfo[kTapeMarkWidth] = w;
    query.point.y = y;
    query.found = VLTapeCursorHorizontalEdge;
}

// An edge along y at x; its midpoint first unless Command is held (the corners belong to the x edges).
void tapeVerticalEdge(TapeQuery& query, Point probe, double x, double y0, double h) {
    query.point.x = x;
    // The test needs probe, because query.point has already been moved onto the edge's x.
    if (!tapeCommandHeld(query) && withinTapeRadius(Point{x, y0 + h / 2}, probe, query.radius)) {
        snapTapeTo(query, {x, y0 + h / 2});
        return;
    }
    query.markInfo[kTapeMarkHeight] = h;
    query.found = VLTapeCursorVerticalEdge;
}

// The line's edges and slanted foot, after its ends.
void tapeLineBody(TapeQuery& query, Point a, Point b) {
    const Point p = query.point;
    if (std::fabs(a.y - b.y) < kTapeAxisLineTolerance) {
        if (std::fabs(a.y - p.y) < query.radius) {
            query.markInfo[kTapeMarkWidth] = std::fabs(a.x - b.x);
            query.point.y = a.y;
            query.found = VLTapeCursorHorizontalEdge;
        }
        return;
    }
    if (std::fabs(a.x - b.x) < kTapeAxisLineTolerance) {
        if (std::fabs(a.x - p.x) < query.radius) {
            query.markInfo[kTapeMarkHeight] = std::fabs(a.y - b.y);
            query.point.x = a.x;
            query.found = VLTapeCursorVerticalEdge;
        }
        return;
    }
    Point foot;
    bool outside = false, side = false;
    const double d = distanceToLineWithFootAndSide(&foot, &outside, &side, p, a, b);
    // The negated comparison also turns away a distance that is not a number.
    if (!(d < query.radius) || outside)
        return;
    query.point = foot;
    if (side) {
        // These differences keep their sign, unlike the absolute lengths of the axis-parallel
        // cases: a line from (10, 0) to (0, 5) gives −10 and 5.
        query.markInfo[kTapeMarkWidth] = b.x - a.x;
        query.markInfo[kTapeMarkHeight] = b.y - a.y;
        query.found = VLTapeCursorLengthAngle;
    } else {
        query.found = VLTapeCursorSnapPoint;
    }
}

// The ends win over the line itself.
bool tapeLineEnds(TapeQuery& query, Point a, Point b) {
    for (const Point end : {a, b}) {
        if (withinTapeRadius(end, query.point, query.radius)) {
            snapTapeTo(query, end);
            return true;
        }
    }
    return false;
}

} // namespace

bool onPathTapeCursorState(std::int32_t state) {
    switch (state) {
    case VLTapeCursorSnapPoint:
    case VLTapeCursorAngle:
    case VLTapeCursorLengthAngle:
    case VLTapeCursorTangent:
    case VLTapeCursorRadius:
    case VLTapeCursorValuesXY:
    case VLTapeCursorPercentXY:
        return true;
    default:
        return false;
    }
}

void callTapePoint(TapeQuery& query, const Rect& bounds) {
    const Point p = query.point;
    const double r = query.radius;
    // A negative inset grows the rectangle by the radius on each side. Past this test a probe is
    // near the edge's extent, so each branch below needs to compare one coordinate only.
    if (!platform::pointInRect(p, platform::insetRect(bounds, -r, -r)))
        return;
    const double x0 = bounds.origin.x, y0 = bounds.origin.y;
    const double w = bounds.size.width, h = bounds.size.height;
    const double x1 = x0 + w, y1 = y0 + h;
    // The horizontal edges have to come first. A probe within r of a corner is also within r of
    // that corner's y, so this branch meets it before the vertical edges, which test no corners.
    if (std::fabs(y0 - p.y) < r) {
        tapeHorizontalEdge(query, p, x0, y0, w);
    } else if (std::fabs(y1 - p.y) < r) {
        tapeHorizontalEdge(query, p, x0, y1, w);
    } else if (std::fabs(x0 - p.x) < r) {
        tapeVerticalEdge(query, p, x0, y0, h);
    } else if (std::fabs(x1 - p.x) < r) {
        tapeVerticalEdge(query, p, x1, y0, h);
    } else if (const Point centre{x0 + w / 2, y0 + h / 2}; withinTapeRadius(centre, p, r)) {
        snapTapeTo(query, centre);
    }
}

void lineTapePoint(TapeQuery& query, Point a, Point b) {
    if (!tapeLineEnds(query, a, b))
        tapeLineBody(query, a, b);
}

void straightSegmentTapePoint(TapeQuery& query, const VLDBezSegment& segment) {
    if (!tapeCommandHeld(query) && tapeLineEnds(query, segment.start(), segment.end()))
        return;
    tapeLineBody(query, segment.start(), segment.end());
}

void curvedSegmentTapePoint(TapeQuery& query, const VLDBezSegment& segment, double halfHandleWidth) {
    const Point probe = query.point;
    auto curve = [&] {
        double t = 0;
        if (!(segment.distanceToPoint2(probe, &t, halfHandleWidth) < query.radius))
            return false;
        double angle = 0;
        segment.tangentAtFractionAlong(t, &angle);
        query.point = segment.evalAtPercentAlong(t);
        // The tangent is handed on as a unit direction, not as a size: an angle of 0 gives 1 and
        // 0.
        query.markInfo[kTapeMarkWidth] = std::cos(angle);
        query.markInfo[kTapeMarkHeight] = std::sin(angle);
        query.found = VLTapeCursorTangent;
        return true;
    };
    // An end is itself a point of the curve, so near an end the test that runs first decides.
    // Command puts the curve first and leaves the ends as a fallback; without it the order is
    // reversed. Either way the curve is searched at most once.
    if (tapeCommandHeld(query) && curve())
        return;
    if (tapeLineEnds(query, segment.start(), segment.end()))
        return;
    if (!tapeCommandHeld(query))
        curve();
}

void segmentTapePoint(TapeQuery& query, const VLDBezSegment& segment) {
    if (segment.curved())
        curvedSegmentTapePoint(query, segment, query.radius / kTapeRadiusInHalfHandles);
    else
        straightSegmentTapePoint(query, segment);
}
