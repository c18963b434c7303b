#include "geometry/VLDShapeRecognition.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Coordinates of recognised rectangles and ellipses agree within this: what survives a round trip
// through stored number text and transforms.
constexpr double kCoordinateTolerance = 0.001;
// An ellipse's joints lie within this of the midpoint of their two handles.
constexpr double kJointMidpointTolerance = 0.01;
// Rectangles have a move, three lines and up to three closing elements.
constexpr int kRectangleMinimumElements = 5, kRectangleMaximumElements = 7;
// A move, four quarter curves, a close and the move back to the start.
constexpr int kOvalElements = 7;
// A short-segment circle has more elements than this, is wider than the minimum, keeps its width and
// height and every vertex's distance from the centre within the share of its size, and its sides shorter
// than the multiple of that share.
constexpr int kCircleMinimumElements = 16;
constexpr double kCircleMinimumWidth = 0.05;
constexpr double kCircleShareOfSize = 0.005;
constexpr double kCircleSideOfShare = 30;

bool near(double a, double b) {
    return std::fabs(a - b) < kCoordinateTolerance;
}

bool nearPoint(Point a, Point b) {
    return distanceBetweenPoints(a, b) < kCoordinateTolerance;
}

Rect spanRect(double x0, double x1, double y0, double y1) {
    return platform::makeRect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

} // namespace

bool checkForLine(const BezierPath& path, Point* from, Point* to) {
    if (path.elementCount() != 2)
        return false;
    Point start[3] = {}, last[3] = {};
    if (path.elementAt(0, start) != PathElement::moveTo)
        return false;
    Point end;
    switch (path.elementAt(1, last)) {
    case PathElement::lineTo:
        end = last[0];
        break;
    case PathElement::curveTo:
        if (!VLDBezSegment(&path, 0).isLinear())
            return false;
        end = last[2];
        break;
    default:
        return false;
    }
    if (from)
        *from = start[0];
    if (to)
        *to = end;
    return true;
}

bool checkForRectangle(const BezierPath& path, Rect* rect) {
    const int count = path.elementCount();
    if (count < kRectangleMinimumElements || count > kRectangleMaximumElements || !pathIsClosed(path) ||
        pathIsCurved(path))
        return false;
    Point p[4];
    for (int i = 0; i < 4; ++i) {
        Point points[3] = {};
        const PathElement kind = path.elementAt(i, points);
        if (kind != (i == 0 ? PathElement::moveTo : PathElement::lineTo))
            return false;
        p[i] = points[0];
    }
    Rect found;
    if (near(p[0].y, p[1].y) && near(p[0].x, p[3].x)) {
        if (!near(p[1].x, p[2].x) || !near(p[2].y, p[3].y))
            return false;
        found = spanRect(p[0].x, p[1].x, p[1].y, p[2].y);
    } else if (near(p[0].x, p[1].x) && near(p[0].y, p[3].y) && near(p[1].y, p[2].y) && near(p[2].x, p[3].x)) {
        found = spanRect(p[1].x, p[2].x, p[0].y, p[1].y);
    } else {
        return false;
    }
    if (rect)
        *rect = found;
    if (count < kRectangleMaximumElements)
        return true;
    // Seven elements: a line back to the start, then a close and a move, in either order, at the start.
    Point back[3] = {};
    if (path.elementAt(4, back) != PathElement::lineTo || !nearPoint(back[0], p[0]))
        return false;
    Point fifth[3] = {}, sixth[3] = {};
    const PathElement kind5 = path.elementAt(5, fifth);
    const PathElement kind6 = path.elementAt(6, sixth);
    if (kind5 == PathElement::closePath)
        return kind6 != PathElement::closePath && nearPoint(sixth[0], p[0]);
    if (kind6 == PathElement::closePath)
        return nearPoint(fifth[kind5 == PathElement::curveTo ? 2 : 0], p[0]);
    return false;
}

