/*
 * Adds a sliding vertex to the parabola and derives the adjustable quartic from it. The whole
 * feature rests on one number, xShift, a signed share of the rect's height: the handle, the tape
 * readout, the guide and snapping points and the quartic's coefficients are computed from it.
 * Setting it does not redraw the curve by itself, so the drag and undo paths call bezCreate
 * afterwards.
 */
#include "shapes/parametric/VLDAdjustParabolic.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Shift moves the vertex in eighths of the height.
constexpr std::uint64_t kXShiftStepModifier = 0x20000;
constexpr double kXShiftSteps = 8;
// The guide point that is the vertex, the last of a whole curve's seven.
constexpr std::int64_t kAdjustVertexGuidePoint = 6;

} // namespace

Ref<VLDGraphic> VLDAdjustParabolic::makeGraphicOfSameClass() const {
    return platform::make<VLDAdjustParabolic>();
}

std::string VLDAdjustParabolic::typeNameForMenu() {
    return localizedAppString("Adjustable Parabola");
}

void VLDAdjustParabolic::setMathVariable1(double value) {
    // NaN is turned away first because std::clamp would pass it through; infinities end up at the
    // limits.
    if (!std::isnan(value))
        setXShiftParabola(std::clamp(value, -kMostXShift, kMostXShift));
}

std::optional<std::string> VLDAdjustParabolic::titleVariable1() const {
    return localizedAppString("Shift:");
}

// Vertex handle

Point VLDAdjustParabolic::xShiftHandlePoint() const {
    const double theta = angleRotatedRect();
    const double along = xShiftParabola() * heightRotatedRect();
    // A step along the rect's own vertical axis. Unrotated, with height 80 and xShift 0.25, the
    // vertex lies 20 further along y than the edge's middle.
    return xShiftRefPoint() + Point{-along * std::sin(theta), along * std::cos(theta)};
}

std::uint64_t VLDAdjustParabolic::knobMask() const {
    return VLDParabolaMath::knobMask() | (std::uint64_t(1) << kXShiftKnob);
}

Point VLDAdjustParabolic::pointForKnob(std::int64_t knob) const {
    return knob == kXShiftKnob ? xShiftHandlePoint() : VLDParabolaMath::pointForKnob(knob);
}

std::int64_t VLDAdjustParabolic::knobUnderPoint(Point point) const {
    if (checkKnob(kXShiftKnob, point) == kXShiftKnob)
        return kXShiftKnob;
    return VLDParabolaMath::knobUnderPoint(point);
}

void VLDAdjustParabolic::resizeWithXShiftKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point before = xShiftHandlePoint();
    // A null vector counts as no move.
    const Point to = before + (vector ? *vector : Point{});
    const double h = heightRotatedRect();
    // A rect of no height has no edge to slide along: the vertex stays.
    if (h > 0 && platform::isFinite(to)) {
        // The straight-line distance from the middle, not its projection on the edge, so sideways
        // movement counts too: 30 away at height 80 gives 0.375.
        double share = distanceBetweenPoints(xShiftRefPoint(), to) / h;
        // Rounding down before the sign is applied steps towards the middle on both sides: 0.3
        // becomes 0.25, and on the other side -0.25.
        if (modifierFlags & kXShiftStepModifier)
            share = std::floor(kXShiftSteps * share) / kXShiftSteps;
        // A distance has no sign, so the nearer of the two corner knobs decides it; a tie stays
        // positive.
        if (distanceBetweenPoints(to, pointForKnob(3)) < distanceBetweenPoints(to, pointForKnob(8)))
            share = -share;
        setXShiftParabola(std::clamp(share, -kMostXShift, kMostXShift));
    }
    bezCreate();
    didChange();
    if (vector)
        *vector = xShiftHandlePoint() - before;
}

std::int64_t VLDAdjustParabolic::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                    std::uint64_t modifierFlags) {
    if (knob != kXShiftKnob)
        return VLDParabolaMath::resizeByMovingKnob(knob, vector, modifierFlags);
    resizeWithXShiftKnobByVector(vector, modifierFlags);
    return kXShiftKnob;
}

