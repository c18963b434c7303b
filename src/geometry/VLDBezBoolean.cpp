#include "geometry/VLDBezBoolean.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/BoxSweep.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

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
// Buffers of operations on paths of up to this many segments in all are kept for the next operation.
constexpr std::size_t kKeptEdges = std::size_t{1} << 16;
// Crossings are taken this many probe distances beyond the ends of the segments, and cuts closer than that
// to each other or to an edge's end are left out. An outline that passes a corner of the other closer than
// the probes can tell then still crosses there, so that its piece beyond the corner is cut off rather than
// kept whole, sticking out; and no piece is too short to be probed.
constexpr double kReachInProbes = 2;

// What the operation asks of each whole path, asked once.
struct PathFacts {
    // As controlPointBounds, bounds and hasOnlyFinitePoints answer.
    Rect controlBox;
    Rect bounds;
    bool finite = true;

    // In one walk along the elements, but for the tight bounds of a path with curves: without curves they
    // are the box of the same points.
    static PathFacts of(const BezierPath& path) {
        PathFacts facts;
        bool curved = false, any = false, finite = true;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const auto hold = [&](Point p) {
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            if (!any)
                x0 = x1 = p.x, y0 = y1 = p.y, any = true;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        };
        Point points[3];
        for (int i = 0, count = path.elementCount(); i < count; ++i) {
            switch (path.elementAt(i, points)) {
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
        facts.finite = finite;
        facts.controlBox = any ? platform::makeRect(x0, y0, x1 - x0, y1 - y0) : Rect{};
        facts.bounds = curved ? path.bounds() : facts.controlBox;
        return facts;
    }
};

// The distances of one operation, scaled to its coordinates.
struct Margins {
    double probe;
    double reach;

    static Margins of(const PathFacts& a, const PathFacts& b) {
        double m = 0;
        for (const Rect& box : {a.controlBox, b.controlBox})
            m = std::max({m, std::fabs(platform::minX(box)), std::fabs(platform::maxX(box)),
                          std::fabs(platform::minY(box)), std::fabs(platform::maxY(box))});
        const double probe = kSideProbe + kRelativeSideProbe * (std::isfinite(m) ? m : 0);
        return {probe, kReachInProbes * probe};
    }
};

// Beyond a path's control box by this much (plus the relative allowance of its coordinates), a point is
// far outside the path: far beyond the containment tolerance, and far beyond the rounding that could
// turn the side of an edge it lies on.
constexpr double kFarReach = 1e-6;
constexpr double kFarRelativeReach = 1e-9;

struct Sides {
    Point middle;
    Point left;
    Point right;
    bool valid = false; // false for a piece with no direction at its middle
};

// The sides of a piece with this middle and this direction there.
inline Sides sidesAlong(Point middle, Point direction, double probe) {
    Sides sides;
    sides.middle = middle;
    const double size = quickLength(direction);
    if (!(size > 0) || !std::isfinite(size))
        return sides;
    const Point normal = Point{-direction.y, direction.x} / size * probe;
    sides.left = sides.middle + normal;
    sides.right = sides.middle - normal;
    sides.valid = true;
    return sides;
}

// The sides of a straight piece from start to end, whose middle segmentPointAt gives as the point halfway.
inline Sides straightSides(Point start, Point end, double probe) {
    return sidesAlong(lerp(start, end, 0.5), end - start, probe);
}

Sides sidesOf(const platform::CubicBezier& points, bool curved, double probe) {
    if (!curved)
        return straightSides(points.p0, points.p3, probe);
    return sidesAlong(points.pointAt(0.5), points.derivativeAt(0.5), probe);
}

Sides sidesOf(const SegmentShape& shape, double probe) {
    return sidesOf(shape.points, shape.curved, probe);
}

// A reusable buffer of yes-or-no answers; the few most operations need take no allocation.
class Answers {
public:
    std::span<bool> of(std::size_t count) {
        if (count <= few.size())
            return std::span(few).first(count);
        if (count > capacity) {
            many = std::make_unique<bool[]>(count);
            capacity = count;
        }
        return std::span(many.get(), count);
    }

private:
    std::array<bool, 64> few{};
    std::unique_ptr<bool[]> many;
    std::size_t capacity = 0;
};

// A path for containment tests, with its control box: a point far outside the box is outside the path
// without a walk along its outline. Every region is asked many times, so this settles most of the probes
// beside pieces of the other path at once.
class Region {
public:
    // What a region's batches of probes keep between operations on one thread.
    struct Scratch {
        std::vector<Point> near;
        Answers answers;
    };

    Region(const BezierPath& path, const PathFacts& facts, Scratch& scratch)
        : outline(path), scratch(scratch) {
        // A point that is not a number leaves an outline open, and an open outline can wind round points
        // outside its box: only wholly finite paths are settled by the box.
        boxed = !path.isEmpty() && facts.finite;
        if (!boxed)
            return;
        const Rect box = facts.controlBox;
        // The allowance also covers the rounding of the far edges, computed as origin plus size.
        const double reach =
            kFarReach + kFarRelativeReach * (std::fabs(platform::minX(box)) + std::fabs(platform::maxX(box)) +
                                             std::fabs(platform::minY(box)) + std::fabs(platform::maxY(box)));
        x0 = platform::minX(box) - reach;
        x1 = platform::maxX(box) + reach;
        y0 = platform::minY(box) - reach;
        y1 = platform::maxY(box) + reach;
    }

    // Whether each point lies inside, into inside (as long as points); the points that are not far are
    // asked of the outline together.
    void containsAll(std::span<const Point> points, std::span<bool> inside) {
        std::vector<Point>& near = scratch.near;
        near.clear();
        // Whether each point is near, until the outline answers for it.
        for (std::size_t i = 0; i < points.size(); ++i) {
            inside[i] = !far(points[i]);
            if (inside[i])
                near.push_back(points[i]);
        }
        const std::span<bool> nearInside = scratch.answers.of(near.size());
        outline.containsPoints(near, nearInside);
        std::size_t k = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (inside[i])
                inside[i] = nearInside[k++];
        }
    }

private:
    bool far(Point p) const { return boxed && (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1); }

    const BezierPath& outline;
    Scratch& scratch;
    bool boxed = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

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

// A drawn segment of one of the two outlines. Its splits lie in its outline's split table.
struct Edge {
    SegmentShape shape;
    Rect bounds;
    // The length of the chord from start to end, asked of every crossing on the edge.
    double chord = 0;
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
    // Of a curve: where straight edges of the other outline come near it. Only its pieces that these leave
    // clear may be told from their neighbours.
    std::vector<NearStretch> stretches;
};

// The split fractions of one outline's edges and their crossings, edge after edge, so that the walks along
// the outline read them in the order they lie. The search finds crossings in no order of the edges: they are
// recorded as found, then filed.
class SplitTable {
public:
    // Empties the table for the edges of a new operation.
    void clear() { found.clear(); }

    // Records a split of the edge (index of its outline) as the search finds it; the new split's place
    // among the edge's splits is splitCount - 1.
    void record(Edge& edge, std::size_t index, Split split) {
        found.push_back({split, static_cast<std::uint32_t>(index)});
        ++edge.splitCount;
    }
    // The split recorded last.
    Split& last() { return found.back().split; }

    // Files the recorded splits edge by edge, each edge's in the order they were found, and tells each edge
    // where its own start. Each edge's run is filled from its end back, the splits taken last found first.
    // The search finds them in no order of the edges: the runs' ends are counted down in a list of their own,
    // small enough to stay at hand, rather than on the edges themselves.
    void file(std::vector<Edge>& edges) {
        runEnds.resize(edges.size());
        std::uint32_t end = 0;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            edges[k].firstSplit = end;
            end += edges[k].splitCount;
            runEnds[k] = end;
        }
        splits.resize(end);
        for (auto found = this->found.rbegin(); found != this->found.rend(); ++found)
            splits[--runEnds[found->edge]] = found->split;
    }

    // Of a filed table: the edge's splits, in the order they were found.
    std::span<const Split> of(const Edge& edge) const {
        return {splits.data() + edge.firstSplit, edge.splitCount};
    }
    std::size_t size() const { return splits.size(); }

private:
    struct Found {
        Split split;
        std::uint32_t edge;
    };
    std::vector<Found> found;
    std::vector<Split> splits;
    std::vector<std::uint32_t> runEnds;
};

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

// Whether the curve is tame.
bool tameCurve(const platform::CubicBezier& c, double probe) {
    const auto bend = slopeAndChange(c);
    return bend && bend->first * bend->first >= kTameBendInProbes * probe * bend->second;
}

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

// The edges of the path into edges, whose entries (and their lists of near stretches) are reused, each linked
// to its neighbours around its subpath as it comes, so that no second walk reads the edges back. A subpath
// ends where an edge does not start at the end of the one before. Flattened, as the other walks of every
// piece or edge below: left to itself the compiler calls out for small steps (growing a list, the bounds of
// a segment) that cost less than the calls. Each edge is handed to loaded as soon as it is made, while it is
// at hand.
template <class Loaded>
[[gnu::flatten]] void loadEdges(const BezierPath& path, bool finite, std::vector<Edge>& edges, double probe,
                                Loaded&& loaded) {
    std::size_t count = 0, subpathStart = 0;
    forEachShapeWithControls(&path, [&](const SegmentShape& shape) {
        if (count > subpathStart && !(shape.points.p0 == edges[count - 1].shape.points.p3)) {
            closeSubpath(edges, subpathStart, count);
            subpathStart = count;
        }
        if (count == edges.size())
            edges.emplace_back();
        Edge& edge = edges[count];
        edge.shape = shape;
        edge.bounds = quickSegmentBounds(shape.points, shape.curved);
        edge.chord = quickLength(shape.points.p3 - shape.points.p0);
        edge.splitCount = 0;
        edge.previous = static_cast<std::uint32_t>(count - 1);
        edge.next = static_cast<std::uint32_t>(count + 1);
        edge.stretches.clear();
        edge.crowdedByOwn = !finite || shape.points.p0 == shape.points.p3 ||
                            (shape.curved && !tameCurve(shape.points, probe));
        edge.crowded = edge.crowdedByOwn;
        ++count;
        loaded(edge);
    });
    edges.resize(count);
    if (count > subpathStart)
        closeSubpath(edges, subpathStart, count);
}

// A curve crossing a straight edge of the other outline is clean when they cross at least this steeply (the
// sine of their angle), and the curve keeps clear of the edge beyond this many near reaches over that sine
// from the crossing: there it runs so nearly straight that offsets of either at a probe's distance cross the
// other once.
constexpr double kCurveCrossingSine = 0.25;
constexpr double kStretchInReaches = 16;
// Newton steps that place a curve's crossing with a line more closely than the crossing search does.
constexpr int kNewtonSteps = 3;
// Halvings of a curve tried in telling whether it keeps clear of a straight edge, and in finding where an
// edge that does not cross it comes near.
constexpr int kApartHalvings = 3;
constexpr int kNearHalvings = 8;

// Whether the curve keeps reach from the straight edge, as the control points of it or of its halves tell.
bool curveApart(const platform::CubicBezier& c, const SegmentShape& line, double reach, int halvings) {
    if (controlsApart({c, true, true}, line, reach))
        return true;
    if (halvings == 0)
        return false;
    const auto [head, tail] = c.halves();
    return curveApart(head, line, reach, halvings - 1) && curveApart(tail, line, reach, halvings - 1);
}

// Adds to into the stretches of the curve (parameters t0 to t1 of its edge) where the straight edge may come
// within reach.
void addNearStretches(const platform::CubicBezier& c, double t0, double t1, const SegmentShape& line,
                      double reach, int halvings, std::vector<NearStretch>& into) {
    if (controlsApart({c, true, true}, line, reach))
        return;
    if (halvings == 0) {
        if (!into.empty() && into.back().split == kNoSplit && into.back().hi == t0)
            into.back().hi = t1;
        else
            into.push_back({t0, t1, kNoSplit});
        return;
    }
    const auto [head, tail] = c.halves();
    const double middle = (t0 + t1) / 2;
    addNearStretches(head, t0, middle, line, reach, halvings - 1, into);
    addNearStretches(tail, middle, t1, line, reach, halvings - 1, into);
}

struct CrossingStretch {
    double lo, hi;
    double sine;
    double slack;
};

// Where a curve that crosses a straight edge once, found at fraction f of the curve and at of the edge, comes
// within reach of the edge: a stretch around the crossing, short against the curve's bend, across which
// it runs steeply; beyond the stretch it keeps reach from the edge. None when that cannot be shown. The
// slack is how far the found splits lie from the crossing.
std::optional<CrossingStretch> crossingStretch(const platform::CubicBezier& c, double f,
                                               const SegmentShape& line, double at, double reach) {
    const Point from = line.points.p0, along = line.points.p3 - line.points.p0;
    double t = f;
    for (int step = 0; step < kNewtonSteps; ++step)
        t -= cross(along, c.pointAt(t) - from) / cross(along, c.derivativeAt(t));
    const double alongLength = length(along);
    const Point crossing = c.pointAt(t), tangent = c.derivativeAt(t);
    if (!(t >= 0 && t <= 1 && std::fabs(cross(along, crossing - from)) <= reach * alongLength))
        return std::nullopt;
    const double sine = std::fabs(cross(tangent, along)) / (length(tangent) * alongLength);
    const auto bend = slopeAndChange(c);
    if (!bend || !(sine >= kCurveCrossingSine))
        return std::nullopt;
    // Within radius of the crossing the curve turns by at most radius over the radius of its bend: no more
    // than a quarter of the sine.
    const double radius = kStretchInReaches * reach / sine;
    if (!(4 * radius * bend->second <= sine * bend->first * bend->first))
        return std::nullopt;
    // No step of the parameter moves the point faster than three times the longest leg.
    const double speed = 3 * std::max({length(c.p1 - c.p0), length(c.p2 - c.p1), length(c.p3 - c.p2)});
    // The split lies in the stretch too, so that the pieces beside it are those beside the crossing.
    const double lo = t - radius / speed, hi = t + radius / speed;
    if (!(lo < t && t < hi && lo <= f && f <= hi) || !std::isfinite(hi - lo))
        return std::nullopt;
    if ((lo > 0 && !curveApart(c.part(0, lo), line, reach, kApartHalvings)) ||
        (hi < 1 && !curveApart(c.part(hi, 1), line, reach, kApartHalvings)))
        return std::nullopt;
    const double slack = std::max(distanceOf(crossing, c.pointAt(f)),
                                  distanceOf(crossing, segmentPointAt(line.points, false, at)));
    return CrossingStretch{std::max(lo, 0.0), std::min(hi, 1.0), sine, slack};
}

// The crossings the search records on both outlines' edges.
struct CrossingRecords {
    SplitTable first;
    SplitTable second;
    std::vector<CurveCrossing> curveCrossings;
    // What one search of a pair with a curve finds on either edge, before it is recorded.
    std::vector<double> foundFirst;
    std::vector<double> foundSecond;

