/*
 * Derives a rhombus afresh from whatever rect bezCreateWithRect receives and stores that rect with
 * it. Hit tests and figure output go to inherited outline and polygon code.
 */
#include "shapes/VLDDiamond.h"

#include "attributes/VLDLock.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

VLDDiamond::VLDDiamond() {
    // A diamond is drawn about its centre, so it resizes about it too.
    if (const Ref<const VLDLock>& lock = vldLock(); lock && !lock->centerLock()) {
        // The lock in hand is const, so the flag is set on a mutable copy, and a lock made from
        // that copy is installed.
        const Ref<VLDMutableLock> centred = VLDMutableLock::withLock(*lock);
        centred->setCenterLock(true);
        setVLDLock(VLDLock::withLock(*centred));
    }
}

Ref<VLDGraphic> VLDDiamond::makeGraphicOfSameClass() const {
    return platform::make<VLDDiamond>();
}

std::string VLDDiamond::typeNameForMenu() {
    return localizedAppString("Diamond");
}

void VLDDiamond::bezCreateWithRect(const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const Ref<BezierPath> outline = BezierPath::path();
    // A rect at (0, 0) sized 10 by 6 gives (5, 0), (10, 3), (5, 6) and (0, 3).
    outline->moveTo({x + w / 2, y});
    outline->lineTo({x + w, y + h / 2});
    outline->lineTo({x + w / 2, y + h});
    outline->lineTo({x, y + h / 2});
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

bool VLDDiamond::graphicHitPoint(Point point, double tolerance) const {
    return outlineHitPoint(point, tolerance);
}

VLDOutlineFigure VLDDiamond::outlineFigure() const {
    return polygonFigure();
}
