#pragma once

#include "shapes/parametric/VLDMathKneeCurve.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The exponential curve f(x) = A e^(k(x - x0)) + C from one corner of its rect to the opposite one: flat
// along one side, then bending sharply into the next. The knee is the asymptote's shift C as a share of
// the width; near 0.5 the bend is sharp, up to 1.1 gentle. The mirror twin runs the values the other way
// across the width.
class VLDExponentMath : public VLDMathKneeCurve {
public:
    static constexpr std::string_view kClassName = "VLDExponentMath";

    // The record the path is built from: A, x0, C, k and whether the values are negated.
    struct ExpVars {
        double a = 0;
        double x0 = 0;
        double c = 0;
        double k = 0;
        bool mirror = false;
    };

    VLDExponentMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;
    std::string_view mirrorClassMathRotRect() const override;
    virtual bool mirrorExp() const { return false; }

    // The knee, stored clamped into [minYShift, maxYShift]; the path is not rebuilt.
    virtual double minYShift() const { return 0.5001; }
    virtual double maxYShift() const { return 1.1; }
    double yShiftExpMath() const { return knee; }
    void setYShiftExpMath(double value);
    double mathVariable1() const override { return knee; }
    void setMathVariable1(double value) override { setYShiftExpMath(value); }
    std::optional<std::string> titleVariable1() const override;
    bool acceptsCubicSegmentsInput() const override { return true; }

    void loadExpVars(ExpVars* vars, double w, double h) const;
    static double exponentialValue(double x, const ExpVars& vars);
    static double exponentialSlope(double x, const ExpVars& vars);
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // The knee handle slides on the centre line from the centre (smallest knee) towards the middle of
    // knob 2's edge; a drag reaches at most 0.95 of the way.
    virtual platform::Point yShiftHandlePoint() const;
    virtual platform::Point yShiftCurveIntersectPoint() const;
    virtual void resizeWithYShiftKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    platform::Point kneeHandlePoint() const override { return yShiftHandlePoint(); }
    void dragKneeHandleTo(platform::Point point, std::uint64_t modifierFlags) override;
    platform::Point kneeCurvePoint() const override { return yShiftCurveIntersectPoint(); }
    platform::Point kneeTrackEnd() const override { return pointForKnob(2); }
    double kneeTapeValue() const override { return knee / 2; }

    // Mirrors hand back the twin drawn centred where this curve was.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // "yShiftExpMath" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDExponentMath>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The knee handle's distance from the centre along the centre line.
    double yShiftHandleDistance() const;

private:
    double knee = 0.55;
};

// The exponential mirrored across the width: from knob 3 to knob 6.
class VLDMirrorExponentMath : public VLDExponentMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorExponentMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override { return VLDExponentMath::kClassName; }
    bool mirrorExp() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
