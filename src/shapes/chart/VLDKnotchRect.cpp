/*
 * Supplies the notch rectangle's factory and menu name; the outline is left to the base class,
 * steered by cornerCut().
 */
#include "shapes/chart/VLDKnotchRect.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDKnotchRect::makeGraphicOfSameClass() const {
    return platform::make<VLDKnotchRect>();
}

std::string VLDKnotchRect::typeNameForMenu() {
    return localizedAppString("Notch Rectangle");
}
