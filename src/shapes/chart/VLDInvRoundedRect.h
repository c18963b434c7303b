#pragma once

#include "shapes/VLDRoundedRectangle.h"

#include <string>
#include <string_view>
#include <vector>

// The rounded rectangle with its corners bent inward, all of cubics; written as a path, never a rect.
class VLDInvRoundedRect : public VLDRoundedRectangle {
public:
    static constexpr std::string_view kClassName = "VLDInvRoundedRect";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    void bezCreateWithRect(const platform::Rect& rect) override;
    bool acceptsSmoothPath() const override { return true; }
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
