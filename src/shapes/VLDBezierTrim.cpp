// Extending and trimming the ends of open paths against the graphics on screen.

#include "shapes/VLDBezier.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "shapes/PathEndTargets.h"

#include <cmath>
#include <limits>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Curves are halved until flat within this while crossings are searched.
constexpr double kEndCrossingLimit = 0.005;
// Crossings this close to either end of the end segment (as a share of its parameter) are the segment's
// own joints, not places to trim.
constexpr double kTrimEndMargin = 0.01;
// A split lies at the nearest crossing when its distance from the end matches within this.
constexpr double kTrimDistanceMatch = 1e-4;
// A line meets the tangent reference point when its vertex lies this close to it.
constexpr double kTangentReach = 0.9;

bool isDrawnElement(PathElement kind) {
    return kind == PathElement::moveTo || kind == PathElement::lineTo || kind == PathElement::curveTo;
}

// Whether the last end is meant: selector 2 takes the end nearer point, the last one on a tie.
bool chooseLastEnd(std::int32_t end, Point point, Point first, double lastDistance) {
    if (end != kPathEndNearer)
        return end == kPathEndLast;
    return lastDistance <= platform::length(point - first);
}

// The crossing points found so far that lie in area.
template <typename Visit>
void forCrossingsIn(const VLDIntersectionSpec& spec, const Rect& area, Visit visit) {
    for (std::int64_t i = 0; i < spec.intersectionCount(); ++i) {
        const Point p = spec.intersectionWithIndex(i);
        if (platform::pointInRect(p, area))
            visit(p);
    }
}

void nameUndoAction(const VLDGraphic& graphic, std::string_view name) {
    if (GraphicDocument* document = graphic.graphicDocument())
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(name);
}

} // namespace

bool VLDBezier::acceptsExtendOrTrim() const {
    return !pathIsClosed(*path);
}

void VLDBezier::extendKnobAtPoint(Point point, std::int32_t end, const PathEndTargets& targets) {
    const int count = path->elementCount();
    if (count < 2 || path->elementAt(0) != PathElement::moveTo)
        return;
    const bool last = chooseLastEnd(end, point, pointAtBezierIndex(*path, 0),
                                    platform::length(point - pointAtBezierIndex(*path, count - 1)));
    // E is the end, D the point its direction comes from.
    Point points[3];
    const int directionElement = last ? count - 1 : 1;
    const PathElement kind = path->elementAt(directionElement, points);
    if (!isDrawnElement(kind))
        return;
    const Point e = pointAtBezierIndex(*path, last ? count - 1 : 0);
    Point d;
    if (kind == PathElement::curveTo)
        d = last ? points[1] : points[0];
    else
        d = last ? pointAtBezierIndex(*path, count - 2) : points[0];
    const double reach = platform::length(e - d);

    PathEndTargets::Graphics candidates;
    const Rect area = targets.loadOnScreenTargetFromPoint(d, e, &candidates);
    // An end without a direction (its neighbour on it) cannot be extended anywhere.
    if (candidates.empty() || reach == 0) {
        platform::Sound::beep();
        return;
    }
    const Point direction = (e - d) * (1 / reach);
    const double length = reach + std::hypot(area.size.width, area.size.height);
    const Ref<VLDBezSegment> check = platform::make<VLDBezSegment>();
    check->setStart(d);
    check->setEnd(d + direction * length);
    check->setLinearControls();
    check->setSegValid(true);

    const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    for (const Ref<VLDGraphic>& candidate : candidates) {
        const Ref<BezierPath> snapping = candidate->bezPathForSnapping();
        if (!snapping)
            continue;
        for (const Ref<VLDBezSegment>& segment :
             VLDBezSegment::segmentsWithControlsForPath(snapping.get(), area))
            check->findIntersections(*segment, kEndCrossingLimit, &area, *spec, false, false);
    }
    double best = 1000000;
    std::optional<Point> found;
    forCrossingsIn(*spec, area, [&](Point p) {
        const double distance = platform::length(p - e);
        if (distance < best) {
            best = distance;
            found = p;
        }
    });
    if (!found) {
        platform::Sound::beep();
        return;
    }
    swapPoint(*found, last ? count - 1 : 0, e);
    nameUndoAction(*this, "Extend");
}

