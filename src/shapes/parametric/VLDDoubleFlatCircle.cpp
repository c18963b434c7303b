/*
 * Draws a circle cut by two parallel flats, the inherited one at secondRadius from the centre
 * along flatAngle and a second at secondFlat on the opposite side. The outline is two arcs joined
 * by two chords, built in either direction. Knob drags change the radius, the angle or a flat's
 * distance and then rebuild the outline, and handles and snapping points are computed from those
 * same values. The second flat has to stay within mainRadius, which the minimum radius and the
 * loading code both look after.
 */
#include "shapes/parametric/VLDDoubleFlatCircle.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezArcs.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kSecondFlatKey = "SecondRadiusDoubleFlatCircle";
// Option copies a change of the first flat to the second only beyond this, so a click does not.
constexpr double kCopiedFlatChange = 0.2;
// At or below this main radius, an Option drag of the back knob does not copy its flat to the
// first.
constexpr double kSmallestDoubleFlatRadius = 1e-4;

} // namespace

Ref<VLDGraphic> VLDDoubleFlatCircle::makeGraphicOfSameClass() const {
    return platform::make<VLDDoubleFlatCircle>();
}

std::string VLDDoubleFlatCircle::typeNameForMenu() {
    return localizedAppString("Double Flat Circle");
}

Ref<VLDGraphic> VLDDoubleFlatCircle::copy() const {
    const Ref<VLDGraphic> copied = VLDFlatCircle::copy();
    if (auto* flat = dynamic_cast<VLDDoubleFlatCircle*>(copied.get()))
        flat->secondFlat = secondFlat;
    return copied;
}

Ref<VLDGraphic> VLDDoubleFlatCircle::defaultGraphicWithBounds(const platform::Rect& bounds) {
    const Ref<VLDDoubleFlatCircle> sample = platform::make<VLDDoubleFlatCircle>();
    loadDefaultFlatCircle(*sample, bounds);
    return sample;
}

// The circle must reach past both flats: with the second at 10, the radius cannot be dragged below
// 10.001, so that flat keeps some width.
double VLDDoubleFlatCircle::minMainRadius() const {
    return std::max(VLDFlatCircle::minMainRadius(), secondFlat + 0.001);
}

void VLDDoubleFlatCircle::configureDuringCreate() {
    VLDFlatCircle::configureDuringCreate();
    // Both flats start at the same distance, so this has to follow the base call that prepares
    // secondRadius.
    secondFlat = secondRadius;
}

// Outline

void VLDDoubleFlatCircle::bezCreate() {
    if (clockwise) {
        bezCreateReversed();
        return;
    }
    const Ref<BezierPath> outline = BezierPath::path();
    const double r = mainRadius, theta = flatAngle;
    // Each half-angle reaches from the middle of a flat to one of its ends, so the corners lie at
    // theta plus or minus h1 and, across the circle, at theta + kPi plus or minus h2.
    const double h1 = flatHalfAngle(secondRadius), h2 = flatHalfAngle(secondFlat);
    const auto degrees = [](double a) { return radiansToDegrees(normalizedAngle(a)); };
    // With theta 0, h1 60 and h2 30 degrees, this arc runs from 60 to 150, the second flat leads
    // to 210, the next arc goes on to 300 and the first flat returns to 60.
    vldAppendBezierPathWithArcWithCenter(*outline, center, r, degrees(theta + h1), degrees(theta + kPi - h2),
                                         false);
    outline->lineTo(circlePoint(r, normalizedAngle(theta + kPi + h2)));
    vldAppendBezierPathWithArcWithCenter(*outline, center, r, degrees(theta + kPi + h2), degrees(theta - h1),
                                         false);
    outline->lineTo(circlePoint(r, normalizedAngle(theta + h1)));
    outline->closePath();
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    setBezPath(outline);
    // The cached bounds belong to the previous outline, so they are dropped once the new path is
    // in place.
    invalidateBounds();
}

void VLDDoubleFlatCircle::bezCreateReversed() {
    const Ref<BezierPath> outline = BezierPath::path();
    const double r = mainRadius, theta = flatAngle;
    const double h1 = flatHalfAngle(secondRadius), h2 = flatHalfAngle(secondFlat);
    const auto degrees = [](double a) { return radiansToDegrees(normalizedAngle(a)); };
    // The same corners are visited the other way round, beginning with the first flat: in degrees
    // 60, 300, 210, 150 and back to 60, with both arcs drawn clockwise.
    outline->moveTo(circlePoint(r, normalizedAngle(theta + h1)));
    outline->lineTo(circlePoint(r, normalizedAngle(theta - h1)));
    vldAppendBezierPathWithArcWithCenter(*outline, center, r, degrees(theta - h1), degrees(theta + kPi + h2),
                                         true);
    outline->lineTo(circlePoint(r, normalizedAngle(theta + kPi - h2)));
    vldAppendBezierPathWithArcWithCenter(*outline, center, r, degrees(theta + kPi - h2), degrees(theta + h1),
                                         true);
    outline->closePath();
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    setBezPath(outline);
    invalidateBounds();
}

