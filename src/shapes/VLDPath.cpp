/*
 * Builds an open polyline from a stream of mouse and keyboard events, and answers snapping,
 * orientation and outline questions about the result. createWithEvent runs the loop: it turns each
 * event into a point, routes it to the numeric input box or to the shared creation handler, and
 * sends change notices round the edit. The last path element is the trailing vertex that follows
 * the pointer or the typed values. The mouse trail, the creation state and the typed values live
 * for one creation and must agree on where the trailing segment starts, so fixing a vertex
 * restarts the trail there. The snapping queries read the snapping path instead and can be asked
 * while the loop is still running.
 */
#include "shapes/VLDPath.h"

#include "shapes/PathCreationEvents.h"
#include "shapes/PathCreationKeys.h"
#include "shapes/PathNumericInput.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/View.h"

#include <memory>
#include <optional>

using platform::BezierPath;
using platform::Event;
using platform::EventType;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Orientation snapping starts only this many snap radii away from the start of the segment, so short
// segments are not pulled about.
constexpr double kOrientSnapReach = 3.5;
// Half a handle stands in for the merge tolerance of a graphic without a window.
constexpr double kMergeToleranceWithoutWindow = 0.5;

// Both kinds carry exactly one point, which addSegmentForTrail relies on when it overwrites an
// element through a pointer to a single point.
bool isMoveOrLine(PathElement kind) {
    return kind == PathElement::moveTo || kind == PathElement::lineTo;
}

// The values typed during one creation: the open input box and where the trailing segment starts.
struct TypedValues {
    // Null while no box is open; createWithEvent tests it to decide where clicks, moves and keys
    // go.
    std::unique_ptr<PathNumericInput> input;
    Point segmentStart;
    platform::EventSource* events = nullptr;

    // The early return makes a second call harmless: a complete pair closes the box, and
    // createWithEvent closes once more after its loop. The periodic events serve the box's cursor,
    // so they stop with it.
    void close() {
        if (!input)
            return;
        if (events)
            events->stopPeriodicEvents();
        input->close();
        input.reset();
    }
};

// The cursor of the input box blinks at this period, in seconds.
constexpr double kInputCursorPeriod = 0.5;

// Characters for the open input box: the trailing vertex follows the typed values; a complete pair
// fixes it as a vertex (or ends a one-segment graphic) and Return ends the creation.
void typeIntoInput(VLDPath& graphic, const std::string& characters, VLDMouseTrail& trail,
                   pathcreation::State& state, TypedValues& typed) {
    // The box reads the characters against the segment's start and the current point. Answers
    // other than changed, pair or Return leave the trailing vertex where it was.
    const std::int32_t answer =
        typed.input->processInputString(characters, typed.segmentStart, state.current);
    if (answer != kNumericInputChanged && answer != kNumericInputPair && answer != kNumericInputReturn)
        return;
    // elementCount() - 1 is the trailing vertex, the one the typed values apply to.
    state.current = typed.input->constrainWithPoint(typed.segmentStart, state.current, graphic,
                                                    graphic.bezPath()->elementCount() - 1);
    // The box stays open here; createWithEvent still has to finish the path and closes the box
    // after its loop.
    if (answer == kNumericInputReturn) {
        state.done = true;
    } else if (answer == kNumericInputPair) {
        if (!graphic.acceptsMultiSegmentCreate()) {
            state.done = true;
            return;
        }
        // With the segment start at (0, 0) and a pair that puts the vertex at (30, 40), a further
        // line to (30, 40) is appended as the new trailing segment, still without length. The
        // trail and segmentStart move to (30, 40) as well, so the next pointer move and the next
        // typed values both work from there.
        typed.close();
        graphic.bezPath()->lineTo(state.current);
        trail.clear();
        trail.setPathConstraint(graphic.pathConstraint());
        trail.addPoint(state.current, *graphic.bezPath());
        typed.segmentStart = state.current;
    }
}

// The first Tab or Enter becomes the segment key, and from then on that same key adds vertices
// while the other one does nothing. Return is ignored here as long as segment key mode is on.
void handlePolylineKey(VLDPath& graphic, char key, VLDMouseTrail& trail, pathcreation::State& state) {
    if (key == pathcreation::kDeleteKey) {
        graphic.dropSegmentForTrail(&trail);
    } else if ((key == pathcreation::kTabKey || key == pathcreation::kEnterKey) && state.segmentKey == 0) {
        // A shape that takes no vertices from the keyboard is finished by the key instead.
        if (!graphic.acceptsTabCreate()) {
            state.done = true;
            return;
        }
        graphic.addSegmentForTrail(trail);
        state.segmentKey = key;
        state.segmentKeyMode = true;
    } else if (state.segmentKey != 0 && key == state.segmentKey) {
        graphic.addSegmentForTrail(trail);
    } else if (key == pathcreation::kReturnKey && !state.segmentKeyMode) {
        state.done = true;
    }
}

