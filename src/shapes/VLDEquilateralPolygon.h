#pragma once

#include "shapes/VLDStellate.h"

#include <string>
#include <string_view>

namespace platform {
class AffineTransform;
}

// A regular polygon: n apexes on a circle about the centre, apex 0 at the start angle. The common parent
// of every concrete kind of the star family, it adds the apex knobs, flips and transforms, halving, the
// adjustment for the line width and the snapping the family shares. Apex i is knob 9 + i.
class VLDEquilateralPolygon : public VLDStellate {
public:
    static constexpr std::string_view kClassName = "VLDEquilateralPolygon";
    static constexpr std::int64_t kFirstApexKnob = 9;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }

    // Fewer than three sides are refused: the count stays as it was.
    void setSidesStellate(std::int64_t value) override;
    // Apex i of the regular polygon, i taken modulo n (apex n and apex -n are apex 0).
    platform::Point apexEPoly(std::int64_t i) const override;
    // The closed outline through the apexes; empty below three sides.
    void bezCreate() override;

    // Knobs: one per apex.
    std::int64_t nKnobs() const override { return sidesStellate(); }
    std::int64_t maxKnobIndex() const override { return nKnobs() + kFirstApexKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override {
        return apexEPoly(knob - kFirstApexKnob);
    }
    // The first apex whose hit square holds point; 0 for none.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // Puts the dragged apex under the snapped pointer: the radius always, the start angle unless Control
    // is held (in 15-degree steps with Shift). The vector comes back as the knob's move.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void selectNodes(std::vector<VLDNode>*, const platform::Rect&) override {}

    // Rotations and uniform scalings move the centre and apex 0 and read the parameters back; the inside
    // radius scales with the radius.
    void transformGraphic(const VLDAffineTrans& transform) override;
    std::string_view conversionClassForScaling() const override { return VLDPolygon::kClassName; }
    // Flips and quarter turns change only the start angle about the same centre; a gradient fill and an
    // image pattern turn with the graphic.
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool flipRequiresSwap(std::int32_t) const override { return false; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    // A polygon of half the sides (rounded down) with the same centre, radius and start angle.
    platform::Ref<VLDGraphic> halveVertices() const override;
    // The radius grown (outside) or shrunk (inside) so that the stroke's outer or inner edge lies on the
    // nominal polygon.
    void adjustForOutsideShape();
    void adjustForInsideShape();

    // Vertices and side mid-points with the centre; the centre as one more guide point.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, true);
    }
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

    // The polygon figure, or the path while arrows are drawn.
    VLDOutlineFigure outlineFigure() const override;
    VLDOutlineFigure equilateralPolygonFigure() const { return VLDPolygon::outlineFigure(); }

    bool acceptsConvertToFilledShape() const override;
    bool acceptsDoubleVertices() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A polygon stored without its keys: the vertices lie evenly on a circle, their mean is its centre.
    bool loadParametersFromPath(const platform::BezierPath& path) override;
    // Puts the apex of knob at point, the pointer already snapped.
    void moveApexKnob(std::int64_t knob, platform::Point point, std::uint64_t modifierFlags);
    // Changes the start angle to turned and applies transform to the fills: the step every flip shares.
    void turnStartAngle(double turned, const platform::AffineTransform& fillTransform, std::int32_t flipSpec);
};
