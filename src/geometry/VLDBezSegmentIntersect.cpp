// Crossings of segments and paths: the halving recursion and the three finders of VLDBezSegment.

#include "geometry/VLDBezIntersection.h"

#include "geometry/BoxSweep.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

using platform::Point;
using platform::Rect;

namespace {

// Halving a curve divides its second differences by 4; more levels than this are never needed for
// drawing coordinates and would only multiply the work.
constexpr int kBezSegmentIntersectMaxHalvingDepth = 12;
// Between these sums of squares, their root lies within this factor of the length that hypot gives.
constexpr double kNormalSquared = 1e-290;
constexpr double kLargeSquared = 1e290;
constexpr double kRootRounding = 1e-12;
// A crossing found at the receiver's last stretch and the other's first is the shared vertex of two
// consecutive segments, not a crossing.
constexpr double kBlockedEndParameter = 0.92;
constexpr double kBlockedStartParameter = 0.08;

// Coordinates carry rounding of about this much relative to their size after the halvings; every test that
// drops a pair of pieces allows that much, so that a crossing where both curves are halved, which the pieces
// only touch, is not lost between them.
constexpr double kRelativeRounding = 1e-12;
// A segment's box holds its points but for rounding far below this factor.
constexpr double kBoxedSlack = 2;
// Pairs of segments are picked by their boxes with a little more than that.
constexpr double kPairingRounding = 2 * kRelativeRounding;
// The finders' margins are a few roundings of the largest coordinate; pairs of segments are offered to them
// when their boxes come within this much more, relative to that coordinate, which also covers the error of
// a crossing of two nearly parallel chords.
constexpr double kMayCrossRounding = 1e-9;
// Up to this many pairs of boxes, trying every pair costs less than sorting the boxes for a sweep.
constexpr std::size_t kTriedPairs = 1024;
// Steps of Newton's method that refine a crossing found on leaf chords: it starts within the flatness of
// the halving and doubles its digits with every step.
constexpr int kNewtonSteps = 6;

// The largest coordinate of the two curves: the scale of their rounding. These small tests are inlined:
// every pair of segments asks them, and a call costs as much as the test.
[[gnu::always_inline]] inline double magnitudeOf(const platform::CubicBezier& a,
                                                 const platform::CubicBezier& b) {
    // Pairwise, in the same order as a list of all sixteen would take them; every crossing search asks it.
    double m = 0;
    for (const platform::CubicBezier* c : {&a, &b}) {
        m = std::max(m, std::fabs(c->p0.x)), m = std::max(m, std::fabs(c->p0.y));
        m = std::max(m, std::fabs(c->p1.x)), m = std::max(m, std::fabs(c->p1.y));
        m = std::max(m, std::fabs(c->p2.x)), m = std::max(m, std::fabs(c->p2.y));
        m = std::max(m, std::fabs(c->p3.x)), m = std::max(m, std::fabs(c->p3.y));
    }
    return m;
}

// Pieces whose boxes come within the margin of each other can still cross: two curves crossing where both
// are halved meet in four pieces that touch there and nowhere else, and rounding may part them slightly.
[[gnu::always_inline]] inline bool piecesMeet(const Rect& a, const Rect& b, double margin) {
    return platform::minX(a) <= platform::maxX(b) + margin &&
           platform::minX(b) <= platform::maxX(a) + margin &&
           platform::minY(a) <= platform::maxY(b) + margin && platform::minY(b) <= platform::maxY(a) + margin;
}

// Whether a piece's box reaches the watch box, which an edge of the shape it was made from may lie along.
[[gnu::always_inline]] inline bool watched(const Rect* watchBox, const Rect& bounds, double margin) {
    return !watchBox || (!platform::isEmptyRect(*watchBox) && piecesMeet(*watchBox, bounds, margin));
}

// Parallel or nearly so when the determinant vanishes against 1.
bool negligible(double determinant) {
    return determinant + 1.0 == 1.0;
}

// A piece of a segment in the halving recursion: its points and the curved flag that its quick bounds
// depend on. Pieces are values on the stack, so the recursion allocates nothing.
struct Piece {
    platform::CubicBezier points;
    bool curved = false;

