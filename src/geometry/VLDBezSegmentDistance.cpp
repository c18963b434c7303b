// Distances of a segment to a point and to another segment.

#include "geometry/VLDBezSegment.h"

#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

using platform::Point;

namespace {

// A chord whose larger axis difference is this small has no usable parameter: the start is taken.
constexpr double kChordAxisFloor = 0.0001;
// The handle search treats a range as one piece once it is within this many half widths, and refines
// samples until they are this many half widths apart.
constexpr double kPieceHalfWidths = 8;
constexpr double kSpanHalfWidths = 0.3;
// Refinement stops when the parameter range is this narrow.
constexpr double kParameterFloor = 0.00001;
// The handle search halves at most this deep, so a half width of zero (or a curve with coordinates that
// are not numbers) still ends.
constexpr int kMaxRangeDepth = 20;
// The bracketing search's probes, used as written rather than as exact thirds.
constexpr double kBracketStep = 0.333333;
// The first step and the shrink set the bracket widths: 3 * 0.333333 = 0.999999 at the start, then
// about two thirds of the previous width after each step, so 0.666665 after the first.
constexpr double kBracketShrink = 0.666666;
constexpr double kFirstProbe = 0.333333;
constexpr double kSecondProbe = 0.6666666;

struct Sample {
    double u;
    Point point;
    double d;
};

// The best distance so far and its parameter, shared by one search.
struct Best {
    double d;
    double u;
    // The comparison is strict and negated, so a tie keeps the earlier parameter and a distance
    // that is not a number is never taken.
    bool offer(const Sample& s) {
        if (!(s.d < d))
            return false;
        d = s.d, u = s.u;
        return true;
    }
};

// Refines one piece of the curve by repeated halving of the parameter. Samples are carried down
// with their points and distances, so each further level evaluates only two new points. The curve
// is held by reference and must outlive the search.
class HandleSearch {
public:
    HandleSearch(Point p, const platform::CubicBezier& curve, double span)
        : target(p), curve(curve), span(span) {}

    Sample sample(double u) const {
        const Point q = curve.pointAt(u);
        return {u, q, distanceBetweenPoints(q, target)};
    }

    void fiveSamples(double r1, double r2, Best& best) const {
        const double m = (r1 + r2) / 2;
        const Sample s[5] = {sample(r1), sample((r1 + m) / 2), sample(m), sample((m + r2) / 2), sample(r2)};
        bool improved = false;
        // offer stands on the left of the || so that it runs for all five samples; the other way
        // round, the first improvement would skip the rest.
        for (const Sample& x : s)
            improved = best.offer(x) || improved;
        if (distanceBetweenPoints(s[0].point, s[4].point) <= span)
            return;
        decide(s, improved, best);
    }

private:
    void threeSamples(const Sample& a, const Sample& b, const Sample& c, Best& best) const {
        // The second test ends the refinement when the span is zero or the points are not numbers:
        // a range of 1 is below the floor after 17 halvings.
        if (distanceBetweenPoints(a.point, c.point) <= span || std::fabs(a.u - c.u) <= kParameterFloor)
            return;
        const Sample ma = sample((a.u + b.u) / 2), mb = sample((b.u + c.u) / 2);
        bool improved = best.offer(ma);
        improved = best.offer(mb) || improved;
        const Sample s[5] = {a, ma, b, mb, c};
        decide(s, improved, best);
    }

    // A middle sample that is a strict local minimum narrows to it; otherwise both sides are refined
    // unless the distances run steadily towards the middle on that side.
    void decide(const Sample (&s)[5], bool improved, Best& best) const {
        // This comes before the check of improved, so a dip in the middle is followed even if no
        // new sample beat the best. Distances 5, 3, 2, 4, 6 go on with the samples 3, 2, 4.
        if (s[1].d > s[2].d && s[3].d > s[2].d) {
            threeSamples(s[1], s[2], s[3], best);
            return;
        }
        if (!improved)
            return;
        // With distances 5, 4, 3, 2, 1 the left side falls steadily to the middle and is skipped,
        // while the right side is refined because its far end is nearer still.
        if (!(s[1].d < s[0].d && s[2].d <= s[1].d))
            threeSamples(s[0], s[1], s[2], best);
        if (!(s[3].d < s[4].d && s[2].d <= s[3].d))
            threeSamples(s[2], s[3], s[4], best);
    }

