// Crossings of segments and paths: the halving recursion and the three finders of VLDBezSegment.

#include "geometry/VLDBezIntersection.h"

#include "geometry/HalvingPool.h"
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

// Whether piece b lies strictly outside the band along a's chord that holds every chord the halving can
// make of a: a's own chord when a is not halved any further, else its control polygon (the pieces of a
// stay inside it). Leaf chords of the two then cannot cross, so the pair need not be halved.
bool outsideChordBand(const VLDBezSegment& a, bool aHalved, const VLDBezSegment& b) {
    const Point s = a.start(), e = a.end();
    const double dx = e.x - s.x, dy = e.y - s.y;
    const auto side = [&](Point p) { return dx * (p.y - s.y) - dy * (p.x - s.x); };
    double low = 0, high = 0;
    if (aHalved) {
        const double c1 = side(a.control1()), c2 = side(a.control2());
        low = std::min({0.0, c1, c2}), high = std::max({0.0, c1, c2});
    }
    const double b0 = side(b.start()), b1 = side(b.control1()), b2 = side(b.control2()), b3 = side(b.end());
    return std::min({b0, b1, b2, b3}) > high || std::max({b0, b1, b2, b3}) < low;
}

enum class Finder { plain, crossOver, combine };

void findWith(Finder finder, VLDBezSegment& self, VLDBezSegment& other, double limit, const Rect* watchBox,
              VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    const Rect selfBounds = self.quickSegBounds();
    const Rect otherBounds = other.quickSegBounds();
    if (watchBox && !(meets(*watchBox, selfBounds) && meets(*watchBox, otherBounds)))
        return;
    if (self.curved() || other.curved()) {
        const int depthSelf = static_cast<int>(self.intersectionDepthWithMatchLimit(limit));
        const int depthOther = static_cast<int>(other.intersectionDepthWithMatchLimit(limit));
        // The pairs belong to this call alone.
        std::array<ParameterPair, kMaxIntersectionPairs> pairs{};
        int count = 0;
        resetHalvingPool();
        intersectSegmentsByHalving(self, depthSelf, other, depthOther, pairs, &count, 0, 1, 0, 1, watchBox,
                                   selfBounds, otherBounds);
        for (int k = 0; k < count; ++k) {
            const ParameterPair pair = pairs[static_cast<std::size_t>(k)];
            if (blockEndStart && pair.u > kBlockedEndParameter && pair.v < kBlockedStartParameter)
                continue;
            spec.addIntersection(self.evalAtPercentAlong(pair.u));
            if (loadSplits) {
                self.addSplit(pair.u);
                other.addSplit(pair.v);
            }
        }
        return;
    }
    const Point s1 = self.start(), s2 = other.start();
    const Point d1 = {self.end().x - s1.x, self.end().y - s1.y};
    const Point d2 = {other.end().x - s2.x, other.end().y - s2.y};
    const double den = d1.y * d2.x - d1.x * d2.y;
    if (negligible(den))
        return;
    const Point o = {s2.x - s1.x, s2.y - s1.y};
    const double t = (d2.x * o.y - d2.y * o.x) / den;
    const double s = (d1.x * o.y - d1.y * o.x) / den;
    if (!(t >= 0 && t <= 1))
        return;
    const bool onOther = s >= 0 && s <= 1;
    if (finder != Finder::plain && !onOther)
        return;
    spec.addIntersection(self.evalAtPercentAlong(t));
    if (!loadSplits)
        return;
    self.addSplit(t);
    // A crossing beyond the other segment's ends cannot cut it.
    if (finder != Finder::crossOver && onOther)
        other.addSplit(s);
}

} // namespace