// The event's point in the view, snapped: an orientation snap is asked for once the pointer is well away
// from the start of the trailing segment; Shift suspends grid snapping.
Point creationPoint(VLDPath& graphic, const Event& event, GraphicView& view, GraphicGridPair* grid,
                    const VLDMouseTrail& trail) {
    // These events give no pointer position, so the zero point is a placeholder; createWithEvent
    // uses the previous point for them.
    if (event.type() == EventType::keyDown || event.type() == EventType::flagsChanged)
        return {};
    Point point = view.checkEdgesAndGetPointFromEvent(event);
    const bool shift = (event.modifierFlags() & platform::kShiftKeyFlag) != 0;
    if (!grid || shift)
        return point;
    // Trail point 0 is the start of the trailing segment because the trail restarts at each fixed
    // vertex. With a snap radius of 4 the pointer must be more than 14 away before the orientation
    // request is made. The request is set on the graphic before pointSnap below receives that
    // graphic.
    if (!graphic.isConnector() && grid->snappingGuidelines() && trail.nMouseTrailPoints() > 0) {
        const Point segmentStart = trail.mouseTrailPointAtIndex(0);
        if (distanceBetweenPoints(point, segmentStart) > kOrientSnapReach * grid->snapRadius()) {
            graphic.setSnapRequest(kSnapRequestOrient);
            graphic.setReferenceOrientSnap(segmentStart);
        }
    }
    if (!graphic.isConnector())
        return graphic.adjustSnappedCreationPoint(point, grid->pointSnap(point, graphic));
    return point;
}

} // namespace

Ref<VLDGraphic> VLDPath::makeGraphicOfSameClass() const {
    return platform::make<VLDPath>();
}

std::string VLDPath::typeNameForMenu() {
    return localizedAppString("Path");
}

// A zero width replaces the whole size, height included, while a zero height alone is kept. The
// default 140 by 75 with a line width of 4 is inset by 2 on each side, which leaves 136 by 71.
Rect VLDPath::sampleRect(const VLDGraphic& graphic, const Rect& bounds, platform::Size defaultSize) {
    Rect rect = bounds;
    if (rect.size.width == 0)
        rect.size = defaultSize;
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine())
        rect = platform::insetRect(rect, style->lineWidth() / 2, style->lineWidth() / 2);
    return rect;
}

Ref<VLDGraphic> VLDPath::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDPath> sample = platform::make<VLDPath>();
    const Rect r = sampleRect(*sample, bounds, {140, 75});
    // For a rect of 140 by 75 at the origin the vertices are (0, 75), (70, 0) and (140, 75).
    const Ref<BezierPath> caret = BezierPath::path();
    caret->moveTo({r.origin.x, r.origin.y + r.size.height});
    caret->lineTo({r.origin.x + r.size.width / 2, r.origin.y});
    caret->lineTo({r.origin.x + r.size.width, r.origin.y + r.size.height});
    sample->setBezPath(caret);
    return sample;
}

int VLDPath::pathConstraint() const {
    return kVLDPathConstraintLinear;
}

// The start is entered twice: element 0 stays fixed and element 1 is the trailing vertex. The
// returned trail is empty; the caller sets its constraint and adds the first point.
Ref<VLDMouseTrail> VLDPath::firstPointBez(Point point) {
    bezPath()->moveTo(point);
    bezPath()->lineTo(point);
    didChange();
    return platform::make<VLDMouseTrail>();
}

void VLDPath::addSegmentForTrail(VLDMouseTrail& trail) {
    if (trail.nMouseTrailPoints() < 1)
        return;
    const Point last = trail.mouseTrailPointAtIndex(trail.nMouseTrailPoints() - 1);
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    bool merged = false;
    // Three elements are needed, the empty segment's two ends and the trailing vertex, and each
    // must hold a single point.
    if (n > 2 && isMoveOrLine(path.elementAt(n - 3)) && isMoveOrLine(path.elementAt(n - 2)) &&
        isMoveOrLine(path.elementAt(n - 1))) {
        const double tolerance =
            graphicController() ? graphicHalfHandleWidth() : kMergeToleranceWithoutWindow;
        // A click at the start leaves a segment without length before the trailing one: the trailing
        // vertex takes its place instead of adding another.
        const Point trailing = pointAtBezierIndex(path, n - 1);
        // With a move to (10, 10), lines to (10, 10) and (50, 10), and a trail ending at (50, 10),
        // element 1 becomes (50, 10). The count stays 3 and the trailing segment now starts and
        // ends at (50, 10).
        if (distanceBetweenPoints(pointAtBezierIndex(path, n - 2), pointAtBezierIndex(path, n - 3)) <
                tolerance &&
            distanceBetweenPoints(last, trailing) < tolerance) {
            path.setAssociatedPoints(n - 2, &trailing);
            merged = true;
        }
    }
    if (!merged)
        path.lineTo(last);
    // Needed after a merge as well as after an append: creationPoint measures from trail point 0,
    // which must be the new segment's start.
    trail.clear();
    trail.setPathConstraint(pathConstraint());
    trail.addPoint(last, path);
}

