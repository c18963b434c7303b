/*
 * Provides the factory and menu name; the shape comes from the radius rectangle's chamfer option.
 */
#include "shapes/chart/VLDCutCornerRect.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDCutCornerRect::makeGraphicOfSameClass() const {
    return platform::make<VLDCutCornerRect>();
}

std::string VLDCutCornerRect::typeNameForMenu() {
    return localizedAppString("Cut Corner Rectangle");
}
