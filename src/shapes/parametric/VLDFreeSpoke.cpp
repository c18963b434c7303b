/*
 * Draws n separate spokes, each of them the same cubic curve turned on by one sector. Four
 * fractions, an angle and a radius for each of two controls, are the shared state: drags, named
 * parameters and the property list write them, and bezCreate turns them into path elements. The
 * writers here do not rebuild the path, so bezCreate has to run before a change shows in the
 * outline or in the curves that chopSpokesToBezier reads back from it.
 */
#include "shapes/parametric/VLDFreeSpoke.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "shapes/parametric/VLDFreeEPoly.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stored fractions stay within the largest number a drawing stores; one that is no number or infinite
// keeps the class's own.
constexpr double kFreeSpokeLargestStored = vld_stored::kMaxStoredCoordinate;

} // namespace

VLDFreeSpoke::VLDFreeSpoke() = default;

Ref<VLDGraphic> VLDFreeSpoke::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeSpoke>();
}

std::string VLDFreeSpoke::typeNameForMenu() {
    return localizedAppString("Free Spoke");
}

// The control fractions are taken over when the other shape is a free spoke too; from any other
// kind just the base's parameters come across and this shape's own fractions stay.
void VLDFreeSpoke::takeStellateParametersFrom(const VLDStellate& other) {
    VLDSpoke::takeStellateParametersFrom(other);
    if (const auto* free = dynamic_cast<const VLDFreeSpoke*>(&other)) {
        c1Angle = free->c1Angle;
        c1Radius = free->c1Radius;
        c2Angle = free->c2Angle;
        c2Radius = free->c2Radius;
    }
}

// Angle and radius are both relative, so a handle follows the shape when it is turned or resized.
// With five spokes, a = 0.1 lies 7.2° past the start angle and b = 0.65 lies at 65% of the radius.
// bezCreate places the controls of spoke 0 by the same rule, which keeps the handles on the
// curve's real control points.
Point VLDFreeSpoke::controlPointWithAngleFractionSpoke(double a, double b) const {
    return pointAtAngle(centerStellate(), normalizedAngle(startAngleStellate() + spokeSector() * a),
                        b * radiusStellate());
}

// Each spoke becomes one moveTo followed by one curveTo, with no closing element;
// chopSpokesToBezier relies on that pairing. Zero sides give an empty path, which is still stored.
void VLDFreeSpoke::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    const Point c = centerStellate();
    const double big = radiusStellate();
    const double sector = spokeSector();
    double theta = startAngleStellate();
    for (std::int64_t i = 0; i < n; ++i) {
        // Control 2 is reached from control 1 by the difference of the two fractions, so it ends
        // up at theta + c2Angle * sector. With 0.1 and -0.1, alpha is theta + 0.1 sectors and the
        // step of -0.2 sectors leads to theta - 0.1.
        const double alpha = normalizedAngle(theta + c1Angle * sector);
        outline->moveTo(insideSpokePoint(i));
        outline->curveTo(
            outsideSpokePoint(i), pointAtAngle(c, alpha, c1Radius * big),
            pointAtAngle(c, normalizedAngle(alpha + (c2Angle - c1Angle) * sector), c2Radius * big));
        // The angle must advance by exactly one sector per index to stay in step with the spoke
        // ends, which are computed from i.
        theta = normalizedAngle(theta + sector);
    }
    setBezPath(outline);
    invalidateBounds();
}

// Controls

void VLDFreeSpoke::positionSpokeControl(Point handle, Point vector, double reference, double* angle,
                                        double* radius) const {
    // Distances and directions are taken from the centre, the same origin
    // controlPointWithAngleFractionSpoke uses, so the stored fractions lead back to the dragged
    // point unless the radius was clamped.
    const Point c = centerStellate();
    const Point p = handle + vector;
    // Without a radius or sides there is no scale to measure by; the control keeps its fractions.
    if (radiusStellate() > 0)
        *radius = std::clamp(distanceBetweenPoints(c, p) / radiusStellate(), 0.0, kLargestSpokeControlRadius);
    // A handle dropped exactly on the centre has no direction: its radius fraction has just become
    // 0, and the old angle fraction is kept. The sector test also keeps the division below from
    // dividing by zero.
    if (spokeSector() <= 0 || p == c)
        return;
    // Differences above half a turn are folded to the negative side so that a control slightly
    // behind its spoke gets a small fraction. With five spokes, 350° becomes -10° and is stored as
    // about -0.14 instead of 4.86.
    double a = normalizedAngleDifference(angleFromPointToPoint(c, p), reference);
    if (a > kPi)
        a -= 2 * kPi;
    *angle = a / spokeSector();
}

// Stores the new fractions without rebuilding the outline. Both controls measure their angle from
// the start angle, since their handles are shown on spoke 0.
void VLDFreeSpoke::positionControl1KnobByVector(Point vector) {
    positionSpokeControl(control1HandlePoint(), vector, control1RefAngle(), &c1Angle, &c1Radius);
}

void VLDFreeSpoke::positionControl2KnobByVector(Point vector) {
    positionSpokeControl(control2HandlePoint(), vector, startAngleStellate(), &c2Angle, &c2Radius);
}

// Knobs

