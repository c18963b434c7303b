#include "attributes/VLDImageExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

// A 2 × 3 RGBA bitmap whose pixels tell their own coordinates.
Ref<BitmapImageRep> numberedTile() {
    Ref<BitmapImageRep> tile =
        BitmapImageRep::create(2, 3, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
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
    EXPECT_EQ(tiled->pixelsWide(), (2 + 2) * 2); // 5 / 2 whole tiles, plus two
    EXPECT_EQ(tiled->pixelsHigh(), (1 + 2) * 3);
    EXPECT_TRUE(tiled->hasAlpha());
    for (int y = 0; y < tiled->pixelsHigh(); ++y) {
        for (int x = 0; x < tiled->pixelsWide(); ++x) {
            unsigned samples[4] = {};
            tiled->getPixel(x, y, samples);
            EXPECT_EQ(samples[0], 10u * (x % 2)) << x << "," << y;
            EXPECT_EQ(samples[1], 10u * (y % 3)) << x << "," << y;
        }
    }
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
    if (greyImage->TIFFRepresentation().empty()) {
        EXPECT_FALSE(read) << "without a TIFF form there is no bitmap";
    } else {
        ASSERT_TRUE(read);
        EXPECT_NE(read.get(), grey.get()) << "other bitmaps go through their TIFF form";
        EXPECT_EQ(read->pixelsWide(), 3);
        unsigned sample[4] = {};
        read->getPixel(1, 1, sample);
        EXPECT_EQ(sample[0], 200u);
    }

    EXPECT_FALSE(bitmapImageRep(platform::Image()));
}
