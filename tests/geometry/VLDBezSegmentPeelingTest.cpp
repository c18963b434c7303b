/*
 * Shortens segments from the back or the front by a given distance from a point and checks the
 * ends that remain, the answer and the stored length. Straight segments cover the limits at which
 * a peel is refused or collapses the segment; curves check that the shortened piece still lies on
 * the original.
 */
#include "geometry/VLDBezSegment.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Ref;

using namespace segment_fixtures;

TEST(VLDBezSegmentPeeling, PeelingStraightSegments) {
    struct Case {
        const char* name;
        bool back;
        double length;
        Point q;
        bool answer;
        Point start, end;
        double cachedLength; // -1: forgotten
    };
    // In the collapsing rows only 10.005 - 10.002 = 0.003 would be left, so the segment shrinks to
    // its end point with length 0. peelBack then answers true and peelForward false, so a false
    // from peelForward does not prove that the segment is unchanged.
    const Case cases[] = {
        {"back too short", true, 0.05, {10, 0}, false, {0, 0}, {10, 0}, 10},
        {"back too long", true, 10, {10, 0}, false, {0, 0}, {10, 0}, 10},
        {"back by three", true, 3, {10, 0}, true, {0, 0}, {7, 0}, -1},
        {"back collapses", true, 10.002, {10.005, 0}, true, {10, 0}, {10, 0}, 0},
        {"forward by three", false, 3, {0, 0}, true, {3, 0}, {10, 0}, -1},
        {"forward collapses and says no", false, 10.002, {-0.005, 0}, false, {10, 0}, {10, 0}, 0},
        {"forward too short", false, 0.01, {0, 0}, false, {0, 0}, {10, 0}, 10},
    };
    for (const Case& c : cases) {
        auto s = line({0, 0}, {10, 0});
        // Stores a known length first: a refused peel must keep the 10, while a real one must drop
        // it, so that it is measured anew as 7.
        s->setSegmentLength(10);
        const bool answer = c.back ? s->peelBack(c.length, c.q) : s->peelForward(c.length, c.q);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_TRUE(near(s->start(), c.start)) << c.name;
        EXPECT_TRUE(near(s->end(), c.end)) << c.name;
        if (c.cachedLength < 0)
            EXPECT_NEAR(s->segmentLength(), dist(s->start(), s->end()), 1e-9) << c.name;
        else
            EXPECT_EQ(s->segmentLength(), c.cachedLength) << c.name;
    }
}

TEST(VLDBezSegmentPeeling, PeelingCurvesKeepsThemOnTheCurve) {
    const auto original = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    for (const double length : {5.0, 30.0, 80.0}) {
        auto back = original->copy();
        // The search for the length stops within 0.01 or after ten steps of false position.
        ASSERT_TRUE(back->peelBack(length, original->end())) << length;
        // The length is the straight distance from the given point, not the way along the curve.
        EXPECT_NEAR(dist(back->end(), original->end()), length, 0.05) << length;
        EXPECT_TRUE(near(back->start(), original->start())) << length;
        // The position of the cut is approximate, but the shape is not: eleven samples of the
        // shortened piece must lie within 1e-6 of the original.
        for (int k = 0; k <= 10; ++k)
            EXPECT_LT(referenceDistance(*original, bernstein(*back, k / 10.0)), 1e-6) << length;

        auto forward = original->copy();
        ASSERT_TRUE(forward->peelForward(length, original->start())) << length;
        EXPECT_NEAR(dist(forward->start(), original->start()), length, 0.05) << length;
        EXPECT_TRUE(near(forward->end(), original->end())) << length;
        for (int k = 0; k <= 10; ++k)
            EXPECT_LT(referenceDistance(*original, bernstein(*forward, k / 10.0)), 1e-6) << length;
    }
}
