/*
 * Supplies the shared working of a wave described by two numbers, its period as a share of the
 * rectangle's height and its phase as a share of a cycle; the inherited rectangle gives place,
 * size and angle. Handle positions are computed from those numbers, and drags run the same
 * formulas backwards, then rebuild the path with bezCreate. Flips and knife cuts make new graphics
 * whose phase and period are recalculated so that the curve stays where it was drawn. The tape,
 * snapping and length readouts work from the built path, so a changed period or phase shows there
 * only after a rebuild.
 */
#include "shapes/parametric/VLDCyclicMath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/VLDContentMetrics.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/NumberFormatter.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kCyclicPeriodKey = "PeriodCyclicMath";
constexpr std::string_view kCyclicPhaseKey = "PhaseCyclicMath";
constexpr std::uint64_t kCyclicShiftFlag = 0x20000;
// With this bit set, tapePoint searches the curve before the snap points and handles, not after
// them.
constexpr std::uint64_t kCyclicCurveFirstFlag = 0x100000;
// Guide indices 0 to 5 belong to the base class; the path's vertices follow from 6.
constexpr std::int64_t kCyclicBaseGuides = 6;
// A stored phase is kept within a cycle of its bounds, so a wave never starts cycles before its edge.
constexpr double kLowestStoredPhase = -1;
// Wider than the 0 to 1 that minPhase and maxPhase give by default, so a loaded phase can lie
// outside what a drag or the drawer sets.
constexpr double kHighestStoredPhase = 2;

// Brings a phase into one cycle: 1.3 gives 0.3 and -0.25 gives 0.75. The ends differ by sign,
// since 1 gives 0 while -1 gives 1.
double wrappedCyclicPhase(double v) {
    return v < 0 ? 1 - std::fmod(-v, 1.0) : std::fmod(v, 1.0);
}

} // namespace

VLDCyclicMath::VLDCyclicMath() {
    setCubicSegments(0);
}

std::string VLDCyclicMath::typeNameForMenu() {
    return localizedAppString("Cyclic");
}

Ref<VLDGraphic> VLDCyclicMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    if (auto* wave = dynamic_cast<VLDCyclicMath*>(copied.get())) {
        wave->period = period;
        wave->phase = phase;
    }
    return copied;
}

// Period and phase are taken over only from another wave; from any other shape this one keeps its
// own.
void VLDCyclicMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    if (const auto* wave = dynamic_cast<const VLDCyclicMath*>(&other)) {
        period = wave->period;
        phase = wave->phase;
    }
}

// The height holds 1 / period cycles, so the mirrored phase counts back from the far end, with
// half a cycle added. Period 0.4 and phase 0.25 give 2.5 - 0.25 + 0.5 = 2.75, wrapped to 0.75.
// Flipping twice returns the first phase, apart from whole cycles.
double VLDCyclicMath::flipPhase() const {
    return wrappedCyclicPhase(1 / period - phase + 0.5);
}

// Parameters

void VLDCyclicMath::setMathVariable1(double cycles) {
    // The bounds swap places because cycles are the inverse of the period: with periods from 0.002
    // to 8, the count runs from 0.125 to 500. The sign is dropped, 0 becomes the least count, and
    // a NaN passes through the clamp and is stopped by the next test.
    const double c = std::clamp(std::abs(cycles), 1 / maxPeriod(), 1 / minPeriod());
    if (std::isfinite(c))
        period = 1 / c;
}

std::optional<std::string> VLDCyclicMath::titleVariable1() const {
    return localizedAppString("Cycles") + ":";
}

void VLDCyclicMath::setMathVariable2(double value) {
    // A NaN would pass through the clamp unchanged, so it is turned away here and the old phase
    // stays.
    if (!std::isnan(value))
        phase = std::clamp(value, minPhase(), maxPhase());
}

std::optional<std::string> VLDCyclicMath::titleVariable2() const {
    return localizedAppString("Phase:");
}

bool VLDCyclicMath::hasContent(std::int32_t metric) const {
    return metric == kContentMetricLength;
}

