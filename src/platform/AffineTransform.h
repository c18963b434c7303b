#pragma once

#include "platform/Geometry.h"

namespace platform {

// x' = m11·x + m21·y + tX,  y' = m12·x + m22·y + tY
struct AffineTransformStruct {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, tX = 0, tY = 0;
    friend bool operator==(const AffineTransformStruct&, const AffineTransformStruct&) = default;
};

// A mutable affine transform. append(t) applies t after this one; prepend(t) applies t first.
class AffineTransform {
public:
    AffineTransform() = default;
    explicit AffineTransform(const AffineTransformStruct& m) : matrix(m) {}

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy);
    static AffineTransform scaling(double sx, double sy);
    static AffineTransform rotationByRadians(double radians);
    static AffineTransform rotationByDegrees(double degrees);
    // t applied about centre: a point p goes to centre + t(p - centre).
    static AffineTransform about(Point centre, const AffineTransform& t);

    const AffineTransformStruct& transformStruct() const { return matrix; }
    void setTransformStruct(const AffineTransformStruct& m) { matrix = m; }

    void translateBy(double dx, double dy);
    void scaleBy(double s) { scaleBy(s, s); }
    void scaleBy(double sx, double sy);
    void rotateByRadians(double radians);
    void rotateByDegrees(double degrees);
    void appendTransform(const AffineTransform& t);
    void prependTransform(const AffineTransform& t);

    double determinant() const { return matrix.m11 * matrix.m22 - matrix.m12 * matrix.m21; }
    bool isInvertible() const;
    // Inverts in place; a singular matrix is left unchanged and false is returned.
    bool invert();
    bool isIdentity() const { return matrix == AffineTransformStruct{}; }

    Point transformPoint(Point p) const;
    // Sizes are vectors: the translation does not apply.
    Size transformSize(Size s) const;
    Rect transformRectBounds(const Rect& r) const;

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;

private:
    AffineTransformStruct matrix;
};

} // namespace platform
