/*
 * Checks the pixel searches and edits: whether an image is a single colour or has transparency,
 * which pixels join or match a seed pixel, and how listed pixels are recoloured. The searches name
 * pixels by index, row times width plus column, and modifyPixels takes indices of that same form.
 * Padding is added to many sources because it must affect neither the comparisons nor the indices.
 */
#include "attributes/VLDImagePixels.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include "attributes/BitmapFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// A wide × high RGB checkerboard of black and white, black at (0, 0).
Ref<Image> checkerboard(int wide, int high, int padding = 0) {
    std::vector<std::uint8_t> bytes;
    // A pixel is black where x + y is even, so neighbours along a side always differ and equal
    // pixels meet only at corners.
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            bytes.insert(bytes.end(), 3, (x + y) % 2 == 0 ? 0 : 255);
    return rgbImage(wide, high, bytes, padding);
}

// Returns the filled list by value, so that a case can compare it in one expression. It starts
// empty, and a seed that is not accepted leaves it empty.
std::vector<std::uint32_t> touching(const Image& image, std::uint64_t x, std::uint64_t y) {
    std::vector<std::uint32_t> pixels;
    loadPixelsTouchingAcross(&pixels, image, x, y);
    return pixels;
}

// The counterpart of touching for the search by colour alone, where the pixels need not be
// connected.
std::vector<std::uint32_t> matching(const Image& image, std::uint64_t x, std::uint64_t y) {
    std::vector<std::uint32_t> pixels;
    loadPixelsMatchingAcross(&pixels, image, x, y);
    return pixels;
}

} // namespace

TEST(VLDImagePixels, SolidColour) {
    const Ref<const Color> one = imageIsSolidColor(*rgbImage(1, 1, {255, 128, 0}));
    ASSERT_TRUE(one) << "a one-pixel image is one colour";
    EXPECT_EQ(one->colorSpaceName(), kCalibratedRGB);
    EXPECT_DOUBLE_EQ(one->greenComponent(), 128 / 255.0);
    // The source has no alpha sample, and the colour found counts as fully opaque.
    EXPECT_EQ(one->alphaComponent(), 1);

    const Ref<const Color> cmyk =
        imageIsSolidColor(*imageOf(2, 1, 5, true, kDeviceCMYK, {10, 20, 30, 40, 128, 10, 20, 30, 40, 128}));
    ASSERT_TRUE(cmyk);
    EXPECT_EQ(cmyk->colorSpaceName(), kDeviceCMYK);
    EXPECT_DOUBLE_EQ(cmyk->blackComponent(), 40 / 255.0);
    EXPECT_DOUBLE_EQ(cmyk->alphaComponent(), 128 / 255.0);

    struct Case {
        const char* name;
        Ref<Image> image;
    };
    // The gray image really is uniform, yet it gives null: a null result means either several
    // colours or a layout that is not handled.
    const Case notSolid[] = {
        {"RGBA pixels that differ only in alpha",
         imageOf(2, 1, 4, true, kCalibratedRGB, {9, 9, 9, 255, 9, 9, 9, 254})},
        {"the last pixel of a padded second row differs",
         rgbImage(2, 2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 5)},
        {"a gray image, outside the layouts", imageOf(2, 1, 1, false, kCalibratedGray, {7, 7})},
    };
    for (const Case& c : notSolid)
        EXPECT_FALSE(imageIsSolidColor(*c.image)) << c.name;
    // Padding bytes unlike the pixels do not count.
    EXPECT_TRUE(imageIsSolidColor(*rgbImage(2, 2, std::vector<std::uint8_t>(12, 60), 3)));
}

