/*
 * Creates further gears of this same class and supplies the localized menu name that
 * graphicTypeNameForMenu passes on.
 */
#include "shapes/parametric/VLDStraightGearStellate.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDStraightGearStellate::makeGraphicOfSameClass() const {
    return platform::make<VLDStraightGearStellate>();
}

std::string VLDStraightGearStellate::typeNameForMenu() {
    return localizedAppString("Straight Gear");
}
