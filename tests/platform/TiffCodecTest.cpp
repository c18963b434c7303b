/*
 * Checks TiffCodec from both ends. For reading, writeTiff has libtiff produce a small image from
 * two callbacks, one for the tags and one for the pixels, and the codec must turn those bytes into
 * the expected colours and resolution. One refused image comes from a file in the fuzz corpus
 * instead. For writing, an image goes through write, read and write again, and both outputs must
 * be the same bytes.
 */
#include "platform/TiffCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace platform;

namespace {

// Writes a 4×2 TIFF with libtiff itself, letting setup set the layout, and answers its bytes.
std::vector<unsigned char> writeTiff(const std::function<void(TIFF*)>& setup,
                                     const std::function<void(TIFF*)>& writePixels) {
    // libtiff writes to a named file here, so the image takes a detour over the disk; the file is
    // removed again before the bytes are returned.
    std::string path = uniqueTempPath("tiff-test.tif");
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2u);
    // The tags must come before the pixels, because libtiff settles the strip or tile layout from
    // them when the first data is written.
    setup(tif);
    writePixels(tif);
    // Closing writes the image directory and flushes the file, so the bytes are complete only
    // after this line.
    TIFFClose(tif);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

// Writes one scanline per entry, top row first. Each row must hold width × samples per pixel
// bytes, as libtiff takes that many from the pointer without knowing the vector's size.
void writeRows(TIFF* tif, const std::vector<std::vector<unsigned char>>& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // TIFFWriteScanline takes a pointer to non-const data, so it gets a copy and the caller's
        // rows stay as they are.
        std::vector<unsigned char> row = rows[y];
        TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0);
    }
}

} // namespace

TEST(TiffCodec, ReadsLayoutsOutsideTheBitmapFormsThroughLibtiff) {
    struct Case {
        const char* name;
        std::function<void(TIFF*)> setup;
        std::function<void(TIFF*)> pixels;
        // Expected colour of pixel (1, 0) and (2, 1), as 0xRRGGBBAA, and the resolution in dpi.
        std::uint32_t first, second;
        // The rows that set no resolution tags expect 72.
        double dpi;
    };
    const Case cases[] = {
        {"palette",
         [](TIFF* tif) {
             // Static arrays start at zero, so every palette entry but 1 (red) and 2 (blue) is
             // black. An 8-bit image needs all 256 entries, and 65535 is full intensity in the
             // 16-bit map.
             static std::uint16_t red[256], green[256], blue[256];
             red[1] = 65535;
             blue[2] = 65535;
             TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
             TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
             TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
             TIFFSetField(tif, TIFFTAG_COLORMAP, red, green, blue);
         },
         [](TIFF* tif) {
             writeRows(tif, {{0, 1, 0, 0}, {0, 0, 2, 0}});
         },
         0xFF0000FF, 0x0000FFFF, 72},
        {"white is zero, centimetres",
         [](TIFF* tif) {
             TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
             TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
             TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
             // 100 dots per centimetre × 2.54 gives the 254 dpi expected below.
             TIFFSetField(tif, TIFFTAG_XRESOLUTION, 100.0f);
             TIFFSetField(tif, TIFFTAG_YRESOLUTION, 100.0f);
             TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
         },
         [](TIFF* tif) {
             // The scale is inverted: the 255 at (1, 0) must come out black and the 0 at (2, 1)
             // white.
             writeRows(tif, {{0, 255, 0, 0}, {0, 0, 0, 0}});
         },
         0x000000FF, 0xFFFFFFFF, 254},
        {"tiled rgb",
         [](TIFF* tif) {
             TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
             TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
             TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
             // TIFF wants tile sides in multiples of 16, so the 4×2 image fills just the top left
             // corner of a single tile.
             TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16u);
             TIFFSetField(tif, TIFFTAG_TILELENGTH, 16u);
         },
         [](TIFF* tif) {
             std::vector<unsigned char> tile(16 * 16 * 3, 0);
             tile[1 * 3 + 1] = 255;        // (1, 0) green
             // Rows in the tile are 16 pixels apart, not 4, so pixel (2, 1) starts at byte (16 +
             // 2) × 3 = 54.
             tile[(16 + 2) * 3 + 0] = 255; // (2, 1) yellow
             tile[(16 + 2) * 3 + 1] = 255;
             TIFFWriteTile(tif, tile.data(), 0, 0, 0, 0);
         },
         0x00FF00FF, 0xFFFF00FF, 72},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = writeTiff(c.setup, c.pixels);
        Ref<const ErrorInfo> error;
        std::vector<Ref<BitmapImageRep>> reps = TiffCodec::read(bytes.data(), bytes.size(), &error);
        ASSERT_EQ(reps.size(), 1u) << c.name << ": " << (error ? error->failureReason() : "");
        const BitmapImageRep& rep = *reps[0];
        EXPECT_EQ(rep.pixelsWide(), 4) << c.name;
        // Packs the components with red ending up in the highest byte: 1, 0, 0, 1 becomes
        // 0xFF0000FF. Rounding absorbs small floating point errors in the components.
        auto color = [&](int x, int y) {
            double rgba[4];
            rep.getRGBA(x, y, rgba);
            std::uint32_t v = 0;
            for (double component : rgba)
                v = v << 8 | static_cast<std::uint32_t>(std::lround(component * 255));
            return v;
        };
        EXPECT_EQ(color(1, 0), c.first) << c.name;
        EXPECT_EQ(color(2, 1), c.second) << c.name;
        EXPECT_NEAR(rep.resolution().width, c.dpi, 0.01) << c.name;
    }
}

