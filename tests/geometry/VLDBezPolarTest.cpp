#include "geometry/VLDBezPolar.h"

#include "PathText.h"
#include "geometry/VLDPolar.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr double kPiRadians = std::numbers::pi;

Ref<BezierPath> unitSquare() {
    return pathFromText("M-1,-1 L1,-1 L1,1 L-1,1 Z");
}

Ref<VLDPolar> polarAt(double angle) {
    auto polar = platform::make<VLDPolar>();
    polar->setAngleRdn(angle);
    return polar;
}

} // namespace

TEST(VLDBezPolarTest, PolarVertices) {
    const auto diamond = pathFromText("M1,0 L0,1 L-1,0 L0,-1 Z");
    const auto polars = polarCoordinateVerticesWithCenter(*diamond, {0, 0});
    ASSERT_EQ(polars.size(), 4u);
    const double angles[] = {0, kPiRadians / 2, kPiRadians, 3 * kPiRadians / 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(polars[i]->rPolar(), 1, 1e-12) << i;
        EXPECT_NEAR(polars[i]->angleRdn(), angles[i], 1e-12) << i;
    }
    const auto curve = pathFromText("M1,0 C1,1 0,2 -3,0");
    const auto withControls = polarCoordinateVerticesAndControlsWithCenter(*curve, {0, 0});
    ASSERT_EQ(withControls.size(), 4u);
    EXPECT_NEAR(withControls[1]->rPolar(), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(withControls[2]->rPolar(), 2, 1e-12);
    EXPECT_NEAR(withControls[3]->rPolar(), 3, 1e-12);
    EXPECT_EQ(polarCoordinateVerticesWithCenter(*curve, {0, 0}).size(), 2u);

    // The move back to the start that closing adds is part of the close; a move that starts a further
    // subpath, even from the same point, is a vertex of its own.
    struct Case {
        const char* path;
        bool withControls;
        std::size_t count;
    };
    const Case cases[] = {
        {"M1,0 L0,1 L-1,0 Z M2,0 L0,2 Z", false, 5},
        {"M1,0 L0,1 Z L-1,0", false, 4},
        {"M1,0 C1,1 0,2 -3,0 Z", true, 4},
        {"M1,0 C1,1 0,2 -3,0 Z", false, 2},
    };
    for (const Case& c : cases) {
        const auto path = pathFromText(c.path);
        const auto found = c.withControls ? polarCoordinateVerticesAndControlsWithCenter(*path, {0, 0})
                                          : polarCoordinateVerticesWithCenter(*path, {0, 0});
        EXPECT_EQ(found.size(), c.count) << c.path << (c.withControls ? " with controls" : "");
    }
}

TEST(VLDBezPolarTest, RaysMeetThePath) {
    struct Case {
        double angle;
        Point from;
        Point expected;
    };
    const Case cases[] = {
        {0, {0, 0}, {1, 0}},       {kPiRadians / 4, {0, 0}, {1, 1}}, {kPiRadians / 6, {0, 0}, {1, 0.57735}},
        {kPiRadians / 2, {0, 0}, {0, 1}}, {0, {5, 5}, {5, 5}},
    };
    const auto square = unitSquare();
    for (const Case& c : cases) {
        const Point p = pointAtAngle(*square, c.angle, c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.angle;
    }
    EXPECT_EQ(pointAtAngle(*BezierPath::path(), 1, {3, 4}), (Point{3, 4}));

    std::vector<Ref<VLDPolar>> polars = {polarAt(0), polarAt(kPiRadians / 4)};
    computeRAtAngles(*square, polars, {0, 0});
    EXPECT_NEAR(polars[0]->rPolar(), 1, 1e-4);
    EXPECT_NEAR(polars[1]->rPolar(), std::sqrt(2.0), 1e-4);
    std::vector<Ref<VLDPolar>> missing = {polarAt(0)};
    computeRAtAngles(*square, missing, {5, 5});
    EXPECT_EQ(missing[0]->rPolar(), 0);
}

TEST(VLDBezPolarTest, InsertVerticesAtAngles) {
    struct Case {
        double angle;
        const char* result;
    };
    const Case cases[] = {
        {0, "M-1,-1 L1,-1 L1,0 L1,1 L-1,1 Z M-1,-1"},
        {kPiRadians / 4, "M-1,-1 L1,-1 L1,1 L1,1 L-1,1 Z M-1,-1"},
        // The closing side split: two lines take the close's place.
        {kPiRadians, "M-1,-1 L1,-1 L1,1 L-1,1 L-1,0 L-1,-1"},
    };
    const auto square = unitSquare();
    for (const Case& c : cases)
        EXPECT_EQ(pathText(*insertVerticesAtAngles(square, {polarAt(c.angle)}, {0, 0})), c.result) << c.angle;

    const auto outside = insertVerticesAtAngles(square, {polarAt(0)}, {5, 5});
    EXPECT_EQ(outside.get(), square.get());
    // Later subpaths survive the insertion.
    const auto two = pathFromText("M-1,-1 L1,-1 L1,1 L-1,1 Z M5,5 L6,5 L6,6 Z");
    EXPECT_EQ(pathText(*insertVerticesAtAngles(two, {polarAt(0)}, {0, 0})),
              "M-1,-1 L1,-1 L1,0 L1,1 L-1,1 Z M5,5 L6,5 L6,6 Z M5,5");

    const auto circle = BezierPath::pathWithOvalInRect(platform::makeRect(-1, -1, 2, 2));
    const auto split = insertVerticesAtAngles(circle, {polarAt(kPiRadians / 4)}, {0, 0});
    ASSERT_EQ(split->elementCount(), circle->elementCount() + 1);
    Point pts[3];
    ASSERT_EQ(split->elementAt(1, pts), platform::PathElement::curveTo);
    EXPECT_NEAR(pts[2].x, std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(pts[2].y, std::sqrt(0.5), 1e-4);
    ASSERT_EQ(split->elementAt(2, pts), platform::PathElement::curveTo);
    EXPECT_NEAR(pts[2].x, 0, 1e-12);
    EXPECT_NEAR(pts[2].y, 1, 1e-12);
    // Both halves still lie on the circle at their middles.
    for (int i : {1, 2}) {
        Point q[3];
        split->elementAt(i, q);
        const Point p0 = split->elementEndPoint(i - 1);
        const Point mid{(p0.x + 3 * q[0].x + 3 * q[1].x + q[2].x) / 8,
                        (p0.y + 3 * q[0].y + 3 * q[1].y + q[2].y) / 8};
        EXPECT_NEAR(std::hypot(mid.x, mid.y), 1, 1e-3) << i;
    }
}

TEST(VLDBezPolarTest, NormalizeAndCenter) {
    const auto rect = normalizeAndCenter(BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 5)));
    const platform::Rect b = rect->bounds();
    EXPECT_NEAR(b.origin.x, -0.5, 1e-12);
    EXPECT_NEAR(b.origin.y, -0.25, 1e-12);
    EXPECT_NEAR(b.size.width, 1, 1e-12);
    EXPECT_NEAR(b.size.height, 0.5, 1e-12);
    const auto thin = normalizeAndCenter(pathFromText("M10,10 L10.000001,10"));
    EXPECT_NEAR(thin->bounds().size.width, 1e-6, 1e-12);
    EXPECT_NEAR(thin->bounds().origin.x, -5e-7, 1e-12);
    const auto empty = BezierPath::path();
    EXPECT_EQ(normalizeAndCenter(empty).get(), empty.get());
}

TEST(VLDBezPolarTest, HybridPaths) {
    const auto path = pathFromText("M0,0 C1,0 2,0 3,0 C4,1 5,2 6,0 L7,7 Z");
    EXPECT_TRUE(isHybrid(*path));
    makeHybrid(*path);
    EXPECT_EQ(pathText(*path), "M0,0 L3,0 C4,1 5,2 6,0 L7,7 Z M0,0");
    EXPECT_FALSE(isHybrid(*path));
    EXPECT_FALSE(isHybrid(*pathFromText("M0,0")));

    struct Case {
        const char* path;
        bool lines;
    };
    const Case cases[] = {
        {"M0,0 L1,1", false},
        {"M0,0 C1,0 2,1 3,3 L5,5", false},
        {"M0,0 L1,1 L2,0", true},
        {"M0,0 C1,0 2,1 3,3 L5,5 Z", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anyLineToElements(*pathFromText(c.path)), c.lines) << c.path;
}
