#pragma once

#include "shapes/chart/VLDFatArrows.h"

// The four nose rectangles: a body filling the rect but for a small triangular nose at the front.

inline constexpr ChartFacingNames kNoseRectNames{
    {"VLDRightNoseRect", "VLDLeftNoseRect", "VLDUpNoseRect", "VLDDownNoseRect"},
    {"Right Nose Rectangle", "Left Nose Rectangle", "Up Nose Rectangle", "Down Nose Rectangle"}};

template <ChartFacing Facing>
class VLDFacingNoseRect : public VLDFacingFatArrow<Facing, VLDFacingNoseRect<Facing>, kNoseRectNames> {
public:
    void bezCreateWithRect(const platform::Rect& rect) override { this->bezCreateNoseWithRect(rect); }
    // The rect's edges, the body's front edge and the nose's two edges.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        this->noseSnappingLineAtIndex(index, a, b);
    }
    // The nose's two edges.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        this->noseSnappingLineAtIndex(index == 1 ? 6 : 5, a, b);
        return true;
    }
};

using VLDRightNoseRect = VLDFacingNoseRect<ChartFacing::right>;
using VLDLeftNoseRect = VLDFacingNoseRect<ChartFacing::left>;
using VLDUpNoseRect = VLDFacingNoseRect<ChartFacing::up>;
using VLDDownNoseRect = VLDFacingNoseRect<ChartFacing::down>;