void VLDDoubleFlatCircle::transformGraphic(const VLDAffineTrans& transform) {
    // The second flat grows by the factor the inherited values were scaled with, which keeps the
    // shape's proportions. Without a factor, nothing more is done here.
    if (const std::optional<double> factor = transformFlatParameters(transform)) {
        secondFlat *= *factor;
        bezCreate();
    }
}

// Knobs

Point VLDDoubleFlatCircle::pointForKnob(std::int64_t knob) const {
    // The back knob sits at the middle of the second flat, directly opposite the first.
    if (knob == kBackKnob)
        return circlePoint(secondFlat, normalizedAngle(flatAngle + kPi));
    return VLDFlatCircle::pointForKnob(knob);
}

void VLDDoubleFlatCircle::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    drawHandleAtPoint(context, pointForKnob(kBottomKnob), *rotateHandleColorFlatCircle());
    for (const std::int64_t knob : {kTopKnob, kBackKnob, kTipKnob})
        drawHandleAtPoint(context, pointForKnob(knob), *color);
}

std::int64_t VLDDoubleFlatCircle::resizeTopRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                        std::uint64_t modifierFlags) {
    return VLDFlatCircle::resizeRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDDoubleFlatCircle::resizeBottomRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                           std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    const Point target = rotateByKnob(before, *vector, modifierFlags);
    // The main radius follows the pointer only while Command is held, and never goes below what
    // the two flats need.
    if (modifierFlags & platform::kCommandKeyFlag)
        mainRadius = std::max(minMainRadius(), distanceBetweenPoints(target, center));
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

std::int64_t VLDDoubleFlatCircle::resizeTipModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                  std::uint64_t modifierFlags) {
    const double old = secondRadius;
    const std::int64_t answered = VLDFlatCircle::resizeTipModifiedCircleWithKnob(knob, vector, modifierFlags);
    // Moving the first flat from 5 to 5.1 leaves the second alone, while moving it to 5.5 sets
    // both to 5.5. The outline is then built again, because secondFlat changed after the base
    // call.
    if ((modifierFlags & platform::kOptionKeyFlag) && std::abs(secondRadius - old) > kCopiedFlatChange) {
        secondFlat = secondRadius;
        bezCreate();
    }
    return answered;
}

std::int64_t VLDDoubleFlatCircle::resizeBackRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                         std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    const bool copied = (modifierFlags & platform::kOptionKeyFlag) && mainRadius > kSmallestDoubleFlatRadius;
    // The drag comes first in the condition because it is what moves secondFlat; with the operands
    // swapped, the knob would do nothing without Option. The first flat follows only if the drag
    // also reports success.
    if (tipDrag(before, *vector, normalizedAngle(flatAngle + kPi), &secondFlat, true, modifierFlags) &&
        copied)
        secondRadius = secondFlat;
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

// Snapping

Point VLDDoubleFlatCircle::snappingPointAtIndex(std::size_t index) const {
    // Indices 5, 7 and 8 are the middle and the two ends of the second flat, which depend on its
    // own distance. The others come from the base class, and an index past the count gives the
    // centre.
    const double h2 = flatHalfAngle(secondFlat);
    switch (index) {
    case 5:
        return circlePoint(secondFlat, flatAngle + kPi);
    case 7:
        return circlePoint(mainRadius, flatAngle - h2 + kPi);
    case 8:
        return circlePoint(mainRadius, flatAngle + h2 + kPi);
    default:
        return index < nSnappingPoints() ? VLDFlatCircle::snappingPointAtIndex(index) : center;
    }
}

void VLDDoubleFlatCircle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 1) {
        VLDFlatCircle::snappingLineAtIndex(index, a, b);
        return;
    }
    const double h2 = flatHalfAngle(secondFlat);
    *a = circlePoint(mainRadius, flatAngle - h2 + kPi);
    *b = circlePoint(mainRadius, flatAngle + h2 + kPi);
}

// Property list

std::span<const VLDStoredField<VLDDoubleFlatCircle>> VLDDoubleFlatCircle::storedFields() {
    using Field = VLDStoredField<VLDDoubleFlatCircle>;
    static constexpr Field table[] = {
        Field::real(kSecondFlatKey, &VLDDoubleFlatCircle::secondFlat)
            .readWith([](VLDDoubleFlatCircle& circle, const PlistValue& list, std::string_view key) {
                // Negative distances are let through the range check and lose their sign
                // afterwards, so a stored -4 is read as 4.
                double value = circle.secondFlat;
                vld_stored::readRepairedFiniteReal(list, key, -vld_stored::kMaxStoredCoordinate,
                                                   vld_stored::kMaxStoredCoordinate, circle.secondFlat,
                                                   &value);
                circle.secondFlat = std::abs(value);
            }),
    };
    return table;
}

PlistValue VLDDoubleFlatCircle::propertyListRepresentation() const {
    PlistValue written = VLDFlatCircle::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDDoubleFlatCircle::loadPropertyListRepresentation(const PlistValue& list) {
    VLDFlatCircle::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // This must wait until both the main radius and the second flat have been read. A flat at 12
    // in a circle of radius 10 is pulled in to 10, since beyond the circle it would have no chord.
    secondFlat = std::min(secondFlat, mainRadius);
}
