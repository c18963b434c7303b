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

// Gauss–Legendre nodes and weights of order 8 on [−1, 1], the nodes in symmetric pairs.
constexpr double kGaussNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                   0.9602898564975363};
constexpr double kGaussWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                     0.1012285362903763};
// The arc length is settled to this fraction of the control polygon's length, which bounds it from above.
constexpr double kRelativeLengthTolerance = 1e-12;
// Halvings of one stretch of the length are capped: a kink narrower than 2^−40 of the parameter adds
// nothing a drawing can show.
constexpr int kMaxLengthHalvings = 40;

// The speed |B′(t)| integrated over [a, b].
double speedIntegral(const CubicBezier& c, double a, double b) {
    const double middle = (a + b) / 2, half = (b - a) / 2;
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        const double offset = half * kGaussNodes[k];
        sum += kGaussWeights[k] *
               (length(c.derivativeAt(middle - offset)) + length(c.derivativeAt(middle + offset)));
    }
    return sum * half;
}

// The length over [a, b], whose single estimate is whole, halved until the halves agree with it.
double settledLength(const CubicBezier& c, double a, double b, double whole, double tolerance, int depth) {
    const double middle = (a + b) / 2;
    const double left = speedIntegral(c, a, middle), right = speedIntegral(c, middle, b);
    if (depth >= kMaxLengthHalvings || !(std::fabs(left + right - whole) > tolerance))
        return left + right;
    return settledLength(c, a, middle, left, tolerance / 2, depth + 1) +
           settledLength(c, middle, b, right, tolerance / 2, depth + 1);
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

double CubicBezier::arcLength() const {
    const double polygon = platform::length(p1 - p0) + platform::length(p2 - p1) + platform::length(p3 - p2);
    if (!(polygon > 0) || !std::isfinite(polygon))
        return polygon;
    // Between the parameters where x or y turns the speed is smooth: it can only vanish, at a cusp, where
    // both turn. So each stretch between them is integrated on its own.
    double turning[4];
    const int turns = extrema(turning);
    double cuts[6] = {0};
    // In order, by insertion: at most four.
    for (int k = 0; k < turns; ++k) {
        int i = k + 1;
        for (; i > 1 && cuts[i - 1] > turning[k]; --i)
            cuts[i] = cuts[i - 1];
        cuts[i] = turning[k];
    }
    cuts[turns + 1] = 1;
    const double tolerance = kRelativeLengthTolerance * polygon;
    double total = 0;
    for (int k = 0; k <= turns; ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (!(b > a))
            continue;
        total += settledLength(*this, a, b, speedIntegral(*this, a, b), tolerance * (b - a), 0);
    }
    return total;
}

} // namespace platform
