// Crossings of segments and paths: the halving recursion and the three finders of VLDBezSegment.

#include "geometry/VLDBezIntersection.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Halving a curve divides its second differences by 4; more levels than this are never needed for
// drawing coordinates and would only multiply the work.
constexpr int kMaxHalvingDepth = 12;
// A crossing found at the receiver's last stretch and the other's first is the shared vertex of two
// consecutive segments, not a crossing.
constexpr double kBlockedEndParameter = 0.92;
constexpr double kBlockedStartParameter = 0.08;

bool meets(const Rect& a, const Rect& b) {
    return platform::intersectsRect(a, b);
}

// Pieces whose boxes only touch can still cross at the shared edge: two mirrored curves crossing where
// both are halved meet in four pieces that touch there and nowhere else. So touching counts here.
bool piecesMeet(const Rect& a, const Rect& b) {
    return platform::minX(a) <= platform::maxX(b) && platform::minX(b) <= platform::maxX(a) &&
           platform::minY(a) <= platform::maxY(b) && platform::minY(b) <= platform::maxY(a);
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

// Whether piece b lies strictly outside the band along a's chord that holds every chord the halving can
// make of a: a's own chord when a is not halved any further, else its control polygon (the pieces of a
// stay inside it). Leaf chords of the two then cannot cross, so the pair need not be halved.
bool outsideChordBand(const platform::CubicBezier& a, bool aHalved, const platform::CubicBezier& b) {
    const Point s = a.p0, chord = a.p3 - a.p0;
    const auto side = [&](Point p) { return cross(chord, p - s); };
    double low = 0, high = 0;
    if (aHalved) {
        const double c1 = side(a.p1), c2 = side(a.p2);
        low = std::min({0.0, c1, c2}), high = std::max({0.0, c1, c2});
    }
    const double b0 = side(b.p0), b1 = side(b.p1), b2 = side(b.p2), b3 = side(b.p3);
    return std::min({b0, b1, b2, b3}) > high || std::max({b0, b1, b2, b3}) < low;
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

void halvingRecursion(const Piece& a, int depthA, const Piece& b, int depthB, std::span<ParameterPair> pairs,
                      int* count, double a0, double a1, double b0, double b1, const Rect* watchBox,
                      const Rect& boundsA, const Rect& boundsB) {
    if (watchBox && !(meets(*watchBox, boundsA) && meets(*watchBox, boundsB)))
        return;
    // Once the buffer is full nothing more can be recorded, so the rest of the tree need not be walked.
    if (*count >= static_cast<int>(pairs.size()))
        return;
    if (outsideChordBand(a.points, depthA >= 1, b.points) ||
        outsideChordBand(b.points, depthB >= 1, a.points))
        return;
    if (depthA < 1 && depthB < 1) {
        double tA = 0, tB = 0;
        if (!chordsCross(a.points.p0, a.points.p3, b.points.p0, b.points.p3, &tA, &tB))
            return;
        if (!(tA >= 0 && tA <= 1 && tB >= 0 && tB <= 1))
            return;
        pairs[static_cast<std::size_t>(*count)] = {a0 + (a1 - a0) * tA, b0 + (b1 - b0) * tB};
        ++*count;
        return;
    }
    if (depthA < 1) {
        const auto [b0Half, b1Half] = b.halves();
        const Rect bounds0 = b0Half.quickBounds(), bounds1 = b1Half.quickBounds();
        const double mB = (b0 + b1) / 2;
        if (piecesMeet(boundsA, bounds0))
            halvingRecursion(a, depthA, b0Half, depthB - 1, pairs, count, a0, a1, b0, mB, watchBox, boundsA,
                             bounds0);
        if (piecesMeet(boundsA, bounds1))
            halvingRecursion(a, depthA, b1Half, depthB - 1, pairs, count, a0, a1, mB, b1, watchBox, boundsA,
                             bounds1);
        return;
    }
    if (depthB < 1) {
        const auto [a0Half, a1Half] = a.halves();
        const Rect bounds0 = a0Half.quickBounds(), bounds1 = a1Half.quickBounds();
        const double mA = (a0 + a1) / 2;
        if (piecesMeet(bounds0, boundsB))
            halvingRecursion(a0Half, depthA - 1, b, depthB, pairs, count, a0, mA, b0, b1, watchBox, bounds0,
                             boundsB);
        if (piecesMeet(bounds1, boundsB))
            halvingRecursion(a1Half, depthA - 1, b, depthB, pairs, count, mA, a1, b0, b1, watchBox, bounds1,
                             boundsB);
        return;
    }
    const auto [a0Half, a1Half] = a.halves();
    const auto [b0Half, b1Half] = b.halves();
    const Rect boundsA0 = a0Half.quickBounds(), boundsA1 = a1Half.quickBounds();
    const Rect boundsB0 = b0Half.quickBounds(), boundsB1 = b1Half.quickBounds();
    const double mA = (a0 + a1) / 2, mB = (b0 + b1) / 2;
    const int nextA = depthA - 1, nextB = depthB - 1;
    if (piecesMeet(boundsA0, boundsB0))
        halvingRecursion(a0Half, nextA, b0Half, nextB, pairs, count, a0, mA, b0, mB, watchBox, boundsA0,
                         boundsB0);
    if (piecesMeet(boundsA1, boundsB0))
        halvingRecursion(a1Half, nextA, b0Half, nextB, pairs, count, mA, a1, b0, mB, watchBox, boundsA1,
                         boundsB0);
    if (piecesMeet(boundsA0, boundsB1))
        halvingRecursion(a0Half, nextA, b1Half, nextB, pairs, count, a0, mA, mB, b1, watchBox, boundsA0,
                         boundsB1);
    if (piecesMeet(boundsA1, boundsB1))
        halvingRecursion(a1Half, nextA, b1Half, nextB, pairs, count, mA, a1, mB, b1, watchBox, boundsA1,
                         boundsB1);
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
    return std::clamp(levels, 0.0, static_cast<double>(kMaxHalvingDepth));
}

void findCrossings(CrossingFinder finder, const CrossingSide& self, const CrossingSide& other, double limit,
                   const Rect* watchBox, VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    if (watchBox && !(meets(*watchBox, self.bounds) && meets(*watchBox, other.bounds)))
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
        halvingRecursion({self.shape.points, self.shape.curved}, depthSelf,
                         {other.shape.points, other.shape.curved}, depthOther, pairs, &count, 0, 1, 0, 1,
                         watchBox, self.bounds, other.bounds);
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
    double t = 0, s = 0;
    if (!chordsCross(self.shape.points.p0, self.shape.points.p3, other.shape.points.p0, other.shape.points.p3,
                     &t, &s))
        return;
    if (!(t >= 0 && t <= 1))
        return;
    const bool onOther = s >= 0 && s <= 1;
    if (finder != CrossingFinder::plain && !onOther)
        return;
    spec.addIntersection(segmentPointAt(self.shape.points, self.shape.curved, t));
    if (!loadSplits)
        return;
    addSplit(self, t);
    // A crossing beyond the other segment's ends cannot cut it.
    if (finder != CrossingFinder::crossOver && onOther)
        addSplit(other, s);
}

void intersectSegmentsByHalving(const VLDBezSegment& a, int depthA, const VLDBezSegment& b, int depthB,
                                std::span<ParameterPair> pairs, int* count, double a0, double a1, double b0,
                                double b1, const Rect* watchBox, const Rect& boundsA, const Rect& boundsB) {
    if (!count)
        return;
    halvingRecursion({a.bezier(), a.curved()}, depthA, {b.bezier(), b.curved()}, depthB, pairs, count, a0, a1,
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

void intersect(const platform::BezierPath& path, const platform::BezierPath& other, const Rect& watchBox,
               VLDIntersectionSpec& spec, double precision) {
    const SegmentList mine = VLDBezSegment::segmentsWithControlsForPath(&path, watchBox);
    const SegmentList theirs = VLDBezSegment::segmentsWithControlsForPath(&other, watchBox);
    if (mine.empty() || theirs.empty())
        return;
    for (const platform::Ref<VLDBezSegment>& segment : mine) {
        for (const platform::Ref<VLDBezSegment>& otherSegment : theirs)
            segment->findIntersections(*otherSegment, precision, &watchBox, spec, false, false);
    }
}