TEST(VLDImagePixels, Transparency) {
    // The two answers are separate: supports asks whether there is an alpha sample at all, has
    // whether some pixel's alpha is below 255. Opaque RGBA therefore supports transparency without
    // having it.
    struct Case {
        const char* name;
        Ref<Image> image;
        bool has;
        bool supports;
    };
    const Case cases[] = {
        {"RGBA all opaque", imageOf(2, 1, 4, true, kCalibratedRGB, {0, 0, 0, 255, 1, 1, 1, 255}, 2), false,
         true},
        {"RGBA one alpha 254", imageOf(2, 1, 4, true, kCalibratedRGB, {0, 0, 0, 255, 1, 1, 1, 254}), true,
         true},
        {"CMYK with alpha", imageOf(1, 1, 5, true, kDeviceCMYK, {0, 0, 0, 0, 3}), true, true},
        {"gray with alpha", imageOf(2, 1, 2, true, kCalibratedGray, {50, 255, 50, 0}), true, true},
        {"RGB without alpha", rgbImage(1, 1, {0, 0, 0}), false, false},
        {"CMYK without alpha", imageOf(1, 1, 4, false, kDeviceCMYK, {0, 0, 0, 0}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imageHasTransparency(*c.image), c.has) << c.name;
        EXPECT_EQ(imageSupportsTransparency(*c.image), c.supports) << c.name;
    }
    // An alpha byte hidden in a row's padding is no pixel's.
    EXPECT_FALSE(
        imageHasTransparency(*imageOf(1, 2, 4, true, kCalibratedRGB, {0, 0, 0, 255, 0, 0, 0, 255}, 4)));
    EXPECT_FALSE(imageHasTransparency(Image()));
}

TEST(VLDImagePixels, TouchingAreaGrowsThroughAllEightNeighbours) {
    // From a black seed every black square of a checkerboard is reached through the diagonals.
    const Ref<Image> board = checkerboard(5, 4, 7);
    std::vector<std::uint32_t> black;
    for (std::uint32_t i = 0; i < 20; ++i)
        if ((i % 5 + i / 5) % 2 == 0)
            black.push_back(i);
    // The seed (2, 2) is black, since 2 + 2 is even. With only the four side neighbours the result
    // would be the seed alone, index 12.
    EXPECT_EQ(touching(*board, 2, 2), black);

    // A seed unlike all its neighbours is alone.
    const Ref<Image> spot =
        rgbImage(3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(touching(*spot, 1, 1), std::vector<std::uint32_t>{4});
    // Its surroundings form a ring around it.
    EXPECT_EQ(touching(*spot, 0, 0), (std::vector<std::uint32_t>{0, 1, 2, 3, 5, 6, 7, 8}));

    // Colours are compared exactly, alpha included.
    const Ref<Image> alphas =
        imageOf(3, 1, 4, true, kCalibratedRGB, {1, 2, 3, 255, 1, 2, 3, 254, 1, 2, 3, 255});
    EXPECT_EQ(touching(*alphas, 0, 0), std::vector<std::uint32_t>{0});

    struct Seed {
        std::uint64_t x, y;
    };
    // 5 and 4 are the first column and row past the 5 × 4 board; column 5 would otherwise fall
    // into the row's padding. The huge values guard against narrowing: 1ull << 40 cut to 32 bits
    // is 0, a valid row.
    for (const Seed seed : {Seed{5, 0}, Seed{0, 4}, Seed{~0ull, 0}, Seed{0, 1ull << 40}})
        EXPECT_TRUE(touching(*board, seed.x, seed.y).empty()) << seed.x << "," << seed.y;
    EXPECT_TRUE(touching(*imageOf(2, 2, 1, false, kCalibratedGray, {0, 0, 0, 0}), 0, 0).empty())
        << "gray is not searched";
}

TEST(VLDImagePixels, TouchingAreaCoversAWholeLargeBitmapWithoutRecursion) {
    // Every pixel of a 3000 × 3000 bitmap of one colour: a search by recursion would go millions of calls
    // deep.
    constexpr int kSide = 3000;
    const Ref<Image> large = rgbImage(kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 3, 77));
    // The seed sits in the middle of the last row, so the search has to grow upwards and to both
    // sides.
    const std::vector<std::uint32_t> all = touching(*large, kSide / 2, kSide - 1);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kSide) * kSide);
    EXPECT_EQ(all.front(), 0u);
    EXPECT_EQ(all.back(), static_cast<std::uint32_t>(kSide * kSide - 1));
    // The list is in index order, not in the order in which the search reached the pixels.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

