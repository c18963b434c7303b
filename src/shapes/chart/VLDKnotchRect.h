#pragma once

#include "shapes/VLDRadiusRectangle.h"

#include <string>
#include <string_view>

// The radius rectangle with a square notch of its own radius cut from each corner; it snaps to the
// rectangle's four sides and has no orientation segments.
class VLDKnotchRect : public VLDRadiusRectangle {
public:
    static constexpr std::string_view kClassName = "VLDKnotchRect";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    CornerCut cornerCut() const override { return CornerCut::notch; }
    bool acceptsSmoothPath() const override { return true; }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