    void clear() {
        first.clear();
        second.clear();
        curveCrossings.clear();
    }
};

// Settles a curve against a straight edge of the other outline once the search found their crossings (found
// of them, recorded last in the split tables). A single crossing that the curve passes cleanly leaves its
// stretch on the curve; without a crossing, the edge is crowded and the curve keeps the stretches where the
// edge may come near, unless the two lie apart. Other crossings are left to crowdUncleanCrossings, which
// crowds both.
void settleCurveAndLine(Edge& curve, SplitTable& curveSplits, Edge& line, SplitTable& lineSplits,
                        std::size_t found, double reach, std::vector<CurveCrossing>& curveCrossings) {
    if (found == 1 && curveSplits.last().partner.edge != kNoEdge) {
        const auto stretch = crossingStretch(curve.shape.points, curveSplits.last().fraction, line.shape,
                                             lineSplits.last().fraction, reach);
        if (stretch) {
            curve.stretches.push_back({stretch->lo, stretch->hi, curve.splitCount - std::size_t{1}});
            const auto entry = static_cast<std::uint32_t>(curveCrossings.size());
            curveCrossings.push_back({stretch->sine, stretch->slack});
            curveSplits.last().partner.curveCrossing = lineSplits.last().partner.curveCrossing = entry;
        }
        return;
    }
    if (found > 0 || controlsApart(curve.shape, line.shape, reach))
        return;
    line.crowded = true;
    addNearStretches(curve.shape.points, 0, 1, line.shape, reach, kNearHalvings, curve.stretches);
}

// How near (in probe distances) an outline may pass by a straight edge, without a clean crossing, before the
// edge is crowded.
constexpr double kNearInProbes = 16;
// A clean crossing lies this many probe distances over the sine of its angle from the ends and the other
// crossings of both its edges: the outline that crosses then passes at least half as far from the middles of
// the pieces beside the crossing, and their probes see that one crossing only.
constexpr double kClearInProbes = 8;
// The middle of a piece told from its neighbours lies this many probe distances from the edges next to its
// own: a sharp corner then does not reach its probes.
constexpr double kPlainInProbes = 4;

// A sum of squares and the square of its root differ by less than this factor.
constexpr double kSquaredRounding = 1 + 1e-12;

// Whether both edges are straight and lie at least reach apart.
bool straightApart(const Edge& a, const Edge& b, double reach) {
    if (a.shape.curved || b.shape.curved)
        return false;
    const Point a0 = a.shape.points.p0, a1 = a.shape.points.p3, b0 = b.shape.points.p0,
                b1 = b.shape.points.p3;
    // One edge wholly on one side of the other's line, twice reach from it or more: however the distances
    // below round, they come out at least reach. Edges that lie so do not cross, so b's side of a's line is
    // asked first: of the many near pairs that long parallel edges make, it settles most.
    const auto beyond = [reach](double side0, double side1, Point d) {
        const double least = std::min(std::fabs(side0), std::fabs(side1)),
                     wanted = 4 * reach * reach * dot(d, d);
        return ((side0 > 0 && side1 > 0) || (side0 < 0 && side1 < 0)) && std::isfinite(least * least) &&
               std::isfinite(wanted) && least * least >= wanted;
    };
    const double sideB0 = cross(a1 - a0, b0 - a0), sideB1 = cross(a1 - a0, b1 - a0);
    if (beyond(sideB0, sideB1, a1 - a0))
        return true;
    const double sideA0 = cross(b1 - b0, a0 - b0), sideA1 = cross(b1 - b0, a1 - b0);
    // Each one's ends on either side of the other's line: they cross.
    if (((sideB0 < 0 && sideB1 > 0) || (sideB0 > 0 && sideB1 < 0)) &&
        ((sideA0 < 0 && sideA1 > 0) || (sideA0 > 0 && sideA1 < 0)))
        return false;
    if (beyond(sideA0, sideA1, b1 - b0))
        return true;
    // The sums of squares lie within a few units in the last place of the squared distances, so away from
    // reach they settle the answer without a square root; near it, or with numbers that are not finite, the
    // distances are taken.
    const auto squaredTo = [](Point p, Point from, Point to) {
        const Point d = p - platform::nearestPointOnSegment(p, from, to);
        return dot(d, d);
    };
    // An end well within reach settles it at once, as it would settle the least of the distances: edges that
    // lie on each other (shared edges) meet so.
    const std::pair<Point, std::pair<Point, Point>> ends[] = {
        {a0, {b0, b1}}, {a1, {b0, b1}}, {b0, {a0, a1}}, {b1, {a0, a1}}};
    double squared[4];
    for (std::size_t k = 0; k < 4; ++k) {
        squared[k] = squaredTo(ends[k].first, ends[k].second.first, ends[k].second.second);
        if (squared[k] * kSquaredRounding < reach * reach)
            return false;
    }
    const double least = std::min({squared[0], squared[1], squared[2], squared[3]});
    if (std::all_of(std::begin(squared), std::end(squared), [](double d) { return std::isfinite(d); }) &&
        least > reach * reach * kSquaredRounding)
        return true;
    return std::min({platform::distanceToSegment(a0, b0, b1), platform::distanceToSegment(a1, b0, b1),
                     platform::distanceToSegment(b0, a0, a1), platform::distanceToSegment(b1, a0, a1)}) >=
           reach;
}

// Crowds two edges of one outline that come near each other, unless they are neighbours around their
// subpath: there its inside may change from one piece to the next.
void crowdIfNear(Edge& a, Edge& b, std::size_t indexA, std::size_t indexB, double nearReach) {
    if (a.next == indexB || b.next == indexA)
        return;
    const bool apart = a.shape.curved || b.shape.curved ? controlsApart(a.shape, b.shape, nearReach)
                                                        : straightApart(a, b, nearReach);
    if (!apart)
        a.crowded = b.crowded = a.crowdedByOwn = b.crowdedByOwn = true;
}

// How near an edge lies to the common bounds of the two outlines.
enum class Watched : std::uint8_t { no, near, withinReach };

// Whether the split at fraction f of a straight edge this long lies at least clear from the edge's ends and
// from the edge's other splits.
bool isolated(std::span<const Split> splits, double f, double edgeLength, double clear) {
    if (!(f * edgeLength >= clear && (1 - f) * edgeLength >= clear))
        return false;
    bool itself = false;
    for (const Split& split : splits) {
        const double g = split.fraction;
        if (g == f && !itself) {
            itself = true;
            continue;
        }
        if (!(std::fabs(g - f) * edgeLength >= clear))
            return false;
    }
    return true;
}

// Whether the crossing at u on a (whose splits are splitsA), with partner on b, is clean: the crossing clear
// of the ends and the other crossings of both edges, at an angle, and for a curve crossing a straight edge,
// passed cleanly (one of curveCrossings), clear on the straight edge.
bool cleanCrossing(const Edge& a, std::span<const Split> splitsA, double u, const Partner& partner,
                   const Edge& b, std::span<const Split> splitsB,
                   std::span<const CurveCrossing> curveCrossings, double probe) {
    if (a.shape.curved || b.shape.curved) {
        if (partner.curveCrossing == kNoCurveCrossing)
            return false;
        const CurveCrossing passed = curveCrossings[partner.curveCrossing];
        if (!(passed.sine > 0))
            return false;
        const bool lineFirst = !a.shape.curved;
        const Edge& line = lineFirst ? a : b;
        return isolated(lineFirst ? splitsA : splitsB, lineFirst ? u : partner.fraction, line.chord,
                        kClearInProbes * probe / passed.sine + 2 * passed.slack);
    }
    const double v = partner.fraction;
    const Point da = a.shape.points.p3 - a.shape.points.p0, db = b.shape.points.p3 - b.shape.points.p0;
    const double lengthA = a.chord, lengthB = b.chord;
    const double sine = std::fabs(cross(da, db)) / (lengthA * lengthB);
    if (!(sine > 0))
        return false;
    const double clear = kClearInProbes * probe / sine;
    return isolated(splitsA, u, lengthA, clear) && isolated(splitsB, v, lengthB, clear);
}

// How far the boxes reach from the axes, measured as the crossing search measures a pair of them: sides
// that are not numbers are passed over alike.
double farthestFromAxes(std::span<const Rect> boxes) {
    double boxed = 0;
    for (const Rect& box : boxes) {
        boxed = std::max(boxed, std::max(std::fabs(platform::minX(box)), std::fabs(platform::maxX(box))));
        boxed = std::max(boxed, std::max(std::fabs(platform::minY(box)), std::fabs(platform::maxY(box))));
    }
    return boxed;
}

// Whether the boxes come within margin of each other, as the sweep over boxes tells it.
bool boxesMeet(const Rect& a, const Rect& b, double margin) {
    return platform::minX(a) <= platform::maxX(b) + margin &&
           platform::minX(b) <= platform::maxX(a) + margin &&
           platform::minY(a) <= platform::maxY(b) + margin && platform::minY(b) <= platform::maxY(a) + margin;
}

// Records the splits that a crossing search found on both edges (the indexA-th and indexB-th of their
// outlines), the count of crossings. When the counts differ the crossings cannot be paired: both edges are
// crowded. Flattened, as recordStraightCrossing.
[[gnu::flatten]] std::size_t recordPartners(Edge& a, std::size_t indexA, Edge& b, std::size_t indexB,
                                            CrossingRecords& records) {
    const std::vector<double>&foundA = records.foundFirst, &foundB = records.foundSecond;
    const bool paired = foundA.size() == foundB.size();
    for (std::size_t k = 0; k < foundA.size(); ++k)
        records.first.record(
            a, indexA,
            {foundA[k], paired ? Partner{foundB[k], static_cast<std::uint32_t>(indexB)} : Partner{}});
    for (std::size_t k = 0; k < foundB.size(); ++k)
        records.second.record(
            b, indexB,
            {foundB[k], paired ? Partner{foundA[k], static_cast<std::uint32_t>(indexA)} : Partner{}});
    if (!paired)
        a.crowded = b.crowded = true;
    return std::max(foundA.size(), foundB.size());
}

// Records the crossing of two straight edges a and b (the indexA-th and indexB-th of their outlines): one
// split each, partners of each other. Flattened, so that the lists grow in place: the search records a
// crossing for every few pairs it tries, and the calls cost more than the growing.
[[gnu::flatten]] void recordStraightCrossing(Edge& a, std::size_t indexA, Edge& b, std::size_t indexB,
                                             ParameterPair crossing, CrossingRecords& records) {
    records.first.record(a, indexA, {crossing.u, {crossing.v, static_cast<std::uint32_t>(indexB)}});
    records.second.record(b, indexB, {crossing.v, {crossing.u, static_cast<std::uint32_t>(indexA)}});
}

// Crowds both edges of every crossing that is not clean. The split tables must be filed.
void crowdUncleanCrossings(std::vector<Edge>& edgesA, std::vector<Edge>& edgesB,
                           const CrossingRecords& records, double probe) {
    for (Edge& a : edgesA) {
        const std::span<const Split> splits = records.first.of(a);
        for (const Split& split : splits) {
            const Partner partner = split.partner;
            Edge* b = partner.edge == kNoEdge ? nullptr : &edgesB[partner.edge];
            if (!b || !cleanCrossing(a, splits, split.fraction, partner, *b, records.second.of(*b),
                                     records.curveCrossings, probe)) {
                a.crowded = true;
                if (b)
                    b->crowded = true;
            }
        }
    }
}

// Whether distanceOf(a, b) <= reach: a sum of squares well away from the square of reach settles it without
// the root.
bool withinReach(Point a, Point b, double reach) {
    const Point d = b - a;
    const double squared = dot(d, d), wanted = reach * reach;
    if (squared * kSquaredRounding < wanted)
        return true;
    if (squared > wanted * kSquaredRounding)
        return false;
    return std::sqrt(squared) <= reach;
}

// Whether every point of the piece lies within reach of its start. A straight piece lies between its ends,
// whatever its controls.
bool pointLike(const platform::CubicBezier& c, bool curved, double reach) {
    if (!curved)
        return withinReach(c.p0, c.p3, reach);
    return distanceOf(c.p0, c.p1) <= reach && distanceOf(c.p0, c.p2) <= reach &&
           distanceOf(c.p0, c.p3) <= reach;
}

// A cut of an edge at a crossing: a parameter of what the previous cut left (as cutsForSplitFractions gives
// them), the same cut as a fraction of the whole edge, and the split behind it (of equal splits the first).
struct Cut {
    double parameter;
    double at;
    std::size_t split;
};

// The cuts of an edge at its crossings (splits), in order. A crossing however near an end is cut, so that no
// corner of the outline is left outside the other shape; only cuts within reach of the previous cut or of the
// edge's end, which would make a piece of no length, are left out. order is a buffer.
void crossingCuts(const Edge& edge, std::span<const Split> splits, double reach,
                  std::vector<std::size_t>& order, std::vector<Cut>& cuts) {
    // The splits by fraction and, of equal ones, by place. Most edges have a crossing or two; those are put
    // in order without the sort. Fractions that are not numbers, which no cut takes, are left out of it.
    order.resize(splits.size());
    if (splits.size() == 1) {
        order[0] = 0;
    } else if (splits.size() == 2) {
        const bool swapped = splits[1].fraction < splits[0].fraction;
        order[0] = swapped ? 1 : 0, order[1] = swapped ? 0 : 1;
    } else if (splits.size() > 2) {
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::erase_if(order, [&splits](std::size_t r) { return std::isnan(splits[r].fraction); });
        std::sort(order.begin(), order.end(), [&splits](std::size_t r, std::size_t q) {
            const double f = splits[r].fraction, g = splits[q].fraction;
            return f < g || (f == g && r < q);
        });
    }
    cuts.clear();
    const platform::CubicBezier& points = edge.shape.points;
    double previous = 0;
    Point previousPoint = points.p0;
    for (const std::size_t r : order) {
        const double f = splits[r].fraction;
        if (!(f > previous && f < 1))
            continue;
        const Point p = segmentPointAt(points, edge.shape.curved, f);
        if (withinReach(p, previousPoint, reach) || withinReach(p, points.p3, reach))
            continue;
        cuts.push_back({(f - previous) / (1 - previous), f, r});
        previous = f;
        previousPoint = p;
    }
}

constexpr std::uint32_t kNoPiece = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoSides = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoCut = std::numeric_limits<std::uint32_t>::max();

// Where a piece lies, kept apart from its flags (Candidate), so that the walks over the pieces read little
// more than their flags.
struct PieceEnds {
    Point start;
    Point end;
    // Where the piece ends, as a fraction of its edge.
    double to = 1;
    // Where the points of a curved piece are kept.
    std::uint32_t curveAt = 0;
};

// A piece of an edge that may bound the common region; whole when the edge was not cut.
struct Candidate {
    // The split of the cut where the piece ends, kNoCut at the edge's end (kNoSplit as splitAt tells it).
    // Held in 32 bits, as every index here, so that a piece takes 32 bytes: the walks over the pieces of
    // large outlines are bound by the memory they read.
    std::uint32_t cutSplit = kNoCut;
    std::uint32_t edgeIndex = 0;
    bool whole = false;
    bool curved = false;
    // Whether the piece has a direction at its middle, so that its sides can be probed.
    bool directed = true;
    // Plain: on an edge that is not crowded, clear of the edges next to its own. A plain piece after a plain
    // one is told from it rather than probed.
    bool plain = false;
    // Plain in its own outline: as plain, but on an edge that only the other outline crowds. Its sides in
    // its own outline are told from the piece before it when that one is plain in its own outline too.
    bool plainOwn = false;
    bool probedOwn = false;
    bool probedOther = false;
    // For a piece told from the one before it across a crossing: the other outline's plain piece that ends
    // at the crossing, whose sides tell whether the other's inside changes there.
    std::uint32_t partner = kNoPiece;
    // Whether each side lies inside the piece's own outline.
    bool ownLeft = false;
    bool ownRight = false;
    // What the other outline answers for the piece's probes (one or two).
    std::array<bool, 2> inOther{};
    // Whether the other outline answers two probes (both sides) rather than one. A flag rather than a count:
    // a write through a byte-sized number may alias anything, so the walks would reload their bounds.
    bool twoOther = false;
    // Where the sides of a piece probed in both outlines are kept, from the first walk to the next.
    std::uint32_t sidesAt = kNoSides;

