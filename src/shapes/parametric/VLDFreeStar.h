#pragma once

#include "shapes/parametric/VLDFreeEPoly.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A star of n outer and n inner points whose every edge is a cubic curve. Each period (2π/n, from one
// outer point to the next) holds two edges with two controls each; the four controls are the same in
// every period, given like the free polygon's as an angle fraction of the period and a radius fraction of
// the outer radius. Inner points sit at the stagger fraction of their period (0.5: halfway), about the
// focus point (the centre unless the kind accepts a focus).
//
// Knobs: star point j is knob 10 + j, control k knob 10 + 2n + k; the focus stars add the focus point.
// The class also carries the stagger and focus variants' behaviour, switched on by their acceptsStagger
// and acceptsFocus answers.
class VLDFreeStar : public VLDFreeEPoly {
public:
    static constexpr std::string_view kClassName = "VLDFreeStar";
    static constexpr std::int64_t kFreeStarBaseKnob = 10;
    // The focus knob stops this many outer radii from the centre.
    static constexpr double kMaxFocusRadiusFraction = 2.2;

    VLDFreeStar();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // The fields; the setters store only.
    double c3AngleFraction() const { return c3Angle; }
    void setC3AngleFraction(double value) { c3Angle = value; }
    double c3RadiusFraction() const { return c3Radius; }
    void setC3RadiusFraction(double value) { c3Radius = value; }
    double c4AngleFraction() const { return c4Angle; }
    void setC4AngleFraction(double value) { c4Angle = value; }
    double c4RadiusFraction() const { return c4Radius; }
    void setC4RadiusFraction(double value) { c4Radius = value; }
    double staggerAngleFraction() const { return stagger; }
    void setStaggerAngleFraction(double value) { stagger = value; }
    double focusAngleFraction() const { return focusAngle; }
    void setFocusAngleFraction(double value) { focusAngle = value; }
    double focusRadiusFraction() const { return focusRadius; }
    void setFocusRadiusFraction(double value) { focusRadius = value; }

    bool accepts4ControlsStellate() const override { return true; }
    bool acceptsInsideRadius() const override { return true; }

    // Star point j, taken modulo 2n: outer points (even j) about the centre, inner points about the focus
    // at the inside radius, the stagger fraction into their period.
    platform::Point freeStarPoint(std::int64_t j) const;
    platform::Point apexEPoly(std::int64_t i) const override { return freeStarPoint(i); }
    platform::Point focusPointStellate() const override;
    void bezCreate() override;

    // Controls 2 and 3, next to the inner points, are placed and measured about this point.
    virtual bool insideControlsAboutFocus() const { return false; }
    // F + b·R in the direction a periods past the start angle.
    platform::Point insideControlPointWithAngleFraction(double a, double b) const;
    platform::Point controlHandlePoint(std::int64_t control) const override;
    platform::Point control3HandlePoint() const { return controlHandlePoint(3); }
    platform::Point control4HandlePoint() const { return controlHandlePoint(4); }
    platform::Point controlRefPoint(std::int64_t control) const override;
    std::int64_t controlKnob(std::int64_t control) const override {
        return kFreeStarBaseKnob + 2 * sidesStellate() + control;
    }
    std::int64_t control3Knob() const { return controlKnob(3); }
    std::int64_t control4Knob() const { return controlKnob(4); }
    void positionControl3KnobByVector(platform::Point vector) { positionControlKnobByVector(3, vector); }
    void positionControl4KnobByVector(platform::Point vector) { positionControlKnobByVector(4, vector); }
    // The focus point's knob; 0 for a kind without one.
    virtual std::int64_t focusStellateKnob() const { return 0; }

    // Knobs
    std::int64_t nKnobs() const override { return 2 * sidesStellate() + 4; }
    std::int64_t maxKnobIndex() const override { return controlKnob(4); }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A star point follows the pointer, snapped to the grid unless Control is held: an outer point sets
    // the outer radius about the centre, an inner one the inside radius about the focus; without Control
    // the star turns with it. Stagger stars send their first inner point to the stagger drag.
    std::int64_t resizeByMovingFreeStarKnob(std::int64_t knob, platform::Point* vector,
                                            std::uint64_t modifierFlags);
    // The first inner point of a stagger star: the inside radius from the centre and the stagger from
    // its direction, no grid, no turn; controls 2 and 3 travel with it. The vector comes back unchanged.
    std::int64_t resizeByMovingStaggerStarKnob(std::int64_t knob, platform::Point* vector, std::uint64_t);
    // The focus point: the radius fraction limited to [0, 2.2], the angle fraction in (-n/2, n/2].
    std::int64_t resizeFocusStellateKnob(std::int64_t knob, platform::Point* vector, std::uint64_t);
    // The star points that have knobs, in the order they are hit-tested: every point, or in the stagger
    // kinds point 1 and the outer points.
    std::vector<std::int64_t> starPointsWithKnobs() const;
    void drawStarHandlesInView(platform::GraphicsContext& context) const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // "Angle 3", "Radius 3", "Angle 4", "Radius 4" after the free polygon's names (their list walks the
    // four controls), "Stagger" in the stagger kinds, the focus names in the focus kinds.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;
    static const std::string& staggerParameterName();

    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void loadStellateKindProperties(const platform::PlistValue& list) override;
    double* controlAngleField(std::int64_t control) override;
    double* controlRadiusField(std::int64_t control) override;
    std::int64_t smoothPartner(std::int64_t control) const override;
    platform::Point smoothPivot(std::int64_t control) const override;
    void setFreeStarFields(double newStagger, double a3, double r3, double a4, double r4);
    void setFocusFractions(double angle, double distance) {
        focusAngle = angle;
        focusRadius = distance;
    }

private:
    static std::span<const VLDStoredField<VLDFreeStar>> storedFields();

    double c3Angle = 2.0 / 3;
    double c3Radius = 0.6;
    double c4Angle = 5.0 / 6;
    double c4Radius = 0.8;
    double stagger = 0.5;
    double focusAngle = 0;
    double focusRadius = 0;
};