    std::pair<Piece, Piece> halves() const {
        const auto [left, right] = points.halves();
        return {{left, curved}, {right, curved}};
    }
    Rect quickBounds() const { return quickSegmentBounds(points, curved); }
};

// Whether piece b lies outside the band along a's chord that holds every chord the halving can make of a,
// by more than the margin: a's own chord when a is not halved any further, else its control polygon (the
// pieces of a stay inside it). Leaf chords of the two then cannot cross, so the pair need not be halved.
bool outsideChordBand(const platform::CubicBezier& a, bool aHalved, const platform::CubicBezier& b,
                      double margin) {
    const Point s = a.p0, chord = a.p3 - a.p0;
    const auto side = [&](Point p) { return cross(chord, p - s); };
    double low = 0, high = 0;
    if (aHalved) {
        const double c1 = side(a.p1), c2 = side(a.p2);
        low = std::min({0.0, c1, c2}), high = std::max({0.0, c1, c2});
    }
    const double b0 = side(b.p0), b1 = side(b.p1), b2 = side(b.p2), b3 = side(b.p3);
    const double least = std::min({b0, b1, b2, b3}), most = std::max({b0, b1, b2, b3});
    // The sides are distances scaled by the chord's length.
    const auto outside = [&](double slack) { return least > high + slack || most < low - slack; };
    // The root of the sum of squares lies within a few units in the last place of the chord's length, so a
    // slack a little larger or smaller than it settles most pairs without the length itself; the test
    // gives the same answer for any slack between the two.
    const double squared = dot(chord, chord);
    if (squared > kNormalSquared && squared < kLargeSquared) {
        const double root = std::sqrt(squared);
        if (outside(margin * (root * (1 + kRootRounding))))
            return true;
        if (!outside(margin * (root * (1 - kRootRounding))))
            return false;
    }
    return outside(margin * length(chord));
}

// The parameters where the chords a0→a1 and b0→b1 cross; nothing for chords that are parallel or nearly
// so.
bool chordsCross(Point a0, Point a1, Point b0, Point b1, double* ta, double* tb) {
    const Point da = a1 - a0, db = b1 - b0, o = b0 - a0;
    const double den = cross(db, da);
    if (negligible(den))
        return false;
    *ta = cross(db, o) / den;
    *tb = cross(da, o) / den;
    return true;
}

// What one halving search records into, and the margin in drawing units its pruning allows.
struct HalvingSearch {
    std::span<ParameterPair> pairs;
    int* count;
    const Rect* watchBox;
    double margin;
    // The pieces the search started from and the parameter ranges they stand for.
    Piece wholeA;
    Piece wholeB;
    ParameterPair from;
    ParameterPair to;
    // The pairs this search recorded start here.
    int first = *count;
    // For the pairs this search recorded, how far in parameter their leaf chords were allowed beyond their
    // ends: a crossing at the joint of two leaves is seen by both within these reaches, and is one crossing.
    std::array<ParameterPair, kMaxIntersectionPairs> reach{};

    bool full() const { return *count >= static_cast<int>(pairs.size()); }

    void record(ParameterPair pair, ParameterPair slack) {
        const int known = std::min(*count - first, static_cast<int>(reach.size()));
        for (int k = 0; k < known; ++k) {
            const ParameterPair& other = pairs[static_cast<std::size_t>(first + k)];
            const ParameterPair& r = reach[static_cast<std::size_t>(k)];
            if (std::fabs(other.u - pair.u) <= r.u + slack.u && std::fabs(other.v - pair.v) <= r.v + slack.v)
                return;
        }
        if (*count - first < static_cast<int>(reach.size()))
            reach[static_cast<std::size_t>(*count - first)] = slack;
        pairs[static_cast<std::size_t>(*count)] = pair;
        ++*count;
    }
};

// Newton's method on A(u) = B(v) over the whole pieces, from the leaf chords' crossing (u, v). The halving
// stops at a flatness, so that crossing can lie as far from the curves' own; refined, the pieces that both
// outlines are cut into meet where they are cut. The refined pair is kept only when it settles within the
// leaves it came from (by their width), so a near tangency keeps the chords' answer.
ParameterPair refined(const HalvingSearch& search, ParameterPair pair, ParameterPair leaf) {
    const Piece& a = search.wholeA;
    const Piece& b = search.wholeB;
    if (!a.curved && !b.curved)
        return pair;
    const double spanA = search.to.u - search.from.u, spanB = search.to.v - search.from.v;
    if (!(spanA > 0 && spanB > 0))
        return pair;
    const auto slope = [](const Piece& p, double t) {
        return p.curved ? p.points.derivativeAt(t) : p.points.p3 - p.points.p0;
    };
    double u = (pair.u - search.from.u) / spanA, v = (pair.v - search.from.v) / spanB;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Point f = segmentPointAt(a.points, a.curved, u) - segmentPointAt(b.points, b.curved, v);
        const Point dA = slope(a, u), dB = slope(b, v);
        const double det = cross(dB, dA);
        if (negligible(det) || !std::isfinite(det))
            return pair;
        u += cross(f, dB) / det;
        v += cross(f, dA) / det;
    }
    const Point miss = segmentPointAt(a.points, a.curved, u) - segmentPointAt(b.points, b.curved, v);
    if (!(length(miss) <= search.margin))
        return pair;
    const ParameterPair result{search.from.u + spanA * u, search.from.v + spanB * v};
    if (!(std::fabs(result.u - pair.u) <= leaf.u && std::fabs(result.v - pair.v) <= leaf.v))
        return pair;
    return {std::clamp(result.u, search.from.u, search.to.u),
            std::clamp(result.v, search.from.v, search.to.v)};
}

