/*
 * Measures what a transform does by mapping a few test points and comparing the distances and
 * angles between them; the origin or pivot is mapped too, so that translation drops out of lengths
 * and directions. The free functions on the transform struct mostly look at the six coefficients
 * directly, within fixed tolerances. Nothing here reads the builder's flags.
 */
#include "foundation/VLDAffineTrans.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::AffineTransformStruct;
using platform::Point;

namespace {

// Coefficients closer than this count as equal.
constexpr double kCoefficientTolerance = 1e-4;
// m22 drifts more than the others through the flips of view coordinates, so it is allowed more.
constexpr double kYScaleIdentityTolerance = 0.001;
// Mapped 100-unit axes whose lengths differ by more than this scale asymmetrically.
constexpr double kAsymmetricLengthTolerance = 0.02;
// A mapped x axis turned further than this from +x (and axis-aligned) is an orthogonal flip.
constexpr double kFlipAngleFloor = 0.01;

} // namespace

void VLDAffineTrans::loadFromTransform(const platform::AffineTransform& source) {
    matrix = source;
    // The flags described the matrix just replaced, so they cannot stand for the new one.
    translationFlag = rotationFlag = scalingFlag = pivotRotationFlag = false;
}

// This is not a bounding box: a quarter turn leaves a 30 by 10 size at 30 by 10, because each side
// is scaled along its own mapped axis.
platform::Size VLDAffineTrans::boundsTransform(platform::Size size) const {
    const Point o = matrix.transformPoint({0, 0});
    return {size.width * distanceBetweenPoints(matrix.transformPoint({1, 0}), o),
            size.height * distanceBetweenPoints(matrix.transformPoint({0, 1}), o)};
}

double VLDAffineTrans::transformScalar(double length) const {
    const Point o = matrix.transformPoint({0, 0});
    // Two axis and two diagonal directions are averaged, each divided by its own length so that
    // the longer diagonals weigh no more. Scaling x by 2 and y by 1 gives stretches of about 1.58,
    // 2, 1 and 1.58, so a length of 10 becomes about 15.4.
    const Point tests[4] = {{10, 10}, {10, 0}, {0, 10}, {-10, 10}};
    double sum = 0;
    for (const Point& v : tests)
        sum += distanceBetweenPoints(matrix.transformPoint(v), o) / std::sqrt(dot(v, v));
    return sum / 4 * length;
}

void VLDAffineTrans::transformHasSkew(bool* hasSkew, bool* hasRotation, bool* hasAssymmetricScaling,
                                      bool* isOrthogonalFlip) const {
    const Point o = matrix.transformPoint({0, 0});
    const Point x = matrix.transformPoint({100, 0});
    const Point y = matrix.transformPoint({0, 100});
    const double between = signedAngleBetweenVectors(x - o, y - o);
    // The mapped axes are square only at a quarter turn to each other; parallel or collapsed axes
    // (an angle of 0 or π) are the degenerate skew.
    const bool square = std::fabs(std::fabs(between) - kHalfPi) <= kAngleTolerance;
    // These are the answers for axes that are not square to each other: rotation and asymmetric
    // scaling are then reported as true without being measured. Each output pointer may be null.
    bool skew = true, rotation = true, asymmetric = true, flip = false;
    if (square) {
        const double a = angleFromPointToPoint(o, x);
        const bool aligned = angleIsAxisAligned(a);
        skew = false;
        rotation = !aligned;
        // The axes are 100 units long, so the tolerance of 0.02 is a difference of 0.0002 in
        // scale: 1 against 1.0003 is asymmetric, 1 against 1.0001 is not.
        asymmetric =
            std::fabs(distanceBetweenPoints(x, o) - distanceBetweenPoints(y, o)) > kAsymmetricLengthTolerance;
        // Only the x axis is looked at: a left-right mirror turns it to π and sets the flag, as a
        // half turn does, while an upside-down mirror leaves it at 0 and does not.
        flip = aligned && a > kFlipAngleFloor;
    }
    if (hasSkew)
        *hasSkew = skew;
    if (hasRotation)
        *hasRotation = rotation;
    if (hasAssymmetricScaling)
        *hasAssymmetricScaling = asymmetric;
    if (isOrthogonalFlip)
        *isOrthogonalFlip = flip;
}

