// Arc creation with the mouse and the seven knobs that reshape an arc afterwards.

#include "shapes/VLDArc.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicController.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/View.h"

#include <cmath>
#include <optional>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr platform::EventMask kFirstStageMask = platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;
// The button is up during this stage, so it waits for plain moves and the next press. Modifier
// changes are included so that pressing or releasing Command flips the arc without moving the
// mouse.
constexpr platform::EventMask kSecondStageMask =
    platform::kLeftMouseDownMask | platform::kMouseMovedMask | platform::kFlagsChangedMask;
// The end fixed by the first stage lies this far beyond the drag's direction.
constexpr double kFirstStageSweepDegrees = 10;
// A creation keeps the arc only when its radius shows larger than this many points.
constexpr double kSmallestCreatedRadius = 10;
// Axis factors below this are treated as circular by the knob drags and the unmapping.
constexpr double kSmallestAxisFactor = 0.001;
constexpr double kKnobAngleStepDegrees = 15;

} // namespace

Ref<const platform::Cursor> VLDArc::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDCreationCursor", std::nullopt);
}

// Runs its own event loops and returns when the gesture is over. The result says whether the shown
// radius passed the minimum; when it did not, the second stage is skipped. Without an event source
// both loops end at once and the radius stays as it was on entry.
bool VLDArc::createWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const double zoom = document ? document->zoomPercent() : 100;
    // Null when the view is not a platform::View; the second stage then follows the pointer
    // without testing the visible area.
    const auto* shown = dynamic_cast<const platform::View*>(&view);
    setGraphicDocument(document);

    const Point pressed = view.convertPointFromWindow(event.locationInWindow());
    // The snapped press becomes the centre, and both stages measure their angles from it.
    const Point origin = grid ? grid->pointSnap(pressed, *this) : pressed;
    setFirstCreateStep(true);
    setHiddenBounds({origin, {}});
    setHiddenBoundsValid(true);
    setCenterArc(origin);
    Point pointer = origin;
    // The preview shows no gradient of the graphic's own: a plain one stands in until the drag ends.
    const Ref<const VLDGradientFill> ownGradient = gradientFill();
    setGradientFill(platform::make<VLDGradientFill>());

    // First stage: the drag sets the radius and, 10 degrees beyond its direction, the end angle.
    bool released = false;
    while (!released) {
        const std::optional<Event> next = events ? events->nextEvent(kFirstStageMask) : std::nullopt;
        // A window that loses focus or closes gives no further event: the stage ends as a release would.
        if (!next)
            break;
        const Point located = view.checkEdgesAndGetPointFromEvent(*next);
        pointer = grid ? grid->pointSnap(located, *this) : located;
        // Shift is applied after the grid snap, so the angle constraint has the last word and the
        // point may leave the grid.
        if (next->modifierFlags() & platform::kShiftKeyFlag)
            pointer = snapPointToFifteenDegrees(pointer, origin);
        willChange();
        // A drag at 90 degrees gives a start of 90 and an end of 80, or of 100 when the arc is
        // clockwise. The second stage leaves the end angle alone, so the last event handled here
        // fixes it.
        const double start = angleFromPointToPoint(origin, pointer);
        const double sweep = degreesToRadians(kFirstStageSweepDegrees);
        setStartAngleArc(start);
        setEndAngleArc(normalizedAngle(clockwiseArc() ? start + sweep : start - sweep));
        setRadiusArc(distanceBetweenPoints(origin, pointer));
        bezCreate();
        loadDocumentCursorTapePoint(document, pointer);
        didChange();
        view.checkAndUpdateCursor(true, pointer);
        // Tested after the update, so the release position itself still shapes the arc.
        released = next->type() == EventType::leftMouseUp;
    }

    // Every way out of the loop reaches this line, so a rejected arc gets its own gradient back
    // too.
    setGradientFill(ownGradient);
    // A radius of 15 at 50 percent zoom shows as 7.5 and is rejected, while at 100 percent it is
    // kept. The comparison is strict: exactly 10 is rejected.
    bool kept = radiusArc() * zoom / 100 > kSmallestCreatedRadius;
    setFirstCreateStep(false);
    if (kept) {
        // Second stage: the pointer swings the start angle until a click; Command runs the arc clockwise.
        bool clicked = false;
        while (!clicked) {
            const std::optional<Event> next = events ? events->nextEvent(kSecondStageMask) : std::nullopt;
            if (!next)
                break;
            if (next->type() == EventType::leftMouseDown) {
                // The click's own position is not used; the start angle stays where the last move
                // put it.
                clicked = true;
            } else if (next->type() == EventType::mouseMoved || next->type() == EventType::flagsChanged) {
                willChange();
                // Set afresh on each move or modifier change, so letting go of Command turns the
                // arc back. The end angle is not recomputed for the new direction.
                setClockwiseArc((next->modifierFlags() & platform::kCommandKeyFlag) != 0);
                bezCreate();
                const Point located = view.convertPointFromWindow(next->locationInWindow());
                // Outside the window's drawing area only the direction changes.
                if (!shown || view.mouseInRect(located, shown->visibleRect())) {
                    pointer = grid ? grid->pointSnap(located, *this) : located;
                    if (next->modifierFlags() & platform::kShiftKeyFlag)
                        pointer = snapPointToFifteenDegrees(pointer, origin);
                    // Just the direction is taken from the pointer; the radius stays as the first
                    // stage left it.
                    setStartAngleArc(angleFromPointToPoint(origin, pointer));
                    bezCreate();
                }
                didChange();
            }
            loadDocumentCursorTapePoint(document, pointer);
            // The cursor gets the point at the start angle on the circle, not the pointer, which
            // may be at any distance from the centre.
            view.checkAndUpdateCursor(true, pointAtAngle(centerArc(), startAngleArc(), radiusArc()));
        }
    }
    // Also serves an arc that skipped the second stage: its outline was last built while the
    // first-step flag was still set.
    bezCreate();
    view.clearCursor(true);
    view.checkAndUpdateCursor(false, pointer);
    return kept;
}

