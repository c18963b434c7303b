/*
 * Builds 2D affine transforms, combines and inverts them, and applies them to points, sizes and
 * rectangles. Points act as row vectors, so the matrix applied first stands on the left of a
 * product. The in-place operations go through appendTransform or prependTransform, which differ
 * just in the order they hand to concatenate.
 */
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// a applied first, then b.
AffineTransformStruct concatenate(const AffineTransformStruct& a, const AffineTransformStruct& b) {
    // The translation of a passes through the linear part of b before b's own is added: moving by
    // 5 and then scaling by 2 gives tX = 5 * 2 + 0 = 10, while the other order gives 5.
    AffineTransformStruct r;
    r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
    r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
    r.tX = a.tX * b.m11 + a.tY * b.m21 + b.tX;
    r.tY = a.tX * b.m12 + a.tY * b.m22 + b.tY;
    return r;
}

// Exact values at the quarter turns keep rotated rectangles on whole coordinates.
void cosSinOfDegrees(double degrees, double& c, double& s) {
    // fmod keeps the sign of its first argument, so -90 is wrapped to 270 and 450 becomes 90
    // before the exact comparisons below.
    const double turns = std::fmod(degrees, 360.0);
    const double wrapped = turns < 0 ? turns + 360.0 : turns;
    if (wrapped == 0) {
        c = 1, s = 0;
    } else if (wrapped == 90) {
        c = 0, s = 1;
    } else if (wrapped == 180) {
        c = -1, s = 0;
    } else if (wrapped == 270) {
        c = 0, s = -1;
    } else {
        const double radians = degrees * std::numbers::pi / 180.0;
        c = std::cos(radians);
        s = std::sin(radians);
    }
}

// With s = 0 the third entry is -0.0, which still compares equal to 0, so a turn by 360 degrees
// passes isIdentity.
AffineTransform rotationFromCosSin(double c, double s) {
    return AffineTransform(AffineTransformStruct{c, s, -s, c, 0, 0});
}

} // namespace

AffineTransform AffineTransform::translation(double dx, double dy) {
    return AffineTransform(AffineTransformStruct{1, 0, 0, 1, dx, dy});
}

AffineTransform AffineTransform::scaling(double sx, double sy) {
    return AffineTransform(AffineTransformStruct{sx, 0, 0, sy, 0, 0});
}

// Scaling by 2 about (10, 0) takes (12, 0) to (2, 0), then (4, 0), then (14, 0); the centre itself
// stays put.
AffineTransform AffineTransform::about(Point centre, const AffineTransform& t) {
    AffineTransform combined = translation(-centre.x, -centre.y);
    combined.appendTransform(t);
    combined.appendTransform(translation(centre.x, centre.y));
    return combined;
}

AffineTransform AffineTransform::rotationByRadians(double radians) {
    return rotationFromCosSin(std::cos(radians), std::sin(radians));
}

AffineTransform AffineTransform::rotationByDegrees(double degrees) {
    double c = 1, s = 0;
    cosSinOfDegrees(degrees, c, s);
    return rotationFromCosSin(c, s);
}

// The operations below act in the transform's own space: they are applied before what it does already.
void AffineTransform::translateBy(double dx, double dy) {
    // Because the move is prepended, it is measured in units already scaled: after scaleBy(2),
    // translateBy(5, 0) shifts results by 10.
    prependTransform(translation(dx, dy));
}
void AffineTransform::scaleBy(double sx, double sy) {
    prependTransform(scaling(sx, sy));
}
void AffineTransform::rotateByRadians(double radians) {
    prependTransform(rotationByRadians(radians));
}
void AffineTransform::rotateByDegrees(double degrees) {
    prependTransform(rotationByDegrees(degrees));
}

void AffineTransform::appendTransform(const AffineTransform& t) {
    // concatenate returns a fresh struct, so passing the transform to itself works.
    matrix = concatenate(matrix, t.matrix);
}
void AffineTransform::prependTransform(const AffineTransform& t) {
    matrix = concatenate(t.matrix, matrix);
}

bool AffineTransform::isInvertible() const {
    const double det = determinant();
    // The reciprocal is tested too, since a tiny determinant such as 1e-310 is finite and nonzero
    // but its reciprocal overflows.
    return det != 0 && std::isfinite(det) && std::isfinite(1.0 / det);
}

bool AffineTransform::invert() {
    if (!isInvertible())
        return false;
    const double det = determinant();
    // m refers to the live matrix, so the result is gathered in r and stored only once every entry
    // has been read.
    const AffineTransformStruct& m = matrix;
    AffineTransformStruct r;
    r.m11 = m.m22 / det;
    r.m12 = -m.m12 / det;
    r.m21 = -m.m21 / det;
    r.m22 = m.m11 / det;
    r.tX = (m.m21 * m.tY - m.m22 * m.tX) / det;
    r.tY = (m.m12 * m.tX - m.m11 * m.tY) / det;
    matrix = r;
    return true;
}

Point AffineTransform::transformPoint(Point p) const {
    return {matrix.m11 * p.x + matrix.m21 * p.y + matrix.tX, matrix.m12 * p.x + matrix.m22 * p.y + matrix.tY};
}

Size AffineTransform::transformSize(Size s) const {
    // Components can turn negative: a quarter turn takes the size 3 by 2 to -2 by 3.
    return {matrix.m11 * s.width + matrix.m21 * s.height, matrix.m12 * s.width + matrix.m22 * s.height};
}

Rect AffineTransform::transformRectBounds(const Rect& r) const {
    // All four corners are needed because a turn or shear can make any of them the extreme one;
    // the box of the results has no negative side even when the transform mirrors.
    const Point corners[4] = {transformPoint({minX(r), minY(r)}), transformPoint({maxX(r), minY(r)}),
                              transformPoint({maxX(r), maxY(r)}), transformPoint({minX(r), maxY(r)})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace platform
