/*
 * Supplies only the same-class factory and the menu name; the focus handling is inherited from the
 * focus gear.
 */
#include "shapes/parametric/VLDFocusStraightGearStellate.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDFocusStraightGearStellate::makeGraphicOfSameClass() const {
    return platform::make<VLDFocusStraightGearStellate>();
}

std::string VLDFocusStraightGearStellate::typeNameForMenu() {
    return localizedAppString("Focus Straight Gear");
}
