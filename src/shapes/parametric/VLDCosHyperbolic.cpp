#include "shapes/parametric/VLDCosHyperbolic.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The bisection stops once r w - (cosh(L r) - 1) is this small, and the far end this near the edge.
constexpr double kCoshTolerance = 0.0005;
constexpr int kCoshMostMidpoints = 25;
// How often a bracket that misses the root is doubled outwards; enough for any finite rect.
constexpr int kCoshMostWidenings = 1100;
// The slopes are taken this share of the height either side.
constexpr double kCoshSlopeShare = 1.0 / 500;

// cosh(z) - 1 without the cancellation near z = 0.
double coshLessOne(double z) {
    const double half = std::sinh(z / 2);
    return 2 * half * half;
}

// Positive below the root, negative above it.
double coshMiss(double r, double w, double reach) {
    return r * w - coshLessOne(reach * r);
}

} // namespace

Ref<VLDGraphic> VLDCosHyperbolic::makeGraphicOfSameClass() const {
    return platform::make<VLDCosHyperbolic>();
}

std::string VLDCosHyperbolic::typeNameForMenu() {
    return localizedAppString("Hyperbolic Cosine");
}

// Coefficient

VLDCosHyperbolic::CoshBracket VLDCosHyperbolic::coshBisectionStart(double w, double h, double xShift) {
    const double reach = (0.5 + std::abs(xShift)) * h;
    const double ratio = h / w;
    if (ratio > 6)
        return {0.5 / reach, 0.2 / reach, 1.2 / reach};
    if (ratio < 0.1)
        return {10 / reach, 5 / reach, 20 / reach};
    return {1 / reach, 0.4 / reach, 12 / reach};
}

double VLDCosHyperbolic::bWithCoshVars(double w, double h, double xShift) {
    const double reach = (0.5 + std::abs(xShift)) * h;
    // A rect of no width or height hangs no chain: the flat limit of r = 0.
    if (!(w > 0) || !(reach > 0) || !std::isfinite(w) || !std::isfinite(reach))
        return 0;
    CoshBracket bracket = coshBisectionStart(w, h, xShift);
    const auto miss = [w, reach](double r) { return coshMiss(r, w, reach); };
    // The start brackets hold the root only for moderate proportions (a rect about 20 times as high as
    // wide, 10 with the vertex at a corner, leaves it below); widened, the curve still reaches the far
    // corners.
    for (int step = 0; step < kCoshMostWidenings && !(miss(bracket.low) > 0); ++step) {
        bracket.high = bracket.low;
        bracket.low /= 2;
    }
    for (int step = 0; step < kCoshMostWidenings && !(miss(bracket.high) < 0); ++step) {
        bracket.low = bracket.high;
        bracket.high *= 2;
    }
    double r = bracket.start;
    if (!(r > bracket.low && r < bracket.high))
        r = (bracket.low + bracket.high) / 2;
    // Small enough in r w - (cosh(L r) - 1) and in the far end's distance from the edge, which is that
    // difference over r.
    const auto closeEnough = [](double difference, double at) {
        return std::abs(difference) <= kCoshTolerance && std::abs(difference) <= kCoshTolerance * at;
    };
    for (int midpoint = 0; midpoint < kCoshMostMidpoints; ++midpoint) {
        const double difference = miss(r);
        if (closeEnough(difference, r))
            break;
        (difference > 0 ? bracket.low : bracket.high) = r;
        r = (bracket.low + bracket.high) / 2;
    }
    return r;
}

void VLDCosHyperbolic::loadCoshVars(CoshVars* vars, double w, double h, double xShift) {
    const double r = bWithCoshVars(w, h, xShift);
    vars->a = r > 0 ? 1 / r : 0;
    vars->b = r;
    vars->c = -(w / 2 + vars->a);
    vars->s = xShift * h;
    vars->h = h;
}

double VLDCosHyperbolic::coshValue(const CoshVars& vars, double x) {
    // a cosh(b(x - s)) + c, summed so that the two large terms do not cancel.
    return vars.a * coshLessOne(vars.b * (x - vars.s)) + (vars.a + vars.c);
}

Ref<BezierPath> VLDCosHyperbolic::masterRotatedRectPath() const {
    CoshVars vars;
    loadCoshVars(&vars, widthRotatedRect(), heightRotatedRect(), xShiftParabola());
    const auto value = [vars](double x) { return coshValue(vars, x); };
    const double e = heightRotatedRect() * kCoshSlopeShare;
    const auto slope = [value, e](double x) { return e > 0 ? (value(x + e) - value(x - e)) / (2 * e) : 0; };
    return curvePath(value, slope);
}

// Flips

Ref<VLDGraphic> VLDCosHyperbolic::flipWithFlipSpec(std::int32_t flipSpec) {
    const Point before = geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = VLDAdjustParabolic::flipWithFlipSpec(flipSpec);
    if (auto* curve = dynamic_cast<VLDMathRotRect*>(flipped.get()))
        keepDrawnCenter(*curve, before);
    return flipped;
}