void VLDBezier::trimKnobAtPoint(Point point, std::int32_t end, const PathEndTargets& targets) {
    const int count = path->elementCount();
    if (count < 2 || path->elementAt(0) != PathElement::moveTo)
        return;
    Point points[3];
    const PathElement lastKind = path->elementAt(count - 1, points);
    const bool lastDrawn = lastKind == PathElement::lineTo || lastKind == PathElement::curveTo;
    const double lastDistance =
        lastDrawn ? platform::length(point - pointAtBezierIndex(*path, count - 1)) : 0;
    const bool last = chooseLastEnd(end, point, pointAtBezierIndex(*path, 0), lastDistance);

    // The end segment as a free segment; K is the end being trimmed.
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    const int startElement = last ? count - 2 : 0;
    const int endElement = startElement + 1;
    if (!isDrawnElement(path->elementAt(startElement)))
        return;
    const PathElement endKind = path->elementAt(endElement, points);
    if (!last && endKind != PathElement::lineTo && endKind != PathElement::curveTo)
        return;
    segment->setStart(pointAtBezierIndex(*path, startElement));
    segment->setEnd(pointAtBezierIndex(*path, endElement));
    if (endKind == PathElement::curveTo) {
        segment->setControl1(points[0]);
        segment->setControl2(points[1]);
        segment->setCurved(true);
    } else {
        segment->setLinearControls();
    }
    segment->setSegValid(true);
    const Point knob = last ? segment->end() : segment->start();

    const Rect area = rectWithMinimumThickness(segment->quickSegBounds());
    PathEndTargets::Graphics nearby;
    targets.loadOnScreenGraphics(&nearby, area);
    if (nearby.size() < 2) {
        platform::Sound::beep();
        return;
    }
    const Ref<VLDBezSegment> original = VLDBezSegment::segmentWithBezSegment(*segment);
    const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    for (const Ref<VLDGraphic>& graphic : nearby) {
        const auto* other = dynamic_cast<const VLDBezier*>(graphic.get());
        if (!other || other == this)
            continue;
        const Ref<BezierPath> snapping = other->bezPathForSnapping();
        if (!snapping)
            continue;
        for (const Ref<VLDBezSegment>& crossing :
             VLDBezSegment::segmentsWithControlsForPath(snapping.get(), area))
            segment->findIntersections(*crossing, kEndCrossingLimit, &area, *spec, false, true);
    }
    // Crossings at the segment's very ends are left out before the nearest is chosen, so an end that
    // already touches a line (as one just extended onto it does) trims back to the next crossing.
    const auto usable = [](double u) { return u > kTrimEndMargin && u < 1 - kTrimEndMargin; };
    double nearest = std::numeric_limits<double>::infinity();
    for (const double u : segment->splitFractionsAlong()) {
        if (usable(u))
            nearest = std::min(nearest, platform::length(segment->evalAtPercentAlong(u) - knob));
    }
    for (const double u : segment->splitFractionsAlong()) {
        if (!usable(u))
            continue;
        if (std::fabs(platform::length(segment->evalAtPercentAlong(u) - knob) - nearest) >=
            kTrimDistanceMatch)
            continue;
        const SegmentPair pieces = segment->divideAtFraction(u);
        if (!pieces[0] || !pieces[1])
            continue;
        // The piece away from the knob stays.
        swapSegmentWithUndo(last ? pieces[0] : pieces[1], original, static_cast<std::size_t>(startElement));
        nameUndoAction(*this, "Trim");
        return;
    }
    platform::Sound::beep();
}

namespace {

// Answers the angle from from to t and, when asked, the straight segment between them.
void loadTangentLine(double* angle, VLDBezSegment* segment, Point from, Point t) {
    if (angle)
        *angle = angleFromPointToPoint(from, t);
    if (!segment)
        return;
    segment->cleanSegment();
    segment->setStart(from);
    segment->setEnd(t);
    segment->setLinearControls();
    segment->setSegValid(true);
}

} // namespace

double VLDBezier::loadTangentCheckAngle(double* angle, VLDBezSegment* segment, Point t, std::int64_t which,
                                        Point r) const {
    const int count = path->elementCount();
    if (count < 2)
        return 0;
    auto isLine = [&](int i) { return path->elementAt(i) == PathElement::lineTo; };
    if (which == 0) {
        for (int i = 1; i < count; ++i) {
            if (isLine(i) && platform::length(pointAtBezierIndex(*path, i) - r) < kTangentReach) {
                loadTangentLine(angle, segment, pointAtBezierIndex(*path, i - 1), t);
                return i == count - 1 ? 1 : 2;
            }
        }
    }
    for (int i = 1; i < count; ++i) {
        if (isLine(i) && platform::length(pointAtBezierIndex(*path, i - 1) - r) < kTangentReach) {
            loadTangentLine(angle, segment, pointAtBezierIndex(*path, i), t);
            return 1;
        }
    }
    return 0;
}

void VLDBezier::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    if (Ref<BezierPath> drawn = bezPathForDrawing(); drawn && paths)
        paths->push_back(std::move(drawn));
}

void VLDBezier::swapSegmentWithUndo(const Ref<VLDBezSegment>& newSegment,
                                    const Ref<VLDBezSegment>& oldSegment, std::size_t index) {
    if (!newSegment)
        return;
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    swapBezSeg(*path, *newSegment, oldSegment.get(), index);
    invalidateBounds();
    registerUndo([newSegment, oldSegment, index](VLDGraphic& graphic) {
        static_cast<VLDBezier&>(graphic).swapSegmentWithUndo(oldSegment, newSegment, index);
    });
    didChange();
}
