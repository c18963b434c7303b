#include "platform/BezierPath.h"

#include "platform/ArcCurves.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numbers>
#include <type_traits>

namespace platform {

namespace {

// Default flatness of new paths, in drawing units.
constexpr double kInitialDefaultFlatness = 0.6;
// Miter limit of new paths until the application sets its own; the stroke of a path with a sharper
// corner than this ends in a bevel.
constexpr double kInitialDefaultMiterLimit = 10.0;
// Subdivisions of one curve stop here (at most 2^16 lines), whatever the flatness asked for.
constexpr int kMaxFlattenDepth = 16;
// Containment subdivides only the curves near the point, so it can afford to go much deeper.
constexpr int kMaxContainmentDepth = 40;
// A point this close to a straight edge lies on it (absorbs rounding of points computed on the edge).
constexpr double kEdgeTolerance = 1e-9;
// Allowances of the near-segment test, each far above the rounding it covers.
constexpr double kFarAllowance = 1.001;
constexpr double kRoundingAllowance = 1e-14;
constexpr double kSquaredMargin = 1 + 1e-12;
// From this many points against this many elements, containment sorts both by y and sweeps, so that each
// point meets only the edges level with it instead of every edge. Below this many pairs of a point and an
// element the walk, which passes most pairs over on one comparison, costs less than setting up the sweep.
constexpr std::size_t kSweptPoints = 16;
constexpr std::size_t kSweptElements = 8;
constexpr std::size_t kSweptPairs = 2048;

std::atomic<double> defaultFlatnessValue{kInitialDefaultFlatness};
std::atomic<double> defaultMiterLimitValue{kInitialDefaultMiterLimit};

bool isFinite(const CubicBezier& c) {
    return isFinite(c.p0) && isFinite(c.p1) && isFinite(c.p2) && isFinite(c.p3);
}

// The box of a segment widened so that every point within a tolerance of the segment lies in it. The
// nearest point that the distance test computes leaves the segment's box by a few units in the last
// place at most; the widening is the tolerance and a wide allowance for that, so a point outside is
// settled without the distance. Most edges of a path are far from a point tested against it, so
// containment and flattening spend most of their time on this test.
struct NearBox {
    double x0, y0, x1, y1;
    NearBox(Point a, Point b, double tolerance) {
        const double reach =
            tolerance * kFarAllowance +
            kRoundingAllowance * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y));
        x0 = std::min(a.x, b.x) - reach, x1 = std::max(a.x, b.x) + reach;
        y0 = std::min(a.y, b.y) - reach, y1 = std::max(a.y, b.y) + reach;
    }
    bool holds(Point p) const { return !(p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1); }
};

// Whether p, inside the segment's near box, lies within tolerance of the segment ab: the same answer as
// comparing the distance, which needs a square root only for points that are near.
bool withinDistanceInBox(Point p, Point a, Point b, double tolerance) {
    const Point d = p - nearestPointOnSegment(p, a, b);
    // The sum of squares is within a few units in the last place of the squared distance, so above the
    // squared tolerance by a relative margin it settles the answer without the square root.
    if (dot(d, d) > tolerance * tolerance * kSquaredMargin)
        return false;
    return length(d) <= tolerance;
}

// Whether p lies farther than tolerance from the line through a and b, by more than the rounding of the
// distance that withinDistanceInBox computes: then it is not within tolerance of the segment either. A side
// product settles it without the nearest point; a zigzag outline puts many near boxes round a point.
bool beyondLine(Point p, Point a, Point b, double tolerance) {
    const Point ab = b - a;
    const double side = cross(ab, p - a);
    const double reach = tolerance * kFarAllowance + kRoundingAllowance * 100 *
                                                         (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) +
                                                          std::fabs(b.y) + std::fabs(p.x) + std::fabs(p.y));
    return side * side > reach * reach * dot(ab, ab);
}

bool withinDistanceOfSegment(Point p, Point a, Point b, double tolerance) {
    return NearBox(a, b, tolerance).holds(p) && withinDistanceInBox(p, a, b, tolerance);
}

// Both control points within tolerance of the chord: the whole curve, inside their convex hull, is then
// within tolerance of the chord.
bool isFlat(const CubicBezier& c, double tolerance) {
    return withinDistanceOfSegment(c.p1, c.p0, c.p3, tolerance) &&
           withinDistanceOfSegment(c.p2, c.p0, c.p3, tolerance);
}

// Whether the box of the curve's control points misses window, and with it the whole curve.
bool missesWindow(const CubicBezier& c, const Rect& window) {
    const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}),
                 x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}),
                 y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    return x1 < minX(window) || x0 > maxX(window) || y1 < minY(window) || y0 > maxY(window);
}

// Ends of the lines that replace the curve (its start excluded), each within tolerance of it; with a
// window, a part that misses it gives its control polygon, which misses it too.
void flattenCubic(const CubicBezier& c, double tolerance, int depth, std::vector<Point>& out,
                  const Rect* window = nullptr) {
    if (depth >= kMaxFlattenDepth || !isFinite(c) || isFlat(c, tolerance)) {
        out.push_back(c.p3);
        return;
    }
    if (window && missesWindow(c, *window)) {
        out.insert(out.end(), {c.p1, c.p2, c.p3});
        return;
    }
    const auto [left, right] = c.halves();
    flattenCubic(left, tolerance, depth + 1, out, window);
    flattenCubic(right, tolerance, depth + 1, out, window);
}

