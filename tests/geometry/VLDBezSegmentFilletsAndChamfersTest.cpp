/*
 * Rounds or cuts the corner between two straight segments and checks the chain of parts that comes
 * back. A fillet returns four parts in order: a shortened leg, two arc halves and the other
 * shortened leg. A chamfer returns three, with one straight cut in the middle. Neighbouring parts
 * must join, and the fillet also hands back the circle's centre through a pointer. Refused input
 * gives an empty list and leaves that centre as it was.
 */
#include "geometry/VLDBezSegment.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Ref;

using namespace segment_fixtures;

TEST(VLDBezSegmentFilletsAndChamfers, FilletRoundsTheCorner) {
    struct Case {
        const char* name;
        Point s1, e1, s2, e2;
        // Unflipped, the first segment is taken to end at the corner and the second to start
        // there. A true flag says that the segment touches the corner with its other end.
        bool flip, otherFlip;
        Point t1, t2;
    };
    const Case cases[] = {
        {"legs towards and away from the corner",
         {0, 10},
         {0, 0},
         {0, 0},
         {10, 0},
         false,
         false,
         {0, 2},
         {2, 0}},
        {"legs drawn the other way, flipped", {0, 0}, {0, 10}, {10, 0}, {0, 0}, true, true, {0, 2}, {2, 0}},
        {"turning the other way", {10, 0}, {0, 0}, {0, 0}, {0, 10}, false, false, {2, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        Point centre;
        const SegmentList parts =
            line(c.s1, c.e1)->filletWithSegment(*line(c.s2, c.e2), 2, c.flip, c.otherFlip, 0, &centre);
        ASSERT_EQ(parts.size(), 4u) << c.name;
        EXPECT_TRUE(near(centre, {2, 2}, 1e-9)) << c.name;
        EXPECT_TRUE(near(parts[0]->end(), c.t1)) << c.name;
        EXPECT_TRUE(near(parts[1]->start(), c.t1)) << c.name;
        // The arc halves meet on the diagonal, 2 from the centre: 2 - 2 * cos 45° = 2 - sqrt 2,
        // about 0.586 in both coordinates.
        EXPECT_TRUE(near(parts[1]->end(), {2 - std::sqrt(2.0), 2 - std::sqrt(2.0)})) << c.name;
        EXPECT_TRUE(near(parts[2]->start(), parts[1]->end())) << c.name;
        EXPECT_TRUE(near(parts[2]->end(), c.t2)) << c.name;
        EXPECT_TRUE(near(parts[3]->start(), c.t2)) << c.name;
        EXPECT_FALSE(parts[0]->curved()) << c.name;
        EXPECT_TRUE(parts[1]->curved() && parts[2]->curved()) << c.name;
        // The arc halves, cubics through four points of the circle, follow it to a few ten-thousandths
        // of the radius.
        double worst = 0;
        for (int h = 1; h <= 2; ++h)
            for (int k = 0; k <= 20; ++k)
                worst = std::max(worst, std::fabs(dist(bernstein(*parts[h], k / 20.0), {2, 2}) - 2));
        EXPECT_LT(worst, 1e-3) << c.name;
    }
}

TEST(VLDBezSegmentFilletsAndChamfers, ChamferCutsTheCorner) {
    const SegmentList parts = line({0, 10}, {0, 0})->chamferWithSegment(*line({0, 0}, {10, 0}), 2);
    ASSERT_EQ(parts.size(), 3u);
    // The distance 2 is measured from the corner along each leg, which puts the cut between (0, 2)
    // and (2, 0).
    const Point expected[3][2] = {{{0, 10}, {0, 2}}, {{0, 2}, {2, 0}}, {{2, 0}, {10, 0}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(parts[i]->start(), expected[i][0])) << i;
        EXPECT_TRUE(near(parts[i]->end(), expected[i][1])) << i;
        EXPECT_FALSE(parts[i]->curved()) << i;
    }
    // Far ends are always the ends away from the corner, and type 1 of the fillet is the chamfer.
    const SegmentList flipped =
        line({0, 0}, {0, 10})->filletWithSegment(*line({10, 0}, {0, 0}), 2, false, false, 1, nullptr);
    // Both flags are false although the first segment starts at the corner and the second ends
    // there, so the chain still has to run from (0, 10) to (10, 0).
    ASSERT_EQ(flipped.size(), 3u);
    EXPECT_TRUE(near(flipped[0]->start(), {0, 10}));
    EXPECT_TRUE(near(flipped[2]->end(), {10, 0}));
}

TEST(VLDBezSegmentFilletsAndChamfers, CornersRefuseDegenerateInput) {
    struct Case {
        const char* name;
        Point s1, e1, s2, e2;
        double radius;
        std::int32_t type;
    };
    const Case cases[] = {
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 2, 0},
        {"collinear", {0, 0}, {10, 0}, {10, 0}, {20, 0}, 2, 0},
        {"unknown type", {0, 10}, {0, 0}, {0, 0}, {10, 0}, 2, 2},
        // Without the flip flags both far ends are the corner itself: no direction to round.
        {"far ends at the corner", {0, 0}, {0, 10}, {10, 0}, {0, 0}, 2, 0},
        {"radius not a number", {0, 10}, {0, 0}, {0, 0}, {10, 0}, NAN, 0},
        {"negative radius", {0, 10}, {0, 0}, {0, 0}, {10, 0}, -1, 0},
        {"points not numbers", {0, NAN}, {0, 0}, {0, 0}, {10, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        // A marker that the call must leave alone: a centre written before the input is refused
        // would show up in the comparison below.
        Point centre{-7, -7};
        EXPECT_TRUE(line(c.s1, c.e1)
                        ->filletWithSegment(*line(c.s2, c.e2), c.radius, false, false, c.type, &centre)
                        .empty())
            << c.name;
        EXPECT_EQ(centre, (Point{-7, -7})) << c.name;
        // The chamfer always takes the far ends away from the corner, so only that case can still cut.
        if (c.type == 0 && std::string(c.name) != "far ends at the corner") {
            // The row with type 2 is skipped because chamferWithSegment takes no type, and that
            // row's legs and distance are valid for a cut.
            EXPECT_TRUE(line(c.s1, c.e1)->chamferWithSegment(*line(c.s2, c.e2), c.radius).empty()) << c.name;
        }
    }
}
