#pragma once

#include "shapes/parametric/VLDFreeStar.h"

// The free star whose inner points lie on a circle about a focus point rather than the centre; controls 2
// and 3, next to the inner points, are taken about the focus too. The focus knob, 10 + 2n + 5, tilts the
// inner ring.
class VLDFocusFreeStar : public VLDFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDFocusFreeStar";

    VLDFocusFreeStar();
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
