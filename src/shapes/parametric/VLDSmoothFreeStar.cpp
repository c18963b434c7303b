/*
 * Sets the four control numbers and five star fields that a new smooth free star starts with, and
 * supplies its same-class instance and menu name.
 */
#include "shapes/parametric/VLDSmoothFreeStar.h"

#include "foundation/VLDLocalization.h"

VLDSmoothFreeStar::VLDSmoothFreeStar() {
    setControls(0.137145072, 1.03243327, 0.117254242, 0.49543193);
    setFreeStarFields(0.5, 0.851722896, 0.53151387, 0.849576294, 0.974738896);
}

platform::Ref<VLDGraphic> VLDSmoothFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDSmoothFreeStar>();
}

std::string VLDSmoothFreeStar::typeNameForMenu() {
    return localizedAppString("Smooth Free Star");
}
