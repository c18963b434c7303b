// The measuring tape's points on a path's outline, and the path's points offered to alignment guides.

#include "shapes/VLDBezier.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/HookSlot.h"
#include "shapes/PathGuides.h"
#include "shapes/SegmentTapeHooks.h"
#include "shapes/TapeSearch.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The guide points the base graphic offers before the path's own.
constexpr std::int64_t kBaseGuidePoints = 5;
// A guide point this close to the dragged point is the dragged point itself.
constexpr double kSelfAlignDistance = 0.001;
// The oval tape's distance search refines to a tenth of the tape's radius, finer than the pointer can
// aim.
constexpr double kOvalTapeSearchStep = 0.1;

HookSlot<SegmentTapeHooks> segmentTapeHooksSlot;

// Installed hooks replace the built-in test entirely; segmentTapePoint runs only when there are
// none.
void runSegmentTapeTest(TapeQuery& query, const VLDBezSegment& segment) {
    if (SegmentTapeHooks* hooks = segmentTapeHooksSlot.installed())
        hooks->segmentTapeTest(query, segment);
    else
        segmentTapePoint(query, segment);
}

// A negative inset grows the rectangle on all sides: a radius of 3 makes a 20 by 20 rectangle 26
// by 26.
Rect grownBy(const Rect& rect, double radius) {
    return platform::insetRect(rect, -radius, -radius);
}

double distance(Point a, Point b) {
    return platform::length(a - b);
}

} // namespace

void installSegmentTapeHooks(SegmentTapeHooks* hooks) {
    segmentTapeHooksSlot.install(hooks);
}

// Tests the two control points of a segment against the tape and, on a hit, moves the query onto
// the control point. The first control is tested first and wins when both are within the radius.
// On a miss the query is left unchanged, so the caller can go on with another test.
bool VLDBezier::controlTapePoint(TapeQuery& query, const VLDBezSegment& segment) {
    Point control, from;
    if (distance(query.point, segment.control1()) < query.radius) {
        control = segment.control1();
        from = segment.start();
    } else if (distance(query.point, segment.control2()) < query.radius) {
        control = segment.control2();
        from = segment.end();
    } else {
        return false;
    }
    // markInfo becomes the unit direction of the handle, from the end of the segment it belongs to
    // towards the control point.
    const double angle = angleFromPointToPoint(from, control);
    query.found = kTapeFoundControlPoint;
    query.point = control;
    query.markInfo[0] = std::cos(angle);
    query.markInfo[1] = std::sin(angle);
    return true;
}

// Control points can lie well outside the drawn outline and can be hit by the tape too, so the
// reach is the union of both rectangles. Without them tapeMayReach could turn down a pointer that
// is over a handle.
VLDGraphic::TapeReach VLDBezier::generateTapeReach() const {
    const TapeReach bounds = tapeReachOfRect(hiddenBounds());
    if (path->isEmpty())
        return bounds;
    const TapeReach controls = tapeReachOfRect(path->controlPointBounds());
    return {std::min(bounds.minX, controls.minX), std::min(bounds.minY, controls.minY),
            std::max(bounds.maxX, controls.maxX), std::max(bounds.maxY, controls.maxY)};
}

// Takes the first segment that gives a hit, in path order. Normally the control points of a curve
// come before its outline; with the command key the outline comes first, and control points are
// tried only when it gives nothing.
void VLDBezier::bezPathTapePoint(TapeQuery& query) const {
    // The reach is kept in this graphic, so most paths are passed over without reading their elements.
    if (!tapeMayReach(query.point, query.radius) || path->elementCount() < 2)
        return;
    const SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(path.get());
    const bool command = (query.modifierFlags & platform::kCommandKeyFlag) != 0;
    // A hit changes query.found, which ends the loop. A query that already holds a find on entry
    // is therefore left alone.
    for (std::size_t i = 0; i < segments.size() && query.found == kTapeCursorStatePlain; ++i) {
        const VLDBezSegment& segment = *segments[i];
        // The cheap bounds test comes before the exact one; the bounds are grown by the radius so
        // that a pointer just outside them still counts.
        if (!segment.segValid() ||
            !platform::pointInRect(query.point, grownBy(segment.quickSegBounds(), query.radius)))
            continue;
        if (!command) {
            if (!segment.curved() || !controlTapePoint(query, segment))
                runSegmentTapeTest(query, segment);
            continue;
        }
        // The test runs on a copy, since a hit overwrites the point. query.point has to remain the
        // pointer position for the distance comparison below.
        TapeQuery first = query;
        runSegmentTapeTest(first, segment);
        if (first.found == kTapeCursorStatePlain) {
            controlTapePoint(query, segment);
            continue;
        }
        // At a corner the segment after this one may hold the nearer point.
        const TapeQuery* chosen = &first;
        TapeQuery second = query;
        if (i + 1 < segments.size() && segments[i + 1]->segValid()) {
            runSegmentTapeTest(second, *segments[i + 1]);
            // The next segment is chosen only when strictly nearer; on a tie the earlier one
            // stays.
            if (second.found != kTapeCursorStatePlain &&
                distance(second.point, query.point) < distance(first.point, query.point))
                chosen = &second;
        }
        query.point = chosen->point;
        query.markInfo = chosen->markInfo;
        query.found = chosen->found;
    }
}

