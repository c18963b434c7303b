#include "exchange/dxf/model/DXFFitPointCurve.h"

#include "exchange/dxf/model/DXFHeaderSection.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <utility>

using platform::Point;

namespace {

// Fit points closer than this (drawing points) are one point; a tangent shorter than this has no direction.
constexpr double kSameFitPoint = 1e-9;

// The end tangent directions of the five-point rule CAD programs estimate them by, from the chords q
// extended by two made-up chords beyond each end: the weighted mean of the chords beside the end, each
// weighted by how much the chords on the other side turn.
std::pair<Point, Point> fivePointEndTangents(const std::vector<Point>& p) {
    const std::size_t n = p.size();
    // q[i + 2] is the chord from p[i] to p[i + 1]; two made-up chords stand before and after them.
    std::vector<Point> q(n + 3);
    for (std::size_t i = 0; i + 1 < n; ++i)
        q[i + 2] = p[i + 1] - p[i];
    q[1] = 2 * q[2] - q[3];
    q[0] = 2 * q[1] - q[2];
    q[n + 1] = 2 * q[n] - q[n - 1];
    q[n + 2] = 2 * q[n + 1] - q[n];
    const auto tangent = [&q](std::size_t k) {
        const double before = std::fabs(platform::cross(q[k - 1], q[k]));
        const double after = std::fabs(platform::cross(q[k + 1], q[k + 2]));
        const double alpha = before + after > 0 ? before / (before + after) : 0.5;
        return (1 - alpha) * q[k] + alpha * q[k + 1];
    };
    return {tangent(1), tangent(n)};
}

// A direction of unit length: the curve's parameter is its chord length, so it runs at about unit speed.
std::optional<Point> unitTangent(std::optional<Point> tangent) {
    if (!tangent || !(platform::length(*tangent) > kSameFitPoint) ||
        !std::isfinite(platform::length(*tangent)))
        return std::nullopt;
    return *tangent / platform::length(*tangent);
}

} // namespace

platform::Ref<platform::BezierPath> dxfCurveThroughFitPoints(const std::vector<Point>& given,
                                                             std::optional<Point> startTangent,
                                                             std::optional<Point> endTangent) {
    std::vector<Point> p;
    for (const Point& point : given)
        if (p.empty() || platform::length(point - p.back()) > kSameFitPoint)
            p.push_back(point);
    const std::size_t n = p.size();
    if (n < 2)
        return nullptr;
    std::vector<double> h(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = platform::length(p[i + 1] - p[i]);
        // Points so far apart that their distance overflows make no curve.
        if (!std::isfinite(h[i]))
            return nullptr;
    }
    // The derivatives at the points: the ends fixed, the inner ones from the tridiagonal system of
    // continuous second derivatives, solved by forward elimination and back substitution.
    std::vector<Point> d(n);
    Point estimatedStart = (p[1] - p[0]) / h[0];
    Point estimatedEnd = (p[n - 1] - p[n - 2]) / h[n - 2];
    if (n > 2) {
        const auto [start, end] = fivePointEndTangents(p);
        estimatedStart = unitTangent(start).value_or(estimatedStart);
        estimatedEnd = unitTangent(end).value_or(estimatedEnd);
    }
    d[0] = unitTangent(startTangent).value_or(estimatedStart);
    d[n - 1] = unitTangent(endTangent).value_or(estimatedEnd);
    if (n > 2) {
        std::vector<double> upper(n);
        std::vector<Point> right(n);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double below = h[i];
            const double middle = 2 * (h[i - 1] + h[i]);
            const double above = h[i - 1];
            Point value = 3 * (h[i] / h[i - 1] * (p[i] - p[i - 1]) + h[i - 1] / h[i] * (p[i + 1] - p[i]));
            double pivot = middle;
            if (i == 1) {
                value = value - below * d[0];
            } else {
                pivot -= below * upper[i - 1];
                value = value - below * right[i - 1];
            }
            if (i + 2 == n)
                value = value - above * d[n - 1];
            upper[i] = above / pivot;
            right[i] = value / pivot;
        }
        d[n - 2] = right[n - 2];
        for (std::size_t i = n - 2; i-- > 1;)
            d[i] = right[i] - upper[i] * d[i + 1];
    }
    const platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(p[0]);
    for (std::size_t i = 0; i + 1 < n; ++i)
        path->curveTo(p[i + 1], p[i] + d[i] * (h[i] / 3), p[i + 1] - d[i + 1] * (h[i] / 3));
    return path;
}

platform::Ref<platform::BezierPath> dxfCurveThroughDXFFitPoints(const DXFHeaderSection& header,
                                                                const std::vector<double>& xs,
                                                                const std::vector<double>& ys,
                                                                std::optional<Point> startTangent,
                                                                std::optional<Point> endTangent) {
    if (xs.size() < 2 || xs.size() != ys.size())
        return nullptr;
    std::vector<Point> fits;
    fits.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        fits.push_back(header.vldPointWithDXFX(xs[i], ys[i]));
    // Directions turn with the drawing's downward y; their lengths do not matter.
    const auto drawn = [&header](const std::optional<Point>& t) -> std::optional<Point> {
        if (!t)
            return std::nullopt;
        return Point{t->x, header.vldYVectorWithDXFYVector(t->y)};
    };
    return dxfCurveThroughFitPoints(fits, drawn(startTangent), drawn(endTangent));
}
