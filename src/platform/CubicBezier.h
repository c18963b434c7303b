#pragma once

#include "platform/Geometry.h"

#include <utility>

namespace platform {

// A cubic bezier curve B(t) = (1−t)³·p0 + 3t(1−t)²·p1 + 3t²(1−t)·p2 + t³·p3, t in [0, 1]. Paths, strokes,
// segments, intersections and distance searches all evaluate, differentiate, cut and bound their cubics
// here, so that every one of them computes the same point for the same parameter.
struct CubicBezier {
    Point p0;
    Point p1;
    Point p2;
    Point p3;
    friend bool operator==(const CubicBezier&, const CubicBezier&) = default;

    // The straight cubic from a to b, its controls on the chord at one and two thirds.
    static constexpr CubicBezier line(Point a, Point b) {
        const Point third = (b - a) / 3;
        return {a, a + third, b - third, b};
    }
    // The cubic that passes through q0, q1, q2 and q3 at t = 0, 1/3, 2/3 and 1.
    static constexpr CubicBezier through(Point q0, Point q1, Point q2, Point q3) {
        return {q0, (-5 * q0 + 18 * q1 - 9 * q2 + 2 * q3) / 6, (2 * q0 - 9 * q1 + 18 * q2 - 5 * q3) / 6, q3};
    }

    constexpr Point pointAt(double t) const {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        return p0 * a + p1 * b + p2 * c + p3 * d;
    }
    // dB/dt, from the differences of the control polygon.
    constexpr Point derivativeAt(double t) const {
        const double u = 1 - t;
        return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    }
    // d²B/dt².
    constexpr Point secondDerivativeAt(double t) const {
        return (p2 - 2 * p1 + p0) * (6 * (1 - t)) + (p3 - 2 * p2 + p1) * (6 * t);
    }
    // Signed curvature, positive where the curve turns towards increasing angles; not finite where the
    // curve stands still.
    double curvatureAt(double t) const;

    // The pieces on [0, t] and [t, 1] by de Casteljau's construction. At t = 1/2 every new point is an
    // exact midpoint, so repeated halving rounds no more than the midpoints do.
    constexpr std::pair<CubicBezier, CubicBezier> split(double t) const {
        const Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
        const Point d = lerp(a, b, t), e = lerp(b, c, t);
        const Point m = lerp(d, e, t);
        return {{p0, a, d, m}, {m, e, c, p3}};
    }
    constexpr std::pair<CubicBezier, CubicBezier> halves() const { return split(0.5); }
    // The piece on [t0, t1], 0 ≤ t0 < t1 ≤ 1.
    constexpr CubicBezier part(double t0, double t1) const {
        const CubicBezier head = split(t1).first;
        return t1 > 0 ? head.split(t0 / t1).second : head;
    }
    constexpr CubicBezier reversed() const { return {p3, p2, p1, p0}; }

    // The parameters in (0, 1) where x or y turns, x's first; returns how many (at most four).
    int extrema(double (&t)[4]) const;
    // The tight box: the end points and the points where x or y turns.
    Rect bounds() const;
    // The arc length, to a relative 1e-12 of the control polygon's length whatever the curve's size, also
    // where the controls reverse direction and the curve runs back over itself.
    double arcLength() const;
};

} // namespace platform
