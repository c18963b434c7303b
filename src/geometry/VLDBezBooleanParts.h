#pragma once

// What the steps of the boolean operation share: the edges of both outlines, their splits at the crossings
// and the distances of one operation. Only the boolean's own sources include this.

#include "geometry/SegmentShape.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Hidden from the library's exports wherever the namespace opens: then no other library can stand in for
// these functions, so the compiler calls them directly and inlines them into the loops over the edges and
// pieces, which in a shared library it may not do for exported functions.
#pragma GCC visibility push(hidden)
namespace bezboolean {

using platform::BezierPath;
using platform::Point;
using platform::Rect;

// distanceBetweenPoints, inline: the operation asks it of every piece and every end it chains.
inline double distanceOf(Point a, Point b) {
    const Point d = b - a;
    return std::sqrt(dot(d, d));
}

// length(d), as the root of the sum of squares where that can neither overflow nor underflow: every edge's
// chord and every probed piece's direction are measured, and the library's careful root costs more than the
// rest of their work. The two differ by a unit in the last place at most.
inline double quickLength(Point d) {
    const double squared = dot(d, d);
    return squared > 1e-290 && squared < 1e290 ? std::sqrt(squared) : length(d);
}

// How far beside a piece its two sides are probed: well above the containment tolerance (1e-7 on curves)
// and the rounding of the coordinates (the relative part), well below any feature a drawing cares about.
constexpr double kSideProbe = 1e-6;
constexpr double kRelativeSideProbe = 1e-9;
// Crossings are taken this many probe distances beyond the ends of the segments, and cuts closer than that
// to each other or to an edge's end are left out. An outline that passes a corner of the other closer than
// the probes can tell then still crosses there, so that its piece beyond the corner is cut off rather than
// kept whole, sticking out; and no piece is too short to be probed.
constexpr double kReachInProbes = 2;

// How near (in probe distances) an outline may pass by a straight edge, without a clean crossing, before the
// edge is crowded.
constexpr double kNearInProbes = 16;
// A sum of squares and the square of its root differ by less than this factor.
constexpr double kSquaredRounding = 1 + 1e-12;

// Whether distanceOf(a, b) <= reach: a sum of squares well away from the square of reach settles it without
// the root.
inline bool withinReach(Point a, Point b, double reach) {
    const Point d = b - a;
    const double squared = dot(d, d), wanted = reach * reach;
    if (squared * kSquaredRounding < wanted)
        return true;
    if (squared > wanted * kSquaredRounding)
        return false;
    return std::sqrt(squared) <= reach;
}

// What the operation asks of each whole path, asked once.
struct PathFacts {
    // As controlPointBounds, bounds and hasOnlyFinitePoints answer.
    Rect controlBox;
    Rect bounds;
    bool finite = true;
    // As segmentCountOfPath answers.
    int segments = 0;
    // As shapesLoadInOrder answers for the path's segments: whether they are read straight from the elements.
    bool shapesInOrder = false;
    // Whether the path is one rectangle with level and upright sides: a move, three or four lines (the fourth
    // back to the start), a close and the move that closing leaves. A point inside it, off its edges, is
    // wound round once whichever way the outline turns, so it lies inside under either winding rule; a point
    // outside, off its edges, is not wound round. Sides level or upright leave no rounding in the count of
    // either.
    bool uprightRectangle = false;

    // In one walk along the elements, but for the tight bounds of a path with curves: without curves they
    // are the box of the same points. The rectangle is watched for in the same walk, which the region of
    // every small outline would otherwise walk again.
    static PathFacts of(const BezierPath& path);
};

// The distances of one operation, scaled to its coordinates.
struct Margins {
    double probe;
    double reach;
    // How far beyond a region's far box (see Region) the middle of a piece must lie for every probe beside it
    // to lie beyond it too: twice the probe distance where that distance is relative to every coordinate of
    // both paths (all their points and boxes finite), so that a probe's rounding is far less than it; else
    // infinite, and no piece is far.
    double farBy;

