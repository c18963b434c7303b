/*
 * Fits a piece of the natural logarithm into a rect with one scale for both axes. The stored knee
 * first passes through drawnKnee, xForWidth then solves the other end of the domain, and
 * loadLogVars turns both into the constants that logValue and logSlope evaluate for the path. The
 * curve is worked out with x along the height and turned into the rect's frame afterwards. The
 * handle and its drag are inverse mappings of the same knee range.
 */
#include "shapes/parametric/VLDLogMath.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kXShiftLogKey = "xShiftLogMath";
constexpr std::uint64_t kLogCubicSegments = 5;
// The root of the domain-end equation is taken within this residual, after at most this many guesses.
constexpr double kLogResidual = 5e-4;
constexpr int kLogMostCorrections = 25;
constexpr int kLogMostWidenings = 15;
// A drag moves the handle at most this share of the half height from the centre.
constexpr double kMostLogHandleReach = 0.95;
// Stored knees are read within these, then brought into the knee's range.
constexpr double kWidestStoredLogKnee = 1e6;

// The logarithmic mean of x and knee: it tends to knee as x comes down to it and grows with x,
// which is what lets xForWidth bracket a root. At x equal to knee it is 0 / 0.
double logPhi(double x, double knee) {
    return (x - knee) / (std::log(x) - std::log(knee));
}

// The smallest side a curve is drawn in, from the other side's size.
double logSmallestSide(double other) {
    if (other > 10)
        return 3;
    if (other > 1)
        return 0.3;
    if (other > 0.1)
        return 0.03;
    return 0.001;
}

} // namespace

VLDLogMath::VLDLogMath() {
    setCubicSegments(kLogCubicSegments);
}

Ref<VLDGraphic> VLDLogMath::makeGraphicOfSameClass() const {
    return platform::make<VLDLogMath>();
}

std::string VLDLogMath::typeNameForMenu() {
    return localizedAppString("Logarithmic");
}

std::string_view VLDLogMath::mirrorClassMathRotRect() const {
    return VLDMirrorLogMath::kClassName;
}

Ref<VLDGraphic> VLDLogMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    if (auto* curve = dynamic_cast<VLDLogMath*>(copied.get()))
        curve->knee = knee;
    return copied;
}

// A curve of another kind has no knee to give, so the present one stays. The mirror twin derives
// from this class, so the cast succeeds for it too.
void VLDLogMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    if (const auto* curve = dynamic_cast<const VLDLogMath*>(&other))
        knee = curve->knee;
}

// NaN is turned away first because clamp would pass it on. A typed 0 becomes 0.01 and a typed 50
// becomes 10.
void VLDLogMath::setMathVariable1(double value) {
    if (!std::isnan(value))
        knee = std::clamp(value, kLeastTypedKnee, kMostKnee);
}

std::optional<std::string> VLDLogMath::titleVariable1() const {
    return localizedAppString("Knee") + ":";
}

// The logarithmic mean of K and a larger X is above K, so the equation has a solution only for K
// below h / w. The fallback of 1 avoids dividing by a tiny width.
double VLDLogMath::maxXShift() const {
    const double w = widthRotatedRect();
    return w > 0.1 ? heightRotatedRect() / w : 1;
}

double VLDLogMath::minWidthAllowed() const {
    return logSmallestSide(heightRotatedRect());
}

double VLDLogMath::minHeightAllowed() const {
    return logSmallestSide(widthRotatedRect());
}

// Curve

double VLDLogMath::xForWidth(double w, double h) const {
    const double k = drawnKnee();
    const double r = h / w;
    // The upper bracket grows tenfold until its mean reaches the ratio. The negated test below
    // also catches NaN, which a knee of 0 or less produces.
    double hi = k + 1;
    for (int i = 0; i < kLogMostWidenings && logPhi(hi, k) < r; ++i)
        hi *= 10;
    if (!(logPhi(hi, k) > r))
        return 1;
    // No residual exists at the knee itself, so until a guess has fallen short the step goes a
    // tenth of the way up from lo; once both ends have residuals it is a secant step. For K = 0.5
    // and h = w, hi widens from 1.5 to 15 and the guesses run 7.75, 1.225, about 1.9, closing in
    // on 1.756.
    double lo = k;
    std::optional<double> loResidual, hiResidual;
    double x = (k + hi) / 2;
    for (int correction = 0; correction < kLogMostCorrections; ++correction) {
        const double residual = r - logPhi(x, k);
        if (std::abs(residual) <= kLogResidual)
            return x;
        double next = 0;
        if (residual > 0) {
            next = hiResidual ? x - residual * (hi - x) / (*hiResidual - residual) : (x + hi) / 2;
            lo = x;
            loResidual = residual;
        } else {
            next = loResidual ? lo - *loResidual * (x - lo) / (residual - *loResidual) : lo + 0.1 * (x - lo);
            hi = x;
            hiResidual = residual;
        }
        x = next;
    }
    return x;
}

// In a rect 100 high and 400 wide the largest knee is 0.25, so a stored 0.5 is drawn as 0.249. In
// a very flat rect the result can be 0 or less, which callers must allow for.
double VLDLogMath::drawnKnee() const {
    const double most = maxXShift();
    return knee >= most ? most - 0.001 : knee;
}

