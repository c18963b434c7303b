#include "platform/ArcCurves.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// A turn this little past whole quarters adds no piece.
constexpr double kQuarterSlack = 1e-9;
// Quarters in two whole turns: no arc turns further.
constexpr double kMostQuarters = 8;

Point turned(Point v, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

double arcHandleLength(double angle) {
    return 4.0 / 3.0 * std::tan(angle / 4);
}

int arcPieceCount(double turn) {
    const double quarters = std::fabs(turn) / (std::numbers::pi / 2) - kQuarterSlack;
    // A turn that is no number, or past any arc's (two whole turns), takes one piece rather than a count
    // no integer holds: its arc has no finite points, which the callers draw as a line.
    if (!(quarters <= kMostQuarters))
        return 1;
    return std::max(1, static_cast<int>(std::ceil(quarters)));
}

void appendCircularArc(BezierPath& path, Point center, Point from, double sweep) {
    if (!std::isfinite(sweep) || std::fabs(sweep) > 2 * std::numbers::pi + kQuarterSlack) {
        path.lineTo(center + turned(from, std::isfinite(sweep) ? sweep : 0));
        return;
    }
    const int n = arcPieceCount(sweep);
    const double step = sweep / n;
    const double k = arcHandleLength(step);
    // The handles run along the radius turned a quarter.
    const auto tangent = [](Point radius) { return Point{-radius.y, radius.x}; };
    Point u = from;
    for (int i = 0; i < n; ++i) {
        const Point v = turned(from, step * (i + 1));
        path.curveTo(center + v, center + u + tangent(u) * k, center + v - tangent(v) * k);
        u = v;
    }
}

} // namespace platform
