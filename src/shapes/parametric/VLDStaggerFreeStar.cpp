/*
 * Sets the control numbers and star fields that a new stagger star starts from, and supplies its
 * same-class instance and menu name.
 */
#include "shapes/parametric/VLDStaggerFreeStar.h"

#include "foundation/VLDLocalization.h"

VLDStaggerFreeStar::VLDStaggerFreeStar() {
    setControls(1.0 / 12, 0.8, 1.0 / 6, 0.6);
    setFreeStarFields(5.0 / 6, 2.0 / 3, 0.6, 5.0 / 6, 0.8);
}

platform::Ref<VLDGraphic> VLDStaggerFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDStaggerFreeStar>();
}

std::string VLDStaggerFreeStar::typeNameForMenu() {
    return localizedAppString("Stagger Star");
}
