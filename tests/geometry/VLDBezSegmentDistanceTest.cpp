#include "geometry/VLDBezSegment.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Ref;

using namespace segment_fixtures;

TEST(VLDBezSegmentDistance, ChordRuleOnStraightSegments) {
    struct Case {
        const char* name;
        Point a, b, p;
        double distance, t;
    };
    const Case cases[] = {
        {"above the middle", {0, 0}, {10, 0}, {3, 4}, 4, 0.3},
        {"before the start", {0, 0}, {10, 0}, {-2, 0}, 2, 0},
        {"beyond the end", {0, 0}, {10, 0}, {12, 1}, std::sqrt(5.0), 1},
        {"vertical, parameter along y", {0, 0}, {0, 10}, {1, 4}, 1, 0.4},
        {"reversed", {10, 0}, {0, 0}, {3, -4}, 4, 0.7},
        {"zero length", {5, 5}, {5, 5}, {8, 9}, 5, 0},
        {"on a zero-length segment", {5, 5}, {5, 5}, {5, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto s = line(c.a, c.b);
        double t = -1;
        EXPECT_NEAR(s->distanceToPoint2(c.p, &t, 0.5), c.distance, 1e-12) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        t = -1;
        EXPECT_NEAR(s->distanceToPoint(c.p, 5, &t), c.distance, 1e-12) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        EXPECT_NEAR(s->distanceToPoint(c.p, 5), c.distance, 1e-12) << c.name;
    }
}

TEST(VLDBezSegmentDistance, HandleSearchFindsTheNearestPoint) {
    struct Case {
        const char* name;
        Ref<VLDBezSegment> segment;
        Point p;
        double halfWidth;
    };
    const Case cases[] = {
        {"above an arch", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {50, 90}, 0.05},
        {"inside an arch", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {30, 20}, 0.05},
        {"near the start", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {-5, -5}, 0.05},
        {"loop", curve({0, 0}, {200, 100}, {-100, 100}, {100, 0}), {50, 60}, 0.05},
        {"two equal minima", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {50, -200}, 0.05},
        {"wide handles", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}), {40, 90}, 3},
        {"zero half width still ends", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}), {40, 90}, 0},
    };
    for (const Case& c : cases) {
        double t = -1;
        const double d = c.segment->distanceToPoint2(c.p, &t, c.halfWidth);
        const double expected = referenceDistance(*c.segment, c.p);
        // Samples end 0.3 half widths apart, so the answer is within that of the true distance.
        EXPECT_NEAR(d, expected, std::max(0.3 * c.halfWidth, 1e-6)) << c.name;
        ASSERT_GE(t, 0) << c.name;
        ASSERT_LE(t, 1) << c.name;
        EXPECT_NEAR(dist(bernstein(*c.segment, t), c.p), d, 1e-9) << c.name;
    }
}

TEST(VLDBezSegmentDistance, BracketAndBisectionSearches) {
    const auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    EXPECT_EQ(arch->distanceToPoint({50, 90}, 0), 0);
    // A point above the top: the bracket closes on the top of the arch.
    EXPECT_NEAR(arch->distanceToPoint({50, 90}, 40), 15, 0.01);

    // A straight-shaped cubic: the distance falls steadily towards the foot, so bisection finds it.
    const auto straightCubic = curve({0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0});
    double t = -1;
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 40, &t), 4, 1e-6);
    EXPECT_NEAR(t, 0.3, 1e-6);
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 40, nullptr), 4, 1e-6);
    // No steps: only the two ends are compared.
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 0, &t), 5, 1e-12);
    EXPECT_EQ(t, 0);

    // The ranged form takes the cubic even for a segment marked straight.
    auto marked = line({0, 0}, {10, 0});
    marked->setControl1({0, 10}), marked->setControl2({10, 10});
    EXPECT_NEAR(marked->distanceToPoint({5, 7.5}, 40, &t, 0, 1), 0, 1e-6);
    EXPECT_NEAR(t, 0.5, 1e-6);
    EXPECT_NEAR(marked->distanceToPoint({5, 7.5}, 40, &t, 0.6, 1), dist(bernstein(*marked, 0.6), {5, 7.5}),
                1e-9);
    EXPECT_EQ(t, 0.6);
}

TEST(VLDBezSegmentDistance, LargestDistanceBetweenSegments) {
    const auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    auto chord = curve({0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0});
    EXPECT_EQ(arch->maxDistanceToSeg(*chord, 2), 0);
    EXPECT_NEAR(arch->maxDistanceToSeg(*chord, 10), 75, 1e-6);
    const auto shifted = line({0, 3}, {100, 3});
    EXPECT_NEAR(line({0, 0}, {100, 0})->maxDistanceToSeg(*shifted, 2), 3, 1e-12);
    EXPECT_NEAR(line({0, 0}, {100, 0})->maxDistanceToSeg(*shifted, 7), 3, 1e-12);
}