    std::size_t splitAt() const { return cutSplit == kNoCut ? kNoSplit : cutSplit; }
};
static_assert(sizeof(Candidate) <= 32, "the walks over the pieces read them whole");

// Sorts the pieces of both outlines into those that bound the common region. The side of a piece inside
// its own outline must lie in the other; a piece of the second path must in addition lie off the first's
// outline, so an edge the two share is kept once, from the first path.
//
// Along a subpath the answers change only where something crosses or comes near, so only some pieces are
// probed: every piece that is not plain and the first of each run of plain pieces. A plain piece after a
// plain one has the sides of the one before, and lies in the other outline as the one before does, unless a
// crossing parts them, where that answer turns if the other outline's piece at the crossing has its inside
// on one side only. The probes are asked in three walks along the outlines: the first's sides of its own
// pieces; the second's own sides together with what the first's pieces ask of it; what the second's pieces
// ask of the first.
class PieceSorter {
public:
    // One sorter serves every operation on its thread, keeping its buffers. Flattened (see loadEdges).
    [[gnu::flatten]] void sort(Region& firstRegion, Region& secondRegion, Margins operationMargins,
                               const std::vector<Edge>& edgesA, const std::vector<Edge>& edgesB,
                               const CrossingRecords& records, std::vector<SegmentShape>& out) {
        first = &firstRegion, second = &secondRegion, margins = operationMargins;
        placedSides.clear();
        collectPieces(edgesA, records.first, a);
        collectPieces(edgesB, records.second, b);
        // The own sides are gathered as the probed pieces are chosen: the first's for the first walk, the
        // second's to open the second walk.
        firstProbes.clear();
        probes.clear();
        chooseProbed(edgesA, records.first, a, b, firstProbes);
        chooseProbed(edgesB, records.second, b, a, probes);
        const std::size_t ownOfB = probes.size();

        const std::span<bool> inA = answersA.of(firstProbes.size());
        first->containsAll(firstProbes, inA);
        takeOwn(a, inA);

        // The second outline's walk: its own sides, then what the first's pieces ask of it.
        addOtherProbes(a, true);
        const std::span<bool> inB = answersB.of(probes.size());
        second->containsAll(probes, inB);
        takeOwn(b, inB.first(ownOfB));
        takeOther(a, inB.subspan(ownOfB), b);

        probes.clear();
        addOtherProbes(b, false);
        const std::span<bool> inAForB = answersC.of(probes.size());
        first->containsAll(probes, inAForB);
        takeOther(b, inAForB, a);

        out.reserve(a.pieces.size() + b.pieces.size());
        keepBounding(edgesA, a, out);
        keepBounding(edgesB, b, out);
    }

private:
    // The pieces of one outline in order along its subpaths, where each edge's and each subpath's pieces
    // start (with the end last).
    struct Pieces {
        std::vector<Candidate> pieces;
        std::vector<PieceEnds> ends;
        std::vector<platform::CubicBezier> curves;
        std::vector<std::size_t> firstOfEdge;
        std::vector<std::size_t> subpathStarts;
    };