// The crossing of two leaf chords, each allowed the margin beyond its ends (rounding may put a crossing at a
// shared end just outside both leaves that share it), mapped back to the segments' parameters.
void crossLeaves(HalvingSearch& search, const Piece& a, const Piece& b, double a0, double a1, double b0,
                 double b1) {
    double tA = 0, tB = 0;
    if (!chordsCross(a.points.p0, a.points.p3, b.points.p0, b.points.p3, &tA, &tB))
        return;
    const double lengthA = length(a.points.p3 - a.points.p0), lengthB = length(b.points.p3 - b.points.p0);
    const double reachA = lengthA > 0 ? search.margin / lengthA : 0;
    const double reachB = lengthB > 0 ? search.margin / lengthB : 0;
    if (!(tA >= -reachA && tA <= 1 + reachA && tB >= -reachB && tB <= 1 + reachB))
        return;
    tA = std::clamp(tA, 0.0, 1.0), tB = std::clamp(tB, 0.0, 1.0);
    const ParameterPair pair =
        refined(search, {a0 + (a1 - a0) * tA, b0 + (b1 - b0) * tB}, {a1 - a0, b1 - b0});
    search.record(pair, {(a1 - a0) * reachA, (b1 - b0) * reachB});
}

void halvingRecursion(HalvingSearch& search, const Piece& a, int depthA, const Piece& b, int depthB,
                      double a0, double a1, double b0, double b1, const Rect& boundsA, const Rect& boundsB) {
    if (!watched(search.watchBox, boundsA, search.margin) ||
        !watched(search.watchBox, boundsB, search.margin))
        return;
    // Once the buffer is full nothing more can be recorded, so the rest of the tree need not be walked.
    if (search.full())
        return;
    const double margin = search.margin;
    if (outsideChordBand(a.points, depthA >= 1, b.points, margin) ||
        outsideChordBand(b.points, depthB >= 1, a.points, margin))
        return;
    if (depthA < 1 && depthB < 1) {
        crossLeaves(search, a, b, a0, a1, b0, b1);
        return;
    }
    if (depthA < 1) {
        const auto [b0Half, b1Half] = b.halves();
        const Rect bounds0 = b0Half.quickBounds(), bounds1 = b1Half.quickBounds();
        const double mB = (b0 + b1) / 2;
        if (piecesMeet(boundsA, bounds0, margin))
            halvingRecursion(search, a, depthA, b0Half, depthB - 1, a0, a1, b0, mB, boundsA, bounds0);
        if (piecesMeet(boundsA, bounds1, margin))
            halvingRecursion(search, a, depthA, b1Half, depthB - 1, a0, a1, mB, b1, boundsA, bounds1);
        return;
    }
    if (depthB < 1) {
        const auto [a0Half, a1Half] = a.halves();
        const Rect bounds0 = a0Half.quickBounds(), bounds1 = a1Half.quickBounds();
        const double mA = (a0 + a1) / 2;
        if (piecesMeet(bounds0, boundsB, margin))
            halvingRecursion(search, a0Half, depthA - 1, b, depthB, a0, mA, b0, b1, bounds0, boundsB);
        if (piecesMeet(bounds1, boundsB, margin))
            halvingRecursion(search, a1Half, depthA - 1, b, depthB, mA, a1, b0, b1, bounds1, boundsB);
        return;
    }
    const auto [a0Half, a1Half] = a.halves();
    const auto [b0Half, b1Half] = b.halves();
    const Rect boundsA0 = a0Half.quickBounds(), boundsA1 = a1Half.quickBounds();
    const Rect boundsB0 = b0Half.quickBounds(), boundsB1 = b1Half.quickBounds();
    const double mA = (a0 + a1) / 2, mB = (b0 + b1) / 2;
    const int nextA = depthA - 1, nextB = depthB - 1;
    if (piecesMeet(boundsA0, boundsB0, margin))
        halvingRecursion(search, a0Half, nextA, b0Half, nextB, a0, mA, b0, mB, boundsA0, boundsB0);
    if (piecesMeet(boundsA1, boundsB0, margin))
        halvingRecursion(search, a1Half, nextA, b0Half, nextB, mA, a1, b0, mB, boundsA1, boundsB0);
    if (piecesMeet(boundsA0, boundsB1, margin))
        halvingRecursion(search, a0Half, nextA, b1Half, nextB, a0, mA, mB, b1, boundsA0, boundsB1);
    if (piecesMeet(boundsA1, boundsB1, margin))
        halvingRecursion(search, a1Half, nextA, b1Half, nextB, mA, a1, mB, b1, boundsA1, boundsB1);
}

