// Distances of a segment to a point and to another segment, fillets and chamfers between two segments,
// the folded-control test, trimming by a length and appending around wall interiors.

#include "geometry/VLDBezSegment.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSolve.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"
#include "shapes/VLDWallInteriorSpec.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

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
constexpr double kBracketShrink = 0.666666;
constexpr double kFirstProbe = 0.333333;
constexpr double kSecondProbe = 0.6666666;
// A fillet's far end this close to the corner has no direction.
constexpr double kCornerReach = 5e-5;
// The folded-control test: the control chord may turn this far from the chord.
constexpr double kControlChordLimit = 1.413716694115407; // 81°
// Trims of this length or less change nothing; an end this close to the trim point is the trim point.
constexpr double kMinimumPeel = 0.05;
constexpr double kPeelPointReach = 0.01;
constexpr double kShortChord = 0.001;
// The false-position search for the trim parameter stops within this of the length or after this many
// steps.
constexpr double kPeelTolerance = 0.01;
constexpr int kPeelSteps = 10;
// A wall piece nearer than this to a crossing point of two walls belongs to the crossing, not the wall.
constexpr double kWallHandleHalfWidth = 0.05;
constexpr double kWallCrossingReach = 2.0;

Point cubicAt(const std::array<Point, 4>& p, double t) {
    const double mt = 1 - t;
    const double a = mt * mt * mt, b = 3 * t * mt * mt, c = 3 * t * t * mt, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

struct Sample {
    double u;
    Point point;
    double d;
};

// The best distance so far and its parameter, shared by one search.
struct Best {
    double d;
    double u;
    bool offer(const Sample& s) {
        if (!(s.d < d))
            return false;
        d = s.d, u = s.u;
        return true;
    }
};

class HandleSearch {
public:
    HandleSearch(Point p, const std::array<Point, 4>& points, double span)
        : target(p), points(points), span(span) {}

    Sample sample(double u) const {
        const Point q = cubicAt(points, u);
        return {u, q, distanceBetweenPoints(q, target)};
    }

    void fiveSamples(double r1, double r2, Best& best) const {
        const double m = (r1 + r2) / 2;
        const Sample s[5] = {sample(r1), sample((r1 + m) / 2), sample(m), sample((m + r2) / 2), sample(r2)};
        bool improved = false;
        for (const Sample& x : s)
            improved = best.offer(x) || improved;
        if (distanceBetweenPoints(s[0].point, s[4].point) <= span)
            return;
        decide(s, improved, best);
    }

private:
    void threeSamples(const Sample& a, const Sample& b, const Sample& c, Best& best) const {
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
        if (s[1].d > s[2].d && s[3].d > s[2].d) {
            threeSamples(s[1], s[2], s[3], best);
            return;
        }
        if (!improved)
            return;
        if (!(s[1].d < s[0].d && s[2].d <= s[1].d))
            threeSamples(s[0], s[1], s[2], best);
        if (!(s[3].d < s[4].d && s[2].d <= s[3].d))
            threeSamples(s[2], s[3], s[4], best);
    }

    Point target;
    const std::array<Point, 4>& points;
    double span;
};

Best rangeSearch(const HandleSearch& search, double h, double r1, double r2, int depth) {
    const Sample a = search.sample(r1), z = search.sample(r2), m = search.sample((r1 + r2) / 2);
    const double piece = kPieceHalfWidths * h;
    const bool small = distanceBetweenPoints(a.point, z.point) <= piece &&
                       distanceBetweenPoints(a.point, m.point) <= piece &&
                       distanceBetweenPoints(m.point, z.point) <= piece;
    if (small || depth >= kMaxRangeDepth) {
        Best best = a.d < z.d ? Best{a.d, r1} : Best{z.d, r2};
        search.fiveSamples(r1, r2, best);
        return best;
    }
    const double mid = (r1 + r2) / 2;
    const Best first = rangeSearch(search, h, r1, mid, depth + 1);
    const Best second = rangeSearch(search, h, mid, r2, depth + 1);
    return first.d < second.d ? first : second;
}

Ref<VLDBezSegment> straightSegment(Point from, Point to) {
    auto segment = platform::make<VLDBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLinearControls();
    segment->setSegValid(true);
    return segment;
}

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Point along(Point origin, double angle, double distance) {
    return {origin.x + distance * std::cos(angle), origin.y + distance * std::sin(angle)};
}

// The deviation of two directions: their unsigned difference in [0, π].
double deviation(double a, double b) {
    return std::fabs(signedAngle(normalizedAngleDifference(a, b)));
}

// The corner of two segments' lines, or nothing for lines that do not meet.
bool cornerOf(const VLDBezSegment& first, const VLDBezSegment& second, Point* corner) {
    bool found = false;
    lineIntersection(&found, nullptr, corner, first.start(), first.end(), second.start(), second.end());
    return found && finite(*corner);
}

// A corner can be rounded or cut only when both legs leave it in a direction of their own and make an
// angle, and the radius is a finite size.
bool usableCorner(Point corner, Point far1, Point far2, double theta, double radius) {
    return distanceBetweenPoints(corner, far1) > kCornerReach &&
           distanceBetweenPoints(corner, far2) > kCornerReach && theta > kAngleTolerance &&
           std::isfinite(radius) && radius >= 0;
}

} // namespace

