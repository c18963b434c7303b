#include "exchange/svg/reader/VLDSVGGradientRun.h"

#include "exchange/svg/reader/VLDSVGGradient.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

using RGBA = std::array<double, 4>;

RGBA componentsOf(const Ref<const Color>& color) {
    RGBA rgba{0, 0, 0, 1};
    if (color)
        color->getRGBA(rgba.data());
    return rgba;
}

Ref<const Color> colorOf(const RGBA& c) {
    return Color::calibratedRGB(c[0], c[1], c[2], c[3]);
}

RGBA mix(const RGBA& a, const RGBA& b, double f) {
    RGBA m;
    for (std::size_t i = 0; i < 4; ++i)
        m[i] = a[i] + (b[i] - a[i]) * f;
    return m;
}

// The stops with their offsets clamped to 0…1 and never below the one before.
struct Ramp {
    std::vector<double> offsets;
    std::vector<RGBA> colors;

    explicit Ramp(const std::vector<VLDSVGGradientStop>& stops) {
        double floor = 0;
        for (const VLDSVGGradientStop& stop : stops) {
            floor = std::max(floor, std::clamp(std::isfinite(stop.offset) ? stop.offset : 0.0, 0.0, 1.0));
            offsets.push_back(floor);
            colors.push_back(componentsOf(stop.color));
        }
    }

    // The colour at u in 0…1; at a place where stops coincide, the last of them when after is set.
    RGBA at(double u, bool after) const {
        if (u < offsets.front() || (!after && u <= offsets.front()))
            return colors.front();
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            if (u < offsets[i] || (!after && u <= offsets[i])) {
                const double span = offsets[i] - offsets[i - 1];
                return span > 0 ? mix(colors[i - 1], colors[i], (u - offsets[i - 1]) / span) : colors[i];
            }
        }
        return colors.back();
    }
};

// Where t falls in the ramp, and whether the ramp runs backwards there (an odd period of reflect).
struct Folded {
    double u;
    bool backwards;
};

Folded fold(double t, VLDSVGSpread spread) {
    switch (spread) {
    case VLDSVGSpread::repeat:
        return {t - std::floor(t), false};
    case VLDSVGSpread::reflect: {
        const double m = t - 2 * std::floor(t / 2);
        return m <= 1 ? Folded{m, false} : Folded{2 - m, true};
    }
    case VLDSVGSpread::pad:
        break;
    }
    return {std::clamp(t, 0.0, 1.0), false};
}

// The places in t, from lo up to hi, where the colour bends or jumps.
std::vector<double> breaks(const Ramp& ramp, VLDSVGSpread spread, double lo, double hi) {
    std::vector<double> at;
    if (spread == VLDSVGSpread::pad) {
        for (double o : ramp.offsets)
            if (o > lo && o < hi)
                at.push_back(o);
        return at;
    }
    for (double k = std::floor(lo); k <= hi; ++k) {
        const bool backwards = spread == VLDSVGSpread::reflect && std::fmod(std::fabs(k), 2) == 1;
        for (std::size_t i = 0; i < ramp.offsets.size(); ++i) {
            const double o = backwards ? 1 - ramp.offsets[ramp.offsets.size() - 1 - i] : ramp.offsets[i];
            if (k + o > lo && k + o < hi)
                at.push_back(k + o);
        }
        if (spread == VLDSVGSpread::repeat && k > lo && k < hi)
            at.push_back(k);
    }
    std::sort(at.begin(), at.end());
    return at;
}

} // namespace

std::vector<VLDSVGRunStop> svgGradientRun(const std::vector<VLDSVGGradientStop>& stops, VLDSVGSpread spread,
                                          double from, double to, std::size_t mostStops) {
    std::vector<VLDSVGRunStop> run;
    if (stops.empty() || !std::isfinite(from) || !std::isfinite(to))
        return run;
    const Ramp ramp(stops);
    const bool forwards = to >= from;
    const double lo = std::min(from, to), hi = std::max(from, to);
    const double span = hi - lo;
    const auto locationOf = [&](double t) {
        const double l = span > 0 ? (t - lo) / span : 0;
        return forwards ? l : 1 - l;
    };
    const auto colorAt = [&](double t, bool after) {
        const Folded f = fold(t, spread);
        // A seam of repeat: coming up to it the ramp's end, leaving it its start.
        if (spread == VLDSVGSpread::repeat && t == std::floor(t) && !after)
            return ramp.colors.back();
        // Padding before the ramp takes its first stop and after it its last, where several stops meet.
        if (spread == VLDSVGSpread::pad && (t < 0 || t > 1))
            return ramp.at(f.u, t > 1);
        return ramp.at(f.u, f.backwards ? !after : after);
    };
    // Too many periods to lay out: they blend into their average in any case.
    const double periods = spread == VLDSVGSpread::pad ? 1 : std::floor(hi) - std::floor(lo) + 1;
    if (periods * static_cast<double>(ramp.offsets.size() + 1) + 2 > static_cast<double>(mostStops)) {
        std::vector<VLDSVGRunStop> one{{0, colorOf(ramp.at(0, false))}, {1, colorOf(ramp.at(1, true))}};
        if (spread != VLDSVGSpread::pad) {
            std::vector<VLDSVGRunStop> period;
            for (std::size_t i = 0; i < ramp.offsets.size(); ++i)
                period.push_back({ramp.offsets[i], colorOf(ramp.colors[i])});
            period.insert(period.begin(), {0, colorOf(ramp.colors.front())});
            period.push_back({1, colorOf(ramp.colors.back())});
            const Ref<const Color> average = svgRunAverageColor(period);
            one = {{0, average}, {1, average}};
        }
        return one;
    }
    run.push_back({locationOf(lo), colorOf(colorAt(lo, true))});
    for (double t : breaks(ramp, spread, lo, hi)) {
        const RGBA before = colorAt(t, false), after = colorAt(t, true);
        run.push_back({locationOf(t), colorOf(before)});
        // Only a jump needs its second stop.
        if (after != before)
            run.push_back({locationOf(t), colorOf(after)});
    }
    run.push_back({locationOf(hi), colorOf(colorAt(hi, false))});
    // Laid out from the far end, the same stops are read backwards.
    if (!forwards)
        std::reverse(run.begin(), run.end());
    return run;
}

Ref<const Color> svgRunAverageColor(const std::vector<VLDSVGRunStop>& run) {
    if (run.empty())
        return Color::calibratedRGB(0, 0, 0);
    if (run.size() == 1)
        return run.front().color;
    RGBA sum{0, 0, 0, 0};
    double length = 0;
    for (std::size_t i = 1; i < run.size(); ++i) {
        const double w = std::fabs(run[i].location - run[i - 1].location);
        const RGBA a = componentsOf(run[i - 1].color), b = componentsOf(run[i].color);
        for (std::size_t k = 0; k < 4; ++k)
            sum[k] += w * (a[k] + b[k]) / 2;
        length += w;
    }
    if (length <= 0)
        return run.back().color;
    for (double& c : sum)
        c /= length;
    return colorOf(sum);
}