std::int32_t VLDCyclicMath::primaryContentMetric() const {
    return kContentMetricLength;
}

// The length is measured on the drawing path; other metrics, or a wave without a path, give 0.
double VLDCyclicMath::metricForContent(std::int32_t metric) const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    return metric == kContentMetricLength && drawn ? lengthBezier(*drawn) : 0;
}

// Knobs

Point VLDCyclicMath::cyclicPlacedPoint(Point local) const {
    // The local origin is the rectangle's centre, so the turn has to come before the move to that
    // centre.
    return AffineTransform::rotationByRadians(angleRotatedRect()).transformPoint(local) + centerRotatedRect();
}

// The path is changed in place and the same object is handed back, so the caller must own it and
// it must not be null.
Ref<BezierPath> VLDCyclicMath::turnedWavePath(Ref<BezierPath> path) {
    path->transformUsing(AffineTransform::rotationByDegrees(90));
    return path;
}

Point VLDCyclicMath::periodRefPoint() const {
    return cyclicPlacedPoint({0, heightRotatedRect() / 2});
}

Point VLDCyclicMath::periodHandlePoint() const {
    // The square root spreads out the short periods, which would otherwise crowd at the edge. With
    // period 0.2 in 0.002 to 8 the share is about 0.025 and its root 0.157, so at height 100 the
    // handle sits about 7.9 from the edge. The max keeps a period below the least from producing
    // the root of a negative number.
    const double share = std::max(0.0, (period - minPeriod()) / (maxPeriod() - minPeriod()));
    return cyclicPlacedPoint({0, heightRotatedRect() / 2 - std::sqrt(share) * periodRefDistance()});
}

Point VLDCyclicMath::phaseRefPoint() const {
    return cyclicPlacedPoint({0, -heightRotatedRect() / 2});
}

Point VLDCyclicMath::phaseHandlePoint() const {
    // At height 100 the full travel is 42.5, so phase 0.5 puts the handle 21.25 in from the start
    // edge.
    return cyclicPlacedPoint({0, -heightRotatedRect() / 2 + phase * phaseRefDistance()});
}

Point VLDCyclicMath::pointForKnob(std::int64_t knob) const {
    if (knob == kPhaseKnob)
        return phaseHandlePoint();
    if (knob == kPeriodKnob)
        return periodHandlePoint();
    return VLDMathRotRect::pointForKnob(knob);
}

std::int64_t VLDCyclicMath::knobUnderPoint(Point point) const {
    // The wave's own knobs are tested before the inherited ones, so they win where handles
    // overlap, the phase knob first.
    for (const std::int64_t knob : {kPhaseKnob, kPeriodKnob})
        if (checkKnob(knob, point))
            return knob;
    return VLDMathRotRect::knobUnderPoint(point);
}

void VLDCyclicMath::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDMathRotRect::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    // A wave without a controller is coloured as if its window were the main one.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorSecondControlHandle, !controller || controller->windowIsMain());
    drawControlLineFromPoint(context, phaseHandlePoint(), phaseRefPoint(), *color);
    drawHandleAtPoint(context, phaseHandlePoint(), *color);
    drawControlLineFromPoint(context, periodHandlePoint(), periodRefPoint(), *color);
    drawHandleAtPoint(context, periodHandlePoint(), *color);
}

// The vector is both input and output: it brings the wanted movement and leaves with the distance
// the handle really went, which differs when a bound or a step held it back.
std::int64_t VLDCyclicMath::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    if (knob == kPeriodKnob)
        resizeWithPeriodKnobByVector(vector, modifierFlags);
    else if (knob == kPhaseKnob)
        resizeWithPhaseKnobByVector(vector, modifierFlags);
    else
        return VLDMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
    return knob;
}

