/*
 * Builds the hexagon's closed outline from a rect and supplies its four slanted sides as
 * orientation segments. The outline and the segments share proportions but no code, so a corner
 * moved in bezCreateWithRect has to be moved in kSides as well.
 */
#include "shapes/chart/VLDHexagonChart.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

Ref<VLDGraphic> VLDHexagonChart::makeGraphicOfSameClass() const {
    return platform::make<VLDHexagonChart>();
}

std::string VLDHexagonChart::typeNameForMenu() {
    return localizedAppString("Hexagon");
}

void VLDHexagonChart::bezCreateWithRect(const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({x + w / 4, y});
    outline->lineTo({x + 3 * w / 4, y});
    outline->lineTo({x + w, y + h / 2});
    outline->lineTo({x + 3 * w / 4, y + h});
    outline->lineTo({x + w / 4, y + h});
    outline->lineTo({x, y + h / 2});
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// Each row of kSides holds a start and an end as fractions of the snapping bounds: with bounds of
// 200 by 100 at the origin, index 0 gives (150, 0) to (200, 50). An index above 3 returns false
// and leaves a and b untouched.
bool VLDHexagonChart::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index > 3)
        return false;
    const Rect s = snappingBounds();
    const auto at = [&s](double u, double v) {
        return Point{s.origin.x + u * s.size.width, s.origin.y + v * s.size.height};
    };
    // The slanted sides, right pair first.
    static constexpr double kSides[4][4] = {
        {0.75, 0, 1, 0.5}, {1, 0.5, 0.75, 1}, {0.25, 1, 0, 0.5}, {0, 0.5, 0.25, 0}};
    const double* side = kSides[index];
    *a = at(side[0], side[1]);
    *b = at(side[2], side[3]);
    return true;
}
