#pragma once

#include <cstdint>

// The levels of the window controller's hold-off-sync stack, by which a compound change keeps the
// drawers, the attribute bar and the panels from re-reading the model at every step: nothing held,
// attribute syncing held, size syncing held, or both.
inline constexpr std::int64_t kHoldOffNothing = 0;
inline constexpr std::int64_t kHoldOffAttributes = 1;
inline constexpr std::int64_t kHoldOffSize = 2;
inline constexpr std::int64_t kHoldOffBoth = 3;
