/*
 * Turns the arc-sided polygon into its inward form by overriding what the base class can ask of
 * it: the side's arc, the least side count at creation and the names.
 */
#pragma once

#include "shapes/parametric/VLDArcSidedEPoly.h"

#include <string>
#include <string_view>

// Every side a semicircle bulging inward. Below four sides the arcs cross, so creation starts at 8.
class VLDConcaveEPoly : public VLDArcSidedEPoly {
public:
    static constexpr std::string_view kClassName = "VLDConcaveEPoly";
    static constexpr std::int64_t kConcaveCreateSides = 8;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        // The class goes along as a name, since a static method has no object to ask for it.
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    SideArc sideArc(std::int64_t) const override { return SideArc::inward; }
    std::int64_t minCreateNSides() const override { return kConcaveCreateSides; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
