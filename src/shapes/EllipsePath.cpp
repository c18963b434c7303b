#include "shapes/EllipsePath.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using platform::CubicBezier;
using platform::Point;

namespace {

// Construction points per quarter after its first; three per fitted curve.
constexpr int kQuarterSteps = 30;
constexpr int kQuarterCurves = kQuarterSteps / 3;
constexpr int kEllipsePoints = 4 * kQuarterSteps + 1;
// The circle turns through 16 curves of three 7.5-degree steps each.
constexpr int kCircleCurves = 16;
constexpr double kCircleStep = std::numbers::pi / 24;

// Point i of the first quarter, from (a, 0) to (0, b/2): the crossing of the line from (a, 0) through
// (a − 2a·k, b) with the line from (−a, 0) through (a, k·b), k = i / 30, in closed form. The closed form
// also holds when the ellipse is flat (a zero width or height), where the two lines no longer cross:
// the points then lie on the remaining axis instead of collapsing onto the centre.
Point quarterPoint(int i, double a, double b) {
    const double k = static_cast<double>(i) / kQuarterSteps;
    const double q = 1 + k * k;
    return {a * (1 - k * k) / q, b * k / q};
}

// The 121 construction points round the ellipse in path order: the first quarter, then mirrored in x
// (backwards), in both coordinates, and in y (backwards), ending back on the start.
std::array<Point, kEllipsePoints> ellipsePoints(double a, double b) {
    std::array<Point, kEllipsePoints> points;
    for (int i = 0; i <= kQuarterSteps; ++i) {
        const Point p = quarterPoint(i, a, b);
        const Point back = quarterPoint(kQuarterSteps - i, a, b);
        points[i] = p;
        points[kQuarterSteps + i] = {-back.x, back.y};
        points[2 * kQuarterSteps + i] = {-p.x, -p.y};
        points[3 * kQuarterSteps + i] = {back.x, -back.y};
    }
    return points;
}

} // namespace

void buildEllipsePath(platform::BezierPath& path, bool direction, double width, double height, Point centre,
                      double angle) {
    const double a = std::max(width, height) / 2;
    const double b = direction ? std::min(width, height) : -std::min(width, height);
    std::array<Point, kEllipsePoints> points = ellipsePoints(a, b);

    const double turn = width < height ? angle + std::numbers::pi / 2 : angle;
    const double c = std::cos(turn), s = std::sin(turn);
    for (Point& p : points)
        p = Point{c * p.x - s * p.y, s * p.x + c * p.y} + centre;

    path.removeAllPoints();
    path.reserve(4 * kQuarterCurves + 3);
    path.moveTo(points[0]);
    for (int j = 0; j < 4 * kQuarterCurves; ++j) {
        const CubicBezier fit =
            CubicBezier::through(points[3 * j], points[3 * j + 1], points[3 * j + 2], points[3 * j + 3]);
        path.curveTo(fit.p3, fit.p1, fit.p2);
    }
    path.closePath();
}

void buildCirclePath(platform::BezierPath& path, bool reversed, Point centre, double radius) {
    const double step = reversed ? kCircleStep : -kCircleStep;
    const auto onCircle = [&](double angle) {
        return centre + Point{std::cos(angle), std::sin(angle)} * radius;
    };
    path.removeAllPoints();
    path.reserve(kCircleCurves + 3);
    Point last = onCircle(0);
    path.moveTo(last);
    double angle = 0;
    for (int i = 0; i < kCircleCurves; ++i) {
        // Each angle wrapped on its own, so the running angle never drifts out of [0, 2π).
        const double a1 = normalizedAngle(angle + step);
        const double a2 = normalizedAngle(a1 + step);
        angle = normalizedAngle(a2 + step);
        const CubicBezier fit = CubicBezier::through(last, onCircle(a1), onCircle(a2), onCircle(angle));
        path.curveTo(fit.p3, fit.p1, fit.p2);
        last = fit.p3;
    }
    path.closePath();
}
