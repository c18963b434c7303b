/*
 * Draws a circle with a V in its rim from a centre, two radii and two angles in radians. The
 * drags, the equal-scale transform and the default sample change these fields first and call
 * bezCreate last, which rebuilds the outline from them. setShapeDuringCreate and turnAngleFieldsBy
 * change fields only and leave the rebuilding to their caller. The V's direction is not stored:
 * featureAngle derives it from the two angles, and the tip and most knobs follow from it.
 */
#include "shapes/parametric/VLDCogCircle.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezArcs.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kStartAngleKey = "StartAngleModifiedCircle";
constexpr std::string_view kEndAngleKey = "EndAngleModifiedCircle";
constexpr platform::Size kDefaultCogSize{100, 100};
// The gap stays below half a turn, so that its middle lies in it.
constexpr double kWidestCogGap = 3.1405926535897932;

} // namespace

Ref<VLDGraphic> VLDCogCircle::makeGraphicOfSameClass() const {
    return platform::make<VLDCogCircle>();
}

std::string VLDCogCircle::typeNameForMenu() {
    return localizedAppString("Cog");
}

// The two angles are private to this class, so the base copy cannot carry them and they are set
// here.
Ref<VLDGraphic> VLDCogCircle::copy() const {
    const Ref<VLDGraphic> copied = VLDModifiedCircle::copy();
    if (auto* cog = dynamic_cast<VLDCogCircle*>(copied.get())) {
        cog->startAngle = startAngle;
        cog->endAngle = endAngle;
    }
    return copied;
}

// Only the width sets the size; the height just helps to place the centre. A width of 100 gives a
// tip at 50 and a circle of radius 60, so the sample has a notch. The start angle is the one at
// +15 degrees, so that the arc runs the long way round, 330 degrees, to the end at -15.
void VLDCogCircle::loadDefaultCogCircle(VLDCogCircle& sample, const Rect& bounds) {
    const Rect r = sample.sampleBounds(bounds, kDefaultCogSize);
    const double w = r.size.width;
    const double delta = degreesToRadians(createAngleDeltaDegrees());
    sample.center = {platform::midX(r), platform::midY(r)};
    sample.startAngle = normalizedAngle(delta);
    sample.endAngle = normalizedAngle(-delta);
    sample.secondRadius = w / 2;
    sample.mainRadius = createSecondRadiusFraction() * w / 2;
    sample.bezCreate();
}

Ref<VLDGraphic> VLDCogCircle::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDCogCircle> sample = platform::make<VLDCogCircle>();
    loadDefaultCogCircle(*sample, bounds);
    return sample;
}

// The tip lands at the drag's end: a drag of 50 at angle 0 puts the tip 50 from the centre and the
// circle at radius 60. The fraction is applied to the main radius, although its name speaks of the
// second.
void VLDCogCircle::setShapeDuringCreate(double d, double a, std::uint64_t) {
    const double delta = degreesToRadians(createAngleDeltaDegrees());
    startAngle = normalizedAngle(a + delta);
    endAngle = normalizedAngle(a - delta);
    secondRadius = d;
    mainRadius = createSecondRadiusFraction() * d;
}

// Both angles turn by the same amount, so the gap keeps its width and its middle turns by delta.
void VLDCogCircle::turnAngleFieldsBy(double delta) {
    startAngle = normalizedAngle(startAngle + delta);
    endAngle = normalizedAngle(endAngle + delta);
}

// Angles of 15 and 345 degrees have to give 0 here, the middle of the gap, and not 180, the middle
// of the arc.
double VLDCogCircle::featureAngle() const {
    return meanAngle(startAngle, endAngle);
}

Point VLDCogCircle::circlePoint(double r, double a) const {
    return center + Point{std::cos(a), std::sin(a)} * r;
}

// Outline

void VLDCogCircle::appendCircleArc(BezierPath& outline) const {
    // The arc call takes degrees, the fields hold radians. With 15 and 345 degrees the arc runs
    // from 15 up to 345, or, when clockwise, from 345 down to 15: the same 330 degrees either way.
    vldAppendBezierPathWithArcWithCenter(outline, center, mainRadius,
                                         radiansToDegrees(startAngleModifiedCircleBezCreate()),
                                         radiansToDegrees(endAngleModifiedCircleBezCreate()), clockwise);
}

void VLDCogCircle::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    // The arc comes first because it leaves the path's current point at the arc's end, where the
    // V's first line starts.
    appendCircleArc(*outline);
    outline->lineTo(tipPoint());
    // The last line ends on the arc's first point; there is no close.
    outline->lineTo(arcStartPoint());
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    setBezPath(outline);
    invalidateBounds();
}

void VLDCogCircle::transformGraphic(const VLDAffineTrans& transform) {
    // An unequal scale turns the circle into an ellipse, which a single main radius cannot
    // describe.
    if (transformHasUnequalScale(transform.transformStruct())) {
        VLDBezier::transformGraphic(transform);
        return;
    }
    const platform::AffineTransform& t = transform.affineTransform();
    const double m = featureAngle();
    const Point c = t.transformPoint(center);
    const Point a = t.transformPoint(circlePoint(mainRadius, m));
    // The turn is how far the carried middle direction differs from the old one. For a quarter
    // turn with the middle at 0, the point on the rim comes to lie at 90 degrees, and angles of 15
    // and 345 become 105 and 75.
    turnAngleFieldsBy(normalizedAngle(angleFromPointToPoint(c, a) - m));
    mainRadius = distanceBetweenPoints(a, c);
    // The tip along the turned middle, from the old centre, as the distance it is carried to.
    const Point tip = t.transformPoint(circlePoint(secondRadius, featureAngle()));
    secondRadius = distanceBetweenPoints(tip, t.transformPoint(center));
    // The centre is replaced only now, since the tip's new distance is measured between points
    // worked out from the old one.
    center = c;
    bezCreate();
}

