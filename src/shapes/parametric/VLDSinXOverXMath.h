#pragma once

#include "shapes/parametric/VLDSigmaShiftMath.h"

#include <cstdint>
#include <string>
#include <string_view>

// sin(z)/z filling its rotated rect: the main lobe touches the long side u = -W/2, the level where the
// curve is -2/(3π) the other; the zero level lies at u = 0.32495·W. Edited as the Gaussian.
class VLDSinXOverXMath : public VLDSigmaShiftMath {
public:
    static constexpr std::string_view kClassName = "VLDSinXOverXMath";
    static constexpr double kDefaultSigma = 10;
    // sinc at 3π/2 in size: the curve's lowest level, and its zero level's share of the width.
    static constexpr double kSincLowest = 0.2122065907891938;
    static constexpr double kZeroLevelShare = kSincLowest / (1 + kSincLowest);

    VLDSinXOverXMath() : VLDSigmaShiftMath(kDefaultSigma) {}
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    double sigmaMaxSinXOverXMath() const { return sigmaShiftMathSigma(); }
    void setSigmaMaxSinXOverXMath(double value) { setSigmaShiftMathSigma(value); }
    double shiftSinXOverXMath() const { return sigmaShiftMathShift(); }
    void setShiftSinXOverXMath(double value) { setSigmaShiftMathShift(value); }

    // sin(z)/z, through its series near 0.
    static double sinc(double z);
    // Sigma typed into the drawer is kept as typed while it is a size; the stored form bounds the rest.
    double mathVariable1() const override { return sigmaMaxSinXOverXMath(); }
    void setMathVariable1(double value) override;
    // Sigma, and the shift with it, in "###0.0".
    const platform::NumberFormatter& variable1Formatter() const override;

    double sigmaCurveShare(double z) const override;
    double fwhmCoef() const override { return 8; }
    std::uint64_t piecesForSigma(double value) const override;
    double defaultSigma() const override { return kDefaultSigma; }
    double leastSigmaHandleGap() const override { return 0.01; }

    // The main peak, the zero level's point across from it, and the zero level's two ends.
    std::size_t nSnappingPoints() const override { return 4; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    // The tape measures a curve point's distance from the zero level.
    platform::Point tapeMarkBaseLineStart() const override;
    platform::Point tapeMarkBaseLineEnd() const override;
    void curveTapeMeasure(TapeQuery& query, platform::Point tested) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    std::string_view shiftKey() const override { return "ShiftSinXOverXMath"; }
    std::string_view sigmaKey() const override { return "SigmaMaxSinXOverXMath"; }
};
