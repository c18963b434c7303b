#include "exchange/dxf/model/DXFWidePolyline.h"

#include "exchange/dxf/model/DXFBulgeArcs.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Arcs are followed to within this many points before they are offset.
constexpr double kArcFlatness = 0.05;
// Spans shorter than this have no direction and are left out.
constexpr double kShortestSpan = 1e-9;
// Pieces enclosing less than this (square points) are left out.
constexpr double kSmallestPiece = 1e-12;

// A point on the centre line with the width there and the unit normal of the line.
struct Station {
    Point at;
    double width;
    Point normal;
};

Point unitNormal(Point a, Point b) {
    const double length = distanceBetweenPoints(a, b);
    return {-(b.y - a.y) / length, (b.x - a.x) / length};
}

// The centre line of a span: its two ends, or its arc followed by lines.
std::vector<Point> centreLine(const DXFWideSpan& span) {
    if (span.bulge == 0)
        return {span.p, span.q};
    const Ref<BezierPath> arc = BezierPath::path();
    arc->moveTo(span.p);
    appendDXFBulgeArc(*arc, span.p, span.q, span.bulge);
    const Ref<BezierPath> flat = arc->flattenedPath(kArcFlatness);
    std::vector<Point> line;
    for (int i = 0; i < flat->elementCount(); ++i) {
        Point points[3];
        if (flat->elementAt(i, points) != platform::PathElement::closePath)
            line.push_back(points[0]);
    }
    return line;
}

// The stations of a span: widths by length along it, normals along each piece (averaged between two).
std::vector<Station> stations(const DXFWideSpan& span) {
    std::vector<Point> line = centreLine(span);
    std::vector<Point> kept;
    for (const Point& p : line)
        if (kept.empty() || distanceBetweenPoints(kept.back(), p) > kShortestSpan)
            kept.push_back(p);
    if (kept.size() < 2)
        return {};
    std::vector<double> along(kept.size(), 0);
    for (std::size_t i = 1; i < kept.size(); ++i)
        along[i] = along[i - 1] + distanceBetweenPoints(kept[i - 1], kept[i]);
    std::vector<Station> made;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Point before = unitNormal(kept[i == 0 ? 0 : i - 1], kept[i == 0 ? 1 : i]);
        const Point after = i + 1 < kept.size() ? unitNormal(kept[i], kept[i + 1]) : before;
        Point normal{before.x + after.x, before.y + after.y};
        const double length = std::hypot(normal.x, normal.y);
        normal = length > kShortestSpan ? Point{normal.x / length, normal.y / length} : before;
        const double t = along[i] / along.back();
        made.push_back({kept[i], span.startWidth + (span.endWidth - span.startWidth) * t, normal});
    }
    return made;
}

double signedArea(const std::vector<Point>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Adds ring as a closed piece turning the positive way.
void appendPiece(BezierPath& path, std::vector<Point> ring) {
    const double area = signedArea(ring);
    if (std::fabs(area) < kSmallestPiece)
        return;
    if (area < 0)
        std::reverse(ring.begin(), ring.end());
    path.appendPoints(ring);
    path.closePath();
}

Point offset(const Station& s, double side) {
    return {s.at.x + side * s.normal.x * s.width / 2, s.at.y + side * s.normal.y * s.width / 2};
}

void appendBand(BezierPath& path, const std::vector<Station>& band) {
    std::vector<Point> ring;
    for (const Station& s : band)
        ring.push_back(offset(s, 1));
    for (auto s = band.rbegin(); s != band.rend(); ++s)
        ring.push_back(offset(*s, -1));
    appendPiece(path, std::move(ring));
}

// Fills the wedges the two bands leave open at the corner where one ends and the next starts.
void appendBevel(BezierPath& path, const Station& end, const Station& start) {
    for (const double side : {1.0, -1.0})
        appendPiece(path, {end.at, offset(end, side), offset(start, side)});
}

} // namespace

Ref<BezierPath> dxfWidePolylineOutline(const std::vector<DXFWideSpan>& spans, bool closed) {
    const Ref<BezierPath> path = BezierPath::path();
    path->setWindingRule(platform::WindingRule::nonZero);
    std::vector<std::vector<Station>> bands;
    for (const DXFWideSpan& span : spans)
        if (std::vector<Station> band = stations(span); !band.empty())
            bands.push_back(std::move(band));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        appendBand(*path, bands[i]);
        if (i + 1 < bands.size())
            appendBevel(*path, bands[i].back(), bands[i + 1].front());
        else if (closed && bands.size() > 1)
            appendBevel(*path, bands[i].back(), bands.front().front());
    }
    return path;
}
