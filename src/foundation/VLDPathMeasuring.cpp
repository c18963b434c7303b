#include "foundation/VLDPathMeasuring.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersect.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A last vertex this close to the first is the closing line back to it, not a vertex of its own.
constexpr double kClosingVertexReach = 0.001;
// Samples per segment for the average and the farthest distance.
constexpr int kSegmentSamples = 10;
// The band around a rect edge in which a segment may cross it.
constexpr double kEdgeBandWidth = 2;
// A point this close to a polygon edge lies on it.
constexpr double kOnEdgeTolerance = 1e-9;

using Polygon = std::vector<Point>;

double signedArea(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = polygon[i];
        sum += p.x * (polygon[(i + 1) % n].y - polygon[(i + n - 1) % n].y);
    }
    return sum / 2;
}

// 1 inside, 0 outside, −1 on an edge.
int pointInPolygon(Point p, const Polygon& polygon) {
    const std::size_t n = polygon.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = polygon[j], b = polygon[i];
        if (platform::distanceToSegment(p, a, b) <= kOnEdgeTolerance)
            return -1;
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? 1 : 0;
}

// Whether inner lies inside outer: the first vertex (or edge middle) of inner that is off outer's
// edges decides.
bool polygonInside(const Polygon& inner, const Polygon& outer) {
    for (const Point& p : inner) {
        const int where = pointInPolygon(p, outer);
        if (where >= 0)
            return where == 1;
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const Point a = inner[i], b = inner[(i + 1) % inner.size()];
        const int where = pointInPolygon(lerp(a, b, 0.5), outer);
        if (where >= 0)
            return where == 1;
    }
    return false;
}

// The polygons of the walk: vertices of moves, lines and curve ends; a close ends a polygon, and only a
// move directly after it with at least three elements to come starts the next.
std::vector<Polygon> polygonsOf(const BezierPath& path) {
    std::vector<Polygon> polygons;
    Polygon buffer;
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        Point pts[3];
        const PathElement kind = path.elementAt(i, pts);
        if (kind == PathElement::closePath) {
            if (buffer.size() < 3)
                continue;
            polygons.push_back(std::move(buffer));
            buffer.clear();
            if (n - 1 - i >= 3 && path.elementAt(i + 1, pts) == PathElement::moveTo) {
                buffer.push_back(pts[0]);
                ++i;
                continue;
            }
            return polygons;
        }
        const Point p = kind == PathElement::curveTo ? pts[2] : pts[0];
        if (i == n - 1 && !buffer.empty() && distanceBetweenPoints(p, buffer.front()) <= kClosingVertexReach)
            continue;
        buffer.push_back(p);
    }
    if (buffer.size() >= 3)
        polygons.push_back(std::move(buffer));
    return polygons;
}

// The drawn segments of the path, moves between subpaths left out.
template <typename Visit> void forEachSample(const BezierPath& path, Visit visit) {
    const int count = segmentCountOfPath(&path);
    for (int k = 0; k < count; ++k) {
        const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>(&path, k);
        if (!segment->segValid() || segment->moveSeg())
            continue;
        for (int s = 0; s < kSegmentSamples; ++s)
            visit(segment->evalAtPercentAlong(s / static_cast<double>(kSegmentSamples)));
    }
}

struct Edge {
    Point from;
    Point to;
    Rect band;
    bool horizontal;
};

} // namespace

double polygonPathArea(const BezierPath& path) {
    const std::vector<Polygon> polygons = polygonsOf(path);
    const bool evenOdd = path.windingRule() == platform::WindingRule::evenOdd;
    auto filled = [&](int winding, int depth) { return evenOdd ? depth % 2 != 0 : winding != 0; };
    // Each outline adds its area times the change of fill across it, so nested outlines become holes
    // or islands exactly as the winding rule fills them.
    double total = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        int winding = 0, depth = 0;
        for (std::size_t j = 0; j < polygons.size(); ++j) {
            if (j == i || !polygonInside(polygons[i], polygons[j]))
                continue;
            winding += signedArea(polygons[j]) >= 0 ? 1 : -1;
            ++depth;
        }
        const double area = signedArea(polygons[i]);
        const int own = area >= 0 ? 1 : -1;
        total += std::fabs(area) * (static_cast<int>(filled(winding + own, depth + 1)) -
                                    static_cast<int>(filled(winding, depth)));
    }
    return total;
}

double signedOutlineArea(const BezierPath& path) {
    const std::vector<Polygon> polygons = polygonsOf(path);
    return polygons.empty() ? 0 : signedArea(polygons.front());
}

