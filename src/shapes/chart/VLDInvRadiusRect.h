#pragma once

#include "shapes/VLDRadiusRectangle.h"

#include <string>
#include <string_view>
#include <vector>

// The radius rectangle with every corner bent inward by its own radius, all of cubics.
class VLDInvRadiusRect : public VLDRadiusRectangle {
public:
    static constexpr std::string_view kClassName = "VLDInvRadiusRect";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    void bezCreateWithRect(const platform::Rect& rect) override;
    bool acceptsSmoothPath() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
