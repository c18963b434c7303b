/*
 * Checks the geometry for placing a window frame: fitting it into an area and choosing the area it
 * belongs to. Plain rectangles are passed in, so no screen is needed.
 */
#include "platform/Screen.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::Rect;

TEST(ScreenFitting, AFrameIsMovedAndShrunkOnlyAsFarAsItMustToLieInsideTheArea) {
    const Rect area = makeRect(0, 40, 1600, 960);
    struct Case {
        const char* what;
        Rect frame;
        Rect fitted;
    };
    // The area reaches from 0 to 1600 across and from 40 to 1000 up. A frame at 800 with height
    // 339 would end at 1139, 139 too high, so it moves to 661.
    const Case cases[] = {
        {"inside stays", makeRect(100, 100, 300, 400), makeRect(100, 100, 300, 400)},
        {"touching every edge stays", area, area},
        {"above the top comes down", makeRect(200, 800, 300, 339), makeRect(200, 661, 300, 339)},
        {"below the bottom comes up", makeRect(200, -20, 300, 200), makeRect(200, 40, 300, 200)},
        {"off the left comes right", makeRect(-50, 100, 300, 200), makeRect(0, 100, 300, 200)},
        {"off the right comes left", makeRect(1500, 100, 300, 200), makeRect(1300, 100, 300, 200)},
        {"on another screen comes over", makeRect(2000, 2000, 300, 200), makeRect(1300, 800, 300, 200)},
        {"taller than the area shrinks to it", makeRect(10, -100, 300, 1200), makeRect(10, 40, 300, 960)},
        {"larger both ways fills it", makeRect(-10, -10, 2000, 2000), area},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::frameFittedInside(c.frame, area), c.fitted) << c.what;
}

TEST(ScreenFitting, AFrameBelongsToTheScreenHoldingMostOfIt) {
    const std::vector<Rect> areas = {makeRect(0, 0, 1000, 800), makeRect(1000, 0, 1000, 800)};
    // The frame spans 900 to 1200: 100 wide on the first area and 200 on the second. Starting at
    // 800 the shares are swapped.
    EXPECT_EQ(platform::areaHoldingMostOf(makeRect(900, 10, 300, 100), areas), areas[1]);
    EXPECT_EQ(platform::areaHoldingMostOf(makeRect(800, 10, 300, 100), areas), areas[0]);
    EXPECT_EQ(platform::areaHoldingMostOf(makeRect(-900, -900, 10, 10), areas), areas[0])
        << "a frame on no screen goes to the main one";
    EXPECT_FALSE(platform::areaHoldingMostOf(makeRect(0, 0, 10, 10), {}).has_value());
}
