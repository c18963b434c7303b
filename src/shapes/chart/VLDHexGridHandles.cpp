/*
 * Places, draws, hit-tests and drags the four pointer handles laid out from the grid's bottom-left
 * corner. handleTips derives their positions from the current lattice numbers, and
 * generateSelectedBounds turns those into cached hit rects, which knobUnderPoint and pointForKnob
 * refresh through selectedBounds before reading. A drag enters at resizeByMovingKnob, where a
 * resize method limits the new value and rewrites the vector, and didChange then rebuilds the
 * lattice. Since y grows downwards, an angle of 0 points right and 3pi/2 points straight up.
 */
#include "shapes/chart/VLDHexGrid.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/chart/VLDPointerHandle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kHexHandlePi = std::numbers::pi;
constexpr double kHexHandleRowSpacing = 0.8660254037844386;
// A phase or extend this close to 0 shows a hollow handle without guide marks.
constexpr double kHexHandleNearZero = 0.009;
// Below this radius the phase and extend handles have no cells to measure against.
constexpr double kHexHandleSmallestRadius = 0.02;
// Above this angle (7pi/4), or this close to 0, the lattice runs roughly along +x.
constexpr double kHexHandleAlongX = 5.497787143782138;
constexpr double kHexHandleAlongXTolerance = 0.001;

Point hexHandleDir(double angle) {
    const double a = normalizedAngle(angle);
    return {std::cos(a), std::sin(a)};
}

// The lattice is laid out from this same corner, so distances measured from it along the angle
// match the dashes.
Point hexHandleCorner(const Rect& r) {
    return {r.origin.x, r.origin.y + r.size.height};
}

// How far a dragged handle lies from the corner, along the lattice: 0 once it passes behind the corner.
double hexHandleReach(Point moved, Point corner, double angle) {
    // For a lattice along +x, behind means left of the corner; for a steeper one it means below
    // the corner.
    const bool alongX = angle > kHexHandleAlongX || std::fabs(angle) < kHexHandleAlongXTolerance;
    if (alongX ? moved.x < corner.x : moved.y > corner.y)
        return 0;
    // This is the straight distance, not a projection onto the lattice: a handle 30 to the right
    // of the corner and 40 above it has a reach of 50.
    return distanceBetweenPoints(moved, corner);
}

Point hexHandleCentre(const Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

} // namespace

VLDHexGrid::HandleTips VLDHexGrid::handleTips(double hw) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, h = r.size.height;
    const Point c = hexHandleCorner(r);
    HandleTips tips;
    // The tip sits on the left edge one row spacing above the bottom, so a radius of 20 puts it
    // about 17.32 up. The clamp keeps it on the edge when a row is taller than the rect.
    tips.radius = {x, std::clamp((y + h) - kHexHandleRowSpacing * radius, y, y + h)};
    if (phase <= kHexHandleNearZero) {
        tips.phase = {x + 3 * radius * phase, y + h + hw};
        tips.phaseHit = {x, y + h + hw};
        tips.phaseAngle = kHexHandlePi / 2;
    } else {
        // Phase counts in periods of three radii: radius 20 and phase 0.5 put the handle 30 along
        // the lattice, then half a handle off to the side.
        tips.phase =
            c + hexHandleDir(angle) * (3 * radius * phase) + hexHandleDir(angle + kHexHandlePi / 2) * hw;
        tips.phaseHit = tips.phase;
        tips.phaseAngle = normalizedAngle(angle + kHexHandlePi / 2);
    }
    // The distance from the corner is the length of a dash, so radius 20 and extend 0.5 give 30.
    // Using the opposite side of the line keeps this handle apart from the phase handle at equal
    // distances.
    tips.extend =
        c + hexHandleDir(angle) * (radius * (1 + extend)) + hexHandleDir(angle - kHexHandlePi / 2) * hw;
    tips.extendAngle = normalizedAngle(angle - kHexHandlePi / 2);
    tips.angle = c + hexHandleDir(angle) * (2 * radius);
    return tips;
}

// Although const, this writes the four mutable hit rects that handleRect returns. The bounds are
// cached again after the union so that the cached value includes the handles.
Rect VLDHexGrid::generateSelectedBounds() const {
    Rect bounds = VLDRectangle::generateSelectedBounds();
    const double hw = graphicHalfHandleWidth();
    const HandleTips tips = handleTips(hw);
    radiusRect = VLDPointerHandle::hitRect(tips.radius, kHexHandlePi, hw);
    phaseRect = VLDPointerHandle::hitRect(tips.phaseHit, tips.phaseAngle, hw);
    angleRect = VLDPointerHandle::hitRect(tips.angle, angle, hw);
    extendRect = VLDPointerHandle::hitRect(tips.extend, tips.extendAngle, hw);
    for (const Rect& handle : {radiusRect, phaseRect, angleRect, extendRect})
        bounds = platform::unionRect(bounds, handle);
    cacheSelectedBounds(bounds);
    return bounds;
}