    Point target;
    const platform::CubicBezier& curve;
    double span;
};

// Halves the range until a piece is small beside the handle, then samples it closely; the nearer
// half wins, and a tie goes to the higher parameter. With h = 2 a piece counts as small once its
// ends and middle lie within 16 of each other.
Best rangeSearch(const HandleSearch& search, double h, double r1, double r2, int depth) {
    const Sample a = search.sample(r1), z = search.sample(r2), m = search.sample((r1 + r2) / 2);
    const double piece = kPieceHalfWidths * h;
    // The middle is compared as well as the ends, since a loop can bring both ends together while
    // the curve between them runs far away.
    const bool small = distanceBetweenPoints(a.point, z.point) <= piece &&
                       distanceBetweenPoints(a.point, m.point) <= piece &&
                       distanceBetweenPoints(m.point, z.point) <= piece;
    if (small || depth >= kMaxRangeDepth) {
        // Starting from the nearer end means that fiveSamples reports an improvement only when an
        // inner sample beats both ends.
        Best best = a.d < z.d ? Best{a.d, r1} : Best{z.d, r2};
        search.fiveSamples(r1, r2, best);
        return best;
    }
    const double mid = (r1 + r2) / 2;
    const Best first = rangeSearch(search, h, r1, mid, depth + 1);
    const Best second = rangeSearch(search, h, mid, r2, depth + 1);
    return first.d < second.d ? first : second;
}

} // namespace

// Distance to a point

double VLDBezSegment::distanceToPoint2(Point p, double* closestPercentAlong, double handleHalfWidth) const {
    // A straight segment is solved directly from the foot of the perpendicular, and
    // handleHalfWidth plays no part.
    if (!shape.curved) {
        const double dS = distanceBetweenPoints(p, shape.points.p0),
                     dE = distanceBetweenPoints(p, shape.points.p3);
        Point foot;
        bool outside = false;
        const double d = distanceToLineWithFoot(&foot, &outside, p, shape.points.p0, shape.points.p3);
        double t = 0, result = d;
        // A foot beyond the ends gives way to the nearer end; equal distances choose the start.
        if (outside) {
            t = dS > dE ? 1 : 0;
            result = dS > dE ? dE : dS;
        } else {
            // The parameter is read along the longer axis, which keeps the divisor away from zero
            // on horizontal or vertical chords. For a chord of (10, 2) and a foot at (5, 1) from
            // the start, t = 5 / 10 = 0.5.
            const Point chord = shape.points.p3 - shape.points.p0, along = foot - shape.points.p0;
            if (std::max(std::fabs(chord.x), std::fabs(chord.y)) > kChordAxisFloor)
                t = std::fabs(chord.x) >= std::fabs(chord.y) ? along.x / chord.x : along.y / chord.y;
        }
        if (closestPercentAlong)
            *closestPercentAlong = t;
        return result;
    }
    return distanceToPoint2(p, closestPercentAlong, handleHalfWidth, 0, 1,
                            {shape.points.p0, shape.points.p1, shape.points.p2, shape.points.p3});
}

double VLDBezSegment::distanceToPoint2(Point p, double* closestPercentAlong, double handleHalfWidth,
                                       double r1, double r2, const std::array<Point, 4>& copy) const {
    const platform::CubicBezier curve{copy[0], copy[1], copy[2], copy[3]};
    const HandleSearch search(p, curve, kSpanHalfWidths * handleHalfWidth);
    const Best best = rangeSearch(search, handleHalfWidth, r1, r2, 0);
    if (closestPercentAlong)
        *closestPercentAlong = best.u;
    return best.d;
}

