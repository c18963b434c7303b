/*
 * Supplies the outward-arched polygon's new instance, its menu name and its selection bounds.
 */
#include "shapes/parametric/VLDConvexEPoly.h"

#include "foundation/VLDLocalization.h"

platform::Ref<VLDGraphic> VLDConvexEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDConvexEPoly>();
}

std::string VLDConvexEPoly::typeNameForMenu() {
    return localizedAppString("Convex Equilateral Polygon");
}

platform::Rect VLDConvexEPoly::generateSelectedBounds() const {
    const platform::Rect rect = visibleBounds();
    // Stored before returning, so the cache holds the same rect as the caller gets.
    cacheSelectedBounds(rect);
    return rect;
}
