/*
 * Turns a stroke, fed in one point at a time, into the trailing part of a path, by the rule that
 * pathConstraint selects. Each point enters two stores: inputs keeps the stroke as given, while
 * points is a working trail that may be averaged in pairs or replaced by samples of the fitted
 * curve. For free and continuous paths workingSegment carries the fit from one point to the next,
 * and a least-squares refit against inputs can replace a fit that drifts. The other constraints
 * only move end points of existing elements. Trail, bounds and segment persist until clear, which
 * must come before a new stroke.
 */
#include "geometry/VLDMouseTrail.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;

namespace {

// Interior trail points are measured against a candidate with this bracketing depth.
constexpr int kFitErrorPrecision = 4;
// A trail of at most this many points gets the straight cubic instead of a fit.
constexpr std::int64_t kStraightFitPoints = 4;
// The sweeps of one free fit: wide angle and length searches, then fine ones.
constexpr double kWideSweepDegrees = 60, kWideSweepStep = 10;
constexpr double kWideSweepRadii = 0.75;
constexpr int kWideSweepRadiusSteps = 9;
constexpr double kFineSweepDegrees = 5, kFineSweepStep = 5;
constexpr double kFineSweepRadii = 0.2;
constexpr int kFineSweepRadiusSteps = 10;
// Handle lengths of a sweep: below these shares of the chord a handle is searched from a fixed length.
constexpr double kShortHandle1 = 0.2, kShortHandle2 = 0.05;
constexpr double kStartLength1 = 0.2, kStartLength2 = 0.1, kLengthSpan = 0.5;
// A first handle this short is not turned to make the joint smooth.
constexpr double kContinuousHandleMinimum = 2.5;
// An orthogonal route needs this many trail points before its error means anything.
constexpr std::int64_t kOrthogonalMinimumPoints = 4;

// The refit of a free fit: the passes that move each point's place along the curve to its nearest, and
// the samples of a curve among which a point's nearest place is first sought.
constexpr int kRefitPasses = 8;
constexpr int kNearestSamples = 48;
constexpr int kNearestNewtonSteps = 4;
// The refit follows at most this many of the points, evenly spread, so that its cost stays bounded on a
// long stroke; the check measures every point.
constexpr std::size_t kRefitPointLimit = 200;

// The place on the curve nearest to p: the nearest of evenly spaced samples, then Newton steps.
double nearestPlace(const platform::CubicBezier& curve, std::span<const Point> samples, Point p) {
    // The samples must come from this same curve, evenly spaced with both ends included, because
    // the winning index is turned straight into a parameter: with 49 samples, index 12 gives 12 /
    // 48 = 0.25. The coarse search matters because the Newton steps only improve a nearby minimum
    // and could settle on the wrong bend of a looping curve.
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double d = dot(samples[k] - p, samples[k] - p);
        if (d < bestDistance)
            bestDistance = d, best = k;
    }
    double t = static_cast<double>(best) / static_cast<double>(samples.size() - 1);
    for (int step = 0; step < kNearestNewtonSteps; ++step) {
        const Point d = curve.pointAt(t) - p;
        const Point d1 = curve.derivativeAt(t), d2 = curve.secondDerivativeAt(t);
        // At the nearest place the offset d is perpendicular to the tangent d1, so the steps seek
        // a zero of dot(d, d1); this is its derivative. Where it is not positive the distance has
        // no minimum to step towards, so the last t stands. The negated test also stops on a NaN.
        const double slope = dot(d1, d1) + dot(d, d2);
        if (!(slope > 0))
            break;
        t = std::clamp(t - dot(d, d1) / slope, 0.0, 1.0);
    }
    return t;
}

std::vector<Point> curveSamples(const platform::CubicBezier& curve) {
    std::vector<Point> samples(kNearestSamples + 1);
    for (int k = 0; k <= kNearestSamples; ++k)
        samples[static_cast<std::size_t>(k)] = curve.pointAt(static_cast<double>(k) / kNearestSamples);
    return samples;
}

// Samples the curve once for all the points. The result is the worst single distance, not an
// average, so one stretch that strays counts in full; no points give 0.
double largestDistance(const platform::CubicBezier& curve, std::span<const Point> points) {
    const std::vector<Point> samples = curveSamples(curve);
    double largest = 0;
    for (const Point p : points)
        largest = std::max(largest, distanceBetweenPoints(p, curve.pointAt(nearestPlace(curve, samples, p))));
    return largest;
}

