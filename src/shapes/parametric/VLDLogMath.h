#pragma once

#include "shapes/parametric/VLDMathKneeCurve.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// An undistorted graph of the natural logarithm fitted corner to corner into its rect. The knee K is the
// logarithm's argument at the curve's steep end; the domain's other end X is solved so that, with the
// same scale on both axes, the graph spans the height and the width exactly. The mirror twin has its
// steep end at the other end of the height.
class VLDLogMath : public VLDMathKneeCurve {
public:
    static constexpr std::string_view kClassName = "VLDLogMath";
    // The knee's widest range: typed knees stay within [kLeastTypedKnee, kMostKnee].
    static constexpr double kLeastKnee = 0.001;
    static constexpr double kLeastTypedKnee = 0.01;
    static constexpr double kMostKnee = 10;

    // The record the path is built from.
    struct LogVars {
        double k = 0;
        double m = 0;
        double c0 = 0;
        bool mirror = false;
        double h = 0;
    };

    VLDLogMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;
    std::string_view mirrorClassMathRotRect() const override;
    // Whether x runs the other way: the steep end at x = +H/2.
    virtual bool mirrorLog() const { return true; }

    double xShiftLogMath() const { return knee; }
    void setXShiftLogMath(double value) { knee = value; }
    double mathVariable1() const override { return knee; }
    void setMathVariable1(double value) override;
    std::optional<std::string> titleVariable1() const override;
    bool acceptsCubicSegmentsInput() const override { return true; }

    double minXShift() const { return kLeastKnee; }
    double maxXShift() const;
    // Below these sizes the curve is drawn as the straight diagonal.
    double minWidthAllowed() const;
    double minHeightAllowed() const;
    // The end of the logarithm's domain for a rect of width w and height h: the X > K where
    // (X - K) / (ln X - ln K) = h / w; 1 when none was reached.
    double xForWidth(double w, double h) const;
    void loadLogVars(LogVars* vars, double w, double h) const;
    static double logValue(double x, const LogVars& vars);
    static double logSlope(double x, const LogVars& vars);

    // A knee at or above the rect's largest is brought under it before the path is built.
    void bezCreate() override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    platform::Point xShiftHandlePoint() const;
    platform::Point xShiftCurveIntersectPoint() const;
    platform::Point controlLineEndPoint() const { return pointForKnob(mirrorLog() ? 2 : 7); }
    platform::Point kneeHandlePoint() const override { return xShiftHandlePoint(); }
    void dragKneeHandleTo(platform::Point point, std::uint64_t modifierFlags) override;
    platform::Point kneeCurvePoint() const override { return xShiftCurveIntersectPoint(); }
    platform::Point kneeTrackEnd() const override { return controlLineEndPoint(); }
    double kneeTapeValue() const override { return knee / 2; }

    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return heightMirrorFlipWithFlipSpec(flipSpec);
    }

    // "xShiftLogMath" besides the curve's keys; a stored knee is brought into the knee's range.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDLogMath>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The knee the path uses: the stored one, under the rect's largest.
    double drawnKnee() const;

private:
    double knee = 0.5;
};

class VLDMirrorLogMath : public VLDLogMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorLogMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override { return VLDLogMath::kClassName; }
    bool mirrorLog() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
