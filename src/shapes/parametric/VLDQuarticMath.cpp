/*
 * Computes the constants of the curve y = a(x - s)^4 + k for a rect of width w and height h, and
 * gives the whole quartic and its two halves their factories, menu names and mirror classes. One
 * loadParabolaVars serves all three classes, because halfCurveSide tells it which form to set up.
 * The plus and mirror halves name each other as mirror class.
 */
#include "shapes/parametric/VLDQuarticMath.h"

#include "foundation/VLDLocalization.h"

using platform::Ref;

void VLDQuarticMath::loadParabolaVars(ParabolaVars* vars, double w, double h) const {
    // With w = 2 and h = 2 a whole quartic gets a = 2 and k = -1, so x = 1 gives 1, which is w /
    // 2.
    const double h4 = h * h * h * h;
    const int side = halfCurveSide();
    // The whole quartic reaches the far edge half a height from its vertex, a half one a whole height.
    vars->a = side == 0 ? 16 * w / h4 : w / h4;
    vars->s = side * h / 2;
    vars->k = -w / 2;
}

Ref<VLDGraphic> VLDQuarticMath::makeGraphicOfSameClass() const {
    return platform::make<VLDQuarticMath>();
}

std::string VLDQuarticMath::typeNameForMenu() {
    return localizedAppString("Quartic");
}

Ref<VLDGraphic> VLDPlusQuarticMath::makeGraphicOfSameClass() const {
    return platform::make<VLDPlusQuarticMath>();
}

std::string VLDPlusQuarticMath::typeNameForMenu() {
    return localizedAppString("Plus Quartic");
}

std::string_view VLDPlusQuarticMath::mirrorClassMathRotRect() const {
    return VLDMirrorQuarticMath::kClassName;
}

Ref<VLDGraphic> VLDMirrorQuarticMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorQuarticMath>();
}

std::string VLDMirrorQuarticMath::typeNameForMenu() {
    return localizedAppString("Mirror Quartic");
}

std::string_view VLDMirrorQuarticMath::mirrorClassMathRotRect() const {
    return VLDPlusQuarticMath::kClassName;
}