Rect VLDHexGrid::handleRect(std::int64_t knob) const {
    switch (knob) {
    case kRadiusHexGridKnob:
        return radiusRect;
    case kPhaseHexGridKnob:
        return phaseRect;
    case kAngleHexGridKnob:
        return angleRect;
    case kExtendHexGridKnob:
        return extendRect;
    default:
        return {};
    }
}

std::int64_t VLDHexGrid::knobUnderPoint(Point point) const {
    if (const std::int64_t own = VLDRectangle::knobUnderPoint(point); own != kNoKnob)
        return own;
    // Called for its effect on the hit rects, not for its result. Where two handles overlap, the
    // loop returns the lower knob number.
    selectedBounds();
    for (std::int64_t knob = kRadiusHexGridKnob; knob <= kExtendHexGridKnob; ++knob) {
        const Rect r = handleRect(knob);
        if ((r.size.width > 0 || r.size.height > 0) && platform::pointInRect(point, r))
            return knob;
    }
    return kNoKnob;
}

Point VLDHexGrid::pointForKnob(std::int64_t knob) const {
    if (knob < kRadiusHexGridKnob || knob > kExtendHexGridKnob)
        return VLDRectangle::pointForKnob(knob);
    selectedBounds();
    // This is the middle of the hit rect, not the pointer's tip; for a phase near 0 it stays at
    // the corner.
    return hexHandleCentre(handleRect(knob));
}

void VLDHexGrid::drawHandlesInView(platform::GraphicsContext& context) const {
    const double hw = graphicHalfHandleWidth();
    const Ref<const platform::Color> c9 = handleThemeColor(kUIColorSecondGraphicHandle, true);
    const Ref<const platform::Color> c12 = handleThemeColor(kUIColorSecondControlHandle, true);
    const Ref<const platform::Color> outline = handleOutlineColor();
    const HandleTips tips = handleTips(hw);
    const Point c = hexHandleCorner(hiddenBounds());
    const auto pointer = [&](Point tip, double pointerAngle) {
        const Ref<BezierPath> path = BezierPath::path();
        VLDPointerHandle::appendToPath(*path, tip, pointerAngle, hw);
        path->setLineCapStyle(platform::LineCapStyle::round);
        path->setLineJoinStyle(platform::LineJoinStyle::round);
        return path;
    };
    for (const auto& [tip, pointerAngle] :
         {std::pair{tips.radius, kHexHandlePi}, std::pair{tips.angle, angle}}) {
        const Ref<BezierPath> path = pointer(tip, pointerAngle);
        context.fillPath(*path, *c9);
        if (outline) {
            path->setLineWidth(0.3333 * hw);
            context.strokePath(*path, *outline);
        }
    }
    // A set phase or extend is filled and shows its track along the lattice and where the range ends; a
    // value near 0 is a hollow handle.
    const auto parameterHandle = [&](Point tip, double pointerAngle, double value, Point trackFrom,
                                     Point tickFrom, Point tickTo) {
        const Ref<BezierPath> path = pointer(tip, pointerAngle);
        path->setLineWidth(0.25 * hw);
        // The absolute value lets a negative extend count as set once it is far enough from 0.
        // Without an outline colour the hollow handle is stroked but not filled.
        if (std::fabs(value) <= kHexHandleNearZero) {
            if (outline)
                context.fillPath(*path, *outline);
            context.strokePath(*path, *c12);
            return;
        }
        context.fillPath(*path, *c12);
        if (outline) {
            path->setLineWidth(0.3333 * hw);
            context.strokePath(*path, *outline);
        }
        const Ref<BezierPath> marks = BezierPath::path();
        marks->setLineWidth(0.25 * hw);
        marks->moveTo(trackFrom);
        marks->lineTo(trackFrom + hexHandleDir(angle) * (3 * radius));
        marks->moveTo(tickFrom);
        marks->lineTo(tickTo);
        context.strokePath(*marks, *c12);
    };
    // Both tracks end one period from the corner, because phase 1 and the largest dragged extend,
    // 2, each come to three radii.
    const Point end = c + hexHandleDir(angle) * (3 * radius);
    const Point phaseSide = hexHandleDir(angle + kHexHandlePi / 2);
    const Point extendSide = hexHandleDir(angle - kHexHandlePi / 2);
    parameterHandle(tips.phase, tips.phaseAngle, phase, c + phaseSide * hw, end, end + phaseSide * (2 * hw));
    parameterHandle(tips.extend, tips.extendAngle, extend, c + extendSide * hw, end + extendSide * (2 * hw),
                    end);
    // The rectangle's own knobs go on top: they win a click too.
    VLDRectangle::drawHandlesInView(context);
}

// Dragging

void VLDHexGrid::resizeRadius(Point* vector, double hw) {
    const Rect r = hiddenBounds();
    // Dragging up gives a negative y and so larger cells. In a rect 200 wide and 100 high, a
    // radius of 20 dragged up by 15 asks for 35 and is held at 28.87 by the height. The floor is
    // applied last, so it wins over both upper limits in a small rect.
    double next = radius - vector->y;
    next = std::min(next, 0.25 * r.size.height / kHexHandleRowSpacing);
    next = std::min(next, r.size.width / 3);
    // The smallest cells a handle makes stay larger than the handles.
    next = std::max(next, 5 * hw);
    const double old = radius;
    radius = next;
    *vector = {0, old - next};
}