// Distance to a point

double VLDBezSegment::distanceToPoint2(Point p, double* closestPercentAlong, double handleHalfWidth) const {
    if (!curvedFlag) {
        const double dS = distanceBetweenPoints(p, startPoint), dE = distanceBetweenPoints(p, endPoint);
        Point foot;
        bool outside = false;
        const double d = distanceToLineWithFoot(&foot, &outside, p, startPoint, endPoint);
        double t = 0, result = d;
        if (outside) {
            t = dS > dE ? 1 : 0;
            result = dS > dE ? dE : dS;
        } else {
            const double dx = endPoint.x - startPoint.x, dy = endPoint.y - startPoint.y;
            if (std::max(std::fabs(dx), std::fabs(dy)) > kChordAxisFloor)
                t = std::fabs(dx) >= std::fabs(dy) ? (foot.x - startPoint.x) / dx
                                                   : (foot.y - startPoint.y) / dy;
        }
        if (closestPercentAlong)
            *closestPercentAlong = t;
        return result;
    }
    const std::array<Point, 4> points = {startPoint, firstControl, secondControl, endPoint};
    return distanceToPoint2(p, closestPercentAlong, handleHalfWidth, 0, 1, points);
}

double VLDBezSegment::distanceToPoint2(Point p, double* closestPercentAlong, double handleHalfWidth,
                                       double r1, double r2, const std::array<Point, 4>& points) const {
    const HandleSearch search(p, points, kSpanHalfWidths * handleHalfWidth);
    const Best best = rangeSearch(search, handleHalfWidth, r1, r2, 0);
    if (closestPercentAlong)
        *closestPercentAlong = best.u;
    return best.d;
}

