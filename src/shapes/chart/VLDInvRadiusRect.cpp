/*
 * Draws the inverted radius rectangle through the inherited drawInvertedRadiusRect, then records
 * the same rect as the valid defining rect, as the other outline builders do.
 */
#include "shapes/chart/VLDInvRadiusRect.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDInvRadiusRect::makeGraphicOfSameClass() const {
    return platform::make<VLDInvRadiusRect>();
}

std::string VLDInvRadiusRect::typeNameForMenu() {
    return localizedAppString("Inverted Radius Rectangle");
}

void VLDInvRadiusRect::bezCreateWithRect(const platform::Rect& rect) {
    drawInvertedRadiusRect(rect);
    setValidDefiningRect(rect);
}
