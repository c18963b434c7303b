/*
 * Builds a closed star of 2n points, outer ones at even and inner ones at odd indices, joined by
 * two cubic curves per sector. Controls 1 and 2 live in the base class; controls 3 and 4, the
 * stagger and the focus fractions are handled here. Virtual questions such as acceptsFocusStellate
 * and acceptsStaggerStellate decide which points, knobs, parameters and stored keys a kind has.
 * Points and handles are computed from the fractions on demand, while the outline changes when
 * bezCreate runs, so the drag methods set their fields first and then rebuild.
 */
#include "shapes/parametric/VLDFreeStar.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Stored fractions stay within the largest number a drawing stores; one that is no number or infinite
// keeps the class's own (no outline is built from it).
constexpr double kFreeStarLargestStored = vld_stored::kMaxStoredCoordinate;

// Asked by the two focus rows of the stored field table, so a kind without a focus writes no focus
// keys.
bool freeStarWritesFocus(const VLDFreeStar& star) {
    return star.acceptsFocusStellate();
}

} // namespace

// Controls 1 and 2 bend just the curve from an outer to an inner point here, not a whole side, so
// the base's angle fractions of 1/3 and 2/3 give way to smaller ones. With five sides, 1/6 and 1/3
// lie 12° and 24° past the start angle.
VLDFreeStar::VLDFreeStar() {
    setControls(1.0 / 6, 0.8, 1.0 / 3, 0.6);
}

Ref<VLDGraphic> VLDFreeStar::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeStar>();
}

std::string VLDFreeStar::typeNameForMenu() {
    return localizedAppString("Free Star");
}

// Stagger, controls 3 and 4 and the focus are taken over from any kind of free star, without
// asking whether either kind shows them. Another shape passes on just what the base class takes.
void VLDFreeStar::takeStellateParametersFrom(const VLDStellate& other) {
    VLDFreeEPoly::takeStellateParametersFrom(other);
    if (const auto* star = dynamic_cast<const VLDFreeStar*>(&other)) {
        setFreeStarFields(star->stagger, star->c3Angle, star->c3Radius, star->c4Angle, star->c4Radius);
        setFocusFractions(star->focusAngle, star->focusRadius);
    }
}

// Stores only; the outline keeps its old form until bezCreate runs.
void VLDFreeStar::setFreeStarFields(double newStagger, double a3, double r3, double a4, double r4) {
    stagger = newStagger;
    c3Angle = a3;
    c3Radius = r3;
    c4Angle = a4;
    c4Radius = r4;
}

// Gives the code that works by control number one way to reach all four controls: 3 and 4 are
// fields of this class, and other numbers go to the base.
double* VLDFreeStar::controlAngleField(std::int64_t control) {
    return control == 3 ? &c3Angle : control == 4 ? &c4Angle : VLDFreeEPoly::controlAngleField(control);
}

double* VLDFreeStar::controlRadiusField(std::int64_t control) {
    return control == 3 ? &c3Radius : control == 4 ? &c4Radius : VLDFreeEPoly::controlRadiusField(control);
}

// Points and outline

Point VLDFreeStar::freeStarPoint(std::int64_t j) const {
    const std::int64_t n = sidesStellate();
    // Without sides, both the wrap below and the division by n would have nothing to divide by.
    if (n <= 0)
        return centerStellate();
    // The wrap makes index 2n the same point as 0, so the last curve in bezCreate ends exactly
    // where the outline began. With five sides, index 10 gives point 0.
    const std::int64_t k = wrappedIndex(j, 2 * n);
    // Half a sector, so an even k lands on whole sectors: with five sides it is 36°, and k = 4
    // gives 144°, two sectors of 72°.
    const double half = kPi / static_cast<double>(n);
    if (k % 2 == 0)
        return pointAtAngle(centerStellate(), startAngleStellate() + static_cast<double>(k) * half,
                            radiusStellate());
    // An inner point is placed from the outer point before it, k - 1, plus the stagger share of a
    // sector. With five sides, k = 3 and a stagger of 0.5 give 72° + 36° = 108°. The inner ring is
    // centred on the focus, which is the plain centre in kinds that have none.
    return pointAtAngle(focusPointStellate(),
                        startAngleStellate() + static_cast<double>(k - 1) * half + stagger * freeSector(),
                        insideRadiusStellate());
}