bool checkForOval(const BezierPath& path, Rect* rect) {
    if (path.elementCount() != kOvalElements || !pathIsClosed(path) || !pathIsCurved(path))
        return false;
    Point start[3] = {};
    if (path.elementAt(0, start) != PathElement::moveTo)
        return false;
    Point a[4], b[4], e[4];
    for (int i = 0; i < 4; ++i) {
        Point points[3] = {};
        if (path.elementAt(i + 1, points) != PathElement::curveTo)
            return false;
        a[i] = points[0];
        b[i] = points[1];
        e[i] = points[2];
    }
    const Point p0 = start[0];
    if (!nearPoint(e[3], p0))
        return false;
    // Joint j lies between the curve ending there (incoming handle) and the next (outgoing handle); joint
    // 0 is the start. Handles on one horizontal or one vertical line, the two kinds alternating.
    const Point joints[4] = {p0, e[0], e[1], e[2]};
    const Point incoming[4] = {b[3], b[0], b[1], b[2]};
    const Point outgoing[4] = {a[0], a[1], a[2], a[3]};
    bool horizontalFirst = true, verticalFirst = true;
    for (int j = 0; j < 4; ++j) {
        const bool horizontal = near(incoming[j].y, outgoing[j].y) && near(incoming[j].y, joints[j].y);
        const bool vertical = near(incoming[j].x, outgoing[j].x) && near(incoming[j].x, joints[j].x);
        const bool even = j % 2 == 0;
        horizontalFirst = horizontalFirst && (even ? horizontal : vertical);
        verticalFirst = verticalFirst && (even ? vertical : horizontal);
    }
    if (!horizontalFirst && !verticalFirst)
        return false;
    for (int j = 0; j < 4; ++j) {
        const Point mid = lerp(incoming[j], outgoing[j], 0.5);
        if (!(distanceBetweenPoints(joints[j], mid) < kJointMidpointTolerance))
            return false;
    }
    if (rect)
        *rect = path.bounds();
    return true;
}

bool checkForShortSegmentCircle(const BezierPath& path, Rect* rect) {
    const int count = path.elementCount();
    if (count <= kCircleMinimumElements || !pathIsClosed(path) || pathIsCurved(path))
        return false;
    Rect box;
    if (path.elementAt(0) == PathElement::moveTo) {
        box = {path.elementEndPoint(0), {0, 0}};
        for (int i = 1; i < count; ++i) {
            if (path.elementAt(i) != PathElement::closePath)
                box = rectExpandedToPoint(box, path.elementEndPoint(i));
        }
    }
    const double width = box.size.width, height = box.size.height;
    if (!(width > kCircleMinimumWidth))
        return false;
    const double e = kCircleShareOfSize * std::max(width, height);
    if (!(std::fabs(width - height) < e))
        return false;
    const double r = (width + height) / 4;
    const Point centre = box.origin + Point{r, r};
    const auto onCircle = [&](Point p) { return std::fabs(distanceBetweenPoints(p, centre) - r) < e; };
    Point previous = path.elementEndPoint(0);
    if (!onCircle(previous))
        return false;
    for (int i = 1; i < count; ++i) {
        // A close's point is the start of its subpath.
        const Point p = path.elementEndPoint(i);
        if (!onCircle(p) || !(distanceBetweenPoints(p, previous) < kCircleSideOfShare * e))
            return false;
        previous = p;
    }
    if (rect)
        *rect = box;
    return true;
}

bool checkForLinear(const Ref<BezierPath>& path, Ref<BezierPath>* linear) {
    const int count = path ? path->elementCount() : 0;
    bool curved = false;
    for (int i = 1; i < count; ++i) {
        if (path->elementAt(i) != PathElement::curveTo)
            continue;
        if (!VLDBezSegment(path.get(), i - 1).isLinear())
            return false;
        curved = true;
    }
    if (!curved) {
        if (linear)
            *linear = path;
        return true;
    }
    Ref<BezierPath> straight = BezierPath::path();
    for (int i = 0; i < count; ++i) {
        Point points[3] = {};
        switch (path->elementAt(i, points)) {
        case PathElement::moveTo:
            straight->moveTo(points[0]);
            break;
        case PathElement::lineTo:
            straight->lineTo(points[0]);
            break;
        case PathElement::curveTo:
            straight->lineTo(points[2]);
            break;
        case PathElement::closePath:
            straight->closePath();
            break;
        }
    }
    if (linear)
        *linear = straight;
    return true;
}