struct BoundsBuilder {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(Point p) {
        if (!any) {
            x0 = x1 = p.x, y0 = y1 = p.y;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect rect() const { return any ? makeRect(x0, y0, x1 - x0, y1 - y0) : Rect{}; }
};

// Exact values at the quarter turns keep arcs through the axes on exact coordinates.
Point unitVectorAtDegrees(double degrees) {
    const double turns = std::fmod(degrees, 360.0);
    const double wrapped = turns < 0 ? turns + 360.0 : turns;
    if (wrapped == 0)
        return {1, 0};
    if (wrapped == 90)
        return {0, 1};
    if (wrapped == 180)
        return {-1, 0};
    if (wrapped == 270)
        return {0, -1};
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// Winding number of closed polygon edges around a point, with a flag for points on an edge.
struct WindingCounter {
    Point p;
    int winding = 0;
    bool onEdge = false;

    void edge(Point a, Point b, double tolerance) { edge(a, b, tolerance, NearBox(a, b, tolerance)); }

    void edge(Point a, Point b, double tolerance, const NearBox& near) {
        if (onEdge)
            return;
        // Above or below the near box the point is neither on the edge nor level with it, as most
        // points are for most edges.
        if (p.y < near.y0 || p.y > near.y1)
            return;
        if (near.holds(p) && !beyondLine(p, a, b, tolerance) && withinDistanceInBox(p, a, b, tolerance)) {
            onEdge = true;
            return;
        }
        // Half-open in y, so a vertex on the ray is counted once.
        const bool aBelow = a.y <= p.y, bBelow = b.y <= p.y;
        if (aBelow == bBelow)
            return;
        const double side = cross(b - a, p - a);
        if (aBelow ? side > 0 : side < 0)
            winding += aBelow ? 1 : -1;
    }

    void curve(const CubicBezier& c, int depth) {
        if (onEdge)
            return;
        const double margin = BezierPath::kContainmentTolerance + kEdgeTolerance;
        const double minx = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}) - margin;
        const double maxx = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x}) + margin;
        const double miny = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}) - margin;
        const double maxy = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y}) + margin;
        // Away from the point the curve winds around it exactly as its chord does: the region between
        // them lies in the control hull, which does not hold the point.
        if (p.x < minx || p.x > maxx || p.y < miny || p.y > maxy) {
            edge(c.p0, c.p3, kEdgeTolerance);
            return;
        }
        if (depth >= kMaxContainmentDepth || !isFinite(c) || isFlat(c, BezierPath::kContainmentTolerance)) {
            edge(c.p0, c.p3, margin);
            return;
        }
        const auto [left, right] = c.halves();
        curve(left, depth + 1);
        curve(right, depth + 1);
    }
};

// Winding counters of several points, walked along a path's elements together: each edge's near box
// is made once for all of them.
class WindingCounters {
public:
    explicit WindingCounters(std::span<WindingCounter> counters)
        : counters(counters), open(counters.size()) {}

    void edge(Point a, Point b) {
        const NearBox near(a, b, kEdgeTolerance);
        for (WindingCounter& counter : counters) {
            if (counter.onEdge || counter.p.y < near.y0 || counter.p.y > near.y1)
                continue;
            counter.edge(a, b, kEdgeTolerance, near);
            open -= counter.onEdge ? 1 : 0;
        }
    }
    void curve(const CubicBezier& c) {
        for (WindingCounter& counter : counters) {
            if (counter.onEdge)
                continue;
            counter.curve(c, 0);
            open -= counter.onEdge ? 1 : 0;
        }
    }
    // Whether every point is settled, lying on an edge.
    bool settled() const { return open == 0; }

private:
    std::span<WindingCounter> counters;
    std::size_t open;
};

// The edges of an outline, each with the band of y within which it can change a winding counter: a
// straight edge only within its near box; a curve only within its control box, widened by the margin of
// its subdivision and the near boxes of its chords. Points then meet only the edges whose band
// holds them, and each pair is counted exactly as the walk along the outline counts it.
//
// The same is kept with x and y exchanged, for a ray that runs up rather than right: exchanging the
// coordinates exchanges them in every step of the count (near boxes, halvings, distances), so it finds the
// same edges under a point and, around it, the same winding but for its sign, which no rule reads. Each
// point takes the ray whose slab lists fewer edges; a zigzag outline, whose teeth all reach across the rows
// level with a point at its top, is then crossed by few of them.
class SweptEdges {
    // The slabs list the edges at most this many times the number of edges and points in all.
    static constexpr std::size_t kListedPerEntry = 8;
    // A row listing no more edges than this is counted along without asking the column.
    static constexpr std::size_t kShortRow = 32;

public:
    // Starts again, keeping the buffers: one sweep serves every containment of many points on its thread.
    void reset() {
        edges.clear();
        curves.clear();
        finite = true;
    }