void VLDCyclicMath::resizeWithPeriodKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point handle = periodHandlePoint();
    const double d = periodRefDistance();
    // Only the distance from the edge's middle counts, not its direction, so dragging out past the
    // edge lengthens the period again. A rectangle without height gives 0, hence the least period.
    const double e = d > 0 ? std::min(1.0, platform::length(handle + *vector - periodRefPoint()) / d) : 0.0;
    // Squaring undoes the root in periodHandlePoint. Halfway along the travel, 0.25 * 7.998 +
    // 0.002 gives a period of about 2.
    double dragged = e * e * (maxPeriod() - minPeriod()) + minPeriod();
    if (modifierFlags & kCyclicShiftFlag) {
        // A whole number of half cycles along the height; past 4 there is none, and the drag stands.
        const double halves = std::floor(2 / dragged + 0.5);
        // A dragged period of 0.3 gives 7 halves and becomes 2 / 7, or 3.5 cycles. The clamp is
        // needed because rounding the count up can push the period just below its least value.
        if (halves >= 1)
            dragged = std::clamp(2 / halves, minPeriod(), maxPeriod());
    }
    period = dragged;
    // The path is rebuilt before the change is announced, so that whoever reacts to it finds the
    // new curve.
    bezCreate();
    didChange();
    *vector = periodHandlePoint() - handle;
}

void VLDCyclicMath::resizeWithPhaseKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point handle = phaseHandlePoint();
    const double d = phaseRefDistance();
    // As with the period, the distance from the reference point is used without its direction, so
    // the phase grows on either side of the edge.
    double e = d > 0 ? platform::length(handle + *vector - phaseRefPoint()) / d : 0.0;
    e = std::clamp(e, minPhase(), maxPhase());
    if (modifierFlags & kCyclicShiftFlag) {
        // Steps of 1/16, never below the least phase: a pulse wave rounded to 0 would have no pulses.
        const double stepped = std::floor(16 * e) / 16;
        // Steps go down, not to the nearest: 0.3 becomes 4 / 16 = 0.25. With a least phase of
        // 0.01, a drag to 0.03 would step to 0 and is lifted to 1 / 16.
        e = stepped >= minPhase() ? stepped : std::ceil(16 * minPhase()) / 16;
    }
    phase = e;
    bezCreate();
    didChange();
    *vector = phaseHandlePoint() - handle;
}

// Flips

Ref<VLDGraphic> VLDCyclicMath::flipWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipBoth) {
        // A flip both ways is two single flips in a row, each working out its own phase; a null
        // first result is passed on.
        const Ref<VLDGraphic> mirrored = flipWithFlipSpec(kFlipHorizontal);
        return mirrored ? mirrored->flipWithFlipSpec(kFlipVertical) : mirrored;
    }
    if (flipSpec != kFlipHorizontal && flipSpec != kFlipVertical)
        return VLDMathRotRect::flipWithFlipSpec(flipSpec);
    const Point before = geometricCenterGraphic();
    const double theta = angleRotatedRect();
    // When no twin can be made, the caller gets this same graphic back, not a copy.
    const Ref<VLDCyclicMath> flipped = platform::refCast<VLDCyclicMath>(mathTwinOfClass(className()));
    if (!flipped)
        return Ref<VLDGraphic>::retaining(this);
    flipped->phase = flipPhase();
    const bool horizontal = flipSpec == kFlipHorizontal;
    // At 30 degrees a horizontal flip gives 150 and a vertical one 330. That lines the width up
    // with the mirror image but leaves the height running the opposite way, which the new phase
    // makes up for.
    flipped->setAngleRotatedRect(
        normalizedAngle(horizontal ? std::numbers::pi - theta : 2 * std::numbers::pi - theta));
    flipped->bezCreate();
    if (flipped->gradientFillIsOn())
        flipped->setGradientFill(flipped->gradientFill()->applyTransform(
            horizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1)));
    if (patternIsOn())
        flipped->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    const VLDArrow& heads = *arrow();
    // Because the curve now runs the other way along its height, an arrow head would land on the
    // wrong end. Equal ends look the same after a swap and are left alone.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        flipped->setArrow(VLDArrow::withArrow(*swapped));
    }
    // The bounds must be regenerated before the centre is read, as the path, angle and arrow have
    // all changed. The shift then puts the new centre onto the old one.
    flipped->generateAllBounds();
    const Point shift = before - flipped->geometricCenterGraphic();
    flipped->moveBy(shift);
    flipped->didMoveWithVector(shift);
    return flipped;
}