double VLDBezSegment::distanceToPoint(Point p, int n) const {
    if (!shape.curved) {
        double t = 0;
        return distanceToPoint2(p, &t, 0);
    }
    // With no steps allowed, a curved segment answers 0, which is not a measured distance.
    if (n < 1)
        return 0;
    const auto distanceAt = [&](double t) { return distanceBetweenPoints(p, evalAtPercentAlong(t)); };
    double lo = 0, s = kBracketStep, hi = lo + 3 * s;
    double dLo = distanceBetweenPoints(p, shape.points.p0), dHi = distanceBetweenPoints(p, shape.points.p3);
    double a = kFirstProbe, b = kSecondProbe;
    double result = 0;
    // Each step weighs the two probes against the nearer end of the bracket and keeps about two
    // thirds of its width around the best of them. With n = 1 the result is the smallest of the
    // distances at both ends and both probes.
    for (int step = 0; step < n; ++step) {
        const double da = distanceAt(a), db = distanceAt(b);
        const double s2 = s * kBracketShrink;
        const double better = dHi > dLo ? dLo : dHi;
        if (da > better && db > better && dHi > dLo) {
            // The start side is best.
            result = dLo;
            // The bracket moves to before the first probe; where that would pass the start of the
            // curve, it is laid from 0 instead. In the first step 0.333333 - 0.666665 is negative,
            // so hi becomes 0.666665.
            if (a - 3 * s2 <= 0) {
                lo = 0;
                hi = 3 * s2, dHi = distanceAt(hi);
            } else {
                lo = a - 3 * s2, dLo = distanceAt(lo);
                hi = a, dHi = da;
            }
        } else if (da > better && db > better) {
            // The end side is best.
            result = dHi;
            if (b + 3 * s2 > 1) {
                lo = 1 - 3 * s2, dLo = distanceAt(lo);
            } else {
                lo = b, dLo = db;
                hi = b + 3 * s2, dHi = distanceAt(hi);
            }
        } else if (da > better) {
            result = db;
            lo = a, dLo = da;
        } else {
            result = std::min(da, db);
            if (da < db) {
                hi = lo + 3 * s2, dHi = db;
            } else {
                lo = a, dLo = da;
            }
        }
        // The step shrinks only after the branches have placed lo, because both probes are laid
        // out from the new lo and the new step.
        s = s2;
        a = lo + s;
        b = a + s;
    }
    return result;
}

double VLDBezSegment::distanceToPoint(Point p, int n, double* closestPercentAlong) const {
    if (!shape.curved)
        return distanceToPoint2(p, closestPercentAlong, 0);
    // Bisection steered by the end distances alone: the farther end moves to the midpoint, and a
    // tie moves the lower end. The nearer end always stays, so the result never exceeds the
    // smaller of the two starting distances. Ten steps leave a range of 1/1024; n of zero or less
    // just picks the nearer end.
    double uMin = 0, uMax = 1;
    double dLo = distanceBetweenPoints(p, shape.points.p0), dHi = distanceBetweenPoints(p, shape.points.p3);
    for (int k = 0; k < n; ++k) {
        const double m = (uMin + uMax) / 2;
        const double dm = distanceBetweenPoints(p, evalAtPercentAlong(m));
        if (dHi > dLo)
            uMax = m, dHi = dm;
        else
            uMin = m, dLo = dm;
    }
    const bool high = dLo > dHi;
    if (closestPercentAlong)
        *closestPercentAlong = high ? uMax : uMin;
    return high ? dHi : dLo;
}

double VLDBezSegment::distanceToPoint(Point p, int n, double* closestPercentAlong, double uMin,
                                      double uMax) const {
    // The same bisection within a given range, but on the stored control points without asking
    // whether the segment is curved, so uMin and uMax are parameters of that cubic.
    double dHi = distanceBetweenPoints(p, shape.points.pointAt(uMax));
    double dLo = distanceBetweenPoints(p, shape.points.pointAt(uMin));
    for (int k = 0; k < n; ++k) {
        const double m = (uMin + uMax) / 2;
        const double dm = distanceBetweenPoints(p, shape.points.pointAt(m));
        if (dHi > dLo)
            uMax = m, dHi = dm;
        else
            uMin = m, dLo = dm;
    }
    const bool high = dHi < dLo;
    if (closestPercentAlong)
        *closestPercentAlong = high ? uMax : uMin;
    return high ? dHi : dLo;
}

double VLDBezSegment::maxDistanceToSeg(const VLDBezSegment& other, int n) const {
    // Points are paired by equal parameter, not by nearness, so direction matters: with n = 2, a
    // segment and its own reversal are as far apart as its two ends.
    if (n < 3)
        return std::max(distanceBetweenPoints(shape.points.p0, other.shape.points.p0),
                        distanceBetweenPoints(shape.points.p3, other.shape.points.p3));
    const double step = 1.0 / n;
    double t = 0, largest = 0;
    // Both ends count, so n = 4 takes five samples. The result is the largest sampled distance; a
    // wider gap between samples goes unnoticed.
    for (int k = 0; k <= n; ++k, t += step)
        largest =
            std::max(largest, distanceBetweenPoints(evalAtPercentAlong(t), other.evalAtPercentAlong(t)));
    return largest;
}