    static Margins of(const PathFacts& a, const PathFacts& b) {
        double m = 0;
        for (const Rect& box : {a.controlBox, b.controlBox})
            m = std::max({m, std::fabs(platform::minX(box)), std::fabs(platform::maxX(box)),
                          std::fabs(platform::minY(box)), std::fabs(platform::maxY(box))});
        const double probe = kSideProbe + kRelativeSideProbe * (std::isfinite(m) ? m : 0);
        return {probe, kReachInProbes * probe,
                std::isfinite(m) && a.finite && b.finite ? 2 * probe : INFINITY};
    }
};

// Whether no two edges of the path (whose facts are given) that are not neighbours around its outline come
// within the near reach of the crossing search (kNearInProbes probes), so that the search need not try its
// own pairs: an upright rectangle, its points finite, whose width and height both exceed four near reaches.
// Its opposite sides lie that far apart on parallel lines, which rounding cannot bring within one reach, and
// every other pair of its edges are neighbours.
inline bool ownEdgesApart(const PathFacts& facts, const Margins& margins) {
    const double apart = 4 * kNearInProbes * margins.probe;
    return facts.uprightRectangle && facts.finite && platform::width(facts.controlBox) > apart &&
           platform::height(facts.controlBox) > apart;
}

struct Sides {
    Point middle;
    Point left;
    Point right;
    bool valid = false; // false for a piece with no direction at its middle
};

// Stores the point as one 16-byte write. Its coordinates, worked out one at a time, were stored as two
// numbers, and the probe lists that copy a side whole just after could not take it from the two stores:
// every probed piece waited for them to reach the cache.
[[gnu::always_inline]] inline void storeWhole(Point& into, Point p) {
    using Pair = double __attribute__((vector_size(16)));
    const Pair whole = {p.x, p.y};
    std::memcpy(static_cast<void*>(&into), &whole, sizeof whole);
}

// Sets the sides of a piece with this middle and this direction there, where they are kept.
inline void placeSidesAlong(Sides& sides, Point middle, Point direction, double probe) {
    sides.middle = middle;
    const double size = quickLength(direction);
    if (!(size > 0) || !std::isfinite(size)) {
        sides.left = sides.right = Point{};
        sides.valid = false;
        return;
    }
    const Point normal = Point{-direction.y, direction.x} / size * probe;
    storeWhole(sides.left, middle + normal);
    storeWhole(sides.right, middle - normal);
    sides.valid = true;
}

// The sides of a straight piece from start to end that lies level or upright, into left and right, as
// placeSidesAlong places them about its middle (as lerp gives it, found by the caller), and whether the piece
// lies so (with a length). Without its root and division: the direction then has one coordinate zero, so its
// length is exactly the other's size (the root of a square, or hypot with a zero), the normal is exactly the
// probe distance along one axis and zero along the other, and adding that zero leaves the middle's coordinate
// as it was.
inline bool axisSides(Point start, Point end, Point middle, double probe, Point& left, Point& right) {
    const Point direction = end - start;
    if (direction.y == 0 && direction.x != 0 && std::isfinite(direction.x)) {
        const double up = direction.x > 0 ? probe : -probe;
        left = {middle.x, middle.y + up}, right = {middle.x, middle.y - up};
        return true;
    }
    if (direction.x == 0 && direction.y != 0 && std::isfinite(direction.y)) {
        const double across = direction.y > 0 ? -probe : probe;
        left = {middle.x + across, middle.y}, right = {middle.x - across, middle.y};
        return true;
    }
    return false;
}

// The sides of a piece with this middle and this direction there.
inline Sides sidesAlong(Point middle, Point direction, double probe) {
    Sides sides;
    placeSidesAlong(sides, middle, direction, probe);
    return sides;
}

// The sides of a straight piece from start to end, whose middle segmentPointAt gives as the point halfway.
inline Sides straightSides(Point start, Point end, double probe) {
    return sidesAlong(lerp(start, end, 0.5), end - start, probe);
}

inline Sides sidesOf(const platform::CubicBezier& points, bool curved, double probe) {
    if (!curved)
        return straightSides(points.p0, points.p3, probe);
    return sidesAlong(points.pointAt(0.5), points.derivativeAt(0.5), probe);
}

inline Sides sidesOf(const SegmentShape& shape, double probe) {
    return sidesOf(shape.points, shape.curved, probe);
}

constexpr std::uint32_t kNoEdge = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoCurveCrossing = std::numeric_limits<std::uint32_t>::max();

// The crossing behind a split fraction of an edge: the edge of the other outline (kNoEdge when the crossings
// could not be paired) and its fraction there. Indices in 32 bits, so that the walks over many crossings read
// 16 bytes for each.
struct Partner {
    double fraction = 0;
    std::uint32_t edge = kNoEdge;
    // For a curve crossing a straight edge that the curve passes cleanly, its entry in the clean curve
    // crossings; kNoCurveCrossing otherwise.
    std::uint32_t curveCrossing = kNoCurveCrossing;
};

// A curve crossing a straight edge of the other outline and keeping clear of it away from the crossing (see
// crossingStretch): the sine of their angle there, and how far the splits may lie from the crossing.
struct CurveCrossing {
    double sine;
    double slack;
};
constexpr std::size_t kNoSplit = std::numeric_limits<std::size_t>::max();

// A stretch of a curve's parameters where a straight edge of the other outline comes near it, and the split
// of the crossing there when the stretch is that of a clean crossing (kNoSplit otherwise).
struct NearStretch {
    double lo;
    double hi;
    std::size_t split;
};

// A split fraction of an edge and the crossing behind it.
struct Split {
    double fraction;
    Partner partner;
};

constexpr std::uint32_t kNoStretches = std::numeric_limits<std::uint32_t>::max();

// A drawn segment of one of the two outlines. Its splits lie in its outline's split table, its box among
// the edge boxes (EdgeBoxes), which the crossing search reads far more often than the rest, and a curve's
// near stretches in the operation's lists (NearStretches): every walk over the edges reads 96 bytes for each.
struct Edge {
    SegmentShape shape;
    // Where the edge's splits start in the split table, and how many the crossings leave.
    std::uint32_t firstSplit = 0;
    std::uint32_t splitCount = 0;
    // The edges before and after it around its subpath.
    std::uint32_t previous = 0;
    std::uint32_t next = 0;
    // Whether the pieces of the edge are probed one by one rather than told from their neighbours: a curve,
    // or a straight edge whose surroundings (a crossing too shallow or too near another, an outline passing
    // close without crossing, an open subpath) could make a probe beside it answer otherwise than the
    // crossings along its subpath say.
    bool crowded = false;
    // Whether its own outline alone crowds it (a curve, an open subpath, an outline of its own passing
    // close): then even its sides in its own outline are probed rather than told from its neighbours.
    bool crowdedByOwn = false;
    // Of a curve: where its list of near stretches lies in NearStretches; kNoStretches without one.
    std::uint32_t stretches = kNoStretches;
};
static_assert(sizeof(Edge) <= 96,
              "the walks over the edges of large outlines are bound by the memory they read");

// Of the curves of one operation: where straight edges of the other outline come near them. Only a curve's
// pieces that these leave clear may be told from their neighbours. The lists are kept for the next
// operation, emptied as they are handed out again.
class NearStretches {
public:
    void clear() { used = 0; }

