/*
 * Starts a smooth stagger star from its own numbers, set after the smooth free star's constructor
 * has run and so replacing that star's, and supplies the same-class instance and menu name.
 */
#include "shapes/parametric/VLDSmoothStaggerFreeStar.h"

#include "foundation/VLDLocalization.h"

VLDSmoothStaggerFreeStar::VLDSmoothStaggerFreeStar() {
    setControls(0.14432691, 0.886325359, -0.41267091, 0.429784358);
    setFreeStarFields(0.286771178, 0.531206608, 0.563144147, 0.813263178, 1.2265836);
}

platform::Ref<VLDGraphic> VLDSmoothStaggerFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDSmoothStaggerFreeStar>();
}

std::string VLDSmoothStaggerFreeStar::typeNameForMenu() {
    return localizedAppString("Smooth Stagger Star");
}
