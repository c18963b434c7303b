// The football: two arcs that fill the rotated rect, tips at the ends of its longer side.

#include "shapes/parametric/VLDFootball.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

Ref<VLDFootball> footballOf(double width, double height, double angle) {
    const Ref<VLDFootball> football = platform::make<VLDFootball>();
    football->setCenterRotatedRect({0, 0});
    football->setWidthRotatedRect(width);
    football->setHeightRotatedRect(height);
    football->setAngleRotatedRect(angle);
    football->bezCreate();
    return football;
}

double halfAngleCotangent(double alpha) {
    return 1 / std::tan(alpha / 2);
}

} // namespace

TEST(VLDFootball, TheHalfAngleMakesTheArcsFitTheSides) {
    EXPECT_NEAR(VLDFootball::alphaForWidth(1, 1), std::numbers::pi / 2, 1e-3);
    EXPECT_NEAR(VLDFootball::alphaForWidth(1, 2), 0.9273, 1e-3);
    // Past 1 + √2 the search starts from a halved lower bound and still finds the angle.
    for (const double ratio : {2.0, 2.5, 10.0, 80.0})
        EXPECT_NEAR(halfAngleCotangent(VLDFootball::alphaForWidth(1, ratio)), ratio, 5e-4 * ratio * ratio)
            << ratio;
}

TEST(VLDFootball, TheLensFillsItsRectWithTipsAtTheLongerSide) {
    struct Case {
        double width, height;
    };
    for (const Case test : {Case{100, 100}, Case{60, 100}, Case{100, 60}, Case{10, 200}}) {
        for (const double angle : {0.0, std::numbers::pi / 2, 0.4}) {
            const Ref<VLDFootball> football = footballOf(test.width, test.height, angle);
            const BezierPath& path = *football->bezPath();
            const std::string what = std::to_string(test.width) + " x " + std::to_string(test.height) +
                                     " at " + std::to_string(angle);
            // Two arcs from a tip back to it: curves only, no close.
            ASSERT_GE(path.elementCount(), 3) << what;
            EXPECT_EQ(path.elementAt(0), platform::PathElement::moveTo) << what;
            for (int i = 1; i < path.elementCount(); ++i)
                EXPECT_EQ(path.elementAt(i), platform::PathElement::curveTo) << what;
            // The half-angle is found to 5e-4, so the ends meet and the tips lie within a thousandth of
            // the side.
            const double near = std::max(test.width, test.height) / 1000;
            const Point first = pointAtBezierIndex(path, 0),
                        last = pointAtBezierIndex(path, path.elementCount() - 1);
            EXPECT_LT(distanceBetweenPoints(first, last), near) << what;
            // The tip lies at the end of the longer side; every vertex inside the rect.
            const double longer = std::max(test.width, test.height),
                         shorter = std::min(test.width, test.height);
            EXPECT_NEAR(distanceBetweenPoints(first, {0, 0}), longer / 2, near) << what;
            double widest = 0;
            for (int i = 0; i < path.elementCount(); ++i) {
                const double from = distanceBetweenPoints(pointAtBezierIndex(path, i), {0, 0});
                EXPECT_LE(from, longer / 2 + near) << what;
                widest = std::max(widest, from);
            }
            // A square is a circle: every vertex on it.
            if (test.width == test.height) {
                for (int i = 0; i < path.elementCount(); ++i)
                    EXPECT_NEAR(distanceBetweenPoints(pointAtBezierIndex(path, i), {0, 0}), 50, 0.05) << what;
            }
            EXPECT_GE(widest, shorter / 2 - near) << what;
        }
    }
}

TEST(VLDFootball, GuidesCapabilitiesAndSnapKinds) {
    const Ref<VLDFootball> football = footballOf(60, 100, std::numbers::pi / 2);
    EXPECT_TRUE(football->acceptsCombine());
    EXPECT_FALSE(football->acceptsConvertToClosed());
    EXPECT_EQ(football->guidelinePoints(), 7);
    const std::int32_t kinds[] = {4, 5, 6, 7, 2, 3, 3, 4};
    for (std::int64_t i = 0; i < 8; ++i)
        EXPECT_EQ(football->snapFoundWithIndex(i), kinds[i]) << i;
    EXPECT_EQ(football->guideLinePointWithIndex(5), football->pointForKnob(5));
    EXPECT_EQ(football->guideLinePointWithIndex(6), football->pointForKnob(4));
    EXPECT_EQ(football->guideLinePointWithIndex(4), football->nativeCenterGraphic());
    EXPECT_EQ(football->graphicTypeNameForMenu(), "Football");
}