    // The curve's list, made when first asked for.
    std::vector<NearStretch>& of(Edge& curve) {
        if (curve.stretches == kNoStretches) {
            if (used == lists.size())
                lists.emplace_back();
            lists[used].clear();
            curve.stretches = static_cast<std::uint32_t>(used++);
        }
        return lists[curve.stretches];
    }
    std::span<const NearStretch> of(const Edge& curve) const {
        if (curve.stretches == kNoStretches)
            return {};
        return lists[curve.stretches];
    }

private:
    std::vector<std::vector<NearStretch>> lists;
    std::size_t used = 0;
};

// How near an edge lies to the common bounds of the two outlines.
enum class Watched : std::uint8_t { no, near, withinReach };

// How the boxes of one outline's edges spread along x, taken as they come.
struct BoxSpread {
    // The sum of their widths, and the least and largest x they reach.
    double widths = 0;
    double x0 = INFINITY;
    double x1 = -INFINITY;
    bool any = false;
};

// The boxes of both outlines' edges, first's then second's, and how near each lies to the common bounds:
// taken as the edges are loaded, for the crossing search, together with how far they reach from the axes
// and how each outline's spread along x, which the search asks of them all.
struct EdgeBoxes {
    std::vector<Rect> boxes;
    std::vector<Watched> watched;
    // The common bounds widened by the near reach and by the reach of the crossing search.
    Rect nearWatch;
    Rect reachWatch;
    // The largest distance from the axes of any box's side; sides that are not numbers are passed over.
    double farthest = 0;
    // Of the first outline's boxes and of the second's.
    BoxSpread spreads[2];

    void clear(const Rect& watchBox, const Margins& margins) {
        const double nearReach = kNearInProbes * margins.probe;
        nearWatch = platform::insetRect(watchBox, -nearReach, -nearReach);
        reachWatch = platform::insetRect(watchBox, -margins.reach, -margins.reach);
        boxes.clear(), watched.clear();
        farthest = 0;
        spreads[0] = spreads[1] = BoxSpread{};
        near = Sides::of(nearWatch), within = Sides::of(reachWatch);
        outline = 0;
    }

    // The boxes that come next are the second outline's.
    void startSecond() { outline = 1; }