// The cubic from a to b whose controls fit the points in least squares, the points' places along the
// curve taken first by their share of the stroke's length and then moved to their nearest.
platform::CubicBezier fitCubic(std::span<const Point> points, Point a, Point b) {
    platform::CubicBezier curve = platform::CubicBezier::line(a, b);
    // First u holds the running length of the stroke, then its share of the total: points at
    // lengths 0, 30 and 100 get 0, 0.3 and 1. The span must not be empty, and a stroke without
    // length returns the straight cubic, which avoids a division by zero.
    std::vector<double> u(points.size(), 0);
    for (std::size_t k = 1; k < points.size(); ++k)
        u[k] = u[k - 1] + distanceBetweenPoints(points[k - 1], points[k]);
    if (!(u.back() > 0))
        return curve;
    for (double& t : u)
        t /= u.back();
    for (int pass = 0; pass < kRefitPasses; ++pass) {
        double m11 = 0, m12 = 0, m22 = 0;
        Point r1{}, r2{};
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double t = u[k], s = 1 - t;
            // These are the weights of the two inner controls, and rest is what they must account
            // for once the fixed ends have taken their share. At t = 0.5 both weights are 0.375
            // and each end takes 0.125.
            const double b1 = 3 * t * s * s, b2 = 3 * t * t * s;
            const Point rest = points[k] - a * (s * s * s) - b * (t * t * t);
            m11 += b1 * b1, m12 += b1 * b2, m22 += b2 * b2;
            r1 = r1 + rest * b1, r2 = r2 + rest * b2;
        }
        // The sums form a 2 by 2 system solved by Cramer's rule, once for x and y together. The
        // determinant is zero when the places cannot tell the two controls apart, as with a single
        // interior point; the curve reached so far is then returned.
        const double det = m11 * m22 - m12 * m12;
        if (!(std::fabs(det) > 0))
            return curve;
        curve.p1 = (r1 * m22 - r2 * m12) / det;
        curve.p2 = (r2 * m11 - r1 * m12) / det;
        const std::vector<Point> samples = curveSamples(curve);
        // The first and last points are left out so that their places stay at 0 and 1, matching
        // the fixed ends a and b.
        for (std::size_t k = 1; k + 1 < points.size(); ++k)
            u[k] = nearestPlace(curve, samples, points[k]);
    }
    return curve;
}

// The range test comes first, so callers may pass count - 1 or count - 2 for a short path and
// simply get false.
bool isKind(const BezierPath& path, int index, PathElement kind) {
    return index >= 0 && index < path.elementCount() && path.elementAt(index) == kind;
}

// Moves the end point of element index, whatever its kind; a close has none.
void setElementEndPoint(BezierPath& path, int index, Point p) {
    Point points[3] = {};
    const PathElement kind = path.elementAt(index, points);
    if (kind == PathElement::closePath)
        return;
    points[kind == PathElement::curveTo ? 2 : 0] = p;
    path.setAssociatedPoints(index, points);
}

} // namespace

VLDMouseTrail::VLDMouseTrail() : workingSegment(platform::make<VLDBezSegment>()) {}

VLDMouseTrail::~VLDMouseTrail() = default;

// Measures the route that leaves a horizontally, turns at (b.x, a.y) and reaches b vertically:
// each trail point counts its distance to the nearer of the two legs' lines. Swapping the
// arguments measures the route that starts vertically. A trail that is too short gives 0 for both.
double VLDMouseTrail::orthogonalFitErrorWithPoint(Point a, Point b) const {
    if (nPoints < kOrthogonalMinimumPoints)
        return 0;
    const Point first = points[0];
    const double reach = distanceBetweenPoints(first, points[static_cast<std::size_t>(nPoints - 1)]);
    double sum = 0;
    int contributing = 0;
    for (std::int64_t i = 1; i < nPoints - 1; ++i) {
        const Point t = points[static_cast<std::size_t>(i)];
        // Points farther from the start than the latest point are ignored, so a stroke that went
        // out and came back is judged by the part within its present reach.
        if (distanceBetweenPoints(t, first) > reach)
            continue;
        sum += std::min(std::fabs(b.x - t.x), std::fabs(a.y - t.y));
        ++contributing;
    }
    return contributing >= 2 ? sum / contributing : sum;
}

