#pragma once

#include "shapes/parametric/VLDSmoothFreeStar.h"

// The smooth free star with the focus free star's focus point; the coupling of controls 2 and 3 through
// star point 1 keeps the outline smooth at every inner point.
class VLDFocusSmoothFreeStar : public VLDSmoothFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDFocusSmoothFreeStar";

    VLDFocusSmoothFreeStar();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    bool acceptsFocusStellate() const override { return true; }
    bool insideControlsAboutFocus() const override { return true; }
    std::int64_t focusStellateKnob() const override { return kFreeStarBaseKnob + 2 * sidesStellate() + 5; }
    std::int64_t nKnobs() const override { return 2 * sidesStellate() + 5; }
    std::int64_t maxKnobIndex() const override { return focusStellateKnob(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
