#include "geometry/VLDIntersect.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;

namespace {

// The tolerance on the error and on the bracket width.
constexpr double kErrorLimit = 0.05;
// A knife whose ends differ by less than this on an axis lies along the other axis.
constexpr double kAxisKnifeTolerance = 0.001;
// Steeper knives are treated as vertical.
constexpr double kSteepestSlope = 5000;
// Error differences this small give no false-position step: the bracket is halved instead.
constexpr double kFlatErrorDifference = 1e-6;
// A segment or an end nearer than this to a knife end is not cut.
constexpr double kLoadTolerance = 0.0001;
// A bracketed crossing is narrowed until the curve lies this close to the line (in drawing units).
constexpr double kSettledError = 1e-9;
// Every step of the search at least halves its bracket, so after this many steps the bracket is as narrow
// as a parameter can tell: a search still short of the line then cannot reach it.
constexpr int kSearchSteps = 64;

int signState(double e) {
    return e > 0 ? VLDIntersect::kPositive : VLDIntersect::kNotPositive;
}

bool evaluated(const VLDEstimate& estimate) {
    return estimate.s != VLDIntersect::kNotEvaluated;
}

// The last point of element index: its point for a move or line, its end for a curve.
bool elementEnd(const BezierPath& path, int index, Point* end) {
    Point pts[3];
    switch (path.elementAt(index, pts)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        *end = pts[0];
        return true;
    case PathElement::curveTo:
        *end = pts[2];
        return true;
    case PathElement::closePath:
        break;
    }
    return false;
}

} // namespace

VLDIntersect::VLDIntersect() {
    clearIntersect();
}

void VLDIntersect::clearIntersect() {
    errorLimit = kErrorLimit;
    points = {};
    knifeP1 = knifeP2 = crossing = Point{};
    slope = intercept = 0;
    vertical = horizontal = curved = false;
    estimates = {};
}

void VLDIntersect::setIntersectLine(const BezierPath& path) {
    if (path.elementCount() < 2)
        return;
    slope = intercept = 0;
    vertical = horizontal = false;
    Point first[3], second[3];
    if (path.elementAt(0, first) != PathElement::moveTo || path.elementAt(1, second) != PathElement::lineTo)
        return;
    knifeP1 = first[0];
    knifeP2 = second[0];
    const Point d = knifeP2 - knifeP1;
    const double dx = d.x, dy = d.y;
    if (std::fabs(dx) < kAxisKnifeTolerance) {
        vertical = true;
    } else if (std::fabs(dy) < kAxisKnifeTolerance) {
        horizontal = true;
    } else {
        slope = dy / dx;
        if (std::fabs(slope) > kSteepestSlope) {
            vertical = true;
        } else {
            intercept = knifeP1.y - slope * knifeP1.x;
            crossing = knifeP1;
        }
    }
}

Point VLDIntersect::curveAtU(double u) const {
    return curved ? platform::CubicBezier{points[0], points[1], points[2], points[3]}.pointAt(u)
                  : lerp(points[0], points[3], u);
}

double VLDIntersect::xOfCurveAtU(double u) const {
    return curveAtU(u).x;
}

double VLDIntersect::yOfCurveAtU(double u) const {
    return curveAtU(u).y;
}

double VLDIntersect::yKnifeLineAtX(double x) const {
    if (vertical)
        return (knifeP1.y + knifeP2.y) / 2;
    return slope * x + intercept;
}

double VLDIntersect::errorAtU(double u) const {
    if (vertical)
        return xOfCurveAtU(u) - (knifeP1.x + knifeP2.x) / 2;
    if (horizontal)
        return yOfCurveAtU(u) - (knifeP1.y + knifeP2.y) / 2;
    const Point p = curveAtU(u);
    return p.y - (slope * p.x + intercept);
}

void VLDIntersect::evalAnEstimate(VLDEstimate& estimate) const {
    estimate.e = errorAtU(estimate.u);
    estimate.s = signState(estimate.e);
}

void VLDIntersect::evalEstimateRange(VLDEstimatePair& range) const {
    if (!evaluated(range.start))
        evalAnEstimate(range.start);
    if (!evaluated(range.end))
        evalAnEstimate(range.end);
    const double du = range.end.u - range.start.u;
    const double de = range.end.e - range.start.e;
    const double middle = (range.start.u + range.end.u) / 2;
    double u = middle;
    if (std::fabs(de) > kFlatErrorDifference) {
        u = range.start.u - du * range.start.e / de;
        if (!(u >= range.start.u && u <= range.end.u))
            u = middle;
    }
    range.guess.u = u;
    evalAnEstimate(range.guess);
}

