#pragma once

#include "shapes/parametric/VLDFreeStar.h"

// The free star that is smooth at every point: the handles of controls 1 (shown in the second period)
// and 4 stay on one line through star point 2, those of controls 2 and 3 on one through star point 1.
class VLDSmoothFreeStar : public VLDFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDSmoothFreeStar";

    VLDSmoothFreeStar();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    bool smoothFreeControls() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
