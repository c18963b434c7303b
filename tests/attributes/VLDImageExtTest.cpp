/*
 * Checks the image helpers that tile bitmaps, choose or make a bitmap for an image, draw
 * thumbnails and pressed tool images, and convert images between colour models. Bitmaps of known
 * pixels are wrapped in images, passed through a helper and read back pixel by pixel or by pointer
 * identity. The colour model test is one long sequence on a single image: the pairs that must
 * change nothing are applied first, because the CMYK pair that follows replaces the representation
 * for the rest of the test.
 */
#include "attributes/VLDImageExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BitmapImageRep;
using platform::make;
using platform::Ref;

namespace {

// A 2 × 3 RGBA bitmap whose pixels tell their own coordinates.
Ref<BitmapImageRep> numberedTile() {
    Ref<BitmapImageRep> tile =
        BitmapImageRep::create(2, 3, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Red carries the column and green the row, so pixel (1, 2) holds 10, 20, 7, 255.
            // After tiling, the two samples tell which tile pixel was copied.
            const unsigned samples[4] = {static_cast<unsigned>(10 * x), static_cast<unsigned>(10 * y), 7,
                                         255};
            tile->setPixel(samples, x, y);
        }
    }
    return tile;
}

} // namespace

TEST(VLDImageExt, TilesCoverTheSizeWithWholeTilesToSpare) {
    const Ref<BitmapImageRep> tile = numberedTile();
    const Ref<BitmapImageRep> tiled =
        tiledCGImageFromBitmapRep(*tile, platform::kDeviceRGBColorSpace, true, 5, 4);
    ASSERT_TRUE(tiled);
    // The width is 8 pixels for a requested 5. The spare tiles leave room for the pattern to be
    // shifted by up to a whole tile and still cover the size.
    EXPECT_EQ(tiled->pixelsWide(), (2 + 2) * 2); // 5 / 2 whole tiles, plus two
    // 4 / 3 is one whole tile, plus two, which makes 9 rows.
    EXPECT_EQ(tiled->pixelsHigh(), (1 + 2) * 3);
    EXPECT_TRUE(tiled->hasAlpha());
    for (int y = 0; y < tiled->pixelsHigh(); ++y) {
        for (int x = 0; x < tiled->pixelsWide(); ++x) {
            unsigned samples[4] = {};
            tiled->getPixel(x, y, samples);
            // The remainders show that tiling starts with a whole tile at (0, 0) and repeats
            // without gaps: column 5 has to show column 1 of the tile, a red of 10.
            EXPECT_EQ(samples[0], 10u * (x % 2)) << x << "," << y;
            EXPECT_EQ(samples[1], 10u * (y % 3)) << x << "," << y;
        }
    }
    // Without alpha the fourth sample is dropped altogether, not merely set to 255.
    const Ref<BitmapImageRep> opaque =
        tiledCGImageFromBitmapRep(*tile, platform::kDeviceRGBColorSpace, false, 1, 1);
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->hasAlpha());
    EXPECT_EQ(opaque->samplesPerPixel(), 3);

    struct Case {
        const char* name;
        std::string_view space;
        double width, height;
    };
    // Each of these gives null. The tile is RGB, so a CMYK space does not fit its samples. The
    // last size asks for 900 million pixels, which at four bytes each is 3.6 billion bytes, more
    // than a signed 32-bit count can hold.
    const Case refused[] = {
        {"another model", platform::kDeviceCMYKColorSpace, 4, 4},
        {"unknown space", platform::kPatternColorSpace, 4, 4},
        {"negative size", platform::kDeviceRGBColorSpace, -1, 4},
        {"not a number", platform::kDeviceRGBColorSpace, 4, std::nan("")},
        {"endless", platform::kDeviceRGBColorSpace, INFINITY, 4},
        {"too many pixels", platform::kDeviceRGBColorSpace, 30000, 30000},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(tiledCGImageFromBitmapRep(*tile, c.space, true, c.width, c.height)) << c.name;
}