    // One walk round each subpath, from its first probed piece to the piece before it: take(piece) for each
    // probed piece and tell(piece, what the piece before it holds) for the others, each giving what the
    // piece then holds. That is carried from piece to piece rather than read back from the one before, so
    // that no step waits on the store of the step before. The probed pieces of a subpath all lie from its
    // first probed one on, so they are taken in the order of the pieces, which is the order their probes
    // were asked in. A subpath without a probed piece is left as it is.
    template <class Probed, class Take, class Tell>
    static void walkSubpaths(Pieces& own, Probed probed, Take take, Tell tell) {
        std::vector<Candidate>& pieces = own.pieces;
        for (std::size_t s = 0; s + 1 < own.subpathStarts.size(); ++s) {
            const std::size_t begin = own.subpathStarts[s], end = own.subpathStarts[s + 1];
            std::size_t start = begin;
            while (start < end && !probed(pieces[start]))
                ++start;
            if (start == end)
                continue;
            auto held = take(pieces[start]);
            for (std::size_t k = start + 1; k < end; ++k)
                held = probed(pieces[k]) ? take(pieces[k]) : tell(pieces[k], held);
            for (std::size_t k = begin; k < start; ++k)
                held = tell(pieces[k], held);
        }
    }

    // Marks the plain pieces of edge i (from first on, the last pieces made): on an edge that is not
    // crowded, with a direction, between straight edges, the middle clear of both. A piece of a tame curve is
    // plain in its own outline when its middle is clear of the edges next to its own, and plain when in
    // addition its curve is not crowded and the stretches where the other outline comes near leave it
    // clear.
    void markPlain(const std::vector<Edge>& edges, std::size_t i, Pieces& own, std::size_t first) const {
        const double clear = kPlainInProbes * margins.probe;
        const Edge& edge = edges[i];
        const Edge& before = edges[edge.previous];
        const Edge& after = edges[edge.next];
        if (!edge.shape.curved) {
            markPlainStraight(edge, before, after, own, first, clear);
            return;
        }
        for (std::size_t q = first, count = own.pieces.size(); q < count; ++q) {
            Candidate& piece = own.pieces[q];
            piece.plain = false;
            if (edge.crowdedByOwn)
                continue;
            const platform::CubicBezier& points = own.curves[own.ends[q].curveAt];
            const Point direction = points.derivativeAt(0.5);
            const double size = dot(direction, direction);
            const Point middle = points.pointAt(0.5);
            piece.plainOwn = size > 0 && std::isfinite(size) && clearOfAny(middle, before, clear) &&
                             clearOfAny(middle, after, clear);
            piece.plain = piece.plainOwn && !edge.crowded;
        }
        for (const NearStretch& stretch : edge.stretches)
            unmarkNear(stretch, own, first, own.pieces.size());
    }

    // markPlain for the pieces of a straight edge. Whether the edge lies between straight edges and what
    // their clearance needs are settled once for all its pieces.
    static void markPlainStraight(const Edge& edge, const Edge& before, const Edge& after, Pieces& own,
                                  std::size_t first, double clear) {
        const std::size_t count = own.pieces.size();
        if (edge.crowdedByOwn || before.shape.curved || after.shape.curved) {
            for (std::size_t q = first; q < count; ++q)
                own.pieces[q].plainOwn = own.pieces[q].plain = false;
            return;
        }
        const Clearance clearOfBefore(before, clear), clearOfAfter(after, clear);
        const bool crowded = edge.crowded;
        for (std::size_t q = first; q < count; ++q) {
            Candidate& piece = own.pieces[q];
            const Point start = own.ends[q].start, end = own.ends[q].end;
            const Point direction = end - start;
            const double size = dot(direction, direction);
            // The middle as segmentPointAt gives it for a straight piece.
            const Point middle = lerp(start, end, 0.5);
            piece.plainOwn =
                size > 0 && std::isfinite(size) && clearOfBefore.holds(middle) && clearOfAfter.holds(middle);
            piece.plain = piece.plainOwn && !crowded;
        }
    }

    // Unmarks the plain pieces (begin to end, of one curve) that the stretch reaches, but for those beside
    // its crossing whose middle it leaves clear: the probes of those see the one crossing between them.
    static void unmarkNear(const NearStretch& stretch, Pieces& own, std::size_t begin, std::size_t end) {
        for (std::size_t q = firstEndingFrom(own, begin, end, stretch.lo); q < end; ++q) {
            Candidate& piece = own.pieces[q];
            const double from = q == begin ? 0 : own.ends[q - 1].to;
            if (from > stretch.hi)
                break;
            const std::size_t splitBefore = q == begin ? kNoSplit : own.pieces[q - 1].splitAt();
            const double middle = (from + own.ends[q].to) / 2;
            const bool clearBeside =
                stretch.split != kNoSplit && ((piece.splitAt() == stretch.split && middle < stretch.lo) ||
                                              (splitBefore == stretch.split && stretch.hi < middle));
            if (!clearBeside)
                piece.plain = false;
        }
    }

