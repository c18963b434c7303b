// The seven knobs of a spiral, its named parameters and the details drawer's edits of them.

#include "shapes/VLDSpiral.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Where the radius and flatten knobs sit, in turns in from the outer end, and where they go on spirals
// too short for that.
constexpr double kRadiusKnobTurnsIn = 0.25;
// Share of the way from the stop turn to the outer end. It is higher than the flatten knob's
// share, which keeps the two knobs apart on a short spiral.
constexpr double kRadiusKnobShortShare = 0.75;
constexpr double kFlattenKnobTurnsIn = 0.5;
constexpr double kFlattenKnobShortShare = 0.25;
// An end knob dragged past the turns lands this far below them.
constexpr double kEndKnobFallBack = 1 + VLDSpiral::kMinTurnDelta;
// A flatten knob this near the centre takes no drag.
constexpr double kSmallestFlattenReach = 1e-4;

// Applies to the master radius and also to the inside and outside control radii, which are
// fractions of it.
constexpr double kSmallestParameterRadius = 0.001;
constexpr double kLeastFlattenFactor = 0.05;
constexpr double kMostFlattenFactor = 8;
constexpr double kLeastTurnSegments = 1.4;
constexpr double kMostTurnSegments = 20;
constexpr double kDefaultTurnSegments = 4;

// The drawer's limits: a parameter change smaller than this is no change; turn counts above the most
// are taken for a slip and become the fallback.
constexpr double kParameterChangeLimit = 5e-4;
constexpr double kMostDrawerTurns = 1500;
constexpr double kDrawerFallbackTurns = 5;

// Keys of the undo state that spiralState writes and swapSpiralState reads; a value added to one
// has to be added to the other. The controls key holds a nested dictionary, the rest hold numbers
// as text.
constexpr std::string_view kStateRadiusKey = "VlArcRadius";
constexpr std::string_view kStateControlsKey = "SpiralControls";
constexpr std::string_view kStateTurnsKey = "SpiralTurns";
constexpr std::string_view kStateStopKey = "SpiralStopTurn";
constexpr std::string_view kStateSegmentsKey = "SpiralSegmentsPerRevolution";
constexpr std::string_view kStateFlattenFactorKey = "FlattenFactorSpiral";
constexpr std::string_view kStateFlattenAxisKey = "FlattenAxisDegreesSpiral";

// Called after swapSpiralState has registered its undo, so that there is an action to name.
// Without a document or an undo manager it does nothing.
void nameSpiralUndo(VLDGraphic& graphic, std::string_view name) {
    GraphicDocument* document = graphic.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->setActionName(std::string(name));
}

} // namespace

// Knob points

Point VLDSpiral::radiusSpiralKnobPoint() const {
    // The default 3.9 turns put the knob at 3.65. With turns 1 and stop 0.6, 0.75 is less than
    // 0.85, so the knob goes to 0.6 + 0.75 · 0.4 = 0.9 instead.
    double turn = turnCount - kRadiusKnobTurnsIn;
    if (turn < stop + kRadiusKnobTurnsIn)
        turn = stop + kRadiusKnobShortShare * (turnCount - stop);
    return pointAtTurn(turn);
}

Point VLDSpiral::flattenSpiralKnobPoint() const {
    // Each 90° of flatten axis moves the knob another quarter turn inwards, so its place on the
    // curve shows the axis: 3.9 turns and 45° give 3.9 − 0.625 = 3.275. On a short spiral the knob
    // stays at a fixed share and no longer follows the axis.
    double turn = turnCount - (flattenAxisDegrees / 90 * kRadiusKnobTurnsIn + kFlattenKnobTurnsIn);
    if (turn < stop + kFlattenKnobTurnsIn)
        turn = stop + kFlattenKnobShortShare * (turnCount - stop);
    return pointAtTurn(turn);
}

Point VLDSpiral::innerSpirlControlKnobPoint() const {
    // The control takes the reflected start angle and negates it again when it places the knob.
    // The drags in resizeByMovingKnob must pass the same angle, or the knob would jump.
    return control->innerControlForCenter(centerArc(), radiusArc(), reflectedAngle(startAngleArc()));
}

