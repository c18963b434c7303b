#pragma once

#include "exchange/dxf/model/DXFDimension.h"

// An aligned DIMENSION as a full dimension along its two measured points. A dimension line point
// within 5 points of the second extension line's origin makes no dimension.
class DXFAlignedDimension : public DXFDimension {
public:
    static constexpr double kShortestSize = 5;

    DXFAlignedDimension(platform::Point left, platform::Point right, platform::Point dim,
                        platform::Point text, const DXFDimStyleRecord* style, const DXFHeaderSection* header);
};
