/*
 * Builds a rectangle with one side replaced by a wave, and answers bounds and snapping queries
 * about it. Drawing goes from the rect to the outline: the torn side picks the corners and wave
 * controls, and setTearOutline installs them with the rect. Reading goes the other way: without a
 * valid defining rect, generateHiddenBounds solves for it from the outline's points. Snapping
 * starts from the hidden bounds, so these must be the full rect, tear strip included.
 */
#include "shapes/chart/VLDTearOff.h"

#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The rect's numbers with the tear's depth and control shift.
struct TearRect {
    // Order matters: members are initialised as declared, and s is computed from tw. A 200 by 100
    // rect gives tw = 150 * 0.08569 = 12.85 and s = 45.0.
    double x, y, w, h, tw, s;
    explicit TearRect(const Rect& r)
        : x(r.origin.x), y(r.origin.y), w(r.size.width), h(r.size.height),
          tw(VLDTearOff::tearWidthForRect(r)), s(VLDTearOff::controlShiftForTearWidth(tw)) {}
};

} // namespace

// The four outlines run clockwise on screen and leave the last straight edge to the closing
// segment. The wave's controls sit at thirds of the torn side, one s inward and one s outward. The
// curve reaches only about 0.289 s from its baseline, or 1.01 tw, which is why it just passes the
// rect's edge.
void VLDTearOff::bezCreateWithRect(const Rect& rect) {
    const TearRect t(rect);
    switch (tornSide()) {
    case TearSide::bottom:
        // For a 200 by 100 rect at the origin the wave runs from (200, 87.15) to (0, 87.15), with
        // controls (133.3, 42.1) and (66.7, 132.1).
        setTearOutline(rect, {{t.x, t.y}, {t.x + t.w, t.y}, {t.x + t.w, t.y + t.h - t.tw}},
                       {t.x + 2 * t.w / 3, t.y + t.h - t.tw - t.s}, {t.x + t.w / 3, t.y + t.h - t.tw + t.s},
                       {t.x, t.y + t.h - t.tw}, {});
        break;
    case TearSide::top:
        setTearOutline(rect, {{t.x + t.w, t.y + t.h}, {t.x, t.y + t.h}, {t.x, t.y + t.tw}},
                       {t.x + t.w / 3, t.y + t.tw + t.s}, {t.x + 2 * t.w / 3, t.y + t.tw - t.s},
                       {t.x + t.w, t.y + t.tw}, {});
        break;
    case TearSide::left:
        setTearOutline(rect, {{t.x + t.w, t.y}, {t.x + t.w, t.y + t.h}, {t.x + t.tw, t.y + t.h}},
                       {t.x + t.tw - t.s, t.y + 2 * t.h / 3}, {t.x + t.tw + t.s, t.y + t.h / 3},
                       {t.x + t.tw, t.y}, {});
        break;
    case TearSide::right:
        // The wave comes second here, not last, so the bottom left corner has to follow it as an
        // extra line.
        setTearOutline(rect, {{t.x, t.y}, {t.x + t.w - t.tw, t.y}}, {t.x + t.w - t.tw - t.s, t.y + t.h / 3},
                       {t.x + t.w - t.tw + t.s, t.y + 2 * t.h / 3}, {t.x + t.w - t.tw, t.y + t.h},
                       {{t.x, t.y + t.h}});
        break;
    }
}

// The depth is worked out again from the bounds, so bounds already lacking the strip would lose it
// twice. A 200 by 100 rect torn at the bottom leaves 200 by 87.15.
Rect VLDTearOff::snappingPointRect() const {
    const TearRect t(hiddenBounds());
    switch (tornSide()) {
    case TearSide::bottom:
        return platform::makeRect(t.x, t.y, t.w, t.h - t.tw);
    case TearSide::top:
        return platform::makeRect(t.x, t.y + t.tw, t.w, t.h - t.tw);
    case TearSide::left:
        return platform::makeRect(t.x + t.tw, t.y, t.w - t.tw, t.h);
    case TearSide::right:
        return platform::makeRect(t.x, t.y, t.w - t.tw, t.h);
    }
    return hiddenBounds();
}

