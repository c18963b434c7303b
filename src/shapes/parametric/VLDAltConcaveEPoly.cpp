/*
 * Makes a fresh, default-built graphic of this class and supplies its localized menu name,
 * "Concave Gear".
 */
#include "shapes/parametric/VLDAltConcaveEPoly.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDAltConcaveEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDAltConcaveEPoly>();
}

std::string VLDAltConcaveEPoly::typeNameForMenu() {
    return localizedAppString("Concave Gear");
}