Point VLDSpiral::outerSpirlControlKnobPoint() const {
    return control->outerControlForCenter(centerArc(), radiusArc(), reflectedAngle(startAngleArc()));
}

Point VLDSpiral::startKnobRefPoint() const {
    return pointAtAngle(centerArc(), startAngleArc(), radiusArc());
}

double VLDSpiral::spiralMiddleAngle() const {
    // The mean of two angles can fall on the far side of the circle. When the order of a and b
    // does not fit the direction, half a turn is added: with privateClockwise false, 350° and 10°
    // average to 180° and become 360°. The result is not normalised.
    const double a = reflectedAngle(startAngleArc()), b = reflectedAngle(endAngleArc());
    double middle = (a + b) / 2;
    if ((privateClockwise() && a < b) || (!privateClockwise() && a > b))
        middle += kPi;
    return middle;
}

Point VLDSpiral::middleSpiralKnob() const {
    return pointAtAngle(centerArc(), spiralMiddleAngle(), radiusArc());
}

Point VLDSpiral::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kKnobEnd:
        return endSpiralKnobPoint();
    case kKnobInnerControl:
        return innerSpirlControlKnobPoint();
    case kKnobOuterControl:
        return outerSpirlControlKnobPoint();
    case kKnobStart:
        return startSpiralKnobPoint();
    case kKnobRadius:
        return radiusSpiralKnobPoint();
    case kKnobFlatten:
        return flattenSpiralKnobPoint();
    // Takes kKnobCenter as well as any number outside the spiral's own knobs.
    default:
        return centerArc();
    }
}

// Where knobs overlap, the lowest number wins. With a stop turn of 0 the end knob lies on the
// centre, so it is found before the centre knob.
std::int64_t VLDSpiral::knobUnderPoint(Point point) const {
    for (std::int64_t knob = kKnobEnd; knob <= kKnobCenter; ++knob) {
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))))
            return knob;
    }
    return kNoKnob;
}

// Knob drags

std::int64_t VLDSpiral::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const Point c = centerArc();
    switch (knob) {
    case kKnobEnd:
        resizeEndPointKnobByVector(vector, modifierFlags);
        break;
    case kKnobInnerControl:
        // The control rewrites the vector to the movement the knob really made.
        control->repositionInnerControlByVector(vector, c, radiusArc(), reflectedAngle(startAngleArc()));
        break;
    case kKnobOuterControl:
        control->repositionOuterControlByVector(vector, c, radiusArc(), reflectedAngle(startAngleArc()));
        break;
    case kKnobStart:
        resizeStartPointKnobByVector(vector, modifierFlags);
        break;
    case kKnobRadius: {
        // The radius changes by as much as the knob's distance from the centre: a knob dragged
        // from 90 to 100 away turns a radius of 96 into 106. The movement along the curve is
        // ignored, and the vector is left as it came.
        const Point q = radiusSpiralKnobPoint();
        setRadiusArc(radiusArc() + distanceBetweenPoints(c, q + *vector) - distanceBetweenPoints(c, q));
        break;
    }
    case kKnobFlatten:
        resizeFlattenSpiralPointKnobByVector(vector, modifierFlags);
        break;
    case kKnobCenter:
        resizeCenterKnobByVector(vector, modifierFlags);
        break;
    default:
        break;
    }
    // The control and radius cases only change parameters and rely on this rebuild; the other
    // drags have already rebuilt the path themselves.
    bezCreate();
    return knob;
}

Ref<VLDGraphic> VLDSpiral::knobDragSnapshot(std::int64_t knob) const {
    return knob >= kKnobEnd && knob <= kKnobCenter ? copy() : nullptr;
}

void VLDSpiral::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    // A snapshot of another class is ignored, without any change notice.
    const auto* before = dynamic_cast<const VLDSpiral*>(&snapshot);
    if (!before)
        return;
    willChange();
    before->copyArcParametersTo(*this);
    before->copySpiralParametersTo(*this);
    // One rebuild once both the arc's and the spiral's parameters are back, and before the notice
    // goes out.
    bezCreate();
    didChange();
}

