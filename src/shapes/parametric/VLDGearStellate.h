#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <span>
#include <string>
#include <string_view>

// A gear of n teeth: each period T = 2π/n holds a tooth top on the outer radius and a valley on the
// inside radius, joined by flanks. The outline falls into the valley at the fall fraction of the period
// (from the start angle) and rises out of it at the rise fraction. This class has arcs for tops and valleys
// centred on the centre; its subclasses straighten them (straightGear) or centre the valleys on a movable
// focus point (the focus gears' valleyCenter).
//
// Knobs: 10 on the tooth top (at the start angle, or at the fall angle for straight tops), 11 on the valley
// at the fall angle, 12 on the top at the rise angle, and the focus gears' 13 on the focus point.
class VLDGearStellate : public VLDEquilateralPolygon {
public:
    static constexpr std::string_view kClassName = "VLDGearStellate";
    static constexpr std::int64_t gearControl1Knob = 10;
    static constexpr std::int64_t gearControl2Knob = 11;
    static constexpr std::int64_t gearControl3Knob = 12;
    static constexpr std::int64_t gearFocusKnob = 13;
    // The least gap a knob keeps between fall and rise, and from the ends of the period.
    static constexpr double kFractionGap = 0.01;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // Fractions of the period; the setters store only.
    double gearRiseFraction() const { return rise; }
    void setGearRiseFraction(double value) { rise = value; }
    double gearFallFraction() const { return fall; }
    void setGearFallFraction(double value) { fall = value; }

    // Whether tops and valleys are straight, and whether a focus point centres the valleys.
    virtual bool straightGear() const { return false; }
    virtual bool focusGear() const { return false; }
    // The centre of the valleys: the shape's centre here, the focus point for the focus gears.
    virtual platform::Point valleyCenter() const { return centerStellate(); }
    // The angles of the fall and the rise of tooth 0, normalized.
    double fallAngle() const;
    double riseAngle() const;

    void bezCreate() override;

    // Knobs
    std::int64_t nKnobs() const override { return 3; }
    std::int64_t maxKnobIndex() const override { return gearControl3Knob; }
    platform::Point control1GearPoint() const;
    platform::Point control2GearPoint() const;
    platform::Point control3GearPoint() const;
    // Knobs 10 to 12 at their control points; any other number the zero point.
    platform::Point pointForKnob(std::int64_t knob) const override;
    // knob when point lies in the hit square of its point, else 0.
    std::int64_t checkKnob(std::int64_t knob, platform::Point point) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The drags of knobs 10 to 12 (no grid snapping; the modifier keys do nothing); a number the gear does
    // not know changes nothing. The vector comes back as the knob's move.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeGearControl1KnobWithVector(platform::Point* vector);
    void resizeGearControl2KnobWithVector(platform::Point* vector);
    void resizeGearControl3KnobWithVector(platform::Point* vector);
    // The focus knob's drag: nothing for a gear without a focus point.
    virtual void resizeGearFocusKnobWithVector(platform::Point*) {}
    void drawGearControlAtPoint(platform::GraphicsContext& context, platform::Point point) const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // Bounds: while the valleys stay within 1 of the centre (plain gears), the square of side 2R about the
    // centre stands for the outline; otherwise the outline's own bounds.
    bool gearExactBoundsRequired() const;
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // "Rise" and "Fall" after the base's names, as plain fractions.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;
    // "Rise" and "Fall" limited to [0, 1], keeping the 0.01 gap between them.
    double verifyValueForParameter(double value, std::string_view name) const override;

    // Snapping: the two flanks of each tooth (every edge of a straight gear) as lines.
    std::size_t nSnappingLines() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::size_t nSnappingPoints() const override;
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }
    // The polygon figure for a plain straight gear, the path for the others.
    VLDOutlineFigure outlineFigure() const override;

    bool acceptsInsideRadius() const override { return true; }
    bool acceptsSmoothPath() const override { return true; }
    // Straight outlines take fillets; arcs do not.
    bool acceptsFillet() const override { return straightGear(); }

    // The rise and fall fractions under their keys besides the base's.
    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
    void loadStellateKindProperties(const platform::PlistValue& list) override;
    // One period, in radians.
    double gearPeriod() const;
    // The signed angle from the start angle to the direction from origin to p, in (-π, π].
    double angleFromStart(platform::Point origin, platform::Point p) const;

private:
    static std::span<const VLDStoredField<VLDGearStellate>> storedFields();
    void appendArcOutline(platform::BezierPath& outline) const;
    void appendStraightOutline(platform::BezierPath& outline) const;
    // The fall (even) or rise (odd) flank of tooth index / 2.
    bool flankAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const;

    double rise = 0.75;
    double fall = 0.25;
};