// The search over the whole of a and b, its margin scaled to their coordinates.
void searchByHalving(const Piece& a, int depthA, const Piece& b, int depthB, std::span<ParameterPair> pairs,
                     int* count, double a0, double a1, double b0, double b1, const Rect* watchBox,
                     const Rect& boundsA, const Rect& boundsB) {
    HalvingSearch search{pairs, count, watchBox, kRelativeRounding * magnitudeOf(a.points, b.points),
                         a,     b,     {a0, b0}, {a1, b1}};
    halvingRecursion(search, a, depthA, b, depthB, a0, a1, b0, b1, boundsA, boundsB);
}

} // namespace

double intersectionDepth(const SegmentShape& shape, double limit) {
    if (!shape.curved || !(limit > 0))
        return 0;
    const platform::CubicBezier& c = shape.points;
    const Point d1 = c.p2 - 2 * c.p1 + c.p0, d2 = c.p3 - 2 * c.p2 + c.p1;
    const double e = std::max({std::fabs(d1.x), std::fabs(d1.y), std::fabs(d2.x), std::fabs(d2.y)});
    // Also the answer for coordinates that are not numbers: nothing to halve.
    if (!(e > limit))
        return 0;
    const double levels = std::floor(std::log(e / limit) / std::log(4.0)) + 1;
    return std::clamp(levels, 0.0, static_cast<double>(kBezSegmentIntersectMaxHalvingDepth));
}

namespace {

// How far beyond the ends of the segments a crossing may lie: the reach the caller allows, and never less
// than the rounding of the coordinates. The boxes hold every point of both (within rounding far below the
// slack): when the reach exceeds the rounding even at their far corners, it is the margin.
[[gnu::always_inline]] inline double crossingMargin(const CrossingSide& self, const CrossingSide& other,
                                                    double reach) {
    double boxed = 0;
    for (const Rect* box : {&self.bounds, &other.bounds}) {
        boxed = std::max(boxed, std::max(std::fabs(platform::minX(*box)), std::fabs(platform::maxX(*box))));
        boxed = std::max(boxed, std::max(std::fabs(platform::minY(*box)), std::fabs(platform::maxY(*box))));
    }
    if (const std::optional<double> shared = sharedCrossingMargin(reach, boxed))
        return *shared;
    return std::max(reach, kRelativeRounding * magnitudeOf(self.shape.points, other.shape.points));
}

// Where the chords of two straight segments cross: t along self, within the margin of it and clamped onto
// it; s along other, as found, and whether it lies within the margin of other.
struct ChordCrossing {
    double t;
    double s;
    bool onOther;
};

std::optional<ChordCrossing> straightCrossing(const CrossingSide& self, const CrossingSide& other,
                                              double margin) {
    const Point a0 = self.shape.points.p0, a1 = self.shape.points.p3;
    const Point b0 = other.shape.points.p0, b1 = other.shape.points.p3;
    double t = 0, s = 0;
    if (!chordsCross(a0, a1, b0, b1, &t, &s))
        return std::nullopt;
    // Whether the parameter lies on the chord or within the margin beyond its ends; the chord's length is
    // needed only for a parameter off the chord.
    const auto within = [margin](double u, Point from, Point to) {
        if (u >= 0 && u <= 1)
            return true;
        const double size = length(to - from);
        const double beyond = size > 0 ? margin / size : 0;
        return u >= -beyond && u <= 1 + beyond;
    };
    if (!within(t, a0, a1))
        return std::nullopt;
    return ChordCrossing{std::clamp(t, 0.0, 1.0), s, within(s, b0, b1)};
}

} // namespace