void VLDSpiral::resizeEndPointKnobByVector(Point* vector, std::uint64_t) {
    const Point c = centerArc(), e = endSpiralKnobPoint();
    // The angle the pointer has swept round the centre, with its sign. Only this angle counts, not
    // how far the pointer is from the centre. A quarter of the circle moves the stop by 0.25
    // turns.
    const double turn = signedAngle(
        normalizedAngleDifference(angleFromPointToPoint(c, e + *vector), angleFromPointToPoint(c, e)));
    stop += turn / kTwoPi;
    // With 3.9 turns the stop may go up to 3.025. Dragged past that it does not rest at the limit
    // but drops to 2.025, one whole turn below it.
    if (stop < 0)
        stop = 0;
    else if (stop > turnCount - kMinTurnDelta)
        // Never below the centre, even on a spiral of fewer turns than the fall-back.
        stop = std::max(0.0, turnCount - kEndKnobFallBack);
    bezCreate();
    *vector = endSpiralKnobPoint() - e;
}

void VLDSpiral::arcResizeStartKnobByVector(Point* vector, std::uint64_t) {
    // Works on the unflattened outer end and takes only the angle from the drag, so the knob
    // slides round the circle at the same radius. The rewritten vector is that slide.
    const Point q = startKnobRefPoint();
    setStartAngleArc(angleFromPointToPoint(centerArc(), q + *vector));
    *vector = startKnobRefPoint() - q;
    bezCreate();
}

void VLDSpiral::resizeStartPointKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point c = centerArc();
    // Command is tested first, so it wins when Control is held too. The point comes from the
    // flattened knob the user sees, and the vector is left unchanged.
    if (modifierFlags & platform::kCommandKeyFlag) {
        const Point p = startSpiralKnobPoint() + *vector;
        setStartAngleArc(angleFromPointToPoint(c, p));
        setRadiusArc(distanceBetweenPoints(c, p));
    } else if (modifierFlags & platform::kControlKeyFlag) {
        // Only the start angle changes. With the turn count kept, the inner end goes round with
        // the outer one and the whole spiral turns.
        arcResizeStartKnobByVector(vector, modifierFlags);
    } else {
        // The outer end grows or shrinks by the turn of the drag; the inner part stays.
        const double before = reflectedAngle(startAngleArc());
        arcResizeStartKnobByVector(vector, modifierFlags);
        const double after = reflectedAngle(startAngleArc());
        const int q0 = quadrantOfAngle(before), q1 = quadrantOfAngle(after);
        // The share of a full turn the start angle moved, in reflected degrees: from 80° to 50° is
        // 30 / 360, about 0.083 turns. Adding this to the turn count is what holds the inner part
        // still while the outer end moves.
        const double change = (radiansToDegrees(before) - radiansToDegrees(after)) / 360;
        double seam = 0;
        // Crossing 0° makes the plain difference wrong by a whole turn. From 10° to 350° it is
        // −340 / 360 ≈ −0.944; the seam of 1 corrects it to 0.056 turns, the 20° really moved.
        if (q0 == 0 && q1 == 3)
            seam = 1;
        else if (q0 == 3 && q1 == 0)
            seam = -1;
        turnCount += clockwiseArc() ? -change - seam : change + seam;
        // A spiral shrunk past the least length springs back to one whole turn above it: with stop
        // 0, a count of 0.8 becomes 1.875.
        if (turnCount < stop + kMinTurnDelta)
            turnCount = stop + kEndKnobFallBack;
        setRadiusArc(distanceBetweenPoints(c, startKnobRefPoint()));
    }
    bezCreate();
}

