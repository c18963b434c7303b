/*
 * Draws a corner as one cubic curve across a rotated rect, with a smoothness that bends it from a
 * quarter ellipse towards a sharp corner. createWithEvent follows the mouse and hands each drag or
 * modifier change to createWithPoint, which sets the rect, its angle and the smoothness before
 * rebuilding the path. masterRotatedRectPath gives the outline around the origin, unrotated, so
 * the knee handle's methods have to convert between that frame and the drawing. convertToClass
 * reads the same rect to build an arc or a pie.
 */
#include "shapes/parametric/VLDCorner.h"

#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "shapes/PathClassNames.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDPie.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Event;
using platform::EventType;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kFrameCornerKey = "FrameCorner";
// The control points' reach beyond the smoothness: 0.55228 makes the quarter ellipse.
constexpr double kCornerEllipseReach = 0.55228;
// Smoothness runs from this value to 1; the Command key's value lies halfway between.
constexpr double kCornerSharpest = 0.5;
constexpr double kCornerCommandSmoothness = 0.75;
// No side above this converts to an arc; sides this close in share are a circle.
constexpr double kCornerSmallestArcSide = 0.005;
constexpr double kCornerCircleShare = 0.005;
// Modifier changes are included so that pressing Shift reshapes the corner even while the mouse
// rests.
constexpr platform::EventMask kCornerCreationMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask | platform::kFlagsChangedMask;

} // namespace

VLDCorner::VLDCorner() {
    // One cubic makes the whole corner, and a smoothness of 1 starts it as a quarter ellipse.
    VLDExponentMath::setCubicSegments(1);
    setYShiftExpMath(1);
    // A corner resizes from its knobs, not about its centre.
    if (vldLock() && vldLock()->centerLock()) {
        // The change is made on a mutable lock, from which a new one is then set, instead of on
        // the lock in place.
        const Ref<VLDMutableLock> unlocked = VLDMutableLock::withLock(*vldLock());
        unlocked->setCenterLock(false);
        setVLDLock(VLDLock::withLock(*unlocked));
    }
}

Ref<VLDGraphic> VLDCorner::makeGraphicOfSameClass() const {
    return platform::make<VLDCorner>();
}

std::string VLDCorner::typeNameForMenu() {
    return localizedAppString("Corner");
}

std::optional<std::string> VLDCorner::titleVariable1() const {
    return localizedAppString("Smooth:");
}

Ref<VLDGraphic> VLDCorner::copy() const {
    const Ref<VLDGraphic> copied = VLDExponentMath::copy();
    if (auto* corner = dynamic_cast<VLDCorner*>(copied.get()))
        corner->framed = framed;
    return copied;
}

// The frame is taken over only from another corner; after any other math graphic it stays as it
// was.
void VLDCorner::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDExponentMath::initWithMathGraphic(other);
    if (const auto* corner = dynamic_cast<const VLDCorner*>(&other))
        framed = corner->framed;
}

// Shifts the whole corner, keeping size and angle: moving the start by 5 moves the end by 5 as
// well. Setting the start and then the end therefore leaves only the end where it was asked for.
void VLDCorner::setStartCornerArc(Point point) {
    setCenterRotatedRect(centerRotatedRect() + (point - startCornerArc()));
}

void VLDCorner::setEndCornerArc(Point point) {
    setCenterRotatedRect(centerRotatedRect() + (point - endCornerArc()));
}

// Outline, in the rect's own frame

Ref<BezierPath> VLDCorner::masterRotatedRectPath() const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    // For a rect of 100 by 100, smoothness 1 gives a reach of 0.55228 and control points at (-50,
    // 5.2) and (-5.2, 50), a quarter circle around (50, -50). At 0.5 the reach is 1.05228, and
    // both points pass slightly beyond the corner at (-50, 50), which pulls the curve into it.
    const double k = 1 - yShiftExpMath() + kCornerEllipseReach;
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({-w / 2, -h / 2});
    path->curveTo({w / 2, h / 2}, {-w / 2, -h / 2 + k * h}, {w / 2 - k * w, h / 2});
    // The frame runs through the point the quarter ellipse is centred on, which makes a closed
    // slice.
    if (framed) {
        path->lineTo({w / 2, -h / 2});
        path->closePath();
    }
    return path;
}

// Smoothness handle