// Knobs

Point VLDCogCircle::pointForKnob(std::int64_t knob) const {
    const double m = featureAngle();
    switch (knob) {
    case kTopKnob:
        return circlePoint(mainRadius, normalizedAngle(m + kHalfPi));
    case kBottomKnob:
        return circlePoint(mainRadius, normalizedAngle(m - kHalfPi));
    case kBackKnob:
        return circlePoint(mainRadius, normalizedAngle(m + kPi));
    case kTipKnob:
        return circlePoint(secondRadius, m);
    case kArcEndKnob:
        return circlePoint(mainRadius, endAngle);
    // Knob 13, the arc's start, comes here, and so does a number that is no knob of the cog.
    default:
        return circlePoint(mainRadius, startAngle);
    }
}

// The two arc ends share one routine, which is given the address of the angle to change; the other
// knobs go to the base class.
std::int64_t VLDCogCircle::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob == kArcStartKnob)
        return resizeAngleModifiedCircleWithKnob(&startAngle, knob, vector, modifierFlags);
    if (knob == kArcEndKnob)
        return resizeAngleModifiedCircleWithKnob(&endAngle, knob, vector, modifierFlags);
    return VLDModifiedCircle::resizeByMovingKnob(knob, vector, modifierFlags);
}

std::int64_t VLDCogCircle::resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                      std::uint64_t modifierFlags) {
    return radiusAndTurnDrag(knob, vector, modifierFlags);
}

std::int64_t VLDCogCircle::resizeTipModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                           std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    // The drag is given the gap's middle as its direction and the second radius to write to.
    // Afterwards vector is overwritten with the distance the knob really moved, which can differ
    // from the one asked for.
    tipDrag(before, *vector, featureAngle(), &secondRadius, false, modifierFlags);
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

std::int64_t VLDCogCircle::resizeAngleModifiedCircleWithKnob(double* angleField, std::int64_t knob,
                                                             Point* vector, std::uint64_t modifierFlags) {
    // Taken before the angle changes, as it serves three times: to find the target, to put a
    // refused angle back and to report the real movement. Only the target's direction counts, not
    // its distance from the centre.
    const Point before = pointForKnob(knob);
    Point target = before + *vector;
    if (modifierFlags & platform::kShiftKeyFlag)
        target = snapPointToFifteenDegrees(target, center);
    *angleField = angleFromPointToPoint(center, target);
    // angleField points at one of the two angles, so the test already sees the new value. With the
    // end at 345 degrees, a start dragged to 165 makes a gap of 180 degrees, 3.1416 against a
    // limit of 3.1406, and goes back.
    if (normalizedAngleDifference(startAngle, endAngle) > kWidestCogGap)
        *angleField = angleFromPointToPoint(center, before);
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

// Snapping

Point VLDCogCircle::snappingPointAtIndex(std::size_t index) const {
    const double m = featureAngle();
    switch (index) {
    case 1:
        return circlePoint(mainRadius, startAngle);
    case 2:
        return circlePoint(mainRadius, endAngle);
    case 3:
        return tipPoint();
    case 4:
        return circlePoint(mainRadius, normalizedAngle(m + kHalfPi));
    case 5:
        return circlePoint(mainRadius, normalizedAngle(m - kHalfPi));
    case 6:
        return circlePoint(mainRadius, normalizedAngle(m + kPi));
    // Index 0 has no case of its own: it is the centre, like an index past the last.
    default:
        return center;
    }
}

void VLDCogCircle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    *b = tipPoint();
    // The tip is already in b, so the two real lines need only their other end; a further index
    // shrinks the line to a point.
    if (index == 0)
        *a = arcStartPoint();
    else if (index == 1)
        *a = arcEndPoint();
    else
        *a = *b = center;
}

bool VLDCogCircle::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index == 0) {
        *a = center;
        *b = tipPoint();
        return true;
    }
    snappingLineAtIndex(index - 1, a, b);
    return true;
}

// Property list

namespace {

// An angle that is no finite number keeps the one the graphic has.
template <double VLDCogCircle::*Member> struct CogAngle {
    // The limits are those of a coordinate, not of one turn, and nothing here normalizes the
    // result, so a loaded angle may exceed a full turn.
    static void read(VLDCogCircle& cog, const PlistValue& list, std::string_view key) {
        vld_stored::readRepairedFiniteReal(list, key, -vld_stored::kMaxStoredCoordinate,
                                           vld_stored::kMaxStoredCoordinate, cog.*Member, &(cog.*Member));
    }
};

} // namespace

std::span<const VLDStoredField<VLDCogCircle>> VLDCogCircle::storedFields() {
    using Field = VLDStoredField<VLDCogCircle>;
    // Static, since the returned span only refers to the table. It sits in a member function
    // because the angles it names are private.
    static constexpr Field table[] = {
        Field::real(kStartAngleKey, &VLDCogCircle::startAngle)
            .readWith(&CogAngle<&VLDCogCircle::startAngle>::read),
        Field::real(kEndAngleKey, &VLDCogCircle::endAngle).readWith(&CogAngle<&VLDCogCircle::endAngle>::read),
    };
    return table;
}

PlistValue VLDCogCircle::propertyListRepresentation() const {
    PlistValue written = VLDModifiedCircle::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

// Reading and writing go through the same table, so a field added there is both saved and loaded.
void VLDCogCircle::loadPropertyListRepresentation(const PlistValue& list) {
    VLDModifiedCircle::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
