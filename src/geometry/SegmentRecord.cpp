#include "geometry/SegmentRecord.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/SystemHelpers.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"
#include "platform/ElementPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::ElementPath;
using platform::LineCapStyle;
using platform::LineJoinStyle;
using platform::PathElement;
using platform::Point;
using platform::Rect;

namespace {

// A move or close this near the subpath's first point adds no record of its own.
constexpr double kFoldReach = 0.005;
// Drawing-context closes are folded from a little further, since stroked outlines round their ends.
constexpr double kCGFoldReach = 0.01;
constexpr int kCGGrowthRecords = 20;
// Polyline sample counts and stop rules of the length of a curve record.
constexpr int kLengthFirstSteps = 16;
constexpr int kLengthMaxPasses = 100;
constexpr int kLengthMaxSteps = 2048;
constexpr double kLengthChangeDivisor = 1e6;
// Lengths at or below this count as zero when turned into parameters.
constexpr double kZeroLength = 0.005;
// Distances along records below this are taken as exactly on a record's end.
constexpr double kLengthSlack = 0.001;
constexpr int kPointAtLengthDepth = 8;
constexpr int kMaxHalvingDepth = 60;
// Square caps and bevel joins reach the half width times √2, rounded up.
constexpr double kDiagonalReach = 1.415;
// Miter angles below this are too sharp to place a tip.
constexpr double kMinimumMiterAngle = 0.001;
// The halving of an extreme search stops here even with a zero or unusable tolerance.
constexpr int kExtremeMaxDepth = 64;
// Samples along a curve that bracket where it bends as tightly as the half width, and the halvings
// that then pin each such place down.
constexpr int kBendSamples = 32;
constexpr int kBendHalvings = 48;
// A curve moving slower than this fraction of its control polygon's length stands still: its stroke
// turns round the point there, a whole half width each way.
constexpr double kStandStillSpeed = 1e-9;
// A curve whose stroke stays this fraction of its size inside the bounds cannot move them, nor can a
// curve whose bends stay this far from the half width: the rounding of its points, offsets and
// derivatives is some 1e-15 of that size.
constexpr double kCurveStrokeInsideSlack = 1e-9;

bool isCurve(const SegmentRecord& r) {
    return (r.flags & kSegmentRecordCurve) != 0;
}
bool isUsed(const SegmentRecord& r) {
    return (r.flags & kSegmentRecordUsed) != 0;
}

platform::CubicBezier cubicOf(const SegmentRecord& r) {
    return {r.start, r.control1, r.control2, r.end};
}

Point bernstein(const SegmentRecord& r, double t) {
    return cubicOf(r).pointAt(t);
}

// Begins the next record at the current point when the current one is used.
class RecordFiller {
public:
    RecordFiller(std::vector<SegmentRecord>& buffer, bool growing) : records(buffer), grows(growing) {}

    SegmentRecord& current() { return records[static_cast<std::size_t>(count - 1)]; }

    void beginNext() {
        if (grows && records.size() < static_cast<std::size_t>(count) + 1)
            records.resize(records.size() + kCGGrowthRecords);
        ++count;
        SegmentRecord& r = current();
        r.start = r.end = here;
    }

    void move(Point p) {
        SegmentRecord& r = current();
        r.flags |= kSegmentRecordStartsSubpath;
        r.start = r.end = p;
        first = p;
        here = r.end;
    }
    void line(Point p) {
        SegmentRecord& r = current();
        r.end = p;
        r.flags |= kSegmentRecordUsed | kSegmentRecordLine;
        here = r.end;
    }
    void curve(Point c1, Point c2, Point p) {
        SegmentRecord& r = current();
        r.control1 = c1, r.control2 = c2, r.end = p;
        r.flags |= kSegmentRecordUsed | kSegmentRecordCurve;
        here = r.end;
    }
    void close() {
        SegmentRecord& r = current();
        r.end = first;
        r.flags |= kSegmentRecordUsed | kSegmentRecordCloses;
        here = r.end;
    }

    std::vector<SegmentRecord>& records;
    bool grows;
    int count = 1;
    Point first;
    Point here;
};

} // namespace

// Conversion

platform::Ref<ElementPath> cgPathFromBezierPath(const BezierPath* path) {
    if (!path || path->isEmpty())
        return nullptr;
    return ElementPath::pathFromBezierPath(*path);
}

