#pragma once

#include "shapes/parametric/VLDArcSidedEPoly.h"

#include <string>
#include <string_view>

// Semicircles bulging inward and outward in turn, side 0 inward. The alternation closes evenly only for an
// even count, so the counts are 3 and the even ones from 4; the gears derive from it.
class VLDDualRadiusEPoly : public VLDArcSidedEPoly {
public:
    static constexpr std::string_view kClassName = "VLDDualRadiusEPoly";
    static constexpr std::int64_t kDualCreateSides = 8;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    SideArc sideArc(std::int64_t i) const override { return i % 2 == 0 ? SideArc::inward : SideArc::outward; }
    std::int64_t minCreateNSides() const override { return kDualCreateSides; }

    // An even request from 4 and 3 itself are taken; any other keeps the current count.
    std::int64_t allowedNSidesForRequestedNSides(std::int64_t requested) const override;
    // 3 and the even counts: 3 → 4 → 6 … upward, the same way back down.
    std::int64_t stepNSidesStellate(std::int64_t step) const override;
    bool acceptsConvertToFilledShape() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
