/*
 * Bends every side of an equilateral polygon with the same pair of Bézier controls, kept as
 * fractions of a sector and of the outer radius. bezCreate() repeats the pair from apex to apex,
 * and controlHandlePoint() places the handles that are dragged. A drag goes from
 * resizeByMovingKnob() through resizeControlKnobByVector() to positionControlKnobByVector(), which
 * turns the new point back into fractions, and then the outline is rebuilt. With smooth controls
 * on, moving one handle also turns its partner about apex 1. The control loops run to
 * controlCount(), so its answer decides which controls take part.
 */
#include "shapes/parametric/VLDFreeEPoly.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stored fractions stay within the largest number a drawing stores; one that is no number or infinite
// keeps the class's own (no outline is built from it).
constexpr double kFreeEPolyLargestStored = vld_stored::kMaxStoredCoordinate;

} // namespace

VLDFreeEPoly::VLDFreeEPoly() = default;

Ref<VLDGraphic> VLDFreeEPoly::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeEPoly>();
}

std::string VLDFreeEPoly::typeNameForMenu() {
    return localizedAppString("Free Equilateral Polygon");
}

// Copies the fractions unscaled, so with another number of sides the controls keep their place
// within the sector. A source of another kind leaves them as they are.
void VLDFreeEPoly::takeStellateParametersFrom(const VLDStellate& other) {
    VLDEquilateralPolygon::takeStellateParametersFrom(other);
    if (const auto* free = dynamic_cast<const VLDFreeEPoly*>(&other))
        setControls(free->c1Angle, free->c1Radius, free->c2Angle, free->c2Radius);
}

// Stores only: no limit is applied and the outline is not rebuilt.
void VLDFreeEPoly::setControls(double a1, double r1, double a2, double r2) {
    c1Angle = a1;
    c1Radius = r1;
    c2Angle = a2;
    c2Radius = r2;
}

std::int64_t VLDFreeEPoly::controlCount() const {
    // Tested first, so a class that accepts both two and four gets four. With 0 each control loop
    // is skipped and the polygon's own behaviour remains.
    if (accepts4ControlsStellate())
        return 4;
    return accepts2ControlsStellate() ? 2 : 0;
}

double VLDFreeEPoly::freeSector() const {
    const std::int64_t n = sidesStellate();
    return n > 0 ? 2 * kPi / static_cast<double>(n) : 0;
}

double VLDFreeEPoly::signedAngleFrom(Point origin, Point p, double reference) {
    double a = normalizedAngleDifference(angleFromPointToPoint(origin, p), reference);
    // A difference of 350° becomes -10°, so with five sides a control just behind the reference
    // stores about -0.14 rather than 4.86.
    if (a > kPi)
        a -= 2 * kPi;
    return a;
}

// Null marks a control with no field. controlAngle() reads that as 0 and a drag ignores it, while
// setValueForParameter() relies on a field for each control up to controlCount().
double* VLDFreeEPoly::controlAngleField(std::int64_t control) {
    return control == 1 ? &c1Angle : control == 2 ? &c2Angle : nullptr;
}

double* VLDFreeEPoly::controlRadiusField(std::int64_t control) {
    return control == 1 ? &c1Radius : control == 2 ? &c2Radius : nullptr;
}

double VLDFreeEPoly::controlAngle(std::int64_t control) const {
    const double* field = const_cast<VLDFreeEPoly*>(this)->controlAngleField(control);
    return field ? *field : 0;
}

double VLDFreeEPoly::controlRadius(std::int64_t control) const {
    const double* field = const_cast<VLDFreeEPoly*>(this)->controlRadiusField(control);
    return field ? *field : 0;
}

// Outline

Point VLDFreeEPoly::controlPointWithAngleFraction(double a, double b) const {
    // With five sides and an outer radius of 100, fractions 0.5 and 1.2 give a point 36° past the
    // start angle, 120 from the centre.
    return pointAtAngle(centerStellate(), normalizedAngle(startAngleStellate() + a * freeSector()),
                        b * radiusStellate());
}

