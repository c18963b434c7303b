/*
 * Defines the four flame arrows as one curved-tip template, with the flame head and a shared name
 * table filled in.
 */
#pragma once

#include "shapes/chart/VLDCurvedTipArrow.h"

// The four flame tips: fat arrows whose head edges are S-shaped curves.

inline constexpr ChartFacingNames kFlameArrowNames{
    {"VLDRightFlameArrow", "VLDLeftFlameArrow", "VLDUpFlameArrow", "VLDDownFlameArrow"},
    {"Right Flame Tip", "Left Flame Tip", "Up Flame Tip", "Down Flame Tip"}};

// Both rows of the name table list the facings as right, left, up, down; keep them in step.
template <ChartFacing Facing>
using VLDFacingFlameArrow = VLDCurvedTipArrow<Facing, kFlameArrowNames, VLDFatArrow::CurvedHead::flame>;

using VLDRightFlameArrow = VLDFacingFlameArrow<ChartFacing::right>;
using VLDLeftFlameArrow = VLDFacingFlameArrow<ChartFacing::left>;
using VLDUpFlameArrow = VLDFacingFlameArrow<ChartFacing::up>;
using VLDDownFlameArrow = VLDFacingFlameArrow<ChartFacing::down>;
