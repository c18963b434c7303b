/*
 * Draws a stretch of a hyperbola that runs from corner to corner of a rotated rectangle, with one
 * parameter, the knee, setting how sharply it bends. A rebuild picks the number of cubic pieces
 * from the knee, then takes the path from a value and a slope function that share one set of
 * constants. The knee changes by number, by handle or from a stored list, and each way keeps it
 * within the control range. The handle's place and its drag are inverse to each other and have to
 * change together. The mirror twin uses the same formulas with x negated.
 */
#include "shapes/parametric/VLDOneOverXMath.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kX0OneOverXKey = "X_naught";
// A drag reaches at most this share of the track.
constexpr double kMostOneOverXTrackShare = 0.98;
// Stored knees are read within these, then brought into the knee's range.
constexpr double kWidestStoredOneOverXKnee = 1e6;

} // namespace

VLDOneOverXMath::VLDOneOverXMath() {
    // A starting count only; bezCreate replaces it according to the knee.
    setCubicSegments(2);
}

Ref<VLDGraphic> VLDOneOverXMath::makeGraphicOfSameClass() const {
    return platform::make<VLDOneOverXMath>();
}

std::string VLDOneOverXMath::typeNameForMenu() {
    return localizedAppString("One Over X");
}

std::string_view VLDOneOverXMath::mirrorClassMathRotRect() const {
    return VLDMirrorOneOverXMath::kClassName;
}

Ref<VLDGraphic> VLDOneOverXMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    if (auto* curve = dynamic_cast<VLDOneOverXMath*>(copied.get()))
        curve->knee = knee;
    return copied;
}

void VLDOneOverXMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    // A graphic of another kind has no knee to give, so the present one stays.
    if (const auto* curve = dynamic_cast<const VLDOneOverXMath*>(&other))
        knee = curve->knee;
}

void VLDOneOverXMath::setMathVariable1(double value) {
    // NaN is refused because clamp would let it through; infinities end at the limits.
    if (!std::isnan(value))
        knee = std::clamp(value, minControlOneOverX(), maxControlOneOverX());
}

std::optional<std::string> VLDOneOverXMath::titleVariable1() const {
    return localizedAppString("Knee") + ":";
}

// Curve

void VLDOneOverXMath::loadOneOverXVars(OneOverXVars* vars, double w, double h) const {
    // The constants make the curve meet both ends. For w 100, h 50 and knee 10, k is 1200 and the
    // offset -20, so x = -25 gives 1200 / 10 - 20 - 50 = 50, and x = 25 gives 1200 / 60 - 20 - 50
    // = -50. The height must not be 0.
    vars->k = (w / h) * knee * (knee + h);
    vars->offset = -vars->k / (knee + h);
    vars->h = h;
    vars->c = knee;
    vars->w = w;
    vars->mirror = mirrorOneOverX();
}

double VLDOneOverXMath::oneOverXValue(double x, const OneOverXVars& vars) {
    const double turned = vars.mirror ? -x : x;
    return vars.k / (vars.h / 2 + vars.c + turned) + vars.offset - vars.w / 2;
}

double VLDOneOverXMath::oneOverXSlope(double x, const OneOverXVars& vars) {
    const double turned = vars.mirror ? -x : x;
    const double denominator = vars.h / 2 + vars.c + turned;
    const double slope = -vars.k / (denominator * denominator);
    // Negating x reverses the sign of the derivative, so the mirrored slope is turned over.
    return vars.mirror ? -slope : slope;
}

std::uint64_t VLDOneOverXMath::cubicSegmentsForKnee(double value) {
    // A smaller knee bends more sharply and needs more pieces. The limits are exclusive: exactly
    // 0.1 gives 12 and exactly 10 gives 3.
    if (value < 0.1)
        return 24;
    if (value < 1)
        return 12;
    if (value < 10)
        return 6;
    return 3;
}

void VLDOneOverXMath::bezCreate() {
    setCubicSegments(cubicSegmentsForKnee(knee));
    VLDMathKneeCurve::bezCreate();
}