void VLDFreeEPoly::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    if (n >= 3) {
        const Point c = centerStellate();
        const double big = radiusStellate();
        const double sector = freeSector();
        outline->moveTo(apexEPoly(0));
        // There are n curves for n sides: the last one runs back to the first apex, so the closing
        // side is bent like the others.
        for (std::int64_t i = 1; i <= n; ++i) {
            // Direction of the apex the side leaves; both control angles are measured from it,
            // which gives each side the same shape.
            const double theta = normalizedAngle(startAngleStellate() + static_cast<double>(i - 1) * sector);
            outline->curveTo(apexEPoly(i),
                             pointAtAngle(c, normalizedAngle(theta + c1Angle * sector), c1Radius * big),
                             pointAtAngle(c, normalizedAngle(theta + c2Angle * sector), c2Radius * big));
        }
    }
    finishClosedOutline(outline);
}

// Controls

double VLDFreeEPoly::control1RefAngle() const {
    // Must match the whole sector controlHandlePoint() adds: a stored 0.25 is shown at 1.25
    // sectors, and measured from one sector on it comes back as 0.25.
    return smoothFreeControls() ? normalizedAngle(startAngleStellate() + freeSector()) : startAngleStellate();
}

Point VLDFreeEPoly::controlHandlePoint(std::int64_t control) const {
    // With smooth controls, control 1 is shown on the side that leaves apex 1, so that it and
    // control 2 both belong to that apex. The sides share their controls, so the shift does not
    // alter the outline.
    const double shown = control == 1 && smoothFreeControls() ? 1 : 0;
    return controlPointWithAngleFraction(controlAngle(control) + shown, controlRadius(control));
}

Point VLDFreeEPoly::controlOrigin(std::int64_t control) const {
    return control == 2 || control == 3 ? focusPointStellate() : centerStellate();
}

Point VLDFreeEPoly::controlRefPoint(std::int64_t control) const {
    if (control == 1)
        return apexEPoly(smoothFreeControls() ? 1 : 0);
    return apexEPoly(1);
}

std::int64_t VLDFreeEPoly::smoothPartner(std::int64_t control) const {
    // 0 means no partner, and the control then moves alone even with smooth controls on.
    return control == 1 ? 2 : control == 2 ? 1 : 0;
}

Point VLDFreeEPoly::smoothPivot(std::int64_t) const {
    return apexEPoly(1);
}

std::int64_t VLDFreeEPoly::controlOfKnob(std::int64_t knob) const {
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        if (controlKnob(control) == knob)
            return control;
    return 0;
}

void VLDFreeEPoly::positionControlKnobByVector(std::int64_t control, Point vector) {
    double* angle = controlAngleField(control);
    double* radius = controlRadiusField(control);
    if (!angle || !radius)
        return;
    const Point origin = controlOrigin(control);
    // Taken before either field changes, since the handle is computed from them.
    const Point p = controlHandlePoint(control) + vector;
    // A polygon without a radius has no scale for the distance; the control keeps its fraction.
    if (radiusStellate() > 0)
        *radius = std::clamp(distanceBetweenPoints(origin, p) / radiusStellate(), 0.0, kLargestControlRadius);
    // A control dropped exactly on its origin has no direction, so its angle fraction stays.
    const double reference = control == 1 ? control1RefAngle() : startAngleStellate();
    if (freeSector() > 0 && p != origin)
        *angle = signedAngleFrom(origin, p, reference) / freeSector();
}