    void edge(Point a, Point b) {
        finite = finite && isFinite(a) && isFinite(b);
        edges.push_back({NearBox(a, b, kEdgeTolerance), a, b, kStraight});
    }
    void curve(const CubicBezier& c) {
        finite = finite && isFinite(c);
        const double margin = BezierPath::kContainmentTolerance + kEdgeTolerance;
        double extent = 0;
        for (const Point p : {c.p0, c.p1, c.p2, c.p3})
            extent = std::max(extent, std::fabs(p.x) + std::fabs(p.y));
        const double reach = 2 * (margin * kFarAllowance + kRoundingAllowance * 2 * extent);
        const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}) - reach;
        const double y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y}) + reach;
        const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}) - reach;
        const double x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x}) + reach;
        NearBox box(c.p0, c.p3, kEdgeTolerance);
        box.x0 = x0, box.y0 = y0, box.x1 = x1, box.y1 = y1;
        edges.push_back({box, c.p0, c.p3, static_cast<std::uint32_t>(curves.size())});
        curves.push_back(c);
    }
    bool settled() const { return false; }
    // Whether every edge could be placed in the sweep: an outline with a point that is not a number is
    // left to the walk along it.
    bool sweepable() const { return finite; }

    void count(std::span<WindingCounter> counters) {
        place(counters.size());
        countPlaced(counters);
    }

    // Places the edges in slabs sized for as many points; countPlaced then counts any points against
    // them, as often as asked.
    void place(std::size_t points) {
        columnsBuilt = false;
        if (!edges.empty())
            rows.build(edges, points, [](const Swept& e) { return alongY(e); });
        expectedPoints = points;
    }

    void countPlaced(std::span<WindingCounter> counters) {
        if (edges.empty())
            return;
        for (WindingCounter& counter : counters) {
            const Point p = counter.p;
            const std::span<const Listed> row = rows.edgesAt(p.y, p.x);
            std::span<const Listed> column;
            if (row.size() > kShortRow) {
                // The columns are made only when a point's row lists more than a few edges: most rows list
                // few.
                if (!columnsBuilt) {
                    columns.build(edges, expectedPoints, [](const Swept& e) { return alongX(e); });
                    columnsBuilt = true;
                }
                column = columns.edgesAt(p.x, p.y);
            }
            if (row.size() <= kShortRow || row.size() <= column.size()) {
                for (const Listed& listed : row) {
                    if (counter.onEdge)
                        break;
                    // Outside the band, or wholly left of the point: neither on the point nor across its ray,
                    // which runs right.
                    if (p.y < listed.low || p.y > listed.high || listed.across < p.x)
                        continue;
                    const Swept& e = edges[listed.edge];
                    if (e.curve != kStraight)
                        counter.curve(curves[e.curve], 0);
                    else
                        counter.edge(e.a, e.b, kEdgeTolerance, e.box);
                }
                continue;
            }
            // The same count with x and y exchanged: the ray runs up.
            WindingCounter exchanged{exchange(p)};
            for (const Listed& listed : column) {
                if (exchanged.onEdge)
                    break;
                if (p.x < listed.low || p.x > listed.high || listed.across < p.y)
                    continue;
                const Swept& e = edges[listed.edge];
                if (e.curve != kStraight) {
                    const CubicBezier& c = curves[e.curve];
                    exchanged.curve({exchange(c.p0), exchange(c.p1), exchange(c.p2), exchange(c.p3)}, 0);
                } else {
                    NearBox near = e.box;
                    std::swap(near.x0, near.y0), std::swap(near.x1, near.y1);
                    exchanged.edge(exchange(e.a), exchange(e.b), kEdgeTolerance, near);
                }
            }
            counter.winding = -exchanged.winding;
            counter.onEdge = exchanged.onEdge;
        }
    }

private:
    // Where an edge can change a count along one axis: the band of the ray's level, and how far along the
    // ray the edge reaches.
    struct Band {
        double low, high, across;
    };
    // An edge: the box within which it can change a count (a straight edge's near box; a curve's control
    // box widened by the margins of its halving), its ends, and its place among the curves when it is one.
    struct Swept {
        NearBox box;
        Point a, b;
        std::uint32_t curve;
    };
    static constexpr std::uint32_t kStraight = std::numeric_limits<std::uint32_t>::max();
    // The band for the ray that runs right, and for the ray that runs up.
    static Band alongY(const Swept& e) { return {e.box.y0, e.box.y1, e.box.x1}; }
    static Band alongX(const Swept& e) { return {e.box.x0, e.box.x1, e.box.y1}; }

    // An edge listed in a slab, with how far along the ray it reaches.
    // The band rides along, so that the edges a point's ray misses are passed over without reading them.
    struct Listed {
        double low, high, across;
        std::uint32_t edge;
    };

    static Point exchange(Point p) { return {p.y, p.x}; }

    // The range of one axis cut into slabs, each listing the edges whose band reaches into it; a point
    // then meets only the edges of its own slab. No sorting, and each pair is met once.
    class Slabs {
    public:
        template <class BandOf>
        void build(const std::vector<Swept>& edges, std::size_t points, BandOf bandOf) {
            low = bandOf(edges.front()).low, high = bandOf(edges.front()).high;
            for (const Swept& e : edges)
                low = std::min(low, bandOf(e).low), high = std::max(high, bandOf(e).high);
            // As many slabs as edges or points, fewer when tall edges would be listed in too many of them.
            // Each edge's first and last slab, and where each slab's edges go, are kept from the count that
            // settles the slabs.
            slabs = std::max<std::size_t>(1, std::min(edges.size(), points));
            ranges.resize(edges.size());
            while (true) {
                perSlab = (high - low) / static_cast<double>(slabs);
                slabsPerUnit = perSlab > 0 ? 1 / perSlab : 0;
                start.assign(slabs + 1, 0);
                std::size_t listed = 0;
                for (std::size_t i = 0; i < edges.size(); ++i) {
                    const Band band = bandOf(edges[i]);
                    const std::size_t first = slabOf(band.low), last = slabOf(band.high);
                    ranges[i] = {first, last};
                    listed += last - first + 1;
                    // Marked where the edge's slabs begin and past where they end; the running sum then
                    // counts the edges of each slab (unsigned, the sums come out right past any wrap).
                    ++start[first], --start[last + 1];
                }
                if (slabs == 1 || listed <= kListedPerEntry * (edges.size() + points))
                    break;
                slabs /= 2;
            }
            // Each slab's edges start where the slabs before it end.
            for (std::size_t s = 0, covering = 0, total = 0; s <= slabs; ++s) {
                covering += start[s];
                start[s] = total;
                total += covering;
            }
            listedEdges.resize(start[slabs]);
            fill.assign(start.begin(), start.end() - 1);
            for (std::uint32_t i = 0; i < edges.size(); ++i) {
                const Band band = bandOf(edges[i]);
                const double across = band.across;
                for (std::size_t s = ranges[i].first, last = ranges[i].second; s <= last; ++s)
                    listedEdges[fill[s]++] = {band.low, band.high, across, i};
            }
            sorted.assign(slabs, 0);
        }

        // The edges listed in the slab at v, none outside the range; of a long slab only those that reach
        // along the ray as far as from. A long slab is sorted by reach when first asked: the teeth of a
        // zigzag outline list many edges in each slab, most of them wholly behind the point.
        std::span<const Listed> edgesAt(double v, double from) {
            if (v < low || v > high)
                return {};
            const std::size_t s = slabOf(v);
            const auto begin = listedEdges.begin() + static_cast<std::ptrdiff_t>(start[s]);
            auto end = listedEdges.begin() + static_cast<std::ptrdiff_t>(start[s + 1]);
            if (end - begin > kSortedFrom) {
                const auto farther = [](const Listed& a, const Listed& b) { return a.across > b.across; };
                if (!sorted[s])
                    std::sort(begin, end, farther), sorted[s] = 1;
                end = std::partition_point(begin, end, [from](const Listed& e) { return e.across >= from; });
            }
            return {begin, end};
        }

    private:
        std::size_t slabOf(double v) const {
            // Any rounding will do as long as it is the same for every question: the slab only grows with
            // v. A positive quotient is rounded down by dropping its fraction.
            const double s = (v - low) * slabsPerUnit;
            if (!(s > 0))
                return 0;
            return s >= static_cast<double>(slabs - 1) ? slabs - 1 : static_cast<std::size_t>(s);
        }

        // Slabs listing more edges than this are sorted.
        static constexpr std::ptrdiff_t kSortedFrom = 24;

        double low = 0, high = 0, perSlab = 0, slabsPerUnit = 0;
        std::size_t slabs = 1;
        std::vector<std::size_t> start;
        std::vector<std::size_t> fill;
        std::vector<Listed> listedEdges;
        std::vector<char> sorted;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
    };

    std::vector<Swept> edges;
    std::vector<CubicBezier> curves;
    Slabs rows;
    Slabs columns;
    std::size_t expectedPoints = 0;
    bool columnsBuilt = false;
    bool finite = true;
};

