#pragma once

#include <cstdint>

// The codes by which a graphic, its image and its pattern tile are mirrored or turned.
inline constexpr std::int32_t kFlipHorizontal = 0;
inline constexpr std::int32_t kFlipVertical = 1;
// A quarter turn clockwise on the page (y grows downward), and back.
inline constexpr std::int32_t kFlipPlus90 = 2;
inline constexpr std::int32_t kFlipMinus90 = 3;
// Both flips: a half turn.
inline constexpr std::int32_t kFlipBoth = 4;
