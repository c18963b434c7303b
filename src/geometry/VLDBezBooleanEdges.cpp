// Loading the edges of both outlines: each segment as an edge, linked round its subpath, boxed for the
// crossing search and marked crowded where its own outline alone makes probes beside it unreliable.

#include "geometry/VLDBezBooleanParts.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/ElementShapes.h"
#include "geometry/VLDBezExtensions.h"

#include <array>

#pragma GCC visibility push(hidden)
namespace bezboolean {

namespace {

using platform::PathElement;

// The kinds of a path's elements, two bits each, the first highest (the first ones shifted out of a long
// path's): the walk of the facts notes each kind in this, so that the rectangle test needs no walk of its
// own.
using KindCode = std::uint32_t;

constexpr KindCode codeOf(std::initializer_list<PathElement> kinds) {
    KindCode code = 0;
    for (const PathElement kind : kinds)
        code = code << 2 | static_cast<KindCode>(kind);
    return code;
}

// Whether a path of count elements, whose kinds are coded in kinds, is an upright rectangle
// (PathFacts::uprightRectangle): a move, three or four lines, a close, and maybe the move that closing
// leaves, back at the start. corner holds the points of its first five elements, last the point of its last.
bool isUprightRectangle(int count, KindCode kinds, const Point (&corner)[5], Point last) {
    using enum PathElement;
    int corners = 0;
    if (count == 5 && kinds == codeOf({moveTo, lineTo, lineTo, lineTo, closePath}))
        corners = 4;
    else if (count == 6 && kinds == codeOf({moveTo, lineTo, lineTo, lineTo, closePath, moveTo}))
        corners = 4;
    else if (count == 6 && kinds == codeOf({moveTo, lineTo, lineTo, lineTo, lineTo, closePath}))
        corners = 5;
    else if (count == 7 && kinds == codeOf({moveTo, lineTo, lineTo, lineTo, lineTo, closePath, moveTo}))
        corners = 5;
    else
        return false;
    if ((corners == 5 && !(corner[4] == corner[0])) || (count == corners + 2 && !(last == corner[0])))
        return false;
    const auto along = [&corner](bool xFirst) {
        for (int k = 0; k < 4; ++k) {
            const Point a = corner[k], b = corner[(k + 1) % 4];
            if (!((k % 2 == 0) == xFirst ? a.x == b.x : a.y == b.y))
                return false;
        }
        return true;
    };
    return along(true) || along(false);
}

// The kind of the element back places before the last, as kinds codes it (0: the last).
PathElement kindBack(KindCode kinds, int back) {
    return static_cast<PathElement>(kinds >> (2 * back) & 3);
}

// As segmentCountOfPath answers for a path of count elements whose last kinds are coded in kinds: only where
// a curve comes just before the close must the path be asked how near the curve ends to the start.
int segmentCount(const platform::BezierPath& path, int count, KindCode kinds) {
    if (count < 2)
        return 0;
    if (kindBack(kinds, 1) != PathElement::closePath)
        return count - 1;
    if (count <= 2)
        return count - 2;
    if (kindBack(kinds, 2) != PathElement::curveTo)
        return count - 2;
    return segmentCountOfPath(&path);
}

} // namespace

PathFacts PathFacts::of(const BezierPath& path) {
    PathFacts facts;
    bool curved = false, any = false, finite = true;
    // What shapesLoadInOrder asks of each segment's two elements, asked of each element and the one before;
    // the count of segments, which bounds the elements asked, is told by the last kinds after the walk, so
    // the first element that fails is noted.
    bool moved = false;
    platform::PathElement before = platform::PathElement::closePath;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto hold = [&](Point p) {
        finite &= platform::isFinite(p);
        if (!any)
            x0 = x1 = p.x, y0 = y1 = p.y, any = true;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    Point points[3] = {};
    // What the rectangle test asks: the kinds of the elements and the points of the first five.
    KindCode kinds = 0;
    Point corner[5] = {};
    const int count = path.elementCount();
    int firstOutOfOrder = count;
    for (int i = 0; i < count; ++i) {
        const platform::PathElement kind = path.elementAt(i, points);
        kinds = kinds << 2 | static_cast<KindCode>(kind);
        if (i < 5)
            corner[i] = points[0];
        if (i > 0) {
            moved = moved || before == platform::PathElement::moveTo;
            if (((before == platform::PathElement::closePath && kind != platform::PathElement::moveTo) ||
                 (kind == platform::PathElement::closePath && !moved)) &&
                i < firstOutOfOrder)
                firstOutOfOrder = i;
        }
        before = kind;
        switch (kind) {
        case platform::PathElement::curveTo:
            curved = true;
            hold(points[0]), hold(points[1]), hold(points[2]);
            break;
        case platform::PathElement::moveTo:
        case platform::PathElement::lineTo:
            hold(points[0]);
            break;
        case platform::PathElement::closePath:
            break;
        }
    }
    const int segments = segmentCount(path, count, kinds);
    facts.segments = segments;
    facts.finite = finite;
    facts.shapesInOrder = segments > 0 && firstOutOfOrder > segments;
    facts.uprightRectangle = isUprightRectangle(count, kinds, corner, points[0]);
    facts.controlBox = any ? platform::makeRect(x0, y0, x1 - x0, y1 - y0) : Rect{};
    facts.bounds = curved ? path.bounds() : facts.controlBox;
    return facts;
}

namespace {

// Links the edges [start, end), one subpath, into a ring: within the run each edge was linked to its
// neighbours as it was loaded, so only the ends are joined here. The edges of a subpath that is open (its
// fill closes it along an edge that is not drawn) or of fewer than three edges are crowded.
void closeSubpath(std::vector<Edge>& edges, std::size_t start, std::size_t end) {
    edges[start].previous = static_cast<std::uint32_t>(end - 1);
    edges[end - 1].next = static_cast<std::uint32_t>(start);
    const bool closed = end - start >= 3 && edges[end - 1].shape.points.p3 == edges[start].shape.points.p0;
    if (closed)
        return;
    for (std::size_t k = start; k < end; ++k)
        edges[k].crowdedByOwn = edges[k].crowded = true;
}

// Tame curves are told along their subpath in their own outline: each leg of the control polygon turns no
// more than this far (its cosine) from the chord, and the curve bends no tighter than this many probe
// distances. Such a curve runs forward along its chord, so it never comes back near itself, and beside its
// middle the probes see it only.
constexpr double kTameCosine = 0.5;
constexpr double kTameBendInProbes = 1000;

} // namespace

// The least slope and the largest change of slope of a curve whose control polygon's legs each turn no more
// than kTameCosine from the chord; none for another curve. The slope, three times a blend of the legs, keeps
// at least three times the least leg's part along the chord; its change is at most six times the largest
// difference of legs. The radius of the curve's bend is at least the square of the slope over the change.
std::optional<std::pair<double, double>> slopeAndChange(const platform::CubicBezier& c) {
    const Point chord = c.p3 - c.p0, legs[] = {c.p1 - c.p0, c.p2 - c.p1, c.p3 - c.p2};
    const double chordLength = length(chord);
    if (!(chordLength > 0) || !std::isfinite(chordLength))
        return std::nullopt;
    double least = std::numeric_limits<double>::infinity();
    for (const Point leg : legs) {
        const double along = dot(leg, chord) / chordLength;
        if (!(along > kTameCosine * length(leg)))
            return std::nullopt;
        least = std::min(least, along);
    }
    return std::pair{3 * least, 6 * std::max(length(legs[1] - legs[0]), length(legs[2] - legs[1]))};
}

namespace {

// Whether the curve is tame.
bool tameCurve(const platform::CubicBezier& c, double probe) {
    const auto bend = slopeAndChange(c);
    return bend && bend->first * bend->first >= kTameBendInProbes * probe * bend->second;
}

} // namespace

// Whether the control points of two edges (a straight edge's ends only) lie at least reach apart across
// one of a few directions: the axes, the normals of both chords and the line between their middles. Each
// edge lies within its control points, so the edges do too; twice reach is asked, which rounding cannot
// undo.
bool controlsApart(const SegmentShape& a, const SegmentShape& b, double reach) {
    const auto controls = [](const SegmentShape& shape) {
        const platform::CubicBezier& c = shape.points;
        return shape.curved ? std::array<Point, 4>{c.p0, c.p1, c.p2, c.p3}
                            : std::array<Point, 4>{c.p0, c.p3, c.p0, c.p3};
    };
    const std::array<Point, 4> pa = controls(a), pb = controls(b);
    const Point chordA = a.points.p3 - a.points.p0, chordB = b.points.p3 - b.points.p0;
    const Point between = (b.points.p0 + b.points.p3) / 2 - (a.points.p0 + a.points.p3) / 2;
    for (const Point axis :
         {Point{1, 0}, Point{0, 1}, Point{-chordA.y, chordA.x}, Point{-chordB.y, chordB.x}, between}) {
        double lowA = INFINITY, highA = -INFINITY, lowB = INFINITY, highB = -INFINITY;
        for (const Point p : pa)
            lowA = std::min(lowA, dot(p, axis)), highA = std::max(highA, dot(p, axis));
        for (const Point p : pb)
            lowB = std::min(lowB, dot(p, axis)), highB = std::max(highB, dot(p, axis));
        const double gap = std::max(lowB - highA, lowA - highB), wanted = 2 * reach * length(axis);
        if (std::isfinite(gap) && std::isfinite(wanted) && wanted > 0 && gap >= wanted)
            return true;
    }
    return false;
}

// Each edge is linked to its neighbours around its subpath as it comes, so that no second walk reads the
// edges back. A subpath ends where an edge does not start at the end of the one before. Flattened, as the
// other walks of every piece or edge: left to itself the compiler calls out for small steps (growing a list,
// the bounds of a segment) that cost less than the calls. Each edge's box is taken as soon as it is made,
// while it is at hand.
[[gnu::flatten]] void loadEdges(const BezierPath& path, const PathFacts& facts, std::vector<Edge>& edges,
                                double probe, EdgeBoxes& boxes) {
    const bool finite = facts.finite;
    std::size_t count = 0, subpathStart = 0;
    // The edges already in the list, kept here: the list's own size, a division, was worked out anew for
    // every edge, since each edge written might have changed it as far as the compiler knows.
    std::size_t room = edges.size();
    const auto load = [&](const SegmentShape& shape) {
        if (count > subpathStart && !(shape.points.p0 == edges[count - 1].shape.points.p3)) {
            closeSubpath(edges, subpathStart, count);
            subpathStart = count;
        }
        if (count == room)
            edges.emplace_back(), ++room;
        Edge& edge = edges[count];
        // Field by field: the flags, just written one byte each, were read back as one word by a whole copy,
        // which stalled the loading of every edge.
        edge.shape.points = shape.points;
        edge.shape.curved = shape.curved;
        edge.shape.valid = shape.valid;
        edge.shape.close = shape.close;
        edge.shape.move = shape.move;

        edge.splitCount = 0;
        edge.previous = static_cast<std::uint32_t>(count - 1);
        edge.next = static_cast<std::uint32_t>(count + 1);
        edge.stretches = kNoStretches;
        edge.crowdedByOwn = !finite || shape.points.p0 == shape.points.p3 ||
                            (shape.curved && !tameCurve(shape.points, probe));
        edge.crowded = edge.crowdedByOwn;
        ++count;
        boxes.take(quickSegmentBounds(shape.points, shape.curved));
    };
    // As forEachDrawnShape, which would walk the elements once more to ask what the facts tell.
    const int segments = facts.segments;
    if (facts.shapesInOrder)
        forEachElementShape(path, segments, load);
    else
        forEachShapeWithControls(&path, load);
    edges.resize(count);
    if (count > subpathStart)
        closeSubpath(edges, subpathStart, count);
}

} // namespace bezboolean
#pragma GCC visibility pop
