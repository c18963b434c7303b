#include "shapes/parametric/VLDDualRadiusEPoly.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDDualRadiusEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDDualRadiusEPoly>();
}

std::string VLDDualRadiusEPoly::typeNameForMenu() {
    return localizedAppString("Dual Radius Equilateral Polygon");
}

std::int64_t VLDDualRadiusEPoly::allowedNSidesForRequestedNSides(std::int64_t requested) const {
    if (requested >= 4)
        return requested % 2 == 0 ? requested : sidesStellate();
    return requested == 3 ? 3 : sidesStellate();
}

std::int64_t VLDDualRadiusEPoly::stepNSidesStellate(std::int64_t step) const {
    const std::int64_t n = sidesStellate();
    if (step > 0)
        return n == 3 ? 4 : n + 2;
    return n == 4 ? 3 : n - 2;
}