    // Whether p lies at least clear from the edge: from a straight one as clearOf tells, from a curve when it
    // lies twice as far from the box of its control points.
    static bool clearOfAny(Point p, const Edge& edge, double clear) {
        if (!edge.shape.curved)
            return clearOf(p, edge, clear);
        const platform::CubicBezier& c = edge.shape.points;
        const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}),
                     x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
        const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}),
                     y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
        const double outX = std::max({x0 - p.x, 0.0, p.x - x1}), outY = std::max({y0 - p.y, 0.0, p.y - y1});
        return outX * outX + outY * outY >= 4 * clear * clear;
    }

    // Whether points lie at least clear from a straight edge. A point twice as far from the box of the
    // edge's ends is clear however the nearest point's rounding falls: that rounding is far below the probes.
    // The box is found once for the many pieces asked about.
    struct Clearance {
        Point a, b;
        double x0, x1, y0, y1;
        double clear;
        // The box widened by twice clear: a point beyond it along either axis is that far from the box, which
        // the test below would find clear too, or else find the point clear by the nearest point: rounding
        // cannot bring a point so far within clear of the edge.
        double farX0, farX1, farY0, farY1;

        Clearance(const Edge& edge, double clear)
            : a(edge.shape.points.p0), b(edge.shape.points.p3), x0(std::min(a.x, b.x)),
              x1(std::max(a.x, b.x)), y0(std::min(a.y, b.y)), y1(std::max(a.y, b.y)), clear(clear),
              farX0(x0 - 2 * clear), farX1(x1 + 2 * clear), farY0(y0 - 2 * clear), farY1(y1 + 2 * clear) {}

        // Always inlined: it is asked twice for every straight piece, and a call cost as much as its quick
        // test.
        [[gnu::always_inline]] bool holds(Point p) const {
            if (p.x < farX0 || p.x > farX1 || p.y < farY0 || p.y > farY1)
                return true;
            const double outX = std::max(std::max(x0 - p.x, 0.0), p.x - x1);
            const double outY = std::max(std::max(y0 - p.y, 0.0), p.y - y1);
            if (outX * outX + outY * outY >= 4 * clear * clear)
                return true;
            const Point d = p - platform::nearestPointOnSegment(p, a, b);
            return dot(d, d) >= clear * clear;
        }
    };
    static bool clearOf(Point p, const Edge& edge, double clear) { return Clearance(edge, clear).holds(p); }

    // The sides of a probed piece, placed once for both outlines' walks. Always inlined: where outlines
    // crowd each other (shared edges) most pieces are probed, and as a call it cost more than a straight
    // piece's sides.
    [[gnu::always_inline]] Sides sidesOfPiece(std::size_t q, Pieces& own) {
        Candidate& piece = own.pieces[q];
        if (piece.sidesAt != kNoSides)
            return placedSides[piece.sidesAt];
        // A straight piece's sides are found from its ends, which are all it keeps.
        const Sides sides = piece.curved ? sidesOf(own.curves[own.ends[q].curveAt], true, margins.probe)
                                         : straightSides(own.ends[q].start, own.ends[q].end, margins.probe);
        if (placedSides.size() < kNoSides) {
            piece.sidesAt = static_cast<std::uint32_t>(placedSides.size());
            placedSides.push_back(sides);
        }
        return sides;
    }

    // The first of the pieces begin to end (of one edge, ending at rising fractions) that does not end before
    // fraction f, or end. Most edges have a piece or two, which are looked at in turn.
    static std::size_t firstEndingFrom(const Pieces& own, std::size_t begin, std::size_t end, double f) {
        constexpr std::size_t kFewPieces = 8;
        if (end - begin > kFewPieces) {
            const auto from = own.ends.begin();
            return static_cast<std::size_t>(
                std::lower_bound(from + static_cast<std::ptrdiff_t>(begin),
                                 from + static_cast<std::ptrdiff_t>(end), f,
                                 [](const PieceEnds& piece, double t) { return piece.to < t; }) -
                from);
        }
        while (begin < end && own.ends[begin].to < f)
            ++begin;
        return begin;
    }

    // The other outline's plain piece that ends where this edge's crossing of the given split lies, when the
    // piece after it there is plain too; kNoPiece otherwise.
    static std::uint32_t partnerAt(const Edge& edge, const SplitTable& splits, std::size_t split,
                                   const Pieces& other) {
        if (split == kNoSplit)
            return kNoPiece;
        const Partner partner = splits.of(edge)[split].partner;
        if (partner.edge == kNoEdge)
            return kNoPiece;
        // Its last piece ends at no crossing.
        const std::size_t last = other.firstOfEdge[partner.edge + 1] - 1;
        const std::size_t q = firstEndingFrom(other, other.firstOfEdge[partner.edge], last, partner.fraction);
        if (q == last || other.ends[q].to != partner.fraction)
            return kNoPiece;
        return other.pieces[q].plain && other.pieces[q + 1].plain && q < kNoPiece
                   ? static_cast<std::uint32_t>(q)
                   : kNoPiece;
    }

    // Chooses the pieces that are probed: in the own outline, every piece that is not plain there or
    // follows one that is not; in the other, every piece that is not plain or follows one that is not, and a
    // plain piece after a crossing whose other side cannot be told. On a subpath where no piece is probed in
    // one outline, its first piece is. The sides of the pieces probed in their own outline go to ownProbes
    // as they are chosen, in the order of the pieces.
    void chooseProbed(const std::vector<Edge>& edges, const SplitTable& splits, Pieces& own,
                      const Pieces& other, std::vector<Point>& ownProbes) {
        for (std::size_t s = 0; s + 1 < own.subpathStarts.size(); ++s) {
            const std::size_t begin = own.subpathStarts[s], end = own.subpathStarts[s + 1];
            bool anyOwn = false, anyOther = false;
            for (std::size_t k = begin; k < end; ++k) {
                Candidate& piece = own.pieces[k];
                const Candidate& before = own.pieces[k == begin ? end - 1 : k - 1];
                piece.probedOwn = !piece.plainOwn || !before.plainOwn;
                if (piece.probedOwn)
                    addOwnSides(k, own, ownProbes);
                const bool told = piece.plain && before.plain;
                piece.partner = kNoPiece;
                if (told && before.edgeIndex == piece.edgeIndex)
                    piece.partner = partnerAt(edges[piece.edgeIndex], splits, before.splitAt(), other);
                piece.probedOther =
                    !told || (before.edgeIndex == piece.edgeIndex && piece.partner == kNoPiece);
                anyOwn = anyOwn || piece.probedOwn;
                anyOther = anyOther || piece.probedOther;
            }
            // No other piece of the subpath added its sides, so the first one's still come in order.
            if (!anyOwn && end > begin) {
                own.pieces[begin].probedOwn = true;
                addOwnSides(begin, own, ownProbes);
            }
            if (!anyOther && end > begin)
                own.pieces[begin].probedOther = true;
        }
    }

    // The sides of a piece probed in its own outline, which also tell whether it has a direction.
    void addOwnSides(std::size_t q, Pieces& own, std::vector<Point>& into) {
        const Sides sides = sidesOfPiece(q, own);
        own.pieces[q].directed = sides.valid;
        if (sides.valid) {
            into.push_back(sides.left);
            into.push_back(sides.right);
        }
    }

    // The answers of the own outline for the probed pieces; the others have the sides of the piece before.
    static void takeOwn(Pieces& own, std::span<const bool> inOwn) {
        std::size_t k = 0;
        walkSubpaths(
            own, [](const Candidate& piece) { return piece.probedOwn; },
            [&](Candidate& piece) {
                piece.ownLeft = piece.directed && inOwn[k];
                piece.ownRight = piece.directed && inOwn[k + 1];
                k += piece.directed ? 2 : 0;
                return std::pair{piece.ownLeft, piece.ownRight};
            },
            [](Candidate& piece, std::pair<bool, bool> before) {
                piece.ownLeft = before.first, piece.ownRight = before.second;
                return before;
            });
    }

    // Whether the piece bounds its own outline, its inside on one side only.
    static bool bounding(const Candidate& piece) { return piece.directed && piece.ownLeft != piece.ownRight; }

    // What the other outline must answer for each probed piece: the inside side (first path) or both sides
    // (second) of a piece that bounds its own outline; else the middle (of an open or degenerate outline,
    // which has no inside of its own).
    void addOtherProbes(Pieces& own, bool fromFirst) {
        for (std::size_t q = 0, count = own.pieces.size(); q < count; ++q) {
            Candidate& piece = own.pieces[q];
            const bool twoSides = bounding(piece) && !fromFirst;
            piece.twoOther = twoSides;
            if (!piece.probedOther)
                continue;
            const Sides sides = sidesOfPiece(q, own);
            if (twoSides) {
                probes.push_back(sides.left);
                probes.push_back(sides.right);
            } else if (bounding(piece)) {
                probes.push_back(piece.ownLeft ? sides.left : sides.right);
            } else {
                probes.push_back(sides.middle);
            }
        }
    }

    // The answers of the other outline for the pieces probed in it, one or two each; the others are told
    // from the piece before, turned where a crossing with a piece of the other's boundary parts them. The
    // other outline's own sides must be known.
    static void takeOther(Pieces& own, std::span<const bool> inOther, const Pieces& other) {
        std::size_t k = 0;
        walkSubpaths(
            own, [](const Candidate& piece) { return piece.probedOther; },
            [&](Candidate& piece) {
                piece.inOther[0] = inOther[k++];
                if (piece.twoOther)
                    piece.inOther[1] = inOther[k++];
                return piece.inOther;
            },
            [&other](Candidate& piece, std::array<bool, 2> before) {
                const bool turns = piece.partner != kNoPiece && bounding(other.pieces[piece.partner]);
                piece.inOther = {before[0] != turns, before[1] != turns};
                return piece.inOther;
            });
    }

    // Adds the pieces whose probes the other outline answered as the common region needs. A piece of no
    // length (an edge of no length in the input) bounds nothing, nor does one with its own outline's inside
    // on both sides (a subpath inside another that turns the same way, under the nonzero rule).
    void keepBounding(const std::vector<Edge>& edges, const Pieces& own,
                      std::vector<SegmentShape>& out) const {
        for (std::size_t q = 0, count = own.pieces.size(); q < count; ++q) {
            const Candidate& piece = own.pieces[q];
            if (piece.inOther[0] && (!piece.twoOther || piece.inOther[1]) &&
                !(piece.ownLeft && piece.ownRight) &&
                !pointLike(pointsOf(q, own), piece.curved, margins.reach))
                out.push_back(shapeOf(q, own, edges));
        }
    }

    // The pieces between each edge's crossings, each edge's marked plain or not as soon as they are made.
    void collectPieces(const std::vector<Edge>& edges, const SplitTable& splits, Pieces& into) {
        std::vector<Candidate>& pieces = into.pieces;
        pieces.clear();
        into.ends.clear();
        into.curves.clear();
        into.firstOfEdge.clear();
        into.subpathStarts.clear();
        // A piece for each edge and one more for each split.
        const std::size_t count = edges.size() + splits.size();
        pieces.reserve(count);
        into.ends.reserve(count);
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const Edge& edge = edges[i];
            into.firstOfEdge.push_back(pieces.size());
            if (i == 0 || edge.previous != i - 1)
                into.subpathStarts.push_back(pieces.size());
            const bool cut = edge.splitCount > 0;
            if (cut)
                crossingCuts(edge, splits.of(edge), margins.reach, order, cuts);
            if ((!cut || cuts.empty()) && edge.shape.curved)
                addCurvedPiece(into, edge.shape.points, 1, kNoSplit, i, true);
            else if (!cut || cuts.empty())
                addPiece(into, {edge.shape.points.p0, edge.shape.points.p3}, kNoSplit, i, true);
            else if (edge.shape.curved)
                addCurvedPieces(into, edge.shape.points, i);
            else
                addStraightPieces(into, edge.shape.points.p0, edge.shape.points.p3, i);
            markPlain(edges, i, into, into.firstOfEdge.back());
        }
        into.firstOfEdge.push_back(pieces.size());
        into.subpathStarts.push_back(pieces.size());
    }

    // Adds a piece of edge edgeIndex that lies at ends, at the cut of split splitAt (kNoSplit at the edge's
    // end).
    static Candidate& addPiece(Pieces& into, const PieceEnds& ends, std::size_t splitAt,
                               std::size_t edgeIndex, bool whole) {
        into.ends.push_back(ends);
        Candidate& piece = into.pieces.emplace_back();
        // A split index always fits: an edge has far fewer crossings.
        piece.cutSplit = splitAt == kNoSplit ? kNoCut : static_cast<std::uint32_t>(splitAt);
        piece.edgeIndex = static_cast<std::uint32_t>(edgeIndex);
        piece.whole = whole;
        return piece;
    }

    // Adds a curved piece, that ends at fraction to of its edge, and its points.
    static void addCurvedPiece(Pieces& into, const platform::CubicBezier& points, double to,
                               std::size_t splitAt, std::size_t edgeIndex, bool whole) {
        const auto curveAt = static_cast<std::uint32_t>(into.curves.size());
        addPiece(into, {points.p0, points.p3, to, curveAt}, splitAt, edgeIndex, whole).curved = true;
        into.curves.push_back(points);
    }

    // Cut as segmentPieces cuts a straight segment, at the evaluated points. Only the ends of a straight
    // piece are ever read.
    void addStraightPieces(Pieces& into, Point from, Point to, std::size_t edgeIndex) const {
        for (const Cut& cut : cuts) {
            const Point joint = lerp(from, to, cut.parameter);
            addPiece(into, {from, joint, cut.at}, cut.split, edgeIndex, false);
            from = joint;
        }
        addPiece(into, {from, to}, kNoSplit, edgeIndex, false);
    }

    void addCurvedPieces(Pieces& into, platform::CubicBezier remainder, std::size_t edgeIndex) const {
        for (const Cut& cut : cuts) {
            const auto [head, tail] = segmentPieces(remainder, true, cut.parameter);
            addCurvedPiece(into, head, cut.at, cut.split, edgeIndex, false);
            remainder = tail;
        }
        addCurvedPiece(into, remainder, 1, kNoSplit, edgeIndex, false);
    }

    // The points of a piece. A straight piece that was cut is drawn as a line from end to end and its
    // controls are never read, so they are left at its ends.
    static platform::CubicBezier pointsOf(std::size_t q, const Pieces& own) {
        const Candidate& piece = own.pieces[q];
        const PieceEnds& ends = own.ends[q];
        return piece.curved ? own.curves[ends.curveAt]
                            : platform::CubicBezier{ends.start, ends.start, ends.end, ends.end};
    }

    // An edge that was not cut stays itself; a piece is made as divideAtFraction makes its pieces. No edge is
    // a move, which draws nothing, so neither is a piece.
    static SegmentShape shapeOf(std::size_t q, const Pieces& own, const std::vector<Edge>& edges) {
        const Candidate& piece = own.pieces[q];
        if (piece.whole)
            return edges[piece.edgeIndex].shape;
        SegmentShape shape;
        shape.points = pointsOf(q, own);
        shape.curved = piece.curved;
        shape.valid = true;
        return shape;
    }

    Region* first = nullptr;
    Region* second = nullptr;
    Margins margins{};
    std::vector<std::size_t> order;
    std::vector<Cut> cuts;
    Pieces a;
    Pieces b;
    std::vector<Point> firstProbes;
    std::vector<Point> probes;
    std::vector<Sides> placedSides;
    Answers answersA;
    Answers answersB;
    Answers answersC;
};

// Whether the boxes are so many and so wide that a sweep over x would find tens of them open at each step,
// as along the teeth of a comb or a star: more open, on the whole, than this.
constexpr double kOpenInSweep = 16;

bool crowdedAlongX(std::span<const Rect> boxes) {
    if (boxes.empty())
        return false;
    double widths = 0, x0 = INFINITY, x1 = -INFINITY;
    for (const Rect& box : boxes) {
        widths += platform::width(box);
        x0 = std::min(x0, platform::minX(box)), x1 = std::max(x1, platform::maxX(box));
    }
    return widths > kOpenInSweep * (x1 - x0);
}

// The edges of one outline in a tree over their runs along the outline, each node boxed twice: along the
// axes, as the sweep boxes them, and turned along the run from its first point to its last. The pairs of
// edges that come near each other are found by descending both sides of every pair of nodes whose boxes
// meet. Long thin edges side by side, as the teeth of a comb or a star, have axis boxes that meet tens of
// others; their turned boxes part runs of them at once, so the pairs tried grow with the edges rather than
// with the square of them.
class EdgeTree {
public:
    // Calls visit(i, j), i < j, for every pair of edges whose boxes meet within margin, but for pairs of
    // straight edges that lie at least twice margin apart. The outline's points must all be finite.
    template <class Visit>
    void forEachNearPair(const std::vector<Edge>& edges, double margin, Visit&& visit) {
        nodes.clear();
        if (edges.size() < 2)
            return;
        nodes.reserve(2 * edges.size());
        build(edges, 0, edges.size());
        pairsWithin(0, margin, visit);
    }

private:
    struct Node {
        // The sides of the edges' boxes, as the sweep reads them.
        double x0, y0, x1, y1;
        // The turned box: its extent along axis u and along the normal v.
        Point u, v;
        double u0, u1, v0, v1;
        std::size_t lo, hi;
        std::size_t first, second; // the children; first is 0 for a leaf, since the root is no child
        bool straight;             // every edge of the run straight
    };