int segmentRecordsFromBezierPath(std::vector<SegmentRecord>& records, const BezierPath* path) {
    if (!path || path->isEmpty())
        return 0;
    const int elementCount = path->elementCount();
    if (records.size() < static_cast<std::size_t>(elementCount) + 1)
        records.resize(static_cast<std::size_t>(elementCount) + 1);
    // Stale records would decide wrongly where new ones begin.
    std::fill_n(records.begin(), elementCount + 1, SegmentRecord{});
    RecordFiller filler(records, false);
    for (int i = 0; i < elementCount; ++i) {
        Point pts[3];
        const PathElement kind = path->elementAt(i, pts);
        SegmentRecord& r = filler.current();
        if (isUsed(r)) {
            // Only a subpath that is already closed folds the move back to its start; any other move,
            // even to the first point, starts a new piece of its own.
            const bool foldMove = kind == PathElement::moveTo && (r.flags & kSegmentRecordCloses) &&
                                  distanceBetweenPoints(pts[0], filler.first) < kFoldReach;
            const bool foldClose =
                kind == PathElement::closePath && distanceBetweenPoints(r.end, filler.first) < kFoldReach;
            if (foldMove || foldClose) {
                r.flags |= kSegmentRecordCloses;
                continue;
            }
            filler.beginNext();
        }
        switch (kind) {
        case PathElement::moveTo:
            filler.move(pts[0]);
            break;
        case PathElement::lineTo:
            filler.line(pts[0]);
            break;
        case PathElement::curveTo:
            filler.curve(pts[0], pts[1], pts[2]);
            break;
        case PathElement::closePath:
            filler.close();
            break;
        }
    }
    return filler.count;
}

int segmentRecordsFromCGPath(std::vector<SegmentRecord>& records, const ElementPath* path) {
    if (!path || path->isEmpty()) {
        records.clear();
        return 0;
    }
    // Stale records would decide wrongly where new ones begin.
    records.assign(kCGGrowthRecords, SegmentRecord{});
    RecordFiller filler(records, true);
    path->apply([&](const ElementPath::Element& e) {
        SegmentRecord& r = filler.current();
        if (isUsed(r)) {
            if (e.kind == ElementPath::Kind::closePath &&
                distanceBetweenPoints(r.end, filler.first) < kCGFoldReach) {
                r.flags |= kSegmentRecordCloses;
                return;
            }
            filler.beginNext();
        }
        switch (e.kind) {
        case ElementPath::Kind::moveTo:
            filler.move(e.points[0]);
            break;
        case ElementPath::Kind::lineTo:
            filler.line(e.points[0]);
            break;
        case ElementPath::Kind::quadCurveTo:
            filler.curve(e.points[0], e.points[0], e.points[1]);
            break;
        case ElementPath::Kind::curveTo:
            filler.curve(e.points[0], e.points[1], e.points[2]);
            break;
        case ElementPath::Kind::closePath:
            filler.close();
            break;
        }
    });
    records.resize(static_cast<std::size_t>(filler.count));
    return filler.count;
}

void appendSegmentRecordsToPath(BezierPath& path, std::span<const SegmentRecord> records) {
    for (const SegmentRecord& r : records) {
        if (r.flags & kSegmentRecordStartsSubpath)
            path.moveTo(r.start);
        if (r.flags & kSegmentRecordLine)
            path.lineTo(r.end);
        if (r.flags & kSegmentRecordCurve)
            path.curveTo(r.end, r.control1, r.control2);
        if (r.flags & kSegmentRecordCloses)
            path.closePath();
    }
}

// One record

Rect segmentRecordBounds(const SegmentRecord& r) {
    return quickSegmentBounds(cubicOf(r), isCurve(r));
}

Point segmentRecordPointAtParameter(const SegmentRecord& record, double t) {
    return isCurve(record) ? bernstein(record, t) : lerp(record.start, record.end, t);
}

void segmentRecordThroughPoints(SegmentRecord& record, Point p0, Point p1, Point p2, Point p3) {
    const platform::CubicBezier c = platform::CubicBezier::through(p0, p1, p2, p3);
    record.start = c.p0, record.control1 = c.p1, record.control2 = c.p2, record.end = c.p3;
    record.flags |= kSegmentRecordUsed | kSegmentRecordCurve;
}