void VLDTearOff::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    // The three straight sides, in the order each torn side has always listed them.
    using Sides = std::array<TearSide, 3>;
    Sides order{};
    switch (tornSide()) {
    case TearSide::bottom:
        order = {TearSide::top, TearSide::right, TearSide::left};
        break;
    case TearSide::top:
        order = {TearSide::right, TearSide::bottom, TearSide::left};
        break;
    case TearSide::left:
        order = {TearSide::top, TearSide::right, TearSide::bottom};
        break;
    case TearSide::right:
        order = {TearSide::top, TearSide::bottom, TearSide::left};
        break;
    }
    // The remainder keeps any index inside the array: 3 gives the first side again.
    rectSide(order[index % 3], a, b);
}

// Both pointers are written unchecked and must not be null. Ends are corners of the full rect, so
// a side next to the tear is given past the point where the wave begins.
void VLDTearOff::rectSide(TearSide side, Point* a, Point* b) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (side) {
    case TearSide::top:
        *a = {x, y};
        *b = {x + w, y};
        break;
    case TearSide::right:
        *a = {x + w, y};
        *b = {x + w, y + h};
        break;
    case TearSide::bottom:
        *a = {x + w, y + h};
        *b = {x, y + h};
        break;
    case TearSide::left:
        *a = {x, y + h};
        *b = {x, y};
        break;
    }
}

// The list before the wave needs at least one point, since its first is the move; the list after
// may be empty.
void VLDTearOff::setTearOutline(const Rect& rect, const std::vector<Point>& before, Point c1, Point c2,
                                Point end, const std::vector<Point>& after) {
    const platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(before.front());
    for (std::size_t i = 1; i < before.size(); ++i)
        outline->lineTo(before[i]);
    outline->curveTo(end, c1, c2);
    for (const Point p : after)
        outline->lineTo(p);
    setClosedOutline(outline);
    // The rect is recorded as given, because the outline's corners stop tw short of it on the torn
    // side.
    setValidDefiningRect(rect);
}

Rect VLDTearOff::generateHiddenBounds() const {
    const platform::Ref<platform::BezierPath> outline = bezPath();
    // A move, the wave and two lines make four elements; with fewer there is no tear to solve
    // from.
    if (definingRectValid() || !outline || outline->elementCount() < 4)
        return VLDRectGraphic::generateHiddenBounds();
    // The box of the element ends is the rect less the tear strip, whose depth tw = k (w + h) follows
    // from the rect itself: the side across the tear is solved for.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < outline->elementCount(); ++i) {
        // A close element brings no end point of its own, so it is left out of the box.
        if (outline->elementAt(i) == platform::PathElement::closePath)
            continue;
        const Point p = pointAtBezierIndex(*outline, i);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const double k = kTearWidthShare / 2;
    Rect rect = platform::makeRect(minX, minY, maxX - minX, maxY - minY);
    const TearSide side = tornSide();
    if (side == TearSide::top || side == TearSide::bottom) {
        // From h' = h - k (w + h) follows h = (h' + k w) / (1 - k). With k = 0.042845, w = 200 and
        // h' = 87.15 this gives 95.72 / 0.957155 = 100. For a top or left tear the strip lies
        // before the box, so the origin moves back by the depth found.
        const double h = (rect.size.height + k * rect.size.width) / (1 - k);
        if (side == TearSide::top)
            rect.origin.y -= h - rect.size.height;
        rect.size.height = h;
    } else {
        const double w = (rect.size.width + k * rect.size.height) / (1 - k);
        if (side == TearSide::left)
            rect.origin.x -= w - rect.size.width;
        rect.size.width = w;
    }
    // As the rectangle keeps the bounds it finds: the rect becomes the valid defining one.
    auto* self = const_cast<VLDTearOff*>(this);
    self->setDefiningRect(rect);
    self->setDefiningRectValid(true);
    cacheHiddenBounds(rect);
    return rect;
}