void VLDFreeSpoke::drawControl(platform::GraphicsContext& context, Point control, Point ref) const {
    const Ref<const platform::Color> color = controlHandleColor();
    drawControlLineFromPoint(context, ref, control, *color);
    drawHandleAtPoint(context, control, *color);
}

void VLDFreeSpoke::drawHandlesInView(platform::GraphicsContext& context) const {
    // Without sides there is no spoke 0 for the control lines to start from. Control 1 is tied to
    // the inner end and control 2 to the outer end, in the order the curve runs.
    if (sidesStellate() > 0) {
        drawControl(context, control1HandlePoint(), insideSpokePoint(0));
        drawControl(context, control2HandlePoint(), outsideSpokePoint(0));
    }
    VLDSpoke::drawHandlesInView(context);
}

// Works from the stored path and not from the fractions, so an outline must already have been set,
// and the result matches the last bezCreate. Three spokes give six elements, read as pairs at 0, 2
// and 4; a pair of other element types is skipped.
std::vector<Ref<VLDGraphic>> VLDFreeSpoke::chopSpokesToBezier() const {
    std::vector<Ref<VLDGraphic>> curves;
    const BezierPath& drawn = *bezPath();
    for (int i = 0; i + 1 < drawn.elementCount(); i += 2) {
        Point move[3];
        Point curve[3];
        if (drawn.elementAt(i, move) != platform::PathElement::moveTo ||
            drawn.elementAt(i + 1, curve) != platform::PathElement::curveTo)
            continue;
        const Ref<BezierPath> spoke = BezierPath::path();
        spoke->moveTo(move[0]);
        // The path hands back the two controls first and the end point last, while curveTo takes
        // the end point first.
        spoke->curveTo(curve[2], curve[0], curve[1]);
        curves.push_back(spokeCopyWithPath(kVLDBezierClassName, spoke));
    }
    return curves;
}

// Named parameters

double* VLDFreeSpoke::spokeParameterField(std::string_view name) {
    // The names come from VLDFreeEPoly, so both shapes answer to the same localized strings. The
    // result points at the live field, and null tells the callers to ask the base.
    if (name == VLDFreeEPoly::controlAngleParameterName(1))
        return &c1Angle;
    if (name == VLDFreeEPoly::controlRadiusParameterName(1))
        return &c1Radius;
    if (name == VLDFreeEPoly::controlAngleParameterName(2))
        return &c2Angle;
    if (name == VLDFreeEPoly::controlRadiusParameterName(2))
        return &c2Radius;
    return nullptr;
}

std::vector<std::string> VLDFreeSpoke::stellateParameterNameStrings() const {
    std::vector<std::string> names = VLDSpoke::stellateParameterNameStrings();
    for (std::int64_t control = 1; control <= 2; ++control) {
        names.push_back(VLDFreeEPoly::controlAngleParameterName(control));
        names.push_back(VLDFreeEPoly::controlRadiusParameterName(control));
    }
    return names;
}

bool VLDFreeSpoke::acceptsParameter(std::string_view name) const {
    // The cast lets the const methods share the one lookup; here the pointer is merely tested, and
    // valueWithParameter just reads through it.
    return const_cast<VLDFreeSpoke*>(this)->spokeParameterField(name) || VLDSpoke::acceptsParameter(name);
}

double VLDFreeSpoke::valueWithParameter(std::string_view name) const {
    if (const double* field = const_cast<VLDFreeSpoke*>(this)->spokeParameterField(name))
        return *field;
    return VLDSpoke::valueWithParameter(name);
}

void VLDFreeSpoke::setValueForParameter(double value, std::string_view name) {
    if (double* field = spokeParameterField(name)) {
        // A refused value still ends the call, so the base is not offered a name that belongs to
        // this class.
        if (std::isfinite(value))
            *field = value;
        return;
    }
    VLDSpoke::setValueForParameter(value, name);
}

// Property list

std::span<const VLDStoredField<VLDFreeSpoke>> VLDFreeSpoke::storedFields() {
    using Field = VLDStoredField<VLDFreeSpoke>;
    // Writing and reading both go through this table, so a row added here is saved and loaded
    // alike. It is static because the returned span does not own the rows.
    static constexpr Field table[] = {
        Field::real("Angle1FreeSpoke", &VLDFreeSpoke::c1Angle)
            .inRange(-kFreeSpokeLargestStored, kFreeSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius1FreeSpoke", &VLDFreeSpoke::c1Radius)
            .inRange(-kFreeSpokeLargestStored, kFreeSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Angle2FreeSpoke", &VLDFreeSpoke::c2Angle)
            .inRange(-kFreeSpokeLargestStored, kFreeSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius2FreeSpoke", &VLDFreeSpoke::c2Radius)
            .inRange(-kFreeSpokeLargestStored, kFreeSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    return table;
}

PlistValue VLDFreeSpoke::propertyListRepresentation() const {
    // The base writes its entries first and this class adds its own to the same dictionary. If the
    // base's value is no dictionary, it is returned unchanged.
    PlistValue written = VLDSpoke::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDFreeSpoke::loadStellateKindProperties(const PlistValue& list) {
    VLDSpoke::loadStellateKindProperties(list);
    readStoredFields(storedFields(), list, *this);
}
