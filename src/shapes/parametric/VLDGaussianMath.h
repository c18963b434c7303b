#pragma once

#include "shapes/parametric/VLDSigmaShiftMath.h"

#include <cstdint>
#include <string>
#include <string_view>

// The Gaussian bell e^(-z²/2) filling its rotated rect.
class VLDGaussianMath : public VLDSigmaShiftMath {
public:
    static constexpr std::string_view kClassName = "VLDGaussianMath";
    static constexpr double kDefaultSigma = 3;

    VLDGaussianMath() : VLDSigmaShiftMath(kDefaultSigma) {}
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    double sigmaMaxGaussianMath() const { return sigmaShiftMathSigma(); }
    void setSigmaMaxGaussianMath(double value) { setSigmaShiftMathSigma(value); }
    double shiftGaussianMath() const { return sigmaShiftMathShift(); }
    void setShiftGaussianMath(double value) { setSigmaShiftMathShift(value); }

    // Sigma typed into the drawer is limited to 0.1 … 20.
    double mathVariable1() const override { return sigmaMaxGaussianMath(); }
    void setMathVariable1(double value) override;

    double sigmaCurveShare(double z) const override;
    double fwhmCoef() const override;
    std::uint64_t piecesForSigma(double value) const override;
    double defaultSigma() const override { return kDefaultSigma; }
    double leastSigmaHandleGap() const override { return 0.025; }

    // The tape measures from the side the tails approach, across the rect through the peak, in halves of
    // the sigma handles' gap.
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }
    platform::Point tapeMarkCenterLineStart() const override;
    platform::Point tapeMarkCenterLineEnd() const override;
    double referenceBaseWidth() const override;

    // The first end, the last end, the peak, the left and the right sigma handle.
    std::size_t nSnappingPoints() const override { return 5; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    std::string_view shiftKey() const override { return "ShiftGaussianMath"; }
    std::string_view sigmaKey() const override { return "SigmaMaxGaussianMath"; }
};