TEST(VLDImageExt, BitmapOfAnImage) {
    const Ref<BitmapImageRep> rgb = numberedTile();
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(rgb);
    EXPECT_EQ(bitmapImageRep(*image).get(), rgb.get()) << "an RGB bitmap is taken as it is";

    Ref<BitmapImageRep> grey =
        BitmapImageRep::create(3, 2, 8, 1, false, false, platform::kCalibratedWhiteColorSpace);
    const unsigned white[1] = {200};
    grey->setPixel(white, 1, 1);
    const Ref<platform::Image> greyImage = platform::Image::imageWithBitmapImageRep(grey);
    const Ref<BitmapImageRep> read = bitmapImageRep(*greyImage);
    // Whether a gray bitmap has a TIFF form depends on the platform layer, so both outcomes are
    // accepted, each with its own expectation.
    if (greyImage->TIFFRepresentation().empty()) {
        EXPECT_FALSE(read) << "without a TIFF form there is no bitmap";
    } else {
        ASSERT_TRUE(read);
        EXPECT_NE(read.get(), grey.get()) << "other bitmaps go through their TIFF form";
        EXPECT_EQ(read->pixelsWide(), 3);
        // Four entries leave room for a bitmap that comes back with more samples than the single
        // gray one it was made from; getPixel gets only a pointer and no length.
        unsigned sample[4] = {};
        read->getPixel(1, 1, sample);
        EXPECT_EQ(sample[0], 200u);
    }

    EXPECT_FALSE(bitmapImageRep(platform::Image()));
}

namespace {

// Makes a bitmap filled with one pixel value. The number of entries in that value sets the samples
// per pixel, and so decides whether there is alpha.
Ref<BitmapImageRep> solid(int wide, int high, std::string_view space, const std::vector<unsigned>& pixel) {
    const int samples = static_cast<int>(pixel.size());
    // One sample more than the colour model needs means alpha: 2 for white, 5 for CMYK and 4 for
    // the rest, which are taken as RGB. Thus {0, 0, 0, 0} is opaque CMYK in one space and clear
    // black in another.
    const bool alpha = space == platform::kCalibratedWhiteColorSpace ? samples == 2
                       : space == platform::kDeviceCMYKColorSpace    ? samples == 5
                                                                     : samples == 4;
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(wide, high, 8, samples, alpha, false, space, 0, false);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            bitmap->setPixel(pixel.data(), x, y);
    return bitmap;
}

std::vector<unsigned> pixelOf(const BitmapImageRep& bitmap, int x, int y) {
    // The vector must have its full length before the call, because getPixel writes through the
    // bare pointer.
    std::vector<unsigned> samples(static_cast<std::size_t>(bitmap.samplesPerPixel()));
    bitmap.getPixel(x, y, samples.data());
    return samples;
}

} // namespace

TEST(VLDImageExt, BestBitmapIsTheWidest) {
    const Ref<BitmapImageRep> narrow = solid(100, 10, platform::kDeviceRGBColorSpace, {1, 2, 3, 255});
    const Ref<BitmapImageRep> wide = solid(200, 10, platform::kDeviceRGBColorSpace, {1, 2, 3, 255});
    const Ref<BitmapImageRep> alsoWide = solid(200, 20, platform::kDeviceRGBColorSpace, {1, 2, 3, 255});
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(narrow);
    image->addRepresentation(wide);
    image->addRepresentation(alsoWide);
    // Two bitmaps are 200 wide. The one added first wins although the other is taller, so height
    // does not break the tie.
    EXPECT_EQ(bestBitmapImageRep(*image).get(), wide.get()) << "the widest, the first of equals";
    EXPECT_FALSE(bestBitmapImageRep(platform::Image()));

    // An image read from TIFF with one RGBA bitmap gives that bitmap both ways.
    const std::vector<unsigned char> tiff = narrow->TIFFRepresentation();
    const Ref<platform::Image> read = platform::Image::imageWithData(tiff.data(), tiff.size());
    ASSERT_TRUE(read);
    // Exactly one representation is required before element 0 is used below.
    ASSERT_EQ(read->representations().size(), 1u);
    EXPECT_EQ(bestBitmapImageRep(*read).get(), read->representations()[0].get());
    EXPECT_EQ(bitmapImageRep(*read).get(), read->representations()[0].get());

    // An image that already has a bitmap is returned itself, with no copy made. An empty image and
    // a null one both give null.
    EXPECT_EQ(ensureBitmapImageRep(image).get(), image.get());
    EXPECT_FALSE(ensureBitmapImageRep(make<platform::Image>()));
    EXPECT_FALSE(ensureBitmapImageRep(nullptr));
}

