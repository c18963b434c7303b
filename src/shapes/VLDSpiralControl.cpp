// The control curve of a spiral, its stored form, the placement and drags of its two knobs, and the
// names of the spiral's parameters.

#include "shapes/VLDSpiralControl.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"

#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// These four keys and kSpiralStoredDigits fix the stored form of the control curve. The spiral's
// undo states carry the same form, because VLDSpiral::spiralState nests this dictionary in its
// own.
constexpr std::string_view kInnerRadiusKey = "SpiralInnerControlRadius";
constexpr std::string_view kInnerTurnsKey = "SpiralInnerControlTurns";
constexpr std::string_view kOuterRadiusKey = "SpiralOuterControlRadius";
constexpr std::string_view kOuterTurnsKey = "SpiralOuterControlTurns";
constexpr std::int32_t kSpiralStoredDigits = 12;
// Below this radius the control knobs sit on the centre and cannot be dragged.
constexpr double kSmallestControlRadius = 1e-4;

// One row ties a parameter's code to its name. The name serves both as the plain text and as the
// string handed to localizedAppString, so changing it also changes what is looked up there.
struct ParameterName {
    std::int32_t code;
    std::string_view name;
};
// In the order names are matched.
constexpr ParameterName kParameterNames[] = {
    {VLDSpiralControl::kInsideRadius, "Inside Radius"},
    {VLDSpiralControl::kInsideTurns, "Inside Turns"},
    {VLDSpiralControl::kOutsideRadius, "Outside Radius"},
    {VLDSpiralControl::kOutsideTurns, "Outside Turns"},
    {VLDSpiralControl::kMasterRadius, "Master Radius"},
    {VLDSpiralControl::kFlattenFactor, "Flatten Factor"},
    {VLDSpiralControl::kFlattenAxis, "Flatten Axis"},
    {VLDSpiralControl::kTurnSegments, "Turn Segments"},
};
// The drawer's parameter menu.
constexpr std::int32_t kMenuOrder[] = {
    VLDSpiralControl::kMasterRadius, VLDSpiralControl::kFlattenFactor, VLDSpiralControl::kFlattenAxis,
    VLDSpiralControl::kInsideRadius, VLDSpiralControl::kInsideTurns,   VLDSpiralControl::kOutsideRadius,
    VLDSpiralControl::kOutsideTurns, VLDSpiralControl::kTurnSegments,
};

} // namespace

// Constructor and destructor are defined here, where VLDBezSegment is a complete type; the header
// only forward-declares it.
VLDSpiralControl::VLDSpiralControl() = default;
VLDSpiralControl::~VLDSpiralControl() = default;

// Only the four numbers are copied. The new object starts with primed false, so it builds its own
// segment on its first mapTurn and does not share this one's.
Ref<VLDSpiralControl> VLDSpiralControl::copy() const {
    const Ref<VLDSpiralControl> copied = platform::make<VLDSpiralControl>();
    copied->innerRadius = innerRadius;
    copied->innerTurns = innerTurns;
    copied->outerRadius = outerRadius;
    copied->outerTurns = outerTurns;
    return copied;
}

// Clearing primed is what makes the new value count: mapTurn goes on using the old segment for as
// long as the flag stays true. The other three setters do the same.
void VLDSpiralControl::setInnerControlRadius(double value) {
    innerRadius = value;
    primed = false;
}

void VLDSpiralControl::setInnerControlTurns(double value) {
    innerTurns = value;
    primed = false;
}

void VLDSpiralControl::setOuterControlRadius(double value) {
    outerRadius = value;
    primed = false;
}

void VLDSpiralControl::setOuterControlTurns(double value) {
    outerTurns = value;
    primed = false;
}

// Const, yet it writes the mutable solution and primed, so that mapTurn can build the curve on
// demand. The ends are fixed at (0, 0) and (1, 1); x carries the radius fraction and y the turns
// fraction.
void VLDSpiralControl::primeSolution() const {
    solution = platform::make<VLDBezSegment>();
    solution->setStart({0, 0});
    solution->setControl1({innerRadius, innerTurns});
    solution->setControl2({outerRadius, outerTurns});
    solution->setEnd({1, 1});
    solution->setCurved(true);
    solution->setSegValid(true);
    primed = true;
}

// Both pointers are read as well as written: they come in holding the full radius and the full
// turns and go out scaled. *turns is the divisor, so it must not be zero.
void VLDSpiralControl::mapTurn(double turn, double* radius, double* turns) const {
    if (!primed)
        primeSolution();
    // The point has to be taken before *turns is overwritten below. At turn == *turns the share is
    // 1, the outer end of the curve. With the default pairs the whole curve lies on the diagonal,
    // so radius and turns shrink by the same factor.
    const Point q = solution->evalAtPercentAlong(turn / *turns);
    *radius *= q.x;
    *turns *= q.y;
}