void VLDIntersect::pickBestRangeRange(VLDEstimatePair& range) const {
    const Point middle = lerp(knifeP1, knifeP2, 0.5);
    const double dS = distanceBetweenPoints(points[0], middle);
    const double dE = distanceBetweenPoints(points[3], middle);
    VLDEstimate m;
    m.u = (range.start.u + range.end.u) / 2;
    evalAnEstimate(m);
    if (dE <= dS) {
        range.start = m;
        range.guess.u = (m.u + 3 * range.end.u) / 4;
    } else {
        range.end = m;
        range.guess.u = (3 * range.start.u + m.u) / 4;
    }
    evalAnEstimate(range.guess);
}

void VLDIntersect::nextEstimateRange(VLDEstimatePair& range) const {
    if (!evaluated(range.start) || !evaluated(range.guess) || !evaluated(range.end) ||
        range.start.s == range.end.s)
        return;
    const double width = range.end.u - range.start.u;
    // The guess replaces the end on its side of the line, so the bracket still holds the crossing.
    (range.guess.s == range.start.s ? range.start : range.end) = range.guess;
    // False position alone can creep along one side for ever; a bisection whenever the bracket has not
    // halved bounds the number of steps.
    if (range.end.u - range.start.u > width / 2) {
        VLDEstimate m;
        m.u = (range.start.u + range.end.u) / 2;
        evalAnEstimate(m);
        (m.s == range.start.s ? range.start : range.end) = m;
    }
    range.guess.s = kNotEvaluated;
    evalEstimateRange(range);
}

void VLDIntersect::initEstimateRange(VLDEstimatePair& range) const {
    range.start.u = 0;
    range.end.u = 1;
    range.start.s = range.guess.s = range.end.s = kNotEvaluated;
    evalEstimateRange(range);
}

VLDIntersectCode VLDIntersect::convergeStateForEstimate(VLDEstimatePair& range) const {
    // Only a point within the error limit of the line is a crossing: a narrow bracket in parameter can
    // still span units on a fast curve.
    const double t = errorLimit;
    if (std::fabs(range.guess.e) < t)
        return VLDIntersectCode::found;
    if (std::fabs(range.start.e) < t) {
        range.guess = range.start;
        return VLDIntersectCode::found;
    }
    if (std::fabs(range.end.e) < t) {
        range.guess = range.end;
        return VLDIntersectCode::found;
    }
    if (range.start.s == range.end.s)
        return VLDIntersectCode::none;
    return VLDIntersectCode::notConverged;
}

VLDIntersectCode VLDIntersect::verifyIntersection() {
    const double u = estimates.guess.u;
    if (!(u >= 0 && u <= 1))
        return VLDIntersectCode::none;
    crossing = curveAtU(u);
    const auto within = [](double v, double a, double b) {
        return v >= std::min(a, b) && v <= std::max(a, b);
    };
    if (!horizontal && !within(crossing.y, knifeP1.y, knifeP2.y))
        return VLDIntersectCode::none;
    if (!vertical && !within(crossing.x, knifeP1.x, knifeP2.x))
        return VLDIntersectCode::none;
    return VLDIntersectCode::found;
}

VLDIntersectCode VLDIntersect::searchStretch(VLDEstimatePair& range, double u0, double u1) const {
    range.start.u = u0;
    range.end.u = u1;
    range.start.s = range.guess.s = range.end.s = kNotEvaluated;
    evalEstimateRange(range);
    // With a sign change the crossing is bracketed: it is narrowed down until the guess lies on the line,
    // so that the answer is the crossing itself and not some point within the error limit of the line,
    // which on a curve meeting the line at a shallow angle can lie far along it.
    for (int step = 0; step < kSearchSteps && range.start.s != range.end.s; ++step) {
        if (!(std::fabs(range.guess.e) > kSettledError))
            break;
        const double width = range.end.u - range.start.u;
        nextEstimateRange(range);
        if (!(range.end.u - range.start.u < width))
            break;
    }
    return convergeStateForEstimate(range);
}

