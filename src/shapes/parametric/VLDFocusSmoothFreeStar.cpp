/*
 * Starts a smooth free star with focus fractions 0.5 and 0.25, and supplies its same-class factory
 * and menu name.
 */
#include "shapes/parametric/VLDFocusSmoothFreeStar.h"

#include "foundation/VLDLocalization.h"

VLDFocusSmoothFreeStar::VLDFocusSmoothFreeStar() {
    setFocusFractions(0.5, 0.25);
}

platform::Ref<VLDGraphic> VLDFocusSmoothFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDFocusSmoothFreeStar>();
}

std::string VLDFocusSmoothFreeStar::typeNameForMenu() {
    return localizedAppString("Focus Smooth Star");
}