// Tape

void VLDCyclicMath::tapePoint(TapeQuery& query) const {
    const double r = query.radius;
    if (!platform::pointInRect(query.point, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    // If the curve gives no hit, the search goes on with snap points and handles as usual.
    if (query.modifierFlags & kCyclicCurveFirstFlag) {
        bezPathTapePoint(query);
        if (query.found != VLTapeCursorFree)
            return;
    }
    Point candidate = checkTapeSnapPoint(query.point, &query.markInfo, r, &query.found);
    if (query.found == VLTapeCursorFree) {
        if (platform::length(periodHandlePoint() - query.point) < r) {
            query.found = VLTapeCursorCycles;
            // The period setter takes values as given, so a tiny or zero period leaves the cycle
            // count out instead of dividing by it.
            if (period > 0.001)
                query.markInfo[kTapeMarkHeight] = 1 / period;
            candidate = periodHandlePoint();
        } else if (platform::length(phaseHandlePoint() - query.point) < r) {
            query.found = VLTapeCursorPhase;
            query.markInfo[kTapeMarkHeight] = phase;
            candidate = phaseHandlePoint();
        }
    }
    // Only these four kinds carry a point of their own. Any other result, including none, is
    // handed to the curve search.
    if (query.found == VLTapeCursorSnapPoint || query.found == VLTapeCursorSizeAngle ||
        query.found == VLTapeCursorCycles || query.found == VLTapeCursorPhase)
        query.point = candidate;
    else
        bezPathTapePoint(query);
}

void VLDCyclicMath::bezPathTapePoint(TapeQuery& query) const {
    const double r = query.radius;
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->elementCount() < 2 ||
        !platform::pointInRect(query.point, platform::insetRect(selectedBounds(), -r, -r)))
        return;
    // Each search runs on a copy of the query, so a segment that finds nothing leaves the caller's
    // query as it was. The quick bounds, widened by the radius, spare the costly search on far
    // segments.
    const auto searched = [&](int index, TapeQuery* found) {
        const VLDBezSegment segment(drawn.get(), index);
        if (!segment.segValid() || segment.closeSeg() ||
            !platform::pointInRect(query.point, platform::insetRect(segment.quickSegBounds(), -r, -r)))
            return false;
        *found = query;
        segmentTapePoint(*found, segment);
        return found->found != VLTapeCursorFree;
    };
    for (int i = 0; i + 1 < drawn->elementCount(); ++i) {
        TapeQuery first;
        if (!searched(i, &first))
            continue;
        TapeQuery next;
        // Near a shared vertex both segments may answer, so the direct neighbour is compared and
        // wins if nearer. Later segments are not looked at: after hits in 3 and 4, one in 7 plays
        // no part.
        if (i + 2 < drawn->elementCount() && searched(i + 1, &next) &&
            platform::length(next.point - query.point) < platform::length(first.point - query.point))
            first = next;
        query = first;
        return;
    }
}

void VLDCyclicMath::cyclicAmplitudeTapePoint(TapeQuery& query, Point tested, double baseWidth) const {
    if (query.found != VLTapeCursorTangent)
        return;
    const Point p = query.point;
    const Point a = tapeMarkBaseLineStart(), b = tapeMarkBaseLineEnd();
    const double dp = distanceFromPointToLine(p, a, b);
    // The readout changes to amplitude only when the tested point is closer to the base line than
    // the curve point is. Written as a negation, the test also turns away NaN distances.
    if (!(dp > distanceFromPointToLine(tested, a, b)))
        return;
    const double theta = angleRotatedRect();
    // The distance has no sign, so the foot on the base line is found by stepping both ways along
    // the width and keeping the closer end. At angle 0 with a vertical base line at x = 0, the
    // point (3, 5) gives (6, 5) and (0, 5), and the second is kept.
    const Point step{dp * std::cos(theta), dp * std::sin(theta)};
    const Point plus = p + step, minus = p - step;
    const Point onBase =
        distanceFromPointToLine(plus, a, b) < distanceFromPointToLine(minus, a, b) ? plus : minus;
    query.markInfo[kTapeMarkHeight] = dp;
    query.markInfo[kTapeMarkXPoint] = onBase.x;
    query.markInfo[kTapeMarkYPoint] = onBase.y;
    query.markInfo[kTapeMarkYPercentBase] = (query.modifierFlags & kCyclicShiftFlag) ? 0 : baseWidth;
    query.found = VLTapeCursorAmplitude;
}

// Snapping

std::size_t VLDCyclicMath::nSnappingLines() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const int count = snapping ? snapping->elementCount() : 0;
    return count < 2 ? 0 : static_cast<std::size_t>(count - 1);
}

