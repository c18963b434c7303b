/*
 * Declares a smooth free star that differs from its base in its starting numbers, its class and
 * menu names and the stagger it accepts. The smoothness is inherited: smoothFreeControls stays
 * true without being overridden again.
 */
#pragma once

#include "shapes/parametric/VLDSmoothFreeStar.h"

// The smooth free star with the stagger star's sliding inner points.
class VLDSmoothStaggerFreeStar : public VLDSmoothFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDSmoothStaggerFreeStar";

    VLDSmoothStaggerFreeStar();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    bool acceptsStaggerStellate() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
