#pragma once

#include "shapes/parametric/VLDFreeStar.h"

// The straight-edged star whose inner points lie on a circle about a focus point: with the focus on the
// centre it is the ordinary star. Star point j is knob 10 + j; the focus knob is 10 + 2n + 1. Its only
// named parameters are the focus fractions.
class VLDFocusStar : public VLDFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDFocusStar";

    VLDFocusStar();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }

    bool accepts2ControlsStellate() const override { return false; }
    bool accepts4ControlsStellate() const override { return false; }
    bool acceptsFocusStellate() const override { return true; }
    std::int64_t focusStellateKnob() const override { return kFreeStarBaseKnob + 2 * sidesStellate() + 1; }
    std::int64_t maxKnobIndex() const override { return nKnobs() + 9; }

    // Straight lines through the 2n star points.
    void bezCreate() override;

    // "Focus Angle" and "Focus Radius" only; any other name reads 0 and sets nothing.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;

    // The straight outline takes the closed-path fillet the polygon gives.
    bool acceptsFillet() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