void VLDCyclicMath::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    // An index past the last line returns with both points untouched.
    if (!snapping || index + 1 >= static_cast<std::size_t>(snapping->elementCount()))
        return;
    *a = pointAtBezierIndex(*snapping, static_cast<int>(index));
    *b = pointAtBezierIndex(*snapping, static_cast<int>(index) + 1);
}

std::int64_t VLDCyclicMath::guidelinePoints() const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    return kCyclicBaseGuides + (snapping ? snapping->elementCount() : 0);
}

Point VLDCyclicMath::guideLinePointWithIndex(std::int64_t index) const {
    if (index < kCyclicBaseGuides)
        return VLDMathRotRect::guideLinePointWithIndex(index);
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const std::int64_t k = index - kCyclicBaseGuides;
    if (!snapping || k >= snapping->elementCount())
        return hiddenBounds().origin;
    return pointAtBezierIndex(*snapping, static_cast<int>(k));
}

std::int32_t VLDCyclicMath::snapFoundWithIndex(std::int64_t index) const {
    if (index < kCyclicBaseGuides)
        return VLDMathRotRect::snapFoundWithIndex(index);
    // The path's first and last vertices answer 8 and those between 3. With 4 elements the guides
    // number 10, so 6 and 9 give 8, while 7 and 8 give 3.
    return index == kCyclicBaseGuides || index == guidelinePoints() - 1 ? 8 : 3;
}

// Property list

std::span<const VLDStoredField<VLDCyclicMath>> VLDCyclicMath::storedFields() {
    using Field = VLDStoredField<VLDCyclicMath>;
    static constexpr Field table[] = {
        // A period of 0, below the class's least, negative or not a number would never end the wave's
        // loops or would build millions of pieces: it is read into the class's bounds.
        Field::real(kCyclicPeriodKey, &VLDCyclicMath::period)
            .inRange(0.002, 8, VLDOutOfRange::repaired)
            .readWith([](VLDCyclicMath& wave, const PlistValue& list, std::string_view key) {
                // The bounds are asked of the wave itself because minPeriod is virtual, and a
                // derived class may have a higher least period than the table's fixed range.
                vld_stored::readRepairedReal(list, key, wave.minPeriod(), wave.maxPeriod(), std::nan(""),
                                             &wave.period);
            }),
        Field::real(kCyclicPhaseKey, &VLDCyclicMath::phase)
            .inRange(kLowestStoredPhase, kHighestStoredPhase, VLDOutOfRange::repaired)
            .readWith([](VLDCyclicMath& wave, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, kLowestStoredPhase, kHighestStoredPhase,
                                                   wave.phase, &wave.phase);
            }),
    };
    return table;
}

PlistValue VLDCyclicMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDCyclicMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// Knife

