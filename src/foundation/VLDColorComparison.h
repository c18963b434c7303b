#pragma once

class VLDMatchDigest;

namespace platform {
class Color;
}

// Colour comparison and the tests for white and black.

// Components within this of each other are the same colour.
inline constexpr double kColorEqualityTolerance = 5e-4;

// Same space and components within kColorEqualityTolerance; patterns by their bitmaps.
bool colorsAreEqual(const platform::Color* a, const platform::Color* b);
// Adds to digest what colorsAreEqual compares, so that equal colours add the same.
void addColorToMatchDigest(const platform::Color* color, VLDMatchDigest& digest);
bool colorsMatchWithinTolerance(const platform::Color* a, const platform::Color* b, double tolerance);
bool colorIsNearlyWhite(const platform::Color* color, double tolerance);
bool colorIsOpaqueBlack(const platform::Color* color);
bool colorIsOpaqueWhite(const platform::Color* color);