    // The node of edges lo to hi and those below it. A leaf's boxes hold its edge; a node's hold its
    // children's boxes, which is quicker to find than the boxes of all its edges and hardly larger.
    std::size_t build(const std::vector<Edge>& edges, std::size_t lo, std::size_t hi) {
        const std::size_t index = nodes.size();
        nodes.emplace_back();
        Node node{};
        node.lo = lo, node.hi = hi;
        const Point run = edges[hi - 1].shape.points.p3 - edges[lo].shape.points.p0;
        const double runLength = quickLength(run);
        node.u = runLength > 0 && std::isfinite(runLength) ? run / runLength : Point{1, 0};
        node.v = {-node.u.y, node.u.x};
        node.u0 = node.v0 = node.x0 = node.y0 = INFINITY;
        node.u1 = node.v1 = node.x1 = node.y1 = -INFINITY;
        const auto hold = [&node](Point p) {
            const double along = dot(p, node.u), across = dot(p, node.v);
            node.u0 = std::min(node.u0, along), node.u1 = std::max(node.u1, along);
            node.v0 = std::min(node.v0, across), node.v1 = std::max(node.v1, across);
        };
        const auto holdBox = [&node](double x0, double y0, double x1, double y1) {
            node.x0 = std::min(node.x0, x0), node.x1 = std::max(node.x1, x1);
            node.y0 = std::min(node.y0, y0), node.y1 = std::max(node.y1, y1);
        };
        if (hi - lo == 1) {
            const Edge& edge = edges[lo];
            const platform::CubicBezier& c = edge.shape.points;
            holdBox(platform::minX(edge.bounds), platform::minY(edge.bounds), platform::maxX(edge.bounds),
                    platform::maxY(edge.bounds));
            node.straight = !edge.shape.curved;
            hold(c.p0), hold(c.p3);
            // A straight edge lies between its ends, whatever its controls.
            if (edge.shape.curved)
                hold(c.p1), hold(c.p2);
        } else {
            const std::size_t middle = lo + (hi - lo) / 2;
            node.first = build(edges, lo, middle);
            node.second = build(edges, middle, hi);
            node.straight = true;
            for (const std::size_t child : {node.first, node.second}) {
                const Node& n = nodes[child];
                holdBox(n.x0, n.y0, n.x1, n.y1);
                node.straight = node.straight && n.straight;
                for (const double along : {n.u0, n.u1}) {
                    for (const double across : {n.v0, n.v1})
                        hold(n.u * along + n.v * across);
                }
            }
        }
        nodes[index] = node;
        return index;
    }

    // The extent of node's turned box along the unit direction w.
    static std::pair<double, double> extentAlong(const Node& n, Point w) {
        const Point centre = n.u * ((n.u0 + n.u1) / 2) + n.v * ((n.v0 + n.v1) / 2);
        const double half =
            (n.u1 - n.u0) / 2 * std::fabs(dot(n.u, w)) + (n.v1 - n.v0) / 2 * std::fabs(dot(n.v, w));
        return {dot(centre, w) - half, dot(centre, w) + half};
    }

    // Whether the turned boxes lie at least twice margin apart across one of their axes, with room for the
    // rounding of the projections.
    static bool turnedApart(const Node& a, const Node& b, double margin) {
        for (const Point w : {a.u, a.v, b.u, b.v}) {
            const auto [lowA, highA] = extentAlong(a, w);
            const auto [lowB, highB] = extentAlong(b, w);
            const double rounding = kProjectionRounding *
                                    (std::fabs(lowA) + std::fabs(highA) + std::fabs(lowB) + std::fabs(highB));
            if (std::max(lowB - highA, lowA - highB) >= 2 * margin + rounding)
                return true;
        }
        return false;
    }

    template <class Visit> void pairsWithin(std::size_t index, double margin, Visit& visit) {
        const Node& n = nodes[index];
        if (n.first == 0)
            return;
        pairsWithin(n.first, margin, visit);
        pairsWithin(n.second, margin, visit);
        pairsBetween(n.first, n.second, margin, visit);
    }

    template <class Visit> void pairsBetween(std::size_t ia, std::size_t ib, double margin, Visit& visit) {
        const Node& a = nodes[ia];
        const Node& b = nodes[ib];
        const bool boxesMeet =
            a.x0 <= b.x1 + margin && b.x0 <= a.x1 + margin && a.y0 <= b.y1 + margin && b.y0 <= a.y1 + margin;
        if (!boxesMeet)
            return;
        // Two edges are tried as the sweep would try them; the turned boxes pay off for runs of edges.
        if (a.first == 0 && b.first == 0) {
            visit(std::min(a.lo, b.lo), std::max(a.lo, b.lo));
            return;
        }
        if (a.straight && b.straight && turnedApart(a, b, margin))
            return;
        if (b.first == 0 || (a.first != 0 && a.hi - a.lo >= b.hi - b.lo)) {
            pairsBetween(a.first, ib, margin, visit);
            pairsBetween(a.second, ib, margin, visit);
        } else {
            pairsBetween(ia, b.first, margin, visit);
            pairsBetween(ia, b.second, margin, visit);
        }
    }

    // Far above the rounding of a projection, relative to the sizes projected.
    static constexpr double kProjectionRounding = 1e-9;

    std::vector<Node> nodes;
};

enum class Placement { inside, outside, mixed };

// Where the outline of inner lies against outer, judged by the middles of its segments that are off
// outer's outline; an outline lying wholly on outer's counts as inside. Mixed means the two cross
// somewhere the crossing search could not resolve.
Placement placementOf(const std::vector<Edge>& inner, Region& outer, double probe, std::vector<Point>& probes,
                      Answers& answers) {
    // The three probes of every edge, asked in one walk along the outer outline.
    probes.clear();
    for (const Edge& edge : inner) {
        const Sides sides = sidesOf(edge.shape, probe);
        probes.push_back(sides.valid ? sides.left : sides.middle);
        probes.push_back(sides.valid ? sides.right : sides.middle);
        probes.push_back(sides.middle);
    }
    const std::span<bool> inside = answers.of(probes.size());
    outer.containsAll(probes, inside);
    bool anyInside = false, anyOutside = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // An edge whose sides differ lies on the outer outline and says nothing.
        if (inside[3 * i] != inside[3 * i + 1])
            continue;
        (inside[3 * i + 2] ? anyInside : anyOutside) = true;
    }
    if (anyInside && anyOutside)
        return Placement::mixed;
    return anyOutside ? Placement::outside : Placement::inside;
}

Ref<BezierPath> copyOf(const BezierPath& path) {
    Ref<BezierPath> result = BezierPath::path();
    copyFromPath(*result, path, {0, 0});
    return result;
}

// The buffers of one boolean operation, kept per thread between operations.
struct Workspace {
    std::vector<Edge> edgesA, edgesB;
    CrossingRecords records;
    std::vector<Rect> boxes;
    std::vector<Watched> watched;
    BoxSweepScratch sweep;
    EdgeTree tree;
    Region::Scratch regionA, regionB;
    std::vector<Point> probes;
    Answers answers;
    PieceSorter sorter;
    std::vector<SegmentShape> kept;
    // Held apart, since a spec is not moved; a new one for every operation would cost an allocation.
    std::unique_ptr<VLDIntersectionSpec> crossings = std::make_unique<VLDIntersectionSpec>();

    // The workspace, emptied first when an operation on very large paths left it holding much memory.
    Workspace& trimmed() {
        if (edgesA.capacity() + edgesB.capacity() > kKeptEdges)
            *this = Workspace{};
        return *this;
    }
};

// What the chaining needs of a piece, for segment objects and for shapes.
struct SegmentAccess {
    static Point start(const Ref<VLDBezSegment>& s) { return s->start(); }
    static Point end(const Ref<VLDBezSegment>& s) { return s->end(); }
    static bool curved(const Ref<VLDBezSegment>& s) { return s->curved(); }
    static void reverse(Ref<VLDBezSegment>& s) { s->reverseSegment(); }
    static void append(const Ref<VLDBezSegment>& s, BezierPath& path) { s->appendToPath(path); }
};
struct ShapeAccess {
    static Point start(const SegmentShape& s) { return s.points.p0; }
    static Point end(const SegmentShape& s) { return s.points.p3; }
    static bool curved(const SegmentShape& s) { return s.curved; }
    static void reverse(SegmentShape& s) { s.points = s.points.reversed(); }
    static void append(const SegmentShape& s, BezierPath& path) { appendShapeToPath(s, path); }
};

// A found end of a piece, and how far it lies from the point asked about.
struct FoundEnd {
    std::size_t piece;
    bool atEnd;
    double distance;
};

// Whether an end at distance d comes before the best so far. Ties go as a walk along the list in order
// would decide them: the earlier piece, and of one piece its start.
bool endBefore(double d, std::size_t piece, bool atEnd, const FoundEnd& best) {
    if (d != best.distance)
        return d < best.distance;
    return piece != best.piece ? piece < best.piece : (!atEnd && best.atEnd);
}

// The ends of pieces in a tree of boxes, so that the nearest end is found by looking at the few boxes near
// the point rather than at every piece.
class EndTree {
public:
    using Found = FoundEnd;

    // Starts again with the ends of these pieces (start and end of each piece in turn), keeping the
    // buffers; the pieces marked gone are out already.
    void reset(std::span<const Point> points, std::span<const char> gone) {
        ends_.clear(), nodes.clear();
        positionOf.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            ends_.push_back({points[k], k / 2, k % 2 == 1, true});
        build(0, ends_.size());
        for (std::size_t k = 0; k < ends_.size(); ++k)
            positionOf[2 * ends_[k].piece + (ends_[k].atEnd ? 1 : 0)] = k;
        for (std::size_t piece = 0; piece < gone.size(); ++piece) {
            if (gone[piece])
                remove(piece);
        }
    }

    // Takes the piece out: neither of its ends is found again.
    void remove(std::size_t piece) {
        for (const std::size_t k : {positionOf[2 * piece], positionOf[2 * piece + 1]}) {
            ends_[k].alive = false;
            std::size_t node = 0;
            while (true) {
                --nodes[node].alive;
                if (nodes[node].first == kLeaf)
                    break;
                node = k < nodes[nodes[node].first].hi ? nodes[node].first : nodes[node].first + 1;
            }
        }
    }

    // The end nearest to p, when any distance can be told.
    bool nearest(Point p, Found& best) const {
        best = {0, false, std::numeric_limits<double>::infinity()};
        bool any = false;
        search(0, p, best, any);
        return any;
    }

private:
    static constexpr std::size_t kLeafSize = 8;
    static constexpr std::size_t kLeaf = 0;

    struct End {
        Point p;
        std::size_t piece;
        bool atEnd;
        bool alive;
    };
    // A box of ends[lo, hi); its children are nodes first and first + 1 (first is kLeaf for a leaf, since
    // the root is never a child).
    struct Node {
        double x0, y0, x1, y1;
        std::size_t lo, hi;
        std::size_t first;
        std::size_t alive;
    };

    void build(std::size_t lo, std::size_t hi) {
        const std::size_t index = nodes.size();
        nodes.push_back({INFINITY, INFINITY, -INFINITY, -INFINITY, lo, hi, kLeaf, hi - lo});
        buildBelow(index);
    }

