#pragma once

#include "shapes/parametric/VLDParabolaMath.h"

#include <string>
#include <string_view>

// The quartic y = a(x - s)^4 + k, flatter at its vertex than the parabola. The quartics keep and negate
// xShift as the parabolas do, but their curves use fixed vertex places: the middle of the right edge, or
// a corner for the halves.
class VLDQuarticMath : public VLDParabolaMath {
public:
    static constexpr std::string_view kClassName = "VLDQuarticMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override { return className(); }
    void loadParabolaVars(ParabolaVars* vars, double w, double h) const override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override {
        return quarticMasterRotatedRectPath();
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The right half of a quartic: vertex at the corner (W/2, H/2) of the rect's frame.
class VLDPlusQuarticMath : public VLDQuarticMath {
public:
    static constexpr std::string_view kClassName = "VLDPlusQuarticMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    int halfCurveSide() const override { return 1; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The left half: vertex at the corner (W/2, -H/2).
class VLDMirrorQuarticMath : public VLDQuarticMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorQuarticMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    int halfCurveSide() const override { return -1; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