void segmentRecordHeadAt(const SegmentRecord& record, SegmentRecord& head, double t) {
    const SegmentRecord r = record;
    if (isCurve(r)) {
        head.flags = r.flags & ~kSegmentRecordLengthValid;
        segmentRecordThroughPoints(head, bernstein(r, 0), bernstein(r, t / 3), bernstein(r, 2 * t / 3),
                                   bernstein(r, t));
        return;
    }
    head.start = r.start;
    head.end = lerp(r.start, r.end, t);
    head.flags = r.flags | kSegmentRecordLengthValid | kSegmentRecordLine | kSegmentRecordUsed;
    head.length =
        (r.flags & kSegmentRecordLengthValid) ? t * r.length : distanceBetweenPoints(head.start, head.end);
}

void segmentRecordTailAt(const SegmentRecord& record, SegmentRecord& tail, double t) {
    const SegmentRecord r = record;
    if (isCurve(r)) {
        // A reused destination must not keep the length of what it held before.
        tail.flags &= ~kSegmentRecordLengthValid;
        const double step = (1 - t) / 3;
        segmentRecordThroughPoints(tail, bernstein(r, t), bernstein(r, t + step), bernstein(r, t + 2 * step),
                                   bernstein(r, 1));
        return;
    }
    tail.start = lerp(r.start, r.end, t);
    tail.end = r.end;
    tail.flags = kSegmentRecordLengthValid | kSegmentRecordLine | kSegmentRecordUsed;
    tail.length = (r.flags & kSegmentRecordLengthValid) ? (1 - t) * r.length
                                                        : distanceBetweenPoints(tail.start, tail.end);
}

void segmentRecordSplitAt(const SegmentRecord& record, SegmentRecord& head, SegmentRecord& tail, double t) {
    const SegmentRecord r = record;
    segmentRecordHeadAt(r, head, t);
    segmentRecordTailAt(r, tail, t);
}

double segmentRecordLength(SegmentRecord& record) {
    if (record.flags & kSegmentRecordLengthValid)
        return record.length;
    record.length = distanceBetweenPoints(record.start, record.end);
    if (isCurve(record)) {
        const Rect box = segmentRecordBounds(record);
        const double enough = std::max(box.size.width, box.size.height) / kLengthChangeDivisor;
        double previous = 0;
        int steps = kLengthFirstSteps;
        for (int pass = 1;; ++pass) {
            double total = 0;
            Point last = record.start;
            for (int i = 1; i <= steps; ++i) {
                const Point p = bernstein(record, static_cast<double>(i) / steps);
                total += distanceBetweenPoints(last, p);
                last = p;
            }
            record.length = total;
            if (pass >= 2 && (steps * 2 > kLengthMaxSteps || pass > kLengthMaxPasses ||
                              std::fabs(total - previous) < enough))
                break;
            // A non-finite record can never settle; the step cap still ends the loop.
            if (steps * 2 > kLengthMaxSteps)
                break;
            previous = total;
            steps *= 2;
        }
    }
    record.flags |= kSegmentRecordLengthValid;
    return record.length;
}

double segmentRecordParameterForLength(const SegmentRecord& record, int depth, double length,
                                       double tolerance) {
    SegmentRecord r = record;
    const double total = segmentRecordLength(r);
    if (length < tolerance)
        return total > kZeroLength ? length / total : 0;
    if (std::fabs(total - length) < tolerance)
        return total > kZeroLength ? length / total : 1;
    // Halving further than a double's precision finds nothing new; the cap keeps the recursion shallow.
    depth = std::min(depth, kMaxHalvingDepth);
    if (depth <= 0)
        return total > kZeroLength ? length / total : 0.5;
    SegmentRecord head, tail;
    segmentRecordSplitAt(r, head, tail, 0.5);
    const double headLength = segmentRecordLength(head);
    if (length < headLength)
        return 0.5 * segmentRecordParameterForLength(head, depth - 1, length, tolerance);
    return 0.5 + 0.5 * segmentRecordParameterForLength(tail, depth - 1, length - headLength, tolerance);
}

