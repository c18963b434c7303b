/*
 * Checks unionOfTouchingRanges on pairs of ranges given as start and length, with {0, 0} expected
 * for ranges that lie apart.
 */
#include "foundation/VLDTextRanges.h"

#include <gtest/gtest.h>

TEST(VLDTextRanges, UnionOfTouchingRanges) {
    using platform::Range;
    struct Case {
        Range a;
        Range b;
        Range expected;
    };
    // {0, 5} covers 0 to 4, so {5, 3} touches it while {6, 3} leaves 5 uncovered.
    const Case cases[] = {
        {{0, 5}, {5, 3}, {0, 8}}, // touching
        {{5, 3}, {0, 5}, {0, 8}}, // either order
        {{0, 5}, {6, 3}, {0, 0}}, // apart
        {{0, 5}, {2, 1}, {0, 5}}, // inside
        {{2, 6}, {0, 4}, {0, 8}}, // overlapping
        {{4, 0}, {4, 3}, {4, 3}}, // an empty range touching at its place
        {{9, 0}, {4, 3}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unionOfTouchingRanges(c.a, c.b), c.expected)
            << platform::stringFromRange(c.a) << " and " << platform::stringFromRange(c.b);
}
