#pragma once

#include <cstdint>

// What the measuring tape's readout shows while a shape's knob is dragged or its bounds are edited.
inline constexpr std::int32_t kTapeStateWidth = 99323;
inline constexpr std::int32_t kTapeStateHeight = 99324;
inline constexpr std::int32_t kTapeStateWidthAndHeight = 99325;
inline constexpr std::int32_t kTapeStateAngle = 99327;
