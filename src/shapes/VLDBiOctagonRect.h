#pragma once

#include "shapes/VLDRoundedRectangle.h"

#include <string_view>

// The rounded rectangle with its corners cut straight instead of rounded: an octagon whose cuts run
// from the corner radius along one edge to the corner radius along the other.
class VLDBiOctagonRect : public VLDRoundedRectangle {
public:
    static constexpr std::string_view kClassName = "VLDBiOctagonRect";

    std::string_view className() const override { return kClassName; }
    // Every corner cut straight by the one radius; a radius of 0 gives the plain rectangle.
    CornerCut cornerCut() const override { return CornerCut::chamfer; }
    // Straight sides: a polygon figure.
    VLDOutlineFigure outlineFigure() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
