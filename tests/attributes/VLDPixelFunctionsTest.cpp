/*
 * Checks the small functions that turn colour names into colours, size a colour table, compare
 * pixels and write colours as bytes. They keep no state, so each test is a table of inputs with
 * the expected result. Most rows sit at a limit: names that are too short, digits that do not
 * count, tolerances met exactly and products that are not whole numbers.
 */
#include "attributes/VLDPixelFunctions.h"

#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Ref;

TEST(VLDPixelFunctions, WebSafeNamesReadTheFirstDigitOfEachPair) {
    struct Case {
        const char* name;
        double red, green, blue;
    };
    // Only the last six characters count, and of each pair only the first digit: 33CC99 reads as
    // 3, C and 9, giving 0.2, 0.8 and 0.6. The digit 8 stands for 0.5, although it is not a
    // web-safe step. A name that is too short gives black, not a missing colour.
    const Case cases[] = {
        {"WS_33CC99", 0.2, 0.8, 0.6},
        {"WS_FF6600", 1.0, 0.4, 0.0},
        {"WD_808080", 0.5, 0.5, 0.5}, // the Windows and CSS gray
        {"WD_C0C0C0", 0.8, 0.8, 0.8}, // silver
        {"WS_A0B0C0", 0.0, 0.0, 0.8}, // digits off the web-safe steps read 0
        {"WS_ffffff", 0.0, 0.0, 0.0}, // so does lower case: the list keys are upper case
        {"prefix ignored FF0000", 1.0, 0.0, 0.0},
        {"FFF", 0.0, 0.0, 0.0}, // too short
        {"", 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const Ref<const Color> color = colorFromWebSafeName(c.name);
        ASSERT_TRUE(color) << c.name;
        EXPECT_EQ(color->colorSpaceName(), platform::kCalibratedRGBColorSpace) << c.name;
        EXPECT_DOUBLE_EQ(color->redComponent(), c.red) << c.name;
        EXPECT_DOUBLE_EQ(color->greenComponent(), c.green) << c.name;
        EXPECT_DOUBLE_EQ(color->blueComponent(), c.blue) << c.name;
        EXPECT_DOUBLE_EQ(color->alphaComponent(), 1.0) << c.name;
    }
}

TEST(VLDPixelFunctions, HSBNamesReadWholeHexPairs) {
    struct Case {
        const char* name;
        double hue, saturation, brightness;
    };
    const Case cases[] = {
        {"HSB_ff80C0", 1.0, 128 / 255.0, 192 / 255.0},
        {"HSB_0000FF", 0.0, 0.0, 1.0},
        {"HSB_2Ax9zz", 42 / 255.0, 144 / 255.0, 0.0}, // x and z are no hex digits: 0
        {"HSB", 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const Ref<const Color> color = colorFromHSBName(c.name);
        // The expected colour is made from the same three components, so the comparison does not
        // depend on how hue and saturation are turned into red, green and blue.
        const Ref<const Color> expected = Color::calibratedHSB(c.hue, c.saturation, c.brightness);
        ASSERT_TRUE(color) << c.name;
        EXPECT_TRUE(color->isEqual(*expected)) << c.name;
    }
    // With saturation 0 the hue has no effect, and full brightness gives white.
    const Ref<const Color> white = colorFromHSBName("HSB_0000FF");
    EXPECT_DOUBLE_EQ(white->redComponent(), 1.0);
    EXPECT_DOUBLE_EQ(white->blueComponent(), 1.0);
}

TEST(VLDPixelFunctions, ColorTableBitsHoldEveryEntry) {
    struct Case {
        std::int64_t size;
        int bits;
    };
    // The answer is the smallest number of bits whose power of two reaches the size, held between
    // 3 and 8. Size 16 fits in 4 bits, while 17 needs 5. Zero and negative sizes get the lower
    // limit.
    const Case cases[] = {{-1, 3}, {0, 3},  {2, 3},   {4, 3},   {5, 3},   {8, 3},   {9, 4},
                          {16, 4}, {17, 5}, {128, 7}, {255, 8}, {256, 8}, {1000, 8}};
    for (const Case& c : cases) {
        const int bits = colorTableBitsForSize(c.size);
        EXPECT_EQ(bits, c.bits) << "size " << c.size;
        // Above 256 the limit of 8 bits no longer holds every entry, so the check stops there.
        if (c.size <= 256) {
            EXPECT_GE(std::int64_t(1) << bits, c.size) << "size " << c.size;
        }
    }
}

TEST(VLDPixelFunctions, ChromaIgnoresBrightness) {
    struct Case {
        RGBPixel a, b;
        std::int64_t distance;
    };
    // The smallest sample is taken from all three before the differences are added up. (30, 20,
    // 10) becomes (20, 10, 0) and (10, 20, 30) becomes (0, 10, 20), which are 20 + 0 + 20 = 40
    // apart. Two grays both become (0, 0, 0).
    const Case cases[] = {
        {{10, 10, 10}, {200, 200, 200}, 0}, {{255, 0, 0}, {0, 255, 0}, 510},
        {{255, 0, 255}, {0, 255, 0}, 765},  {{10, 20, 30}, {110, 120, 130}, 0},
        {{30, 20, 10}, {10, 20, 30}, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgbPixelChromaDistance(c.a, c.b), c.distance)
            << int(c.a.red) << "," << int(c.a.green) << "," << int(c.a.blue);
    // The key packs the same reduced samples, red in the lowest byte, then green, then blue: (0,
    // 10, 20) here.
    EXPECT_EQ(rgbPixelChromaKey({10, 20, 30}), (10 << 8) | (20 << 16));
    EXPECT_EQ(rgbPixelChromaKey({30, 20, 10}), 20 | (10 << 8));
    EXPECT_EQ(rgbPixelChromaKey({7, 7, 7}), 0);
}

TEST(VLDPixelFunctions, ToleranceIsAStrictBoundOnEverySample) {
    struct Case {
        const char* name;
        RGBAPixel a, b;
        std::int64_t tolerance;
        bool within;
    };
    // Each difference must be less than the tolerance, so 0 or a negative one rejects even equal
    // pixels. One sample that is too far off is enough to fail.
    const Case cases[] = {
        {"equal, tolerance 0", {1, 2, 3, 4}, {1, 2, 3, 4}, 0, false},
        {"equal, tolerance 1", {1, 2, 3, 4}, {1, 2, 3, 4}, 1, true},
        {"one apart, tolerance 1", {1, 2, 3, 4}, {1, 2, 3, 5}, 1, false},
        {"four apart, tolerance 5", {100, 2, 3, 4}, {96, 2, 3, 4}, 5, true},
        {"five apart, tolerance 5", {100, 2, 3, 4}, {100, 2, 3, 9}, 5, false},
        {"negative tolerance", {1, 2, 3, 4}, {1, 2, 3, 4}, -3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgbaPixelsWithinTolerance(c.a, c.b, c.tolerance), c.within) << c.name;
        // The rows differ in red or alpha but never in blue, so alpha takes the place of blue and
        // the three-sample function must give the same answers.
        const RGBPixel a{c.a.red, c.a.green, c.a.alpha}, b{c.b.red, c.b.green, c.b.alpha};
        EXPECT_EQ(rgbPixelsWithinTolerance(a, b, c.tolerance), c.within) << c.name;
    }
    EXPECT_TRUE(grayPixelsWithinTolerance({10}, {14}, 5));
    EXPECT_FALSE(grayPixelsWithinTolerance({10}, {15}, 5));
}

TEST(VLDPixelFunctions, ColourBytesAreTruncatedComponents) {
    std::uint8_t rgba[4], rgb[3], cmyka[5];
    // Products are cut, not rounded: 0.5 × 255 = 127.5 gives 127, and below 0.3 × 255 = 76.5 gives
    // 76.
    rgbaBytesFromColor(rgba, *Color::deviceRGB(1, 0.5, 0.2, 0.5));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 127);
    EXPECT_EQ(rgba[2], 51);
    EXPECT_EQ(rgba[3], 127);
    rgbBytesFromColor(rgb, *Color::calibratedWhite(0.5));
    EXPECT_EQ(rgb[0], 127);
    EXPECT_EQ(rgb[2], 127);
    cmykaBytesFromColor(cmyka, *Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 1));
    EXPECT_EQ(cmyka[0], 25);
    EXPECT_EQ(cmyka[1], 51);
    EXPECT_EQ(cmyka[2], 76);
    EXPECT_EQ(cmyka[3], 102);
    EXPECT_EQ(cmyka[4], 255);

    // A pattern has neither form: both fall back to opaque black.
    Ref<platform::Image> tile = platform::make<platform::Image>(platform::Size{1, 1});
    const Ref<const Color> pattern = Color::patternWithImage(tile);
    ASSERT_TRUE(pattern);
    // The buffers still hold the earlier colours, so the fallback has to write every byte. In
    // CMYK, opaque black is full black ink with the other inks at 0.
    rgbaBytesFromColor(rgba, *pattern);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{0, 0, 0, 255}));
    cmykaBytesFromColor(cmyka, *pattern);
    EXPECT_EQ((std::vector<int>{cmyka[0], cmyka[1], cmyka[2], cmyka[3], cmyka[4]}),
              (std::vector<int>{0, 0, 0, 255, 255}));
}
