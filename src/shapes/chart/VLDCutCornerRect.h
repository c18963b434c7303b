#pragma once

#include "shapes/VLDRadiusRectangle.h"

#include <string>
#include <string_view>

// The radius rectangle with each corner cut straight by its own radius; a corner of radius 0 stays square.
class VLDCutCornerRect : public VLDRadiusRectangle {
public:
    static constexpr std::string_view kClassName = "VLDCutCornerRect";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    CornerCut cornerCut() const override { return CornerCut::chamfer; }
    bool acceptsSmoothPath() const override { return true; }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
