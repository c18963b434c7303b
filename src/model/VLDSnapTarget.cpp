/*
 * Finds the points, lines and angles of a graphic that something being dragged or drawn can snap
 * to. The distance methods answer one query at a time: they return the smallest distance and write
 * the matching point through an optional pointer. The guide tests instead improve a search record
 * passed in by reference, so a record handed from target to target keeps the best match so far,
 * and each later target must beat or tie it. Both kinds treat the calling graphic specially, the
 * first by reporting no snap and the second by switching to a separate intra test. Nearly all
 * geometry comes from the owning graphic's hidden bounds, read afresh on each call.
 */
#include "model/VLDSnapTarget.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicController.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The candidate nearest p, the first of equally near ones; kNoSnapDistance leaves found as it was.
double nearestCandidate(Point p, std::initializer_list<Point> candidates, Point* found) {
    double best = kNoSnapDistance;
    // The flag makes the first candidate count whatever its distance, so a non-empty list always
    // yields a point. The comparison below is strict, which is why the order of the list settles
    // ties.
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
    // The cast is unchecked, so it holds only while every object behind this interface really is a
    // VLDGraphic.
    return static_cast<const VLDGraphic&>(*this);
}

// In this file only boundsSnappingLineAtIndex takes its rectangle from here. The point tests read
// hiddenBounds directly, so a change here moves the lines but not the points.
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
    // A graphic must not snap to its own bounds, which move along with it. In this case found is
    // left untouched.
    if (callingGraphic == &ownerGraphic())
        return kNoSnapDistance;
    const Rect r = ownerGraphic().hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // Corners and top middle come before the centre, and earlier entries win ties. With bounds (0,
    // 0, 10, 4) and p at (2.5, 0), both (0, 0) and (5, 0) are 2.5 away, and the corner is
    // returned.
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
    // Corners are left out. With bounds (0, 0, 10, 4) and p at (0, 0), the answer is (0, 2) at
    // distance 2, not the corner at distance 0.
    return nearestCandidate(
        p, {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y + h / 2}},
        found);
}

double VLDSnapTarget::bestSnappingPointDistanceFromPoint(Point p, Point* found, const Rect&,
                                                         const VLDGraphic* callingGraphic,
                                                         bool includeCenter) const {
    if (callingGraphic == &ownerGraphic())
        return kNoSnapDistance;
    // Starting from kNoSnapDistance means a graphic with no snapping points, asked without its
    // centre, reports no snap and leaves found alone.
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
    // The centre is tried last, so a snapping point at the same distance keeps its place.
    if (includeCenter) {
        const Rect r = ownerGraphic().hiddenBounds();
        consider({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    }
    return best;
}

Ref<platform::BezierPath> VLDSnapTarget::bezPathForSnapping() const {
    return nullptr;
}

// Indices run around the rectangle from its origin, even ones on corners and odd ones on edge
// middles, with 8 at the centre. For the rectangle (10, 20, 40, 30), index 3 gives (50, 35). Any
// other index falls back to the origin.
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

// Lines and guide points

void VLDSnapTarget::boundsSnappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    // An index past the fourth side leaves both outputs unwritten, so callers cannot rely on them
    // then.
    if (index > 3)
        return;
    const Rect r = snappingBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    if (a)
        *a = corners[index];
    // The modulo closes the loop: side 3 runs from corner 3 back to corner 0.
    if (b)
        *b = corners[(index + 1) % 4];
}

Point VLDSnapTarget::guideLinePointWithIndex(std::int64_t index) const {
    const Rect r = ownerGraphic().hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 1:
        return {x + w, y};
    case 2:
        return {x + w, y + h};
    case 3:
        return {x, y + h};
    case 4:
        // The centre is asked of the graphic, not worked out from the bounds as in the distance
        // methods.
        return ownerGraphic().nativeCenterGraphic();
    default:
        return {x, y};
    }
}

// The numbering must stay in step with guideLinePointWithIndex, since the axis tests use one index
// for both the point and its kind.
std::int32_t VLDSnapTarget::snapFoundWithIndex(std::int64_t index) const {
    switch (index) {
    case 1:
        return kSnapKindRectTopRight;
    case 2:
        return kSnapKindRectBottomRight;
    case 3:
        return kSnapKindRectBottomLeft;
    case 4:
        return kSnapKindRectCenter;
    default:
        return kSnapKindRectOrigin;
    }
}

// Guide tests

