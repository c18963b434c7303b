/*
 * Gives the smooth free polygon its starting control numbers, a fresh instance of its own class
 * and a localized menu name.
 */
#include "shapes/parametric/VLDSmoothFreeEPoly.h"

#include "foundation/VLDLocalization.h"

VLDSmoothFreeEPoly::VLDSmoothFreeEPoly() {
    setControls(0.5, 0.8, 0.582537, 1.39870524);
}

platform::Ref<VLDGraphic> VLDSmoothFreeEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDSmoothFreeEPoly>();
}

std::string VLDSmoothFreeEPoly::typeNameForMenu() {
    return localizedAppString("Smooth Equilateral Polygon");
}