// Knob points

Point VLDArc::xAxisKnob() {
    // This query writes to the graphic: it resets the orientation of a circular arc. Use
    // pointForKnob to get the position without that effect.
    if (isCircularArc())
        setOrientationArc(0);
    return pointAtAngle(center, orientation, axisBaseLength() * axes.x);
}

Point VLDArc::yAxisKnob() {
    if (isCircularArc())
        setOrientationArc(0);
    // The y axis lies a quarter turn below the orientation: 30 degrees gives -60, which
    // normalizedAngle brings back into range.
    return pointAtAngle(center, normalizedAngle(orientation - kHalfPi), axisBaseLength() * axes.y);
}

Point VLDArc::orientKnob() const {
    // The point is cached, and is worked out again here after a change has cleared the flag.
    if (!orientationValid)
        generateOrientationTransform();
    return refPoint;
}

// The start, end and middle points are those stored by the last outline build, so after changing
// an angle or the radius call bezCreate before asking for them. An unknown knob gives a default
// point.
Point VLDArc::pointForKnob(std::int64_t knob) const {
    // The axis knobs of a circular arc lie on the drawing's axes, as the queries that reset the
    // orientation put them.
    const double o = isCircularArc() ? 0 : orientation;
    switch (knob) {
    case kKnobCenter:
        return center;
    case kKnobStart:
        return startPoint;
    case kKnobEnd:
        return endPoint;
    case kKnobMiddle:
        return midPoint;
    case kKnobXAxis:
        return pointAtAngle(center, o, axisBaseLength() * axes.x);
    case kKnobYAxis:
        return pointAtAngle(center, normalizedAngle(o - kHalfPi), axisBaseLength() * axes.y);
    case kKnobOrientation:
        return orientKnob();
    default:
        return {};
    }
}

std::int64_t VLDArc::knobUnderPoint(Point point) const {
    // Where handles overlap the first match wins, so on a tiny arc the centre takes the press
    // ahead of the others, and the start goes before the end.
    for (std::int64_t knob :
         {kKnobCenter, kKnobStart, kKnobMiddle, kKnobEnd, kKnobXAxis, kKnobYAxis, kKnobOrientation}) {
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))))
            return knob;
    }
    return kNoKnob;
}

// Undoes the arc's rotation and stretch, giving the matching point on the plain circle. With the
// centre at (0, 0), orientation 0 and axes (2, 1), the point (100, 50) becomes (50, 50), so its
// angle reads 45 degrees. The orientation is not added back: angles taken from the result are
// relative to it.
Point VLDArc::unmapPoint(Point p) const {
    // Dividing by a factor near zero would throw the point far away, so it is returned as it came,
    // with the orientation still in it.
    if (std::fabs(axes.x) <= kSmallestAxisFactor || std::fabs(axes.y) <= kSmallestAxisFactor)
        return p;
    const double d = distanceBetweenPoints(center, p);
    const double t = normalizedAngle(angleFromPointToPoint(center, p) - orientation);
    return {center.x + d * std::cos(t) / axes.x, center.y + d * std::sin(t) / axes.y};
}

