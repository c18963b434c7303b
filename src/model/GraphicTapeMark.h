#pragma once

// What the measuring tape exchanges with a graphic, apart from the graphic class, so that the tape and the
// snap engine's guides need not include it.

#include <array>
#include <cstdint>

// The measuring tape's readout: nine values a graphic with a readout of its own fills.
using VLDTapeMarkInfo = std::array<double, 9>;

// What the measuring tape's readout shows for a graphic without a readout of its own: the plain cursor
// position.
inline constexpr std::int32_t kTapeCursorStatePlain = 99321;