int VLDIntersect::monotoneStretches(double (&cuts)[4]) const {
    if (!curved)
        return 1;
    // The offset from the line is a cubic in u whose coefficients are the offsets of the control points;
    // between the parameters where it turns it meets the line at most once.
    const auto offset = [&](Point p) {
        if (vertical)
            return p.x - (knifeP1.x + knifeP2.x) / 2;
        if (horizontal)
            return p.y - (knifeP1.y + knifeP2.y) / 2;
        return p.y - (slope * p.x + intercept);
    };
    const platform::CubicBezier along{
        {offset(points[0]), 0}, {offset(points[1]), 0}, {offset(points[2]), 0}, {offset(points[3]), 0}};
    double turns[4];
    const int count = along.extrema(turns);
    int n = 0;
    for (int k = 0; k < count && n < 2; ++k)
        cuts[n++] = turns[k];
    if (n == 2 && cuts[0] > cuts[1])
        std::swap(cuts[0], cuts[1]);
    return n + 1;
}

VLDIntersectCode VLDIntersect::intersectsWithCurve() {
    double cuts[4];
    const int stretches = monotoneStretches(cuts);
    const Point middle = lerp(knifeP1, knifeP2, 0.5);
    bool anyFound = false, anyNotConverged = false;
    VLDEstimatePair best;
    Point bestPoint;
    double bestDistance = INFINITY;
    double from = 0;
    for (int k = 0; k < stretches; ++k) {
        const double to = k + 1 < stretches ? cuts[k] : 1;
        VLDEstimatePair range;
        const VLDIntersectCode code = searchStretch(range, from, to);
        from = to;
        if (code == VLDIntersectCode::notConverged)
            anyNotConverged = true;
        if (code != VLDIntersectCode::found)
            continue;
        estimates = range;
        if (verifyIntersection() != VLDIntersectCode::found)
            continue;
        // Of several crossings on the knife, the one nearest its middle.
        const double d = distanceBetweenPoints(crossing, middle);
        if (!anyFound || d < bestDistance)
            best = range, bestPoint = crossing, bestDistance = d;
        anyFound = true;
    }
    if (anyFound) {
        estimates = best;
        crossing = bestPoint;
        return VLDIntersectCode::found;
    }
    return anyNotConverged ? VLDIntersectCode::notConverged : VLDIntersectCode::none;
}

bool VLDIntersect::loadControlsForPath(const BezierPath& path, int index) {
    if (index < 0 || index + 1 >= path.elementCount())
        return false;
    Point from;
    if (!elementEnd(path, index, &from))
        return false;
    Point pts[3];
    Point to;
    switch (path.elementAt(index + 1, pts)) {
    case PathElement::moveTo:
        return false;
    case PathElement::lineTo:
        to = pts[0];
        points = {from, Point{}, Point{}, to};
        curved = false;
        break;
    case PathElement::curveTo:
        to = pts[2];
        points = {from, pts[0], pts[1], to};
        curved = true;
        break;
    case PathElement::closePath:
        // The closing segment returns to the start of its own subpath.
        to = subpathStartBefore(path, index + 1).value_or(Point{});
        points = {from, Point{}, Point{}, to};
        curved = false;
        break;
    }
    const auto clear = [](Point a, Point b) { return distanceBetweenPoints(a, b) >= kLoadTolerance; };
    return clear(from, to) && clear(from, knifeP1) && clear(from, knifeP2) && clear(to, knifeP1) &&
           clear(to, knifeP2);
}

void VLDIntersect::adjustToEvenCutWithPath(const BezierPath& path, int index) {
    const VLDBezSegment segment(&path, index);
    static constexpr double kFractions[] = {0, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1};
    Point best = crossing;
    double bestDistance = INFINITY;
    for (const double u : kFractions) {
        const Point p = segment.evalAtPercentAlong(u);
        const double d = distanceBetweenPoints(p, crossing);
        // The later point wins a tie.
        if (d <= bestDistance)
            best = p, bestDistance = d;
    }
    crossing = best;
}

VLDIntersectCode VLDIntersect::intersectsWithPath(const BezierPath& path, int index) {
    if (!loadControlsForPath(path, index))
        return VLDIntersectCode::notLoaded;
    return intersectsWithCurve();
}

std::size_t VLDIntersect::segmentIntersectWithPath(const BezierPath& path) {
    for (int i = 0; i < path.elementCount() - 1; ++i) {
        if (intersectsWithPath(path, i) == VLDIntersectCode::found)
            return static_cast<std::size_t>(i);
    }
    return platform::kNotFound;
}