Ref<BezierPath> VLDOneOverXMath::masterRotatedRectPath() const {
    OneOverXVars vars;
    loadOneOverXVars(&vars, widthRotatedRect(), heightRotatedRect());
    return curvePath([vars](double x) { return oneOverXValue(x, vars); },
                     [vars](double x) { return oneOverXSlope(x, vars); });
}

// Knee handle

Point VLDOneOverXMath::x0HandlePointWithX0(double value) const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    // The knee's share of its range; its square root is the place along the track, which gives
    // small knees more room. A quarter of the range sits halfway. The clamp keeps the root from a
    // negative number.
    const double q = (value - minControlOneOverX()) / (maxControlOneOverX() - minControlOneOverX());
    const double margin = marginControlOneOverX();
    const double u = (1 - 2 * margin) * w * std::sqrt(std::clamp(q, 0.0, 1.0)) - (0.5 - 1.5 * margin) * w;
    const double v = h / 2 - margin * h;
    return placedKneePoint({u, mirrorOneOverX() ? -v : v});
}

Point VLDOneOverXMath::controlRefCurveIntersectPoint() const {
    OneOverXVars vars;
    loadOneOverXVars(&vars, widthRotatedRect(), heightRotatedRect());
    // The x at which the denominator equals the root of k, where the unmirrored slope is -1. With
    // k 1200, h 50 and knee 10 it is about -0.36. If the value is not finite, the rectangle's
    // centre serves instead.
    const double turned = std::sqrt(vars.k) - vars.h / 2 - vars.c;
    const double x = vars.mirror ? -turned : turned;
    const double value = oneOverXValue(x, vars);
    return std::isfinite(value) ? placedKneePoint({-value, x}) : centerRotatedRect();
}

void VLDOneOverXMath::dragKneeHandleTo(Point point, std::uint64_t) {
    const Point start = kneeTrackStart();
    const double length = distanceBetweenPoints(start, kneeTrackEnd());
    // Distance from the track's start counts, in whatever direction. A track without length gives
    // the smallest knee.
    const double g =
        length > 0 ? std::clamp(distanceBetweenPoints(start, point) / length, 0.0, kMostOneOverXTrackShare)
                   : 0;
    // Squaring undoes the root used to place the handle: halfway gives a quarter of the range, and
    // the furthest drag 0.98 squared, about 0.96 of it.
    knee = g * g * (maxControlOneOverX() - minControlOneOverX()) + minControlOneOverX();
}

// Property list

std::span<const VLDStoredField<VLDOneOverXMath>> VLDOneOverXMath::storedFields() {
    using Field = VLDStoredField<VLDOneOverXMath>;
    static constexpr Field table[] = {
        Field::real(kX0OneOverXKey, &VLDOneOverXMath::knee)
            .inRange(0.01, 90, VLDOutOfRange::repaired)
            .readWith([](VLDOneOverXMath& curve, const PlistValue& list, std::string_view key) {
                // A knee of 0 or less would put the pole on the curve's end.
                double value = curve.knee;
                // The wide limits let an out-of-range number be read first and clamped next, so a
                // stored -3 becomes the smallest knee.
                vld_stored::readRepairedFiniteReal(list, key, -kWidestStoredOneOverXKnee,
                                                   kWidestStoredOneOverXKnee, value, &value);
                curve.knee = std::clamp(value, minControlOneOverX(), maxControlOneOverX());
            }),
    };
    return table;
}

PlistValue VLDOneOverXMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDOneOverXMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// The mirror twin

Ref<VLDGraphic> VLDMirrorOneOverXMath::makeGraphicOfSameClass() const {
    // Overridden so that the twin yields another twin and not the unmirrored curve.
    return platform::make<VLDMirrorOneOverXMath>();
}

std::string VLDMirrorOneOverXMath::typeNameForMenu() {
    return localizedAppString("Mirror One Over X");
}