void VLDSpiral::resizeFlattenSpiralPointKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point c = centerArc(), f = flattenSpiralKnobPoint();
    const double factor0 = flattenFactor, axis0 = flattenAxisDegrees;
    // The two members are changed for a moment so that flattenSpiralKnobPoint can be used to
    // measure. Factor 1 gives the knob on the unsquashed spiral, and axis 0 as well gives the
    // direction that axis angles are counted from. Both are put back before anything else uses
    // them.
    flattenFactor = 1;
    const Point round = flattenSpiralKnobPoint();
    flattenAxisDegrees = 0;
    const double reference = angleFromPointToPoint(c, flattenSpiralKnobPoint());
    flattenFactor = factor0;
    flattenAxisDegrees = axis0;
    const double reach = distanceBetweenPoints(c, round);
    // The factor is a quotient by reach, so a knob practically on the centre leaves factor and
    // axis alone. The notice and the rebuild below still follow.
    if (reach > kSmallestFlattenReach) {
        const Point target = f + *vector;
        const double degrees =
            radiansToDegrees(normalizedAngle(angleFromPointToPoint(c, target) - reference));
        // verifyValueForParameter matches localised names, so the names are made localised here
        // too.
        const std::string axisName =
            VLDSpiralControl::spiralControlSelectionName(VLDSpiralControl::kFlattenAxis, true);
        const std::string factorName =
            VLDSpiralControl::spiralControlSelectionName(VLDSpiralControl::kFlattenFactor, true);
        // The axis is counted along the spiral's direction: 30° from the reference stays 30 when
        // clockwise and becomes 330 otherwise. The factor is the pointer's distance over the
        // unsquashed one, so 20 over 40 gives 0.5, kept within the allowed range; Shift makes the
        // spiral round again.
        flattenAxisDegrees = verifyValueForParameter(clockwiseArc() ? degrees : 360 - degrees, axisName);
        flattenFactor = (modifierFlags & platform::kShiftKeyFlag)
                            ? 1
                            : verifyValueForParameter(distanceBetweenPoints(target, c) / reach, factorName);
    }
    didChange();
    bezCreate();
    *vector = flattenSpiralKnobPoint() - f;
}

void VLDSpiral::resizeCenterKnobByVector(Point* vector, std::uint64_t) {
    const Point c0 = centerArc();
    // Everything below is worked out from these old points, so they are read before any setter
    // runs.
    const Point s = startKnobRefPoint(), m = middleSpiralKnob(), e = endKnob();
    const double middle = spiralMiddleAngle();
    const Point p = c0 + *vector;
    // The centre may only move on the line through m along the middle direction. Both points of
    // that line at the pointer's distance from m are tried, and the one nearer the pointer is
    // taken. With the centre at (0, 0), m at (100, 0) and a drag of (10, 0), d is 90, the
    // candidates are (10, 0) and (190, 0), and the first wins.
    const double d = distanceBetweenPoints(m, p);
    const Point toward{d * std::cos(middle), d * std::sin(middle)};
    const Point a = m - toward, b = m + toward;
    const Point moved = distanceBetweenPoints(a, p) < distanceBetweenPoints(b, p) ? a : b;
    // Angles and radius are measured afresh from the new centre to the old s and e. The radius is
    // fitted to s, which is what keeps the outer end in place.
    setStartAngleArc(angleFromPointToPoint(moved, s));
    setEndAngleArc(angleFromPointToPoint(moved, e));
    setRadiusArc(distanceBetweenPoints(s, moved));
    setCenterArc(moved);
    *vector = moved - c0;
    bezCreate();
}

// Handles and selected bounds

void VLDSpiral::drawHandlesInView(platform::GraphicsContext& context) const {
    GraphicController* controller = graphicController();
    // Without a controller the handles take the colours of a main window.
    const bool main = controller ? controller->windowIsMain() : true;
    const double h = graphicHalfHandleWidth();
    const Ref<platform::BezierPath> controls = platform::BezierPath::path();
    controls->moveTo(centerArc());
    controls->lineTo(innerSpirlControlKnobPoint());
    controls->lineTo(outerSpirlControlKnobPoint());
    controls->lineTo(startSpiralKnobPoint());
    controls->setLineWidth(0.5 * h);
    context.strokePath(*controls, *handleThemeColor(kUIColorSecondControlHandle, main));
    // The end knob is drawn after the centre knob, which agrees with knobUnderPoint finding the
    // end first where the two coincide. The flatten knob is drawn last, apart from the loop,
    // because it has its own colour.
    for (std::int64_t knob :
         {kKnobCenter, kKnobEnd, kKnobInnerControl, kKnobOuterControl, kKnobStart, kKnobRadius})
        drawHandleAtPoint(context, pointForKnob(knob));
    drawHandleAtPoint(context, flattenSpiralKnobPoint(), *handleThemeColor(kUIColorControlHandle, main));
}