// Knob drags

Point VLDArc::knobDragPoint(Point knobPoint, Point* vector, std::uint64_t modifierFlags) {
    // Gives the knob's target position. Without a grid, or with its guidelines off, the offset is
    // simply added and nothing snaps.
    GraphicGridPair* grid = graphicGridPair();
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(kSnapRequestNoGrid);
        setReferenceOrientSnap(center);
        return grid->snapVectorPointer(vector, knobPoint, *this, modifierFlags);
    }
    return knobPoint + *vector;
}

// On entry the vector holds the wanted movement; on return it holds how far the knob really went,
// measured after the outline is rebuilt. The two differ when the knob is held to the arc or a
// step. An unknown knob leaves the vector untouched.
std::int64_t VLDArc::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const bool shift = (modifierFlags & platform::kShiftKeyFlag) != 0;
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    // If either factor has collapsed, both count as 1, so dragging one axis does not carry a
    // degenerate value over for the other.
    const Point usedAxes =
        (axes.x < kSmallestAxisFactor || axes.y < kSmallestAxisFactor) ? Point{1, 1} : axes;
    switch (knob) {
    case kKnobCenter:
        return resizeRadiusByMovingKnob(knob, vector, modifierFlags);
    case kKnobStart:
    case kKnobEnd: {
        const Point old = knob == kKnobStart ? startPoint : endPoint;
        const Point p = knobDragPoint(old, vector, modifierFlags);
        // The stored angles belong to the unstretched circle, so the pointer is unmapped before
        // its angle is taken.
        double angle = angleFromPointToPoint(center, unmapPoint(p));
        // The step applies to the unmapped angle, so on an elliptical arc the knob need not appear
        // at a multiple of 15 degrees.
        if (shift)
            angle = normalizedAngle(snapAngleToStep(angle, kKnobAngleStepDegrees));
        if (knob == kKnobStart)
            setStartAngleArc(angle);
        else
            setEndAngleArc(angle);
        bezCreate();
        *vector = (knob == kKnobStart ? startPoint : endPoint) - old;
        return knob;
    }
    case kKnobMiddle: {
        const Point old = midPoint;
        // Command changes the radius alone and bypasses the guideline snap.
        if (command) {
            setRadiusArc(distanceBetweenPoints(center, unmapPoint(old + *vector)));
        } else {
            const Point p = knobDragPoint(old, vector, modifierFlags);
            // Both ends turn by the same amount, which keeps the sweep. With ends at 30 and 150
            // degrees and the middle at 90, a pointer at 70 gives a turn of 20 and ends at 10 and
            // 130.
            const double turn = unmappedMiddleAngleArc() - angleFromPointToPoint(center, unmapPoint(p));
            setEndAngleArc(normalizedAngle(endAngle - turn));
            setStartAngleArc(normalizedAngle(startAngle - turn));
        }
        bezCreate();
        *vector = midPoint - old;
        return knob;
    }
    case kKnobXAxis:
    case kKnobYAxis: {
        const bool xAxis = knob == kKnobXAxis;
        // Reading the knob first resets a circular arc's orientation, so its first stretch runs
        // along the drawing's axes.
        const Point old = xAxis ? xAxisKnob() : yAxisKnob();
        double factor = 1;
        // Shift restores a factor of 1, and a zero base length keeps 1 rather than dividing by it.
        // Otherwise the pointer's distance counts, whatever its direction: 150 from the centre on
        // a base of 100 gives 1.5.
        if (!shift && axisBaseLength() > 0)
            factor =
                std::max(distanceBetweenPoints(center, old + *vector) / axisBaseLength(), kMinAxesArcLimit);
        setAxesArc(xAxis ? Point{factor, usedAxes.y} : Point{usedAxes.x, factor});
        bezCreate();
        *vector = (xAxis ? xAxisKnob() : yAxisKnob()) - old;
        return knob;
    }
    case kKnobOrientation: {
        const Point old = orientKnob();
        // The swing about the centre is added to the present orientation, so the knob's own angle
        // need not equal the orientation.
        const double turn = normalizedAngleDifference(angleFromPointToPoint(center, old + *vector),
                                                      angleFromPointToPoint(center, old));
        setOrientationArc(normalizedAngle(orientation + turn));
        bezCreate();
        *vector = orientKnob() - old;
        return knob;
    }
    default:
        return knob;
    }
}