std::vector<Ref<VLDGraphic>> VLDCyclicMath::cyclicCutWithKnife(const PathKnifeCut& knife,
                                                               bool phaseFromStart) const {
    const double h = heightRotatedRect(), t = period;
    // Here t * h is the drawn length of one cycle. Below these sizes the divisions by it would be
    // unreliable, so the path is cut as a plain curve.
    if (h <= 0.1 || t * h <= 0.1 || t <= 0.0001)
        return VLDBezier::cutWithKnife(knife);
    const Ref<VLDCyclicMath> a = platform::refCast<VLDCyclicMath>(copy());
    const Ref<VLDCyclicMath> b = platform::refCast<VLDCyclicMath>(copy());
    if (!a || !b)
        return VLDBezier::cutWithKnife(knife);
    const Point c = centerRotatedRect(), cut = knife.cutPoint;
    const double alpha = normalizedAngle(angleRotatedRect() - std::numbers::pi / 2);
    const Point towardStart{std::cos(alpha), std::sin(alpha)};
    const Point fromCenter = cut - c;
    // Length times the cosine of the angle between them projects the cut onto the wave's axis, so
    // the wave is divided at p even when the knife point lies off that axis.
    const double along = platform::length(fromCenter) *
                         std::cos(normalizedAngle(std::atan2(fromCenter.y, fromCenter.x) - alpha));
    const Point p = c + along * towardStart;
    const Point waveEnd = c - (h / 2) * towardStart, waveStart = c + (h / 2) * towardStart;
    const auto placePiece = [&](VLDCyclicMath& piece, Point from, Point to) {
        const double height = platform::length(to - from);
        piece.setHeightRotatedRect(height);
        piece.setCenterRotatedRect(midPointBetweenPoints(from, to));
        // The drawn cycle length stays the same. With height 100 and period 0.2 a cycle is 20
        // long; a cut 30 from the start gives B 1.5 cycles and period 0.667, and A 3.5 cycles and
        // period 0.286. At 0.1 cycles or fewer, 2.1 merely marks the piece as over 2 for the test
        // further down.
        const double cycles = height / (t * h);
        piece.period = cycles > 0.1 ? 1 / cycles : 2.1;
    };
    placePiece(*a, waveEnd, p);
    placePiece(*b, p, waveStart);
    if (phaseFromStart) {
        // B still begins at the wave's start and keeps its phase, while A begins at the cut and
        // adds the cycles before it: 0.5 + 30 / 20 = 2, wrapped to 0.
        a->phase = wrappedCyclicPhase(phase + platform::length(waveStart - p) / (t * h));
        b->phase = phase;
    } else {
        // Here the phase is counted from the centre, so each piece shifts by how far its centre
        // moved. In the same example A moves 15 and B 35, giving 0.5 - 0.75 wrapped to 0.75, and
        // 0.5 + 1.75 wrapped to 0.25.
        a->phase = wrappedCyclicPhase(phase - platform::length(a->centerRotatedRect() - c) / (t * h));
        b->phase = wrappedCyclicPhase(phase + platform::length(b->centerRotatedRect() - c) / (t * h));
    }
    std::vector<Ref<VLDGraphic>> pieces{a, b};
    if (a->period > 2 || b->period > 2) {
        // Less than half a cycle is no longer a wave: that piece is the plain path's part of the cut.
        const std::vector<Ref<VLDGraphic>> plain = VLDBezier::cutWithKnife(knife);
        // The plain cut lists its pieces in the opposite order, so its second stands in for A and
        // its first for B. If it does not give exactly two, the wave pieces stay.
        if (plain.size() == 2) {
            if (a->period > 2)
                pieces[0] = plain[1];
            if (b->period > 2)
                pieces[1] = plain[0];
        }
    }
    // The copies were given a new height, centre, period and phase, so their paths are rebuilt
    // last, once all of these are set.
    for (const Ref<VLDGraphic>& piece : pieces)
        if (auto* wave = dynamic_cast<VLDCyclicMath*>(piece.get()))
            wave->bezCreate();
    return pieces;
}

const platform::NumberFormatter& VLDCyclicMath::variable1Formatter() const {
    // Made on the first call and then shared by all waves.
    static const platform::NumberFormatter formatter = variableFormatterWithPattern("###0.00");
    return formatter;
}

const platform::NumberFormatter& VLDCyclicMath::variable2Formatter() const {
    static const platform::NumberFormatter formatter = variableFormatterWithPattern("###0.000");
    return formatter;
}