Rect VLDSpiral::generateSelectedBounds() const {
    // The knobs can lie well outside the curve, the control knobs above all, so every handle's
    // rectangle is joined to the visible bounds. A knob added to the drawing belongs in this list
    // too.
    Rect selected = visibleBounds();
    for (std::int64_t knob :
         {kKnobStart, kKnobCenter, kKnobEnd, kKnobInnerControl, kKnobOuterControl, kKnobRadius, kKnobFlatten})
        selected = unionRectAllowingEmpty(selected, handleRectAtPoint(pointForKnob(knob)));
    selected = adjustBoundsRect(selected);
    cacheSelectedBounds(selected);
    return selected;
}

// Named parameters

double VLDSpiral::valueWithParameter(std::string_view name) const {
    // The name must be the localised one. An unknown name gives 0, which cannot be told from a
    // parameter that is 0.
    switch (VLDSpiralControl::spiralControlSelectionFromString(name, true)) {
    case VLDSpiralControl::kMasterRadius:
        return radiusArc();
    case VLDSpiralControl::kInsideRadius:
        return control->innerControlRadius();
    case VLDSpiralControl::kInsideTurns:
        return control->innerControlTurns();
    case VLDSpiralControl::kOutsideRadius:
        return control->outerControlRadius();
    case VLDSpiralControl::kOutsideTurns:
        return control->outerControlTurns();
    case VLDSpiralControl::kFlattenFactor:
        return flattenFactor;
    case VLDSpiralControl::kFlattenAxis:
        return flattenAxisDegrees;
    case VLDSpiralControl::kTurnSegments:
        return segments;
    default:
        return 0;
    }
}

// No range is applied here; changeSpiralParameter passes the value through verifyValueForParameter
// first.
void VLDSpiral::setValueForParameter(double value, std::string_view name) {
    // A number that is not finite is no value: nothing changes.
    if (!std::isfinite(value))
        return;
    switch (VLDSpiralControl::spiralControlSelectionFromString(name, true)) {
    case VLDSpiralControl::kMasterRadius:
        setRadiusArc(value);
        break;
    case VLDSpiralControl::kInsideRadius:
        control->setInnerControlRadius(value);
        break;
    case VLDSpiralControl::kInsideTurns:
        control->setInnerControlTurns(value);
        break;
    case VLDSpiralControl::kOutsideRadius:
        control->setOuterControlRadius(value);
        break;
    case VLDSpiralControl::kOutsideTurns:
        control->setOuterControlTurns(value);
        break;
    case VLDSpiralControl::kFlattenFactor:
        flattenFactor = value;
        break;
    case VLDSpiralControl::kFlattenAxis:
        flattenAxisDegrees = value;
        break;
    case VLDSpiralControl::kTurnSegments:
        segments = value;
        break;
    default:
        break;
    }
}

// Inside and outside turns and the flatten axis come back unchanged. A NaN also passes through
// std::max and std::clamp, which is why changeSpiralParameter tests the result and not just the
// input.
double VLDSpiral::verifyValueForParameter(double value, std::string_view name) {
    switch (VLDSpiralControl::spiralControlSelectionFromString(name, true)) {
    case VLDSpiralControl::kMasterRadius:
    case VLDSpiralControl::kInsideRadius:
    case VLDSpiralControl::kOutsideRadius:
        return std::max(value, kSmallestParameterRadius);
    case VLDSpiralControl::kFlattenFactor:
        return std::clamp(value, kLeastFlattenFactor, kMostFlattenFactor);
    case VLDSpiralControl::kTurnSegments:
        // Written so that a number that is not finite is replaced too.
        return value >= kLeastTurnSegments && value <= kMostTurnSegments ? value : kDefaultTurnSegments;
    default:
        return value;
    }
}

// The details drawer's spiral tab

PlistValue VLDSpiral::spiralState() const {
    // Holds only what the drawer's edits can change: centre, start angle and direction are not
    // part of it. The control values go through the control's own stored form with its 12 digits,
    // while the other numbers are written with 17.
    PlistValue state = PlistValue::dictionary();
    PlistDictionary& list = *state.mutableDictionary();
    const auto number = [](double value) {
        return PlistValue::string(decimalStringWithPrecision(17, value));
    };
    list.set(platform::PlistKey::constant(kStateRadiusKey), number(radiusArc()));
    list.set(platform::PlistKey::constant(kStateControlsKey), control->propertyListRepresentation());
    list.set(platform::PlistKey::constant(kStateTurnsKey), number(turnCount));
    list.set(platform::PlistKey::constant(kStateStopKey), number(stop));
    list.set(platform::PlistKey::constant(kStateSegmentsKey), number(segments));
    list.set(platform::PlistKey::constant(kStateFlattenFactorKey), number(flattenFactor));
    list.set(platform::PlistKey::constant(kStateFlattenAxisKey), number(flattenAxisDegrees));
    return state;
}

