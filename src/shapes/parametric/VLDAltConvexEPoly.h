#pragma once

#include "shapes/parametric/VLDDualRadiusEPoly.h"

#include <string>
#include <string_view>

// A gear of arcs: the even sides semicircles bulging outward, the odd sides arcs of the circle through the
// apexes. Counts and creation as the dual-radius polygon's.
class VLDAltConvexEPoly : public VLDDualRadiusEPoly {
public:
    static constexpr std::string_view kClassName = "VLDAltConvexEPoly";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    SideArc sideArc(std::int64_t i) const override {
        return i % 2 == 0 ? SideArc::outward : SideArc::circumscribed;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
