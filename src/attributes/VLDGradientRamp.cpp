/*
 * Turns a position along a gradient into a colour, and packs a gradient's colours into stop lists
 * for bitmap drawing. For a single colour the steps build on each other: modulateFraction folds
 * the raw fraction into 0…1, applyTransitionCurve bends it, and rampColorAtFraction takes the bent
 * value, finds its two neighbouring colours and blends them. The stop-list builders take only
 * colours and positions, so percentages and curve play no part in their result. Nothing is kept
 * between calls.
 */
#include "attributes/VLDGradientRamp.h"

#include "foundation/VLDColorBlending.h"
#include "foundation/VLDColorConversion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Color;
using platform::Ref;

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kEMinusOne = 1.7182818284590453;

double normalizedRadians(double angle) {
    double a = std::fmod(angle, 2 * std::numbers::pi);
    // fmod keeps the sign of its argument, so a negative angle needs one more turn to land in
    // 0…2π.
    if (a < 0)
        a += 2 * std::numbers::pi;
    return a;
}

Ref<const Color> blendOrLower(const Ref<const Color>& lower, const Ref<const Color>& upper, double fraction) {
    Ref<const Color> blended = blendColors(*lower, *upper, fraction);
    // Patterns cannot be mixed: the nearer colour stands in.
    if (!blended)
        return fraction < 0.5 ? lower : upper;
    return blended;
}

} // namespace

double modulateFraction(double fraction, double startPercent, double finishPercent) {
    const double x = std::clamp(fraction, 0.0, 1.0);
    double s = startPercent / 100;
    double span = finishPercent / 100 - s;
    // A start above the finish is handled as the exchanged pair, so the span is never negative: 80
    // and 20 map just as 20 and 80 do.
    if (span < 0) {
        s = finishPercent / 100;
        span = (startPercent - finishPercent) / 100;
    }
    // A triangle wave of period 2. With 0 and 200 percent, fraction 0.75 gives 1.5, which folds
    // back to 0.5; with -50 and 100 percent, fraction 0 gives -0.5, which fabs mirrors to 0.5.
    const double v = std::fmod(std::fabs(x * span + s), 2.0);
    return v <= 1 ? v : 2 - v;
}

double applyTransitionCurve(std::int32_t curve, double m) {
    switch (curve) {
    case 1:
        return m * m;
    case 2:
        return m * m * m;
    case 3:
        return m * m * m * m;
    case 4:
        // Equals (e^m - 1) / (e - 1), so it runs from 0 to 1 and lags behind linear between them:
        // m = 0.5 gives about 0.38.
        return 1 - (kE - std::exp(m)) / kEMinusOne;
    case 5:
        return 1 - 0.5 * (std::cos(normalizedRadians(std::numbers::pi * m)) + 1);
    case 6:
        // Starts at 0.5, drops to 0 at m = 0.5 and climbs back to 0.5, so it stays in the lower
        // half of the ramp. The next case does the same with its low point at m ≈ 0.71.
        return 1 - 0.5 * (std::sin(normalizedRadians(std::numbers::pi * m)) + 1);
    case 7:
        return 1 - 0.5 * (std::sin(normalizedRadians(std::numbers::pi * m * m)) + 1);
    default:
        return m;
    }
}

