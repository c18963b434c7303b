/*
 * Checks how the tiles of a cut-up picture are put back together, along with the pixel helpers
 * used beside that. Collecting takes a vector of tiles, returns one grid in row order with its row
 * length, and leaves in the vector the tiles it has neither used nor given up. Joining takes that
 * grid and row length and builds a single bitmap. Several fixtures have padded rows, so a helper
 * that took the buffer as tightly packed would give wrong bytes here. Table cases carry a name
 * that is printed on failure.
 */
#include "attributes/VLDImageTiles.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include "attributes/BitmapFixtures.h"

#include <gtest/gtest.h>

using platform::BitmapImageRep;
using platform::Image;
using platform::Ref;

namespace {

// A tile graphic at (x, y), 100 units a side, whose 2 × 2 RGB bitmap is filled with shade (rows padded).
VLDImageTile tileAt(double x, double y, std::uint8_t shade, std::size_t tag) {
    // The 12 bytes are 2 × 2 pixels of three components. The rectangle is in drawing units and far
    // larger than the bitmap, so a size taken from the wrong one shows up.
    return {platform::makeRect(x, y, 100, 100), rgbImage(2, 2, PixelBytes(12, shade), 3), tag};
}

// Keeps vector order, so one comparison checks both which tiles came back and how they were
// sorted.
std::vector<std::size_t> tags(const std::vector<VLDImageTile>& tiles) {
    std::vector<std::size_t> found;
    for (const VLDImageTile& tile : tiles)
        found.push_back(tile.tag);
    return found;
}

} // namespace

