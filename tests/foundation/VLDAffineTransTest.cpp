/*
 * Checks VLDAffineTrans, a matrix with flags for the kind of transform and a text morph method,
 * and the free functions on plain transform structs. The tests classify matrices, measure their
 * stretch and rotation, follow the flags through copying, loading and cleaning, and pin the
 * tolerances of the comparisons. Copying or loading from another VLDAffineTrans brings its flags
 * along, while loading a plain matrix clears them.
 */
#include "foundation/VLDAffineTrans.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::AffineTransform;
using platform::AffineTransformStruct;

TEST(VLDAffineTrans, ClassifiesTransforms) {
    struct Case {
        const char* name;
        AffineTransform transform;
        bool skew, rotation, asymmetric, flip;
    };
    // Turns by 90 and 180 degrees are reported as flips and not as rotations; 30 degrees is a
    // rotation. Of the two mirrors only the one that reverses x is a flip. Where an axis collapses
    // to nothing or both fall on one line, skew, rotation and asymmetry are all reported and flip
    // is not.
    const Case cases[] = {
        {"identity", AffineTransform(), false, false, false, false},
        {"translation", AffineTransform::translation(5, -3), false, false, false, false},
        {"quarter turn is a flip", AffineTransform::rotationByDegrees(90), false, false, false, true},
        {"half turn is a flip", AffineTransform::rotationByDegrees(180), false, false, false, true},
        {"30 degrees", AffineTransform::rotationByDegrees(30), false, true, false, false},
        {"shear", AffineTransform(AffineTransformStruct{1, 0, 0.5, 1, 0, 0}), true, true, true, false},
        {"unequal scaling", AffineTransform::scaling(2, 1), false, false, true, false},
        {"mirror about x", AffineTransform::scaling(1, -1), false, false, false, false},
        {"mirror about y", AffineTransform::scaling(-1, 1), false, false, false, true},
        {"collapsed", AffineTransform(AffineTransformStruct{0, 0, 0, 0, 3, 4}), true, true, true, false},
        {"parallel axes", AffineTransform(AffineTransformStruct{1, 0, 1, 0, 0, 0}), true, true, true, false},
        {"one axis collapsed", AffineTransform::scaling(1, 0), true, true, true, false},
    };
    for (const Case& c : cases) {
        const VLDAffineTrans t(c.transform);
        // Each result starts as the opposite of what is expected, so one that is never written
        // fails.
        bool skew = !c.skew, rotation = !c.rotation, asymmetric = !c.asymmetric, flip = !c.flip;
        t.transformHasSkew(&skew, &rotation, &asymmetric, &flip);
        EXPECT_EQ(skew, c.skew) << c.name;
        EXPECT_EQ(rotation, c.rotation) << c.name;
        EXPECT_EQ(asymmetric, c.asymmetric) << c.name;
        EXPECT_EQ(flip, c.flip) << c.name;
    }
    // Every result pointer may be null; the call only has to return.
    VLDAffineTrans().transformHasSkew(nullptr, nullptr, nullptr, nullptr);
}

TEST(VLDAffineTrans, MeasuresStretchAndEffect) {
    VLDAffineTrans uniform(AffineTransform::scaling(3, 3));
    // affineTransform() gives access to the matrix itself, so this changes uniform in place. The
    // shift must not count as stretch: 2 still becomes 2 * 3 = 6.
    uniform.affineTransform().appendTransform(AffineTransform::translation(50, -20));
    EXPECT_NEAR(uniform.transformScalar(2), 6, 1e-12);
    const VLDAffineTrans stretched(AffineTransform::scaling(2, 1));
    // Unequal scaling gives the mean stretch of four directions: the x axis 2, the y axis 1 and
    // two diagonals. A diagonal (1, 1) becomes (2, 1), which is √5 / √2 = √2.5 times as long. The
    // mean is about 1.54.
    EXPECT_NEAR(stretched.transformScalar(1), (2 * std::sqrt(2.5) + 2 + 1) / 4, 1e-12);
    const platform::Size size = stretched.boundsTransform({3, 4});
    EXPECT_EQ(size.width, 6);
    EXPECT_EQ(size.height, 4);

    double xScale = 0, yScale = 0, rotation = 0, dx = 0, dy = 0;
    const VLDAffineTrans moved(AffineTransform::translation(3, 4));
    moved.effectOfTransformXScale(&xScale, &yScale, &rotation, &dx, &dy, {10, 10});
    EXPECT_EQ(xScale, 1);
    EXPECT_EQ(yScale, 1);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);

    const VLDAffineTrans halfTurn(AffineTransform::rotationByDegrees(180));
    // Any results not wanted may be null.
    halfTurn.effectOfTransformXScale(nullptr, nullptr, &rotation, nullptr, nullptr, {0, 0});
    EXPECT_EQ(rotation, 180) << "a segment along -x turned 180, never -180";
    const VLDAffineTrans turned(AffineTransform::rotationByDegrees(-45));
    turned.effectOfTransformXScale(nullptr, nullptr, &rotation, nullptr, nullptr, {2, 1});
    EXPECT_NEAR(rotation, -45, 1e-12);

    double xLength = 0, yLength = 0, angle = 0;
    // The rotation is signed, -120 rather than 240, and the lengths are those the unit axes have
    // after the transform, here still 1.
    transformRotationAndScale(AffineTransform::rotationByDegrees(-120), &xLength, &yLength, &angle);
    EXPECT_NEAR(angle, -120, 1e-12);
    EXPECT_NEAR(xLength, 1, 1e-15);
    transformRotationAndScale(AffineTransform::scaling(2, 3), &xLength, &yLength, &angle);
    EXPECT_EQ(xLength, 2);
    EXPECT_EQ(yLength, 3);
    EXPECT_EQ(angle, 0);
}