Ref<VLDGraphic> VLDAdjustParabolic::knobDragSnapshot(std::int64_t knob) const {
    return knob == kXShiftKnob ? copy() : VLDParabolaMath::knobDragSnapshot(knob);
}

void VLDAdjustParabolic::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    // Any parabola snapshot will do, and only its xShift is taken back. Other graphics go to the
    // base class.
    const auto* before = dynamic_cast<const VLDParabolaMath*>(&snapshot);
    if (!before) {
        VLDParabolaMath::takeKnobDragStateFrom(snapshot);
        return;
    }
    willChange();
    setXShiftParabola(before->xShiftParabola());
    bezCreate();
    didChange();
}

bool VLDAdjustParabolic::graphicIsUnderPoint(Point point) const {
    // Handles can be hit only while the graphic is selected; otherwise just the base's test
    // counts.
    return (selected() && knobUnderPoint(point) != kNoKnob) || VLDParabolaMath::graphicIsUnderPoint(point);
}

bool VLDAdjustParabolic::graphicHitPoint(Point point, double tolerance) const {
    return (selected() && knobUnderPoint(point) != kNoKnob) ||
           VLDParabolaMath::graphicHitPoint(point, tolerance);
}

void VLDAdjustParabolic::drawXShiftHandleInView(platform::GraphicsContext& context) const {
    drawHandleAtPoint(context, xShiftHandlePoint(), *rotatedRectControlColor());
}

void VLDAdjustParabolic::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDParabolaMath::drawHandlesInView(context);
    drawXShiftHandleInView(context);
}

// Tape and snapping

bool VLDAdjustParabolic::familyTapeHandle(TapeQuery& query) const {
    const Point handle = xShiftHandlePoint();
    // Written as a negated less-than so that a NaN distance also counts as a miss. The query is
    // changed only on a hit.
    if (!(platform::length(handle - query.point) < query.radius))
        return false;
    query.point = handle;
    query.found = VLTapeCursorShift;
    query.markInfo[kTapeMarkHeight] = xShiftParabola();
    return true;
}

Point VLDAdjustParabolic::guideLinePointWithIndex(std::int64_t index) const {
    if (index == kAdjustVertexGuidePoint)
        return xShiftHandlePoint();
    return VLDParabolaMath::guideLinePointWithIndex(index);
}

Point VLDAdjustParabolic::snappingPointAtIndex(std::size_t index) const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return {};
    // Indexes 0 and 1 are the curve's ends; 2 and above give the vertex.
    return index >= 2 ? xShiftHandlePoint() : endsMathSnappingPointAtIndex(index);
}

// Property list

void VLDAdjustParabolic::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDParabolaMath::loadPropertyListRepresentation(list);
    // Past the corners the vertex would leave the rect and the catenary's coefficient search its bounds.
    const double stored = xShiftParabola();
    // Runs after the base has loaded the value. A stored 0.8 becomes 0.5 and is noted as a repair,
    // while a value in range is left alone.
    const double kept = std::clamp(stored, -kMostXShift, kMostXShift);
    if (kept != stored) {
        vld_stored::noteRepair();
        setXShiftParabola(kept);
    }
}

// The adjustable quartic

Ref<VLDGraphic> VLDAdjustQuartic::makeGraphicOfSameClass() const {
    return platform::make<VLDAdjustQuartic>();
}

std::string VLDAdjustQuartic::typeNameForMenu() {
    return localizedAppString("Adjustable Quartic");
}

void VLDAdjustQuartic::loadParabolaVars(ParabolaVars* vars, double w, double h) const {
    // The distance from the vertex to the farther end of the edge. Dividing w by its fourth power
    // makes the curve span the full width there: with h 100, w 60 and xShift 0.25, reach is 75, s
    // is 25, k is -30, and the far end comes to 60 - 30 = 30, half the width. h must be above
    // zero, as reach is the divisor.
    const double reach = (std::abs(xShiftParabola()) + 0.5) * h;
    vars->a = w / (reach * reach * reach * reach);
    vars->s = xShiftParabola() * h;
    vars->k = -w / 2;
}