Point segmentRecordPointAtLengthFraction(const SegmentRecord& record, double* t, double fraction,
                                         double tolerance) {
    double parameter = fraction;
    Point p;
    if (isCurve(record)) {
        SegmentRecord r = record;
        parameter = segmentRecordParameterForLength(r, kPointAtLengthDepth, fraction * segmentRecordLength(r),
                                                    tolerance);
        p = bernstein(record, parameter);
    } else {
        p = lerp(record.start, record.end, fraction);
    }
    if (t)
        *t = parameter;
    return p;
}

void segmentRecordDerivative(const SegmentRecord& r, double* dx, double* dy, double t) {
    const Point d = isCurve(r) ? cubicOf(r).derivativeAt(t) : r.end - r.start;
    if (dx)
        *dx = d.x;
    if (dy)
        *dy = d.y;
}

namespace {

// Lowers the bound by de Casteljau halving wherever the cubic dips below it; the maximum search runs
// this on the negated values.
void lowerBoundOfCubic(double* bound, double a, double b, double c, double d, double tolerance, int depth) {
    for (; depth < kExtremeMaxDepth; ++depth) {
        const double ab = (a + b) / 2, bc = (b + c) / 2, cd = (c + d) / 2;
        const double abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
        const double mid = (abc + bcd) / 2;
        if (mid < *bound)
            *bound = mid - tolerance;
        if (ab < *bound || abc < *bound)
            lowerBoundOfCubic(bound, a, ab, abc, mid, tolerance, depth + 1);
        if (!(bcd < *bound || cd < *bound))
            return;
        a = mid, b = bcd, c = cd;
    }
}

// A negative tolerance would set each bound above the curve and make the search visit every piece.
double usableTolerance(double tolerance) {
    return tolerance > 0 ? tolerance : 0;
}

} // namespace

void curveCoordinateMinimum(double* bound, double a, double b, double c, double d, double tolerance) {
    if (bound)
        lowerBoundOfCubic(bound, a, b, c, d, usableTolerance(tolerance), 0);
}

void curveCoordinateMaximum(double* bound, double a, double b, double c, double d, double tolerance) {
    if (!bound)
        return;
    double mirrored = -*bound;
    lowerBoundOfCubic(&mirrored, -a, -b, -c, -d, usableTolerance(tolerance), 0);
    *bound = -mirrored;
}

// Arrays of records

double segmentRecordsTotalLength(std::span<SegmentRecord> records) {
    double total = 0;
    for (SegmentRecord& r : records)
        total += segmentRecordLength(r);
    return total;
}

namespace {

double directionAt(const SegmentRecord& r, double t) {
    if (!isCurve(r))
        return normalizedAngle(angleFromPointToPoint(r.start, r.end));
    double dx = 0, dy = 0;
    segmentRecordDerivative(r, &dx, &dy, t);
    return normalizedAngle(angleOfVector(dx, dy));
}

Point pointAtFractionOfRecord(SegmentRecord& r, double fraction, double* t) {
    if (fraction >= 1) {
        *t = 1;
        return r.end;
    }
    const Rect box = segmentRecordBounds(r);
    const double tolerance = std::max(box.size.width, box.size.height) / 1000;
    return segmentRecordPointAtLengthFraction(r, t, fraction, tolerance);
}

} // namespace

Point segmentRecordsPointAtLength(std::span<SegmentRecord> records, double* angle, double distance) {
    if (records.empty())
        return {};
    for (SegmentRecord& r : records)
        segmentRecordLength(r);
    if (distance <= 0) {
        if (angle)
            *angle = directionAt(records[0], 0);
        return records[0].start;
    }
    double sum = 0;
    std::size_t i = 0;
    double fraction = 0;
    bool inside = false;
    for (; i + 1 < records.size(); ++i) {
        sum += records[i].length;
        if (sum >= distance) {
            inside = true;
            break;
        }
    }
    SegmentRecord& r = records[i];
    if (inside) {
        const double over = sum - distance;
        const double rest = over > kLengthSlack && r.length > kLengthSlack ? over / r.length : 0;
        fraction = 1 - std::min(rest, 1.0);
    } else {
        const double beyond = distance - sum;
        fraction = beyond > kLengthSlack && r.length > kLengthSlack ? std::min(beyond / r.length, 1.0) : 0;
    }
    double t = 0;
    const Point p = pointAtFractionOfRecord(r, fraction, &t);
    if (angle)
        *angle = directionAt(r, t);
    return p;
}