Point VLDFreeStar::focusPointStellate() const {
    // Stored focus fractions are ignored in a kind without a focus, so they may hold any value
    // there without moving the inner points.
    if (!acceptsFocusStellate())
        return centerStellate();
    return pointAtAngle(centerStellate(), startAngleStellate() + focusAngle * freeSector(),
                        focusRadius * radiusStellate());
}

void VLDFreeStar::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    // Fewer than three sides leave the outline empty, but it still goes through
    // finishClosedOutline, so an earlier outline is not simply left standing.
    if (n >= 3) {
        const Point c = centerStellate();
        // The inner points follow the focus in any case; this choice concerns controls 2 and 3
        // alone. controlHandlePoint makes the same choice, and the two must agree or the handles
        // would leave the curve's controls.
        const Point inside = insideControlsAboutFocus() ? focusPointStellate() : c;
        const double big = radiusStellate();
        const double period = freeSector();
        double d = startAngleStellate();
        outline->moveTo(freeStarPoint(0));
        for (std::int64_t k = 0; k < n; ++k) {
            // Each angle is reached from the one before by the difference of their fractions, so
            // a2 comes to d + c2 * period, and a3 and a4 follow suit. With fractions 1/6 and 1/3
            // the second step is 1/6 of the period.
            const double a1 = normalizedAngle(d + c1AngleFraction() * period);
            const double a2 = normalizedAngle(a1 + (c2AngleFraction() - c1AngleFraction()) * period);
            // The first curve runs from the outer point to the inner one and the second runs back
            // out. All four control distances scale with the outer radius, so changing the inner
            // radius alone does not move a control.
            outline->curveTo(freeStarPoint(2 * k + 1), pointAtAngle(c, a1, c1RadiusFraction() * big),
                             pointAtAngle(inside, a2, c2RadiusFraction() * big));
            const double a3 = normalizedAngle(a2 + (c3Angle - c2AngleFraction()) * period);
            const double a4 = normalizedAngle(a3 + (c4Angle - c3Angle) * period);
            outline->curveTo(freeStarPoint(2 * k + 2), pointAtAngle(inside, a3, c3Radius * big),
                             pointAtAngle(c, a4, c4Radius * big));
            d = normalizedAngle(d + period);
        }
    }
    finishClosedOutline(outline);
}

// Controls

Point VLDFreeStar::insideControlPointWithAngleFraction(double a, double b) const {
    // The distance is a fraction of the outer radius even though it is measured from the focus,
    // just as bezCreate does for controls 2 and 3.
    return pointAtAngle(focusPointStellate(), normalizedAngle(startAngleStellate() + a * freeSector()),
                        b * radiusStellate());
}

Point VLDFreeStar::controlHandlePoint(std::int64_t control) const {
    if ((control == 2 || control == 3) && insideControlsAboutFocus())
        return insideControlPointWithAngleFraction(controlAngle(control), controlRadius(control));
    return VLDFreeEPoly::controlHandlePoint(control);
}

Point VLDFreeStar::controlRefPoint(std::int64_t control) const {
    // In the smooth kinds control 1 is shown one sector on, where it leaves outer point 2, so its
    // line starts there and not at point 0. Control 4 arrives at that same point, while 2 and 3
    // meet at inner point 1.
    switch (control) {
    case 1:
        return freeStarPoint(smoothFreeControls() ? 2 : 0);
    case 4:
        return freeStarPoint(2);
    default:
        return freeStarPoint(1);
    }
}

