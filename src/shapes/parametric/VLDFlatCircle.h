#pragma once

#include "shapes/parametric/VLDModifiedCircle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A circle with one straight flat: the circle of the main radius cut by the chord at the second radius
// from the centre, in the direction of the flat angle. With the major arc the outline is the circle
// without the cap, with the minor arc the cap alone. Knob 12 is the flat's midpoint, 11 (opposite) turns
// it, 9 and 10 (across) resize the circle.
class VLDFlatCircle : public VLDModifiedCircle {
public:
    static constexpr std::string_view kClassName = "VLDFlatCircle";
    // Creation: the circle is this share larger than the drag to the flat.
    static double createSecondRadiusFraction() { return 1.2; }
    static double createAngleDeltaDegrees() { return 30; }

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    // A sample in bounds (100 by 100 for a zero width), inset by half the line width: a circle of 0.6 of
    // the width, its flat at half the width towards angle 0 (and the double flat's second one opposite).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    double flatAngleModifiedCircle() const { return flatAngle; }
    void setFlatAngleModifiedCircle(double value) { flatAngle = value; }
    double orientationGraphic() const override { return flatAngle; }
    // The least main radius the knobs leave: just beyond the flats.
    virtual double minMainRadius() const { return secondRadius + 0.001; }
    // The flat from the main radius while a drag creates the circle.
    virtual void configureDuringCreate();

    void bezCreate() override;
    // Uniform transforms turn and scale the parameters; an unequal scale transforms only the path.
    void transformGraphic(const VLDAffineTrans& transform) override;
    void moveBoundsWithVector(platform::Point vector) override;
    // The full circle is part of the selection, with its handles.
    platform::Rect generateSelectedBounds() const override;

    // Knobs 9 and 10 plain, 11 in the rotate colour, 12 plain, then the full circle faintly.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The radius to the dragged point, not below minMainRadius; with Command the flat turns with it.
    std::int64_t resizeRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                    std::uint64_t modifierFlags) override;
    std::int64_t resizeTipModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                 std::uint64_t modifierFlags) override;
    // The back knob turns the flat; with Command it also sets the radius, the flat keeping its share.
    std::int64_t resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                            std::uint64_t modifierFlags) override;

    // Snapping: the centre, the flat's ends, the top, bottom and back, the flat's midpoint; the flat as a
    // line; the diameter parallel to it for orientation. An index outside a list answers the centre.
    std::size_t nSnappingPoints() const override { return 7; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 1; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    // "FlatAngleModifiedCircle" (radians) besides the circle's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDFlatCircle>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void turnAngleFieldsBy(double delta) override { flatAngle = normalizedFlatAngle(flatAngle + delta); }
    double featureAngle() const override { return flatAngle; }
    platform::Point guideSnappingPoint(std::size_t index) const override {
        return VLDFlatCircle::snappingPointAtIndex(index);
    }
    // The direction along the flat.
    double reportedDirection() const override;
    void setShapeDuringCreate(double d, double a, std::uint64_t modifierFlags) override;
    // A point at distance r from the centre in direction a.
    platform::Point circlePoint(double r, double a) const;
    // The half angle of the flat at distance s: acos(s / R), 0 for a flat outside the circle.
    double flatHalfAngle(double s) const;
    static double normalizedFlatAngle(double a);
    // The path transformed with transform keeps centre, main radius, flat distance and angle; answers the
    // factor by which the main radius changed, or nothing for an unequal scale.
    std::optional<double> transformFlatParameters(const VLDAffineTrans& transform);
    // Fits sample to bounds as defaultGraphicWithBounds says.
    static void loadDefaultFlatCircle(VLDFlatCircle& sample, const platform::Rect& bounds);
    double flatAngle = 0;

private:
    platform::Ref<platform::BezierPath> faintCircle;
};
