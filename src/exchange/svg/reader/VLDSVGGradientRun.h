#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

struct VLDSVGGradientStop;

// A colour at a place along a run of a gradient: location 0 at the run's start, 1 at its end.
struct VLDSVGRunStop {
    double location = 0;
    platform::Ref<const platform::Color> color;
};

// How an SVG gradient's parameter t beyond 0 and 1 finds its colour.
enum class VLDSVGSpread { pad, reflect, repeat };

// The colours a gradient's stops give from t = from to t = to, spread beyond 0…1 as spread says, laid out
// on 0…1 of that run: the run's two ends and every stop met between them (a repeat's seam as two stops at
// one place). Offsets are taken in order, each at least the one before, as the file's stops are painted.
// When the run crosses so many periods that more than mostStops would be needed, its average colour at
// both ends. Empty for no stops.
std::vector<VLDSVGRunStop> svgGradientRun(const std::vector<VLDSVGGradientStop>& stops, VLDSVGSpread spread,
                                          double from, double to, std::size_t mostStops);

// The run's colour averaged over its length; black for an empty run.
platform::Ref<const platform::Color> svgRunAverageColor(const std::vector<VLDSVGRunStop>& run);
