// Dash patterns on paths: the dash set on a path, the stroke with a second colour under the dashes, and
// the straight line stroked dash by dash.

#include "attributes/VLDDashPattern.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// The two-length adjustment: a pattern whose dash is 1.4 times its gap (within this) and that has a phase
// longer than the second constant gets its dash lengthened by the third, so that its dashes keep their
// length where the stroke's caps would otherwise round them short.
constexpr double kAdjustedDashRatio = 1.4;
constexpr double kAdjustedDashRatioTolerance = 0.005;
constexpr double kAdjustedMinimumPhase = 0.5;
constexpr double kAdjustedMinimumGap = 0.0005;
constexpr double kAdjustedDashExtra = 0.05;
// The line stroker draws a pattern with a length shorter than this with the path's own dash, as a whole.
constexpr double kStrokerShortestLength = 0.002;
// More dashes than this on one line are left to the path's own dash, stroked once: a file's coordinates
// must not make one stroke take unbounded time.
constexpr double kStrokerMostDashes = 100000;

void clearDash(BezierPath& path) {
    path.setLineDash({}, 0);
}

// A style without a line colour strokes black.
void strokeInColor(platform::GraphicsContext& context, const BezierPath& path,
                   const Ref<const Color>& color) {
    context.strokePath(path, color ? *color : *Color::black());
}

void strokeSegment(platform::GraphicsContext& context, BezierPath& path, Point start, Point end,
                   const Color& color) {
    path.moveTo(start);
    path.lineTo(end);
    context.strokePath(path, color);
}

} // namespace

void VLDDashPattern::setDashPatternInBezier(BezierPath& path) const {
    if (drawsSolid()) {
        clearDash(path);
        return;
    }
    const double phaseLength = fields.phase * totalDashLength();
    std::vector<double> lengths = fields.lengths;
    if (lengths.size() == 2 && std::fabs(phaseLength) > kAdjustedMinimumPhase &&
        std::fabs(lengths[1]) > kAdjustedMinimumGap &&
        std::fabs(lengths[0] / lengths[1] - kAdjustedDashRatio) <= kAdjustedDashRatioTolerance)
        lengths[0] += kAdjustedDashExtra;
    path.setLineDash(lengths, phaseLength);
}

void VLDDashPattern::setDashPatternInBezier(BezierPath& path, double phaseDistanceToStart) const {
    const double total = totalDashLength();
    // Lengths that cancel out (negative ones) have no period to continue.
    if (drawsSolid() || !(total > 0)) {
        clearDash(path);
        return;
    }
    const double phaseLength =
        std::fmod(std::fmod(phaseDistanceToStart, total) + fields.phase * total, total);
    path.setLineDash(fields.lengths, phaseLength);
}

void VLDDashPattern::strokeWithBezier(platform::GraphicsContext& context, BezierPath& path,
                                      const VLDGraphicStyle& style) const {
    if (drawsSolid()) {
        clearDash(path);
        strokeInColor(context, path, style.applyLineColor());
        return;
    }
    if (fields.useSecondColor) {
        clearDash(path);
        strokeInColor(context, path, fields.secondColor ? fields.secondColor : fallbackSecondColor());
    }
    setDashPatternInBezier(path);
    strokeInColor(context, path, style.applyLineColor());
}

void strokeDashedLine(platform::GraphicsContext& context, const VLDDashPattern& pattern, BezierPath& path,
                      const Color& color, Point start, Point end, double angle) {
    const std::vector<double>& lengths = pattern.patternDash();
    if (!pattern.dash() || lengths.empty()) {
        clearDash(path);
        strokeSegment(context, path, start, end, color);
        return;
    }
    if (std::any_of(lengths.begin(), lengths.end(),
                    [](double length) { return length < kStrokerShortestLength; })) {
        strokeSegment(context, path, start, end, color);
        return;
    }
    const double lineLength = distanceBetweenPoints(start, end);
    const Point direction{std::cos(angle), std::sin(angle)};
    const auto along = [&](double t) { return Point{start.x + t * direction.x, start.y + t * direction.y}; };

    // A single length is its own gap, as the path's own dash repeats an odd list; otherwise the lengths go
    // in complete pairs and an odd last one is not used.
    std::vector<double> pairs = lengths;
    if (pairs.size() == 1)
        pairs.push_back(pairs[0]);
    pairs.resize(pairs.size() / 2 * 2);
    double cycle = 0;
    for (double length : pairs)
        cycle += length;
    const double phaseLength = path.lineDashPhase();
    if (!std::isfinite(lineLength) || !std::isfinite(phaseLength) ||
        lineLength / cycle * static_cast<double>(pairs.size() / 2) > kStrokerMostDashes) {
        strokeSegment(context, path, start, end, color);
        return;
    }
    clearDash(path);
    // One whole pattern plus the phase before the start; whole cycles that end before the start draw
    // nothing and are skipped.
    double s = -(pattern.totalDashLength() + phaseLength);
    if (s < -cycle)
        s += std::floor(-s / cycle - 1) * cycle;
    for (std::size_t i = 0; s <= lineLength; i = (i + 2) % pairs.size()) {
        const double from = std::max(s, 0.0);
        const double to = std::min(s + pairs[i], lineLength);
        if (to > from) {
            path.removeAllPoints();
            strokeSegment(context, path, along(from), along(to), color);
        }
        s += pairs[i] + pairs[i + 1];
    }
}
