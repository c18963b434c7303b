#pragma once

#include "shapes/parametric/VLDModifiedCircle.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A circle with a V at one place: the arc of the main radius from the start angle to the end angle, the
// gap between them closed by two lines meeting at the tip, at the second radius in the gap's middle. A
// tip inside the circle makes a notch, one outside a tooth. Knobs 13 and 14 are the arc's ends.
class VLDCogCircle : public VLDModifiedCircle {
public:
    static constexpr std::string_view kClassName = "VLDCogCircle";
    static double createSecondRadiusFraction() { return 1.2; }
    // Creation opens the gap this many degrees to each side of the drag.
    static double createAngleDeltaDegrees() { return 15; }

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    // A sample in bounds (100 by 100 for a zero width), inset by half the line width: a circle of 0.6 of
    // the width with a 30-degree gap around angle 0 whose tip lies at half the width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    double startAngleModifiedCircle() const { return startAngle; }
    void setStartAngleModifiedCircle(double value) { startAngle = value; }
    double endAngleModifiedCircle() const { return endAngle; }
    void setEndAngleModifiedCircle(double value) { endAngle = value; }
    // The arc's ends in the graphic's winding: the arc always runs from the first to the second, so both
    // windings draw the same outline.
    double startAngleModifiedCircleBezCreate() const { return clockwise ? endAngle : startAngle; }
    double endAngleModifiedCircleBezCreate() const { return clockwise ? startAngle : endAngle; }
    // The gap's middle direction.
    double orientationGraphic() const override { return featureAngle(); }

    void bezCreate() override;
    // Uniform transforms turn the arc and scale the radii; an unequal scale transforms only the path.
    void transformGraphic(const VLDAffineTrans& transform) override;

    // Knobs 9 and 10 across the gap's middle, 11 opposite it, 12 the tip, 13 and 14 the arc's ends.
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    std::int64_t resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                            std::uint64_t modifierFlags) override;
    std::int64_t resizeTipModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                 std::uint64_t modifierFlags) override;
    // An arc end to the dragged point (Shift in 15-degree steps), kept where it was when the gap would
    // reach half a turn.
    std::int64_t resizeAngleModifiedCircleWithKnob(double* angleField, std::int64_t knob,
                                                   platform::Point* vector, std::uint64_t modifierFlags);

    // Snapping: the centre, the arc's ends, the tip, the two sides and the back; the V's two lines; for
    // orientation the centre to the tip and the V's lines. An index outside a list answers the centre.
    std::size_t nSnappingPoints() const override { return 7; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 2; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 3; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    // "StartAngleModifiedCircle" and "EndAngleModifiedCircle" (radians) besides the circle's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDCogCircle>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void turnAngleFieldsBy(double delta) override;
    double featureAngle() const override;
    platform::Point guideSnappingPoint(std::size_t index) const override {
        return VLDCogCircle::snappingPointAtIndex(index);
    }
    // The gap's middle direction.
    double reportedDirection() const override { return featureAngle(); }
    void setShapeDuringCreate(double d, double a, std::uint64_t modifierFlags) override;
    platform::Point circlePoint(double r, double a) const;
    // The arc's ends as drawn, the tip, and the chord between the arc's ends.
    platform::Point arcStartPoint() const {
        return circlePoint(mainRadius, startAngleModifiedCircleBezCreate());
    }
    platform::Point arcEndPoint() const { return circlePoint(mainRadius, endAngleModifiedCircleBezCreate()); }
    platform::Point tipPoint() const { return circlePoint(secondRadius, featureAngle()); }
    // Appends the arc of the main radius from the first arc end to the second, in the graphic's winding.
    void appendCircleArc(platform::BezierPath& outline) const;
    // Fits sample to bounds as defaultGraphicWithBounds says.
    static void loadDefaultCogCircle(VLDCogCircle& sample, const platform::Rect& bounds);

private:
    double startAngle = 0;
    double endAngle = 0;
};