    void buildBelow(std::size_t index) {
        const std::size_t lo = nodes[index].lo, hi = nodes[index].hi;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (std::size_t k = lo; k < hi; ++k) {
            const Point p = ends_[k].p;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        nodes[index].x0 = x0, nodes[index].y0 = y0, nodes[index].x1 = x1, nodes[index].y1 = y1;
        if (hi - lo <= kLeafSize)
            return;
        const std::size_t middle = lo + (hi - lo) / 2;
        const bool alongX = !(y1 - y0 > x1 - x0);
        std::nth_element(
            ends_.begin() + static_cast<std::ptrdiff_t>(lo),
            ends_.begin() + static_cast<std::ptrdiff_t>(middle),
            ends_.begin() + static_cast<std::ptrdiff_t>(hi),
            [alongX](const End& a, const End& b) { return alongX ? a.p.x < b.p.x : a.p.y < b.p.y; });
        const std::size_t first = nodes.size();
        nodes[index].first = first;
        nodes.push_back({0, 0, 0, 0, lo, middle, kLeaf, middle - lo});
        nodes.push_back({0, 0, 0, 0, middle, hi, kLeaf, hi - middle});
        buildBelow(first);
        buildBelow(first + 1);
    }

    // The square of the least distance from p to the node's box (0 inside).
    static double squaredReachOf(const Node& n, Point p) {
        const double dx = std::max({n.x0 - p.x, 0.0, p.x - n.x1}),
                     dy = std::max({n.y0 - p.y, 0.0, p.y - n.y1});
        return dx * dx + dy * dy;
    }

    void search(std::size_t index, Point p, Found& best, bool& any) const {
        const Node& n = nodes[index];
        // A box farther than the best so far holds nothing nearer; one as far may hold an earlier piece.
        if (n.alive == 0 || squaredReachOf(n, p) > best.distance * best.distance * (1 + kBoxRounding))
            return;
        if (n.first == kLeaf) {
            for (std::size_t k = n.lo; k < n.hi; ++k) {
                const End& e = ends_[k];
                if (!e.alive)
                    continue;
                const double d = distanceOf(p, e.p);
                if (!(d == d))
                    continue;
                if (!any || endBefore(d, e.piece, e.atEnd, best))
                    best = {e.piece, e.atEnd, d}, any = true;
            }
            return;
        }
        const std::size_t a = n.first, b = n.first + 1;
        const bool aFirst = squaredReachOf(nodes[a], p) <= squaredReachOf(nodes[b], p);
        search(aFirst ? a : b, p, best, any);
        search(aFirst ? b : a, p, best, any);
    }

    // A box's distance is computed another way than a point's, so its square may come out this much larger.
    static constexpr double kBoxRounding = 1e-12;

    std::vector<End> ends_;
    std::vector<std::size_t> positionOf;
    std::vector<Node> nodes;
};

// The ends of pieces in square cells, about one end to a cell, hashed by cell. The nearest end is looked
// for in rings of cells around the point; most pieces go on from an end at or next to their own end,
// found here in a few steps. Only when the rings near the point hold nothing within the chaining's reach
// (the start of a new subpath) is the tree asked.
class EndGrid {
public:
    // Starts again with these ends, keeping the buffers; false when the ends are too spread out for cells.
    bool reset(std::span<const Point> points) {
        if (points.empty())
            return false;
        // About one end to a cell if the ends were spread over their box; the ends of pieces along outlines
        // crowd along lines, so the cells are no larger than a quarter of a piece's length: a cell then holds
        // little more than the ends that meet there. The box and the lengths are found in one pass.
        double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        const auto hold = [&](Point p) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        };
        double along = 0;
        for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
            hold(points[k]), hold(points[k + 1]);
            along += std::fabs(points[k + 1].x - points[k].x) + std::fabs(points[k + 1].y - points[k].y);
        }
        // The ends come two to a piece.
        if (points.size() % 2 != 0)
            hold(points.back());
        along /= static_cast<double>(points.size() / 2);
        const double spread = std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(points.size()));
        const double side = along > 0 ? std::min(spread, along / 4) : spread;
        const double wanted = std::max(
            {side, (x1 - x0) / kMaxCellsAcross, (y1 - y0) / kMaxCellsAcross, kWeldChainReach / 4096});
        if (!std::isfinite(wanted))
            return false;
        // A power of two, so that the cell of a coordinate is found without rounding.
        cell = std::exp2(std::ceil(std::log2(wanted)));
        inverse = 1 / cell;
        // Slots for twice as many cells as there are ends meeting in pairs, as the ends of pieces chained
        // into outlines mostly do; when more cells are taken than half the slots, the ends go into a table
        // twice as large, so that a look-up still meets an empty slot soon.
        std::size_t size = 16;
        while (size < points.size())
            size *= 2;
        // Every end's link is written before any is read.
        next.resize(points.size());
        while (true) {
            const Fill fill = fillSlots(points, size);
            if (fill == Fill::notCells)
                return false;
            if (fill == Fill::done)
                break;
            size *= 2;
        }
        return true;
    }

    // The nearest end closer to p than the chaining's reach, of the pieces not gone; false when the rings
    // of cells near p hold none. known is the place of the end that should lie at p: when it does, the ends
    // of its cell are reached from it, without looking for the cell in the table.
    bool nearestWithin(Point p, std::size_t known, std::span<const Point> points, std::span<const char> gone,
                       FoundEnd& best) const {
        const auto found = cellOf(p);
        if (!found)
            return false;
        const std::pair<std::int64_t, std::int64_t> at = *found;
        const std::uint32_t first = known < next.size() && points[known] == p
                                        ? static_cast<std::uint32_t>(known)
                                        : firstEndIn(keyOf(at.first, at.second));
        // How far p lies inside its own cell.
        const double left = p.x - static_cast<double>(at.first) * cell,
                     top = p.y - static_cast<double>(at.second) * cell;
        const double inside = std::max(0.0, std::min({left, cell - left, top, cell - top}));
        bool any = false;
        visitFrom(first, p, points, gone, best, any);
        for (std::int64_t ring = 0; ring <= kRings; ++ring) {
            // The ring's cells; its own cell, the first ring, is visited already.
            for (std::int64_t dx = -ring; ring > 0 && dx <= ring; ++dx) {
                const bool edgeColumn = dx == -ring || dx == ring;
                for (std::int64_t dy = -ring; dy <= ring; dy += edgeColumn ? 1 : 2 * ring)
                    visitFrom(firstEndIn(keyOf(at.first + dx, at.second + dy)), p, points, gone, best, any);
            }
            // Every end in a farther ring lies at least this far away.
            const double beyond = (static_cast<double>(ring) * cell + inside) * (1 - 1e-12);
            if (any && best.distance < beyond)
                return true;
            if (beyond >= kWeldChainReach)
                return false;
        }
        return false;
    }

private:
    static constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Cells are numbered within this many either side of the origin, and a row holds at most this many.
    static constexpr double kCellRange = 1 << 30;
    static constexpr double kMaxCellsAcross = 1 << 20;
    // The rings of cells looked at around a point before the tree is asked.
    static constexpr std::int64_t kRings = 3;

    // Looks at the ends of one cell, from any of them round its ring.
    void visitFrom(std::uint32_t first, Point p, std::span<const Point> points, std::span<const char> gone,
                   FoundEnd& best, bool& any) const {
        if (first == kNone)
            return;
        std::uint32_t k = first;
        do {
            const std::size_t piece = k / 2;
            if (!gone[piece]) {
                const double d = distanceOf(p, points[k]);
                if (d < kWeldChainReach && (!any || endBefore(d, piece, k % 2 == 1, best)))
                    best = {piece, k % 2 == 1, d}, any = true;
            }
            k = next[k];
        } while (k != first);
    }

    std::optional<std::pair<std::int64_t, std::int64_t>> cellOf(Point p) const {
        // The cell's row and column, rounded down, numbered within kCellRange either side of the origin
        // (strictly); not numbers fall outside.
        const double x = p.x * inverse, y = p.y * inverse;
        if (!(x >= 1 - kCellRange && x < kCellRange && y >= 1 - kCellRange && y < kCellRange))
            return std::nullopt;
        const auto down = [](double v) {
            const auto whole = static_cast<std::int64_t>(v);
            return static_cast<double>(whole) > v ? whole - 1 : whole;
        };
        return std::pair{down(x), down(y)};
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x + (std::int64_t{1} << 31)) << 32) |
               static_cast<std::uint64_t>(y + (std::int64_t{1} << 31));
    }
    // The top bits of the product, which every bit of the key stirs: the low bits hang on the row alone.
    std::size_t firstSlot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }
    enum class Fill { done, crowded, notCells };
    // Puts the ends into a table of size slots.
    Fill fillSlots(std::span<const Point> points, std::size_t size) {
        mask = size - 1;
        shift = 64 - static_cast<int>(std::bit_width(mask));
        slots.assign(size, Slot{});
        std::size_t taken = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto at = cellOf(points[k]);
            if (!at)
                return Fill::notCells;
            Slot& slot = slots[slotFor(keyOf(at->first, at->second))];
            const auto end = static_cast<std::uint32_t>(k);
            if (slot.head != kNone) {
                next[end] = next[slot.head], next[slot.head] = end;
            } else {
                if (++taken > size / 2)
                    return Fill::crowded;
                slot.head = next[end] = end;
            }
        }
        return Fill::done;
    }
    // The key's slot, taken when it is new.
    std::size_t slotFor(std::uint64_t key) {
        std::size_t slot = firstSlot(key);
        while (slots[slot].key != key && slots[slot].key != kEmpty)
            slot = (slot + 1) & mask;
        slots[slot].key = key;
        return slot;
    }
    // The first end in the key's cell; kNone when none lies there.
    std::uint32_t firstEndIn(std::uint64_t key) const {
        for (std::size_t slot = firstSlot(key);; slot = (slot + 1) & mask) {
            if (slots[slot].key == key)
                return slots[slot].head;
            if (slots[slot].key == kEmpty)
                return kNone;
        }
    }

    double cell = 1;
    // 1 / cell, exactly: a coordinate times it is the coordinate over cell, rounded the same.
    double inverse = 1;
    std::size_t mask = 0;
    // 64 less the bits of a slot's number.
    int shift = 63;
    // A cell's key and its first end, side by side: a look-up reads one place.
    struct Slot {
        std::uint64_t key = kEmpty;
        std::uint32_t head = kNone;
    };
    std::vector<Slot> slots;
    // The ends of a cell in a ring: each links to the next, the last back to the first.
    std::vector<std::uint32_t> next;
};

// The ends of the pieces that the chaining has not taken yet. The nearest is looked for among the cells
// around the point first, and in the tree of boxes (made when first needed) when none lies within reach.
class NearestEnds {
public:
    using Found = FoundEnd;

    // Starts again with these pieces (start and end of each, in list order), keeping the buffers.
    template <class Access, class Piece> void reset(std::span<const Piece> pieces) {
        points.resize(2 * pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i)
            points[2 * i] = Access::start(pieces[i]), points[2 * i + 1] = Access::end(pieces[i]);
        gone.assign(pieces.size(), 0);
        remaining = pieces.size();
        firstAlive = 0;
        treeMade = false;
        scanned = pieces.size() <= kScannedPieces;
        gridUsable = !scanned && points.size() < kNone && grid.reset(points);
    }

    bool empty() const { return remaining == 0; }

    // Takes the piece out: neither of its ends is found again.
    void remove(std::size_t piece) {
        gone[piece] = 1;
        if (treeMade)
            tree.remove(piece);
        --remaining;
        while (firstAlive < gone.size() && gone[firstAlive])
            ++firstAlive;
    }

    // The end nearest to p; the first piece left, at its start, when no distance can be told. known is the
    // place of the end that should lie at p (2 × piece + 1 for a piece's end).
    Found nearest(Point p, std::size_t known) {
        if (scanned)
            return nearestOfAll(p);
        Found best{0, false, std::numeric_limits<double>::infinity()};
        if (gridUsable && grid.nearestWithin(p, known, points, gone, best))
            return best;
        if (!treeMade) {
            tree.reset(points, gone);
            treeMade = true;
        }
        if (!tree.nearest(p, best))
            best = {firstAlive, false, std::numeric_limits<double>::infinity()};
        return best;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Up to this many pieces, every end left is looked at: cheaper than filling the cells, which most
    // operations (a few pieces) would pay for a handful of questions.
    static constexpr std::size_t kScannedPieces = 16;

    // The end nearest to p of all left, as the cells and the tree tell it: ends at a distance that is not a
    // number are passed over, ties go to the earlier piece and to its start.
    Found nearestOfAll(Point p) const {
        Found best{firstAlive, false, std::numeric_limits<double>::infinity()};
        bool any = false;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const std::size_t piece = k / 2;
            if (gone[piece])
                continue;
            const double d = distanceOf(p, points[k]);
            if (d == d && (!any || endBefore(d, piece, k % 2 == 1, best)))
                best = {piece, k % 2 == 1, d}, any = true;
        }
        return best;
    }

