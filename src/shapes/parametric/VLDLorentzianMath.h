#pragma once

#include "shapes/parametric/VLDGaussianMath.h"

#include <cstdint>
#include <string>
#include <string_view>

// The Lorentzian bell 1/(1 + σz²), with the Gaussian's parameters and handles; its piece count follows
// sigma, so the drawer offers none to type.
class VLDLorentzianMath : public VLDGaussianMath {
public:
    static constexpr std::string_view kClassName = "VLDLorentzianMath";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    double sigmaCurveShare(double z) const override;
    double fwhmCoef() const override;
    std::uint64_t piecesForSigma(double value) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A sigma that would round down to 0 keeps a half: at 0 the handles stand at infinity.
    double roundedDraggedSigma(double value) const override;
};
