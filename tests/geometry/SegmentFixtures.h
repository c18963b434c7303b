/*
 * Builds valid curve and line segments from bare points and computes points and distances on them
 * with plain formulas that use nothing of the segment but its four points. Results of
 * VLDBezSegment can be held against bernstein() and referenceDistance().
 */
#pragma once

#include "geometry/VLDBezSegment.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <algorithm>
#include <cmath>

// Segments built point by point, and the Bernstein form written out as an independent reference.
namespace segment_fixtures {

inline platform::Ref<VLDBezSegment> curve(platform::Point p0, platform::Point p1, platform::Point p2,
                                          platform::Point p3) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(p0), s->setControl1(p1), s->setControl2(p2), s->setEnd(p3);
    s->setCurved(true);
    s->setSegValid(true);
    return s;
}

inline platform::Ref<VLDBezSegment> line(platform::Point p0, platform::Point p3) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(p0), s->setEnd(p3);
    // bernstein() reads both controls even for a line, so they must be filled in, and this has to
    // follow the setting of both ends.
    s->setLinearControls();
    s->setSegValid(true);
    return s;
}

inline platform::Point bernstein(const VLDBezSegment& s, double t) {
    const double u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    const platform::Point p[4] = {s.start(), s.control1(), s.control2(), s.end()};
    platform::Point r{};
    for (int i = 0; i < 4; ++i)
        r.x += w[i] * p[i].x, r.y += w[i] * p[i].y;
    return r;
}

inline double dist(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline bool near(platform::Point a, platform::Point b, double tolerance = 1e-9) {
    return dist(a, b) <= tolerance;
}

// Nearest distance by dense sampling refined by golden-section search around the best sample.
inline double referenceDistance(const VLDBezSegment& s, platform::Point p, double* at = nullptr) {
    const int n = 4000;
    int best = 0;
    for (int k = 1; k <= n; ++k)
        if (dist(bernstein(s, double(k) / n), p) < dist(bernstein(s, double(best) / n), p))
            best = k;
    // The search covers one sample step to either side of the best sample, cut off at the curve's
    // ends: best = 0 gives 0 to 1/4000.
    double lo = std::max(0.0, (best - 1.0) / n), hi = std::min(1.0, (best + 1.0) / n);
    for (int k = 0; k < 100; ++k) {
        // Each round keeps about 0.618 of the interval, so 100 rounds shrink it below what a
        // double can resolve.
        const double a = lo + (hi - lo) * 0.381966, b = lo + (hi - lo) * 0.618034;
        if (dist(bernstein(s, a), p) < dist(bernstein(s, b), p))
            hi = b;
        else
            lo = a;
    }
    if (at)
        *at = (lo + hi) / 2;
    return dist(bernstein(s, (lo + hi) / 2), p);
}

} // namespace segment_fixtures
