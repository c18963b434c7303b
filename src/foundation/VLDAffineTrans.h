#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <cstdint>

// How text graphics follow a transform; the transform/morph panel names the codes.
inline constexpr std::int32_t kTextMorphBox = 0;
inline constexpr std::int32_t kTextMorphStretch = 1;
inline constexpr std::int32_t kTextMorphFont = 2;
inline constexpr std::int32_t kTextMorphWidth = 3;

// An affine transform with what its builder knows about it: whether it is a pure translation, rotation,
// scaling or pivot rotation, and how text follows it. The flags are kept, copied and cleared here, never
// checked against the matrix. A mutable value: copy it to keep it.
class VLDAffineTrans {
public:
    // The identity, all flags false, text following by stretching.
    VLDAffineTrans() = default;
    // The matrix of a plain transform: flags false and text morph method 0, as for a missing source.
    explicit VLDAffineTrans(const platform::AffineTransform& source)
        : matrix(source), morphMethod(kTextMorphBox) {}

    static VLDAffineTrans transform() { return {}; }

    const platform::AffineTransform& affineTransform() const { return matrix; }
    platform::AffineTransform& affineTransform() { return matrix; }
    const platform::AffineTransformStruct& transformStruct() const { return matrix.transformStruct(); }
    void setTransformStruct(const platform::AffineTransformStruct& m) { matrix.setTransformStruct(m); }
    platform::Point transformPoint(platform::Point p) const { return matrix.transformPoint(p); }

    // Takes the matrix and clears the flags; the text morph method is kept.
    void loadFromTransform(const platform::AffineTransform& source);
    // Takes the matrix, the flags and the text morph method.
    void loadFromTransform(const VLDAffineTrans& source) { *this = source; }
    // Back to the identity with no flags and text following by stretching.
    void cleanTransform() { *this = VLDAffineTrans(); }

    // The size scaled by the lengths of the mapped unit axes.
    platform::Size boundsTransform(platform::Size size) const;
    // The length scaled by the transform's average stretch (for line widths and font sizes).
    double transformScalar(double length) const;
    void transformHasSkew(bool* hasSkew, bool* hasRotation, bool* hasAssymmetricScaling,
                          bool* isOrthogonalFlip) const;
    // What the transform does to the unit segment from pivot along +x: its length, direction in degrees
    // (−180, 180] and how far its start moves; yScale is the mapped length of the unit y axis.
    void effectOfTransformXScale(double* xScale, double* yScale, double* rotationDegrees,
                                 double* xTranslation, double* yTranslation, platform::Point pivot) const;

    std::int32_t textMorphMethod() const { return morphMethod; }
    void setTextMorphMethod(std::int32_t method) { morphMethod = method; }
    bool pureTranslation() const { return translationFlag; }
    void setPureTranslation(bool flag) { translationFlag = flag; }
    bool pureRotation() const { return rotationFlag; }
    void setPureRotation(bool flag) { rotationFlag = flag; }
    bool pureScaling() const { return scalingFlag; }
    void setPureScaling(bool flag) { scalingFlag = flag; }
    bool purePivotRotation() const { return pivotRotationFlag; }
    void setPurePivotRotation(bool flag) { pivotRotationFlag = flag; }

private:
    platform::AffineTransform matrix;
    bool translationFlag = false;
    bool rotationFlag = false;
    bool scalingFlag = false;
    bool pivotRotationFlag = false;
    std::int32_t morphMethod = kTextMorphStretch;
};

// Functions on the six-number transform struct.
platform::AffineTransformStruct identityTransformStruct();
// Each coefficient within 1e-4.
bool transformsAreEqual(const platform::AffineTransformStruct& a, const platform::AffineTransformStruct& b);
// m22 is allowed 0.001 off 1, the other coefficients 1e-4.
bool transformIsNotIdentity(const platform::AffineTransformStruct& t);
bool transformHasUnequalScale(const platform::AffineTransformStruct& t);
bool transformHasRotationOrSkew(const platform::AffineTransformStruct& t);
// The mapped lengths of the unit axes and the direction of the mapped x axis in degrees (−180, 180].
void transformRotationAndScale(const platform::AffineTransform& t, double* xLength, double* yLength,
                               double* angleDegrees);
// Mirrors the rect's content upside down within the rect's own bounds.
platform::AffineTransformStruct verticalFlipTransformForRect(const platform::Rect& r);
