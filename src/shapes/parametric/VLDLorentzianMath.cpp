/*
 * Replaces the Gaussian's bell function with 1 / (σz² + 1), along with the width and piece count
 * that depend on it.
 */
#include "shapes/parametric/VLDLorentzianMath.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

Ref<VLDGraphic> VLDLorentzianMath::makeGraphicOfSameClass() const {
    return platform::make<VLDLorentzianMath>();
}

std::string VLDLorentzianMath::typeNameForMenu() {
    return localizedAppString("Lorentzian");
}

double VLDLorentzianMath::sigmaCurveShare(double z) const {
    return 1 / (sigmaShiftMathSigma() * z * z + 1);
}

// The bell is at half height where σz² = 1; for σ = 4 that is z = ±0.5, a full width of 1.
double VLDLorentzianMath::fwhmCoef() const {
    return 2 / std::sqrt(sigmaShiftMathSigma());
}

std::uint64_t VLDLorentzianMath::piecesForSigma(double value) const {
    // σ = 4 gives 37 pieces.
    const double count = (value + 1.5) * (value + 1.5) + 7;
    return std::max<std::uint64_t>(9, static_cast<std::uint64_t>(std::clamp(count, 0.0, 1e18)));
}

double VLDLorentzianMath::roundedDraggedSigma(double value) const {
    return std::max(0.5, VLDGaussianMath::roundedDraggedSigma(value));
}
