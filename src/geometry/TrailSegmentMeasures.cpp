/*
 * Measures how far a point lies from a segment and tells whether a segment's control polygon is
 * strongly bent. One distance search covers the whole segment with a shrinking window probed at
 * its thirds; the other halves a parameter window given by the caller and can report where it
 * ended. Both run a fixed number of steps with no tolerance test, so the step count alone sets
 * cost and precision.
 */
#include "geometry/TrailSegmentMeasures.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"

#include <algorithm>
#include <cmath>

using platform::Point;

namespace {

// The bracketing search starts from these approximate thirds and shrinks by this factor, as written,
// so that fitted results repeat exactly from one run to the next.
constexpr double kBracketStart = 0.333333;
constexpr double kBracketSecondProbe = 0.6666666;
constexpr double kBracketShrink = 0.666666;
// A bent control polygon: directions deviating from the chord by more than these angles.
constexpr double kCrossedSideDeviation = 1.413716694115407; // 81°
constexpr double kCrossedHandleDeviation = kHalfPi;

// Evaluates the cubic from its four points without asking whether the segment is curved, so a
// straight segment's controls matter here too.
Point cubicAt(const VLDBezSegment& s, double t) {
    const double mt = 1 - t;
    const double a = mt * mt * mt, b = 3 * mt * mt * t, c = 3 * mt * t * t, d = t * t * t;
    const Point p0 = s.start(), p1 = s.control1(), p2 = s.control2(), p3 = s.end();
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The sign is dropped so that turns to either side count alike.
double deviation(double a, double b) {
    return std::fabs(signedAngle(normalizedAngleDifference(a, b)));
}

} // namespace

// A straight segment is measured directly and ignores n. A curve is sampled, and with n below 1
// gives 0 without being measured.
double trailDistanceToPoint(const VLDBezSegment& segment, Point p, int n) {
    if (!segment.curved()) {
        const double dS = distanceBetweenPoints(p, segment.start());
        const double dE = distanceBetweenPoints(p, segment.end());
        Point foot;
        bool outside = false;
        const double d = distanceToLineWithFoot(&foot, &outside, p, segment.start(), segment.end());
        // With the foot outside the segment, the nearer end point decides.
        return outside ? std::min(dS, dE) : d;
    }
    if (n < 1)
        return 0;
    const auto dist = [&](double t) { return distanceBetweenPoints(p, segment.evalAtPercentAlong(t)); };
    double lo = 0;
    double s = kBracketStart;
    // The window is 3 * s wide, with a and b at its thirds. Each step scales s by about two
    // thirds, so ten steps leave roughly 0.017 of the parameter range.
    double hi = lo + 3 * s;
    double dLo = distanceBetweenPoints(p, segment.start());
    double dHi = distanceBetweenPoints(p, segment.end());
    double a = kBracketStart;
    double b = kBracketSecondProbe;
    double result = 0;
    // Each step sets result to the least of the four distances held (dLo, da, db, dHi) and moves
    // the window towards it.
    for (int step = 0; step < n; ++step) {
        const double da = dist(a);
        const double db = dist(b);
        const double s2 = s * kBracketShrink;
        if (dHi > dLo && da > dLo && db > dLo) {
            result = dLo;
            // The low end is nearest, so the window slides back and may regain a stretch dropped
            // earlier, stopping at 0. With lo 0.3333 and s 0.2222, a is 0.5556 and the new window
            // runs from 0.1111 to 0.5556.
            if (a - 3 * s2 <= 0) {
                lo = 0;
                hi = 3 * s2;
                dHi = dist(hi);
            } else {
                lo = a - 3 * s2;
                hi = a;
                dHi = da;
                dLo = dist(lo);
            }
        } else if (dHi > dLo && da > dLo) {
            result = db;
            lo = a;
            dLo = da;
        } else if (dHi <= dLo && da > dHi && db > dHi) {
            result = dHi;
            // The mirror case slides forward past b and stops at 1. On the first step b plus the
            // new width is about 1.33, so lo becomes about 0.3333.
            if (b + 3 * s2 > 1) {
                lo = 1 - 3 * s2;
                dLo = dist(lo);
            } else {
                lo = b;
                dLo = db;
                hi = b + 3 * s2;
                dHi = dist(hi);
            }
        } else if (dHi <= dLo && da > dHi) {
            result = db;
            lo = a;
            dLo = da;
        } else {
            result = std::min(da, db);
            // The new width is two old thirds, so keeping lo puts the far end at the old b, whose
            // distance is already known.
            if (da < db) {
                hi = lo + 3 * s2;
                dHi = db;
            } else {
                lo = a;
                dLo = da;
            }
        }
        s = s2;
        a = lo + s;
        b = a + s;
    }
    return result;
}

// The nearer end of the window survives each halving, so the result is never farther than the
// nearer of the two starting ends. Ten steps narrow a window from 0 to 1 down to 1/1024. With n at
// 0 or less the given ends are simply compared, and u may be null.
double trailDistanceToPointInWindow(const VLDBezSegment& segment, Point p, int n, double* u,
                                    double uMinimum, double uMaximum) {
    double dHi = distanceBetweenPoints(p, cubicAt(segment, uMaximum));
    double dLo = distanceBetweenPoints(p, cubicAt(segment, uMinimum));
    for (int step = 0; step < n; ++step) {
        const double m = (uMinimum + uMaximum) / 2;
        const double dm = distanceBetweenPoints(p, cubicAt(segment, m));
        if (dHi > dLo) {
            uMaximum = m;
            dHi = dm;
        } else {
            uMinimum = m;
            dLo = dm;
        }
    }
    if (dHi < dLo) {
        if (u)
            *u = uMaximum;
        return dHi;
    }
    if (u)
        *u = uMinimum;
    return dLo;
}

// Directions from the end are held against the reversed chord, so both ends are judged alike. For
// a chord from (0,0) to (10,0), controls (2,3) and (8,3) pass every test and give false; swapped,
// the side between them runs 180° against the chord and gives true.
bool trailControlsCrossed(const VLDBezSegment& segment) {
    const Point s = segment.start(), c1 = segment.control1(), c2 = segment.control2(), e = segment.end();
    const double chord = angleFromPointToPoint(s, e);
    const double backChord = angleFromPointToPoint(e, s);
    return deviation(angleFromPointToPoint(c1, c2), chord) > kCrossedSideDeviation ||
           deviation(angleFromPointToPoint(s, c1), chord) > kCrossedHandleDeviation ||
           deviation(angleFromPointToPoint(e, c2), backChord) > kCrossedHandleDeviation ||
           deviation(angleFromPointToPoint(s, c2), chord) > kCrossedSideDeviation ||
           deviation(angleFromPointToPoint(e, c1), backChord) > kCrossedSideDeviation;
}