namespace {

// The walk of both axis tests over the guide points; offset gives the difference along the compared
// axis.
template <typename Offset>
void rootAxisGuideTest(const VLDSnapTarget& target, GuideSearch& guide, Offset offset) {
    const std::int64_t count = target.guidelinePoints();
    for (std::int64_t index = 0; index < count; ++index) {
        const Point p = target.guideLinePointWithIndex(index);
        if (!platform::pointInRect(p, guide.limit))
            continue;
        const double e = offset(p, guide.reference);
        // A point passes if it beats the held delta or ties with it within kGuideTie; the tie is
        // settled below by full distance.
        if (!(e < guide.delta + kGuideTie))
            continue;
        const double reach = distanceBetweenPoints(guide.reference, p);
        // A tie keeps the snap held unless this point lies nearer the reference.
        if (guide.callDistance && std::fabs(e - guide.delta) < kGuideTie && !(*guide.callDistance > reach))
            continue;
        // For example, with delta 2 and callDistance 30 held, a point also 2 off the axis but 12
        // away replaces the snap, while one 35 away does not.
        guide.delta = e;
        guide.snapPoint = p;
        guide.callDistance = reach;
        guide.snapKind = target.snapFoundWithIndex(index);
    }
}

} // namespace

void VLDSnapTarget::callRootHGuideTest(GuideSearch& guide) const {
    if (guide.callingGraphic == &ownerGraphic()) {
        hGuideIntraTest(guide);
        return;
    }
    // Only the x difference is compared, so a point far above or below can still match.
    rootAxisGuideTest(*this, guide, [](Point p, Point r) { return std::fabs(p.x - r.x); });
}

void VLDSnapTarget::callRootVGuideTest(GuideSearch& guide) const {
    if (guide.callingGraphic == &ownerGraphic()) {
        vGuideIntraTest(guide);
        return;
    }
    rootAxisGuideTest(*this, guide, [](Point p, Point r) { return std::fabs(p.y - r.y); });
}

void VLDSnapTarget::callRootOGuideTest(OrientSearch& orient) const {
    const std::int64_t count = orientSegments();
    if (count <= 0 || !orient.callingGraphic)
        return;
    if (orient.callingGraphic == &ownerGraphic()) {
        oGuideIntraTest(orient);
        return;
    }
    const Point r = orient.reference;
    // This end stays fixed while the reference end swings around it at constant length.
    const Point a = orient.callingGraphic->referenceOrientSnap();
    const double length = distanceBetweenPoints(r, a);
    const GraphicController* controller = orient.callingGraphic->graphicController();
    // The minimum grows with the handle width but never drops below 0.08, which also covers a
    // missing controller. A half handle width of 3 gives 19.5.
    const double minimumLength =
        std::max(0.08, 6.5 * (controller ? controller->graphicHalfHandleWidth() : 0));
    if (length <= minimumLength || angleIsAxisAligned(angleFromPointToPoint(r, a)))
        return;
    for (std::int64_t index = 0; index < count; ++index) {
        Point s1, s2;
        if (!loadOrientWithIndex(static_cast<std::size_t>(index), &s1, &s2))
            continue;
        if (distanceBetweenPoints(s1, s2) <= minimumLength || !platform::pointInRect(s1, orient.limit) ||
            !platform::pointInRect(s2, orient.limit))
            continue;
        double theta = angleFromPointToPoint(s1, s2);
        if (angleIsAxisAligned(theta))
            continue;
        // The edge's direction, then a quarter turn at a time: parallel, perpendicular, parallel back,
        // perpendicular back.
        Point c = pointAtAngle(a, theta, length);
        double o = distanceBetweenPoints(c, r);
        int turns = 0;
        // The loop stops at the first direction close enough, after at most three turns. Take an
        // edge at 30 degrees, a line of length 100 at 118 degrees and delta 5: the first try
        // misses by about 139, the turn to 120 degrees by about 3.5, so turns ends at 1,
        // perpendicular.
        while (o > orient.delta + kGuideTie && turns <= 2) {
            theta = normalizedAngle(theta + std::numbers::pi / 2);
            c = pointAtAngle(a, theta, length);
            o = distanceBetweenPoints(c, r);
            ++turns;
        }
        if (!(o < orient.delta + kGuideTie))
            continue;
        // Ties between edges go to the one whose line passes nearer the reference, so reach here
        // is not a point-to-point distance as in the axis tests.
        const double reach = distanceFromPointToLine(r, s1, s2);
        if (orient.callDistance && std::fabs(o - orient.delta) < kGuideTie && !(*orient.callDistance > reach))
            continue;
        orient.delta = o;
        orient.snapPoint = c;
        orient.callDistance = reach;
        orient.snapKind = turns % 2 == 0 ? kSnapKindOrientParallel : kSnapKindOrientPerpendicular;
        // The first pair records the line being turned, in its snapped position, and the second
        // the edge it was matched to.
        orient.aGraphicOrientPoint = c;
        orient.bGraphicOrientPoint = a;
        orient.aReferenceOrientPoint = s1;
        orient.bReferenceOrientPoint = s2;
    }
}