void intersectSegmentsByHalving(const VLDBezSegment& a, int depthA, const VLDBezSegment& b, int depthB,
                                std::span<ParameterPair> pairs, int* count, double a0, double a1, double b0,
                                double b1, const Rect* watchBox, const Rect& boundsA, const Rect& boundsB) {
    if (!count)
        return;
    if (watchBox && !(meets(*watchBox, boundsA) && meets(*watchBox, boundsB)))
        return;
    // Once the buffer is full nothing more can be recorded, so the rest of the tree need not be walked.
    if (*count >= static_cast<int>(pairs.size()))
        return;
    if (outsideChordBand(a, depthA >= 1, b) || outsideChordBand(b, depthB >= 1, a))
        return;
    if (depthA < 1 && depthB < 1) {
        const Point sa = a.start(), sb = b.start();
        const Point da = {a.end().x - sa.x, a.end().y - sa.y};
        const Point db = {b.end().x - sb.x, b.end().y - sb.y};
        const Point o = {sb.x - sa.x, sb.y - sa.y};
        const double den = da.y * db.x - da.x * db.y;
        if (negligible(den))
            return;
        const double tA = (o.y * db.x - o.x * db.y) / den;
        const double tB = (o.y * da.x - o.x * da.y) / den;
        if (!(tA >= 0 && tA <= 1 && tB >= 0 && tB <= 1))
            return;
        pairs[static_cast<std::size_t>(*count)] = {a0 + (a1 - a0) * tA, b0 + (b1 - b0) * tB};
        ++*count;
        return;
    }
    if (depthA < 1) {
        const SegmentPair halvesB = halveIntoPoolPair(b);
        const Rect bounds0 = halvesB[0]->quickSegBounds(), bounds1 = halvesB[1]->quickSegBounds();
        const double mB = (b0 + b1) / 2;
        if (piecesMeet(boundsA, bounds0))
            intersectSegmentsByHalving(a, depthA, *halvesB[0], depthB - 1, pairs, count, a0, a1, b0, mB,
                                       watchBox, boundsA, bounds0);
        if (piecesMeet(boundsA, bounds1))
            intersectSegmentsByHalving(a, depthA, *halvesB[1], depthB - 1, pairs, count, a0, a1, mB, b1,
                                       watchBox, boundsA, bounds1);
        return;
    }
    if (depthB < 1) {
        const SegmentPair halvesA = halveIntoPoolPair(a);
        const Rect bounds0 = halvesA[0]->quickSegBounds(), bounds1 = halvesA[1]->quickSegBounds();
        const double mA = (a0 + a1) / 2;
        if (piecesMeet(bounds0, boundsB))
            intersectSegmentsByHalving(*halvesA[0], depthA - 1, b, depthB, pairs, count, a0, mA, b0, b1,
                                       watchBox, bounds0, boundsB);
        if (piecesMeet(bounds1, boundsB))
            intersectSegmentsByHalving(*halvesA[1], depthA - 1, b, depthB, pairs, count, mA, a1, b0, b1,
                                       watchBox, bounds1, boundsB);
        return;
    }
    const SegmentPair halvesA = halveIntoPoolPair(a);
    const SegmentPair halvesB = halveIntoPoolPair(b);
    const Rect boundsA0 = halvesA[0]->quickSegBounds(), boundsA1 = halvesA[1]->quickSegBounds();
    const Rect boundsB0 = halvesB[0]->quickSegBounds(), boundsB1 = halvesB[1]->quickSegBounds();
    const double mA = (a0 + a1) / 2, mB = (b0 + b1) / 2;
    const int nextA = depthA - 1, nextB = depthB - 1;
    if (piecesMeet(boundsA0, boundsB0))
        intersectSegmentsByHalving(*halvesA[0], nextA, *halvesB[0], nextB, pairs, count, a0, mA, b0, mB,
                                   watchBox, boundsA0, boundsB0);
    if (piecesMeet(boundsA1, boundsB0))
        intersectSegmentsByHalving(*halvesA[1], nextA, *halvesB[0], nextB, pairs, count, mA, a1, b0, mB,
                                   watchBox, boundsA1, boundsB0);
    if (piecesMeet(boundsA0, boundsB1))
        intersectSegmentsByHalving(*halvesA[0], nextA, *halvesB[1], nextB, pairs, count, a0, mA, mB, b1,
                                   watchBox, boundsA0, boundsB1);
    if (piecesMeet(boundsA1, boundsB1))
        intersectSegmentsByHalving(*halvesA[1], nextA, *halvesB[1], nextB, pairs, count, mA, a1, mB, b1,
                                   watchBox, boundsA1, boundsB1);
}

double VLDBezSegment::intersectionDepthWithMatchLimit(double limit) const {
    if (!curvedFlag || !(limit > 0))
        return 0;
    const Point p0 = startPoint, p1 = firstControl, p2 = secondControl, p3 = endPoint;
    const double e = std::max({std::fabs(p2.x - 2 * p1.x + p0.x), std::fabs(p2.y - 2 * p1.y + p0.y),
                               std::fabs(p3.x - 2 * p2.x + p1.x), std::fabs(p3.y - 2 * p2.y + p1.y)});
    // Also the answer for coordinates that are not numbers: nothing to halve.
    if (!(e > limit))
        return 0;
    const double levels = std::floor(std::log(e / limit) / std::log(4.0)) + 1;
    return std::clamp(levels, 0.0, static_cast<double>(kMaxHalvingDepth));
}

void VLDBezSegment::findIntersections(VLDBezSegment& other, double limit, const Rect* watchBox,
                                      VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    findWith(Finder::plain, *this, other, limit, watchBox, spec, blockEndStart, loadSplits);
}

void VLDBezSegment::findCrossOverIntersections(VLDBezSegment& other, double limit, const Rect& watchBox,
                                               VLDIntersectionSpec& spec, bool blockEndStart,
                                               bool loadSplits) {
    findWith(Finder::crossOver, *this, other, limit, &watchBox, spec, blockEndStart, loadSplits);
}

void VLDBezSegment::findCombineIntersections(VLDBezSegment& other, double limit, const Rect& watchBox,
                                             VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits) {
    findWith(Finder::combine, *this, other, limit, &watchBox, spec, blockEndStart, loadSplits);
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
