#pragma once

#include "shapes/parametric/VLDGearStellate.h"

#include <span>

// The gear whose valleys are centred on a focus point rather than the centre, like a cam. The focus point
// lies in the direction of its angle fraction of the period from the start angle, at its radius fraction
// of the outer radius from the centre. Knob 13 drags it.
class VLDFocusGearStellate : public VLDGearStellate {
public:
    static constexpr std::string_view kClassName = "VLDFocusGearStellate";
    // The focus knob stops this many outer radii from the centre.
    static constexpr double kLargestFocusRadius = 2.2;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // Fractions; the setters store only.
    double focusAngleFraction() const { return focusAngle; }
    void setFocusAngleFraction(double value) { focusAngle = value; }
    double focusRadiusFraction() const { return focusRadius; }
    void setFocusRadiusFraction(double value) { focusRadius = value; }
    platform::Point focusPointStellate() const;

    bool focusGear() const override { return true; }
    platform::Point valleyCenter() const override { return focusPointStellate(); }

    // Knob 13 on the focus point, tried before the others.
    std::int64_t nKnobs() const override { return 4; }
    std::int64_t maxKnobIndex() const override { return gearFocusKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The radius fraction limited to [0, 2.2]; the angle fraction as it comes.
    void resizeGearFocusKnobWithVector(platform::Point* vector) override;

    // "Focus Angle" and "Focus Radius" after the gear's names, as plain fractions.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;

    // Both fractions stored, so the focus point reads back exactly.
    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void loadStellateKindProperties(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDFocusGearStellate>> storedFields();

    double focusAngle = 0;
    double focusRadius = 0.25;
};
