#pragma once

#include "shapes/parametric/VLDFreeStar.h"

// The free star whose inner points slide sideways within their period by the stagger fraction. Only star
// point 1 among the inner points has a knob; dragging it sets the stagger and the inside radius.
class VLDStaggerFreeStar : public VLDFreeStar {
public:
    static constexpr std::string_view kClassName = "VLDStaggerFreeStar";

    VLDStaggerFreeStar();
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
