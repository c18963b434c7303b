/*
 * Changes the focus gear by one switch, straightGear(), and adds no state, so the focus point, its
 * knob and its stored fields are inherited.
 */
#pragma once

#include "shapes/parametric/VLDFocusGearStellate.h"

// The focus gear with straight tops and valleys.
class VLDFocusStraightGearStellate : public VLDFocusGearStellate {
public:
    // Hides the base's name; without it className() would report the plain focus gear.
    static constexpr std::string_view kClassName = "VLDFocusStraightGearStellate";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    bool straightGear() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