std::optional<double> sharedCrossingMargin(double reach, double boxed) {
    // The reach, when it exceeds the rounding even at the far corners of every pair within boxed.
    if (reach >= kRelativeRounding * kBoxedSlack * boxed)
        return reach;
    return std::nullopt;
}

std::optional<ParameterPair> crossStraightSegments(const CrossingSide& self, const CrossingSide& other,
                                                   const Rect* watchBox, double reach) {
    return crossStraightSegmentsWithin(self, other, watchBox, crossingMargin(self, other, reach));
}

// Flattened: callers test many pairs, and the calls within cost as much as the test.
[[gnu::flatten]] std::optional<ParameterPair> crossStraightSegmentsWithin(const CrossingSide& self,
                                                                          const CrossingSide& other,
                                                                          const Rect* watchBox,
                                                                          double margin) {
    if (!watched(watchBox, self.bounds, margin) || !watched(watchBox, other.bounds, margin))
        return std::nullopt;
    const std::optional<ChordCrossing> crossing = straightCrossing(self, other, margin);
    if (!crossing || !crossing->onOther)
        return std::nullopt;
    return ParameterPair{crossing->t, std::clamp(crossing->s, 0.0, 1.0)};
}

void findCrossings(CrossingFinder finder, const CrossingSide& self, const CrossingSide& other, double limit,
                   const Rect* watchBox, VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits,
                   double reach) {
    const double margin = crossingMargin(self, other, reach);
    if (!watched(watchBox, self.bounds, margin) || !watched(watchBox, other.bounds, margin))
        return;
    const auto addSplit = [](const CrossingSide& side, double t) {
        if (side.splits)
            side.splits->push_back(t);
    };
    if (self.shape.curved || other.shape.curved) {
        const int depthSelf = static_cast<int>(intersectionDepth(self.shape, limit));
        const int depthOther = static_cast<int>(intersectionDepth(other.shape, limit));
        // The pairs belong to this call alone.
        std::array<ParameterPair, kMaxIntersectionPairs> pairs{};
        int count = 0;
        const Piece whole{self.shape.points, self.shape.curved},
            otherWhole{other.shape.points, other.shape.curved};
        HalvingSearch search{pairs, &count, watchBox, margin, whole, otherWhole, {0, 0}, {1, 1}};
        halvingRecursion(search, whole, depthSelf, otherWhole, depthOther, 0, 1, 0, 1, self.bounds,
                         other.bounds);
        for (int k = 0; k < count; ++k) {
            const ParameterPair pair = pairs[static_cast<std::size_t>(k)];
            if (blockEndStart && pair.u > kBlockedEndParameter && pair.v < kBlockedStartParameter)
                continue;
            spec.addIntersection(segmentPointAt(self.shape.points, self.shape.curved, pair.u));
            if (loadSplits) {
                addSplit(self, pair.u);
                addSplit(other, pair.v);
            }
        }
        return;
    }
    const std::optional<ChordCrossing> crossing = straightCrossing(self, other, margin);
    if (!crossing)
        return;
    const bool onOther = crossing->onOther;
    if (finder != CrossingFinder::plain && !onOther)
        return;
    spec.addIntersection(segmentPointAt(self.shape.points, self.shape.curved, crossing->t));
    if (!loadSplits)
        return;
    addSplit(self, crossing->t);
    // A crossing beyond the other segment's ends cannot cut it.
    if (finder != CrossingFinder::crossOver && onOther)
        addSplit(other, std::clamp(crossing->s, 0.0, 1.0));
}