// Ranks the candidates of a sweep. The end points are left out, and the divisor depends only on
// the trail's size, so it stays the same throughout a sweep and cannot change which candidate
// wins. With fewer than three points the result is 0.
double VLDMouseTrail::fitErrorForBezSeg(const VLDBezSegment& segment) const {
    double sum = 0;
    for (std::int64_t i = 1; i < nPoints - 1; ++i)
        sum += segment.distanceToPoint(points[static_cast<std::size_t>(i)], kFitErrorPrecision);
    return nPoints >= 2 ? sum / static_cast<double>(nPoints - 1) : sum;
}

void VLDMouseTrail::clear() {
    inputs.clear();
    // Must run before nPoints is reset, since the count tells how many slots to zero.
    std::fill(points.begin(), points.begin() + nPoints, Point{});
    nPoints = 0;
    nTotalInput = 0;
    bounds = {};
    workingSegment->cleanSegment();
}

// The exact comparisons work because the total rises by one with each point and the check follows
// each fit. Above 299 the trail is resampled to 150 at every point, so it no longer grows. The
// answer -1 means leave the trail alone.
std::int64_t VLDMouseTrail::rebuildCountForCount(std::int64_t total) {
    // Resampling at these totals keeps a long stroke's trail bounded while each point refines the fit.
    if (total == 48)
        return 24;
    if (total == 96)
        return 48;
    if (total == 150)
        return 75;
    if (total > 299)
        return 150;
    return -1;
}

void VLDMouseTrail::checkRebuildMouseTrailWithBezSegment(const VLDBezSegment& segment) {
    const std::int64_t m = rebuildCountForCount(nTotalInput);
    if (m <= 0)
        return;
    // The box is the stroke's bounds widened by half their size on each side: bounds from x = 10
    // to 30 give a box from 0 to 40.
    const Rect box =
        platform::makeRect(bounds.origin.x - bounds.size.width / 2, bounds.origin.y - bounds.size.height / 2,
                           bounds.size.width * 2, bounds.size.height * 2);
    // From here the trail holds points of the fitted curve and no longer the drawn ones; inputs is
    // left untouched, so the drift can still be measured against the real stroke. The smallest
    // count is 24, so the step never divides by zero.
    std::fill(points.begin(), points.begin() + nPoints, Point{});
    bool strayed = false;
    const double step = 1.0 / static_cast<double>(m - 1);
    double t = 0;
    for (std::int64_t k = 0; k < m; ++k, t += step) {
        const Point p = segment.evalAtPercentAlong(t);
        points[static_cast<std::size_t>(k)] = p;
        if (p.x < minX(box) || p.x > maxX(box) || p.y < minY(box) || p.y > maxY(box))
            strayed = true;
    }
    nPoints = m;
    if (strayed) {
        // A fit that swings far outside the drawn stroke is pulled back towards it.
        for (std::int64_t k = 0; k < m - 2; ++k) {
            Point& p = points[static_cast<std::size_t>(k)];
            p = lerp(p, bounds.origin, 0.5);
        }
    }
}

void VLDMouseTrail::compressMouseTrail() {
    const std::int64_t half = nPoints / 2;
    // Averaging in place works because slot i is written after slots 2i and 2i + 1 are read, and
    // later pairs lie above it. Eight points become four, and the vacated slots are zeroed.
    for (std::int64_t i = 0; i < half; ++i) {
        const Point a = points[static_cast<std::size_t>(2 * i)];
        const Point b = points[static_cast<std::size_t>(2 * i + 1)];
        points[static_cast<std::size_t>(i)] = lerp(a, b, 0.5);
    }
    std::fill(points.begin() + half, points.begin() + 2 * half, Point{});
    nPoints = half;
}

void VLDMouseTrail::addMouseTrailPoint(Point p) {
    inputs.push_back(p);
    points[static_cast<std::size_t>(nPoints)] = p;
    ++nPoints;
    ++nTotalInput;
    if (nTotalInput == 1) {
        bounds = {p, {0, 0}};
    } else if (nTotalInput == 2) {
        // The size is taken before the origin moves, because it needs the first point, which the
        // origin still holds. The branches below keep the same order: the far edge is read before
        // the origin changes, or the box would shift instead of grow.
        bounds.size = {std::fabs(p.x - bounds.origin.x), std::fabs(p.y - bounds.origin.y)};
        bounds.origin = {std::min(p.x, bounds.origin.x), std::min(p.y, bounds.origin.y)};
    } else {
        if (p.x < bounds.origin.x) {
            bounds.size.width = maxX(bounds) - p.x;
            bounds.origin.x = p.x;
        } else if (p.x > maxX(bounds)) {
            bounds.size.width = p.x - bounds.origin.x;
        }
        if (p.y < bounds.origin.y) {
            bounds.size.height = maxY(bounds) - p.y;
            bounds.origin.y = p.y;
        } else if (p.y > maxY(bounds)) {
            bounds.size.height = p.y - bounds.origin.y;
        }
    }
    // Halving as soon as the limit is reached leaves room for the next point, which is written
    // without a bounds test of its own.
    if (nPoints >= kBufferMouseTrailPoints)
        compressMouseTrail();
}

