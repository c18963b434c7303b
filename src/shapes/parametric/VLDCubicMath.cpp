/*
 * Draws four cubic curves through one shared path builder: masterRotatedRectPath asks the virtual
 * loadCubicVars for a, s and k, then hands the function and its exact derivative to curvePath. The
 * subclasses therefore replace coefficients, names and twins, not the drawing. Tape marks branch
 * on halfCubic, and the length is measured on the finished path.
 */
#include "shapes/parametric/VLDCubicMath.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDContentMetrics.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Point;
using platform::Ref;

Ref<VLDGraphic> VLDCubicMath::makeGraphicOfSameClass() const {
    return platform::make<VLDCubicMath>();
}

std::string VLDCubicMath::typeNameForMenu() {
    return localizedAppString("Cubic");
}

// The twins must name each other, so that a second mirror leads back to the first class.
std::string_view VLDCubicMath::mirrorClassMathRotRect() const {
    return VLDMirrorCubicMath::kClassName;
}

// Curve

void VLDCubicMath::loadCubicVars(CubicVars* vars, double w, double h) const {
    // Puts the ends at half the width either side: with w = 40 and h = 20, a is -0.02, giving 20
    // at x = -10 and -20 at x = 10.
    vars->a = -4 * w / (h * h * h);
    vars->s = 0;
    vars->k = 0;
}

Ref<BezierPath> VLDCubicMath::masterRotatedRectPath() const {
    CubicVars vars;
    loadCubicVars(&vars, widthRotatedRect(), heightRotatedRect());
    const auto function = [vars](double x) {
        const double u = x + vars.s;
        return vars.a * u * u * u + vars.k;
    };
    // Must stay the derivative of the function above; a change to one formula needs the same
    // change in the other.
    const auto slope = [vars](double x) {
        const double u = x + vars.s;
        return 3 * vars.a * u * u;
    };
    return curvePath(function, slope);
}

// Content

bool VLDCubicMath::hasContent(std::int32_t metric) const {
    return metric == kContentMetricLength;
}

std::int32_t VLDCubicMath::primaryContentMetric() const {
    return kContentMetricLength;
}

double VLDCubicMath::metricForContent(std::int32_t metric) const {
    if (metric != kContentMetricLength)
        return 0;
    // Without a path the length is 0, the same answer as for an unsupported metric.
    const Ref<BezierPath> drawn = bezPath();
    return drawn ? lengthBezier(*drawn) : 0;
}

// Tape

Point VLDCubicMath::tapeMarkCenterLineStart() const {
    // For a half cubic both tape lines end at knob 8.
    return pointForKnob(halfCubic() ? 6 : 4);
}

Point VLDCubicMath::tapeMarkCenterLineEnd() const {
    return pointForKnob(halfCubic() ? 8 : 5);
}

Point VLDCubicMath::tapeMarkBaseLineStart() const {
    return pointForKnob(halfCubic() ? 3 : 2);
}

Point VLDCubicMath::tapeMarkBaseLineEnd() const {
    return pointForKnob(halfCubic() ? 8 : 7);
}

void VLDCubicMath::tapePoint(TapeQuery& query) const {
    if (halfCubic())
        curveTapePoint(query);
    else
        VLDMathRotRect::tapePoint(query);
}

// The mirror cubic

Ref<VLDGraphic> VLDMirrorCubicMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorCubicMath>();
}

std::string VLDMirrorCubicMath::typeNameForMenu() {
    return localizedAppString("Mirror Cubic");
}

std::string_view VLDMirrorCubicMath::mirrorClassMathRotRect() const {
    return VLDCubicMath::kClassName;
}

void VLDMirrorCubicMath::loadCubicVars(CubicVars* vars, double w, double h) const {
    vars->a = 4 * w / (h * h * h);
    vars->s = 0;
    vars->k = 0;
}

// The half cubics

Ref<VLDGraphic> VLDPlusCubicMath::makeGraphicOfSameClass() const {
    return platform::make<VLDPlusCubicMath>();
}

std::string VLDPlusCubicMath::typeNameForMenu() {
    return localizedAppString("Plus Cubic");
}

std::string_view VLDPlusCubicMath::mirrorClassMathRotRect() const {
    return VLDMirrorPlusCubicMath::kClassName;
}

void VLDPlusCubicMath::loadCubicVars(CubicVars* vars, double w, double h) const {
    vars->a = -w / (h * h * h);
    // The shift puts the flat point at x = h/2: with w = 40 and h = 20, the value falls from 20 at
    // x = -10 to -20 at x = 10.
    vars->s = -h / 2;
    vars->k = -w / 2;
}

Ref<VLDGraphic> VLDMirrorPlusCubicMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorPlusCubicMath>();
}

std::string VLDMirrorPlusCubicMath::typeNameForMenu() {
    return localizedAppString("Mirror Plus Cubic");
}

std::string_view VLDMirrorPlusCubicMath::mirrorClassMathRotRect() const {
    return VLDPlusCubicMath::kClassName;
}

void VLDMirrorPlusCubicMath::loadCubicVars(CubicVars* vars, double w, double h) const {
    vars->a = w / (h * h * h);
    // Here the flat point is at x = -h/2, where the cube vanishes and k alone leaves -w/2; at the
    // other end the cube adds w, giving w/2.
    vars->s = h / 2;
    vars->k = -w / 2;
}
