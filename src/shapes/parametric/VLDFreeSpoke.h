#pragma once

#include "shapes/parametric/VLDSpoke.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The spoke shape with every spoke bent into the same cubic curve. Each of the two controls is an angle
// fraction of the sector T = 2π/n, measured from the spoke's own angle, and a radius fraction of R;
// controls (0, 1/3) and (0, 2/3) give straight spokes. Control 1 is knob 2n + 10, control 2 knob 2n + 11
// (2n + 9 is not used), both shown on spoke 0.
class VLDFreeSpoke : public VLDSpoke {
public:
    static constexpr std::string_view kClassName = "VLDFreeSpoke";
    // A dragged control stops this many radii from the centre.
    static constexpr double kLargestSpokeControlRadius = 5;

    VLDFreeSpoke();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // The fractions; the setters store only.
    double c1AngleFractionSpoke() const { return c1Angle; }
    void setC1AngleFractionSpoke(double value) { c1Angle = value; }
    double c1RadiusFractionSpoke() const { return c1Radius; }
    void setC1RadiusFractionSpoke(double value) { c1Radius = value; }
    double c2AngleFractionSpoke() const { return c2Angle; }
    void setC2AngleFractionSpoke(double value) { c2Angle = value; }
    double c2RadiusFractionSpoke() const { return c2Radius; }
    void setC2RadiusFractionSpoke(double value) { c2Radius = value; }

    // C + b·R in the direction a sectors past the start angle.
    platform::Point controlPointWithAngleFractionSpoke(double a, double b) const;
    platform::Point control1HandlePoint() const override {
        return controlPointWithAngleFractionSpoke(c1Angle, c1Radius);
    }
    platform::Point control2HandlePoint() const override {
        return controlPointWithAngleFractionSpoke(c2Angle, c2Radius);
    }
    double control1RefAngle() const { return startAngleStellate(); }
    platform::Point focusPointStellate() const { return centerStellate(); }

    // Sets a control's fractions from a drag of its handle: the radius fraction limited to [0, 5], the
    // angle fraction within half a turn either way.
    void positionControl1KnobByVector(platform::Point vector) override;
    void positionControl2KnobByVector(platform::Point vector) override;

    void bezCreate() override;

    void drawControl(platform::GraphicsContext& context, platform::Point control, platform::Point ref) const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // One cubic per spoke, as drawn.
    std::vector<platform::Ref<VLDGraphic>> chopSpokesToBezier() const override;

    std::size_t nSnappingLines() const override { return 0; }
    std::int64_t orientSegments() const override { return 0; }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic,
                                                                    false);
    }

    // "Angle 1", "Radius 1", "Angle 2", "Radius 2" after the base's names, as raw fractions; a value that
    // is no number or infinite is refused.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;

    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int spokeControlCount() const override { return 2; }
    void loadStellateKindProperties(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDFreeSpoke>> storedFields();
    // Sets *angle and *radius from the handle point moved by vector, measured from the centre.
    void positionSpokeControl(platform::Point handle, platform::Point vector, double reference, double* angle,
                              double* radius) const;
    // The field a parameter name edits; null for a name of the base.
    double* spokeParameterField(std::string_view name);

    double c1Angle = 0.1;
    double c1Radius = 0.65;
    double c2Angle = -0.1;
    double c2Radius = 0.85;
};