// An index outside the trail is clamped to its first or last point, and an empty trail gives the
// zero point, so callers may pass nPoints - 1 without testing for an empty trail.
Point VLDMouseTrail::mouseTrailPointAtIndex(std::int64_t i) const {
    if (nPoints == 0)
        return {};
    return points[static_cast<std::size_t>(std::clamp<std::int64_t>(i, 0, nPoints - 1))];
}

// Makes the joint at the segment's start smooth by turning both handles onto one line through it
// and keeping their lengths. With the incoming direction at 0 degrees and the outgoing at 40, the
// shared direction is 10: the new handle turns by 30 and the earlier one by 10. The caller must
// store the changed control back into its path.
void VLDMouseTrail::makeSegment(VLDBezSegment& segment, Point* control) {
    const Point s = segment.start();
    const double r1 = distanceBetweenPoints(s, segment.control1());
    if (r1 <= kContinuousHandleMinimum)
        return;
    const double r0 = distanceBetweenPoints(*control, s);
    const double outgoing = angleFromPointToPoint(s, segment.control1());
    const double incoming = angleFromPointToPoint(*control, s);
    // The incoming direction weighs three to one, so the curve already drawn moves least.
    const double theta = meanAngle(meanAngle(outgoing, incoming), incoming);
    *control = s - Point{std::cos(theta), std::sin(theta)} * r0;
    segment.setControl1(pointAtAngle(s, theta, r1));
}

void VLDMouseTrail::sweepRadii(double fraction, int steps, VLDBezSegment& segment) const {
    const Point s = segment.start(), e = segment.end();
    const double r1 = distanceBetweenPoints(s, segment.control1());
    const double r2 = distanceBetweenPoints(e, segment.control2());
    const double a1 = angleFromPointToPoint(s, segment.control1());
    const double a2 = angleFromPointToPoint(e, segment.control2());
    const double chord = distanceBetweenPoints(s, e);
    double best = fitErrorForBezSeg(segment);
    // The present lengths are the answer to beat. The grid need not contain them, so without this
    // start a sweep could return a worse fit than it was given.
    double best1 = r1, best2 = r2;
    if (steps > 0) {
        const double k = steps;
        const double q1 = fraction * r1 / k, q2 = fraction * r2 / k;
        for (int i = 0; i < steps; ++i) {
            // Lengths are scaled from the present handle. In the wide sweep, with 9 steps and a
            // fraction of 0.75, a first handle of 100 is tried from 81.25 up to about 147.9. A
            // handle near zero would give steps near zero too, so a short one is searched by the
            // chord instead: for a chord of 100, from 20 up to about 64.4.
            const double rho1 = r1 < kShortHandle1 * chord
                                    ? kStartLength1 * chord + i * (kLengthSpan * chord / k)
                                    : r1 - 0.25 * k * q1 + i * q1;
            for (int j = 0; j < steps; ++j) {
                const double rho2 = r2 < kShortHandle2 * chord
                                        ? kStartLength2 * chord + j * (kLengthSpan * chord / k)
                                        : r2 - 0.5 * k * q2 + j * q2;
                segment.setControl1(pointAtAngle(s, a1, rho1));
                segment.setControl2(pointAtAngle(e, a2, rho2));
                const double error = fitErrorForBezSeg(segment);
                if (error < best) {
                    best = error;
                    best1 = rho1;
                    best2 = rho2;
                }
            }
        }
    }
    segment.setControl1(pointAtAngle(s, a1, best1));
    segment.setControl2(pointAtAngle(e, a2, best2));
}

