#pragma once

#include "shapes/parametric/VLDArcSidedEPoly.h"

#include <string>
#include <string_view>

// Every side a semicircle bulging outward.
class VLDConvexEPoly : public VLDArcSidedEPoly {
public:
    static constexpr std::string_view kClassName = "VLDConvexEPoly";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    SideArc sideArc(std::int64_t) const override { return SideArc::outward; }
    // The visible bounds as they are: the arcs reach beyond every handle.
    platform::Rect generateSelectedBounds() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