// Whether a counted point lies inside under the rule: on an edge counts as inside.
bool insideByRule(const WindingCounter& c, WindingRule rule) {
    return c.onEdge || (rule == WindingRule::evenOdd ? (c.winding % 2) != 0 : c.winding != 0);
}

// The buffers of containment tests, kept per thread. Handed out by calls of their own: in a shared library
// each use of a thread's own variable costs a call to find it, which the compiler repeats at every use.
[[gnu::noinline]] std::vector<WindingCounter>& countedPoints() {
    thread_local std::vector<WindingCounter> counted;
    return counted;
}
[[gnu::noinline]] SweptEdges& sweptEdges() {
    thread_local SweptEdges swept;
    return swept;
}

} // namespace

double BezierPath::defaultFlatness() {
    return defaultFlatnessValue.load(std::memory_order_relaxed);
}

void BezierPath::setDefaultFlatness(double flatness) {
    if (std::isfinite(flatness) && flatness > 0)
        defaultFlatnessValue.store(flatness, std::memory_order_relaxed);
}

double BezierPath::defaultMiterLimit() {
    return defaultMiterLimitValue.load(std::memory_order_relaxed);
}

void BezierPath::setDefaultMiterLimit(double limit) {
    if (std::isfinite(limit) && limit >= 1)
        defaultMiterLimitValue.store(limit, std::memory_order_relaxed);
}

Ref<BezierPath> BezierPath::pathWithRect(const Rect& r) {
    Ref<BezierPath> p = path();
    p->appendRect(r);
    return p;
}

Ref<BezierPath> BezierPath::pathWithOvalInRect(const Rect& r) {
    Ref<BezierPath> p = path();
    p->appendOvalInRect(r);
    return p;
}

Ref<BezierPath> BezierPath::pathWithRoundedRect(const Rect& r, double xRadius, double yRadius) {
    Ref<BezierPath> p = path();
    p->appendRoundedRect(r, xRadius, yRadius);
    return p;
}

BezierPath::Elements::Block* BezierPath::Elements::makeBlock(std::size_t room) {
    static_assert(std::is_trivially_copyable_v<Element> && alignof(Element) <= alignof(Block) &&
                  sizeof(Block) % alignof(Element) == 0);
    Block* made = ::new (::operator new(sizeof(Block) + room * sizeof(Element))) Block;
    made->room = room;
    return made;
}

BezierPath::Elements::Block* BezierPath::Elements::copyOfBlock(const Block& from, std::size_t room) {
    Block* made = makeBlock(room);
    made->size = from.size;
    std::memcpy(static_cast<void*>(itemsOf(made)), reinterpret_cast<const Element*>(&from + 1),
                from.size * sizeof(Element));
    return made;
}

namespace {

std::atomic_ref<std::uint32_t> sharersOf(std::uint32_t& count) {
    return std::atomic_ref<std::uint32_t>(count);
}

} // namespace

bool BezierPath::Elements::shared() const {
    // A copy that has just let go of the list read it before it did; the acquire orders those reads before
    // this path's change.
    return block && sharersOf(block->sharers).load(std::memory_order_acquire) > 1;
}

BezierPath::Elements::Elements(const Elements& other) noexcept : block(other.block), stamp(other.stamp) {
    if (block)
        sharersOf(block->sharers).fetch_add(1, std::memory_order_relaxed);
}

BezierPath::Elements& BezierPath::Elements::operator=(const Elements& other) noexcept {
    if (other.block)
        sharersOf(other.block->sharers).fetch_add(1, std::memory_order_relaxed);
    release();
    block = other.block;
    stamp = other.stamp;
    return *this;
}