// A tiny image claiming tens of thousands of samples a pixel is refused before libtiff decodes a strip of
// them; a few samples past the colours, which the readers skip, still read.
TEST(TiffCodec, SampleCountsTheReadersCannotUseAreRefusedBeforeDecoding) {
    // The input is one of the TIFF reader's fuzz seeds.
    const std::filesystem::path fuzzSeeds =
        std::filesystem::path(VELONMAR_FIXTURES_DIR).parent_path().parent_path() / "fuzz/corpus/tiff";
    std::ifstream in(fuzzSeeds / "deflate-65535-samples.tif", std::ios::binary);
    const std::vector<unsigned char> hostile((std::istreambuf_iterator<char>(in)), {});
    // A missing file would read as no bytes at all, which could be refused for another reason, so
    // the size is settled first.
    ASSERT_EQ(hostile.size(), 134u);
    Ref<const ErrorInfo> error;
    EXPECT_TRUE(TiffCodec::read(hostile.data(), hostile.size(), &error).empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->failureReason(), "The image has more samples per pixel than it can use.");

    const std::vector<unsigned char> skipped = writeTiff(
        [](TIFF* tif) {
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
            // Three colours and four further samples, which makes 7 bytes a pixel and 28 a row.
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 7);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        },
        [](TIFF* tif) {
            // Opaque, should the first skipped sample be taken as alpha; pixel 1 red.
            std::vector<unsigned char> row(4 * 7, 255);
            for (int x = 0; x < 4; ++x)
                row[x * 7 + 0] = row[x * 7 + 1] = row[x * 7 + 2] = 0;
            // Byte 7 is the red sample of pixel 1. Had the reader stepped by 3 or 4 samples
            // instead of 7, it would fetch a different byte for that pixel.
            row[1 * 7 + 0] = 255;
            writeRows(tif, {row, row});
        });
    // Drops the error of the refused image, so that a message printed below can only stem from
    // this read.
    error = nullptr;
    const std::vector<Ref<BitmapImageRep>> reps = TiffCodec::read(skipped.data(), skipped.size(), &error);
    ASSERT_EQ(reps.size(), 1u) << (error ? error->failureReason() : "");
    double rgba[4];
    reps[0]->getRGBA(1, 0, rgba);
    EXPECT_EQ(rgba[0], 1.0);
}

TEST(TiffCodec, ResolutionsBeyondWhatTiffHoldsAreKeptWithinIt) {
    // A size this small or large makes a resolution the stored fraction cannot hold; it is stored at
    // the nearest one it can, and what reads back writes the same again.
    for (double width : {3 * 72 / 4294967295.0, 1e-300, 1e12}) {
        Ref<BitmapImageRep> rep = BitmapImageRep::create(3, 2, 8, 3, false, false, kDeviceRGBColorSpace);
        // Three pixels across width points are 3 × 72 / width dpi. The first width gives
        // 4294967295, the largest 32-bit numerator over 1; 1e-300 goes far beyond it; 1e12 gives
        // about 2.2e-10, just under 1 / 4294967295.
        rep->setSize({width, 2});
        Ref<const ErrorInfo> error;
        const std::vector<unsigned char> first = TiffCodec::write({rep.get()}, TiffCompression::none, &error);
        std::vector<Ref<BitmapImageRep>> back = TiffCodec::read(first.data(), first.size(), &error);
        ASSERT_EQ(back.size(), 1u) << width;
        const double dpi = back[0]->resolution().width;
        EXPECT_TRUE(std::isfinite(dpi) && dpi > 0) << width;
        // Comparing whole files shows that the adjusted resolution is stable: a second trip
        // through the codec does not shift it further.
        EXPECT_EQ(TiffCodec::write({back[0].get()}, TiffCompression::none, &error), first) << width;
    }
}
