/*
 * Pins down the order in which transforms combine, inversion with its refusal of singular
 * matrices, and the bounds of a rotated rectangle. Results that pass through sines and cosines are
 * compared within a tolerance, while quarter turns are compared exactly.
 */
#include "platform/AffineTransform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
void affineTransformExpectNear(Point a, Point b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-12) << what;
    EXPECT_NEAR(a.y, b.y, 1e-12) << what;
}
} // namespace

TEST(AffineTransform, ComposesInTheDocumentedOrder) {
    // translateBy applies before the existing transform; append applies after.
    AffineTransform t = AffineTransform::scaling(2, 3);
    // The origin moves to (1, 1) first and is then scaled to (2, 3).
    t.translateBy(1, 1);
    affineTransformExpectNear(t.transformPoint({0, 0}), {2, 3}, "translate then scale");

    AffineTransform u = AffineTransform::scaling(2, 3);
    // Scaling leaves the origin where it is, so only the later move shows: (1, 1), not (2, 3).
    u.appendTransform(AffineTransform::translation(1, 1));
    affineTransformExpectNear(u.transformPoint({0, 0}), {1, 1}, "scale then translate");

    AffineTransform r = AffineTransform::rotationByDegrees(90);
    EXPECT_EQ(r.transformPoint({1, 0}), (Point{0, 1})) << "quarter turns are exact";
    affineTransformExpectNear(AffineTransform::rotationByRadians(0.5).transformPoint({2, 0}),
               AffineTransform::rotationByDegrees(0.5 * 180 / 3.141592653589793).transformPoint({2, 0}),
               "degrees and radians agree");
    EXPECT_EQ(t.transformSize({1, 1}), (Size{2, 3})) << "sizes ignore translation";
}

TEST(AffineTransform, InvertsAndRefusesSingularMatrices) {
    AffineTransform t = AffineTransform::rotationByDegrees(30);
    t.appendTransform(AffineTransform::scaling(2, 0.5));
    t.appendTransform(AffineTransform::translation(5, -7));
    AffineTransform inverse = t;
    ASSERT_TRUE(inverse.invert());
    affineTransformExpectNear(inverse.transformPoint(t.transformPoint({3, 4})), {3, 4}, "round trip");

    struct Case {
        const char* name;
        AffineTransformStruct m;
    };
    // The determinant is zero in each case: 1 * 4 - 2 * 2 for the collinear rows, while 1e-200
    // squared is too small for a double and becomes 0.
    const Case singular[] = {
        {"zero scale", {0, 0, 0, 0, 1, 1}},
        {"collinear rows", {1, 2, 2, 4, 0, 0}},
        {"flattened x", {0, 0, 0, 1, 0, 0}},
        {"underflowing determinant", {1e-200, 0, 0, 1e-200, 0, 0}},
    };
    for (const Case& c : singular) {
        AffineTransform s(c.m);
        EXPECT_FALSE(s.invert()) << c.name;
        EXPECT_EQ(s.transformStruct(), c.m) << c.name << " is left unchanged";
    }
}

TEST(AffineTransform, RectBoundsOfRotation) {
    // The corner (2, 1) turns to (-1, 2), so the box spans x from -1 to 0 and y from 0 to 2.
    const Rect bounds = AffineTransform::rotationByDegrees(90).transformRectBounds(makeRect(0, 0, 2, 1));
    EXPECT_EQ(bounds, makeRect(-1, 0, 1, 2));
}