void VLDFreeEPoly::resizeControlKnobByVector(std::int64_t control, Point* vector, std::uint64_t) {
    // Kept to report the movement that took place, which differs from the one asked for when the
    // radius meets its limit.
    const Point old = controlHandlePoint(control);
    const std::int64_t partner = smoothFreeControls() ? smoothPartner(control) : 0;
    if (partner == 0) {
        positionControlKnobByVector(control, *vector);
    } else {
        const Point pivot = smoothPivot(control);
        const Point kept = controlHandlePoint(partner);
        const double d = distanceBetweenPoints(pivot, kept);
        positionControlKnobByVector(control, *vector);
        // Read after the move, so a limited radius is taken into account. If the moved handle lies
        // at 30° from the pivot, the partner is sent to 210° at its old distance d.
        const double phi = angleFromPointToPoint(pivot, controlHandlePoint(control));
        positionControlKnobByVector(partner, pointAtAngle(pivot, phi + kPi, d) - kept);
    }
    bezCreate();
    *vector = controlHandlePoint(control) - old;
}

// Knobs

Point VLDFreeEPoly::pointForKnob(std::int64_t knob) const {
    if (const std::int64_t control = controlOfKnob(knob))
        return controlHandlePoint(control);
    return VLDEquilateralPolygon::pointForKnob(knob);
}

std::int64_t VLDFreeEPoly::checkKnob(std::int64_t knob, Point point) const {
    return platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))) ? knob : 0;
}

std::int64_t VLDFreeEPoly::knobUnderPoint(Point point) const {
    // Controls come before apexes, so a control lying on an apex can still be picked up.
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        if (const std::int64_t knob = checkKnob(controlKnob(control), point))
            return knob;
    const std::int64_t n = sidesStellate();
    for (std::int64_t i = 0; i < n; ++i)
        if (checkKnob(kFirstApexKnob + i, point))
            return kFirstApexKnob + i;
    return 0;
}

std::int64_t VLDFreeEPoly::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (const std::int64_t control = controlOfKnob(knob)) {
        resizeControlKnobByVector(control, vector, modifierFlags);
        return knob;
    }
    // Control knobs are already handled, so such a number names neither an apex nor a control.
    // With five sides this starts at kFirstApexKnob + 5; the vector is zeroed to report no
    // movement.
    if (knob >= kFirstApexKnob + sidesStellate()) {
        *vector = {};
        return knob;
    }
    return VLDEquilateralPolygon::resizeByMovingKnob(knob, vector, modifierFlags);
}

Ref<const platform::Color> VLDFreeEPoly::controlHandleColor() const {
    return smoothFreeControls() ? VLDBezierHighlights(*this).smoothControlHandleColor()
                                : VLDEquilateralPolygon::controlHandleColor();
}

void VLDFreeEPoly::drawControl(platform::GraphicsContext& context, Point control, Point ref) const {
    const Ref<const platform::Color> color = controlHandleColor();
    // Line first, so the handle covers its end.
    drawControlLineFromPoint(context, ref, control, *color);
    drawHandleAtPoint(context, control, *color);
}

void VLDFreeEPoly::drawControlsInView(platform::GraphicsContext& context) const {
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        drawControl(context, controlHandlePoint(control), controlRefPoint(control));
}

void VLDFreeEPoly::drawHandlesInView(platform::GraphicsContext& context) const {
    const std::int64_t n = sidesStellate();
    for (std::int64_t i = 0; i < n; ++i)
        drawHandleAtPoint(context, apexEPoly(i));
    // Drawn last, above the apex handles, in keeping with knobUnderPoint() trying controls first.
    drawControlsInView(context);
}