// Partners are the two controls on either side of one star point: 4 arrives at an outer point and
// 1 leaves it, 2 arrives at an inner point and 3 leaves it. The relation works both ways, and 0
// means there is no partner.
std::int64_t VLDFreeStar::smoothPartner(std::int64_t control) const {
    switch (control) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

// Has to match the pairs in smoothPartner, so that both partners turn about the same point. The
// outer pair uses point 2 because control 1 is shown in the second sector.
Point VLDFreeStar::smoothPivot(std::int64_t control) const {
    return freeStarPoint(control == 1 || control == 4 ? 2 : 1);
}

// Knobs

std::vector<std::int64_t> VLDFreeStar::starPointsWithKnobs() const {
    // The order matters, because knobUnderPoint takes the first hit. A stagger star with five
    // sides gives 1, 0, 2, 4, 6, 8, so its one inner knob wins over an outer knob at the same
    // place; the other kinds give 0 to 9.
    const std::int64_t points = 2 * sidesStellate();
    std::vector<std::int64_t> found;
    if (acceptsStaggerStellate()) {
        found.push_back(1);
        for (std::int64_t j = 0; j < points; j += 2)
            found.push_back(j);
        return found;
    }
    for (std::int64_t j = 0; j < points; ++j)
        found.push_back(j);
    return found;
}

Point VLDFreeStar::pointForKnob(std::int64_t knob) const {
    // focusStellateKnob gives 0 in a kind without a focus, so knob 0, which means no knob, must be
    // ruled out first or it would pass for the focus.
    if (knob != 0 && knob == focusStellateKnob())
        return focusPointStellate();
    if (const std::int64_t control = controlOfKnob(knob))
        return controlHandlePoint(control);
    // A number that is neither focus, control nor star point falls through to a default Point.
    const std::int64_t j = knob - kFreeStarBaseKnob;
    if (j >= 0 && j < 2 * sidesStellate())
        return freeStarPoint(j);
    return {};
}

std::int64_t VLDFreeStar::knobUnderPoint(Point point) const {
    // The first hit wins: the focus, then the controls, then the star points. A control lying on a
    // star point can therefore still be grabbed, and drawHandlesInView also draws the controls
    // over the star points.
    if (const std::int64_t focus = focusStellateKnob(); focus && checkKnob(focus, point))
        return focus;
    for (std::int64_t control = 1; control <= controlCount(); ++control)
        if (const std::int64_t knob = checkKnob(controlKnob(control), point))
            return knob;
    for (const std::int64_t j : starPointsWithKnobs())
        if (const std::int64_t knob = checkKnob(kFreeStarBaseKnob + j, point))
            return knob;
    return 0;
}

// Sorts the knob in the same order as pointForKnob, so a number means the same handle when it is
// shown and when it is dragged.
std::int64_t VLDFreeStar::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob != 0 && knob == focusStellateKnob())
        return resizeFocusStellateKnob(knob, vector, modifierFlags);
    if (const std::int64_t control = controlOfKnob(knob)) {
        resizeControlKnobByVector(control, vector, modifierFlags);
        return knob;
    }
    return resizeByMovingFreeStarKnob(knob, vector, modifierFlags);
}

