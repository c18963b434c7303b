#pragma once

#include "shapes/parametric/VLDFreeEPoly.h"

// The free polygon that is smooth at every apex: control 2's handle, ending side 1, and control 1's,
// shown starting side 2, stay on one line through apex 1.
class VLDSmoothFreeEPoly : public VLDFreeEPoly {
public:
    static constexpr std::string_view kClassName = "VLDSmoothFreeEPoly";

    VLDSmoothFreeEPoly();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    bool smoothFreeControls() const override { return true; }
    std::size_t nSnappingPoints() const override { return 0; }
    platform::Point snappingPointAtIndex(std::size_t) const override { return {}; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
