/*
 * Draws a peaked curve in a rotated rect, shaped by sigma, which narrows it as it grows, and by
 * shift, which moves the peak along the height. sigmaShiftValue maps a position to the curve,
 * masterRotatedRectPath samples it, and bezCreate first picks the number of pieces from sigma. Two
 * sigma handles and one shift handle are placed from these values, and dragging one computes the
 * value back from the pointer before the outline is rebuilt. The setter and the loader lower a
 * sigma that would need more than kMostSigmaPieces pieces, and shift stays between -1 and 1.
 */
#include "shapes/parametric/VLDSigmaShiftMath.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicController.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Held during a handle drag, this flag rounds the dragged sigma or shift down to a step.
constexpr std::uint64_t kSigmaShiftModifier = 0x20000;
// The line between the sigma handles is this share of a half handle wide.
constexpr double kSigmaShiftLineFactor = 0.4;
// The largest gap of the sigma handles, as a share of the rect's height.
constexpr double kSigmaShiftMostGap = 0.95;
// A shift moves the peak at most to either end of the rect.
constexpr double kMostShift = 1;

} // namespace

// The value is taken as given and must be above 0, because the handle distance is divided by it.
VLDSigmaShiftMath::VLDSigmaShiftMath(double initialSigma) : sigma(initialSigma) {}

Ref<VLDGraphic> VLDSigmaShiftMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    // The values are assigned directly rather than through the setters, so the copy matches
    // exactly.
    if (auto* curve = dynamic_cast<VLDSigmaShiftMath*>(copied.get())) {
        curve->sigma = sigma;
        curve->shift = shift;
    }
    return copied;
}

void VLDSigmaShiftMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    // A math graphic without sigma and shift leaves this curve's own values in place.
    if (const auto* curve = dynamic_cast<const VLDSigmaShiftMath*>(&other)) {
        sigma = curve->sigma;
        shift = curve->shift;
    }
}

double VLDSigmaShiftMath::fullWidthHalfMax() const {
    // The result is the distance from the peak to one sigma handle, half the gap between the two.
    // With a coefficient of 2, a height of 100 and a sigma of 5 it is 10, and the handles are 20
    // apart.
    return fwhmCoef() * heightRotatedRect() / (4 * sigma);
}

void VLDSigmaShiftMath::setSigmaShiftMathSigma(double value) {
    // Zero, negative, infinite and NaN values are ignored and the old sigma stays. A huge one is
    // capped first, then lowered until its piece count is allowed.
    if (value > 0 && std::isfinite(value))
        sigma = sigmaThatFits(std::min(value, vld_stored::kMaxStoredCoordinate));
}

void VLDSigmaShiftMath::setSigmaShiftMathShift(double value) {
    shift = vld_stored::heldNumber(value, shift, -kMostShift, kMostShift);
}

double VLDSigmaShiftMath::sigmaThatFits(double value) const {
    // A value that already fits comes back unchanged, which lets the loader detect a repair by
    // plain comparison.
    if (piecesForSigma(value) <= kMostSigmaPieces)
        return value;
    // Bisection between a side taken to fit and a side known to fail; it relies on the piece count
    // not falling as sigma grows. If 80 fails and the limit lies at 30, the middles run 40
    // (fails), 20 (fits), 30 (fits), 35 (fails). After 64 halvings the two sides are as close as
    // doubles allow, and the fitting one is returned.
    double fits = 0, fails = value;
    for (int step = 0; step < 64; ++step) {
        const double middle = (fits + fails) / 2;
        (piecesForSigma(middle) <= kMostSigmaPieces ? fits : fails) = middle;
    }
    return fits;
}

void VLDSigmaShiftMath::setMathVariable2(double value) {
    setSigmaShiftMathShift(value);
}

std::optional<std::string> VLDSigmaShiftMath::titleVariable1() const {
    return localizedAppString("Sigma") + ":";
}

std::optional<std::string> VLDSigmaShiftMath::titleVariable2() const {
    return localizedAppString("Shift:");
}

// Curve