double flattenedPathArea(const BezierPath& path, double flatness) {
    if (!pathIsCurved(path))
        return polygonPathArea(path);
    return polygonPathArea(*path.flattenedPath(flatness > 0 ? flatness : kMeasuringFlatness));
}

bool pathContainsPathPoints(const BezierPath& outer, const BezierPath& inner) {
    for (int i = 0; i < inner.elementCount(); ++i) {
        Point pts[3];
        switch (inner.elementAt(i, pts)) {
        case PathElement::moveTo:
        case PathElement::lineTo:
            if (!vldPathContainsPoint(outer, pts[0]))
                return false;
            break;
        case PathElement::curveTo:
            for (const Point& p : {pts[2], pts[1], pts[0]})
                if (!vldPathContainsPoint(outer, p))
                    return false;
            break;
        case PathElement::closePath:
            break;
        }
    }
    return true;
}

void setPathElementEndPoint(BezierPath& path, int index, Point point) {
    if (index < 0 || index >= path.elementCount())
        return;
    Point pts[3];
    switch (path.elementAt(index, pts)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        pts[0] = point;
        break;
    case PathElement::curveTo:
        pts[2] = point;
        break;
    case PathElement::closePath:
        return;
    }
    path.setAssociatedPoints(index, pts);
}

Point averagePointOfPath(const BezierPath& path) {
    double x = 0, y = 0;
    int count = 0;
    forEachSample(path, [&](Point p) { x += p.x, y += p.y, ++count; });
    return count ? Point{x / count, y / count} : Point{};
}

double farthestPathDistanceFromPoint(const BezierPath& path, Point point) {
    double farthest = 0;
    forEachSample(path, [&](Point p) { farthest = std::max(farthest, distanceBetweenPoints(p, point)); });
    return farthest;
}

int pathRectIntersections(const BezierPath& path, Point* first, Point* second, const Rect& rect) {
    const double x = platform::minX(rect), y = platform::minY(rect);
    const double w = platform::width(rect), h = platform::height(rect);
    const Point p0{x, y}, p1{x + w, y}, p2{x, y + h}, p3{x + w, y + h};
    const double half = kEdgeBandWidth / 2;
    const std::array<Edge, 4> edges = {{
        {p0, p1, platform::makeRect(x, y - half, w, kEdgeBandWidth), true},      // bottom
        {p2, p3, platform::makeRect(x, y + h - half, w, kEdgeBandWidth), true},  // top
        {p1, p3, platform::makeRect(x + w - half, y, kEdgeBandWidth, h), false}, // right
        {p0, p2, platform::makeRect(x - half, y, kEdgeBandWidth, h), false},     // left
    }};
    // Knives made per call: concurrent callers share nothing.
    std::array<Ref<VLDIntersect>, 4> knives;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        knives[e] = platform::make<VLDIntersect>();
        const Ref<BezierPath> line = BezierPath::path();
        line->moveTo(edges[e].from);
        line->lineTo(edges[e].to);
        knives[e]->setIntersectLine(*line);
    }
    struct Found {
        Point point;
        double position;
    };
    std::array<Found, 2> found{};
    int count = 0;
    std::array<bool, 4> used{};
    for (int k = 0; k + 1 < path.elementCount() && count < 2; ++k) {
        const Rect bounds = platform::make<VLDBezSegment>(&path, k)->quickSegBounds();
        if (!platform::intersectsRect(bounds, rect))
            continue;
        for (std::size_t e = 0; e < edges.size() && count < 2; ++e) {
            if (used[e] || !platform::intersectsRect(bounds, edges[e].band))
                continue;
            VLDIntersect& knife = *knives[e];
            if (knife.intersectsWithPath(path, k) != VLDIntersectCode::found)
                continue;
            const Point p = knife.intersection();
            const Edge& edge = edges[e];
            const bool inSpan =
                edge.horizontal
                    ? p.x > std::min(edge.from.x, edge.to.x) && p.x < std::max(edge.from.x, edge.to.x)
                    : p.y > std::min(edge.from.y, edge.to.y) && p.y < std::max(edge.from.y, edge.to.y);
            if (!inSpan)
                continue;
            used[e] = true;
            found[static_cast<std::size_t>(count++)] = {p, k + knife.uCut()};
        }
    }
    if (count == 2 && found[1].position < found[0].position)
        std::swap(found[0], found[1]);
    if (count >= 1 && first)
        *first = found[0].point;
    if (count == 2 && second)
        *second = found[1].point;
    return count;
}