namespace {

struct Bounds {
    double minX, minY, maxX, maxY;
};

// The decorations of one side of a record: its perpendicular extents and its unit direction times h.
struct Side {
    bool cap = false;
    bool simple = false;
    Point reach;
    double extentX = 0;
    double extentY = 0;
};

bool startsSubpath(std::span<const SegmentRecord> records, std::size_t i) {
    // A path that begins without a move still begins its first subpath here.
    return i == 0 || (records[i].flags & kSegmentRecordStartsSubpath);
}

bool widenedOutside(Point p, double v, const Bounds& b) {
    return p.x - v < b.minX || p.x + v > b.maxX || p.y - v < b.minY || p.y + v > b.maxY;
}

// The direction into the end of a piece and back out of its start.
Point arrivingDirection(const SegmentRecord& r) {
    return r.end - (isCurve(r) ? r.control2 : r.start);
}
Point leavingReversed(const SegmentRecord& r) {
    return r.start - (isCurve(r) ? r.control1 : r.end);
}

void lowerTo(double& bound, double value, double margin) {
    if (value < bound)
        bound = value - margin;
}
void raiseTo(double& bound, double value, double margin) {
    if (value > bound)
        bound = value + margin;
}

void includeStrokePoint(Bounds& b, Point p, double margin) {
    lowerTo(b.minX, p.x, margin);
    lowerTo(b.minY, p.y, margin);
    raiseTo(b.maxX, p.x, margin);
    raiseTo(b.maxY, p.y, margin);
}

// Parameters where f changes sign between neighbouring samples (given in increasing order), each pinned
// down by halving.
template <typename Function>
void addSignChangeParameters(const std::vector<double>& samples, Function f, std::vector<double>& found) {
    bool previous = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool positive = f(samples[i]) > 0;
        if (i > 0 && positive != previous) {
            double lo = samples[i - 1], hi = samples[i];
            for (int k = 0; k < kBendHalvings; ++k) {
                const double mid = (lo + hi) / 2;
                ((f(mid) > 0) == previous ? lo : hi) = mid;
            }
            found.push_back((lo + hi) / 2);
        }
        previous = positive;
    }
}

// Whether every point a curve's stroke can reach lies inside b already. The curve keeps to its control
// points' box, and each stroke point is a curve point moved by at most the half width on each axis; the
// slack, far above the few units of rounding in evaluating those points, keeps the answer safe, so that
// passing such a curve over leaves b exactly as measuring it would.
bool curveStrokeInside(const platform::CubicBezier& c, double h, const Bounds& b) {
    const double minX = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double maxX = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double minY = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double maxY = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double size = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    const double reach = h + kCurveStrokeInsideSlack * (size + h);
    return minX - reach >= b.minX && maxX + reach <= b.maxX && minY - reach >= b.minY &&
           maxY + reach <= b.maxY;
}

// Whether the curve bends less tightly than the half width everywhere, with room to spare: then
// h·|curvature| − 1 stays below zero and no sample finds it changing sign. The derivative is a quadratic
// curve of three control vectors, so its length keeps above their least reach m along their sum's
// direction; the second derivative is linear, so its length is largest at an end. With |d × d''| at most
// |d|·|d''|, the function stays under −½|d|³; the slack covers the rounding of d and d'' themselves.
bool bendsGentlerThanHalfWidth(const platform::CubicBezier& c, double h) {
    const Point d0 = (c.p1 - c.p0) * 3, d1 = (c.p2 - c.p1) * 3, d2 = (c.p3 - c.p2) * 3;
    const Point sum = d0 + d1 + d2;
    const double along = length(sum);
    if (!(along > 0))
        return false;
    const Point u = sum / along;
    const double size =
        std::max({std::fabs(c.p0.x), std::fabs(c.p0.y), std::fabs(c.p1.x), std::fabs(c.p1.y),
                  std::fabs(c.p2.x), std::fabs(c.p2.y), std::fabs(c.p3.x), std::fabs(c.p3.y)});
    const double m = std::min({dot(u, d0), dot(u, d1), dot(u, d2)}) -
                     kCurveStrokeInsideSlack * (length(d0) + length(d1) + length(d2));
    const double bend = std::max(length(c.secondDerivativeAt(0)), length(c.secondDerivativeAt(1))) +
                        kCurveStrokeInsideSlack * size;
    return m > 0 && h * bend < m * m / 2;
}