Point VLDCorner::yShiftHandlePoint() const {
    // Spreads the smoothness from 0.5 to 1 over half the height: with a height of 100 the handle
    // lies 0, 25 or 50 from the centre for 0.5, 0.75 and 1.
    const double e = heightRotatedRect() / 2 * (yShiftExpMath() - kCornerSharpest) / (1 - kCornerSharpest);
    return placedKneePoint({0, -e});
}

Point VLDCorner::yShiftCurveIntersectPoint() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    // A curve needs at least a move and one more element; without them the rect's centre stands
    // in.
    if (!drawn || drawn->elementCount() < 2)
        return centerRotatedRect();
    const VLDBezSegment first(drawn.get(), 0);
    return first.evalAtPercentAlong(0.5);
}

void VLDCorner::dragKneeHandleTo(Point point, std::uint64_t modifierFlags) {
    const Point c = centerRotatedRect();
    const double half = heightRotatedRect() / 2;
    // The reverse of yShiftHandlePoint: projects the drag onto the rect's negative y direction, so
    // sideways movement has no effect. With a height of 100, a point 25 along it gives a share of
    // 0.5 and a smoothness of 0.75.
    const double along = distanceBetweenPoints(c, point) *
                         std::cos(normalizedAngle(angleFromPointToPoint(c, point) - angleRotatedRect() +
                                                  std::numbers::pi / 2));
    // A drag past either end stops there, and a rect without height gives 0 instead of a division
    // by zero.
    double t = half > 0 ? std::clamp(along / half, 0.0, 1.0) : 0;
    if (modifierFlags & platform::kShiftKeyFlag)
        t = std::floor((t + 0.25) * 2) / 2;
    setYShiftExpMath((1 - kCornerSharpest) * t + kCornerSharpest);
}

// Creation

void VLDCorner::createWithPoint(Point p, Point f, std::uint64_t flags) {
    // The angle is chosen so that the curve leaves f along the y axis and arrives along the x
    // axis, whichever way the drag goes. From (0, 0) to (40, -20) the angle is 90 degrees, the
    // centre (20, -10), the width 20 and the height 40. createWithEvent calls willChange before it
    // comes here.
    double dx = std::abs(p.x - f.x), dy = std::abs(p.y - f.y);
    if (flags & platform::kShiftKeyFlag)
        dx = dy = (dx + dy) / 2;
    const bool right = p.x >= f.x, down = p.y >= f.y;
    double degrees = 0;
    bool across = false; // the rect's width lies along the drawing's y axis
    if (right && !down) {
        degrees = 90;
        across = true;
    } else if (!right && down) {
        degrees = 270;
        across = true;
    } else if (!right && !down) {
        degrees = 180;
    }
    // Half a turn more bends the curve to the other side of the diagonal, between the same two
    // ends.
    if (flags & platform::kControlKeyFlag)
        degrees += 180;
    setCenterRotatedRect({f.x + (right ? dx : -dx) / 2, f.y + (down ? dy : -dy) / 2});
    setAngleRotatedRect(normalizedAngle(degreesToRadians(degrees)));
    setWidthRotatedRect(across ? dy : dx);
    setHeightRotatedRect(across ? dx : dy);
    // Command wins when Option is held too. The smoothness is set anew each time, so letting go of
    // the key during the drag brings back 1.
    if (flags & platform::kCommandKeyFlag)
        setYShiftExpMath(kCornerCommandSmoothness);
    else if (flags & platform::kOptionKeyFlag)
        setYShiftExpMath(kCornerSharpest);
    else
        setYShiftExpMath(1);
    bezCreate();
    didChange();
}