void intersectSegmentsByHalving(const VLDBezSegment& a, int depthA, const VLDBezSegment& b, int depthB,
                                std::span<ParameterPair> pairs, int* count, double a0, double a1, double b0,
                                double b1, const Rect* watchBox, const Rect& boundsA, const Rect& boundsB) {
    if (!count)
        return;
    searchByHalving({a.bezier(), a.curved()}, depthA, {b.bezier(), b.curved()}, depthB, pairs, count, a0, a1,
                    b0, b1, watchBox, boundsA, boundsB);
}

double VLDBezSegment::intersectionDepthWithMatchLimit(double limit) const {
    return intersectionDepth(shape, limit);
}

void VLDBezSegment::findWith(CrossingFinder finder, VLDBezSegment& other, double limit, const Rect* watchBox,
                             VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    // The bounds are the segments' own, which other kinds of segment may widen.
    const Rect selfBounds = quickSegBounds();
    const Rect otherBounds = other.quickSegBounds();
    findCrossings(finder, {shape, selfBounds, &splitFractions},
                  {other.shape, otherBounds, &other.splitFractions}, limit, watchBox, spec, blockEndStart,
                  loadSplits);
}

void VLDBezSegment::findIntersections(VLDBezSegment& other, double limit, const Rect* watchBox,
                                      VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    findWith(CrossingFinder::plain, other, limit, watchBox, spec, blockEndStart, loadSplits);
}

void VLDBezSegment::findCrossOverIntersections(VLDBezSegment& other, double limit, const Rect& watchBox,
                                               VLDIntersectionSpec& spec, bool blockEndStart,
                                               bool loadSplits) {
    findWith(CrossingFinder::crossOver, other, limit, &watchBox, spec, blockEndStart, loadSplits);
}

void VLDBezSegment::findCombineIntersections(VLDBezSegment& other, double limit, const Rect& watchBox,
                                             VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    findWith(CrossingFinder::combine, other, limit, &watchBox, spec, blockEndStart, loadSplits);
}

namespace {

// Puts pairs of segments (i below count) in the order of a loop over i and, within it, over j. The pairs
// are spread over their i and each i's few pairs sorted by j, rather than all sorted together.
void sortPairs(std::vector<std::pair<std::size_t, std::size_t>>& pairs, std::size_t count,
               BoxSweepScratch& scratch) {
    constexpr std::size_t kFewPairs = 16;
    if (pairs.size() <= kFewPairs) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    std::vector<std::size_t>& starts = scratch.runs;
    starts.assign(count + 1, 0);
    for (const auto& pair : pairs)
        ++starts[pair.first + 1];
    for (std::size_t i = 0; i < count; ++i)
        starts[i + 1] += starts[i];
    std::vector<std::pair<std::size_t, std::size_t>>& spread = scratch.pairs;
    spread.resize(pairs.size());
    for (const auto& pair : pairs)
        spread[starts[pair.first]++] = pair;
    // Each start has moved on to the next i's.
    for (std::size_t i = 0, from = 0; i < count; from = starts[i], ++i) {
        const auto begin = spread.begin() + static_cast<std::ptrdiff_t>(from);
        const auto end = spread.begin() + static_cast<std::ptrdiff_t>(starts[i]);
        for (auto k = begin; k != end; ++k)
            for (auto m = k; m != begin && m->second < (m - 1)->second; --m)
                std::iter_swap(m, m - 1);
    }
    pairs.swap(spread);
}

} // namespace

std::vector<std::pair<std::size_t, std::size_t>>
segmentPairsThatMayCross(std::span<const platform::Ref<VLDBezSegment>> a,
                         std::span<const platform::Ref<VLDBezSegment>> b) {
    std::vector<Rect> boxesA, boxesB;
    for (const auto& [segments, boxes] : {std::pair{a, &boxesA}, std::pair{b, &boxesB}}) {
        boxes->reserve(segments.size());
        for (const platform::Ref<VLDBezSegment>& segment : segments)
            boxes->push_back(segment->quickSegBounds());
    }
    BoxSweepScratch scratch;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    boxPairsThatMayCross(boxesA, boxesB, scratch, pairs);
    return pairs;
}

