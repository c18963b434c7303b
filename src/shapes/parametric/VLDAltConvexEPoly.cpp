/*
 * Makes a fresh, default-built graphic of this class and supplies its localized menu name.
 */
#include "shapes/parametric/VLDAltConvexEPoly.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDAltConvexEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDAltConvexEPoly>();
}

std::string VLDAltConvexEPoly::typeNameForMenu() {
    return localizedAppString("Convex Gear");
}
