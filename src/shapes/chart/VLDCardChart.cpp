/*
 * Draws the card outline, places and drags its corner knob, and reports its snapping sides. These
 * methods take the size of the cut from cornerWithRect, so outline, knob and orientation segment
 * agree for the same rect.
 */
#include "shapes/chart/VLDCardChart.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

Ref<VLDGraphic> VLDCardChart::makeGraphicOfSameClass() const {
    return platform::make<VLDCardChart>();
}

std::string VLDCardChart::typeNameForMenu() {
    return localizedAppString("Card");
}

void VLDCardChart::bezCreateWithRect(const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const double c = cornerWithRect(rect);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    // Starts at the cut's upper end and finishes at its lower end, so the closing side is the cut
    // itself.
    outline->moveTo({x + c, y});
    outline->lineTo({x + w, y});
    outline->lineTo({x + w, y + h});
    outline->lineTo({x, y + h});
    outline->lineTo({x, y + c});
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

Point VLDCardChart::pointForPaperChartKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kCornerKnob)
        return r.origin;
    const double c = cornerWithRect(r);
    return {r.origin.x + c / 2, r.origin.y + c / 2};
}

void VLDCardChart::setCornerPaperChartFromPoint(Point p) {
    const Rect r = hiddenBounds();
    if (!(r.size.width > 0))
        return;
    // Undoes the knob's c / 2 offset and ignores p.y: 30 from the left edge of a card 200 wide and
    // 80 high gives 60 / 200 = 0.3. A point left of the card clamps to 0.
    const double stretch = 2 * std::min(r.size.height, p.x - r.origin.x);
    setCornerPaperChartFraction(std::clamp(stretch / r.size.width, 0.0, 1.0));
}

// Snapping

void VLDCardChart::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    // The 5 has to match the sides drawn in bezCreateWithRect, closing side included.
    pathSideSnappingLineAtIndex(index, 5, a, b);
}

bool VLDCardChart::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    // Any other index leaves a and b untouched.
    if (index != 0)
        return false;
    const Rect s = snappingBounds();
    const double c = cornerWithRect(s);
    *a = {s.origin.x + c, s.origin.y};
    *b = {s.origin.x, s.origin.y + c};
    return true;
}
