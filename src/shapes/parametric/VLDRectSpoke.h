#pragma once

#include "shapes/parametric/VLDSpoke.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The spoke shape with every spoke widened into a bar from the inside radius to the outer radius, its
// corners optionally rounded. Two angle fractions of the sector T = 2π/n set the bars' half-width (control
// 1, on the mid radius that fraction past spoke 0) and their corner radius (control 2, where the rounded
// corner at the outer end of spoke 0 begins). Control 1 is knob 2n + 10, control 2 knob 2n + 11.
class VLDRectSpoke : public VLDSpoke {
public:
    static constexpr std::string_view kClassName = "VLDRectSpoke";

    VLDRectSpoke();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // The fractions; the setters store only.
    double c1AngleFractionRectSpoke() const { return c1Angle; }
    void setC1AngleFractionRectSpoke(double value) { c1Angle = value; }
    double c2AngleFractionRectSpoke() const { return c2Angle; }
    void setC2AngleFractionRectSpoke(double value) { c2Angle = value; }

    platform::Point control1HandlePoint() const override;
    // The half-width of every bar.
    double rectSpokeWidth() const;
    // The half-width less the chord that control 2's fraction cuts on the outer circle, never below 0.
    double spokeRectCornerRadius() const;
    platform::Point control2HandlePoint() const override;
    double control1RefAngle() const { return startAngleStellate(); }
    double control2RefAngle() const { return startAngleStellate(); }

    // Only the pointer's angle counts: a fraction from the start angle, 0 for an angle more than half a
    // turn ahead.
    void positionControl1KnobByVector(platform::Point vector) override;
    void positionControl2KnobByVector(platform::Point vector) override;

    // One subpath per bar, back to its own start without a close.
    void bezCreate() override;

    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // The spoke's conversions with bars in place of segments, and rotated rectangles or ovals.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // One rotated rectangle (or oval) per bar, of the bar's length and width; the corners are dropped.
    std::vector<platform::Ref<VLDGraphic>>
    chopSpokesToRotatedRectanglesWithClass(std::string_view className) const;
    // A closed square-cornered path per bar.
    std::vector<platform::Ref<VLDGraphic>> convertSpokesToPath() const override;
    // Four lines per bar.
    std::vector<platform::Ref<VLDGraphic>> chopSpokesToLines() const override;
    // A path of cubics only per bar, its corners as drawn.
    std::vector<platform::Ref<VLDGraphic>> chopSpokesToBezier() const override;

    // "Rect Width" as the fraction itself, "Rect Corner" shown ten times its fraction; a value that is no
    // number or infinite is refused.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;
    static const std::string& rectWidthParameterName();
    static const std::string& rectCornerParameterName();

    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int spokeControlCount() const override { return 2; }
    void loadStellateKindProperties(const platform::PlistValue& list) override;

private:
    // What a bar is built from: its inner and outer centre points, the unit vectors along (a) and across
    // (b) it, and the half-width, corner radius (already limited to half the length) and length.
    struct Bar {
        platform::Point p, q, a, b;
        double w, rho, length;
    };
    Bar barOfSpoke(std::int64_t i) const;
    // Appends one bar as drawn; with asCurves every straight piece is a cubic too.
    static void appendBar(platform::BezierPath& path, const Bar& bar, bool asCurves);
    // The fraction of the sector from the start angle to the direction of point, 0 past half a turn.
    double angleFractionOfPoint(platform::Point point) const;
    static std::span<const VLDStoredField<VLDRectSpoke>> storedFields();

    double c1Angle = 0.1;
    double c2Angle = 0.1;
};