void VLDPath::addPointBez() {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    // An empty path is left alone without a change notice, as a line needs a point to start from.
    if (n < 1)
        return;
    path.lineTo(path.elementAt(n - 1) == PathElement::closePath ? Point{} : pointAtBezierIndex(path, n - 1));
    didChange();
}

bool VLDPath::lastTwoPointsDistinct() const {
    const std::int64_t n = bezPath()->elementCount();
    return pointAtIndexDistinctFromPointAtIndex(n - 1, n - 2);
}

Point VLDPath::pointForPathIndex(std::int64_t index) const {
    const BezierPath& path = *bezPath();
    if (index < 0 || index >= path.elementCount() ||
        path.elementAt(static_cast<int>(index)) == PathElement::closePath)
        return {};
    return pointAtBezierIndex(path, index);
}

bool VLDPath::acceptsOrientation() const {
    return bezPath()->elementCount() > 1;
}

// Meaningful only when acceptsOrientation holds: with fewer than two elements pointForPathIndex
// fills in the zero point.
double VLDPath::orientationGraphic() const {
    return normalizedAngle(angleFromPointToPoint(pointForPathIndex(0), pointForPathIndex(1)));
}

// Counts pairs of neighbouring elements, so 5 elements give 4 lines; a missing path or a single
// element gives none.
std::size_t VLDPath::nSnappingLines() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const int n = snapping ? snapping->elementCount() : 0;
    return n < 2 ? 0 : static_cast<std::size_t>(n - 1);
}

bool VLDPath::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const std::size_t n = snapping ? static_cast<std::size_t>(snapping->elementCount()) : 0;
    // The n < 2 test must come first: n is unsigned, so n - 1 would wrap round for an empty path.
    if (n < 2 || index >= n - 1)
        return false;
    // A close stands for the start of its subpath, which pointAtBezierIndex answers for it.
    if (a)
        *a = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(index));
    if (b)
        *b = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(index + 1));
    return true;
}

std::int64_t VLDPath::orientSegments() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const std::int64_t n = snapping ? snapping->elementCount() : 0;
    if (n < 2)
        return 0;
    // During creation 4 elements give 2 segments instead of 3, while a path of 2 elements still
    // reports its single segment.
    return creating && n > 2 ? n - 2 : n - 1;
}

