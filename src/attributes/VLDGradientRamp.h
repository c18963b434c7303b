#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <vector>

// The colour ramp of a gradient: a fraction 0 (start) … 1 (end) of the gradient's geometry mapped
// through the start and finish percentages and a transition curve onto the colours, with intermediate
// stops between the start and end colours.

// Below and above these the ramp gives the end colours themselves, which also keeps the curves that
// do not reach 0 or 1 at the ends ("Sine") from tinting the edges.
inline constexpr double kRampStartSnap = 0.02;
inline constexpr double kRampEndSnap = 0.98;
// Stops closer than this are one stop for blending.
inline constexpr double kNarrowStopInterval = 5e-4;
// Positions within this of even spacing count as even.
inline constexpr double kEvenTransitionTolerance = 0.01;

// The fraction (clamped to 0…1) mapped through start and finish (percent), folding back at every
// whole ramp outside 0…100.
double modulateFraction(double fraction, double startPercent, double finishPercent);
// The transition curve of code curve applied to a modulated fraction; unknown codes are linear.
double applyTransitionCurve(std::int32_t curve, double modulated);

// The colour at curved fraction m of the ramp start → stops → end. positions holds one position per
// stop; when it holds fewer, the stops are ignored.
platform::Ref<const platform::Color>
rampColorAtFraction(const platform::Color& start, const platform::Color& end,
                    std::span<const platform::Ref<const platform::Color>> stops,
                    std::span<const double> positions, double m);

// Whether stop k (from 1) of n sits within 0.01 of k / (n + 1); true for no stops.
bool transitionsAreEven(std::size_t colorCount, std::span<const double> positions);
// Writes n even positions; nothing for n = 0 or a buffer shorter than n.
void loadEvenTransitions(std::size_t n, std::span<double> positions);

// The stop list a bitmap gradient hands to the gradient drawer: colours and locations in parallel.
struct VLDGradientStops {
    std::vector<platform::Ref<const platform::Color>> colors;
    std::vector<double> locations;
};

// start, the stops, end at 0, their positions (clamped to 0…1), 1; the colours on one model.
VLDGradientStops buildBitmapGradientStops(const platform::Ref<const platform::Color>& start,
                                          const platform::Ref<const platform::Color>& end,
                                          std::span<const platform::Ref<const platform::Color>> stops,
                                          std::span<const double> positions);
// The same ramp mirrored, for the radial drawer whose location 0 is the centre.
VLDGradientStops buildReversedBitmapGradientStops(const platform::Ref<const platform::Color>& start,
                                                  const platform::Ref<const platform::Color>& end,
                                                  std::span<const platform::Ref<const platform::Color>> stops,
                                                  std::span<const double> positions);