TEST(VLDImagePixels, MatchingColourListsEveryPixelOfTheSeedsColour) {
    const Ref<Image> board = checkerboard(4, 3, 2);
    // White is where x + y is odd: 1 and 3 in the first row, 4 and 6 in the second, 9 and 11 in
    // the third.
    EXPECT_EQ(matching(*board, 1, 0), (std::vector<std::uint32_t>{1, 3, 4, 6, 9, 11}))
        << "white squares touch only through corners or not at all";
    // An RGBA pixel of the same red, green and blue but another alpha is not listed.
    const Ref<Image> alphas =
        imageOf(3, 1, 4, true, kCalibratedRGB, {1, 2, 3, 255, 1, 2, 3, 254, 1, 2, 3, 255});
    // Pixel 2 finds pixel 0 across the differing one between them, which the touching search on
    // the same samples does not do.
    EXPECT_EQ(matching(*alphas, 2, 0), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_TRUE(matching(*board, 4, 0).empty());
}

TEST(VLDImagePixels, RecolouringWritesTheListedPixels) {
    const Ref<Image> source = rgbImage(2, 2, std::vector<std::uint8_t>(12, 200), 3);
    // The bitmap has four pixels, so 3 is the last valid index and 4 the first one past the end.
    const Ref<Image> red = modifyPixels(source, {0, 3, 4, 1000}, *Color::calibratedRGB(0.5, 1, 0));
    ASSERT_TRUE(red);
    EXPECT_NE(red.get(), source.get());
    // 0.5 × 255 = 127.5 is stored as 127; indices past the bitmap are skipped.
    EXPECT_EQ(imageBytes(*red),
              (std::vector<std::uint8_t>{127, 255, 0, 200, 200, 200, 200, 200, 200, 127, 255, 0}));
    // The edit works on a copy, so others holding the source still see the old pixels.
    EXPECT_EQ(imageBytes(*source), std::vector<std::uint8_t>(12, 200)) << "the source is not changed";

    // A colour with no RGB form writes nothing: a new image equal to the source.
    const Ref<const Color> pattern = Color::patternWithImage(source);
    const Ref<Image> same = modifyPixels(source, {0, 1}, *pattern);
    ASSERT_TRUE(same);
    EXPECT_EQ(imageBytes(*same), std::vector<std::uint8_t>(12, 200));

    // CMYK with alpha takes ink and alpha.
    const Ref<Image> cmyk = imageOf(1, 1, 5, true, kDeviceCMYK, {0, 0, 0, 0, 255});
    // Cyan stays at 255 although the alpha is 0.5, because this bitmap is not premultiplied.
    EXPECT_EQ(imageBytes(*modifyPixels(cmyk, {0}, *Color::deviceCMYK(1, 0, 0.5, 0, 0.5))),
              (std::vector<std::uint8_t>{255, 0, 127, 0, 127}));
    // A premultiplied bitmap gets the colour premultiplied.
    const Ref<Image> premultiplied = imageOf(1, 1, 4, true, kCalibratedRGB, {0, 0, 0, 255}, 0, true);
    // White at alpha 0.5 is stored as 127 in all four samples; 255 beside an alpha of 127 would be
    // no valid premultiplied pixel.
    EXPECT_EQ(imageBytes(*modifyPixels(premultiplied, {0}, *Color::calibratedRGB(1, 1, 1, 0.5))),
              (std::vector<std::uint8_t>{127, 127, 127, 127}));
}
