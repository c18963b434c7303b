#pragma once

#include "shapes/chart/VLDFacingShape.h"
#include "shapes/chart/VLDTearOff.h"

// The four tear-offs, torn at the bottom, top, left or right. A flip or quarter turn hands back the sibling
// torn on the side the flip moves the tear to, which draws its own wave.

inline constexpr ChartFacingNames kTearOffNames{
    {"VLDRightTearOff", "VLDLeftTearOff", "VLDUpTearOff", "VLDDownTearOff"},
    {"Right Tear-Off", "Left Tear-Off", "Up Tear-Off", "Down Tear-Off"}};

template <ChartFacing Facing>
class VLDFacingTearOff : public VLDFacingShape<VLDFacingTearOff<Facing>, VLDTearOff, kTearOffNames, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }

protected:
    VLDTearOff::TearSide tornSide() const override {
        constexpr VLDTearOff::TearSide kSides[] = {VLDTearOff::TearSide::right, VLDTearOff::TearSide::left,
                                                   VLDTearOff::TearSide::top, VLDTearOff::TearSide::bottom};
        return kSides[facingIndex(Facing)];
    }
};

using VLDRightTearOff = VLDFacingTearOff<ChartFacing::right>;
using VLDLeftTearOff = VLDFacingTearOff<ChartFacing::left>;
using VLDUpTearOff = VLDFacingTearOff<ChartFacing::up>;
using VLDDownTearOff = VLDFacingTearOff<ChartFacing::down>;
