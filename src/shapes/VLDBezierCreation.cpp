/*
 * Creates a path interactively: bezCreateWithEvent starts a move and a zero-length curve at the
 * snapped press point, then runs its own event loop until the drawing is done. Points go to a
 * mouse trail together with the path, while keys add or drop segments. Path and trail must stay in
 * step, so adding a segment, or dropping one with others left, clears the trail, gives it the
 * constraint again and seeds it with one point. When the loop ends, lastPointBezInView tidies the
 * end of the path.
 */
#include "shapes/VLDBezier.h"

#include "shapes/PathCreationEvents.h"
#include "shapes/PathCreationKeys.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTablet.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/View.h"

#include <string>

using platform::BezierPath;
using platform::Event;
using platform::EventType;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The end point of element index for the distinctness test: its point for a move or line, its end for a
// curve; nothing for a close.
std::optional<Point> distinctTestPoint(const BezierPath& path, int index) {
    Point points[3];
    switch (path.elementAt(index, points)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        return points[0];
    case PathElement::curveTo:
        return points[2];
    case PathElement::closePath:
        break;
    }
    return std::nullopt;
}

// The first stored point of element index (a curve's first control point); nothing for a close.
std::optional<Point> firstStoredPointUnlessClose(const BezierPath& path, int index) {
    Point points[3];
    if (path.elementAt(index, points) == PathElement::closePath)
        return std::nullopt;
    return points[0];
}

// The view as a platform view, for its bounds and the part of it that shows; null for a view that is
// not one (then every point counts as inside).
const platform::View* platformViewOf(const GraphicView& view) {
    return dynamic_cast<const platform::View*>(&view);
}

// The order of the tests matters. The first Tab or Enter adds a segment and becomes the segment
// key, and from then on that same key adds more. Return or Enter ends the drawing only while
// segmentKeyMode is off, so after Tab, Tab, Return two segments have been added and Return has
// ended nothing.
void handlePathCreationKey(VLDBezier& graphic, char key, VLDMouseTrail& trail, pathcreation::State& state) {
    if (key == 0)
        return;
    if (key == pathcreation::kDeleteKey) {
        graphic.dropSegmentForTrail(&trail);
    } else if (key == VLDTablet::resetPressureKey()) {
        GraphicDocument* document = graphic.graphicDocument();
        if (GraphicTablet* tablet = document ? document->vldTablet() : nullptr)
            tablet->resetMaxPressure();
    } else if ((key == pathcreation::kTabKey || key == pathcreation::kEnterKey) && state.segmentKey == 0) {
        graphic.addSegmentForTrail(trail);
        state.segmentKey = key;
        state.segmentKeyMode = true;
    } else if (state.segmentKey != 0 && key == state.segmentKey) {
        graphic.addSegmentForTrail(trail);
    } else if (key == pathcreation::kReturnKey || key == pathcreation::kEnterKey) {
        if (!state.segmentKeyMode)
            state.done = true;
    }
}

} // namespace

void VLDBezier::applyPenPressure(double pressure) {
    GraphicDocument* document = graphicDocument();
    GraphicTablet* tablet = document ? document->vldTablet() : nullptr;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Both limits are excluded: a pressure of exactly 0 or 1 leaves the line width as it is.
    if (!tablet || !style || !(pressure > 0 && pressure < 1))
        return;
    const Ref<VLDMutableGraphicStyle> pressed = VLDMutableGraphicStyle::withGraphicStyle(*style);
    pressed->setLineWidth(tablet->lineWidthWithPressure(pressure));
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*pressed));
}

int VLDBezier::pathConstraint() const {
    return kVLDPathConstraintFree;
}

bool VLDBezier::createWithEvent(const Event& event, GraphicView& view) {
    return bezCreateWithEvent(event, view);
}

Ref<VLDMouseTrail> VLDBezier::firstPointBez(Point point) {
    path->moveTo(point);
    // The zero-length curve gives the path a segment to shape from the start. The trail comes back
    // empty and the caller has to seed it.
    path->curveTo(point, point, point);
    didChange();
    return platform::make<VLDMouseTrail>();
}

void VLDBezier::createWithPoint(Point point, VLDMouseTrail& trail) {
    trail.setPathConstraint(pathConstraint());
    trail.addPoint(point, *path);
}

void VLDBezier::addSegmentForTrail(VLDMouseTrail& trail) {
    if (trail.nMouseTrailPoints() < 1)
        return;
    // The last trail point is read before the trail is cleared, since it becomes the start of the
    // next segment; this is why an empty trail adds nothing.
    const Point last = trail.mouseTrailPointAtIndex(trail.nMouseTrailPoints() - 1);
    path->relativeCurveTo({}, {}, {});
    trail.clear();
    trail.setPathConstraint(pathConstraint());
    trail.addPoint(last, *path);
}

void VLDBezier::dropSegmentForTrail(VLDMouseTrail* trail) {
    removeLastPoint();
    // The trail may be null, in which case the path alone is shortened. If no segment is left the
    // trail is not seeded again.
    if (!trail || segmentCountOfPath(path.get()) < 1)
        return;
    const Point end = endPoint(*path);
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(end, *path);
}