// Returns whether the path is worth keeping: enough elements, and a last vertex apart from the one
// before it. Without an event source the first pass finds no event and finishes the path at once.
bool VLDPath::createWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    setGraphicDocument(document);
    const platform::View* shownView = dynamic_cast<const platform::View*>(&view);

    const Point pressed = view.convertPointFromWindow(event.locationInWindow());
    const Point start = grid ? grid->pointSnap(pressed, *this) : pressed;
    setHiddenBounds({start, {}});
    setHiddenBoundsValid(true);
    Ref<VLDMouseTrail> trail = firstPointBez(start);
    if (trail) {
        trail->setPathConstraint(pathConstraint());
        trail->addPoint(start, *bezPath());
    } else {
        // Shapes that follow no trail get an empty one: no trail-based guide snapping runs for them.
        trail = platform::make<VLDMouseTrail>();
    }
    pathcreation::State state;
    state.previous = start;
    TypedValues typed;
    typed.segmentStart = start;
    typed.events = events;
    // orientSegments reads this flag, so it has to be cleared once the loop ends or the last
    // segment would stay excluded.
    creating = true;

    // A window that loses focus or closes gives no further event: the loop ends as Return would.
    while (!state.done) {
        const std::optional<Event> next =
            events ? events->nextEvent(pathcreation::kEventMask | platform::kPeriodicMask) : std::nullopt;
        // A timer event moves nothing, so it skips the change notices and the update of
        // state.previous.
        if (next && next->type() == EventType::periodic) {
            if (typed.input)
                typed.input->flashCursor();
            continue;
        }
        if (!next) {
            state.done = true;
        } else {
            state.current = next->type() == EventType::keyDown || next->type() == EventType::flagsChanged
                                ? state.previous
                                : creationPoint(*this, *next, view, grid, *trail);
            // Comes before any handler touches the path; the didChange at the end of the pass
            // closes the pair.
            willChange();
            const EventType type = next->type();
            const bool oneClick = type == EventType::leftMouseDown && next->clickCount() < 2;
            if (typed.input &&
                (oneClick || type == EventType::leftMouseUp || type == EventType::mouseMoved)) {
                // While values are typed a click ends the creation, a release does nothing and the
                // trailing vertex follows the typed values rather than the pointer.
                if (oneClick)
                    state.done = true;
                else if (type == EventType::mouseMoved)
                    state.current = typed.input->constrainWithPoint(typed.segmentStart, state.current, *this,
                                                                    bezPath()->elementCount() - 1);
            } else if (typed.input && type == EventType::keyDown) {
                if (!next->charactersIgnoringModifiers().empty())
                    typeIntoInput(*this, next->charactersIgnoringModifiers(), *trail, state, typed);
            } else {
                pathcreation::handleEvent(*this, *next, view, shownView, *trail, state, [&](char key) {
                    if (isNumericInputKey(key)) {
                        // The character that opens the box is also fed to it, otherwise the first
                        // one typed would be lost. If no box opens, the key is dropped and does
                        // not reach handlePolylineKey.
                        typed.input = openPathNumericInput(state.previous, view);
                        if (typed.input) {
                            typed.input->processInputString(next->charactersIgnoringModifiers(),
                                                            typed.segmentStart, state.current);
                            if (events)
                                events->startPeriodicEvents(kInputCursorPeriod, kInputCursorPeriod);
                        }
                    } else {
                        handlePolylineKey(*this, key, *trail, state);
                    }
                });
                // Values typed after a release are measured from the point where it happened.
                if (type == EventType::leftMouseUp && !state.done && !state.segmentKeyMode)
                    typed.segmentStart = state.current;
            }
        }
        // Runs once, in the pass that sets done, and still ahead of that pass's didChange.
        if (state.done)
            lastPointBezInView(view);
        // An empty path would give the index -1.
        if (!bezPath()->isEmpty())
            setLastTickledVertex(bezPath()->elementCount() - 1);
        didChange();
        loadDocumentCursorTapePoint(document, state.current);
        view.checkAndUpdateCursor(true, state.current);
        state.previous = state.current;
    }
    creating = false;
    typed.close();
    view.clearCursor(true);
    // A vertex repeated at the end would fail the distinct-points check and lose the whole path.
    dropRepeatedLastVertices();
    return bezPath()->elementCount() >= minElementsForCreate() && lastTwoPointsDistinct();
}

// With a minimum of 2, the vertices (0, 0), (50, 0), (50, 0) lose the last one. Two equal vertices
// alone are kept, and createWithEvent then rejects the path.
void VLDPath::dropRepeatedLastVertices() {
    std::int64_t count = bezPath()->elementCount();
    while (count > minElementsForCreate() && !lastTwoPointsDistinct()) {
        removeLastPoint();
        // Comparing the counts prevents an endless loop when removeLastPoint takes nothing away.
        const std::int64_t left = bezPath()->elementCount();
        if (left >= count)
            return; // a class that keeps its elements (an orthogonal connector)
        count = left;
    }
}

// Outline figure

VLDOutlineFigure VLDPath::pathFigure() const {
    VLDOutlineFigure figure;
    figure.outline = bezPathForDrawing();
    return figure;
}

// A pattern object alone is not enough: it must also hold a dash array with at least one entry.
bool VLDPath::strokedWithDashes() const {
    const Ref<const VLDDashPattern>& dash = dashPattern();
    return dash && dash->dash() && dash->countDash() > 0;
}

// Outline and vertices are both taken from the drawing path, so the two describe the same
// geometry.
VLDOutlineFigure VLDPath::outlineFigure() const {
    VLDOutlineFigure figure = pathFigure();
    figure.kind = VLDOutlineFigure::Kind::polyline;
    figure.vertices = figure.outline;
    return figure;
}

// A graphic without a lock object, or with the centre already locked, is left untouched. The lock
// it holds is const, so the setting is switched on in a mutable one made from it, and a new
// VLDLock made from that is handed back to the graphic.
void lockCenterOfNewShape(VLDGraphic& graphic) {
    if (const Ref<const VLDLock>& lock = graphic.vldLock(); lock && !lock->centerLock()) {
        const Ref<VLDMutableLock> centred = VLDMutableLock::withLock(*lock);
        centred->setCenterLock(true);
        graphic.setVLDLock(VLDLock::withLock(*centred));
    }
}
