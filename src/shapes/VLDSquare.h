#pragma once

#include "shapes/VLDRectangle.h"

#include <string>
#include <string_view>
#include <vector>

// A rectangle whose width and height are always equal: every rect it is given becomes the square of the
// mean side at the same origin, it is dragged out along its diagonal, and only its origin and far corner
// knobs resize it, as a square.
class VLDSquare : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDSquare";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The square of side (w + h) / 2 at the rect's origin.
    void bezCreateWithRect(const platform::Rect& rect) override;
    using VLDRectangle::movePointAtIndex;
    // While this square is being created: the square with the anchor as a corner, toward point, whose
    // diagonal is as long as anchor to point. Otherwise the rectangle's move, squared.
    void movePointAtIndex(std::int64_t index, platform::Point point) override;

    // Only knob 1 (the origin) and knob 8 (the far corner).
    std::uint64_t knobMask() const override { return (1u << kKnobTopLeft) | (1u << kKnobBottomRight); }
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The four ways of resizing: the far corner or the origin held, or the centre; each snapping to the
    // grid along the diagonal, or to guides on one axis.
    std::int64_t resizeSquareByMovingKnob(std::int64_t knob, platform::Point* vector);
    std::int64_t guidelineResizeSquareByMovingKnob(std::int64_t knob, platform::Point* vector);
    std::int64_t holdCenterAndResizeSquareByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                       std::uint64_t modifierFlags);
    std::int64_t guidelineHoldCenterAndResizeSquareByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                                std::uint64_t modifierFlags);

    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    // With guides snapping, a pointer caught on one axis only is put on the 45-degree line through the
    // press point, so the square follows the guide.
    platform::Point adjustSnappedCreationPoint(platform::Point unsnapped,
                                               platform::Point snapped) const override;
    // Box creation: the polyline loop with the square's own move.
    bool squareCreateWithEvent(const platform::Event& event, GraphicView& view);

    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    std::string_view conversionClassForScaling() const override;
    std::string_view conversionClassForRotation() const override;
    std::string_view conversionClassForFreeTransform() const override { return kVLDBezierClassName; }
    // The outline is symmetric under every flip: only a pattern has something to flip.
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return patternIsOn(); }
    bool acceptsConvertToClass(std::string_view className) const override;
    // A four-sided regular polygon through the corners, or the rectangle's conversions.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // A filled, mitred square becomes the square its stroke covers and the square inside it.
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // Builds the square at origin with side s, mirrored past the origin for a negative side (the knob
    // changes to the opposite corner); answers the knob.
    std::int64_t placeSquare(platform::Point origin, double side, std::int64_t knob);
};