void BezierPath::Elements::release() {
    if (block && sharersOf(block->sharers).fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
    block = nullptr;
}

BezierPath::Element* BezierPath::Elements::own() {
    stamp = 0;
    if (!block)
        return nullptr;
    if (shared()) {
        Block* made = copyOfBlock(*block, block->size);
        release();
        block = made;
    }
    return itemsOf(block);
}

BezierPath::Element* BezierPath::Elements::ownWithRoom(std::size_t room) {
    stamp = 0;
    if (!block) {
        block = makeBlock(room);
    } else if (shared() || block->room < room) {
        Block* made = copyOfBlock(*block, std::max(room, std::size_t(block->size)));
        release();
        block = made;
    }
    return itemsOf(block);
}

void BezierPath::Elements::push_back(const Element& e) {
    const std::size_t n = size();
    // Doubled as a vector grows, so that adding one by one takes amortized time.
    const std::size_t room = block && block->room > n ? block->room : std::max<std::size_t>(1, 2 * n);
    Element* list = ownWithRoom(room);
    list[n] = e;
    block->size = static_cast<std::uint32_t>(n + 1);
}

void BezierPath::Elements::reserve(std::size_t n) {
    if (n > (block ? block->room : 0) || shared())
        ownWithRoom(std::max(n, size()));
    else
        stamp = 0;
}

std::uint64_t BezierPath::Elements::newStamp() const {
    static std::uint64_t lastStamp = 0;
    stamp = ++lastStamp;
    return stamp;
}

void BezierPath::Elements::clear() {
    stamp = 0;
    // A list of its own keeps its room for the elements that follow; a shared one is left to the others.
    if (block && !shared())
        block->size = 0;
    else
        release();
}

Ref<BezierPath> BezierPath::copy() const {
    Ref<BezierPath> p = path();
    p->elements = elements;
    p->subpathFirst = subpathFirst;
    p->width = width;
    p->cap = cap;
    p->join = join;
    p->miter = miter;
    p->winding = winding;
    p->flat = flat;
    p->dash = dash;
    p->dashPhase = dashPhase;
    return p;
}

void BezierPath::append(PathElement kind, Point a, Point b, Point c) {
    if (kind == PathElement::moveTo || kind == PathElement::closePath)
        subpathFirst = elements.size();
    Element e{kind, {a, b, c}};
    elements.push_back(e);
}

Point BezierPath::subpathStart() const {
    return subpathFirst < elements.size() ? elements[subpathFirst].points[0] : Point{};
}

void BezierPath::moveTo(Point p) {
    if (!elements.empty() && elements.back().kind == PathElement::moveTo)
        elements.back().points[0] = p;
    else
        append(PathElement::moveTo, p);
}

void BezierPath::lineTo(Point p) {
    if (elements.empty())
        append(PathElement::moveTo, {});
    append(PathElement::lineTo, p);
}

void BezierPath::linesTo(std::span<const Point> points) {
    if (points.empty())
        return;
    if (elements.empty())
        append(PathElement::moveTo, {});
    elements.appendLines(points);
}

BezierPath::Element* BezierPath::Elements::ownWithRoomFor(std::size_t count) {
    const std::size_t n = size();
    const std::size_t room = block ? block->room : 0;
    return ownWithRoom(room - n < count || room < n ? std::max(n + count, 2 * room) : room);
}

void BezierPath::Elements::appendLines(std::span<const Point> points) {
    const std::size_t n = size();
    Element* list = ownWithRoomFor(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        list[n + i] = {PathElement::lineTo, {points[i], {}, {}}};
    block->size = static_cast<std::uint32_t>(n + points.size());
}

void BezierPath::Elements::appendLinesAndClose(std::span<const Point> points, Point start) {
    const std::size_t n = size(), lines = points.size();
    Element* list = ownWithRoomFor(lines + 2);
    for (std::size_t i = 0; i < lines; ++i)
        list[n + i] = {PathElement::lineTo, {points[i], {}, {}}};
    list[n + lines] = {PathElement::closePath, {start, {}, {}}};
    list[n + lines + 1] = {PathElement::moveTo, {start, {}, {}}};
    block->size = static_cast<std::uint32_t>(n + lines + 2);
}

void BezierPath::linesToAndClose(std::span<const Point> points) {
    if (points.empty()) {
        closePath();
        return;
    }
    if (elements.empty())
        append(PathElement::moveTo, {});
    // The lines leave the subpath open, so closing it always adds its close and move.
    const Point start = subpathStart();
    elements.appendLinesAndClose(points, start);
    subpathFirst = elements.size() - 1;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (elements.empty())
        append(PathElement::moveTo, {});
    append(PathElement::curveTo, control1, control2, end);
}

void BezierPath::relativeMoveTo(Point delta) {
    moveTo(currentPoint() + delta);
}

void BezierPath::relativeLineTo(Point delta) {
    lineTo(currentPoint() + delta);
}

void BezierPath::relativeCurveTo(Point end, Point control1, Point control2) {
    const Point c = currentPoint();
    curveTo(c + end, c + control1, c + control2);
}

void BezierPath::closePath() {
    const int n = elementCount();
    if (n == 0)
        return;
    // A move right after a close is the closed subpath's trailing move: nothing new is open.
    if (n >= 2 && elements[n - 1].kind == PathElement::moveTo &&
        elements[n - 2].kind == PathElement::closePath)
        return;
    const Point start = subpathStart();
    append(PathElement::closePath, start);
    append(PathElement::moveTo, start);
}

void BezierPath::removeAllPoints() {
    elements.clear();
    subpathFirst = 0;
}

void BezierPath::reserve(int elementCount) {
    if (elementCount > 0)
        elements.reserve(static_cast<size_t>(elementCount));
}

void BezierPath::appendElement(PathElement kind, const Point* points) {
    switch (kind) {
    case PathElement::moveTo:
        moveTo(points[0]);
        break;
    case PathElement::lineTo:
        lineTo(points[0]);
        break;
    case PathElement::curveTo:
        curveTo(points[2], points[0], points[1]);
        break;
    case PathElement::closePath:
        closePath();
        break;
    }
}

void BezierPath::setAssociatedPoints(int index, const Point* points) {
    if (index < 0 || index >= elementCount() || !points)
        return;
    Element& e = elements[static_cast<size_t>(index)];
    switch (e.kind) {
    case PathElement::curveTo:
        std::copy(points, points + 3, e.points);
        break;
    case PathElement::lineTo:
        e.points[0] = points[0];
        break;
    case PathElement::moveTo:
        e.points[0] = points[0];
        // The closes of this subpath remember its start.
        for (size_t i = static_cast<size_t>(index) + 1; i < elements.size(); ++i) {
            if (elements[i].kind == PathElement::moveTo)
                break;
            if (elements[i].kind == PathElement::closePath) {
                elements[i].points[0] = points[0];
                break;
            }
        }
        break;
    case PathElement::closePath:
        break;
    }
}

Point BezierPath::currentPoint() const {
    return elements.empty() ? Point{} : elementEndPoint(elementCount() - 1);
}

Point BezierPath::elementEndPoint(int index) const {
    if (index < 0 || index >= elementCount())
        return {};
    const Element& e = elements[static_cast<size_t>(index)];
    return e.kind == PathElement::curveTo ? e.points[2] : e.points[0];
}

void BezierPath::appendPath(const BezierPath& other) {
    if (&other == this) {
        const Ref<BezierPath> snapshot = copy();
        appendPath(*snapshot);
        return;
    }
    for (const Element& e : other.elements) {
        switch (e.kind) {
        case PathElement::moveTo:
            moveTo(e.points[0]);
            break;
        case PathElement::lineTo:
            lineTo(e.points[0]);
            break;
        case PathElement::curveTo:
            curveTo(e.points[2], e.points[0], e.points[1]);
            break;
        case PathElement::closePath:
            closePath();
            break;
        }
    }
}

void BezierPath::appendRect(const Rect& r) {
    moveTo({minX(r), minY(r)});
    lineTo({maxX(r), minY(r)});
    lineTo({maxX(r), maxY(r)});
    lineTo({minX(r), maxY(r)});
    closePath();
}

void BezierPath::appendOvalInRect(const Rect& r) {
    // Four quarters from the rightmost point through increasing angles.
    const double rx = r.size.width * 0.5, ry = height(r) * 0.5;
    const double kx = rx * kQuarterArcHandle, ky = ry * kQuarterArcHandle;
    const double cx = midX(r), cy = midY(r);
    moveTo({cx + rx, cy});
    curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    closePath();
}

void BezierPath::appendRoundedRect(const Rect& r, double xRadius, double yRadius) {
    const Rect s = standardizedRect(r);
    xRadius = std::clamp(std::isfinite(xRadius) ? xRadius : 0.0, 0.0, s.size.width * 0.5);
    yRadius = std::clamp(std::isfinite(yRadius) ? yRadius : 0.0, 0.0, height(s) * 0.5);
    if (xRadius == 0 || yRadius == 0) {
        appendRect(s);
        return;
    }
    const double kx = xRadius * kQuarterArcHandle, ky = yRadius * kQuarterArcHandle;
    const double x0 = minX(s), y0 = minY(s), x1 = maxX(s), y1 = maxY(s);
    // Same sense as a rect: along the minimum y edge first.
    moveTo({x0 + xRadius, y0});
    if (x1 - xRadius > x0 + xRadius)
        lineTo({x1 - xRadius, y0});
    curveTo({x1, y0 + yRadius}, {x1 - xRadius + kx, y0}, {x1, y0 + yRadius - ky});
    if (y1 - yRadius > y0 + yRadius)
        lineTo({x1, y1 - yRadius});
    curveTo({x1 - xRadius, y1}, {x1, y1 - yRadius + ky}, {x1 - xRadius + kx, y1});
    if (x0 + xRadius < x1 - xRadius)
        lineTo({x0 + xRadius, y1});
    curveTo({x0, y1 - yRadius}, {x0 + xRadius - kx, y1}, {x0, y1 - yRadius + ky});
    if (y0 + yRadius < y1 - yRadius)
        lineTo({x0, y0 + yRadius});
    curveTo({x0 + xRadius, y0}, {x0, y0 + yRadius - ky}, {x0 + xRadius - kx, y0});
    closePath();
}

void BezierPath::appendArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    if (!isFinite(center) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return;
    // The sweep in the chosen sense, brought into [0, 360]: the end angle stepped by whole turns
    // until it lies no more than one turn beyond the start.
    double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
    if (sweep < 0) {
        sweep = std::fmod(sweep, 360.0);
        if (sweep < 0)
            sweep += 360.0;
    } else if (sweep > 360) {
        sweep = std::fmod(sweep, 360.0);
        if (sweep == 0)
            sweep = 360;
    }
    const double direction = clockwise ? -1.0 : 1.0;

    const Point start = center + unitVectorAtDegrees(startAngle) * radius;
    if (elements.empty())
        moveTo(start);
    else
        lineTo(start);

    double angle = startAngle;
    Point from = start;
    double remaining = sweep;
    // Quarters from the start; a remainder this small is folded into the last quarter.
    constexpr double kNegligibleDegrees = 1e-9;
    while (remaining > kNegligibleDegrees) {
        double piece = std::min(remaining, 90.0);
        if (remaining - piece <= kNegligibleDegrees)
            piece = remaining;
        const double next = angle + direction * piece;
        const Point to = center + unitVectorAtDegrees(next) * radius;
        const double k =
            piece == 90.0 ? kQuarterArcHandle : arcHandleLength(piece * std::numbers::pi / 180.0);
        // Tangents at both ends, turned a quarter in the direction of travel.
        const Point u = (from - center), v = (to - center);
        const Point t0 = Point{-u.y, u.x} * (direction * k);
        const Point t1 = Point{-v.y, v.x} * (direction * k);
        curveTo(to, from + t0, to - t1);
        from = to;
        angle = next;
        remaining -= piece;
    }
}

void BezierPath::appendArcFromPoint(Point p1, Point p2, double radius) {
    const Point p0 = currentPoint();
    const Point u = p0 - p1, v = p2 - p1;
    const double lu = length(u), lv = length(v);
    const double turn = cross(p1 - p0, p2 - p1);
    if (!(radius > 0) || !std::isfinite(radius) || lu == 0 || lv == 0 || std::fabs(turn) <= 1e-12 * lu * lv) {
        lineTo(p1);
        return;
    }
    const Point du = u * (1 / lu), dv = v * (1 / lv);
    // Half the angle at p1 between the two lines.
    const double cosAngle = std::clamp(dot(du, dv), -1.0, 1.0);
    const double half = std::acos(cosAngle) * 0.5;
    const double tangentDistance = radius / std::tan(half);
    const Point t1 = p1 + du * tangentDistance;
    const Point t2 = p1 + dv * tangentDistance;
    Point bisector = du + dv;
    bisector = bisector * (1 / length(bisector));
    const Point c = p1 + bisector * (radius / std::sin(half));
    const double a1 = std::atan2(t1.y - c.y, t1.x - c.x) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(t2.y - c.y, t2.x - c.x) * 180.0 / std::numbers::pi;
    // A left turn (towards increasing angles) runs the arc through increasing angles.
    appendArc(c, radius, a1, a2, turn < 0);
}

void BezierPath::appendPoints(const std::vector<Point>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            moveTo(points[i]);
        else
            lineTo(points[i]);
    }
}

void BezierPath::setLineDash(const std::vector<double>& pattern, double phase) {
    double total = 0;
    bool valid = true;
    for (double d : pattern) {
        if (!std::isfinite(d) || d < 0)
            valid = false;
        else
            total += d;
    }
    if (!valid || !(total > 0) || !std::isfinite(total)) {
        dash.clear();
        dashPhase = 0;
        return;
    }
    dash = pattern;
    dashPhase = std::isfinite(phase) ? phase : 0;
}

Rect BezierPath::bounds() const {
    BoundsBuilder b;
    Point current;
    for (const Element& e : elements) {
        switch (e.kind) {
        case PathElement::moveTo:
        case PathElement::lineTo:
            b.add(e.points[0]);
            current = e.points[0];
            break;
        case PathElement::curveTo: {
            const CubicBezier c{current, e.points[0], e.points[1], e.points[2]};
            b.add(c.p3);
            double turns[4];
            const int n = c.extrema(turns);
            for (int i = 0; i < n; ++i)
                b.add(c.pointAt(turns[i]));
            current = c.p3;
            break;
        }
        case PathElement::closePath:
            current = e.points[0];
            break;
        }
    }
    return b.rect();
}

bool BezierPath::hasOnlyFinitePoints() const {
    return std::all_of(elements.begin(), elements.end(), [](const Element& e) {
        const int count = e.kind == PathElement::curveTo ? 3 : e.kind == PathElement::closePath ? 0 : 1;
        return std::all_of(e.points, e.points + count, [](Point p) { return isFinite(p); });
    });
}

Rect BezierPath::controlPointBounds() const {
    BoundsBuilder b;
    for (const Element& e : elements) {
        if (e.kind == PathElement::curveTo) {
            b.add(e.points[0]);
            b.add(e.points[1]);
            b.add(e.points[2]);
        } else if (e.kind != PathElement::closePath) {
            b.add(e.points[0]);
        }
    }
    return b.rect();
}

bool BezierPath::containsPoint(Point p) const {
    bool inside = false;
    containsPoints(std::span(&p, 1), std::span(&inside, 1));
    return inside;
}

void BezierPath::containsPoints(std::span<const Point> points, std::span<bool> insides) const {
    // The points are counted in a buffer kept per thread: allocating it anew for every batch costs more than
    // the counting, and setting up a fixed array for the few points most callers ask about costs about as
    // much.
    std::vector<WindingCounter>& counted = countedPoints();
    counted.clear();
    for (const Point p : points) {
        if (isFinite(p))
            counted.push_back({p});
    }
    const std::span<WindingCounter> counters(counted);

    if (counters.size() >= kSweptPoints && elements.size() >= kSweptElements &&
        counters.size() * elements.size() >= kSweptPairs) {
        SweptEdges& swept = sweptEdges();
        swept.reset();
        walkOutline(swept);
        if (swept.sweepable()) {
            swept.count(counters);
        } else {
            WindingCounters all(counters);
            walkOutline(all);
        }
    } else {
        WindingCounters all(counters);
        walkOutline(all);
    }

    auto counter = counters.begin();
    for (std::size_t i = 0; i < points.size() && i < insides.size(); ++i) {
        if (!isFinite(points[i])) {
            insides[i] = false;
            continue;
        }
        insides[i] = insideByRule(*counter++, winding);
    }
}

template <class Counts> void BezierPath::walkOutline(Counts& all) const {
    Point start, current;
    bool open = false;
    // Whether the open subpath has more than its move: the closing edge of a lone move is the point that
    // its move counted already, which changes no count (a close writes such a move again after it).
    bool drawn = false;
    auto closeSubpath = [&] {
        if (open && drawn)
            all.edge(current, start);
        open = false;
    };
    for (const Element& e : elements) {
        if (all.settled())
            break;
        switch (e.kind) {
        case PathElement::moveTo:
            closeSubpath();
            start = current = e.points[0];
            open = true;
            drawn = false;
            // A subpath of a single point still has that point as its boundary.
            all.edge(start, start);
            break;
        case PathElement::lineTo:
            all.edge(current, e.points[0]);
            current = e.points[0];
            drawn = true;
            break;
        case PathElement::curveTo:
            all.curve(CubicBezier{current, e.points[0], e.points[1], e.points[2]});
            current = e.points[2];
            drawn = true;
            break;
        case PathElement::closePath:
            closeSubpath();
            current = start;
            break;
        }
    }
    closeSubpath();
}

struct BezierPath::Containment::Placed {
    SweptEdges edges;
};

BezierPath::Containment::Containment(const BezierPath& path) : outline(path.copy()) {
    if (path.elements.size() < kSweptElements)
        return;
    auto made = std::make_unique<Placed>();
    path.walkOutline(made->edges);
    if (!made->edges.sweepable())
        return;
    // Slabs for about as many points as edges: a caller asks of each piece of something about as long.
    made->edges.place(path.elements.size());
    placed = std::move(made);
}

BezierPath::Containment::~Containment() = default;

bool BezierPath::Containment::contains(Point p) const {
    if (!placed)
        return outline->containsPoint(p);
    if (!isFinite(p))
        return false;
    WindingCounter counter{p};
    placed->edges.countPlaced(std::span(&counter, 1));
    return insideByRule(counter, outline->windingRule());
}

Ref<BezierPath> BezierPath::flattenedPath(double flatness) const {
    return flattenedPathNear(flatness, nullptr);
}

Ref<BezierPath> BezierPath::flattenedPathWithin(double flatness, const Rect& window) const {
    return flattenedPathNear(flatness, &window);
}

Ref<BezierPath> BezierPath::flattenedPathNear(double flatness, const Rect* window) const {
    double tolerance = flatness > 0 ? flatness : flat;
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        tolerance = defaultFlatness();
    Ref<BezierPath> result = copy();
    result->elements.clear();
    std::vector<Point> points;
    Point current;
    for (const Element& e : elements) {
        switch (e.kind) {
        case PathElement::moveTo:
        case PathElement::lineTo:
        case PathElement::closePath:
            result->append(e.kind, e.points[0], e.points[1], e.points[2]);
            current = e.points[0];
            break;
        case PathElement::curveTo:
            points.clear();
            flattenCubic(CubicBezier{current, e.points[0], e.points[1], e.points[2]}, tolerance, 0, points,
                         window);
            for (Point q : points)
                result->append(PathElement::lineTo, q);
            current = e.points[2];
            break;
        }
    }
    return result;
}

void BezierPath::transformUsing(const AffineTransform& t) {
    const AffineTransformStruct& m = t.transformStruct();
    if (m.m11 == 1 && m.m12 == 0 && m.m21 == 0 && m.m22 == 1) {
        // A move, the most common transform by far: one addition per coordinate.
        for (Element& e : elements) {
            for (Point& q : e.points)
                q = {q.x + m.tX, q.y + m.tY};
        }
        return;
    }
    for (Element& e : elements) {
        for (Point& q : e.points)
            q = t.transformPoint(q);
    }
}

void BezierPath::setElementsTransformed(const BezierPath& source, const AffineTransform& t) {
    if (&source == this) {
        transformUsing(t);
        return;
    }
    elements.clear();
    elements.reserve(source.elements.size());
    for (const Element& e : source.elements)
        elements.push_back(
            {e.kind,
             {t.transformPoint(e.points[0]), t.transformPoint(e.points[1]), t.transformPoint(e.points[2])}});
    subpathFirst = source.subpathFirst;
}

Ref<BezierPath> BezierPath::reversedPath() const {
    Ref<BezierPath> result = copy();
    result->elements.clear();
    const size_t n = elements.size();
    size_t i = 0;
    while (i < n) {
        // One subpath: a move, its lines and curves, and possibly a close with its trailing move.
        const size_t first = i;
        size_t last = i + 1;
        while (last < n && elements[last].kind != PathElement::moveTo &&
               elements[last].kind != PathElement::closePath)
            ++last;
        const bool closed = last < n && elements[last].kind == PathElement::closePath;
        if (elements[first].kind != PathElement::moveTo) {
            ++i; // unreachable through the public interface; skipped rather than misread
            continue;
        }
        // The end point of each element of the subpath.
        const Point endOfLast = elementEndPoint(static_cast<int>(last - 1));
        result->moveTo(endOfLast);
        for (size_t k = last - 1; k > first; --k) {
            const Element& e = elements[k];
            const Point previous = elementEndPoint(static_cast<int>(k - 1));
            if (e.kind == PathElement::curveTo)
                result->curveTo(previous, e.points[1], e.points[0]);
            else
                result->lineTo(previous);
        }
        i = last;
        if (closed) {
            result->closePath();
            ++i; // the close
            if (i < n && elements[i].kind == PathElement::moveTo &&
                (i + 1 == n || elements[i + 1].kind == PathElement::moveTo))
                ++i; // its trailing move, which closePath has written again
        }
    }
    return result;
}

bool BezierPath::operator==(const BezierPath& other) const {
    if (elements.size() != other.elements.size() || width != other.width || cap != other.cap ||
        join != other.join || miter != other.miter || winding != other.winding || flat != other.flat ||
        dash != other.dash || dashPhase != other.dashPhase)
        return false;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        const Element& b = other.elements[i];
        if (a.kind != b.kind)
            return false;
        const int count = a.kind == PathElement::curveTo ? 3 : 1;
        for (int k = 0; k < count; ++k) {
            if (!(a.points[k] == b.points[k]))
                return false;
        }
    }
    return true;
}

} // namespace platform