// The stroke of a curve between its ends reaches furthest on an axis either where the curve itself
// turns on that axis, or where it bends as tightly as the half width: there the offset on the inner
// side folds back into a point that can stick out beyond both ends and the turns. Both offsets at
// those parameters are points of the stroke, so including them never overstates it.
void includeCurveStrokeBody(const SegmentRecord& r, double h, double margin, Bounds& b) {
    const platform::CubicBezier c = cubicOf(r);
    if (curveStrokeInside(c, h, b))
        return;
    double turns[4];
    std::vector<double> places(turns, turns + c.extrema(turns));

    std::vector<double> samples;
    samples.reserve(kBendSamples + 4);
    for (int i = 0; i <= kBendSamples; ++i)
        samples.push_back(static_cast<double>(i) / kBendSamples);
    // Where the curve slows down most, a tight bend can hide between even samples.
    std::vector<double> slowest;
    addSignChangeParameters(
        samples, [&](double t) { return dot(c.derivativeAt(t), c.secondDerivativeAt(t)); }, slowest);
    // h·|curvature| − 1, times speed³ so that it stays finite where the curve stands still.
    if (!bendsGentlerThanHalfWidth(c, h)) {
        samples.insert(samples.end(), slowest.begin(), slowest.end());
        std::sort(samples.begin(), samples.end());
        addSignChangeParameters(
            samples,
            [&](double t) {
                const Point d = c.derivativeAt(t);
                const double speed = length(d);
                return h * std::fabs(cross(d, c.secondDerivativeAt(t))) - speed * speed * speed;
            },
            places);
    }
    places.insert(places.end(), slowest.begin(), slowest.end());

    const double scale = length(c.p1 - c.p0) + length(c.p2 - c.p1) + length(c.p3 - c.p2);
    for (double t : places) {
        const Point p = c.pointAt(t), d = c.derivativeAt(t);
        const double speed = length(d);
        if (!(speed > kStandStillSpeed * scale)) {
            includeStrokePoint(b, p - Point{h, h}, margin);
            includeStrokePoint(b, p + Point{h, h}, margin);
            continue;
        }
        const Point offset = Point{-d.y, d.x} * (h / speed);
        includeStrokePoint(b, p + offset, margin);
        includeStrokePoint(b, p - offset, margin);
    }
}

// The ends s and e of one record along an axis, widening lo and hi by the margin where they pass them.
void includeEndsOnAxis(double s, double e, double m, double& lo, double& hi) {
    if (s < e) {
        if (s < lo)
            lo = s - m;
        if (e > hi)
            hi = e + m;
    } else {
        if (e <= lo)
            lo = e - m;
        if (s >= hi)
            hi = s + m;
    }
}

// For each record that starts a subpath, the record that closes it, and the other way round; kNotFound
// where there is none.
struct SubpathClosers {
    std::vector<std::size_t> closerOfFirst;
    std::vector<std::size_t> firstOfCloser;
};

// Pass 1: the ends, and which records close which subpath. Answers whether any record is a curve.
bool includeEndsAndFindClosers(std::span<const SegmentRecord> records, double m, Bounds& b,
                               SubpathClosers& closers) {
    bool anyCurve = false;
    closers.closerOfFirst.assign(records.size(), platform::kNotFound);
    closers.firstOfCloser.assign(records.size(), platform::kNotFound);
    std::size_t subpathFirst = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SegmentRecord& r = records[i];
        includeEndsOnAxis(r.start.x, r.end.x, m, b.minX, b.maxX);
        includeEndsOnAxis(r.start.y, r.end.y, m, b.minY, b.maxY);
        anyCurve = anyCurve || isCurve(r);
        if (r.flags & kSegmentRecordStartsSubpath)
            subpathFirst = i;
        if (r.flags & kSegmentRecordCloses) {
            closers.closerOfFirst[subpathFirst] = i;
            closers.firstOfCloser[i] = subpathFirst;
        }
    }
    return anyCurve;
}

