#include "platform/CubicBezier.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The parameters in (0, 1) where one coordinate of the cubic turns: the roots of a·t² + b·t + c, a third of
// the derivative, solved in the form that loses no digits when a is tiny. A pair of roots that rounding
// pushes off the real line is dropped: the coordinate only pauses there, so its point adds nothing to a
// box.
int turningParameters(double p0, double p1, double p2, double p3, double* roots) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    int count = 0;
    const auto keep = [&](double t) {
        if (t > 0 && t < 1)
            roots[count++] = t;
    };
    if (a == 0) {
        if (b != 0)
            keep(-c / b);
        return count;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return count;
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    if (q == 0)
        return count;
    keep(q / a);
    keep(c / q);
    return count;
}

} // namespace

int CubicBezier::extrema(double (&t)[4]) const {
    const int n = turningParameters(p0.x, p1.x, p2.x, p3.x, t);
    return n + turningParameters(p0.y, p1.y, p2.y, p3.y, t + n);
}

double CubicBezier::curvatureAt(double t) const {
    const Point d = derivativeAt(t);
    const double speed = length(d);
    return cross(d, secondDerivativeAt(t)) / (speed * speed * speed);
}

Rect CubicBezier::bounds() const {
    double x0 = std::min(p0.x, p3.x), x1 = std::max(p0.x, p3.x);
    double y0 = std::min(p0.y, p3.y), y1 = std::max(p0.y, p3.y);
    const auto inside = [&](Point p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
    // The curve stays inside its control polygon, so inside the end points' box when the controls are.
    if (!inside(p1) || !inside(p2)) {
        double t[4];
        const int n = extrema(t);
        for (int k = 0; k < n; ++k) {
            const Point p = pointAt(t[k]);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace platform
