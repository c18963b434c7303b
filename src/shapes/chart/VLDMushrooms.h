/*
 * Makes the four mushroom types from one curved-tip arrow template, sharing a single table of
 * names and one head shape, so that the facing alone tells them apart.
 */
#pragma once

#include "shapes/chart/VLDCurvedTipArrow.h"

// The four mushrooms: fat arrows with a domed head.

inline constexpr ChartFacingNames kMushroomNames{
    {"VLDRightMushroom", "VLDLeftMushroom", "VLDUpMushroom", "VLDDownMushroom"},
    {"Right Mushroom", "Left Mushroom", "Up Mushroom", "Down Mushroom"}};

// An alias, not a class of its own: VLDRightMushroom is the VLDCurvedTipArrow instance itself, so
// it can't be forward-declared as a class.
template <ChartFacing Facing>
using VLDFacingMushroom = VLDCurvedTipArrow<Facing, kMushroomNames, VLDFatArrow::CurvedHead::mushroom>;

using VLDRightMushroom = VLDFacingMushroom<ChartFacing::right>;
using VLDLeftMushroom = VLDFacingMushroom<ChartFacing::left>;
using VLDUpMushroom = VLDFacingMushroom<ChartFacing::up>;
using VLDDownMushroom = VLDFacingMushroom<ChartFacing::down>;
