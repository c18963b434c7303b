#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A steeply growing function f(t) drawn over an argument interval [X Min, X Max] and stretched so that
// it fills its rotated rectangle: the interval spans the height, the values at its ends the width. Two
// knobs on the height axis, 10 for X Min and 11 for X Max, choose which stretch of f is shown. Members
// give f, the limit bounds and their mirror twin; a mirror twin draws its values the other way across
// the width.
class VLDAsymtotic : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDAsymtotic";
    static constexpr std::int64_t kLeftLimitKnob = 10;
    static constexpr std::int64_t kRightLimitKnob = 11;

    // The values one path build works from, in the order of their slots.
    struct AsymptoticVars {
        double xMax = 0;
        double xMin = 0;
        double width = 0;
        double height = 0;
        // The function values drawn at the +W/2 and the -W/2 side.
        double topValue = 0;
        double bottomValue = 0;
    };

    VLDAsymtotic();
    std::string_view className() const override { return kClassName; }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;

    // X Min and X Max, stored as given: no clamp, no rebuild.
    double leftLimitAsmytotic() const { return leftLimit; }
    void setLeftLimitAsmytotic(double value) { leftLimit = value; }
    double rightLimitAsmytotic() const { return rightLimit; }
    void setRightLimitAsmytotic(double value) { rightLimit = value; }

    // The function, and whether this member draws its values the other way across the width.
    virtual double asymptoticFunction(double t) const = 0;
    virtual bool mirroredAsymptotic() const { return false; }
    virtual double maxAsymtoticLimit() const { return 3; }
    double minAsymtoticLimit() const { return 0; }
    virtual double quantUnitAsymtotic() const { return 4; }
    double limitControlRangeAsymtoticMath() const;
    virtual void loadAsymtoticVars(AsymptoticVars* vars) const;
    // The curve frame's abscissa (-H/2 to H/2) to f's argument, and f's value to the frame's y.
    static double asymptoticArgument(const AsymptoticVars& vars, double x);
    static double asymptoticValue(const AsymptoticVars& vars, double f);

    // The details drawer: X Min and X Max, kept 0.1 apart from 0 together.
    double mathVariable1() const override { return leftLimit; }
    void setMathVariable1(double value) override;
    std::optional<std::string> titleVariable1() const override;
    double mathVariable2() const override { return rightLimit; }
    void setMathVariable2(double value) override;
    std::optional<std::string> titleVariable2() const override;
    bool acceptsCubicSegmentsInput() const override { return true; }

    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // The limit knobs: a limit at its largest magnitude sits on the edge, 0 lies 0.45 H inside.
    std::int64_t nKnobs() const override { return VLDMathRotRect::nKnobs() + 2; }
    std::uint64_t knobMask() const override {
        return VLDMathRotRect::knobMask() | (std::uint64_t(1) << kLeftLimitKnob) |
               (std::uint64_t(1) << kRightLimitKnob);
    }
    std::int64_t maxKnobIndex() const override { return kRightLimitKnob; }
    double refDistanceAsymtotic() const { return 0.45 * heightRotatedRect(); }
    platform::Point rightLimitRefPoint() const;
    platform::Point rightLimitHandlePoint() const;
    platform::Point leftLimitRefPoint() const;
    platform::Point leftLimitHandlePoint() const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeWithLimitKnobByVector(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags);

    // The tape measures a curve point's height above the bottom-value edge, knob 3 to knob 8, and reads
    // out the limits at their knobs.
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }
    void tapePoint(TapeQuery& query) const override;

    // "LeftLimitAsymtotic" and "RightLimitAsymtotic" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDAsymtotic>> storedFields();

protected:
    static std::string localizedAsymptoticName(std::string_view name);
    // The twin's flip with the drawn curve moved back to where this one was.
    platform::Ref<VLDGraphic> centeredAsymptoticFlip(std::int32_t flipSpec);
    // A point of the rect's own frame placed in the drawing.
    platform::Point asymptoticPlacedPoint(platform::Point local) const;

private:
    double leftLimit = -3;
    double rightLimit = 3;
};