double VLDSigmaShiftMath::sigmaShiftValue(double x) const {
    const double h = heightRotatedRect(), w = widthRotatedRect();
    // z is the distance from the peak in half heights, times sigma. With a height of 100, shift
    // 0.5 and sigma 4 the peak is at x = -25, so x = 0 gives z = 4 * 25 / 50 = 2. The share is
    // then spread over the width, 0 landing on -w / 2 and 1 on w / 2.
    const double z = sigma * (x + shift * h / 2) / (h / 2);
    return w * sigmaCurveShare(z) - w / 2;
}

void VLDSigmaShiftMath::bezCreate() {
    // The piece count has to be set before the base class builds the outline, or the curve would
    // be drawn with the count of an earlier sigma.
    setCubicSegments(piecesForSigma(sigma));
    VLDMathRotRect::bezCreate();
}

Ref<platform::BezierPath> VLDSigmaShiftMath::masterRotatedRectPath() const {
    // The slope is taken numerically from two points e to either side, so no derivative of the
    // share function is needed. At a height of 100, e is 0.2 and the points are 0.4 apart.
    const double e = heightRotatedRect() / 500;
    const auto value = [this](double x) { return sigmaShiftValue(x); };
    return curvePath(value, [value, e](double x) { return (value(x + e) - value(x - e)) / (2 * e); });
}

// Handles

Point VLDSigmaShiftMath::peakLocalPoint() const {
    // A positive shift moves the peak towards the negative end: shift 1 puts it at -h / 2, shift 0
    // in the middle.
    return {-widthRotatedRect() / 2, -shift * heightRotatedRect() / 2};
}

Point VLDSigmaShiftMath::sigmaHandleLocalPoint(bool right) const {
    const double peak = -shift * heightRotatedRect() / 2, half = fullWidthHalfMax();
    // Both handles sit midway across the width, at equal distances from the peak, so they move
    // together when sigma or shift changes.
    return {0, right ? peak - half : peak + half};
}

Point VLDSigmaShiftMath::rightSigmaHandlePoint() const {
    return placedCurvePoint(sigmaHandleLocalPoint(true));
}

Point VLDSigmaShiftMath::leftSigmaHandlePoint() const {
    return placedCurvePoint(sigmaHandleLocalPoint(false));
}

Ref<const platform::Color> VLDSigmaShiftMath::sigmaShiftControlColor() const {
    const GraphicController* controller = graphicController();
    // A curve without a controller is coloured as if its window were the main one.
    return handleThemeColor(kUIColorMathPeakAdjust, !controller || controller->windowIsMain());
}

std::uint64_t VLDSigmaShiftMath::knobMask() const {
    // Each knob number is a bit position in a 64-bit mask, so it must stay below 64.
    return VLDMathRotRect::knobMask() | (std::uint64_t(1) << kRightSigmaKnob) |
           (std::uint64_t(1) << kLeftSigmaKnob) | (std::uint64_t(1) << kShiftKnob);
}

Point VLDSigmaShiftMath::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kRightSigmaKnob:
        return rightSigmaHandlePoint();
    case kLeftSigmaKnob:
        return leftSigmaHandlePoint();
    case kShiftKnob:
        return shiftHandlePoint();
    default:
        return VLDMathRotRect::pointForKnob(knob);
    }
}

std::int64_t VLDSigmaShiftMath::knobUnderPoint(Point point) const {
    // The curve's own handles are tried before the base knobs, so they win where hit areas
    // overlap, and the sigma handles win over the shift handle.
    for (const std::int64_t knob : {kRightSigmaKnob, kLeftSigmaKnob, kShiftKnob})
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))))
            return knob;
    return VLDMathRotRect::knobUnderPoint(point);
}

double VLDSigmaShiftMath::roundedDraggedSigma(double value) const {
    // Rounds down to a half: 3.74 becomes 3.5.
    return std::floor(2 * value) / 2;
}

