#pragma once

#include "shapes/parametric/VLDGearStellate.h"

// The gear with straight tops and valleys: four edges per tooth, which take fillets and export as a
// polygon. Knob 10 sits at the fall of tooth 0.
class VLDStraightGearStellate : public VLDGearStellate {
public:
    static constexpr std::string_view kClassName = "VLDStraightGearStellate";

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
