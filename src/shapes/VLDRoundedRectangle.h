#pragma once

#include "shapes/VLDRadiusRectangle.h"

#include <string>
#include <string_view>
#include <vector>

// The radius rectangle with one radius for all four corners, kept no larger than half the width and
// half the height, with a single radius knob inside the top-left corner. It is what the fillet of a
// plain rectangle makes, and is written as a rect with rounded corners where a format has one.
class VLDRoundedRectangle : public VLDRadiusRectangle {
public:
    static constexpr std::string_view kClassName = "VLDRoundedRectangle";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The radius of corner 0; the setter writes all four corners.
    double cornerRadius() const { return radiusForCorner(0); }
    void setCornerRadius(double radius);

    // Knobs: the eight bounds knobs and knob 9 at (x + r, y + r).
    std::int64_t nKnobs() const override { return kKnobBottomRight + 1; }
    platform::Point roundedRectPointForKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Bounds knobs resize and keep the radius within the new rect; knob 9 sets the radius from the
    // pointer's mean distance to the corner.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // Mirrors need a pattern to change anything; the turns are always taken.
    bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const override;
    // A general path in which every segment became two cubics through its points at sixths.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    std::string_view classWithDoubleVertices() const override { return kVLDBezierClassName; }
    // A rect figure with the corner radius; the path while arrowheads are on.
    VLDOutlineFigure outlineFigure() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