void VLDSigmaShiftMath::dragSigmaHandle(bool right, Point to, std::uint64_t modifierFlags) {
    const double h = heightRotatedRect();
    const Point other = right ? leftSigmaHandlePoint() : rightSigmaHandlePoint();
    // The gap is measured from the pointer to the opposite handle. Its lower limit keeps sigma
    // from growing without bound as the handles meet; its upper limit keeps the curve from
    // becoming too wide for the rect.
    const double gap =
        std::clamp(distanceBetweenPoints(to, other), leastSigmaHandleGap() * h, kSigmaShiftMostGap * h);
    // Solves the handle distance of fullWidthHalfMax for sigma: a gap of 20 at height 100 with a
    // coefficient of 2 gives 2 * 50 / 20 = 5.
    double dragged = fwhmCoef() * (h / 2) / gap;
    if (modifierFlags & kSigmaShiftModifier)
        dragged = roundedDraggedSigma(dragged);
    sigma = dragged;
}

void VLDSigmaShiftMath::dragShiftHandle(Point to, std::uint64_t modifierFlags) {
    const double h = heightRotatedRect();
    // The distance is divided by the height below, so a rect without height keeps its shift.
    if (!(h > 0))
        return;
    // Distances from 0 to h map to shifts from -1 to 1: at height 100 a distance of 75 gives 0.5.
    // With the modifier that drops to the third below, 1/3, while -0.5 drops to -2/3.
    double dragged = std::min(distanceBetweenPoints(shiftRefPoint(), to), h) * 2 / h - 1;
    if (modifierFlags & kSigmaShiftModifier)
        dragged = std::floor(3 * dragged) / 3;
    shift = dragged;
}

std::int64_t VLDSigmaShiftMath::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                   std::uint64_t modifierFlags) {
    if (knob != kRightSigmaKnob && knob != kLeftSigmaKnob && knob != kShiftKnob)
        return VLDMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
    // The old place must be read before the drag changes sigma or shift, as the handle is computed
    // from them. A null vector counts as no movement.
    const Point before = pointForKnob(knob);
    const Point to = before + (vector ? *vector : Point{});
    if (knob == kShiftKnob)
        dragShiftHandle(to, modifierFlags);
    else
        dragSigmaHandle(knob == kRightSigmaKnob, to, modifierFlags);
    // The outline is rebuilt before the change is announced, so whoever reacts finds the new
    // curve.
    bezCreate();
    didChange();
    if (vector)
        *vector = pointForKnob(knob) - before;
    return knob;
}

Ref<VLDGraphic> VLDSigmaShiftMath::knobDragSnapshot(std::int64_t knob) const {
    // The range test needs the three knob numbers to be consecutive, with the right sigma knob
    // first and the shift knob last.
    return knob >= kRightSigmaKnob && knob <= kShiftKnob ? copy() : VLDMathRotRect::knobDragSnapshot(knob);
}

void VLDSigmaShiftMath::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const auto* before = dynamic_cast<const VLDSigmaShiftMath*>(&snapshot);
    if (!before) {
        VLDMathRotRect::takeKnobDragStateFrom(snapshot);
        return;
    }
    // Only sigma and shift are restored, the two values that dragging these handles changes. A
    // snapshot of another type is left to the base class above.
    willChange();
    sigma = before->sigma;
    shift = before->shift;
    bezCreate();
    didChange();
}

bool VLDSigmaShiftMath::graphicIsUnderPoint(Point point) const {
    // Handles count as part of the graphic only while it is selected; the sigma handles and the
    // line between them may lie away from the stroke.
    return (selected() && knobUnderPoint(point) != kNoKnob) || VLDMathRotRect::graphicIsUnderPoint(point);
}

bool VLDSigmaShiftMath::graphicHitPoint(Point point, double tolerance) const {
    return (selected() && knobUnderPoint(point) != kNoKnob) ||
           VLDMathRotRect::graphicHitPoint(point, tolerance);
}

void VLDSigmaShiftMath::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDMathRotRect::drawHandlesInView(context);
    const Ref<const platform::Color> color = sigmaShiftControlColor();
    const Point right = rightSigmaHandlePoint(), left = leftSigmaHandlePoint();
    drawHandleAtPoint(context, right, *color);
    platform::BezierPath line;
    line.moveTo(right);
    line.lineTo(left);
    line.setLineWidth(graphicHalfHandleWidth() * kSigmaShiftLineFactor);
    context.strokePath(line, *color);
    drawHandleAtPoint(context, left, *color);
    drawHandleAtPoint(context, shiftHandlePoint(), *color);
}