void boxPairsThatMayCross(std::span<const Rect> a, std::span<const Rect> b, BoxSweepScratch& scratch,
                          std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    pairs.clear();
    // A box with a side that is not a number meets no watch box, so its segment crosses nothing; it is left
    // out, and with it any doubt about the order of the sweep.
    const auto sidesOf = [](const Rect& box) {
        return std::array{platform::minX(box), platform::maxX(box), platform::minY(box), platform::maxY(box)};
    };
    // The largest of the sides' sizes, one box at a time: with no side that is not a number, the same as
    // side by side.
    double magnitude = 0;
    bool allNumbers = true;
    for (const std::span<const Rect> boxes : {a, b}) {
        for (const Rect& box : boxes) {
            const auto [x0, x1, y0, y1] = sidesOf(box);
            // Without branches: a side that is not a number is the one value unequal to itself.
            allNumbers = allNumbers & (x0 == x0) & (x1 == x1) & (y0 == y0) & (y1 == y1);
            magnitude = std::max(magnitude, std::max(std::max(std::fabs(x0), std::fabs(x1)),
                                                     std::max(std::fabs(y0), std::fabs(y1))));
        }
    }
    // The common case sweeps the boxes as they are; otherwise the boxes that are numbers, with their places.
    std::vector<Rect> keptA, keptB;
    std::vector<std::size_t> placesA, placesB;
    if (!allNumbers) {
        magnitude = 0;
        for (const auto& [boxes, kept, places] :
             {std::tuple{a, &keptA, &placesA}, std::tuple{b, &keptB, &placesB}}) {
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const auto sides = sidesOf(boxes[i]);
                if (std::any_of(sides.begin(), sides.end(), [](double v) { return std::isnan(v); }))
                    continue;
                kept->push_back(boxes[i]);
                places->push_back(i);
                for (const double side : sides)
                    magnitude = std::max(magnitude, std::fabs(side));
            }
        }
        a = keptA, b = keptB;
    }
    const auto placeA = [&](std::size_t i) { return allNumbers ? i : placesA[i]; };
    const auto placeB = [&](std::size_t j) { return allNumbers ? j : placesB[j]; };
    // Infinite sides leave no margin to sweep with: every pair is offered then.
    if (!std::isfinite(magnitude)) {
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < b.size(); ++j)
                pairs.emplace_back(placeA(i), placeB(j));
        return;
    }
    if (allNumbers && a.size() * b.size() <= kTriedPairs) {
        forEachTriedPair(a, b, kMayCrossRounding * magnitude, scratch,
                         [&pairs](std::size_t i, std::size_t j) { pairs.emplace_back(i, j); });
        return;
    }
    forEachMeetingPair(a, b, kMayCrossRounding * magnitude, scratch,
                       [&](std::size_t i, std::size_t j) { pairs.emplace_back(placeA(i), placeB(j)); });
    sortPairs(pairs, allNumbers ? a.size() : (placesA.empty() ? 0 : placesA.back() + 1), scratch);
}

void intersect(const platform::BezierPath& path, const platform::BezierPath& other, const Rect& watchBox,
               VLDIntersectionSpec& spec, double precision) {
    const SegmentList mine = VLDBezSegment::segmentsWithControlsForPath(&path, watchBox);
    const SegmentList theirs = VLDBezSegment::segmentsWithControlsForPath(&other, watchBox);
    if (mine.empty() || theirs.empty())
        return;
    std::vector<Rect> boxesMine, boxesTheirs;
    for (const auto& [segments, boxes] : {std::pair{&mine, &boxesMine}, std::pair{&theirs, &boxesTheirs}}) {
        boxes->reserve(segments->size());
        for (const platform::Ref<VLDBezSegment>& segment : *segments)
            boxes->push_back(segment->quickSegBounds());
    }
    // Only pairs whose boxes meet can cross, within the rounding the finders allow; they are searched in
    // the order of the segments, as every pair once was.
    double magnitude = 0;
    for (const Rect& box : {path.controlPointBounds(), other.controlPointBounds()})
        magnitude = std::max({magnitude, std::fabs(platform::minX(box)), std::fabs(platform::maxX(box)),
                              std::fabs(platform::minY(box)), std::fabs(platform::maxY(box))});
    std::vector<std::pair<std::size_t, std::size_t>> meeting;
    forEachMeetingPair(boxesMine, boxesTheirs, kPairingRounding * magnitude,
                       [&](std::size_t i, std::size_t j) { meeting.emplace_back(i, j); });
    std::sort(meeting.begin(), meeting.end());
    for (const auto& [i, j] : meeting)
        mine[i]->findIntersections(*theirs[j], precision, &watchBox, spec, false, false);
}
