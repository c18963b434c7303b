/*
 * Gives the rounded rectangle its inverted corners: the outline comes from the inherited
 * drawInvertedRadiusRect, and the rect it was drawn for is then recorded as the defining rect.
 */
#include "shapes/chart/VLDInvRoundedRect.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDInvRoundedRect::makeGraphicOfSameClass() const {
    return platform::make<VLDInvRoundedRect>();
}

std::string VLDInvRoundedRect::typeNameForMenu() {
    return localizedAppString("Inverted Rounded Rectangle");
}

void VLDInvRoundedRect::bezCreateWithRect(const platform::Rect& rect) {
    drawInvertedRadiusRect(rect);
    setValidDefiningRect(rect);
}
