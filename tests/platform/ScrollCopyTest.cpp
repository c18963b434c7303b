/*
 * Checks the two halves of scrolling by copying: which parts of an area need drawing again after
 * its content moves, and the pixel move itself. The first test compares rectangles worked out by
 * hand. The second moves a small image and compares it pixel by pixel with an untouched copy,
 * inside and outside the area.
 */
#include "platform/ScrollCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

TEST(ScrollCopy, ExposesTheStripsTheContentMovedAwayFrom) {
    const Rect area = makeRect(10, 20, 100, 50);
    struct Case {
        const char* name;
        Point delta;
        std::vector<Rect> expected;
    };
    // The area spans x 10 to 110 and y 20 to 70, so a move of 7 left opens a strip at 110 - 7 =
    // 103 and a move of 4 up opens one at 70 - 4 = 66. The vectors are compared in order: in a
    // diagonal move the full-width strip comes first.
    const Case cases[] = {
        {"no move", {0, 0}, {}},
        {"content right: left strip", {7, 0}, {makeRect(10, 20, 7, 50)}},
        {"content left: right strip", {-7, 0}, {makeRect(103, 20, 7, 50)}},
        {"content down: top strip", {0, 4}, {makeRect(10, 20, 100, 4)}},
        {"content up: bottom strip", {0, -4}, {makeRect(10, 66, 100, 4)}},
        {"diagonal: the side strip leaves out the top strip's rows",
         {-7, 4},
         {makeRect(10, 20, 100, 4), makeRect(103, 24, 7, 46)}},
        {"up and right", {7, -4}, {makeRect(10, 66, 100, 4), makeRect(10, 20, 7, 46)}},
        {"as wide as the area: all of it", {100, 0}, {area}},
        {"farther than its height: all of it", {3, -80}, {area}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrollExposedRects(area, c.delta), c.expected) << c.name;
    EXPECT_TRUE(scrollExposedRects(Rect{}, {5, 5}).empty());
}

TEST(ScrollCopy, MovesPixelsInsideTheAreaOnly) {
    // A 6 by 5 image, every pixel its own value; the area is the 4 by 3 block at (1, 1).
    constexpr int kWide = 6, kHigh = 5;
    constexpr int ax = 1, ay = 1, aw = 4, ah = 3;
    std::vector<std::uint32_t> original(kWide * kHigh);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = std::uint32_t(i + 1);
    auto inArea = [](int x, int y) { return x >= ax && x < ax + aw && y >= ay && y < ay + ah; };

    // Both directions on both axes: a copy in the wrong order reads rows or columns already written.
    const int moves[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-3, -2}, {1, -1}, {4, 0}, {0, 0}};
    for (const auto& move : moves) {
        const int dx = move[0], dy = move[1];
        std::vector<std::uint32_t> pixels = original;
        // The stride is in bytes, the area and the move in pixels.
        moveImagePixels(reinterpret_cast<unsigned char*>(pixels.data()), kWide * 4, ax, ay, aw, ah, dx, dy);
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                // A pixel changes only when both it and its source lie in the area. For the move
                // (1, 0), (2, 1) takes the 8 from (1, 1), while (1, 1) keeps its own 8 because (0,
                // 1) is outside.
                const bool fromInside = inArea(x, y) && inArea(x - dx, y - dy) && (dx != 0 || dy != 0) &&
                                        std::abs(dx) < aw && std::abs(dy) < ah;
                const std::uint32_t expected =
                    fromInside ? original[(y - dy) * kWide + (x - dx)] : original[y * kWide + x];
                EXPECT_EQ(pixels[y * kWide + x], expected)
                    << "move " << dx << "," << dy << " at " << x << "," << y;
            }
        }
    }
}