std::int64_t VLDFreeStar::resizeByMovingFreeStarKnob(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    const std::int64_t j = knob - kFreeStarBaseKnob;
    const bool outer = j % 2 == 0;
    // Only star point 1 of the inner points has a knob in a stagger star.
    if (j < 0 || j >= 2 * sidesStellate() || (acceptsStaggerStellate() && !outer && j != 1)) {
        *vector = {};
        return knob;
    }
    if (acceptsStaggerStellate() && !outer)
        return resizeByMovingStaggerStarKnob(knob, vector, modifierFlags);
    // With the Control key the drag changes the radius alone: no grid snapping and no turning of
    // the star.
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    const Point old = pointForKnob(knob);
    Point p = old + *vector;
    if (!control)
        p = gridSnappedPoint(p);
    // Each ring is measured from its own middle, so dragging an inner point in a focus star gives
    // the distance from the focus, not from the centre.
    const Point origin = outer ? centerStellate() : focusPointStellate();
    if (outer)
        setRadiusStellate(distanceBetweenPoints(origin, p));
    else
        setInsideRadiusStellate(distanceBetweenPoints(origin, p));
    // The whole star turns by the angle the knob has swept about its origin: a drag from 10° to
    // 25° adds 15° to the start angle. A point lying on the origin has no direction, so the turn
    // is left out if either end is there.
    if (!control && p != origin && old != origin)
        setStartAngleStellate(normalizedAngle(
            startAngleStellate() +
            normalizedAngleDifference(angleFromPointToPoint(origin, p), angleFromPointToPoint(origin, old))));
    // The vector is then set to the distance the knob really moved, which can differ from the
    // drag. With the Control key, for example, the knob slides along its ray and the sideways part
    // is lost.
    bezCreate();
    *vector = pointForKnob(knob) - old;
    return knob;
}

std::int64_t VLDFreeStar::resizeByMovingStaggerStarKnob(std::int64_t knob, Point* vector, std::uint64_t) {
    const Point c = centerStellate();
    // The target must be worked out before the inner radius and the stagger change, because
    // pointForKnob computes the knob from both.
    const Point p = pointForKnob(knob) + *vector;
    setInsideRadiusStellate(distanceBetweenPoints(c, p));
    // The signed angle from the start angle, in sectors, becomes the stagger: with five sides, 18°
    // past it gives 0.25 and 18° before it gives -0.25. At the centre there is no direction and
    // the old stagger stays.
    if (freeSector() > 0 && p != c)
        stagger = signedAngleFrom(c, p, startAngleStellate()) / freeSector();
    // The two controls beside the inner point are shifted by the same vector, so the curve around
    // it travels with the knob. Their handles do not depend on the inner radius or the stagger, so
    // the changes above do not disturb this.
    positionControl2KnobByVector(*vector);
    positionControl3KnobByVector(*vector);
    bezCreate();
    return knob;
}

std::int64_t VLDFreeStar::resizeFocusStellateKnob(std::int64_t knob, Point* vector, std::uint64_t) {
    const Point c = centerStellate();
    // The old place is kept for the vector handed back at the end, since the focus is computed
    // anew from the fractions.
    const Point old = focusPointStellate();
    const Point p = old + *vector;
    // A star without a radius has no scale for the focus distance; it keeps its fraction.
    if (radiusStellate() > 0)
        focusRadius =
            std::clamp(distanceBetweenPoints(c, p) / radiusStellate(), 0.0, kMaxFocusRadiusFraction);
    // With five sides and a radius of 100, a focus dragged to 30 from the centre and 36° past the
    // start angle gets the fractions 0.3 and 0.5. Dropped on the centre it gets radius 0 and keeps
    // its angle.
    if (freeSector() > 0 && p != c)
        focusAngle = signedAngleFrom(c, p, startAngleStellate()) / freeSector();
    // The vector becomes the focus's real move, which falls short of the drag when the radius
    // fraction was clamped.
    bezCreate();
    *vector = focusPointStellate() - old;
    return knob;
}

void VLDFreeStar::drawStarHandlesInView(platform::GraphicsContext& context) const {
    // Uses the list that knobUnderPoint searches, so the star points drawn with a handle are the
    // ones that can be picked.
    for (const std::int64_t j : starPointsWithKnobs())
        drawHandleAtPoint(context, freeStarPoint(j));
}

void VLDFreeStar::drawHandlesInView(platform::GraphicsContext& context) const {
    if (focusStellateKnob())
        drawHandleAtPoint(context, focusPointStellate());
    drawStarHandlesInView(context);
    drawControlsInView(context);
}

// Named parameters