Rect VLDFreeEPoly::generateSelectedBounds() const {
    Rect rect = VLDEquilateralPolygon::generateSelectedBounds();
    // Controls may lie well outside the polygon, so their handles are added one by one.
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        rect = unionRectAllowingEmpty(rect, handleRectAtPoint(controlHandlePoint(control)));
    if (acceptsFocusStellate())
        rect = unionRectAllowingEmpty(rect, handleRectAtPoint(focusPointStellate()));
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// Named parameters

const std::string& VLDFreeEPoly::controlAngleParameterName(std::int64_t control) {
    // Looked up once, on the first call; later calls return the same strings. The index is
    // clamped, so 0 gives the name for control 1 and 9 the one for control 4.
    static const std::array<std::string, 4> names = {
        localizedAppString("Angle 1"), localizedAppString("Angle 2"), localizedAppString("Angle 3"),
        localizedAppString("Angle 4")};
    return names[static_cast<std::size_t>(std::clamp<std::int64_t>(control, 1, 4) - 1)];
}

const std::string& VLDFreeEPoly::controlRadiusParameterName(std::int64_t control) {
    static const std::array<std::string, 4> names = {
        localizedAppString("Radius 1"), localizedAppString("Radius 2"), localizedAppString("Radius 3"),
        localizedAppString("Radius 4")};
    return names[static_cast<std::size_t>(std::clamp<std::int64_t>(control, 1, 4) - 1)];
}

std::vector<std::string> VLDFreeEPoly::stellateParameterNameStrings() const {
    std::vector<std::string> names = VLDEquilateralPolygon::stellateParameterNameStrings();
    for (std::int64_t control = 1; control <= controlCount(); ++control) {
        names.push_back(controlAngleParameterName(control));
        names.push_back(controlRadiusParameterName(control));
    }
    return names;
}

bool VLDFreeEPoly::acceptsParameter(std::string_view name) const {
    // Only controls in use count: with two, the name of the third angle goes on to the polygon.
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        if (name == controlAngleParameterName(control) || name == controlRadiusParameterName(control))
            return true;
    return VLDEquilateralPolygon::acceptsParameter(name);
}

double VLDFreeEPoly::valueWithParameter(std::string_view name) const {
    for (std::int64_t control = 1; control <= controlCount(); ++control) {
        if (name == controlAngleParameterName(control))
            return controlAngle(control);
        if (name == controlRadiusParameterName(control))
            return controlRadius(control);
    }
    return VLDEquilateralPolygon::valueWithParameter(name);
}

void VLDFreeEPoly::setValueForParameter(double value, std::string_view name) {
    // Control values are stored without the limit a drag applies, and the outline is not rebuilt
    // here. A name that matches a control never reaches the polygon.
    for (std::int64_t control = 1; control <= controlCount(); ++control) {
        if (name == controlAngleParameterName(control)) {
            *controlAngleField(control) = value;
            return;
        }
        if (name == controlRadiusParameterName(control)) {
            *controlRadiusField(control) = value;
            return;
        }
    }
    VLDEquilateralPolygon::setValueForParameter(value, name);
}

// Property list

std::span<const VLDStoredField<VLDFreeEPoly>> VLDFreeEPoly::storedFields() {
    using Field = VLDStoredField<VLDFreeEPoly>;
    // Fractions are stored rather than points, so the controls follow the polygon's size and start
    // angle when read back.
    static constexpr Field table[] = {
        Field::real("Angle1FreeStellate", &VLDFreeEPoly::c1Angle)
            .inRange(-kFreeEPolyLargestStored, kFreeEPolyLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius1FreeStellate", &VLDFreeEPoly::c1Radius)
            .inRange(-kFreeEPolyLargestStored, kFreeEPolyLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Angle2FreeStellate", &VLDFreeEPoly::c2Angle)
            .inRange(-kFreeEPolyLargestStored, kFreeEPolyLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius2FreeStellate", &VLDFreeEPoly::c2Radius)
            .inRange(-kFreeEPolyLargestStored, kFreeEPolyLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    return table;
}

PlistValue VLDFreeEPoly::propertyListRepresentation() const {
    PlistValue written = VLDEquilateralPolygon::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDFreeEPoly::loadStellateKindProperties(const PlistValue& list) {
    VLDEquilateralPolygon::loadStellateKindProperties(list);
    // Reading uses the same table as writing, after the polygon's own part, so the keys stay in
    // step.
    readStoredFields(storedFields(), list, *this);
}