Point VLDBezier::refPointForCreate() const {
    const int count = path->elementCount();
    if (count == 0)
        return {};
    // Takes the element before the last, where the segment being drawn begins: with 4 elements
    // that is index 2. A single element stands for itself, and a close yields the zero point.
    return distinctTestPoint(*path, std::max(count - 2, 0)).value_or(Point{});
}

void VLDBezier::removeLastPoint() {
    const int count = path->elementCount();
    // The first element is never removed. The others are copied into a new path up to the last,
    // with a close handled apart because it carries no points.
    if (count < 2)
        return;
    const Ref<BezierPath> shorter = BezierPath::path();
    Point points[3];
    for (int i = 0; i < count - 1; ++i) {
        const PathElement kind = path->elementAt(i, points);
        if (kind == PathElement::closePath)
            shorter->closePath();
        else
            shorter->appendElement(kind, points);
    }
    setBezPath(shorter);
}

void VLDBezier::addPointBez() {
    const int count = path->elementCount();
    if (count < 2)
        return;
    if (path->elementAt(count - 1) != PathElement::curveTo) {
        // Both points are read before removeLastPoint replaces the path.
        const Point previous = distinctTestPoint(*path, count - 2).value_or(Point{});
        const Point target = distinctTestPoint(*path, count - 1).value_or(Point{});
        removeLastPoint();
        // The line becomes a straight curve with control points a tenth of the way in from each
        // end: from (0, 0) to (10, 0) they are (1, 0) and (9, 0). The zero-length line after it is
        // the element that lastPointBezInView then removes, leaving the curve.
        path->curveTo(target, previous * 0.9 + target * 0.1, previous * 0.1 + target * 0.9);
        path->lineTo(target);
    }
    didChange();
}

void VLDBezier::lastPointBezInView(GraphicView&) {
    if (path->elementCount() < 2)
        return;
    if (lastTwoPointsDistinct())
        addPointBez();
    removeLastPoint();
}

void VLDBezier::closeVlBez() {
    const Ref<BezierPath> closed = path->copy();
    closed->closePath();
    setBezPath(closed);
}

double VLDBezier::distinctDistance() const {
    return graphicHalfHandleWidth();
}

// Tells whether two elements end at least distinctDistance apart. With a distance of 3, (0, 0) and
// (3, 0) are distinct, while (0, 0) and (2, 2), about 2.83 apart, are not. Indices out of range
// and elements without a point, such as a close, count as distinct.
bool VLDBezier::pointAtIndexDistinctFromPointAtIndex(std::int64_t i, std::int64_t j) const {
    const std::int64_t count = path->elementCount();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return true;
    const std::optional<Point> a = distinctTestPoint(*path, static_cast<int>(i));
    // A move after the first, at either index, has the element before j stand in for j.
    const bool moveStandsIn = j > 0 && (path->elementAt(static_cast<int>(j)) == PathElement::moveTo ||
                                        path->elementAt(static_cast<int>(i)) == PathElement::moveTo);
    const std::optional<Point> b = moveStandsIn ? firstStoredPointUnlessClose(*path, static_cast<int>(j - 1))
                                                : distinctTestPoint(*path, static_cast<int>(j));
    if (!a || !b)
        return true;
    return platform::length(*a - *b) >= distinctDistance();
}

// Returns whether the finished path is worth keeping: it needs the minimum number of elements and
// a last segment that is not too short.
bool VLDBezier::bezCreateWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* creatingDocument = view.graphicDocument();
    GraphicGridPair* grid = creatingDocument ? creatingDocument->gridPair() : nullptr;
    setGraphicDocument(creatingDocument);
    const platform::View* shownView = platformViewOf(view);

    const Point pressed = view.convertPointFromWindow(event.locationInWindow());
    const Point start = grid ? grid->pointSnap(pressed, *this) : pressed;
    setHiddenBounds({start, {}});
    // The empty box at the start point is marked valid before firstPointBez sends out the first
    // change notice.
    setHiddenBoundsValid(true);
    const Ref<VLDMouseTrail> trail = firstPointBez(start);
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(start, *path);
    pathcreation::State state;
    state.previous = start;

    // A window that loses focus or closes gives no further event: the loop ends as Return would.
    while (!state.done) {
        // A view without an event source is treated like one that gives no further event, so the
        // loop cannot wait forever.
        const std::optional<Event> next = events ? events->nextEvent(pathcreation::kEventMask) : std::nullopt;
        if (!next) {
            state.done = true;
        } else {
            const Point located = view.checkEdgesAndGetPointFromEvent(*next);
            state.current = grid ? grid->pointSnap(located, *this) : located;
            willChange();
            pathcreation::handleEvent(
                *this, *next, view, shownView, *trail, state,
                [&](char key) { handlePathCreationKey(*this, key, *trail, state); },
                [this](double pressure) { applyPenPressure(pressure); });
        }
        loadDocumentCursorTapePoint(creatingDocument, state.current);
        // Finishing comes before the vertex index is taken, because it can remove the last element
        // and the index must fit the path that remains.
        if (state.done)
            lastPointBezInView(view);
        if (!path->isEmpty())
            setLastTickledVertex(path->elementCount() - 1);
        didChange();
        view.checkAndUpdateCursor(true, state.current);
        state.previous = state.current;
    }
    view.clearCursor(true);
    return path->elementCount() >= minElementsForCreate() && lastTwoPointsDistinct();
}
