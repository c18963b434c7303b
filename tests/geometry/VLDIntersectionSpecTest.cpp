/*
 * Drives a growable list of intersection points through growth, bad indexes, removal, duplicate
 * cleaning, sorting and copying. The list keeps a count apart from its capacity: adding a point
 * raises the count and, when the slots run out, the capacity, while storing at an index raises the
 * capacity alone. The tests therefore check the two numbers separately. Two small helpers fill a
 * list and read back the points below the count, so that results compare with plain vectors.
 */
#include "geometry/VLDIntersectionSpec.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Point;

namespace {

std::vector<Point> intersectionSpecPointsOf(const VLDIntersectionSpec& spec) {
    std::vector<Point> points;
    for (std::int64_t i = 0; i < spec.intersectionCount(); ++i)
        points.push_back(spec.intersectionWithIndex(i));
    return points;
}

void fill(VLDIntersectionSpec& spec, const std::vector<Point>& points) {
    for (const Point& p : points)
        spec.addIntersection(p);
}

} // namespace

TEST(VLDIntersectionSpec, StartsEmptyWithRoomForThirtyTwoPoints) {
    VLDIntersectionSpec spec;
    EXPECT_EQ(spec.intersectionCount(), 0);
    EXPECT_EQ(spec.intersectionCapacity(), 32);
    EXPECT_EQ(spec.intersectionWithIndex(31), Point{});
    EXPECT_EQ(spec.intersectionWithIndex(32), Point{});
    EXPECT_EQ(spec.intersectionWithIndex(-1), Point{});
}

TEST(VLDIntersectionSpec, GrowsByBlocksAndKeepsTheCount) {
    VLDIntersectionSpec spec;
    // Index 40 needs a second block of 32, so the capacity goes to 64; storing at an index does
    // not count the point.
    spec.setIntersection({1, 2}, 40);
    EXPECT_EQ(spec.intersectionCapacity(), 64);
    EXPECT_EQ(spec.intersectionCount(), 0);
    // Below the capacity but beyond the count: whatever is stored there.
    EXPECT_EQ(spec.intersectionWithIndex(40), (Point{1, 2}));
    // 64 is the first index past the 64 slots, so one more block follows and makes 96.
    spec.setIntersection({3, 4}, 64);
    EXPECT_EQ(spec.intersectionCapacity(), 96);

    VLDIntersectionSpec added;
    for (int i = 0; i < 33; ++i)
        added.addIntersection({double(i), 0});
    EXPECT_EQ(added.intersectionCount(), 33);
    EXPECT_EQ(added.intersectionCapacity(), 64);
    EXPECT_EQ(added.intersectionWithIndex(32), (Point{32, 0}));
}

TEST(VLDIntersectionSpec, RefusesIndexesThatWouldCorruptOrExhaustMemory) {
    VLDIntersectionSpec spec;
    spec.setIntersection({1, 1}, -3);
    // Both stores are ignored: one index lies before the buffer, the other would ask for more than
    // 2^40 slots.
    spec.setIntersection({1, 1}, std::int64_t{1} << 40);
    EXPECT_EQ(spec.intersectionCapacity(), 32);
    // The count is clamped to the range from 0 to the capacity: 1000 becomes 32, and -5 below
    // becomes 0.
    spec.setIntersectionCount(1000);
    EXPECT_EQ(spec.intersectionCount(), 32);
    spec.setIntersectionCount(-5);
    EXPECT_EQ(spec.intersectionCount(), 0);
    spec.clearIntersectionAtIndex(-1);
    spec.swapIndex(-1, 100);
    EXPECT_EQ(spec.intersectionCount(), 0);
}

TEST(VLDIntersectionSpec, RemovesPointsAndClears) {
    VLDIntersectionSpec spec;
    fill(spec, {{0, 0}, {1, 0}, {2, 0}});
    spec.clearIntersectionAtIndex(5);
    EXPECT_EQ(spec.intersectionCount(), 3);
    spec.clearIntersectionAtIndex(0);
    EXPECT_EQ(intersectionSpecPointsOf(spec), (std::vector<Point>{{1, 0}, {2, 0}}));
    spec.clearIntersections();
    EXPECT_EQ(spec.intersectionCount(), 0);
    EXPECT_EQ(spec.intersectionWithIndex(0), Point{});
}

TEST(VLDIntersectionSpec, CleansDuplicatesKeepingTheFirstOfACluster) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<Point> kept;
    };
    const Case cases[] = {
        {"near second goes", {{0, 0}, {0.04, 0}, {0.1, 0}}, {{0, 0}, {0.1, 0}}},
        {"chain measured from the survivor", {{0, 0}, {0.03, 0}, {0.06, 0}}, {{0, 0}, {0.06, 0}}},
        {"exactly the distance stays", {{0, 0}, {0.05, 0}}, {{0, 0}, {0.05, 0}}},
        {"later cluster", {{5, 5}, {0, 0}, {5.01, 5}, {0, 0.01}}, {{5, 5}, {0, 0}}},
        {"single", {{1, 1}}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        VLDIntersectionSpec spec;
        fill(spec, c.points);
        // Points nearer than 0.05 to an earlier survivor go. In the chain case 0.03 goes because
        // of 0, and 0.06 is then measured from 0 and stays, though it lies just 0.03 from the
        // removed point.
        spec.cleanDuplicates();
        EXPECT_EQ(intersectionSpecPointsOf(spec), c.kept) << c.name;
    }
}

TEST(VLDIntersectionSpec, SortsNearestFirstAndKeepsTiesInOrder) {
    VLDIntersectionSpec spec;
    fill(spec, {{3, 0}, {0, 2}, {-2, 0}, {0, -3}, {1, 0}});
    // The distances are 3, 2, 2, 3 and 1, so two pairs of equals show whether the sort is stable.
    spec.sortByDistanceFrom({0, 0});
    EXPECT_EQ(intersectionSpecPointsOf(spec), (std::vector<Point>{{1, 0}, {0, 2}, {-2, 0}, {3, 0}, {0, -3}}));
}

TEST(VLDIntersectionSpec, CopyTakesCountAndPoints) {
    VLDIntersectionSpec spec;
    fill(spec, {{1, 2}, {3, 4}});
    const auto copy = spec.copy();
    // Emptying the source first shows that the copy holds points of its own.
    spec.clearIntersections();
    EXPECT_EQ(intersectionSpecPointsOf(*copy), (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_FALSE(copy->description().empty());
}
