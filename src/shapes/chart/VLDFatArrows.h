#pragma once

#include "shapes/chart/VLDFacingShape.h"
#include "shapes/chart/VLDFatArrow.h"

// The four fat arrows, named by the way the head points.

inline constexpr ChartFacingNames kFatArrowNames{
    {"VLDRightFatArrow", "VLDLeftFatArrow", "VLDUpFatArrow", "VLDDownFatArrow"},
    {"Right Fat Arrow", "Left Fat Arrow", "Up Fat Arrow", "Down Fat Arrow"}};

// Final is the family a fat arrow of another head shape belongs to; plain fat arrows are their own.
template <ChartFacing Facing, typename Final = void, const ChartFacingNames& Names = kFatArrowNames>
class VLDFacingFatArrow
    : public VLDFacingShape<std::conditional_t<std::is_void_v<Final>, VLDFacingFatArrow<Facing>, Final>,
                            VLDFatArrow, Names, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }
    VLDFatArrow::ArrowDirection arrowDirection() const override {
        constexpr VLDFatArrow::ArrowDirection kDirections[] = {
            VLDFatArrow::ArrowDirection::right, VLDFatArrow::ArrowDirection::left,
            VLDFatArrow::ArrowDirection::up, VLDFatArrow::ArrowDirection::down};
        return kDirections[facingIndex(Facing)];
    }
};

using VLDRightFatArrow = VLDFacingFatArrow<ChartFacing::right>;
using VLDLeftFatArrow = VLDFacingFatArrow<ChartFacing::left>;
using VLDUpFatArrow = VLDFacingFatArrow<ChartFacing::up>;
using VLDDownFatArrow = VLDFacingFatArrow<ChartFacing::down>;