TEST(VLDImageExt, ThumbnailsFitTheBitmapInTheMiddleOfASquare) {
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(
        solid(300, 100, platform::kDeviceRGBColorSpace, {255, 0, 0, 255}));
    // The scale is 64 / 300, so the height of 100 shrinks to 21.33, taken as 21, and (64 - 21) / 2
    // places it 21.5 from the edge.
    const Ref<platform::Image> thumbnail = resampleToWidth(*image, 64, platform::ImageInterpolation::high);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size().width, 64);
    EXPECT_EQ(thumbnail->size().height, 64);
    const Ref<BitmapImageRep> pixels = bestBitmapImageRep(*thumbnail);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->pixelsWide(), 64);
    // 64 by 21 drawn from y 21.5 to 42.5: rows 22 to 41 are covered, rows 20 and 43 clear.
    struct Case {
        int y;
        bool covered;
    };
    // Rows 21 and 42 are only half covered and are left out, since their alpha depends on how
    // edges are drawn. The covered band is symmetric, so the expectations hold whichever end rows
    // are counted from.
    const Case rows[] = {{20, false}, {22, true}, {32, true}, {41, true}, {43, false}};
    for (const Case& c : rows) {
        double rgba[4];
        pixels->getRGBA(32, c.y, rgba);
        EXPECT_NEAR(rgba[3], c.covered ? 1.0 : 0.0, 1e-9) << "row " << c.y;
        // Colour is compared only where something was drawn; a clear pixel has no colour worth
        // checking.
        if (c.covered) {
            EXPECT_NEAR(rgba[0], 1.0, 1e-9) << "row " << c.y;
        }
    }
    // A width of 5 is raised to the least side, 8.
    const Ref<platform::Image> least = resampleToWidth(*image, 5, platform::ImageInterpolation::none);
    ASSERT_TRUE(least);
    EXPECT_EQ(bestBitmapImageRep(*least)->pixelsWide(), 8);
    // 2 to the power of 40 does not fit in 32 bits; cut down to them it would be 0. The request
    // has to be refused with null.
    EXPECT_FALSE(resampleToWidth(*image, std::int64_t(1) << 40, platform::ImageInterpolation::none));
    EXPECT_TRUE(resampleToWidth(platform::Image(), 16, platform::ImageInterpolation::none))
        << "a clear square";
}

TEST(VLDImageExt, PressedToolImageIsSmallerAndFainter) {
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(
        solid(32, 32, platform::kDeviceRGBColorSpace, {0, 0, 255, 255}));
    const Ref<platform::Image> pressed = toolAlternateImage(*image);
    ASSERT_TRUE(pressed);
    // 32 × 0.85 is 27.2, and the size in points keeps the fraction.
    EXPECT_DOUBLE_EQ(pressed->size().width, 27.2);
    EXPECT_DOUBLE_EQ(pressed->size().height, 27.2);
    const Ref<BitmapImageRep> pixels = bestBitmapImageRep(*pressed);
    ASSERT_TRUE(pixels);
    double rgba[4];
    // Point (13, 13) lies near the middle of the 27.2 wide image, away from edges that may be
    // partly covered. Blue stays at 1 while alpha drops to 0.8, so the fading is in the alpha
    // alone. The tolerance of 0.01 leaves room for 8-bit rounding, where one step is about 0.004.
    pixels->getRGBA(13, 13, rgba);
    EXPECT_NEAR(rgba[3], 0.8, 0.01);
    EXPECT_NEAR(rgba[2], 1.0, 0.01);
}

TEST(VLDImageExt, DescriptionListsTheRepresentations) {
    Ref<platform::Image> image =
        platform::Image::imageWithBitmapImageRep(solid(4, 3, platform::kDeviceRGBColorSpace, {0, 0, 0, 255}));
    image->addRepresentation(solid(2, 2, platform::kDeviceCMYKColorSpace, {0, 0, 0, 0}));
    // Only fragments are looked for, so the wording around them may change. The CMYK name can come
    // only from the second bitmap, which shows that the list goes past the first.
    const std::string text = description(*image);
    EXPECT_NE(text.find("with 2 reps"), std::string::npos) << text;
    EXPECT_NE(text.find("imgRep(1)"), std::string::npos) << text;
    EXPECT_NE(text.find("NSDeviceCMYKColorSpace"), std::string::npos) << text;
}