TEST(VLDImageTiles, CollectingGrids) {
    // grid holds the tags returned, left the tags still in the caller's vector afterwards. A tile
    // listed in neither was dropped by the call.
    struct Case {
        const char* name;
        std::vector<VLDImageTile> tiles;
        std::vector<std::size_t> grid;
        std::size_t perRow;
        std::vector<std::size_t> left;
    };
    // Being level for the sort is looser than abutting: in the second case tile 2 has the smallest
    // y yet sorts after 1 and 3, and as its origin is 1.0 off theirs it stays behind instead of
    // joining the row. In the lone tile case tile 9 sorts first, has no neighbour and vanishes
    // from both lists, while tile 7 remains for a later call.
    const Case cases[] = {
        {"a 2 × 2 grid given in any order comes back row by row",
         {tileAt(100, 100, 4, 4), tileAt(0, 100, 3, 3), tileAt(100, 0, 2, 2), tileAt(0, 0, 1, 1)},
         {1, 2, 3, 4},
         2,
         {}},
        {"origins 1.0 apart in y are level and sort by x",
         {tileAt(200, 0, 2, 2), tileAt(100, 1, 3, 3), tileAt(0, 1, 1, 1)},
         {1, 3},
         2,
         {2}},
        {"a shorter second row ends the grid and is dropped",
         {tileAt(0, 0, 1, 1), tileAt(100, 0, 2, 2), tileAt(0, 100, 3, 3)},
         {1, 2},
         2,
         {}},
        {"a longer second row loses its extra tiles",
         {tileAt(0, 0, 1, 1), tileAt(100, 0, 2, 2), tileAt(0, 100, 3, 3), tileAt(100, 100, 4, 4),
          tileAt(200, 100, 5, 5)},
         {1, 2, 3, 4},
         2,
         {}},
        {"a column of three has one tile per row",
         {tileAt(0, 200, 3, 3), tileAt(0, 0, 1, 1), tileAt(0, 100, 2, 2)},
         {1, 2, 3},
         1,
         {}},
        {"a lone tile is given up and the next grid found",
         {tileAt(500, 0, 9, 9), tileAt(0, 300, 1, 1), tileAt(100, 300, 2, 2), tileAt(0, 600, 7, 7)},
         {1, 2},
         2,
         {7}},
        {"tiles 0.15 apart do not abut", {tileAt(0, 0, 1, 1), tileAt(100.15, 0, 2, 2)}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        // The call takes tiles out of the vector it is given, so it gets a copy of the case's
        // list.
        std::vector<VLDImageTile> tiles = c.tiles;
        // 99 is no case's row length, so the check proves that perRow is written, even as 0 when
        // no grid is found.
        std::size_t perRow = 99;
        EXPECT_EQ(tags(collectAbuttingImageTiles(tiles, &perRow)), c.grid) << c.name;
        EXPECT_EQ(perRow, c.perRow) << c.name;
        EXPECT_EQ(tags(tiles), c.left) << c.name;
    }
    std::vector<VLDImageTile> one{tileAt(0, 0, 1, 1)};
    // A single tile returns early and leaves the row length alone, unlike two tiles that form no
    // grid, which set it to 0.
    std::size_t untouched = 99;
    EXPECT_TRUE(collectAbuttingImageTiles(one, &untouched).empty());
    EXPECT_EQ(untouched, 99u);
}

TEST(VLDImageTiles, JoiningAGrid) {
    std::vector<VLDImageTile> tiles{tileAt(0, 0, 10, 1), tileAt(100, 0, 20, 2), tileAt(0, 100, 30, 3),
                                    tileAt(100, 100, 40, 4)};
    std::size_t perRow = 0;
    const std::vector<VLDImageTile> grid = collectAbuttingImageTiles(tiles, &perRow);
    const Ref<Image> joined = joinImageTiles(grid, perRow);
    ASSERT_TRUE(joined);
    const BitmapImageRep& bitmap = *joined->representations().front();
    // Two tiles of 2 pixels give 4; the 100-unit rectangles play no part in the bitmap's size.
    ASSERT_EQ(bitmap.pixelsWide(), 4);
    ASSERT_EQ(bitmap.pixelsHigh(), 4);
    EXPECT_EQ(bitmap.colorSpaceName(), platform::kDeviceRGBColorSpace);
    // The sources have no alpha, so the join adds the channel; the loop below expects it opaque.
    EXPECT_TRUE(bitmap.hasAlpha());
    // The tiles lie as they did in the drawing: the first row at the top, the first tile on the left.
    const PixelBytes bytes = packedBytes(bitmap);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // x / 2 picks the tile column and y / 2 the tile row. Pixel (3, 1) gives 10 * (1 + 1 +
            // 0) = 20, the second tile; pixel (1, 2) gives 10 * (1 + 0 + 2) = 30, the third.
            const std::uint8_t shade = static_cast<std::uint8_t>(10 * (1 + x / 2 + 2 * (y / 2)));
            const std::size_t at = static_cast<std::size_t>(y * 4 + x) * 4;
            EXPECT_EQ(bytes[at], shade) << x << "," << y;
            EXPECT_EQ(bytes[at + 3], 255) << x << "," << y;
        }
    }

    // A gray tile beside an RGB one joins as grey; a grey tile with alpha keeps it.
    const Ref<BitmapImageRep> mixed =
        joinBitmaps({bitmapOf(1, 1, 3, false, platform::kDeviceRGBColorSpace, {1, 2, 3}),
                     bitmapOf(1, 1, 2, true, platform::kCalibratedWhiteColorSpace, {9, 100})},
                    2);
    ASSERT_TRUE(mixed);
    // The RGB pixel gains alpha 255; the grey value 9 is spread over red, green and blue and keeps
    // its alpha of 100.
    EXPECT_EQ(packedBytes(*mixed), (PixelBytes{1, 2, 3, 255, 9, 9, 9, 100}));

    const Ref<BitmapImageRep> small = bitmapOf(1, 1, 3, false, platform::kDeviceRGBColorSpace, {0, 0, 0});
    const Ref<BitmapImageRep> tall =
        bitmapOf(1, 2, 3, false, platform::kDeviceRGBColorSpace, PixelBytes(6, 0));
    const Ref<BitmapImageRep> wide =
        bitmapOf(2, 1, 3, false, platform::kDeviceRGBColorSpace, PixelBytes(6, 0));
    const Ref<BitmapImageRep> cmyk = bitmapOf(1, 1, 4, false, platform::kDeviceCMYKColorSpace, {1, 2, 3, 4});
    struct Refused {
        const char* name;
        std::vector<Ref<BitmapImageRep>> bitmaps;
        std::size_t perRow;
    };
    // Five bitmaps leave the third row half full. With one bitmap per row each is a band of its
    // own, so the widths 1 and 2 clash. The CMYK pair agrees in size and model, so it is the model
    // itself that is refused.
    const Refused refused[] = {
        {"five bitmaps two to a row", {small, small, small, small, small}, 2},
        {"heights differ within a band", {small, tall}, 2},
        {"widths differ between bands", {small, wide}, 1},
        {"CMYK", {cmyk, cmyk}, 2},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(joinBitmaps(r.bitmaps, r.perRow)) << r.name;
    EXPECT_EQ(packedBytes(*cmyk), (PixelBytes{1, 2, 3, 4})) << "sources are left as they were";

    std::vector<VLDImageTile> cmykTiles{
        {platform::makeRect(0, 0, 1, 1), Image::imageWithBitmapImageRep(cmyk), 0},
        {platform::makeRect(1, 0, 1, 1), rgbImage(1, 1, {0, 0, 0}), 1}};
    EXPECT_FALSE(joinImageTiles(cmykTiles, 2)) << "tiles of different colour models";
    // One tile is refused as well, even with a matching row length.
    EXPECT_FALSE(joinImageTiles({grid.front()}, 1));
}

