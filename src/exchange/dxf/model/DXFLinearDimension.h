#pragma once

#include "exchange/dxf/model/DXFDimension.h"

// A rotated, horizontal or vertical DIMENSION as a bottom, top, left or right dimension: the side is
// where the dimension line's point lies from the second extension line's origin (or the first's, for
// files that put it there). A point that is neither straight above or below nor straight beside either
// origin makes no dimension.
class DXFLinearDimension : public DXFDimension {
public:
    // Points nearer than this (points) count as straight above or beside each other.
    static constexpr double kAxisTolerance = 0.01;

    DXFLinearDimension(platform::Point left, platform::Point right, platform::Point dim, platform::Point text,
                       const DXFDimStyleRecord* style, const DXFHeaderSection* header);

    enum class Side { bottom, top, left, right };

private:
    void sideDimension(Side side, platform::Point left, platform::Point right, platform::Point dim,
                       platform::Point text);
    void checkFit(Side side, platform::Point left, platform::Point right, platform::Size textSize);
};
