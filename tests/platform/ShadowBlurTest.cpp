/*
 * Blurs images of one coverage byte per pixel and checks the result by its properties, not against
 * stored pixels. One test blurs a centred square and looks at reach, symmetry, falloff and total
 * coverage; the other checks that radii too small to blur, or negative, change nothing.
 */
#include "platform/ShadowBlur.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace platform;

TEST(ShadowBlur, SpreadsASquareSymmetricallyWithinItsExtent) {
    struct Case {
        const char* name;
        double radius;
    };
    const Case cases[] = {{"radius 2", 2}, {"radius 6", 6}, {"radius 15", 15}};
    for (const Case& c : cases) {
        // The square covers 45 to 55 on both axes, 121 pixels. The probes go out to 55 + extent +
        // 1, so the extent may be at most 44 before they leave the 101-pixel image; a larger
        // radius in the table may need a larger size. Each row ends in 3 bytes of padding.
        const int size = 101, stride = 104, center = 50, half = 5;
        std::vector<unsigned char> image(std::size_t(stride) * size, 0);
        for (int y = center - half; y <= center + half; ++y)
            for (int x = center - half; x <= center + half; ++x)
                image[std::size_t(y) * stride + x] = 255;
        ShadowBlur::blurAlpha(image.data(), size, size, stride, c.radius);
        auto at = [&](int x, int y) { return int(image[std::size_t(y) * stride + x]); };
        int extent = ShadowBlur::extent(c.radius);
        ASSERT_GT(extent, 0) << c.name;
        EXPECT_GT(at(center + half + extent / 2, center), 0) << c.name << ": spreads outward";
        EXPECT_EQ(at(center + half + extent + 1, center), 0) << c.name << ": no further than its extent";
        EXPECT_EQ(at(center - half - extent - 1, center), 0) << c.name;
        for (int d = 0; d <= half + extent; ++d) {
            // Each pass rounds, so the two directions may differ by a unit.
            EXPECT_NEAR(at(center + d, center), at(center - d, center), 1) << c.name << " at " << d;
            EXPECT_NEAR(at(center, center + d), at(center + d, center), 1) << c.name << " at " << d;
            if (d > 0) {
                EXPECT_LE(at(center + d, center), at(center + d - 1, center)) << c.name << ": fades outward";
            }
        }
        // Blurring moves coverage around without making much of it (rounding only).
        long total = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                total += at(x, y);
        // The full sum is 255 * 121 = 30855, and the tolerance is a twentieth of it, 1542 after
        // integer division.
        EXPECT_NEAR(total, 255L * 121, 255L * 121 / 20) << c.name;
        EXPECT_EQ(image[std::size_t(center) * stride + size], 0) << c.name << ": row padding untouched";
    }
}

TEST(ShadowBlur, NoRadiusLeavesPixelsAlone) {
    // 0.4 is above zero yet still has an extent of 0, so the extent and the blur must agree on
    // where blurring starts.
    for (double radius : {0.0, -3.0, 0.4}) {
        std::vector<unsigned char> image = {0, 255, 0, 255, 0, 255};
        ShadowBlur::blurAlpha(image.data(), 3, 2, 3, radius);
        EXPECT_EQ(image, (std::vector<unsigned char>{0, 255, 0, 255, 0, 255})) << radius;
        EXPECT_EQ(ShadowBlur::extent(radius), 0) << radius;
    }
}
