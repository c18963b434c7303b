#pragma once

#include "shapes/parametric/VLDAdjustParabolic.h"

#include <cstdint>
#include <string>
#include <string_view>

// The hanging chain (cosh(r(x - s)) - 1)/r - W/2 with the adjustable parabola's sliding vertex: r is the
// one coefficient of the curves not in closed form, found by bisection so that the end of the height
// farther from the vertex reaches the opposite edge.
class VLDCosHyperbolic : public VLDAdjustParabolic {
public:
    static constexpr std::string_view kClassName = "VLDCosHyperbolic";

    // F(x) = a cosh(b(x - s)) + c, a = 1/r, b = r, c = -(W/2 + 1/r); h is the rect's height.
    struct CoshVars {
        double a = 0;
        double b = 0;
        double c = 0;
        double s = 0;
        double h = 0;
    };
    // Where the bisection for r starts, and the bracket it starts from.
    struct CoshBracket {
        double start = 0;
        double low = 0;
        double high = 0;
    };

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    bool acceptsCubicSegmentsInput() const override { return true; }

    // r for a rect of width w and height h with the vertex at xShift: the root of
    // r w - (cosh(L r) - 1), L = (0.5 + |xShift|) h the vertex's distance from the far end.
    static CoshBracket coshBisectionStart(double w, double h, double xShift);
    static double bWithCoshVars(double w, double h, double xShift);
    static void loadCoshVars(CoshVars* vars, double w, double h, double xShift);
    // The curve frame's value of the record at x.
    static double coshValue(const CoshVars& vars, double x);

    // The curve with slopes taken over H/500 either side.
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    // The parabola's flips, the drawn curve kept centred where it was.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
