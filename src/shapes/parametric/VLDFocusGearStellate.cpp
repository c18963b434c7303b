/*
 * Adds a movable focus point to the gear, kept as two fractions: an angle in gear periods from the
 * start angle and a distance in outer radii. focusPointStellate() turns them into a point, which
 * the gear gets as its valley centre; dragging the focus knob runs the same conversion backwards.
 * Named parameters and stored fields reach the same two fractions, and whatever does not concern
 * the focus is passed on to the gear.
 */
#include "shapes/parametric/VLDFocusGearStellate.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/PlistValue.h"

#include <algorithm>
#include <limits>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Stored fractions stay within the largest number a drawing stores; one that is no number or infinite
// keeps the gear's (no outline is built from it).
constexpr double kFocusGearLargestStored = vld_stored::kMaxStoredCoordinate;

} // namespace

Ref<VLDGraphic> VLDFocusGearStellate::makeGraphicOfSameClass() const {
    return platform::make<VLDFocusGearStellate>();
}

std::string VLDFocusGearStellate::typeNameForMenu() {
    return localizedAppString("Focus Gear");
}

// The base copies its part first. A source that is not a focus gear has no focus to give, so this
// one's fractions stay; the straight focus gear derives from this class and passes the cast.
void VLDFocusGearStellate::takeStellateParametersFrom(const VLDStellate& other) {
    VLDGearStellate::takeStellateParametersFrom(other);
    if (const auto* gear = dynamic_cast<const VLDFocusGearStellate*>(&other)) {
        focusAngle = gear->focusAngle;
        focusRadius = gear->focusRadius;
    }
}

// With an outer radius of 100 and fractions 0.5 and 0.25, the focus lies 25 from the centre, half
// a period past the start angle.
Point VLDFocusGearStellate::focusPointStellate() const {
    return pointAtAngle(centerStellate(), startAngleStellate() + focusAngle * gearPeriod(),
                        focusRadius * radiusStellate());
}

Point VLDFocusGearStellate::pointForKnob(std::int64_t knob) const {
    return knob == gearFocusKnob ? focusPointStellate() : VLDGearStellate::pointForKnob(knob);
}

std::int64_t VLDFocusGearStellate::knobUnderPoint(Point point) const {
    // Tested first so that the focus knob wins where it overlaps another.
    if (const std::int64_t focus = checkKnob(gearFocusKnob, point))
        return focus;
    return VLDGearStellate::knobUnderPoint(point);
}

void VLDFocusGearStellate::resizeGearFocusKnobWithVector(Point* vector) {
    const Point c = centerStellate();
    // The target must be worked out before either fraction changes, as focusPointStellate() reads
    // both. With a radius of 100, a target 250 from the centre gives 2.5, which is cut to 2.2.
    const Point p = focusPointStellate() + *vector;
    // A gear without a radius has no scale for the focus distance; it keeps its fraction.
    if (radiusStellate() > 0)
        focusRadius = std::clamp(distanceBetweenPoints(c, p) / radiusStellate(), 0.0, kLargestFocusRadius);
    focusAngle = angleFromStart(c, p) / gearPeriod();
}

// Named parameters

std::vector<std::string> VLDFocusGearStellate::stellateParameterNameStrings() const {
    std::vector<std::string> names = VLDGearStellate::stellateParameterNameStrings();
    names.push_back(focusAngleParameterName());
    names.push_back(focusRadiusParameterName());
    return names;
}

bool VLDFocusGearStellate::acceptsParameter(std::string_view name) const {
    return name == focusAngleParameterName() || name == focusRadiusParameterName() ||
           VLDGearStellate::acceptsParameter(name);
}

double VLDFocusGearStellate::valueWithParameter(std::string_view name) const {
    if (name == focusAngleParameterName())
        return focusAngle;
    if (name == focusRadiusParameterName())
        return focusRadius;
    return VLDGearStellate::valueWithParameter(name);
}

// Stores the value as given; the limit of 2.2 belongs to the knob drag.
void VLDFocusGearStellate::setValueForParameter(double value, std::string_view name) {
    if (name == focusAngleParameterName())
        focusAngle = value;
    else if (name == focusRadiusParameterName())
        focusRadius = value;
    else
        VLDGearStellate::setValueForParameter(value, name);
}

// Property list

std::span<const VLDStoredField<VLDFocusGearStellate>> VLDFocusGearStellate::storedFields() {
    using Field = VLDStoredField<VLDFocusGearStellate>;
    // The angle's key says degrees, but it has always held a fraction of the period.
    static constexpr Field table[] = {
        Field::real("FocusRadiusFreeStellate", &VLDFocusGearStellate::focusRadius)
            .inRange(-kFocusGearLargestStored, kFocusGearLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("FocusAngleDegreesFreeStellate", &VLDFocusGearStellate::focusAngle)
            .inRange(-kFocusGearLargestStored, kFocusGearLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    // The table is static, so the span stays valid after the call; writing and reading share it
    // and so agree on the keys.
    return table;
}

PlistValue VLDFocusGearStellate::propertyListRepresentation() const {
    PlistValue written = VLDGearStellate::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDFocusGearStellate::loadStellateKindProperties(const PlistValue& list) {
    VLDGearStellate::loadStellateKindProperties(list);
    readStoredFields(storedFields(), list, *this);
}