const std::string& VLDFreeStar::staggerParameterName() {
    // Localized on the first call and then kept, so the returned reference stays valid for the
    // rest of the run.
    static const std::string name = localizedAppString("Stagger");
    return name;
}

std::vector<std::string> VLDFreeStar::stellateParameterNameStrings() const {
    // The base's names come first; stagger and focus names are added just for the kinds that have
    // them, which keeps this list in line with acceptsParameter.
    std::vector<std::string> names = VLDFreeEPoly::stellateParameterNameStrings();
    if (acceptsStaggerStellate())
        names.push_back(staggerParameterName());
    if (acceptsFocusStellate()) {
        names.push_back(focusAngleParameterName());
        names.push_back(focusRadiusParameterName());
    }
    return names;
}

bool VLDFreeStar::acceptsParameter(std::string_view name) const {
    // The answer for these three names is final: a kind without the feature says no here and the
    // base is not asked.
    if (name == staggerParameterName())
        return acceptsStaggerStellate();
    if (name == focusAngleParameterName() || name == focusRadiusParameterName())
        return acceptsFocusStellate();
    return VLDFreeEPoly::acceptsParameter(name);
}

double VLDFreeStar::valueWithParameter(std::string_view name) const {
    // A name the kind does not offer is passed on to the base and does not reveal the field stored
    // here.
    if (name == staggerParameterName() && acceptsStaggerStellate())
        return stagger;
    if (acceptsFocusStellate()) {
        if (name == focusAngleParameterName())
            return focusAngle;
        if (name == focusRadiusParameterName())
            return focusRadius;
    }
    return VLDFreeEPoly::valueWithParameter(name);
}

void VLDFreeStar::setValueForParameter(double value, std::string_view name) {
    // Stagger and focus values are stored as raw fractions, and this method does not rebuild the
    // outline for them; a new value shows in the path after the next bezCreate.
    if (name == staggerParameterName() && acceptsStaggerStellate())
        stagger = value;
    else if (acceptsFocusStellate() && name == focusAngleParameterName())
        focusAngle = value;
    else if (acceptsFocusStellate() && name == focusRadiusParameterName())
        focusRadius = value;
    else
        VLDFreeEPoly::setValueForParameter(value, name);
}

// Property list

std::span<const VLDStoredField<VLDFreeStar>> VLDFreeStar::storedFields() {
    using Field = VLDStoredField<VLDFreeStar>;
    // The focus angle's key says degrees, but it has always held a fraction of the period.
    static constexpr Field table[] = {
        Field::real("StaggerFreeStellate", &VLDFreeStar::stagger)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Angle3FreeStellate", &VLDFreeStar::c3Angle)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius3FreeStellate", &VLDFreeStar::c3Radius)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Angle4FreeStellate", &VLDFreeStar::c4Angle)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Radius4FreeStellate", &VLDFreeStar::c4Radius)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("FocusRadiusFreeStellate", &VLDFreeStar::focusRadius)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber()
            .writtenWhen(&freeStarWritesFocus),
        Field::real("FocusAngleDegreesFreeStellate", &VLDFreeStar::focusAngle)
            .inRange(-kFreeStarLargestStored, kFreeStarLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber()
            .writtenWhen(&freeStarWritesFocus),
    };
    // The rows are static, so the span stays valid after the return. Saving and loading share
    // them, and a changed key would no longer find values stored under the old one.
    return table;
}

PlistValue VLDFreeStar::propertyListRepresentation() const {
    // The base supplies the dictionary with its own entries, and this class adds its rows to it; a
    // value that is no dictionary goes back unchanged.
    PlistValue written = VLDFreeEPoly::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDFreeStar::loadStellateKindProperties(const PlistValue& list) {
    // The base loads its part first, then the rows of this class are read from the same list into
    // the fields.
    VLDFreeEPoly::loadStellateKindProperties(list);
    readStoredFields(storedFields(), list, *this);
}