bool VLDCorner::createWithEvent(const Event& event, GraphicView& view) {
    // Keeps the corner alive through the loop, which calls out to the view and the document.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    setGraphicDocument(document);
    const auto snapped = [this, grid](Point point) { return grid ? grid->pointSnap(point, *this) : point; };
    const Point first = snapped(view.convertPointFromWindow(event.locationInWindow()));
    Point current = first;
    // The tape reads these bounds even when the first event is a release, before any outline has
    // been made.
    setHiddenBounds({first, {}});
    setHiddenBoundsValid(true);
    setCenterRotatedRect(first);
    // The sides start at 0 because the result is judged by them: without a drag, or without an
    // event source, creation answers false.
    setWidthRotatedRect(0);
    setHeightRotatedRect(0);
    // A window that loses focus or closes gives no further event, and creation ends as at a release.
    while (const std::optional<Event> next = events ? events->nextEvent(kCornerCreationMask) : std::nullopt) {
        if (next->type() == EventType::flagsChanged) {
            // A modifier change brings no new place, so the last point is used again.
            willChange();
            createWithPoint(current, first, next->modifierFlags());
        } else {
            current = snapped(view.checkEdgesAndGetPointFromEvent(*next));
            willChange();
            // A release moves only the current point, for the tape and the cursor; the shape stays
            // that of the last drag or modifier change.
            if (next->type() == EventType::leftMouseDragged) {
                applyPenPressure(next->pressure());
                createWithPoint(current, first, next->modifierFlags());
            }
        }
        if (GraphicCursorTape* tape = document ? document->vldTape() : nullptr;
            tape && tape->showCursorTape()) {
            std::array<double, 9> readout{};
            readout[kTapeMarkWidth] = hiddenBounds().size.width;
            readout[kTapeMarkHeight] = hiddenBounds().size.height;
            tape->loadCursorTapePointWithState(current, VLTapeCursorSize, readout);
        }
        view.checkAndUpdateCursor(true, current);
        // Tested last, so that the release still updates the tape and the cursor.
        if (next->type() == EventType::leftMouseUp)
            break;
    }
    view.clearCursor(true);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    view.checkAndUpdateCursor(false, view.convertPointFromWindow(mouse));
    // A click alone would leave an invisible corner nothing can edit or convert.
    return widthRotatedRect() > 0 || heightRotatedRect() > 0;
}

// Conversion

bool VLDCorner::acceptsConvertToClass(std::string_view target) const {
    // Asked before the base class, whose answer could otherwise let these two through.
    if (target == kClassName || target == pathclass::kContinuousBezier)
        return false;
    return VLDExponentMath::acceptsConvertToClass(target) || target == VLDPie::kClassName ||
           target == VLDArc::kClassName;
}

std::vector<Ref<VLDGraphic>> VLDCorner::convertToClass(std::string_view target) const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    // Written as a negated comparison, so that a side that is not a number is turned away as well.
    if (target == kClassName || !(w > kCornerSmallestArcSide) || !(h > kCornerSmallestArcSide))
        return {};
    if (target != VLDArc::kClassName && target != VLDPie::kClassName)
        return VLDExponentMath::convertToClass(target);
    const Ref<VLDArc> arc =
        target == VLDPie::kClassName ? Ref<VLDArc>(platform::make<VLDPie>()) : platform::make<VLDArc>();
    // The general state is taken over first, and the arc's own geometry is then set on top of it.
    arc->vldinitWithVLDBez(*this);
    arc->setCenterArc(pointForKnob(3));
    const double a = angleRotatedRect();
    // Sides of 100 and 101 differ by 1/201, just under 0.005, and count as a circle; 100 and 102
    // give 2/202 and make an ellipse.
    if (std::abs(w - h) / (w + h) < kCornerCircleShare) {
        arc->setStartAngleArc(normalizedAngle(a + std::numbers::pi / 2));
        arc->setEndAngleArc(normalizedAngle(a + std::numbers::pi));
        arc->setClockwiseArc(true);
        arc->setRadiusArc(w);
    } else {
        arc->setStartAngleArc(normalizedAngle(a - std::numbers::pi / 2));
        arc->setEndAngleArc(0);
        arc->setRadiusArc(h);
        // The width is expressed through the radius: sides of 200 and 100 give a radius of 100 and
        // axes of 2 and 1.
        arc->setAxesArc({w / h, 1});
        arc->setOrientationArc(normalizedAngle(a + std::numbers::pi / 2));
        arc->setClockwiseArc(true);
    }
    arc->setGraphicDocument(graphicDocument());
    // Comes last, as the outline is to be built from the values set above.
    arc->bezCreate();
    return {arc};
}

// Property list

std::span<const VLDStoredField<VLDCorner>> VLDCorner::storedFields() {
    using Field = VLDStoredField<VLDCorner>;
    static constexpr Field table[] = {Field::flag(kFrameCornerKey, &VLDCorner::framed)};
    return table;
}

PlistValue VLDCorner::propertyListRepresentation() const {
    PlistValue written = VLDExponentMath::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDCorner::loadPropertyListRepresentation(const PlistValue& list) {
    VLDExponentMath::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Set again after loading, so that the corner stays a single cubic whatever count the base
    // class has read.
    VLDExponentMath::setCubicSegments(1);
}
