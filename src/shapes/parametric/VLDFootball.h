#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <string>
#include <string_view>

// A lens of two arcs of one radius that meet at the ends of the rect's longer side and touch the middles
// of its longer edges, so it fills the rect. It has the curves' frame but no function and no parameter.
class VLDFootball : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDFootball";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsCombine() const override { return true; }
    bool acceptsConvertToClosed() const override { return false; }
    // The half-angle of each arc for the short side s and the long side l: cot(α/2) = l / s, α in
    // (0, π/2], found to 5e-4; 0 for a rect too thin to find one.
    static double alphaForWidth(double s, double l);
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    void tapePoint(TapeQuery& query) const override { ovalBezPathTapePoint(query); }
    // The hidden bounds' corners, the centre and the points of knobs 5 and 4.
    std::int64_t guidelinePoints() const override { return 7; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