Ref<const Color> rampColorAtFraction(const Color& start, const Color& end,
                                     std::span<const Ref<const Color>> stops,
                                     std::span<const double> positions, double m) {
    const Ref<const Color> startRef = Ref<const Color>::retaining(&start);
    const Ref<const Color> endRef = Ref<const Color>::retaining(&end);
    if (m < kRampStartSnap)
        return startRef;
    if (m > kRampEndSnap)
        return endRef;
    if (stops.empty() || positions.size() < stops.size())
        return blendOrLower(startRef, endRef, m);

    Ref<const Color> lower;
    Ref<const Color> upper;
    double lo = 0;
    double hi = 1;
    std::size_t k = 0;
    // Finds the first stop at or beyond m, which needs ascending positions. With stops at 0.25 and
    // 0.75, m = 0.5 ends at k = 1 and blends the two stops half and half. A stop exactly at m
    // becomes the upper colour with fraction 1.
    while (k < stops.size() && positions[k] < m)
        ++k;
    if (k == 0) {
        lower = startRef;
        upper = stops[0];
        hi = positions[0];
    } else if (k < stops.size()) {
        lower = stops[k - 1];
        lo = positions[k - 1];
        upper = stops[k];
        hi = positions[k];
    } else {
        lower = stops.back();
        lo = positions[stops.size() - 1];
        upper = endRef;
    }
    // The width test keeps the division away from a zero interval. Only two neighbouring stops can
    // be that close: the snaps above leave at least 0.02 between m and either end of the ramp.
    const double fraction = std::fabs(hi - lo) > kNarrowStopInterval ? (m - lo) / (hi - lo) : (hi + lo) / 2;
    return blendOrLower(lower, upper, fraction);
}

bool transitionsAreEven(std::size_t colorCount, std::span<const double> positions) {
    if (colorCount == 0)
        return true;
    if (positions.size() < colorCount)
        return false;
    for (std::size_t k = 1; k <= colorCount; ++k) {
        const double even = static_cast<double>(k) / static_cast<double>(colorCount + 1);
        if (std::fabs(positions[k - 1] - even) > kEvenTransitionTolerance)
            return false;
    }
    return true;
}

void loadEvenTransitions(std::size_t n, std::span<double> positions) {
    if (n == 0 || positions.size() < n)
        return;
    const double step = 1.0 / static_cast<double>(n + 1);
    double t = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // For n = 3 the sum gives 0.25, 0.5, 0.75. Rounding that builds up in it is far below the
        // tolerance of transitionsAreEven, so these positions count as even there.
        t += step;
        positions[k] = t;
    }
}

namespace {

VLDGradientStops unifiedStops(std::vector<Ref<const Color>> colors, std::vector<double> locations) {
    // Works on the local vector in place, so it has to run before the colours are moved into the
    // result.
    unifyColorModels(colors);
    return {std::move(colors), std::move(locations)};
}

} // namespace

VLDGradientStops buildBitmapGradientStops(const Ref<const Color>& start, const Ref<const Color>& end,
                                          std::span<const Ref<const Color>> stops,
                                          std::span<const double> positions) {
    std::vector<Ref<const Color>> colors{start};
    std::vector<double> locations{0};
    // Stops without a position of their own are left out rather than read past the positions.
    const std::size_t n = std::min(stops.size(), positions.size());
    for (std::size_t k = 0; k < n; ++k) {
        colors.push_back(stops[k]);
        locations.push_back(std::clamp(positions[k], 0.0, 1.0));
    }
    colors.push_back(end);
    locations.push_back(1);
    return unifiedStops(std::move(colors), std::move(locations));
}

VLDGradientStops buildReversedBitmapGradientStops(const Ref<const Color>& start, const Ref<const Color>& end,
                                                  std::span<const Ref<const Color>> stops,
                                                  std::span<const double> positions) {
    std::vector<Ref<const Color>> colors{end};
    std::vector<double> locations{0};
    const std::size_t n = std::min(stops.size(), positions.size());
    // Walks backwards so that mirrored positions still ascend: 0.2 and 0.7 become 0.3 and 0.8. The
    // test comes before the decrement, so the unsigned index never wraps inside the loop, and n =
    // 0 skips it.
    for (std::size_t k = n; k-- > 0;) {
        colors.push_back(stops[k]);
        locations.push_back(std::clamp(1 - positions[k], 0.0, 1.0));
    }
    colors.push_back(start);
    locations.push_back(1);
    return unifiedStops(std::move(colors), std::move(locations));
}