void VLDHexGrid::resizePhase(Point* vector) {
    // The radius is a divisor below, so a tiny one cancels the drag and reports no movement.
    // Written as a negation, the test catches NaN too.
    if (!(radius > kHexHandleSmallestRadius)) {
        *vector = {0, 0};
        return;
    }
    const Rect r = hiddenBounds();
    const Point c = hexHandleCorner(r);
    const Point before = c + hexHandleDir(angle) * (3 * radius * phase);
    // With radius 20 and phase 0.25 the handle starts 15 from the corner; dragging it 15 further
    // along the lattice gives 30 / 60, a phase of 0.5.
    double p = std::clamp(hexHandleReach(before + *vector, c, angle) / (3 * radius), 0.0, 1.0);
    if (r.size.width < radius * p + radius)
        p = (r.size.width - radius) / radius;
    phase = p;
    *vector = (c + hexHandleDir(angle) * (3 * radius * phase)) - before;
}

void VLDHexGrid::resizeExtend(Point* vector, double hw) {
    if (!(radius > kHexHandleSmallestRadius)) {
        *vector = {0, 0};
        return;
    }
    const Rect r = hiddenBounds();
    const Point c = hexHandleCorner(r);
    const Point before = c + hexHandleDir(angle) * (radius * (1 + extend));
    // For radius 20 and a half handle of 4, a reach of 27 is within 8 of the radius, so it becomes
    // 20 and extend ends at exactly 0.
    double reach = hexHandleReach(before + *vector, c, angle);
    // Near the plain hexagon the handle snaps onto it.
    if (std::fabs(reach - radius) < 2 * hw)
        reach = radius;
    // The lower limit keeps 1 + extend above 0, which the lattice needs to be built; at 2 the
    // dashes fill the whole period. The width then caps the dash: radius 20 in a rect 50 wide
    // allows at most 1.5.
    double e = std::clamp(reach / radius - 1, -0.9, 2.0);
    if (r.size.width < radius * e + radius)
        e = (r.size.width - radius) / radius;
    extend = e;
    *vector = (c + hexHandleDir(angle) * (radius * (1 + extend))) - before;
}

void VLDHexGrid::resizeAngle(Point* vector, std::uint64_t modifierFlags) {
    const Rect r = hiddenBounds();
    const Point c = hexHandleCorner(r);
    const Point before = c + hexHandleDir(angle) * (2 * radius);
    const Point moved = before + *vector;
    double next = 0;
    // The lattice turns only between pointing right and pointing straight up.
    if (moved.y <= c.y) {
        next = angleOfVector(moved.x - c.x, moved.y - c.y);
        if (modifierFlags & platform::kShiftKeyFlag)
            next = normalizedAngle(snapAngleToStep(next, 15));
        // A direction leaning left becomes straight up: a handle 10 left of the corner and 10
        // above it gives 3pi/2. Angles within 0.1 of 0 are left as they are.
        if (next < 3 * kHexHandlePi / 2 && std::fabs(next) > 0.1)
            next = 3 * kHexHandlePi / 2;
    }
    angle = next;
    *vector = (c + hexHandleDir(angle) * (2 * radius)) - before;
}

// Only a side that shrank can reduce the radius. With radius 20 and a half handle of 4, narrowing
// from 100 to 40 falls short of the 44 needed and gives 18. The height test then uses that reduced
// radius, so the tighter side decides.
void VLDHexGrid::cleanUpAfterResize(platform::Size old, double hw) {
    const Rect r = hiddenBounds();
    if (r.size.width < old.width && r.size.width < 2 * radius + hw)
        radius = (r.size.width - hw) / 2;
    if (r.size.height < old.height && r.size.height < 2 * radius + hw)
        radius = (r.size.height - hw) / 2;
}

std::int64_t VLDHexGrid::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const double hw = graphicHalfHandleWidth();
    std::int64_t next = knob;
    switch (knob) {
    case kRadiusHexGridKnob:
        resizeRadius(vector, hw);
        break;
    case kPhaseHexGridKnob:
        resizePhase(vector);
        break;
    case kAngleHexGridKnob:
        resizeAngle(vector, modifierFlags);
        break;
    case kExtendHexGridKnob:
        resizeExtend(vector, hw);
        break;
    default: {
        // The size must be read before the base resizes, or cleanUpAfterResize could not tell
        // which side shrank. The base also decides which knob the drag continues with; the four
        // lattice handles keep their own.
        const platform::Size old = hiddenBounds().size;
        next = VLDRectangle::resizeByMovingKnob(knob, vector, modifierFlags);
        cleanUpAfterResize(old, hw);
        break;
    }
    }
    // The change rebuilds the lattice in the rect as it now is.
    didChange();
    return next;
}
