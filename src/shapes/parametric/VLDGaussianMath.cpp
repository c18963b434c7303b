#include "shapes/parametric/VLDGaussianMath.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// 2·√(2 ln 2): the Gaussian's full width at half its height, in sigmas.
constexpr double kGaussianFwhm = 2.3548200450309493;

} // namespace

Ref<VLDGraphic> VLDGaussianMath::makeGraphicOfSameClass() const {
    return platform::make<VLDGaussianMath>();
}

std::string VLDGaussianMath::typeNameForMenu() {
    return localizedAppString("Gaussian") + ":";
}

void VLDGaussianMath::setMathVariable1(double value) {
    setSigmaShiftMathSigma(std::clamp(value, 0.1, 20.0));
}

double VLDGaussianMath::sigmaCurveShare(double z) const {
    return std::exp(-z * z / 2);
}

double VLDGaussianMath::fwhmCoef() const {
    return kGaussianFwhm;
}

std::uint64_t VLDGaussianMath::piecesForSigma(double value) const {
    return std::max<std::uint64_t>(9, static_cast<std::uint64_t>(std::clamp(3 * value, 0.0, 1e18)));
}

Point VLDGaussianMath::tapeMarkCenterLineStart() const {
    const double along = sigmaShiftMathShift() / 2 + 0.5;
    return pointForKnob(6) + (pointForKnob(1) - pointForKnob(6)) * along;
}

Point VLDGaussianMath::tapeMarkCenterLineEnd() const {
    const double along = sigmaShiftMathShift() / 2 + 0.5;
    return pointForKnob(8) + (pointForKnob(3) - pointForKnob(8)) * along;
}

double VLDGaussianMath::referenceBaseWidth() const {
    return platform::length(leftSigmaHandlePoint() - rightSigmaHandlePoint()) / 2;
}

Point VLDGaussianMath::snappingPointAtIndex(std::size_t index) const {
    switch (index) {
    case 1:
        return endsMathSnappingPointAtIndex(1);
    case 2:
        return shiftHandlePoint();
    case 3:
        return leftSigmaHandlePoint();
    case 4:
        return rightSigmaHandlePoint();
    default:
        return endsMathSnappingPointAtIndex(0);
    }
}