    std::vector<Point> points;
    std::vector<char> gone;
    EndGrid grid;
    EndTree tree;
    bool scanned = false;
    bool gridUsable = false;
    bool treeMade = false;
    std::size_t remaining = 0;
    std::size_t firstAlive = 0;
};

// Chains the pieces, each next one the nearest by either end, into a path and empties the list. Flattened
// (see loadEdges).
template <class Access, class Piece>
[[gnu::flatten]] Ref<BezierPath> weld(std::vector<Piece>& pieces, bool* polygonResult, bool* trulyClosed) {
    bool polygon = true, closed = false;
    if (pieces.empty()) {
        if (polygonResult)
            *polygonResult = polygon;
        if (trulyClosed)
            *trulyClosed = closed;
        return nullptr;
    }
    Ref<BezierPath> path = BezierPath::path();
    // A move, one element per piece, a close and a move: the elements of one subpath; more subpaths grow
    // the path as they come.
    path->reserve(
        static_cast<int>(std::min<std::size_t>(pieces.size() + 3, std::numeric_limits<int>::max())));
    // Kept per thread between chainings, as the boolean operation keeps its buffers.
    thread_local NearestEnds left;
    left.reset<Access>(std::span<const Piece>(pieces));
    left.remove(0);
    path->moveTo(Access::start(pieces.front()));
    Point subpathStart = Access::start(pieces.front());
    bool firstSubpath = true;
    // The last piece chained, turned to run on from the one before. As the last of a subpath it waits: a
    // straight one that returns to the start is replaced by the close. Pieces are turned where they lie,
    // since each is chained once.
    std::size_t pending = 0;
    bool turned = false;
    if (Access::curved(pieces.front()))
        polygon = false;
    auto finishSubpath = [&] {
        const Piece& last = pieces[pending];
        if (distanceOf(Access::end(last), subpathStart) < kWeldChainReach && path->elementCount() > 1) {
            if (Access::curved(last))
                Access::append(last, *path);
            path->closePath();
            if (firstSubpath)
                closed = true;
        } else {
            Access::append(last, *path);
        }
    };
    while (!left.empty()) {
        // The pending piece's end as the ends were taken in: its start when it was turned.
        const NearestEnds::Found best =
            left.nearest(Access::end(pieces[pending]), 2 * pending + (turned ? 0 : 1));
        Piece& next = pieces[best.piece];
        left.remove(best.piece);
        if (best.distance >= kWeldChainReach) {
            polygon = false;
            finishSubpath();
            firstSubpath = false;
            path->moveTo(Access::start(next));
            subpathStart = Access::start(next);
        } else {
            Access::append(pieces[pending], *path);
            if (Access::curved(next))
                polygon = false;
            if (best.atEnd)
                Access::reverse(next);
        }
        pending = best.piece;
        turned = best.atEnd && best.distance < kWeldChainReach;
    }
    finishSubpath();
    pieces.clear();
    if (polygonResult)
        *polygonResult = polygon;
    if (trulyClosed)
        *trulyClosed = closed;
    return path;
}

} // namespace

void bezUnionSortSegments(const std::vector<Ref<VLDBezSegment>>& segments,
                          std::vector<Ref<VLDBezSegment>>& destination, const BezierPath& reference,
                          bool keepInside) {
    for (const Ref<VLDBezSegment>& segment : segments) {
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions()) {
            if (vldPathContainsPoint(reference, piece->evalAtPercentAlong(0.5)) == keepInside)
                destination.push_back(piece);
        }
    }
}

Ref<BezierPath> bezWeldSegments(std::vector<Ref<VLDBezSegment>>& segments, bool* polygonResult,
                                bool* trulyClosed) {
    return weld<SegmentAccess>(segments, polygonResult, trulyClosed);
}

Ref<BezierPath> intersectWithPath(const BezierPath& path, const BezierPath* other) {
    if (!other || path.isEmpty() || other->isEmpty())
        return nullptr;
    const PathFacts factsA = PathFacts::of(path), factsB = PathFacts::of(*other);
    const Rect boundsA = rectWithMinimumThickness(factsA.bounds);
    const Rect boundsB = rectWithMinimumThickness(factsB.bounds);
    const Rect watchBox = platform::intersectionRect(boundsA, boundsB);
    // Bounds inside bounds say nothing about the shapes; such pairs are settled by their outlines below.
    const bool nested = platform::containsRect(boundsB, boundsA) || platform::containsRect(boundsA, boundsB);
    if (!nested && !(platform::width(watchBox) > kBooleanMinimumOverlap &&
                     platform::height(watchBox) > kBooleanMinimumOverlap))
        return nullptr;
    // Every buffer of the operation is kept for the next one on this thread: allocating and freeing them
    // anew each time costs more than the work itself once they are large.
    thread_local Workspace workspace;
    Workspace& w = workspace.trimmed();
    // The segments as values: the operation makes no segment objects.
    std::vector<Edge>& edgesA = w.edgesA;
    std::vector<Edge>& edgesB = w.edgesB;
    CrossingRecords& records = w.records;
    records.clear();
    const Margins margins = Margins::of(factsA, factsB);
    // Only edges whose boxes meet can cross (within the reach the finder allows), and only near the watch
    // box. One sweep over the boxes of both outlines finds those pairs without trying every one; it looks a
    // little farther, for the straight edges that the other outline or their own passes near without
    // crossing, which are crowded. The boxes are taken as the edges are loaded.
    const double nearReach = kNearInProbes * margins.probe;
    const Rect nearWatch = platform::insetRect(watchBox, -nearReach, -nearReach);
    const Rect reachWatch = platform::insetRect(watchBox, -margins.reach, -margins.reach);
    std::vector<Rect>& boxes = w.boxes;
    std::vector<Watched>& watched = w.watched;
    boxes.clear(), watched.clear();
    const auto takeBox = [&](const Edge& edge) {
        boxes.push_back(edge.bounds);
        watched.push_back(!platform::intersectsRect(nearWatch, edge.bounds)   ? Watched::no
                          : platform::intersectsRect(reachWatch, edge.bounds) ? Watched::withinReach
                                                                              : Watched::near);
    };
    loadEdges(path, factsA.finite, edgesA, margins.probe, takeBox);
    loadEdges(*other, factsB.finite, edgesB, margins.probe, takeBox);
    if (edgesA.empty() || edgesB.empty())
        return nullptr;
    // Only the count of the crossings is read here; their parameters go to the edges' split fractions. The
    // crossings of two straight edges are only counted: no point of theirs is read.
    VLDIntersectionSpec& crossings = *w.crossings;
    crossings.setIntersectionCount(0);
    std::size_t straightCrossings = 0;
    const std::size_t countA = edgesA.size();
    const std::optional<double> straightMargin = sharedCrossingMargin(margins.reach, farthestFromAxes(boxes));
    const auto crossPair = [&](std::size_t i, std::size_t indexB) {
        const std::size_t j = countA + indexB;
        if (watched[i] == Watched::no || watched[j] == Watched::no)
            return;
        Edge& a = edgesA[i];
        Edge& b = edgesB[indexB];
        std::size_t found = 0;
        if (watched[i] == Watched::withinReach && watched[j] == Watched::withinReach &&
            boxesMeet(a.bounds, b.bounds, margins.reach)) {
            if (a.shape.curved || b.shape.curved) {
                records.foundFirst.clear(), records.foundSecond.clear();
                findCrossings(CrossingFinder::combine, {a.shape, a.bounds, &records.foundFirst},
                              {b.shape, b.bounds, &records.foundSecond}, kBooleanIntersectionLimit, &watchBox,
                              crossings, false, true, margins.reach);
                found = recordPartners(a, i, b, indexB, records);
            } else if (const auto crossing =
                           straightMargin
                               ? crossStraightSegmentsWithin({a.shape, a.bounds}, {b.shape, b.bounds},
                                                             &watchBox, *straightMargin)
                               : crossStraightSegments({a.shape, a.bounds}, {b.shape, b.bounds}, &watchBox,
                                                       margins.reach)) {
                recordStraightCrossing(a, i, b, indexB, *crossing, records);
                ++straightCrossings;
                found = 1;
            }
        }
        if (a.shape.curved != b.shape.curved) {
            if (a.shape.curved)
                settleCurveAndLine(a, records.first, b, records.second, found, nearReach,
                                   records.curveCrossings);
            else
                settleCurveAndLine(b, records.second, a, records.first, found, nearReach,
                                   records.curveCrossings);
        } else if (found == 0 && !straightApart(a, b, nearReach)) {
            a.crowded = b.crowded = true;
        }
    };
    const std::span<const Rect> all(boxes);
    const bool crowdedA = crowdedAlongX(all.first(countA)), crowdedB = crowdedAlongX(all.subspan(countA));
    if (factsA.finite && factsB.finite && (crowdedA || crowdedB)) {
        // The edges of a crowded outline are paired in its tree; the pairs between the outlines are swept.
        for (const bool first : {true, false}) {
            std::vector<Edge>& edges = first ? edgesA : edgesB;
            const auto crowd = [&edges, nearReach](std::size_t i, std::size_t j) {
                crowdIfNear(edges[i], edges[j], i, j, nearReach);
            };
            if (first ? crowdedA : crowdedB)
                w.tree.forEachNearPair(edges, nearReach, crowd);
            else
                forEachMeetingPairWithin(first ? all.first(countA) : all.subspan(countA), nearReach, w.sweep,
                                         crowd);
        }
        forEachMeetingPair(all.first(countA), all.subspan(countA), nearReach, w.sweep, crossPair);
    } else {
        // One sweep over both outlines. A point that is not a number leaves the boxes without an order, which
        // this sweep has always met so; the edges of such an outline are all crowded already.
        forEachMeetingPairWithin(boxes, nearReach, w.sweep, [&](std::size_t i, std::size_t j) {
            if (j < countA || i >= countA) {
                std::vector<Edge>& edges = j < countA ? edgesA : edgesB;
                const std::size_t first = i < countA ? i : i - countA, second = j < countA ? j : j - countA;
                crowdIfNear(edges[first], edges[second], first, second, nearReach);
                return;
            }
            crossPair(i, j - countA);
        });
    }
    records.first.file(edgesA);
    records.second.file(edgesB);
    crowdUncleanCrossings(edgesA, edgesB, records, margins.probe);
    Region regionA(path, factsA, w.regionA), regionB(*other, factsB, w.regionB);
    if (straightCrossings + static_cast<std::size_t>(crossings.intersectionCount()) < 2) {
        // Outlines that do not cross: one shape holds the other, or they have nothing in common.
        const Placement placementA = placementOf(edgesA, regionB, margins.probe, w.probes, w.answers);
        const Placement placementB = placementOf(edgesB, regionA, margins.probe, w.probes, w.answers);
        if (placementA == Placement::inside && placementB != Placement::mixed)
            return copyOf(path);
        if (placementB == Placement::inside && placementA != Placement::mixed)
            return copyOf(*other);
        if (placementA == Placement::outside && placementB == Placement::outside)
            return nullptr;
        // Crossings too shallow to find: the pieces, unsplit there, are still sorted by their sides.
    }
    std::vector<SegmentShape>& kept = w.kept;
    kept.clear();
    w.sorter.sort(regionA, regionB, margins, edgesA, edgesB, records, kept);
    return weld<ShapeAccess>(kept, nullptr, nullptr);
}