void VLDMouseTrail::sweepDegrees(double degrees, double step, VLDBezSegment& segment) const {
    const Point s = segment.start(), e = segment.end();
    const double r1 = distanceBetweenPoints(s, segment.control1());
    const double r2 = distanceBetweenPoints(e, segment.control2());
    const double a1 = angleFromPointToPoint(s, segment.control1());
    const double a2 = angleFromPointToPoint(e, segment.control2());
    // Offsets apply to the directions read at entry, not to the last candidate, so trials do not
    // accumulate. The wide sweep tries 12 offsets for each handle, 144 pairs in all; offsets of
    // zero put the handles back when no pair is better.
    const auto place = [&](double d1, double d2) {
        segment.setControl1(pointAtAngle(s, normalizedAngle(a1 + degreesToRadians(d1)), r1));
        segment.setControl2(pointAtAngle(e, normalizedAngle(a2 + degreesToRadians(d2)), r2));
    };
    double best = fitErrorForBezSeg(segment);
    double best1 = 0, best2 = 0;
    // Offsets run from −degrees up to, not including, +degrees; a step that does not advance tries none.
    if (step > 0) {
        for (double d1 = -degrees; d1 < degrees; d1 += step) {
            for (double d2 = -degrees; d2 < degrees; d2 += step) {
                place(d1, d2);
                const double error = fitErrorForBezSeg(segment);
                if (error < best) {
                    best = error;
                    best1 = d1;
                    best2 = d2;
                }
            }
        }
    }
    place(best1, best2);
}

void VLDMouseTrail::buildBezSeg() {
    const Point s = mouseTrailPointAtIndex(0);
    const Point e = mouseTrailPointAtIndex(nPoints - 1);
    workingSegment->setStart(s);
    workingSegment->setEnd(e);
    // Controls at the thirds make the cubic a straight line with even speed: from x = 0 to 9 they
    // lie at 3 and 6. They also give both handles a length and a direction, which the later sweeps
    // need to start from.
    workingSegment->setControl1(s * 2 / 3 + e / 3);
    workingSegment->setControl2(s / 3 + e * 2 / 3);
    workingSegment->setCurved(true);
}

double VLDMouseTrail::largestInputDistance() const {
    const VLDBezSegment& s = *workingSegment;
    return largestDistance({s.start(), s.control1(), s.control2(), s.end()}, inputs);
}

void VLDMouseTrail::refitWhenOverTolerance() {
    const double swept = largestInputDistance();
    // The refit is tried only when the worst distance exceeds the tolerance, and needs at least
    // one point between the ends.
    if (!(swept > kFreeFitTolerance) || inputs.size() < 3)
        return;
    std::vector<Point> spread;
    if (inputs.size() > kRefitPointLimit) {
        spread.reserve(kRefitPointLimit);
        // The integer division spreads the picks evenly and always includes both ends: with 399
        // inputs the index is k * 398 / 199 = 2k, so every second point is followed, up to the
        // last at 398.
        for (std::size_t k = 0; k < kRefitPointLimit; ++k)
            spread.push_back(inputs[k * (inputs.size() - 1) / (kRefitPointLimit - 1)]);
    }
    const std::span<const Point> followed = spread.empty() ? std::span<const Point>(inputs) : spread;
    const platform::CubicBezier refit = fitCubic(followed, workingSegment->start(), workingSegment->end());
    // The refit is accepted only if its worst distance over all inputs is smaller than that of the
    // sweeps, so it cannot make that distance larger.
    if (!(largestDistance(refit, inputs) < swept))
        return;
    workingSegment->setControl1(refit.p1);
    workingSegment->setControl2(refit.p2);
}

void VLDMouseTrail::loadTrailingSegmentOfPath(BezierPath& path) {
    if (path.isEmpty())
        return;
    // Up to this count the segment is rebuilt from the trail, which also sets its start for the
    // stroke. Afterwards only the end is moved, and the controls from the previous call serve as
    // the first guess.
    if (nPoints <= kStraightFitPoints) {
        buildBezSeg();
    } else {
        // Each point refines the previous solution instead of fitting from scratch.
        workingSegment->setEnd(mouseTrailPointAtIndex(nPoints - 1));
        sweepDegrees(kWideSweepDegrees, kWideSweepStep, *workingSegment);
        sweepRadii(kWideSweepRadii, kWideSweepRadiusSteps, *workingSegment);
        sweepDegrees(kFineSweepDegrees, kFineSweepStep, *workingSegment);
        sweepRadii(kFineSweepRadii, kFineSweepRadiusSteps, *workingSegment);
        // The sweeps search only near the last solution, and once the trail is resampled they fit samples
        // of the last segment rather than the stroke: on a long stroke the fit drifts from what was drawn.
        refitWhenOverTolerance();
    }
    workingSegment->loadBezier(path, path.elementCount() - 1);
    // Resampling comes last because it overwrites the trail that the sweeps have just used; its
    // effect shows only in the fit for the next point.
    checkRebuildMouseTrailWithBezSegment(*workingSegment);
}