// Unlike bezPathTapePoint, this looks through all segments for the nearest point and then chooses
// between a tangent and a radial mark by the side of the outline the pointer is on.
void VLDBezier::ovalBezPathTapePoint(TapeQuery& query) const {
    const Rect bounds = hiddenBounds();
    if (!platform::pointInRect(query.point, grownBy(bounds, query.radius)) || path->elementCount() < 2)
        return;
    const double step = query.radius * kOvalTapeSearchStep;
    // Starting at the radius means that only points strictly within the tape's reach can become
    // best.
    double nearest = query.radius;
    const VLDBezSegment* best = nullptr;
    double bestT = 0;
    // Kept while best points into it.
    const SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(path.get());
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (!segment->segValid() || segment->closeSeg() ||
            !platform::pointInRect(query.point, grownBy(segment->quickSegBounds(), query.radius)))
            continue;
        double t = 0;
        const double d = segment->distanceToPoint2(query.point, &t, step);
        if (d < nearest) {
            nearest = d;
            best = segment.get();
            bestT = t;
        }
    }
    if (!best)
        return;
    const Point center{platform::midX(bounds), platform::midY(bounds)};
    const Point found = best->evalAtPercentAlong(bestT);
    query.markInfo = {};
    // An outline point nearer the centre than the pointer means that the pointer is outside. With
    // centre (50,50) and outline point (100,50), a pointer at (103,50) gives 50 < 53 and so a
    // tangent; one at (97,50) gives the radial mark.
    if (distance(found, center) < distance(query.point, center)) {
        double dx = 0, dy = 0;
        best->computeTangentAtFractionAlong(bestT, &dx, &dy);
        const double length = std::hypot(dx, dy);
        // A tangent of zero length cannot be normalised, so markInfo keeps the zeros set above.
        if (length > 0) {
            query.markInfo[0] = dx / length;
            query.markInfo[1] = dy / length;
        }
        query.found = kTapeFoundOvalTangent;
    } else {
        // This is the full vector from centre to outline, not a unit direction as in the tangent
        // case.
        query.markInfo[0] = found.x - center.x;
        query.markInfo[1] = found.y - center.y;
        query.found = kTapeFoundOvalRadial;
    }
    // Set last, because the comparison above still needs the pointer's position.
    query.point = found;
}

// The path's points follow the base graphic's. With 4 elements the count is 9: indexes 0 to 4
// belong to the base and 5 to 8 to the path. The two lookups below depend on this layout.
std::int64_t VLDBezier::guidelinePoints() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    return kBaseGuidePoints + (snapping ? snapping->elementCount() : 0);
}

Point VLDBezier::guideLinePointWithIndex(std::int64_t index) const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const std::int64_t element = index - kBaseGuidePoints;
    if (!snapping || element < 0 || element >= snapping->elementCount())
        return VLDGraphic::guideLinePointWithIndex(index);
    return pointAtBezierIndex(*snapping, element);
}

// With a count of 9, indexes 5 and 8 are path ends, while 6 and 7 are vertices between them.
// Without a snapping path the count is 5, so every index goes to the base class.
std::int32_t VLDBezier::snapFoundWithIndex(std::int64_t index) const {
    const std::int64_t count = guidelinePoints();
    if (index < kBaseGuidePoints || index >= count)
        return VLDGraphic::snapFoundWithIndex(index);
    return index == kBaseGuidePoints || index == count - 1 ? kSnapKindPathEnd : kSnapKindPathVertex;
}

namespace {

// The alignment walk shared by both axes; difference gives the distance along the compared axis.
template <typename Difference>
void alignGuide(const VLDBezier& graphic, GuideSearch& guide, Difference difference) {
    // The walk starts after the base graphic's points, so only the path's own are compared here.
    // The guide carries its best match from call to call, and each call can only replace it with
    // one that passes the tests below.
    const std::int64_t count = graphic.guidelinePoints();
    for (std::int64_t index = kBaseGuidePoints; index < count; ++index) {
        const Point p = graphic.guideLinePointWithIndex(index);
        if (!platform::pointInRect(p, guide.limit) || distance(p, guide.calling) < kSelfAlignDistance)
            continue;
        const std::int32_t kind = graphic.snapFoundWithIndex(index);
        if (kind != kSnapKindPathEnd && kind != kSnapKindPathVertex)
            continue;
        const double d = difference(p, guide.reference);
        // The negated form also skips a difference that is not a number.
        if (!(d < guide.delta + kGuideTie))
            continue;
        const double reach = distance(guide.reference, p);
        // Among near ties the point closer to the reference wins. With delta 3 and callDistance
        // 35, a candidate also at 3 but 20 away replaces the match, while one 40 away does not.
        // Before a callDistance is set, a tie is accepted.
        if (guide.callDistance && std::fabs(d - guide.delta) < kGuideTie && !(reach < *guide.callDistance))
            continue;
        guide.delta = d;
        guide.snapPoint = p;
        guide.callDistance = reach;
        guide.snapKind = kSnapKindPathMatch;
    }
}

} // namespace

// Compares x alone: a point far above or below the reference still matches when their x values are
// close, provided it lies inside the guide's limit.
void VLDBezier::hGuideIntraTest(GuideSearch& guide) const {
    alignGuide(*this, guide, [](Point p, Point reference) { return std::fabs(p.x - reference.x); });
}

// The same walk comparing y alone.
void VLDBezier::vGuideIntraTest(GuideSearch& guide) const {
    alignGuide(*this, guide, [](Point p, Point reference) { return std::fabs(p.y - reference.y); });
}
