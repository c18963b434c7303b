/*
 * Starts a free star with focus fractions 0.5 and 0.25, and supplies its same-class factory and
 * menu name.
 */
#include "shapes/parametric/VLDFocusFreeStar.h"

#include "foundation/VLDLocalization.h"

VLDFocusFreeStar::VLDFocusFreeStar() {
    setFocusFractions(0.5, 0.25);
}

platform::Ref<VLDGraphic> VLDFocusFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDFocusFreeStar>();
}

std::string VLDFocusFreeStar::typeNameForMenu() {
    return localizedAppString("Focus Free Star");
}
