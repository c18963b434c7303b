#pragma once

#include <cstdint>

// What the star family asks of the tool palettes, which live above the shapes: the number of points the
// Stellate palette holds for new shapes. The palettes install their answer at start-up; until then
// stellatePaletteSides() answers 0, a count no shape takes, so new shapes keep their own.
using StellatePaletteSides = std::int64_t (*)();
void installStellatePaletteSides(StellatePaletteSides source);
std::int64_t stellatePaletteSides();
