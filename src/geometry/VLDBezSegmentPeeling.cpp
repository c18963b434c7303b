// Trimming a segment by a length measured from a point at one of its ends.

#include "geometry/VLDBezSegment.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSolve.h"

#include <algorithm>
#include <cmath>

using platform::Point;

namespace {

// Trims of this length or less change nothing; an end this close to the trim point is the trim point.
constexpr double kMinimumPeel = 0.05;
constexpr double kPeelPointReach = 0.01;
constexpr double kShortChord = 0.001;
// The false-position search for the trim parameter stops within this of the length or after this many
// steps.
constexpr double kPeelTolerance = 0.01;
constexpr int kPeelSteps = 10;

} // namespace

bool VLDBezSegment::peelBack(double length, Point q) {
    const double e = distanceBetweenPoints(shape.points.p0, q);
    if (!(length > kMinimumPeel && length < e))
        return false;
    halves = {};
    if (!shape.curved && distanceBetweenPoints(shape.points.p3, q) < kPeelPointReach) {
        const double c = distanceBetweenPoints(shape.points.p0, shape.points.p3);
        if (length < c && c > kShortChord) {
            shape.points.p3 = evalAtPercentAlong(1 - length / c);
            cachedLength = -1;
        } else {
            shape.points.p0 = shape.points.p3;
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
    shape.points.p0 = cutter.start();
    shape.points.p1 = cutter.control1();
    shape.points.p2 = cutter.control2();
    shape.points.p3 = cutter.end();
    cachedLength = -1;
    return true;
}

bool VLDBezSegment::peelForward(double length, Point q) {
    if (!(length > kMinimumPeel && length < distanceBetweenPoints(shape.points.p3, q)))
        return false;
    halves = {};
    if (!shape.curved && distanceBetweenPoints(shape.points.p0, q) < kPeelPointReach) {
        const double c = distanceBetweenPoints(shape.points.p0, shape.points.p3);
        if (length < c && c > kShortChord) {
            shape.points.p0 = evalAtPercentAlong(length / c);
            cachedLength = -1;
            return true;
        }
        shape.points.p0 = shape.points.p3;
        cachedLength = 0;
        return false;
    }
    std::swap(shape.points.p0, shape.points.p3);
    std::swap(shape.points.p1, shape.points.p2);
    peelBack(length, q);
    std::swap(shape.points.p0, shape.points.p3);
    std::swap(shape.points.p1, shape.points.p2);
    return true;
}
