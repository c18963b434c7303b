#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <initializer_list>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The spanned centre rect stops growing once it is this wide and high: all the bind command asks of it.
constexpr double kSpannedCentersExtent = 0.05;

// The candidate nearest p, the first of equally near ones; kNoSnapDistance leaves found as it was.
double nearestCandidate(Point p, std::initializer_list<Point> candidates, Point* found) {
    double best = kNoSnapDistance;
    bool any = false;
    for (Point candidate : candidates) {
        const double distance = distanceBetweenPoints(candidate, p);
        if (!any || distance < best) {
            best = distance;
            any = true;
            if (found)
                *found = candidate;
        }
    }
    return best;
}

Rect rectOfCenters(const std::vector<Ref<VLDGraphic>>& graphics, bool stopWhenSpanned) {
    if (graphics.empty())
        return {};
    const Point first = graphics.front()->nativeCenterGraphic();
    Rect rect = platform::makeRect(first.x, first.y, 0, 0);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        if (stopWhenSpanned && rect.size.width >= kSpannedCentersExtent &&
            rect.size.height >= kSpannedCentersExtent)
            break;
        rect = rectExpandedToPoint(rect, graphics[i]->nativeCenterGraphic());
    }
    return rect;
}

} // namespace

// Hit testing and attribute states

bool VLDGraphic::containsPoint(Point point) const {
    return platform::pointInRect(point, drawingBounds());
}

bool VLDGraphic::graphicIsUnderPoint(Point point) const {
    return platform::pointInRect(point, selectionBounds());
}

bool VLDGraphic::underMouse(Point point, const GraphicView& inView) const {
    return inView.mouseInRect(point, selectionBounds());
}

bool VLDGraphic::graphicIsOpaque() const {
    return drawsFill() || gradientFillIsOn() || patternIsOn() || hatchIsOn();
}

bool VLDGraphic::graphicIsOpaqueAndContainsPoint(Point point) const {
    return graphicIsOpaque() && containsPoint(point);
}

bool VLDGraphic::gradientFillIsOn() const {
    const Ref<const VLDGradientFill> fill = gradientFill();
    return fill && fill->gradientFillType() != 0;
}

bool VLDGraphic::shouldDrawOnScreenGradientAdjuster() const {
    return acceptsGradientFill() && gradientFillIsOn();
}

bool VLDGraphic::patternIsOn() const {
    if (!acceptsPattern())
        return false;
    const Ref<const VLDPattern> drawn = graphicPattern();
    return drawn && (drawn->patternFill() || drawn->patternOverlay());
}

bool VLDGraphic::hatchIsOn() const {
    if (!acceptsHatch())
        return false;
    const Ref<const VLDHatch> drawn = graphicHatch();
    return drawn && drawn->onHatch();
}

bool VLDGraphic::shadowIsOn() const {
    const Ref<const VLDShadow> drawn = graphicShadow();
    return drawn && drawn->shadowOn();
}

// Snapping

double VLDGraphic::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                         const VLDGraphic* callingGraphic) const {
    return boundsBestDistanceFromPoint(p, found, watchBox, callingGraphic);
}

double VLDGraphic::boundsBestDistanceFromPoint(Point p, Point* found, const Rect&,
                                               const VLDGraphic* callingGraphic) const {
    if (callingGraphic == this)
        return kNoSnapDistance;
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return nearestCandidate(p,
                            {{x, y},
                             {x + w, y},
                             {x + w / 2, y},
                             {x + w, y + h},
                             {x + w, y + h / 2},
                             {x, y + h},
                             {x + w / 2, y + h},
                             {x, y + h / 2},
                             {x + w / 2, y + h / 2}},
                            found);
}

double VLDGraphic::midPointBoundsBestDistanceFromPoint(Point p, Point* found, const Rect&,
                                                       const VLDGraphic* callingGraphic) const {
    if (callingGraphic == this)
        return kNoSnapDistance;
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return nearestCandidate(
        p, {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y + h / 2}},
        found);
}

double VLDGraphic::bestSnappingPointDistanceFromPoint(Point p, Point* found, const Rect&,
                                                      const VLDGraphic* callingGraphic,
                                                      bool includeCenter) const {
    if (callingGraphic == this)
        return kNoSnapDistance;
    double best = kNoSnapDistance;
    const auto consider = [&](Point candidate) {
        const double distance = distanceBetweenPoints(candidate, p);
        if (distance < best) {
            best = distance;
            if (found)
                *found = candidate;
        }
    };
    const std::size_t count = nSnappingPoints();
    for (std::size_t i = 0; i < count; ++i)
        consider(snappingPointAtIndex(i));
    if (includeCenter) {
        const Rect r = hiddenBounds();
        consider({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    }
    return best;
}

Ref<platform::BezierPath> VLDGraphic::bezPathForSnapping() const {
    return nullptr;
}

Point VLDGraphic::snappingPointAtIndexWithSnapRect(std::int64_t index, const Rect& r) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 1:
        return {x + w / 2, y};
    case 2:
        return {x + w, y};
    case 3:
        return {x + w, y + h / 2};
    case 4:
        return {x + w, y + h};
    case 5:
        return {x + w / 2, y + h};
    case 6:
        return {x, y + h};
    case 7:
        return {x, y + h / 2};
    case 8:
        return {x + w / 2, y + h / 2};
    default:
        return {x, y};
    }
}

// The measuring tape

std::int32_t VLDGraphic::defaultPrepareEditingCursorTapePoint(Point, TapeMarkInfo* markInfo) const {
    if (markInfo)
        markInfo->fill(0);
    return kTapeCursorStatePlain;
}

// Centre rects

Rect rectOfGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, false);
}

Rect rectSpannedByGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, true);
}