TEST(VLDImageTiles, EqualPixelsIgnoreRowPadding) {
    const PixelBytes pixels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Ref<BitmapImageRep> packed = bitmapOf(2, 2, 3, false, platform::kDeviceRGBColorSpace, pixels);
    // Each row holds 6 pixel bytes and 6 bytes of padding; the comparison has to step over the
    // latter.
    const Ref<BitmapImageRep> padded = bitmapOf(2, 2, 3, false, platform::kDeviceRGBColorSpace, pixels, 6);
    EXPECT_TRUE(bitmapRepsHaveEqualPixels(*packed, *padded));
    // Index 11 is the last component of the last pixel, so a comparison that stops early would
    // miss the change.
    PixelBytes changed = pixels;
    changed[11] = 0;
    EXPECT_FALSE(bitmapRepsHaveEqualPixels(
        *packed, *bitmapOf(2, 2, 3, false, platform::kDeviceRGBColorSpace, changed, 6)));
    EXPECT_TRUE(bitmapRepsHaveEqualPixels(
        *packed, *bitmapOf(2, 2, 3, false, platform::kCalibratedRGBColorSpace, pixels)))
        << "device and calibrated RGB hold the same numbers";
    EXPECT_FALSE(bitmapRepsHaveEqualPixels(
        *bitmapOf(2, 1, 4, true, platform::kDeviceRGBColorSpace, PixelBytes(8, 1)),
        *bitmapOf(2, 1, 4, false, platform::kDeviceCMYKColorSpace, PixelBytes(8, 1))))
        << "the same bytes in another colour model";
    // 3 × 2 pixels of two components also make 12 bytes, so equal byte counts do not hide a
    // different shape.
    EXPECT_FALSE(bitmapRepsHaveEqualPixels(
        *packed, *bitmapOf(3, 2, 2, true, platform::kCalibratedWhiteColorSpace, pixels)));
    EXPECT_TRUE(imagesHaveEqualPixels(*Image::imageWithBitmapImageRep(packed),
                                      *Image::imageWithBitmapImageRep(padded)));
    EXPECT_FALSE(imagesHaveEqualPixels(*Image::imageWithBitmapImageRep(packed), Image()));
}

TEST(VLDImageTiles, AverageColourAndVerticalFlip) {
    // Red is (0 + 255) / 2 / 255 = 0.5 and green (0 + 51) / 2 / 255 = 0.1. The row ends in a
    // padding byte that must not enter the mean.
    const Ref<const platform::Color> average = averageColorOfBitmap(
        *bitmapOf(2, 1, 3, false, platform::kDeviceRGBColorSpace, {0, 0, 0, 255, 51, 255}, 1));
    EXPECT_DOUBLE_EQ(average->redComponent(), 0.5);
    EXPECT_DOUBLE_EQ(average->greenComponent(), 0.1);
    EXPECT_EQ(average->alphaComponent(), 1);

    const Ref<Image> image = rgbImage(1, 3, {1, 0, 0, 2, 0, 0, 3, 0, 0}, 2);
    // The result counts the bitmaps flipped: 1 here, 0 for the image without representations
    // below. With three rows the middle one keeps its place.
    EXPECT_EQ(flipImageBitmapVertically(*image), 1);
    const BitmapImageRep& flipped = *image->representations().front();
    EXPECT_EQ(packedBytes(flipped), (PixelBytes{3, 0, 0, 2, 0, 0, 1, 0, 0}));
    EXPECT_EQ(flipped.bitmapData()[3], kPaddingByte) << "padding stays with its row";
    Image empty;
    EXPECT_EQ(flipImageBitmapVertically(empty), 0);
}
