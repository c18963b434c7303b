#include "platform/CubicBezier.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Coefficients this small against the largest are taken as zero, and a discriminant this far below
// zero as a double root smeared by rounding.
constexpr double kNegligibleCoefficient = 1e-12;
// A second root this close to the first is the same root.
constexpr double kSameRoot = 1e-15;

// Roots in the open interval (0, 1) of a·t² + b·t + c, found without the cancellation of the textbook
// formula.
int quadraticRootsInUnitInterval(double a, double b, double c, double* roots) {
    int n = 0;
    auto keep = [&](double t) {
        if (t > 0 && t < 1)
            roots[n++] = t;
    };
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (scale == 0)
        return 0;
    a /= scale, b /= scale, c /= scale;
    if (std::fabs(a) < kNegligibleCoefficient) {
        if (b != 0)
            keep(-c / b);
        return n;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) {
        if (disc > -kNegligibleCoefficient)
            disc = 0;
        else
            return 0;
    }
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    keep(q / a);
    if (q != 0) {
        const double t = c / q;
        if (n == 0 || std::fabs(t - roots[0]) > kSameRoot)
            keep(t);
    }
    return n;
}

// The parameters where one coordinate turns: the roots of the derivative over 3, a·t² + b·t + c.
int turningParameters(double p0, double p1, double p2, double p3, double* roots) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    return quadraticRootsInUnitInterval(a, b, c, roots);
}

} // namespace

int CubicBezier::extrema(double (&t)[4]) const {
    const int n = turningParameters(p0.x, p1.x, p2.x, p3.x, t);
    return n + turningParameters(p0.y, p1.y, p2.y, p3.y, t + n);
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
