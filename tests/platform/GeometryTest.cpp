/*
 * Pins down the rules of the rectangle, point and range helpers: how empty and negative sizes
 * behave, which edges count as inside, and how values are written to and read from text. Expected
 * values are exact, including those that make a round trip through a string.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Geometry, RectIntersectionFollowsEmptyRectRules) {
    struct Case {
        const char* name;
        Rect a, b;
        bool intersects;
        Rect intersection;
    };
    // The overlap row runs from the larger origin, 5, to the smaller far edge, 10, giving size 5.
    // A negative height counts as empty and is not flipped first: flipped, that rectangle would
    // span y -5 to 0 and meet the other one.
    const Case cases[] = {
        {"overlap", makeRect(0, 0, 10, 10), makeRect(5, 5, 10, 10), true, makeRect(5, 5, 5, 5)},
        {"touching edges", makeRect(0, 0, 10, 10), makeRect(10, 0, 5, 5), false, {}},
        {"disjoint", makeRect(0, 0, 1, 1), makeRect(3, 3, 1, 1), false, {}},
        {"zero width meets nothing", makeRect(2, 0, 0, 10), makeRect(0, 0, 10, 10), false, {}},
        {"inside", makeRect(0, 0, 10, 10), makeRect(2, 3, 4, 5), true, makeRect(2, 3, 4, 5)},
        {"negative height", makeRect(0, 0, 10, -5), makeRect(0, -3, 10, 10), false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersectsRect(c.a, c.b), c.intersects) << c.name;
        EXPECT_EQ(intersectionRect(c.a, c.b), c.intersection) << c.name;
    }
}

TEST(Geometry, UnionContainmentInsetIntegral) {
    EXPECT_EQ(unionRect(makeRect(0, 0, 1, 1), makeRect(5, 5, 1, 1)), makeRect(0, 0, 6, 6));
    // An empty rectangle adds nothing to a union, not even its origin.
    EXPECT_EQ(unionRect(makeRect(0, 0, 0, 5), makeRect(5, 5, 1, 1)), makeRect(5, 5, 1, 1));
    EXPECT_EQ(unionRect(makeRect(1, 1, 0, 0), makeRect(3, 3, 0, 1)), Rect{});

    EXPECT_TRUE(containsRect(makeRect(0, 0, 10, 10), makeRect(0, 0, 10, 10)));
    // An empty rectangle is not contained, even though its origin lies inside.
    EXPECT_FALSE(containsRect(makeRect(0, 0, 10, 10), makeRect(5, 5, 0, 0)));
    EXPECT_FALSE(containsRect(makeRect(0, 0, 10, 10), makeRect(5, 5, 6, 1)));

    EXPECT_TRUE(pointInRect({0, 0}, makeRect(0, 0, 1, 1)));
    // The near edges belong to the rectangle, the far edges do not.
    EXPECT_FALSE(pointInRect({1, 0.5}, makeRect(0, 0, 1, 1)));

    // The inset applies to both sides: 10 - 2 × 2 is 6, and a negative inset grows the height to
    // 10 + 2 × 1 = 12.
    EXPECT_EQ(insetRect(makeRect(0, 0, 10, 10), 2, -1), makeRect(2, -1, 6, 12));
    // Edges round outwards: x 0.5 to 1.5 becomes 0 to 2, and y -0.5 to 0.5 becomes -1 to 1.
    EXPECT_EQ(integralRect(makeRect(0.5, -0.5, 1, 1)), makeRect(0, -1, 2, 2));
    EXPECT_EQ(integralRect(makeRect(0.5, 0.5, 0, 1)), Rect{});
    EXPECT_EQ(standardizedRect(makeRect(10, 10, -4, -6)), makeRect(6, 4, 4, 6));
}

TEST(Geometry, TextFormsRoundTripAndReadTolerantly) {
    const Rect r = makeRect(0.1, -2, 1e-7, 123456.789);
    EXPECT_EQ(rectFromString(stringFromRect(r)), r);
    EXPECT_EQ(stringFromPoint({3, -0.0}), "{3, 0}");
    EXPECT_EQ(stringFromRect(makeRect(1, 2, 3.5, 4)), "{{1, 2}, {3.5, 4}}");

    struct Case {
        const char* text;
        Point expected;
    };
    // What is not a number is skipped and does not count as 0, so in "{nan, 4}" the 4 becomes x.
    // Coordinates still lacking at the end are 0.
    const Case cases[] = {
        {"{1, 2}", {1, 2}}, {"1 2", {1, 2}},     {"{ +1.5 ,-2e1 }", {1.5, -20}}, {"{7}", {7, 0}},
        {"", {0, 0}},       {"garbage", {0, 0}}, {"{nan, 4}", {4, 0}},           {"{-, 4}", {4, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointFromString(c.text), c.expected) << c.text;
}

TEST(Geometry, Ranges) {
    EXPECT_EQ(intersectionRange({2, 5}, {4, 10}), (Range{4, 3}));
    EXPECT_EQ(intersectionRange({0, 2}, {2, 2}), Range{});
    // The union also covers the gap between the two ranges, here indexes 2 to 4.
    EXPECT_EQ(unionRange({0, 2}, {5, 1}), (Range{0, 6}));
    EXPECT_TRUE(locationInRange(3, {3, 1}));
    EXPECT_FALSE(locationInRange(4, {3, 1}));
    EXPECT_FALSE(locationInRange(2, {3, 1}));
    EXPECT_EQ(rangeFromString(stringFromRange({7, 9})), (Range{7, 9}));
    // Range texts from files: negative counts read as 0, counts beyond any index as kNotFound.
    EXPECT_EQ(rangeFromString("{-4, 1e300}"), (Range{0, kNotFound}));
}