// A curve's bulge beyond its ends along one axis; k is how far the line already reaches past the bounds.
void includeBulgeOnAxis(double a, double c1, double c2, double d, double k, double m, double& lo,
                        double& hi) {
    if ((c1 < a && c1 < d && c1 < lo + k) || (c2 < a && c2 < d && c2 < lo + k)) {
        double bound = lo + k;
        curveCoordinateMinimum(&bound, a, c1, c2, d, m);
        lo = bound - k;
    }
    if ((c1 > a && c1 > d && c1 > hi - k) || (c2 > a && c2 > d && c2 > hi - k)) {
        double bound = hi - k;
        curveCoordinateMaximum(&bound, a, c1, c2, d, m);
        hi = bound + k;
    }
}

// Pass 2: curve bulges beyond the ends.
void includeCurveBulges(std::span<const SegmentRecord> records, double k, double m, Bounds& b) {
    for (const SegmentRecord& r : records) {
        if (!isCurve(r))
            continue;
        includeBulgeOnAxis(r.start.x, r.control1.x, r.control2.x, r.end.x, k, m, b.minX, b.maxX);
        includeBulgeOnAxis(r.start.y, r.control1.y, r.control2.y, r.end.y, k, m, b.minY, b.maxY);
    }
}

// The line's caps and joins, as pass 3 measures them.
struct StrokeReach {
    LineCapStyle cap;
    double h; // half the line width
    double m; // the margin
    double v; // how far a cap or join can reach past a record's end
    double miterLimit;
    bool miterJoins;
    bool roundJoins;
};

void setSideExtents(Side& side, Point dir, const StrokeReach& stroke) {
    const double h = stroke.h;
    if (side.simple) {
        // A square cap on a short piece still reaches its corners, up to √2 half widths.
        side.extentX = side.extentY = side.cap && stroke.cap == LineCapStyle::square ? kDiagonalReach * h : h;
        return;
    }
    side.reach = dir / length(dir) * h;
    side.extentX = std::fabs(side.reach.y);
    side.extentY = std::fabs(side.reach.x);
    if (side.cap && stroke.cap == LineCapStyle::square)
        side.extentX = side.extentY = std::fabs(side.reach.x) + std::fabs(side.reach.y);
}

// The tip of the miter where arriving meets leaving at vertex.
void includeMiterTip(Point vertex, const SegmentRecord& arriving, const SegmentRecord& leaving,
                     const Side* endOf, const StrokeReach& stroke, Bounds& b) {
    const double h = stroke.h, m = stroke.m, v = stroke.v;
    const bool outsideX = vertex.x - v < b.minX || vertex.x + v > b.maxX;
    const bool outsideY = vertex.y - v < b.minY || vertex.y + v > b.maxY;
    if (!outsideX && !outsideY)
        return;
    const Point in = arrivingDirection(arriving), out = leavingReversed(leaving);
    const double a1 = normalizedAngle(angleOfVector(in.x, in.y));
    const double a2 = normalizedAngle(angleOfVector(out.x, out.y));
    const double phi = normalizedAngle((a1 - a2) / 2);
    const double s = 1 / std::fabs(std::sin(phi));
    if (!(phi > kMinimumMiterAngle && s > 1 && s < stroke.miterLimit))
        return;
    const double direction = meanAngle(a1, a2);
    const double dx = s * h * std::cos(direction), dy = s * h * std::sin(direction);
    const Point tip = vertex + Point{dx, dy};
    if (outsideX && (!endOf || std::fabs(dx) > endOf->extentX)) {
        if (dx > 0)
            raiseTo(b.maxX, tip.x, m);
        else if (dx < 0)
            lowerTo(b.minX, tip.x, m);
    }
    if (outsideY && (!endOf || std::fabs(dy) > endOf->extentY)) {
        if (dy > 0)
            raiseTo(b.maxY, tip.y, m);
        else if (dy < 0)
            lowerTo(b.minY, tip.y, m);
    }
}

// Both ends count on both sides: a curve's ends leave in different directions, so the higher end need
// not reach highest once each end's perpendicular extent is added.
void includeSidesOnAxis(double ps, double qs, double pe, double qe, double m, double& lo, double& hi) {
    const double upper = std::max(ps + pe, qs + qe);
    const double lower = std::min(ps - pe, qs - qe);
    raiseTo(hi, upper, m);
    lowerTo(lo, lower, m);
}