void VLDLogMath::loadLogVars(LogVars* vars, double w, double h) const {
    const double k = drawnKnee();
    const double x = xForWidth(w, h);
    // The argument k * x + m runs from K at x = -h / 2 to X at h / 2, and c0 puts the first of
    // these at -w / 2. The solved X then makes the other end land on w / 2.
    vars->k = (x - k) / h;
    vars->m = (x + k) / 2;
    vars->c0 = -w / 2 - std::log(k) / vars->k;
    vars->mirror = mirrorLog();
    vars->h = h;
}

double VLDLogMath::logValue(double x, const LogVars& vars) {
    const double turned = vars.mirror ? -x : x;
    return std::log(vars.k * turned + vars.m) / vars.k + vars.c0;
}

// The scale cancels in the derivative, leaving 1 / argument; turning x round for the mirror flips
// the sign.
double VLDLogMath::logSlope(double x, const LogVars& vars) {
    const double turned = vars.mirror ? -x : x;
    const double slope = 1 / (vars.k * turned + vars.m);
    return vars.mirror ? -slope : slope;
}

void VLDLogMath::bezCreate() {
    // The knee is drawn under the rect's largest but kept as set: a resize through a narrow rect and its
    // undo then give the curve back as it was.
    VLDMathKneeCurve::bezCreate();
}

Ref<BezierPath> VLDLogMath::masterRotatedRectPath() const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    const double k = drawnKnee();
    LogVars vars;
    bool solvable = w > minWidthAllowed() && h > minHeightAllowed() && k > 0 && k < h / w;
    if (solvable) {
        loadLogVars(&vars, w, h);
        // If xForWidth gave up and returned 1, a knee above 1 would make the scale negative, so
        // that case gets the diagonal too.
        solvable = std::isfinite(vars.k) && vars.k > 0 && std::isfinite(vars.c0);
    }
    if (!solvable) {
        // Too small, or a knee the logarithm cannot span the rect from: the diagonal between the
        // corners the curve would join.
        const double side = mirrorLog() ? 1 : -1;
        const Ref<BezierPath> line = BezierPath::path();
        line->moveTo({-h / 2, side * w / 2});
        line->lineTo({h / 2, -side * w / 2});
        line->transformUsing(platform::AffineTransform::rotationByDegrees(90));
        return line;
    }
    return curvePath([vars](double x) { return logValue(x, vars); },
                     [vars](double x) { return logSlope(x, vars); });
}

// Knee handle

Point VLDLogMath::xShiftHandlePoint() const {
    // The square root undoes the square in dragKneeHandleTo, so the handle stays where it was
    // dropped. The two must change together.
    const double q = (drawnKnee() - kLeastKnee) / (maxXShift() - kLeastKnee);
    const double reach = heightRotatedRect() / 2 * std::sqrt(std::clamp(q, 0.0, 1.0));
    return placedKneePoint({0, mirrorLog() ? -reach : reach});
}

Point VLDLogMath::xShiftCurveIntersectPoint() const {
    LogVars vars;
    const double w = widthRotatedRect(), h = heightRotatedRect();
    if (!(w > minWidthAllowed() && h > minHeightAllowed()))
        return centerRotatedRect();
    loadLogVars(&vars, w, h);
    const double value = logValue(0, vars);
    // The quarter turn takes the curve's (0, value) to (-value, 0). An undrawable knee gives a
    // value that is not finite, and the centre stands in.
    return std::isfinite(value) ? placedKneePoint({-value, 0}) : centerRotatedRect();
}

void VLDLogMath::dragKneeHandleTo(Point point, std::uint64_t) {
    const double half = heightRotatedRect() / 2;
    const double d = half > 0 ? std::clamp(distanceBetweenPoints(centerRotatedRect(), point) / half, 0.0,
                                           kMostLogHandleReach)
                              : 0;
    // Only the distance from the centre counts, not the side. With a half height of 50 and a
    // largest knee of 1, a drop 25 away gives d = 0.5 and a knee of 0.25075.
    knee = d * d * (maxXShift() - kLeastKnee) + kLeastKnee;
}

// Property list

std::span<const VLDStoredField<VLDLogMath>> VLDLogMath::storedFields() {
    using Field = VLDStoredField<VLDLogMath>;
    static constexpr Field table[] = {
        Field::real(kXShiftLogKey, &VLDLogMath::knee)
            .inRange(kLeastKnee, kMostKnee, VLDOutOfRange::repaired)
            .readWith([](VLDLogMath& curve, const PlistValue& list, std::string_view key) {
                // A knee of 0 or less would take the logarithm of a non-positive number.
                double value = curve.knee;
                vld_stored::readRepairedFiniteReal(list, key, -kWidestStoredLogKnee, kWidestStoredLogKnee,
                                                   value, &value);
                curve.knee = std::clamp(value, kLeastKnee, kMostKnee);
            }),
    };
    return table;
}

PlistValue VLDLogMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDLogMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// The mirror twin

Ref<VLDGraphic> VLDMirrorLogMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorLogMath>();
}

std::string VLDMirrorLogMath::typeNameForMenu() {
    return localizedAppString("Mirror Logarithmic");
}
