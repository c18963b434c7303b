/*
 * Builds the four drums from one template whose facing is fixed at compile time, so a drum turns
 * by becoming another class and not by changing a field.
 */
#pragma once

#include "shapes/chart/VLDDrum.h"
#include "shapes/chart/VLDFacingShape.h"

// The four drums, named by the end their face ellipse is at.

inline constexpr ChartFacingNames kDrumNames{{"VLDRightDrum", "VLDLeftDrum", "VLDUpDrum", "VLDDownDrum"},
                                             {"Right Drum", "Left Drum", "Up Drum", "Down Drum"}};

template <ChartFacing Facing>
class VLDFacingDrum : public VLDFacingShape<VLDFacingDrum<Facing>, VLDDrum, kDrumNames, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }
    VLDDrum::DrumFace drumFace() const override {
        // Listed right, left, up, down like kDrumNames, since facingIndex picks from both: slot 2
        // is the name VLDUpDrum and the face up. Reordering one list alone would give a drum
        // another's face.
        constexpr VLDDrum::DrumFace kFaces[] = {VLDDrum::DrumFace::right, VLDDrum::DrumFace::left,
                                                VLDDrum::DrumFace::up, VLDDrum::DrumFace::down};
        return kFaces[facingIndex(Facing)];
    }
};

using VLDRightDrum = VLDFacingDrum<ChartFacing::right>;
using VLDLeftDrum = VLDFacingDrum<ChartFacing::left>;
using VLDUpDrum = VLDFacingDrum<ChartFacing::up>;
using VLDDownDrum = VLDFacingDrum<ChartFacing::down>;
