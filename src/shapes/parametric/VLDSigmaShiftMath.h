#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The base of the bell curves (Gaussian, Lorentzian) and of sin(x)/x: a curve of z = σ·(x + s·H/2)/(H/2)
// whose peak touches the long side u = -W/2 of the rect. Sigma σ sets how far out the rect's ends lie on
// the curve, shift s where along the rect the peak sits (-1 … 1). Two sigma handles stand on the middle
// line at the curve's half height, the shift handle on the peak; both drags rebuild with Undo.
class VLDSigmaShiftMath : public VLDMathRotRect {
public:
    static constexpr std::int64_t kRightSigmaKnob = 10;
    static constexpr std::int64_t kLeftSigmaKnob = 11;
    static constexpr std::int64_t kShiftKnob = 12;
    // A loaded sigma whose curve would take more pieces than this is lowered until it fits.
    static constexpr std::uint64_t kMostSigmaPieces = 20000;

    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;

    double sigmaShiftMathSigma() const { return sigma; }
    // A sigma that is no size or infinite is refused, as a stored one is; one whose curve would take more
    // than kMostSigmaPieces pieces is lowered until it fits.
    void setSigmaShiftMathSigma(double value);
    double sigmaShiftMathShift() const { return shift; }
    // Within -1 … 1; a shift that is no number is refused.
    void setSigmaShiftMathShift(double value);

    // The family: the curve's height over the rect's width as a share of W (0 at u = +W/2, 1 at the peak),
    // the width factor of its half-maximum, its piece count, its default sigma and the least gap of the
    // sigma handles as a share of H.
    virtual double sigmaCurveShare(double z) const = 0;
    virtual double fwhmCoef() const = 0;
    virtual std::uint64_t piecesForSigma(double value) const = 0;
    virtual double defaultSigma() const = 0;
    virtual double leastSigmaHandleGap() const = 0;
    // Half the width of the curve at half its height.
    double fullWidthHalfMax() const;

    double mathVariable2() const override { return shift; }
    void setMathVariable2(double value) override;
    std::optional<std::string> titleVariable1() const override;
    std::optional<std::string> titleVariable2() const override;

    void bezCreate() override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    std::uint64_t mostCubicSegments() const override { return kMostSigmaPieces; }

    // Handles, placed in the drawing.
    platform::Point peakLocalPoint() const;
    platform::Point shiftHandlePoint() const { return placedCurvePoint(peakLocalPoint()); }
    platform::Point shiftRefPoint() const { return pointForKnob(6); }
    platform::Point rightSigmaHandlePoint() const;
    platform::Point leftSigmaHandlePoint() const;
    platform::Ref<const platform::Color> sigmaShiftControlColor() const;

    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return VLDMathRotRect::nKnobs() + 3; }
    std::int64_t maxKnobIndex() const override { return kShiftKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A handle's drag is undone from the curve as it was: its clamps make the reverse drag inexact.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Rect generateSelectedBounds() const override;

    // The guide points of the base, then the peak (snap kind 1).
    std::int64_t guidelinePoints() const override { return VLDMathRotRect::guidelinePoints() + 1; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

    // The tape: the sigma handles and the shift handle are found after the knobs, before the curve.
    void tapePoint(TapeQuery& query) const override { curveTapePoint(query); }
    bool familyTapeHandle(TapeQuery& query) const override;

    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    VLDSigmaShiftMath(double initialSigma);
    // The largest sigma no greater than value whose curve takes at most kMostSigmaPieces pieces.
    double sigmaThatFits(double value) const;
    // The stored keys of the family's shift and sigma.
    virtual std::string_view shiftKey() const = 0;
    virtual std::string_view sigmaKey() const = 0;
    // A dragged sigma with Shift held, after rounding down to a half: the family may refuse what its
    // curve cannot take.
    virtual double roundedDraggedSigma(double value) const;
    void mirrorTwinParameters(VLDMathRotRect& twin) const override;

private:
    // The curve frame's value at x: the share of the family's curve across the width.
    double sigmaShiftValue(double x) const;
    platform::Point sigmaHandleLocalPoint(bool right) const;
    void dragSigmaHandle(bool right, platform::Point to, std::uint64_t modifierFlags);
    void dragShiftHandle(platform::Point to, std::uint64_t modifierFlags);

    double sigma;
    double shift = 0;
};