std::span<const VLDStoredField<VLDSpiralControl>> VLDSpiralControl::storedFields() {
    using Field = VLDStoredField<VLDSpiralControl>;
    // The control points may lie outside the unit square (a knob dragged beyond the rim); a value that is
    // no number keeps the one the control has.
    constexpr auto fraction = [](std::string_view key, double VLDSpiralControl::*member) {
        // The lambda gives all four fields the same digits and range, so a change here applies to
        // each of them.
        return Field::real(key, member)
            .withPrecision(kSpiralStoredDigits)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::repaired);
    };
    // The table is static because the method returns a span over it, which must outlive the call.
    static constexpr Field table[] = {
        fraction(kInnerRadiusKey, &VLDSpiralControl::innerRadius),
        fraction(kInnerTurnsKey, &VLDSpiralControl::innerTurns),
        fraction(kOuterRadiusKey, &VLDSpiralControl::outerRadius),
        fraction(kOuterTurnsKey, &VLDSpiralControl::outerTurns),
    };
    return table;
}

PlistValue VLDSpiralControl::propertyListRepresentation() const {
    PlistValue written = PlistValue::dictionary();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDSpiralControl::loadPropertyListRepresentation(const PlistValue& list) {
    // The fields are written through member pointers, past the setters, so primed has to be
    // cleared by hand below.
    readStoredFields(storedFields(), list, *this);
    primed = false;
}

// Knobs

Point VLDSpiralControl::controlForCenter(Point center, double radius, double startAngle,
                                         double radiusFraction, double turnsFraction) {
    // The π/4 makes a pair on the diagonal point straight along the start direction: (0.33, 0.33)
    // has an angle of 45°, which cancels, leaving minus startAngle. Its distance is hypot(0.33,
    // 0.33) ≈ 0.467 of the radius, so about 46.7 for a radius of 100.
    const double a = normalizedAngle(-(angleOfVector(radiusFraction, turnsFraction) - kPi / 4 + startAngle));
    return pointAtAngle(center, a, std::hypot(radiusFraction, turnsFraction) * radius);
}

Point VLDSpiralControl::innerControlForCenter(Point center, double radius, double startAngle) const {
    return controlForCenter(center, radius, startAngle, innerRadius, innerTurns);
}

Point VLDSpiralControl::outerControlForCenter(Point center, double radius, double startAngle) const {
    return controlForCenter(center, radius, startAngle, outerRadius, outerTurns);
}

Point VLDSpiralControl::repositionedPair(Point* vector, Point knob, Point center, double radius,
                                         double startAngle) {
    // This undoes controlForCenter: y is negated to measure the angle in the reflected sense, then
    // the start angle is taken off and π/4 put back. With radius 100, startAngle 0 and the knob
    // dragged to 50 right of the centre, d is 0.5 and w is 45°, giving about (0.354, 0.354). The
    // division by radius is why the callers turn away tiny radii first.
    const Point k = knob + *vector;
    const double d = distanceBetweenPoints(center, k) / radius;
    const double t = angleOfVector(k.x - center.x, -(k.y - center.y));
    const double w = normalizedAngle(normalizedAngle(t - startAngle) + kPi / 4);
    return {d * std::cos(w), d * std::sin(w)};
}

void VLDSpiralControl::repositionInnerControlByVector(Point* vector, Point center, double radius,
                                                      double startAngle) {
    if (radius <= kSmallestControlRadius) {
        *vector = {};
        return;
    }
    // The old position must be read before the setters run, since the vector is rewritten below as
    // new position less old. The pair is not limited to the unit square.
    const Point old = innerControlForCenter(center, radius, startAngle);
    const Point pair = repositionedPair(vector, old, center, radius, startAngle);
    setInnerControlRadius(pair.x);
    setInnerControlTurns(pair.y);
    *vector = innerControlForCenter(center, radius, startAngle) - old;
}

void VLDSpiralControl::repositionOuterControlByVector(Point* vector, Point center, double radius,
                                                      double startAngle) {
    if (radius <= kSmallestControlRadius) {
        *vector = {};
        return;
    }
    const Point old = outerControlForCenter(center, radius, startAngle);
    const Point pair = repositionedPair(vector, old, center, radius, startAngle);
    setOuterControlRadius(pair.x);
    setOuterControlTurns(pair.y);
    *vector = outerControlForCenter(center, radius, startAngle) - old;
}

// Parameter names

std::string VLDSpiralControl::spiralControlSelectionName(std::int32_t code, bool localize) {
    for (const ParameterName& entry : kParameterNames) {
        if (entry.code == code)
            return localize ? localizedAppString(entry.name) : std::string(entry.name);
    }
    return {};
}

// Names must be looked up with the same localize flag they were made with. Should two names read
// alike, the first row of kParameterNames wins. The 0 for no match is free for that use, as the
// codes run from 173 to 180.
std::int32_t VLDSpiralControl::spiralControlSelectionFromString(std::string_view name, bool localize) {
    for (const ParameterName& entry : kParameterNames) {
        if ((localize ? localizedAppString(entry.name) : std::string(entry.name)) == name)
            return entry.code;
    }
    return 0;
}

// The order is that of kMenuOrder, not of kParameterNames. Each string can be turned back into its
// code by spiralControlSelectionFromString with localize true.
std::vector<std::string> VLDSpiralControl::spiralControlNameStrings() {
    std::vector<std::string> names;
    for (std::int32_t code : kMenuOrder)
        names.push_back(spiralControlSelectionName(code, true));
    return names;
}