void VLDSpiral::swapSpiralState(const PlistValue& state) {
    // The old state is read before anything changes. Undoing calls this method again with that
    // state, which registers the state it replaces in turn, so the same code serves redo.
    const PlistValue old = spiralState();
    registerUndo([old](VLDGraphic& graphic) { static_cast<VLDSpiral&>(graphic).swapSpiralState(old); });
    const auto number = [&state](std::string_view key) {
        // A missing key, or one that is not text, reads as 0 and does not keep the present value,
        // so the state has to be a full one from spiralState.
        const std::string* text = state[key].asString();
        return text ? platform::stringDoubleValue(*text) : 0.0;
    };
    setRadiusArc(number(kStateRadiusKey));
    control->loadPropertyListRepresentation(state[kStateControlsKey]);
    turnCount = number(kStateTurnsKey);
    stop = number(kStateStopKey);
    segments = number(kStateSegmentsKey);
    flattenFactor = number(kStateFlattenFactorKey);
    flattenAxisDegrees = number(kStateFlattenAxisKey);
    // Rebuilt only when all values are in, so that no path is made from a mixture of old and new
    // ones.
    bezCreate();
    didChange();
}

void VLDSpiral::changeSpiralParameter(std::string_view name, double value) {
    const double verified = verifyValueForParameter(value, name);
    // The limit is applied to the corrected value: a radius of 0.001 edited to −5 is corrected
    // back to 0.001 and leaves no undo step. The negated comparison also refuses a NaN difference.
    if (!std::isfinite(verified) || !(std::fabs(verified - valueWithParameter(name)) > kParameterChangeLimit))
        return;
    // The new value is set on a copy, and only the copy's state is taken over. This spiral itself
    // changes inside swapSpiralState, after its old state has been saved for undo. The turns and
    // stop edits work the same way.
    const Ref<VLDSpiral> changed = platform::refCast<VLDSpiral>(copy());
    changed->setValueForParameter(verified, name);
    swapSpiralState(changed->spiralState());
    nameSpiralUndo(*this, "Change Spiral Parameter");
}

void VLDSpiral::changeSpiralTurns(double value, double inputChangeLimit) {
    if (!std::isfinite(value))
        return;
    // The upper limit comes before the lower one, so the fallback can itself be raised: 2000 turns
    // become 5, but with a stop turn of 6 they end at 6.875. Exactly 1500 is kept.
    if (value > kMostDrawerTurns)
        value = kDrawerFallbackTurns;
    value = std::max(value, stop + kMinTurnDelta);
    if (!(std::fabs(value - turnCount) > inputChangeLimit))
        return;
    const Ref<VLDSpiral> changed = platform::refCast<VLDSpiral>(copy());
    changed->setTurns(value);
    swapSpiralState(changed->spiralState());
    nameSpiralUndo(*this, "Change Spiral Turns");
}

void VLDSpiral::changeSpiralStop(double value, double inputChangeLimit) {
    if (!std::isfinite(value))
        return;
    // The inner std::max keeps the upper bound from falling below 0, as std::clamp needs its
    // bounds in order. With 3.9 turns a stop of 10 becomes 3.025, resting at the limit where a
    // knob drag would drop a turn below it; with 0.5 turns only 0 is left.
    value = std::clamp(value, 0.0, std::max(0.0, turnCount - kMinTurnDelta));
    if (!(std::fabs(value - stop) > inputChangeLimit))
        return;
    const Ref<VLDSpiral> changed = platform::refCast<VLDSpiral>(copy());
    changed->setStopTurn(value);
    swapSpiralState(changed->spiralState());
    nameSpiralUndo(*this, "Change Spiral Stop");
}