// Pass 3 for record i: its caps, joins and miter tips.
void includeRecordStroke(std::span<const SegmentRecord> records, std::size_t i, const SubpathClosers& closers,
                         const StrokeReach& stroke, Bounds& b) {
    const double h = stroke.h, m = stroke.m, v = stroke.v;
    const std::size_t count = records.size();
    const SegmentRecord& r = records[i];
    const bool curve = isCurve(r);
    const Point p = r.start, q = r.end;
    if (!(widenedOutside(p, v, b) || widenedOutside(q, v, b) ||
          (curve && (widenedOutside(r.control1, h, b) || widenedOutside(r.control2, h, b)))))
        return;

    const bool closes = r.flags & kSegmentRecordCloses;
    const bool first = startsSubpath(records, i);
    Side startSide, endSide;
    startSide.cap = first && closers.closerOfFirst[i] == platform::kNotFound;
    endSide.cap = !closes && (i + 1 == count || startsSubpath(records, i + 1));
    for (Side* side : {&startSide, &endSide})
        side->simple = side->cap ? stroke.cap == LineCapStyle::round : stroke.roundJoins;

    Point startDir = r.control1 - p;
    Point endDir = q - r.control2;
    if (curve) {
        if (length(startDir) <= h)
            startSide.simple = true;
        if (length(endDir) <= h)
            endSide.simple = true;
    } else {
        startDir = endDir = q - p;
        const double len = (r.flags & kSegmentRecordLengthValid) ? r.length : distanceBetweenPoints(p, q);
        if (len <= h)
            startSide.simple = endSide.simple = true;
    }
    setSideExtents(startSide, startDir, stroke);
    setSideExtents(endSide, endDir, stroke);

    if (stroke.miterJoins) {
        if (!endSide.cap) {
            const std::size_t next = closes ? closers.firstOfCloser[i] : i + 1;
            if (next < count)
                includeMiterTip(q, r, records[next], &endSide, stroke, b);
        }
        if (!startSide.cap && first && closers.closerOfFirst[i] < count)
            includeMiterTip(p, records[closers.closerOfFirst[i]], r, nullptr, stroke, b);
    }

    includeSidesOnAxis(p.x, q.x, startSide.extentX, endSide.extentX, m, b.minX, b.maxX);
    includeSidesOnAxis(p.y, q.y, startSide.extentY, endSide.extentY, m, b.minY, b.maxY);
    if (curve)
        includeCurveStrokeBody(r, h, m, b);
}

} // namespace

Rect segmentRecordsStrokeBounds(std::span<SegmentRecord> records, bool drawsLine, LineCapStyle cap,
                                LineJoinStyle join, double halfWidth, double miterLimit, double margin,
                                const Rect& initial) {
    if (records.empty())
        return initial;
    const double h = halfWidth, m = margin;
    Bounds b{platform::minX(initial), platform::minY(initial), platform::maxX(initial),
             platform::maxY(initial)};
    const std::size_t count = records.size();

    SubpathClosers closers;
    if (includeEndsAndFindClosers(records, m, b, closers))
        includeCurveBulges(records, drawsLine ? h : 0, m, b);

    // Pass 3: caps, joins and miter tips.
    if (drawsLine && h > m) {
        const bool miterJoins = join == LineJoinStyle::miter && miterLimit > 1;
        const bool roundJoins = join == LineJoinStyle::round;
        const double capReach = cap == LineCapStyle::square ? kDiagonalReach * h : h;
        const double joinReach = roundJoins ? h : miterJoins ? h * miterLimit : kDiagonalReach * h;
        const bool singleOpen = count == 1 && !(records[0].flags & kSegmentRecordCloses);
        // Open subpaths end in caps even where there are joins, so a square cap's reach must still
        // count when deciding which records can be passed over.
        const double v = singleOpen ? capReach : std::max(joinReach, capReach);
        const StrokeReach stroke{cap, h, m, v, miterLimit, miterJoins, roundJoins};
        for (std::size_t i = 0; i < count; ++i)
            includeRecordStroke(records, i, closers, stroke, b);
    }
    return platform::makeRect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
}