void VLDAffineTrans::effectOfTransformXScale(double* xScale, double* yScale, double* rotationDegrees,
                                             double* xTranslation, double* yTranslation, Point pivot) const {
    // The translation is how far the pivot itself moves, not tX and tY: a quarter turn about the
    // origin that takes the pivot (10, 0) to (0, 10) reports -10 and 10.
    const Point a = matrix.transformPoint(pivot);
    const Point b = matrix.transformPoint({pivot.x + 1, pivot.y});
    if (xTranslation)
        *xTranslation = a.x - pivot.x;
    if (yTranslation)
        *yTranslation = a.y - pivot.y;
    if (xScale)
        *xScale = distanceBetweenPoints(a, b);
    if (rotationDegrees)
        *rotationDegrees = signedDegreesFromRadians(angleFromPointToPoint(a, b));
    // An affine transform stretches a direction equally everywhere, so the y axis can be measured
    // at the origin instead of the pivot. Being a distance, the scale is never negative and does
    // not show a mirror.
    if (yScale)
        *yScale = distanceBetweenPoints(matrix.transformPoint({0, 0}), matrix.transformPoint({0, 1}));
}

AffineTransformStruct identityTransformStruct() {
    return {1, 0, 0, 1, 0, 0};
}

bool transformsAreEqual(const AffineTransformStruct& a, const AffineTransformStruct& b) {
    return std::fabs(a.m11 - b.m11) < kCoefficientTolerance &&
           std::fabs(a.m12 - b.m12) < kCoefficientTolerance &&
           std::fabs(a.m21 - b.m21) < kCoefficientTolerance &&
           std::fabs(a.m22 - b.m22) < kCoefficientTolerance &&
           std::fabs(a.tX - b.tX) < kCoefficientTolerance && std::fabs(a.tY - b.tY) < kCoefficientTolerance;
}

bool transformIsNotIdentity(const AffineTransformStruct& t) {
    return std::fabs(t.m12) > kCoefficientTolerance || std::fabs(t.m21) > kCoefficientTolerance ||
           std::fabs(t.tX) > kCoefficientTolerance || std::fabs(t.tY) > kCoefficientTolerance ||
           std::fabs(t.m11 - 1) > kCoefficientTolerance || std::fabs(t.m22 - 1) > kYScaleIdentityTolerance;
}

// Only the magnitudes on the diagonal are compared, so a mirror does not count as unequal, and
// neither does a quarter turn, whose diagonal is zero however its axes are stretched.
bool transformHasUnequalScale(const AffineTransformStruct& t) {
    return std::fabs(std::fabs(t.m11) - std::fabs(t.m22)) > kCoefficientTolerance &&
           std::fabs(t.m11) + std::fabs(t.m22) > kCoefficientTolerance;
}

// A half turn has no off-diagonal coefficients and is therefore not reported.
bool transformHasRotationOrSkew(const AffineTransformStruct& t) {
    return std::fabs(t.m12) > kCoefficientTolerance || std::fabs(t.m21) > kCoefficientTolerance;
}

void transformRotationAndScale(const platform::AffineTransform& t, double* xLength, double* yLength,
                               double* angleDegrees) {
    const Point o = t.transformPoint({0, 0});
    const Point x = t.transformPoint({1, 0});
    if (xLength)
        *xLength = distanceBetweenPoints(o, x);
    if (yLength)
        *yLength = distanceBetweenPoints(o, t.transformPoint({0, 1}));
    if (angleDegrees)
        *angleDegrees = signedDegreesFromRadians(angleFromPointToPoint(o, x));
}

AffineTransformStruct verticalFlipTransformForRect(const platform::Rect& r) {
    // Maps y to 2 * origin.y + height - y. For a rect from y 10 with height 20 that is 40 - y: the
    // edges 10 and 30 change places and the middle, 20, stays.
    return {1, 0, 0, -1, 0, 2 * r.origin.y + r.size.height};
}