// Moves the centre along the line through it and the arc's middle, then derives both angles and
// the radius from the old end points.
std::int64_t VLDArc::resizeRadiusByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const Point c = center, s = startPoint, m = midPoint, e = endPoint;
    GraphicGridPair* grid = graphicGridPair();
    const Point p = grid ? grid->snapVectorPointer(vector, c, *this, modifierFlags) : c + *vector;
    // Of the two points on the bisector at the pointer's distance from the middle, the nearer one.
    const double a = angleFromPointToPoint(m, c);
    // With the middle at (0, 0), the centre at (100, 0) and the pointer at (60, 80), the distance
    // is 100 and the candidates are (-100, 0) and (100, 0). The second is nearer, so the centre
    // stays put. A pointer beyond the middle sends the centre to the other side.
    const double d = distanceBetweenPoints(m, p);
    const Point toward{d * std::cos(a), d * std::sin(a)};
    const Point candidateA = m - toward, candidateB = m + toward;
    const Point moved =
        distanceBetweenPoints(candidateA, p) < distanceBetweenPoints(candidateB, p) ? candidateA : candidateB;
    // unmapPoint works from the current centre, so all the points must be unmapped before
    // setCenterArc below; otherwise they would be measured from different centres.
    const Point unmapped = unmapPoint(moved);
    const Point unmappedEnd = unmapPoint(e);
    setStartAngleArc(angleFromPointToPoint(unmapped, unmapPoint(s)));
    setEndAngleArc(angleFromPointToPoint(unmapped, unmappedEnd));
    setRadiusArc(distanceBetweenPoints(unmapped, unmappedEnd));
    setCenterArc(moved);
    // The cached orientation knob and reference path belong to the old centre, so they must be
    // generated again.
    orientationValid = false;
    bezCreate();
    *vector = center - c;
    return knob;
}

// Handles and selected bounds

void VLDArc::drawHandlesInView(platform::GraphicsContext& context) const {
    GraphicController* controller = graphicController();
    const Ref<const platform::Color> virtualColor =
        handleThemeColor(kUIColorVirtualHandles, controller ? controller->windowIsMain() : true);
    const double h = graphicHalfHandleWidth();
    // refPoint and refPath are read directly further down, so they have to be current before that.
    if (!orientationValid)
        generateOrientationTransform();
    for (std::int64_t knob : {kKnobCenter, kKnobStart, kKnobMiddle, kKnobEnd})
        drawHandleAtPoint(context, pointForKnob(knob));
    drawHandleAtPoint(context, pointForKnob(kKnobXAxis), *virtualColor);
    drawHandleAtPoint(context, pointForKnob(kKnobYAxis), *virtualColor);
    // The orientation means nothing to a circular arc: its knob shows locked, though it still drags.
    auto* self = const_cast<VLDArc*>(this);
    const Ref<const VLDLock> lock = vldLock();
    const bool showLocked = isCircularArc() && !(lock && lock->moveLock());
    if (showLocked) {
        const Ref<VLDMutableLock> locked =
            lock ? VLDMutableLock::withLock(*lock) : platform::make<VLDMutableLock>();
        locked->setMoveLock(true);
        self->setVLDLock(locked);
    }
    drawHandleAtPoint(context, refPoint, *virtualColor);
    if (showLocked)
        self->setVLDLock(lock);
    // Copied because setting the line width would otherwise alter the cached path. A half handle
    // width of 4 gives a line of 0.8.
    const Ref<platform::BezierPath> reference = refPath->copy();
    reference->setLineWidth(0.2 * h);
    context.strokePath(*reference, *virtualColor);
}

Rect VLDArc::generateSelectedBounds() const {
    Rect selected = visibleBounds();
    for (std::int64_t knob :
         {kKnobCenter, kKnobEnd, kKnobStart, kKnobMiddle, kKnobOrientation, kKnobXAxis, kKnobYAxis})
        selected = unionRectAllowingEmpty(selected, handleRectAtPoint(pointForKnob(knob)));
    const Ref<platform::BezierPath>& reference = referencePath();
    if (!reference->isEmpty())
        selected = unionRectAllowingEmpty(selected, reference->bounds());
    // The centre mark is joined after the adjustment, so its bounds go in unadjusted.
    selected = platform::unionRect(adjustBoundsRect(selected), centerMarkBounds());
    cacheSelectedBounds(selected);
    return selected;
}