Rect VLDSigmaShiftMath::generateSelectedBounds() const {
    Rect rect = VLDMathRotRect::generateSelectedBounds();
    rect = platform::unionRect(rect, handleRectAtPoint(rightSigmaHandlePoint()));
    rect = platform::unionRect(rect, handleRectAtPoint(leftSigmaHandlePoint()));
    rect = adjustBoundsRect(rect);
    // Cached after the handles are added, so later reads get the enlarged rect rather than the
    // base one.
    cacheSelectedBounds(rect);
    return rect;
}

// Guides and tape

Point VLDSigmaShiftMath::guideLinePointWithIndex(std::int64_t index) const {
    // The shift handle takes the first index after the base class's guide points. The count is
    // asked of the base class by name so that this index stays the same whatever a derived class
    // returns.
    return index == VLDMathRotRect::guidelinePoints() ? shiftHandlePoint()
                                                      : VLDMathRotRect::guideLinePointWithIndex(index);
}

std::int32_t VLDSigmaShiftMath::snapFoundWithIndex(std::int64_t index) const {
    return index == VLDMathRotRect::guidelinePoints() ? 1 : VLDMathRotRect::snapFoundWithIndex(index);
}

bool VLDSigmaShiftMath::familyTapeHandle(TapeQuery& query) const {
    struct Candidate {
        Point point;
        std::int32_t found;
    };
    const Candidate candidates[] = {{leftSigmaHandlePoint(), VLTapeCursorSigma},
                                    {rightSigmaHandlePoint(), VLTapeCursorSigma},
                                    {shiftHandlePoint(), VLTapeCursorShift}};
    for (const Candidate& candidate : candidates) {
        // The first candidate within the radius wins, not the nearest, so a sigma handle goes
        // before the shift handle. When none is close enough the query is left untouched for the
        // next search.
        if (platform::length(candidate.point - query.point) >= query.radius)
            continue;
        query.point = candidate.point;
        query.found = candidate.found;
        // The mark's width and height slots carry sigma and shift here, not sizes.
        query.markInfo[kTapeMarkWidth] = sigma;
        query.markInfo[kTapeMarkHeight] = shift;
        return true;
    }
    return false;
}

// Flips

void VLDSigmaShiftMath::mirrorTwinParameters(VLDMathRotRect& twin) const {
    if (auto* curve = dynamic_cast<VLDSigmaShiftMath*>(&twin))
        curve->shift = -shift;
}

Ref<VLDGraphic> VLDSigmaShiftMath::flipWithFlipSpec(std::int32_t flipSpec) {
    return heightMirrorFlipWithFlipSpec(flipSpec);
}

// Property list

// Written and read by hand rather than from a field table: each family stores its shift and sigma under
// keys of its own, which a table shared by the families cannot name.
PlistValue VLDSigmaShiftMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary()) {
        vld_stored::writeReal(*list, shiftKey(), shift, -1);
        vld_stored::writeReal(*list, sigmaKey(), sigma, -1);
    }
    return written;
}

void VLDSigmaShiftMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    double storedShift = shift, storedSigma = sigma;
    vld_stored::readReal(list, shiftKey(), VLDOutOfRange::kept, 0, 0, &storedShift);
    vld_stored::readReal(list, sigmaKey(), VLDOutOfRange::kept, 0, 0, &storedSigma);
    // A shift off the rect is brought to its end; a sigma that is no size keeps the default, and one
    // that would ask for more pieces than any handle gives is lowered until it fits.
    const double clampedShift =
        std::isfinite(storedShift) ? std::clamp(storedShift, -kMostShift, kMostShift) : 0;
    // A stored 1.5 becomes 1 and an infinite shift becomes 0. NaN also becomes 0 and is noted as a
    // repair, since it compares unequal to everything.
    if (clampedShift != storedShift)
        vld_stored::noteRepair();
    shift = clampedShift;
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(storedSigma > 0) || !std::isfinite(storedSigma)) {
        vld_stored::noteRepair();
        storedSigma = defaultSigma();
    }
    // This comes after the default is put in, so the default is held to the piece limit too.
    if (const double fits = sigmaThatFits(storedSigma); fits != storedSigma) {
        vld_stored::noteRepair();
        storedSigma = fits;
    }
    sigma = storedSigma;
}
