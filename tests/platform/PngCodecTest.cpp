/*
 * Builds PNG files band by band with PngBandWriter and checks that they decode to the pixels
 * PngCodec::write gives for the undivided image. The helper rows colours a band by its row in the
 * whole image, so bands cut at different places join into one picture. Bands go to a writer from
 * top to bottom, and finish hands over the file; a refused band or a short image shows there as an
 * empty result with an error.
 */
#include "platform/PngCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

namespace {

// Rows of 8-bit premultiplied RGBA, each pixel its own colour and alpha, starting at row first.
Ref<BitmapImageRep> rows(int wide, int first, int count) {
    Ref<BitmapImageRep> band =
        BitmapImageRep::create(wide, count, 8, 4, true, false, kCalibratedRGBColorSpace, 0, true);
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < wide; ++x) {
            // first + y is the row in the whole image, so row 3 looks the same within one piece or
            // at the start of a second band.
            const unsigned alpha = (x * 37 + (first + y) * 11) % 256;
            // Premultiplied colour may not exceed alpha: x is below wide, and a remainder by alpha
            // + 1 is at most alpha. With wide 13, x 2 and row 3, alpha is 74 + 33 = 107 and the
            // colours are 16, 53 and 105.
            const unsigned pixel[4] = {alpha * x / wide, alpha / 2, alpha * (first + y) % (alpha + 1), alpha};
            band->setPixel(pixel, x, y);
        }
    // Half a point per pixel is 144 pixels per inch, the resolution the test gives PngBandWriter.
    band->setSize({wide / 2.0, count / 2.0});
    return band;
}

} // namespace

// Each band is compressed apart from the others and the pieces joined: the file must still decode to
// the whole image's pixels across every band edge, with more bands than are compressed at once, single
// rows and a band larger than a compression step.
TEST(PngBandWriter, BandsMakeThePixelsOfTheWholeImage) {
    struct Case {
        const char* name;
        int wide;
        std::vector<int> bands;
    };
    const Case cases[] = {
        {"uneven bands", 13, {3, 4, 1}},
        {"one pixel wide, one row each", 1, {1, 1, 1, 1, 1}},
        {"one band", 7, {5}},
        {"more bands than compress at once", 31, std::vector<int>(21, 3)},
        {"a band past a compression step", 521, {150, 9}},
    };
    for (const Case& c : cases) {
        int high = 0;
        for (const int count : c.bands)
            high += count;
        const std::vector<unsigned char> expected = PngCodec::write(*rows(c.wide, 0, high), nullptr);
        PngBandWriter writer(c.wide, high, {144, 144});
        int first = 0;
        for (const int count : c.bands) {
            ASSERT_TRUE(writer.writeBand(rows(c.wide, first, count))) << c.name << ", row " << first;
            first += count;
        }
        const std::vector<unsigned char> banded = writer.finish(nullptr);
        // Every other band compressed ahead, as bands drawn side by side are: the same file to the byte.
        PngBandWriter mixed(c.wide, high, {144, 144});
        first = 0;
        for (std::size_t k = 0; k < c.bands.size(); ++k) {
            const Ref<BitmapImageRep> band = rows(c.wide, first, c.bands[k]);
            // first moves past the band before the call below, so first == high holds for the last
            // band alone. For bands 3, 4 and 1 the first and third are compressed ahead, the one
            // flagged as first and the other as last.
            first += c.bands[k];
            ASSERT_TRUE(k % 2 == 0 ? mixed.writeCompressedBand(
                                         PngBandWriter::compressBand(band, k == 0, first == high))
                                   : mixed.writeBand(band))
                << c.name << ", band " << k;
        }
        EXPECT_EQ(mixed.finish(nullptr), banded) << c.name;
        const std::vector<Ref<BitmapImageRep>> read = PngCodec::read(banded.data(), banded.size(), nullptr);
        const std::vector<Ref<BitmapImageRep>> wanted =
            PngCodec::read(expected.data(), expected.size(), nullptr);
        ASSERT_EQ(read.size(), 1u) << c.name;
        ASSERT_EQ(wanted.size(), 1u) << c.name;
        EXPECT_EQ(read[0]->pixelsWide(), c.wide) << c.name;
        EXPECT_EQ(read[0]->pixelsHigh(), high) << c.name;
        // PNG keeps density in whole pixels per metre: 144 per inch is 5669.29, stored as 5669,
        // which reads back as 143.993.
        EXPECT_NEAR(read[0]->resolution().width, 144, 0.01) << c.name;
        EXPECT_EQ(read[0]->packedSamples(ColorSpaceModel::rgb, 8, true, false),
                  wanted[0]->packedSamples(ColorSpaceModel::rgb, 8, true, false))
            << c.name;
    }
}

TEST(PngBandWriter, MisfitBandsAndShortImagesFail) {
    struct Case {
        const char* name;
        int wide;
        int high;
        std::function<bool(PngBandWriter&)> write;
    };
    const Case cases[] = {
        {"band of another width", 4, 2, [](PngBandWriter& w) { return w.writeBand(rows(5, 0, 2)); }},
        {"more rows than the image", 4, 2, [](PngBandWriter& w) { return w.writeBand(rows(4, 0, 3)); }},
        {"image ends early", 4, 3, [](PngBandWriter& w) { return w.writeBand(rows(4, 0, 2)); }},
        {"nothing written", 4, 3, [](PngBandWriter&) { return true; }},
        {"empty image", 0, 3, [](PngBandWriter& w) { return w.writeBand(rows(4, 0, 1)); }},
        {"too large", BitmapImageRep::kMaxPixelsPerSide + 1, 1, [](PngBandWriter&) { return true; }},
        {"compressed band of another width", 4, 2,
         [](PngBandWriter& w) {
             return w.writeCompressedBand(PngBandWriter::compressBand(rows(5, 0, 2), true, true));
         }},
        {"compressed band not told it is the first", 4, 2,
         [](PngBandWriter& w) {
             // Width and row count fit, so the flag for the first band is the one misfit.
             return w.writeCompressedBand(PngBandWriter::compressBand(rows(4, 0, 2), false, true));
         }},
        {"compressed band told it is the last too early", 4, 3,
         [](PngBandWriter& w) {
             return w.writeCompressedBand(PngBandWriter::compressBand(rows(4, 0, 2), true, true));
         }},
        {"compressed band without a band", 4, 2,
         [](PngBandWriter& w) {
             return w.writeCompressedBand(PngBandWriter::compressBand(nullptr, true, true));
         }},
        {"a band after a failed one", 4, 2,
         [](PngBandWriter& w) {
             // The second band would fill the image exactly, so an empty finish shows that the
             // writer remembers the refused one.
             w.writeBand(rows(5, 0, 1));
             return w.writeBand(rows(4, 0, 2));
         }},
    };
    for (const Case& c : cases) {
        PngBandWriter writer(c.wide, c.high, {72, 72});
        // The result is dropped because some cases succeed here and fail in finish: two good rows
        // of a three-row image become a fault once no more follow.
        c.write(writer);
        Ref<const ErrorInfo> error;
        EXPECT_TRUE(writer.finish(&error).empty()) << c.name;
        EXPECT_TRUE(error) << c.name;
    }
}
