#include "shapes/chart/VLDHexLattice.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;

namespace {

constexpr double kHexPi = std::numbers::pi;
// The spacing of a family's lines over r: the height of one of the hexagon's six triangles.
constexpr double kHexRowSpacing = 0.8660254037844386;
// Angles this close to an axis draw their lines exactly along it, as rows or columns.
constexpr double kHexAxisTolerance = 1e-4;
// Lines on the rect's edge, and dash ends on it, count as inside despite rounding.
constexpr double kHexEdgeSlack = 1e-9;
// A clipped dash shorter than this is a touch of a corner, not a dash.
constexpr double kHexShortestDash = 1e-9;

Point hexDirection(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

bool hexNear(double angle, double target) {
    return std::fabs(angle - target) < kHexAxisTolerance;
}

// The direction a family's lines are traced in: rows left to right, columns and slanted lines rising on
// screen (towards smaller y), as one side of their dashes.
Point hexTracedDirection(double angle) {
    const double a = normalizedAngle(angle);
    if (hexNear(a, 0) || hexNear(a, kHexPi) || hexNear(a, 2 * kHexPi))
        return {1, 0};
    if (hexNear(a, kHexPi / 2) || hexNear(a, 3 * kHexPi / 2))
        return {0, -1};
    const Point d = hexDirection(a);
    return d.y < 0 ? d : -d;
}

// The part [s0, s1] of the line origin + s·d that lies in rect (Liang–Barsky); false when it misses.
bool hexClipLine(const Rect& rect, Point origin, Point d, double* s0, double* s1) {
    double low = -HUGE_VAL, high = HUGE_VAL;
    const double mins[2] = {rect.origin.x, rect.origin.y};
    const double maxs[2] = {rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    const double from[2] = {origin.x, origin.y};
    const double step[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        const double slack = kHexEdgeSlack * std::max(1.0, std::fabs(maxs[axis]) + std::fabs(mins[axis]));
        if (std::fabs(step[axis]) < 1e-12) {
            if (from[axis] < mins[axis] - slack || from[axis] > maxs[axis] + slack)
                return false;
            continue;
        }
        double a = (mins[axis] - from[axis]) / step[axis];
        double b = (maxs[axis] - from[axis]) / step[axis];
        if (a > b)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    }
    if (!(low <= high))
        return false;
    *s0 = low;
    *s1 = high;
    return true;
}

struct HexFamily {
    Point reference;
    double angle;
    double period;
    double on;
    double off;
    double spacing;
};

// One family: line k runs through reference + k(T/2)d + k·spacing·m with its gaps centred there, so its
// dashes are centred at T/2 + jT along it; only the lines that cross rect are visited.
void hexAppendFamily(BezierPath& path, const Rect& rect, const HexFamily& family, std::size_t* budget) {
    const Point d = hexDirection(family.angle);
    const Point m = hexDirection(family.angle - kHexPi / 2);
    const Point traced = hexTracedDirection(family.angle);
    double nLow = HUGE_VAL, nHigh = -HUGE_VAL;
    for (const Point corner : {rect.origin, Point{rect.origin.x + rect.size.width, rect.origin.y},
                               Point{rect.origin.x, rect.origin.y + rect.size.height},
                               Point{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height}}) {
        const double n = platform::dot(corner - family.reference, m) / family.spacing;
        nLow = std::min(nLow, n);
        nHigh = std::max(nHigh, n);
    }
    const double kFirst = std::ceil(nLow - kHexEdgeSlack);
    const double kLast = std::floor(nHigh + kHexEdgeSlack);
    for (double k = kFirst; k <= kLast && *budget > 0; ++k) {
        const Point origin = family.reference + d * (k * family.period / 2) + m * (k * family.spacing);
        double s0 = 0, s1 = 0;
        if (!hexClipLine(rect, origin, traced, &s0, &s1))
            continue;
        // Dash j spans [off/2 + jT, off/2 + jT + on] either way along the line: the pattern is symmetric.
        const double jFirst = std::floor((s0 - family.off / 2 - family.on) / family.period);
        const double jLast = std::ceil((s1 - family.off / 2) / family.period);
        for (double j = jFirst; j <= jLast && *budget > 0; ++j) {
            const double start = family.off / 2 + j * family.period;
            const double a = std::max(s0, start);
            const double b = std::min(s1, start + family.on);
            if (b - a <= kHexShortestDash)
                continue;
            path.moveTo(origin + traced * a);
            path.lineTo(origin + traced * b);
            --*budget;
        }
    }
}

} // namespace

double VLDHexLattice::estimatedDashCount(const Rect& rect, double radius) {
    const double w = std::fabs(rect.size.width), h = std::fabs(rect.size.height);
    const double spacing = kHexRowSpacing * radius;
    const double period = 3 * radius;
    // Per family: its lines' length over the period, plus the two cut dashes of every line that crosses.
    const double lines = (w + h) / spacing + 2;
    return 3 * (w * h / (spacing * period) + 2 * lines);
}

bool VLDHexLattice::canBuild(const Rect& rect, double angle, double radius, double phase, double extend) {
    for (const double value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, angle, radius,
                               phase, extend, 3 * radius})
        if (!std::isfinite(value))
            return false;
    if (!(radius > 0) || !(1 + extend > 0))
        return false;
    const double estimate = estimatedDashCount(rect, radius);
    return std::isfinite(estimate) && estimate <= static_cast<double>(kMaxDashes);
}

void VLDHexLattice::appendLattice(BezierPath& path, const Rect& rect, double angle, double radius,
                                  double phase, double extend) {
    if (!canBuild(rect, angle, radius, phase, extend))
        return;
    const double period = 3 * radius;
    const double on = radius * (1 + extend);
    // A shift by whole periods along the first family maps the lattice onto itself; only the rest of the
    // phase moves it, which keeps the reference point near the rect whatever phase is stored.
    const double shift = period * (phase - std::floor(phase));
    const Point corner = {rect.origin.x, rect.origin.y + rect.size.height};
    HexFamily family{corner + hexDirection(normalizedAngle(angle)) * shift,
                     normalizedAngle(angle),
                     period,
                     on,
                     period - on,
                     kHexRowSpacing * radius};
    std::size_t budget = kMaxDashes;
    for (int n = 0; n < 3; ++n) {
        hexAppendFamily(path, rect, family, &budget);
        family.angle = normalizedAngle(family.angle - 2 * kHexPi / 3);
    }
}