TEST(VLDAffineTrans, FlagsFollowConstructionLoadingAndCleaning) {
    VLDAffineTrans t;
    // The two constructors differ: without a matrix the text morph method is stretch, with one it
    // is box, even if that matrix is the identity.
    EXPECT_EQ(t.textMorphMethod(), kTextMorphStretch);
    EXPECT_TRUE(t.affineTransform().isIdentity());
    EXPECT_EQ(VLDAffineTrans(AffineTransform()).textMorphMethod(), kTextMorphBox);

    t.setPureRotation(true);
    t.setPurePivotRotation(true);
    t.setTextMorphMethod(kTextMorphWidth);
    // Replacing the matrix leaves the flags and the text morph method as they were, so the copy
    // taken next carries all three.
    t.setTransformStruct({0, 1, -1, 0, 5, 5});
    const VLDAffineTrans kept = t;
    EXPECT_TRUE(kept.pureRotation());
    EXPECT_TRUE(kept.purePivotRotation());
    EXPECT_EQ(kept.textMorphMethod(), kTextMorphWidth);

    // A plain matrix knows nothing of flags, so both rotation flags are cleared with the load.
    t.loadFromTransform(AffineTransform::scaling(2, 2));
    EXPECT_FALSE(t.pureRotation());
    EXPECT_FALSE(t.purePivotRotation());
    EXPECT_EQ(t.textMorphMethod(), kTextMorphWidth) << "a plain source leaves the text morph method";
    EXPECT_EQ(t.transformStruct().m11, 2);

    // The source is a VLDAffineTrans this time, so its flags come back with its matrix.
    t.loadFromTransform(kept);
    EXPECT_TRUE(t.pureRotation());
    EXPECT_EQ(t.transformStruct(), kept.transformStruct());

    // Together with the pure rotation restored by the load, these give cleanTransform something to
    // clear. It resets the flags, the matrix and, unlike a load from a plain matrix, the text
    // morph method.
    t.setPureScaling(true);
    t.setPureTranslation(true);
    t.cleanTransform();
    EXPECT_FALSE(t.pureScaling() || t.pureTranslation() || t.pureRotation() || t.purePivotRotation());
    EXPECT_EQ(t.textMorphMethod(), kTextMorphStretch);
    EXPECT_TRUE(t.affineTransform().isIdentity());
}

TEST(VLDAffineTrans, StructComparisonsUseTheirTolerances) {
    struct Case {
        const char* name;
        AffineTransformStruct t;
        bool notIdentity, unequalScale, rotationOrSkew;
    };
    // Each check has its own limits. A scale of 1.0005 still passes as identity in m22 but not in
    // m11, and counts as unequal in both. Scales are compared by size, so the mirror with -1 and 1
    // is equal, and the zero scale is equal too though it is no identity.
    const Case cases[] = {
        {"identity", identityTransformStruct(), false, false, false},
        {"m22 within 0.001", {1, 0, 0, 1.0005, 0, 0}, false, true, false},
        {"m11 off by 5e-4", {1.0005, 0, 0, 1, 0, 0}, true, true, false},
        {"tiny translation", {1, 0, 0, 1, 5e-5, -5e-5}, false, false, false},
        {"translation", {1, 0, 0, 1, 2e-4, 0}, true, false, false},
        {"mirror", {-1, 0, 0, 1, 0, 0}, true, false, false},
        {"rotation", {0, 1, -1, 0, 0, 0}, true, false, true},
        {"zero scale", {0, 0, 0, 0, 0, 0}, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transformIsNotIdentity(c.t), c.notIdentity) << c.name;
        EXPECT_EQ(transformHasUnequalScale(c.t), c.unequalScale) << c.name;
        EXPECT_EQ(transformHasRotationOrSkew(c.t), c.rotationOrSkew) << c.name;
    }
    // Entries may differ by less than 0.0001: 0.00009 is accepted in either direction, 0.0001
    // itself is not.
    EXPECT_TRUE(transformsAreEqual({1, 0, 0, 1, 0, 0}, {1.00009, 0, 0, 1, 0, -0.00009}));
    EXPECT_FALSE(transformsAreEqual({1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0.0001, 0}));

    // The rectangle spans y 10 to 30 and is mirrored onto itself, so y becomes 10 + 30 - y: its
    // two edges change places.
    const VLDAffineTrans flip(
        AffineTransform(verticalFlipTransformForRect(platform::makeRect(0, 10, 5, 20))));
    EXPECT_EQ(flip.transformPoint({0, 10}), (platform::Point{0, 30}));
    EXPECT_EQ(flip.transformPoint({0, 30}), (platform::Point{0, 10}));
}