double VLDBezSegment::distanceToPoint(Point p, int n) const {
    if (!curvedFlag) {
        double t = 0;
        return distanceToPoint2(p, &t, 0);
    }
    if (n < 1)
        return 0;
    const auto distanceAt = [&](double t) { return distanceBetweenPoints(p, evalAtPercentAlong(t)); };
    double lo = 0, s = kBracketStep, hi = lo + 3 * s;
    double dLo = distanceBetweenPoints(p, startPoint), dHi = distanceBetweenPoints(p, endPoint);
    double a = kFirstProbe, b = kSecondProbe;
    double result = 0;
    for (int step = 0; step < n; ++step) {
        const double da = distanceAt(a), db = distanceAt(b);
        const double s2 = s * kBracketShrink;
        const double better = dHi > dLo ? dLo : dHi;
        if (da > better && db > better && dHi > dLo) {
            // The start side is best.
            result = dLo;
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
        s = s2;
        a = lo + s;
        b = a + s;
    }
    return result;
}

double VLDBezSegment::distanceToPoint(Point p, int n, double* closestPercentAlong) const {
    if (!curvedFlag)
        return distanceToPoint2(p, closestPercentAlong, 0);
    double uMin = 0, uMax = 1;
    double dLo = distanceBetweenPoints(p, startPoint), dHi = distanceBetweenPoints(p, endPoint);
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
    const std::array<Point, 4> points = {startPoint, firstControl, secondControl, endPoint};
    double dHi = distanceBetweenPoints(p, cubicAt(points, uMax));
    double dLo = distanceBetweenPoints(p, cubicAt(points, uMin));
    for (int k = 0; k < n; ++k) {
        const double m = (uMin + uMax) / 2;
        const double dm = distanceBetweenPoints(p, cubicAt(points, m));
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
    if (n < 3)
        return std::max(distanceBetweenPoints(startPoint, other.startPoint),
                        distanceBetweenPoints(endPoint, other.endPoint));
    const double step = 1.0 / n;
    double t = 0, largest = 0;
    for (int k = 0; k <= n; ++k, t += step)
        largest =
            std::max(largest, distanceBetweenPoints(evalAtPercentAlong(t), other.evalAtPercentAlong(t)));
    return largest;
}

// Corners

SegmentList VLDBezSegment::filletWithSegment(const VLDBezSegment& next, double radius, bool allowFlip,
                                             bool allowOtherFlip, std::int32_t type,
                                             Point* circleCenter) const {
    if (type == 1)
        return chamferWithSegment(next, radius);
    if (type != 0)
        return {};
    Point x;
    if (!cornerOf(*this, next, &x))
        return {};
    Point far1 = startPoint, far2 = next.endPoint;
    if (allowFlip && distanceBetweenPoints(endPoint, x) > distanceBetweenPoints(startPoint, x))
        far1 = endPoint;
    if (allowOtherFlip && distanceBetweenPoints(next.startPoint, x) > distanceBetweenPoints(next.endPoint, x))
        far2 = next.startPoint;
    const double a1 = angleFromPointToPoint(x, far1), a2 = angleFromPointToPoint(x, far2);
    double theta = normalizedAngleDifference(a1, a2);
    double sign = 1;
    if (theta > kPi) {
        theta = normalizedAngle(kTwoPi - theta);
        sign = -1;
    }
    if (!usableCorner(x, far1, far2, theta, radius))
        return {};
    const double k = radius / std::tan(theta / 2);
    const Point t1 = along(x, a1, k), t2 = along(x, a2, k);
    const double h = normalizedAngle(a2 + sign * kHalfPi);
    const Point c = along(t2, h, radius);
    if (circleCenter)
        *circleCenter = c;
    const double n = angleFromPointToPoint(c, x);
    const Point m = along(c, n, radius);
    double phi = normalizedAngleDifference(normalizedAngle(h + kPi), n);
    if (phi > kPi)
        phi = normalizedAngle(kTwoPi - phi);
    const double delta = sign * phi / 3;
    const auto onCircle = [&](double angle) { return along(c, normalizedAngle(angle), radius); };
    Ref<VLDBezSegment> firstHalf = bezSegmentForStart(t1, onCircle(n - 2 * delta), onCircle(n - delta), m);
    Ref<VLDBezSegment> secondHalf = bezSegmentForStart(m, onCircle(n + delta), onCircle(n + 2 * delta), t2);
    firstHalf->setCurved(true);
    secondHalf->setCurved(true);
    return {straightSegment(far1, t1), firstHalf, secondHalf, straightSegment(t2, far2)};
}

SegmentList VLDBezSegment::chamferWithSegment(const VLDBezSegment& next, double radius) const {
    Point x;
    if (!cornerOf(*this, next, &x))
        return {};
    // Each leg keeps the end farther from the corner; ties keep the first leg's start and the last leg's end.
    const Point far1 =
        distanceBetweenPoints(endPoint, x) > distanceBetweenPoints(startPoint, x) ? endPoint : startPoint;
    const Point far2 = distanceBetweenPoints(next.startPoint, x) > distanceBetweenPoints(next.endPoint, x)
                           ? next.startPoint
                           : next.endPoint;
    const double a1 = angleFromPointToPoint(x, far1), a2 = angleFromPointToPoint(x, far2);
    double theta = normalizedAngleDifference(a1, a2);
    if (theta > kPi)
        theta = normalizedAngle(kTwoPi - theta);
    if (!usableCorner(x, far1, far2, theta, radius))
        return {};
    const double k = radius / std::tan(theta / 2);
    const Point c1 = along(x, a1, k), c2 = along(x, a2, k);
    return {straightSegment(far1, c1), straightSegment(c1, c2), straightSegment(c2, far2)};
}

bool VLDBezSegment::crossedControls() const {
    const double chord = angleFromPointToPoint(startPoint, endPoint);
    const double backChord = angleFromPointToPoint(endPoint, startPoint);
    return deviation(angleFromPointToPoint(firstControl, secondControl), chord) > kControlChordLimit ||
           deviation(angleFromPointToPoint(startPoint, firstControl), chord) > kHalfPi ||
           deviation(angleFromPointToPoint(endPoint, secondControl), backChord) > kHalfPi ||
           deviation(angleFromPointToPoint(startPoint, secondControl), chord) > kControlChordLimit ||
           deviation(angleFromPointToPoint(endPoint, firstControl), backChord) > kControlChordLimit;
}

// Trimming

bool VLDBezSegment::peelBack(double length, Point q) {
    const double e = distanceBetweenPoints(startPoint, q);
    if (!(length > kMinimumPeel && length < e))
        return false;
    halves = {};
    if (!curvedFlag && distanceBetweenPoints(endPoint, q) < kPeelPointReach) {
        const double c = distanceBetweenPoints(startPoint, endPoint);
        if (length < c && c > kShortChord) {
            endPoint = evalAtPercentAlong(1 - length / c);
            cachedLength = -1;
        } else {
            startPoint = endPoint;
            cachedLength = 0;
        }
        return true;
    }
    const auto distanceAt = [&](double t) { return distanceBetweenPoints(evalAtPercentAlong(t), q); };
    double lo = 0, dLo = e, hi = 1, dHi = 0;
    double t = 1 - length / e;
    for (int step = 0; step < kPeelSteps; ++step) {
        const double d = distanceAt(t);
        if (!(std::fabs(d - length) > kPeelTolerance))
            break;
        if (d > length)
            lo = t, dLo = d;
        else
            hi = t, dHi = d;
        // Equal distances at both ends of the bracket give no next position: keep the nearest so far.
        if (dLo == dHi)
            break;
        t = lo + (dLo - length) / (dLo - dHi) * (hi - lo);
    }
    t = std::clamp(t, 0.0, 1.0);
    VLDBezSolve cutter(this);
    cutter.cutAtPercentAlong(t, true);
    startPoint = cutter.start();
    firstControl = cutter.control1();
    secondControl = cutter.control2();
    endPoint = cutter.end();
    cachedLength = -1;
    return true;
}

bool VLDBezSegment::peelForward(double length, Point q) {
    if (!(length > kMinimumPeel && length < distanceBetweenPoints(endPoint, q)))
        return false;
    halves = {};
    if (!curvedFlag && distanceBetweenPoints(startPoint, q) < kPeelPointReach) {
        const double c = distanceBetweenPoints(startPoint, endPoint);
        if (length < c && c > kShortChord) {
            startPoint = evalAtPercentAlong(length / c);
            cachedLength = -1;
            return true;
        }
        startPoint = endPoint;
        cachedLength = 0;
        return false;
    }
    std::swap(startPoint, endPoint);
    std::swap(firstControl, secondControl);
    peelBack(length, q);
    std::swap(startPoint, endPoint);
    std::swap(firstControl, secondControl);
    return true;
}

// Output around wall interiors

void VLDBezSegment::appendToPath(platform::BezierPath& path, VLDWallInteriorSpec& spec) const {
    if (!splitFractions.empty()) {
        const SegmentList pieces = splitAtFractions();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const VLDBezSegment& piece = *pieces[i];
            if (i + 1 < pieces.size())
                spec.toggleAtEnd(piece);
            if (spec.interiorSegment(piece))
                piece.skipPath(path);
            else
                piece.appendToPath(path);
        }
        return;
    }
    if (!spec.interiorSegment(*this)) {
        appendToPath(path);
        return;
    }
    if (const VLDIntersectionSpec* crossings = spec.intersectionSpec()) {
        for (std::int64_t i = 0; i < crossings->intersectionCount(); ++i) {
            double t = 0;
            if (distanceToPoint2(crossings->intersectionWithIndex(i), &t, kWallHandleHalfWidth) <
                kWallCrossingReach) {
                skipPath(path);
                return;
            }
        }
    }
    appendToPath(path);
}