    // Takes the box of the next edge. As intersectsRect with each watch, whose sides are found once.
    void take(const Rect& box) {
        boxes.push_back(box);
        const Sides sides = Sides::of(box);
        watched.push_back(!sides.meets(near)    ? Watched::no
                          : sides.meets(within) ? Watched::withinReach
                                                : Watched::near);
        farthest = std::max(farthest, std::max(std::fabs(sides.x0), std::fabs(sides.x1)));
        farthest = std::max(farthest, std::max(std::fabs(sides.y0), std::fabs(sides.y1)));
        BoxSpread& spread = spreads[outline];
        spread.widths += platform::width(box);
        spread.x0 = std::min(spread.x0, sides.x0), spread.x1 = std::max(spread.x1, sides.x1);
        spread.any = true;
    }

private:
    // A rectangle's sides as minX, maxX, minY and maxY give them, and whether it is empty.
    struct Sides {
        double x0, x1, y0, y1;
        bool empty;

        static Sides of(const Rect& r) {
            return {platform::minX(r), platform::maxX(r), platform::minY(r), platform::maxY(r),
                    platform::isEmptyRect(r)};
        }
        bool meets(const Sides& o) const {
            return !empty && !o.empty && o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1;
        }
    };
    Sides near{}, within{};
    int outline = 0;
};

// Loading the edges (VLDBezBooleanEdges.cpp).

// The edges of the path (whose facts are given) into edges, whose entries are reused, each linked to its
// neighbours around its subpath as it comes; each edge's box goes to boxes as it is made.
void loadEdges(const BezierPath& path, const PathFacts& facts, std::vector<Edge>& edges, double probe,
               EdgeBoxes& boxes);
// The least slope and the largest change of slope of a curve whose control polygon's legs each turn no more
// than a set angle from the chord; none for another curve.
std::optional<std::pair<double, double>> slopeAndChange(const platform::CubicBezier& c);
// Whether the control points of two edges (a straight edge's ends only) lie at least reach apart across
// one of a few directions.
bool controlsApart(const SegmentShape& a, const SegmentShape& b, double reach);

constexpr std::uint32_t kNoCurve = std::numeric_limits<std::uint32_t>::max();

constexpr std::uint32_t kNoCrossing = std::numeric_limits<std::uint32_t>::max();

// A piece kept for the result: its ends, for a curve where its points lie among the kept curves (which start
// and end at its ends), and the crossing at its start and at its end where it has one the chaining may follow
// without a search (see KeptPieces::ends), kNoCrossing elsewhere. A straight piece is only its ends and those
// numbers, so that the chaining, which reads the pieces in the order they join, reads 48 bytes for each
// rather than a whole segment's shape.
struct KeptPiece {
    Point start;
    Point end;
    std::uint32_t curve = kNoCurve;
    std::uint32_t startCrossing = kNoCrossing;
    std::uint32_t endCrossing = kNoCrossing;
};

// The ends of kept pieces at one crossing, as 2 × piece for a start and 2 × piece + 1 for an end: no more
// than four pieces meet at a crossing, the two of each outline's edge.
using CrossingEnds = std::array<std::uint32_t, 4>;
constexpr std::uint32_t kNoEnd = std::numeric_limits<std::uint32_t>::max();

struct KeptPieces {
    std::vector<KeptPiece> pieces;
    std::vector<platform::CubicBezier> curves;
    // Of each crossing that two straight edges, neither crowded, make cleanly, the ends of the kept pieces
    // there. Only these ends lie near it: any other end so near would lie on an edge that passes close to
    // one of the two, which the crossing search would have crowded, or would be a cut of another crossing
    // too near, which would have left the crossing unclean. So the nearest end to a kept piece's end there
    // is the nearest of these, found without the chaining's search.
    std::vector<CrossingEnds> ends;
    // Whether a crossing has more ends than it can hold: then the chaining searches there.
    bool overfull = false;
    // The chaining's lines waiting to be added to the path.
    std::vector<Point> lines;
    // Which pieces the chaining has taken.
    std::vector<char> chained;

    void clear() { pieces.clear(), curves.clear(), ends.clear(), overfull = false; }

    // Notes the end (2 × piece + atEnd) at the crossing.
    void addEnd(std::uint32_t crossing, std::uint32_t end) {
        for (std::uint32_t& slot : ends[crossing]) {
            if (slot == kNoEnd) {
                slot = end;
                return;
            }
        }
        overfull = true;
    }
};

// Chaining the kept pieces into a path (VLDBezBooleanChaining.cpp): as bezWeldSegments, of the kept pieces,
// which it empties.
platform::Ref<BezierPath> weldKept(KeptPieces& kept);

} // namespace bezboolean
#pragma GCC visibility pop
