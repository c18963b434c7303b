/*
 * Supplies the new instance and the menu name of the inward-arched polygon; the drawing is
 * inherited.
 */
#include "shapes/parametric/VLDConcaveEPoly.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDConcaveEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDConcaveEPoly>();
}

std::string VLDConcaveEPoly::typeNameForMenu() {
    return localizedAppString("Concave Equilateral Polygon");
}
