#include "shapes/parametric/VLDExponentMath.h"

#include "attributes/VLDFlipSpec.h"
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

constexpr std::string_view kYShiftExpKey = "yShiftExpMath";
constexpr std::uint64_t kExponentCubicSegments = 8;
// A drag moves the handle at most this share of the half height from the centre.
constexpr double kMostExpHandleReach = 0.95;
// Knees read from a file are taken within these before the class's own clamp.
constexpr double kWidestStoredKnee = 1e6;

} // namespace

VLDExponentMath::VLDExponentMath() {
    setCubicSegments(kExponentCubicSegments);
}

Ref<VLDGraphic> VLDExponentMath::makeGraphicOfSameClass() const {
    return platform::make<VLDExponentMath>();
}

std::string VLDExponentMath::typeNameForMenu() {
    return localizedAppString("Exponential");
}

std::string_view VLDExponentMath::mirrorClassMathRotRect() const {
    return VLDMirrorExponentMath::kClassName;
}

Ref<VLDGraphic> VLDExponentMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    if (auto* curve = dynamic_cast<VLDExponentMath*>(copied.get()))
        curve->knee = knee;
    return copied;
}

void VLDExponentMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    if (const auto* curve = dynamic_cast<const VLDExponentMath*>(&other))
        knee = curve->knee;
}

void VLDExponentMath::setYShiftExpMath(double value) {
    if (std::isnan(value))
        return;
    knee = std::clamp(value, minYShift(), maxYShift());
}

std::optional<std::string> VLDExponentMath::titleVariable1() const {
    return localizedAppString("Knee") + ":";
}

// Curve

void VLDExponentMath::loadExpVars(ExpVars* vars, double w, double h) const {
    vars->c = knee * w;
    vars->a = -vars->c - w / 2;
    vars->x0 = h / 2;
    vars->k = -std::log((w / 2 - vars->c) / vars->a) / h;
    vars->mirror = mirrorExp();
}

double VLDExponentMath::exponentialValue(double x, const ExpVars& vars) {
    const double value = vars.a * std::exp(vars.k * (x - vars.x0)) + vars.c;
    return vars.mirror ? -value : value;
}

double VLDExponentMath::exponentialSlope(double x, const ExpVars& vars) {
    const double slope = vars.k * vars.a * std::exp(vars.k * (x - vars.x0));
    return vars.mirror ? -slope : slope;
}

Ref<BezierPath> VLDExponentMath::masterRotatedRectPath() const {
    ExpVars vars;
    loadExpVars(&vars, widthRotatedRect(), heightRotatedRect());
    return curvePath([vars](double x) { return exponentialValue(x, vars); },
                     [vars](double x) { return exponentialSlope(x, vars); });
}

// Knee handle

double VLDExponentMath::yShiftHandleDistance() const {
    const double share = (knee - minYShift()) / (maxYShift() - minYShift());
    return heightRotatedRect() / 2 * std::sqrt(std::max(share, 0.0));
}

Point VLDExponentMath::yShiftHandlePoint() const {
    return placedKneePoint({0, -yShiftHandleDistance()});
}

Point VLDExponentMath::yShiftCurveIntersectPoint() const {
    ExpVars vars;
    loadExpVars(&vars, widthRotatedRect(), heightRotatedRect());
    return placedKneePoint({-exponentialValue(0, vars), 0});
}

void VLDExponentMath::dragKneeHandleTo(Point point, std::uint64_t) {
    const double half = heightRotatedRect() / 2;
    const double t = half > 0 ? std::clamp(distanceBetweenPoints(centerRotatedRect(), point) / half, 0.0,
                                           kMostExpHandleReach)
                              : 0;
    setYShiftExpMath(t * t * (maxYShift() - minYShift()) + minYShift());
}

void VLDExponentMath::resizeWithYShiftKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    resizeByMovingKnob(kKneeKnob, vector, modifierFlags);
}

// Flips

Ref<VLDGraphic> VLDExponentMath::flipWithFlipSpec(std::int32_t flipSpec) {
    const Point before = geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = VLDMathRotRect::flipWithFlipSpec(flipSpec);
    if (auto* curve = dynamic_cast<VLDMathRotRect*>(flipped.get()); curve && curve != this)
        keepDrawnCenter(*curve, before);
    return flipped;
}

// Property list

std::span<const VLDStoredField<VLDExponentMath>> VLDExponentMath::storedFields() {
    using Field = VLDStoredField<VLDExponentMath>;
    static constexpr Field table[] = {
        Field::real(kYShiftExpKey, &VLDExponentMath::knee)
            .inRange(0.5, 1.1, VLDOutOfRange::repaired)
            .readWith([](VLDExponentMath& curve, const PlistValue& list, std::string_view key) {
                // Out of range knees are clamped by the class, so a corner keeps its own limits.
                double value = curve.knee;
                vld_stored::readRepairedFiniteReal(list, key, -kWidestStoredKnee, kWidestStoredKnee, value,
                                                   &value);
                curve.setYShiftExpMath(value);
            }),
    };
    return table;
}

PlistValue VLDExponentMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDExponentMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// The mirror twin

Ref<VLDGraphic> VLDMirrorExponentMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorExponentMath>();
}

std::string VLDMirrorExponentMath::typeNameForMenu() {
    return localizedAppString("Mirror Exponential");
}
