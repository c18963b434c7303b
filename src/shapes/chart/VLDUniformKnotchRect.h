#pragma once

#include "shapes/VLDRoundedRectangle.h"

#include <string>
#include <string_view>

// The rounded rectangle with a square notch of its one radius cut from each corner. Its radius knob
// snaps to guidelines guide by guide: a snapped guide gives the radius along its own axis.
class VLDUniformKnotchRect : public VLDRoundedRectangle {
public:
    static constexpr std::string_view kClassName = "VLDUniformKnotchRect";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    CornerCut cornerCut() const override { return CornerCut::notch; }
    bool acceptsSmoothPath() const override { return true; }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }
    // Knobs 1 to 8 resize and keep the radius within the new rect; the radius knob sets the radius from
    // the pointer, 0 outside the rect, and posts no change.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    std::int64_t moveRadiusKnob(std::int64_t knob, platform::Point* vector);
};