TEST(VLDImageExt, ImagesMoveBetweenColourModels) {
    const Ref<BitmapImageRep> rgb = solid(3, 2, platform::kDeviceRGBColorSpace, {255, 0, 0, 255});
    rgb->setSize({1.5, 1}); // 144 dots per inch
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(rgb);
    EXPECT_EQ(vldColorSpaceName(*image), "RGB");
    EXPECT_EQ(vldColorSpaceName(platform::Image()), "Various");

    // The sample count includes alpha. The space read back can differ from the one asked for,
    // because the data passes through an image file format: calibrated white returns as device
    // white.
    struct Case {
        std::string_view space;
        const char* title;
        int samples;
        std::string_view readSpace;
    };
    const Case cases[] = {
        {platform::kDeviceCMYKColorSpace, "Device CMYK", 5, platform::kDeviceCMYKColorSpace},
        {platform::kDeviceRGBColorSpace, "RGB", 4, platform::kDeviceRGBColorSpace},
        {platform::kCalibratedWhiteColorSpace, "Gray Scale", 2, platform::kDeviceWhiteColorSpace},
        {platform::kNamedColorSpace, "Various", 4, platform::kDeviceRGBColorSpace},
        {"RGB", "Various", 4, platform::kDeviceRGBColorSpace}, // a title is no space name
    };
    for (const Case& c : cases) {
        const platform::PlistValue pair = mappedColorDictionariesWithColorSpaceName(*image, c.space);
        // The pair is a title followed by image data, and both are fetched by index below, so the
        // count must be right first.
        ASSERT_EQ(pair.count(), 2u) << c.space;
        EXPECT_EQ(pair.at(0).stringValue(), c.title) << c.space;
        const platform::PlistData* data = pair.at(1).asData();
        ASSERT_TRUE(data) << c.space;
        const Ref<BitmapImageRep> read = BitmapImageRep::imageRepWithData(data->data(), data->size());
        ASSERT_TRUE(read) << c.space;
        EXPECT_EQ(read->samplesPerPixel(), c.samples) << c.space;
        EXPECT_EQ(read->colorSpaceName(), c.readSpace) << c.space;
    }
    const platform::PlistValue cmykPair =
        mappedColorDictionariesWithColorSpaceName(*image, platform::kDeviceCMYKColorSpace);
    const platform::PlistData* cmykData = cmykPair.at(1).asData();
    // The source has 144 dots per inch, but the data in the pair reads back at 72. The size in
    // points therefore has to come from the image when the pair is applied, as checked further
    // down.
    EXPECT_DOUBLE_EQ(BitmapImageRep::imageRepWithData(cmykData->data(), cmykData->size())->resolution().width,
                     72);

    // Pairs that are not a title and readable image data change nothing; nor does the image's own model.
    using platform::PlistValue;
    // In order: no array at all, a title without data, a number where the title belongs, data that
    // cannot be read, and a pair for the RGB model the image already has.
    const PlistValue untouched[] = {
        PlistValue(),
        PlistValue::array({PlistValue::string("Device CMYK")}),
        PlistValue::array({PlistValue::integer(1), cmykPair.at(1)}),
        PlistValue::array({PlistValue::string("Device CMYK"), PlistValue::data("not an image")}),
        mappedColorDictionariesWithColorSpaceName(*image, platform::kCalibratedRGBColorSpace),
    };
    for (std::size_t i = 0; i < std::size(untouched); ++i) {
        mapWithColorDictionaries(*image, untouched[i]);
        ASSERT_EQ(image->representations().size(), 1u) << "pair " << i;
        // Pointer identity is stricter than equal pixels: it also catches a bitmap replaced by an
        // identical copy. The same image is used for each pair, so a change would not go
        // unnoticed.
        EXPECT_EQ(image->representations()[0].get(), rgb.get()) << "pair " << i;
    }

    mapWithColorDictionaries(*image, cmykPair);
    ASSERT_EQ(image->representations().size(), 1u);
    const Ref<BitmapImageRep> mapped = image->representations()[0];
    EXPECT_EQ(mapped->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    // Pure red becomes no cyan, full magenta, full yellow and no black, followed by the opaque
    // alpha.
    EXPECT_EQ(pixelOf(*mapped, 2, 1), (std::vector<unsigned>{0, 255, 255, 0, 255}));
    EXPECT_DOUBLE_EQ(image->size().width, 1.5) << "the image keeps its size in points";
    EXPECT_EQ(vldColorSpaceName(*image), "Device CMYK");

    // Describes the image as it is now, so after the mapping the pair holds the CMYK title and
    // five-sample data, not the RGB the test began with.
    const PlistValue back = unmappedColorDictionaries(*image);
    EXPECT_EQ(back.at(0).stringValue(), "Device CMYK");
    const platform::PlistData* backData = back.at(1).asData();
    ASSERT_TRUE(backData);
    EXPECT_EQ(BitmapImageRep::imageRepWithData(backData->data(), backData->size())->samplesPerPixel(), 5);
    EXPECT_EQ(unmappedColorDictionaries(platform::Image()).at(0).stringValue(), "Various");
}
