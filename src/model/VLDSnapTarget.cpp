#include "model/VLDSnapTarget.h"

#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

#include <initializer_list>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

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

} // namespace

// VLDGraphic is the one class built on this interface.
const VLDGraphic& VLDSnapTarget::ownerGraphic() const {
    return static_cast<const VLDGraphic&>(*this);
}

Rect VLDSnapTarget::snappingBounds() const {
    return ownerGraphic().hiddenBounds();
}

// Snapping

double VLDSnapTarget::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                            const VLDGraphic* callingGraphic) const {
    return boundsBestDistanceFromPoint(p, found, watchBox, callingGraphic);
}

double VLDSnapTarget::boundsBestDistanceFromPoint(Point p, Point* found, const Rect&,
                                                  const VLDGraphic* callingGraphic) const {
    if (callingGraphic == &ownerGraphic())
        return kNoSnapDistance;
    const Rect r = ownerGraphic().hiddenBounds();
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

double VLDSnapTarget::midPointBoundsBestDistanceFromPoint(Point p, Point* found, const Rect&,
                                                          const VLDGraphic* callingGraphic) const {
    if (callingGraphic == &ownerGraphic())
        return kNoSnapDistance;
    const Rect r = ownerGraphic().hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return nearestCandidate(
        p, {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y + h / 2}},
        found);
}

double VLDSnapTarget::bestSnappingPointDistanceFromPoint(Point p, Point* found, const Rect&,
                                                         const VLDGraphic* callingGraphic,
                                                         bool includeCenter) const {
    if (callingGraphic == &ownerGraphic())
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
        const Rect r = ownerGraphic().hiddenBounds();
        consider({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    }
    return best;
}

Ref<platform::BezierPath> VLDSnapTarget::bezPathForSnapping() const {
    return nullptr;
}

Point VLDSnapTarget::snappingPointAtIndexWithSnapRect(std::int64_t index, const Rect& r) {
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
