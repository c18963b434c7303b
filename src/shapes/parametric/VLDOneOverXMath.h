#pragma once

#include "shapes/parametric/VLDMathKneeCurve.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A branch of the hyperbola y = k/x fitted corner to corner into its rect. The knee c is the distance,
// along the height, from the curve's steep end to the asymptote: small is a sharp bend, large a gentle
// curve. Its handle moves on a track inside the rect, with a line to the hyperbola's own knee.
class VLDOneOverXMath : public VLDMathKneeCurve {
public:
    static constexpr std::string_view kClassName = "VLDOneOverXMath";

    struct OneOverXVars {
        double k = 0;
        double offset = 0; // -k / (c + H)
        double h = 0;
        double c = 0;
        double w = 0;
        bool mirror = false;
    };

    VLDOneOverXMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;
    std::string_view mirrorClassMathRotRect() const override;
    virtual bool mirrorOneOverX() const { return true; }

    static double minControlOneOverX() { return 0.01; }
    static double maxControlOneOverX() { return 90; }
    static double marginControlOneOverX() { return 0.125; }
    double x0OneOverX() const { return knee; }
    void setX0OneOverX(double value) { knee = value; }
    double mathVariable1() const override { return knee; }
    void setMathVariable1(double value) override;
    std::optional<std::string> titleVariable1() const override;

    void loadOneOverXVars(OneOverXVars* vars, double w, double h) const;
    static double oneOverXValue(double x, const OneOverXVars& vars);
    static double oneOverXSlope(double x, const OneOverXVars& vars);
    // The number of pieces follows the knee: more for a sharper bend.
    static std::uint64_t cubicSegmentsForKnee(double knee);
    void bezCreate() override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    platform::Point x0HandlePointWithX0(double value) const;
    // The hyperbola's knee: where the curve's value over its denominator equals the denominator.
    platform::Point controlRefCurveIntersectPoint() const;
    platform::Point kneeHandlePoint() const override { return x0HandlePointWithX0(knee); }
    void dragKneeHandleTo(platform::Point point, std::uint64_t modifierFlags) override;
    platform::Point kneeCurvePoint() const override { return controlRefCurveIntersectPoint(); }
    platform::Point kneeTrackStart() const override { return x0HandlePointWithX0(minControlOneOverX()); }
    platform::Point kneeTrackEnd() const override { return x0HandlePointWithX0(maxControlOneOverX()); }
    double kneeTapeValue() const override { return knee / 2; }

    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return heightMirrorFlipWithFlipSpec(flipSpec);
    }

    // "X_naught" besides the curve's keys; a stored knee is brought into the knee's range.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDOneOverXMath>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    double knee = 4.0;
};

class VLDMirrorOneOverXMath : public VLDOneOverXMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorOneOverXMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override { return VLDOneOverXMath::kClassName; }
    bool mirrorOneOverX() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