void VLDMouseTrail::loadTrailingSegmentOfOrthogonalPath(BezierPath& path, Point) {
    const int count = path.elementCount();
    if (count < 3)
        return;
    const Point a = pointAtBezierIndex(path, count - 3);
    const Point b = pointAtBezierIndex(path, count - 1);
    const double horizontalFirst = orthogonalFitErrorWithPoint(a, b);
    const double verticalFirst = orthogonalFitErrorWithPoint(b, a);
    if (isKind(path, count - 2, PathElement::closePath))
        return;
    // Only the corner between a and b moves. For a = (0, 0), b = (10, 10) and a trail point (5,
    // 0), the horizontal start has error 0 and the vertical one 5, so the corner goes to (10, 0).
    // Equal errors, as on a very short trail, choose the vertical start.
    setElementEndPoint(path, count - 2, verticalFirst > horizontalFirst ? Point{b.x, a.y} : Point{a.x, b.y});
}

void VLDMouseTrail::loadTrailingSegmentOfContinuousPath(BezierPath& path) {
    if (path.isEmpty())
        return;
    loadTrailingSegmentOfPath(path);
    const int count = path.elementCount();
    if (count < 3 || isKind(path, count - 2, PathElement::closePath))
        return;
    // When the earlier element is a curve, previous[1] is its second control, the handle that
    // enters the joint. Both elements are written back, since turning only one handle would leave
    // a kink. The turned first handle also stays in workingSegment as the start of the next fit.
    Point previous[3] = {};
    path.elementAt(count - 2, previous);
    makeSegment(*workingSegment, &previous[1]);
    path.setAssociatedPoints(count - 2, previous);
    workingSegment->loadBezier(path, count - 1);
}

void VLDMouseTrail::loadTrailingSegmentOfLinearCenteredPath(BezierPath& path, Point p) {
    loadTrailingSegmentOfLinearPath(path, p);
    const int count = path.elementCount();
    if (count < 2 || nPoints < 2 || !isKind(path, count - 2, PathElement::moveTo))
        return;
    const Point c = points[0];
    // The start mirrors p through the first trail point, which stays the middle of the line: a
    // centre of (10, 10) and p = (14, 12) put the start at (6, 8).
    const Point start[3] = {2 * c - p};
    path.setAssociatedPoints(count - 2, start);
}

void VLDMouseTrail::loadTrailingSegmentOfLinearPath(BezierPath& path, Point p) {
    const int count = path.elementCount();
    if (isKind(path, count - 1, PathElement::lineTo))
        setElementEndPoint(path, count - 1, p);
}

void VLDMouseTrail::loadTrailingSegmentOfHorizontalVerticalPath(BezierPath& path, Point p) {
    const int count = path.elementCount();
    if (count < 2)
        return;
    Point previous[3] = {};
    const PathElement kind = path.elementAt(count - 2, previous);
    // Only a move or a line has its end point in previous[0]; in a curve that slot holds a control
    // point, which would be the wrong anchor.
    if (kind != PathElement::moveTo && kind != PathElement::lineTo)
        return;
    const Point a = previous[0];
    // The larger of the two offsets from a decides the axis: with a = (0, 0), p = (10, 3) gives
    // (10, 0). Equal offsets give a vertical line.
    setElementEndPoint(path, count - 1,
                       std::fabs(p.x - a.x) > std::fabs(p.y - a.y) ? Point{p.x, a.y} : Point{a.x, p.y});
}

void VLDMouseTrail::addPoint(Point p, BezierPath& path) {
    // The point is recorded before the constraint is applied, because the handlers read the trail
    // and its count. With a constraint that has no case below, the point is still recorded and the
    // path stays as it is.
    addMouseTrailPoint(p);
    switch (pathConstraint) {
    case kVLDPathConstraintOrthogonal:
        loadTrailingSegmentOfOrthogonalPath(path, p);
        break;
    case kVLDPathConstraintLinear:
        loadTrailingSegmentOfLinearPath(path, p);
        break;
    case kVLDPathConstraintLinearCentered:
        loadTrailingSegmentOfLinearCenteredPath(path, p);
        break;
    case kVLDPathConstraintContinuous:
        loadTrailingSegmentOfContinuousPath(path);
        break;
    case kVLDPathConstraintFree:
        loadTrailingSegmentOfPath(path);
        break;
    case kVLDPathConstraintHorizontalVertical:
        loadTrailingSegmentOfHorizontalVerticalPath(path, p);
        break;
    default:
        break;
    }
}
