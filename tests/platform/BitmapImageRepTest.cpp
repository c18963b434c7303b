/*
 * Exercises the bitmap image class through its public calls: creating layouts, reading and writing
 * pixels, converting to packed ARGB words, and encoding to and decoding from image files. Most
 * picture tests follow one path: makePattern fills a rep, the rep is converted or encoded, a
 * second rep is read back, and maxDifference compares the two as RGBA. The malformed-file test
 * starts instead from good files, edits copies of them byte by byte with the helpers of the second
 * unnamed namespace, and expects an error and no images. The tests share no state, so they can run
 * in any order.
 */
#include "platform/BitmapImageRep.h"

#include "platform/ErrorInfo.h"
#include "platform/Image.h"

#include "GifTestFile.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace platform;

namespace {

// Counts colour samples only; callers add one for alpha. Any space other than device CMYK and the
// two white spaces counts as three, so a new space with another number of components needs its own
// branch here.
int colorCount(std::string_view space) {
    return space == kDeviceCMYKColorSpace                                             ? 4
           : (space == kDeviceWhiteColorSpace || space == kCalibratedWhiteColorSpace) ? 1
                                                                                      : 3;
}

// A smooth picture (JPEG keeps it well) with alpha rising from left to right.
Ref<BitmapImageRep> makePattern(std::string_view space, int bits, bool alpha, bool premultiplied, bool planar,
                                int w = 24, int h = 16) {
    // The sample count passed to create must include alpha: RGB with alpha gives 3 + 1 = 4, grey
    // without alpha gives 1.
    int colors = colorCount(space);
    Ref<BitmapImageRep> rep =
        BitmapImageRep::create(w, h, bits, colors + (alpha ? 1 : 0), alpha, planar, space, 0, premultiplied);
    // The largest sample value. Only 8 and 16 bits are expected here: any depth other than 8 is
    // scaled as 16.
    const double maximum = bits == 8 ? 255 : 65535;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha runs from 0.25 in the first column to 1 in the last and never reaches zero, so
            // dividing a premultiplied colour by it stays possible. The division by w - 1 (and h -
            // 1 below) needs a width and height of at least 2.
            double a = alpha ? 0.25 + 0.75 * x / (w - 1) : 1;
            // Room for the largest layout, four inks plus alpha.
            unsigned samples[5];
            for (int s = 0; s < colors; ++s) {
                // Each channel climbs at its own rate down the picture, so swapped channels show
                // up as a difference. In the bottom right corner of an RGB picture the samples are
                // 0.63, 0.77 and 0.9; in the top row they are all equal.
                double c = 0.1 + 0.4 * x / (w - 1) + 0.4 * y / (h - 1) * (s + 1) / colors;
                if (colors == 4)
                    c *= 0.5; // keep ink sums below one so no channel clips
                // Premultiplied layouts store colour times alpha, so the picture has the same RGBA
                // reading whichever way it is stored. At alpha 0.25, a colour of 0.4 is stored as
                // 0.1 of the maximum.
                samples[s] =
                    static_cast<unsigned>(std::lround(c * (premultiplied && alpha ? a : 1) * maximum));
            }
            // Alpha is the last sample, after the colours, and is never multiplied itself.
            if (alpha)
                samples[colors] = static_cast<unsigned>(std::lround(a * maximum));
            rep->setPixel(samples, x, y);
        }
    return rep;
}

// Compares through getRGBA, which gives straight colour from 0 to 1, so the two reps may differ in
// colour space, depth, planes and premultiplication. The loops take their bounds from the first
// rep; the second must be at least as large. The result is the worst single component, not an
// average.
double maxDifference(const BitmapImageRep& a, const BitmapImageRep& b) {
    double worst = 0;
    for (int y = 0; y < a.pixelsHigh(); ++y)
        for (int x = 0; x < a.pixelsWide(); ++x) {
            double p[4], q[4];
            a.getRGBA(x, y, p);
            b.getRGBA(x, y, q);
            for (int i = 0; i < 4; ++i)
                worst = std::max(worst, std::abs(p[i] - q[i]));
        }
    return worst;
}

// Encodes with default options. EXPECT is used because ASSERT macros return without a value and so
// cannot stand in a function that returns one; after a failure the caller goes on with an empty
// vector.
std::vector<unsigned char> encode(const BitmapImageRep& rep, BitmapFileType type) {
    Ref<const ErrorInfo> error;
    std::vector<unsigned char> bytes = rep.representationUsingType(type, {}, &error);
    EXPECT_FALSE(bytes.empty()) << (error ? error->failureReason() : "");
    return bytes;
}

} // namespace

TEST(BitmapImageRep, RefusesImpossibleLayouts) {
    // The fields follow the order of create's arguments, apart from planar and premultiplied,
    // which the loop fixes at false and true.
    struct Case {
        const char* name;
        int w, h, bits, samples;
        bool alpha;
        std::string_view space;
        int rowBytes;
    };
    // Each row is meant to break one rule. The last one needs 4 pixels × 4 bytes = 16 bytes a row
    // and offers 15; \"too many bytes\" asks for 30000 × 30000 × 8, or 7.2 billion bytes, which
    // does not fit in 32 bits.
    const Case cases[] = {
        {"zero width", 0, 4, 8, 4, true, kDeviceRGBColorSpace, 0},
        {"too wide", BitmapImageRep::kMaxPixelsPerSide + 1, 1, 8, 4, true, kDeviceRGBColorSpace, 0},
        {"too many bytes", 30000, 30000, 16, 4, true, kDeviceRGBColorSpace, 0},
        {"12 bits", 4, 4, 12, 4, true, kDeviceRGBColorSpace, 0},
        {"samples without alpha", 4, 4, 8, 4, false, kDeviceRGBColorSpace, 0},
        {"grey with three samples", 4, 4, 8, 3, false, kDeviceWhiteColorSpace, 0},
        {"pattern space", 4, 4, 8, 4, true, kPatternColorSpace, 0},
        {"short rows", 4, 4, 8, 4, true, kDeviceRGBColorSpace, 15},
    };
    for (const Case& c : cases) {
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(BitmapImageRep::create(c.w, c.h, c.bits, c.samples, c.alpha, false, c.space, c.rowBytes,
                                            true, &error))
            << c.name;
        // Stops the test here because the next line dereferences the error.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::invalidArgument)) << c.name;
    }
}

TEST(BitmapImageRep, ReadsEveryLayoutAsRGBA) {
    // The samples are raw values in storage order with alpha last; the expected RGBA is straight,
    // even where the samples are premultiplied.
    struct Case {
        const char* name;
        std::string_view space;
        int bits;
        bool alpha, premultiplied, planar;
        std::vector<unsigned> samples;
        double rgba[4];
    };
    // Traced values: 51 / 255 is 0.2, and the premultiplied grey 16384 over alpha 32768 reads as
    // 0.5. For CMYK, red is 1 - (0.2 + 0.2) = 0.6, green is 1 - (0.6 + 0.2) = 0.2, and blue would
    // be 1 - (1 + 0.2) = -0.2, so it is held at 0.
    const Case cases[] = {
        {"grey 8", kDeviceWhiteColorSpace, 8, false, false, false, {51}, {0.2, 0.2, 0.2, 1}},
        {"grey 16 premultiplied",
         kDeviceWhiteColorSpace,
         16,
         true,
         true,
         false,
         {16384, 32768},
         {0.5, 0.5, 0.5, 0.5}},
        {"rgb planar", kDeviceRGBColorSpace, 8, false, false, true, {255, 0, 51}, {1, 0, 0.2, 1}},
        {"rgba straight", kDeviceRGBColorSpace, 8, true, false, false, {255, 102, 0, 51}, {1, 0.4, 0, 0.2}},
        {"rgba premultiplied 16 planar",
         kDeviceRGBColorSpace,
         16,
         true,
         true,
         true,
         {32768, 0, 16384, 32768},
         {1, 0, 0.5, 0.5}},
        // Naive CMYK: r = 1 - (c + k), kept at zero or more.
        {"cmyk", kDeviceCMYKColorSpace, 8, false, false, false, {51, 153, 255, 51}, {0.6, 0.2, 0, 1}},
    };
    for (const Case& c : cases) {
        int samples = static_cast<int>(c.samples.size());
        Ref<BitmapImageRep> rep =
            BitmapImageRep::create(3, 2, c.bits, samples, c.alpha, c.planar, c.space, 0, c.premultiplied);
        ASSERT_TRUE(rep) << c.name;
        // The last pixel of a 3 × 2 picture, neither in the first row nor in the first column, so
        // its place depends on the row length as well as on the pixel step.
        rep->setPixel(c.samples.data(), 2, 1);
        double rgba[4];
        rep->getRGBA(2, 1, rgba);
        // The tolerance covers samples that have no exact fraction: 32768 / 65535 is 0.500008, not
        // 0.5.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(rgba[i], c.rgba[i], 1e-3) << c.name << " component " << i;
        // getPixel must return the stored samples untouched, without the division by alpha or the
        // colour conversion that getRGBA applies.
        std::vector<unsigned> back(samples);
        rep->getPixel(2, 1, back.data());
        EXPECT_EQ(back, c.samples) << c.name;
        rep->getPixel(0, 0, back.data());
        EXPECT_EQ(back, std::vector<unsigned>(samples, 0)) << c.name << ": other pixels stay zero";
    }
}

TEST(BitmapImageRep, ConvertsToAndFromPremultipliedARGB32) {
    // Starts from straight, planar samples, so the conversion has to both gather the planes and
    // multiply by alpha.
    Ref<BitmapImageRep> rep = makePattern(kDeviceRGBColorSpace, 8, true, false, true);
    // Rows are packed without padding, four bytes a pixel; the same row length is passed to both
    // conversions.
    std::vector<unsigned char> argb(std::size_t(rep->pixelsWide()) * 4 * rep->pixelsHigh());
    rep->copyToPremultipliedARGB32(argb.data(), rep->pixelsWide() * 4);
    // The copy is 16 bits deep so that storing it adds next to no rounding of its own. The lowest
    // alpha is 0.25 × 255, rounded to 64, where one 8-bit level of premultiplied colour is 1/64 or
    // about 0.016 of straight colour, still under the 0.02 allowed.
    Ref<BitmapImageRep> back = BitmapImageRep::create(rep->pixelsWide(), rep->pixelsHigh(), 16, 4, true,
                                                      false, kDeviceRGBColorSpace, 0, true);
    back->setFromPremultipliedARGB32(argb.data(), rep->pixelsWide() * 4);
    // 8-bit premultiplied storage loses a little where alpha is low.
    EXPECT_LT(maxDifference(*rep, *back), 0.02);

    Ref<BitmapImageRep> grey = BitmapImageRep::create(1, 1, 8, 1, false, false, kDeviceWhiteColorSpace);
    // The pixel is one native-endian 32-bit word with alpha in the top byte, then red, green and
    // blue. Writing it as a word and passing its bytes keeps the test independent of byte order.
    const std::uint32_t red = 0xFFFF0000;
    grey->setFromPremultipliedARGB32(reinterpret_cast<const unsigned char*>(&red), 4);
    // Red alone gives 0.3 × 255 = 76.5, which has to round up to 77; truncating would give 76.
    EXPECT_EQ(grey->bitmapData()[0], 77) << "luma weights 0.3, 0.59, 0.11";
}

// Every alpha and colour sample through the 8-bit RGB layouts, which take a shorter road than the others:
// they must agree with the 16-bit general road to one 8-bit level, and packing them straight must agree
// with what getRGBA reads, with red, green and blue kept apart.
TEST(BitmapImageRep, EightBitRGBConversionsMatchTheGeneralOnes) {
    // Row is alpha and column is colour. In column 200, red is 200, green is 55 and blue is 100,
    // so a mix-up of channels cannot pass unseen. Many pixels have colours above their alpha,
    // which proper premultiplied data never has; both roads must still agree on them.
    std::vector<std::uint32_t> argb(256 * 256);
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            argb[a * 256 + c] = a << 24 | c << 16 | (255 - c) << 8 | c / 2;
    const auto* source = reinterpret_cast<const unsigned char*>(argb.data());
    struct Case {
        int samples;
        bool premultiplied;
    };
    // Straight alpha, premultiplied alpha and no alpha. Both reps of a round differ only in depth:
    // 8 bits against 16.
    for (const Case& c : {Case{4, false}, Case{4, true}, Case{3, false}}) {
        const bool alpha = c.samples == 4;
        Ref<BitmapImageRep> fast = BitmapImageRep::create(256, 256, 8, c.samples, alpha, false,
                                                          kDeviceRGBColorSpace, 0, c.premultiplied);
        Ref<BitmapImageRep> general = BitmapImageRep::create(256, 256, 16, c.samples, alpha, false,
                                                             kDeviceRGBColorSpace, 0, c.premultiplied);
        fast->setFromPremultipliedARGB32(source, 256 * 4);
        general->setFromPremultipliedARGB32(source, 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                unsigned f[4];
                unsigned g[4];
                fast->getPixel(x, y, f);
                general->getPixel(x, y, g);
                // Multiplying by 257 stretches 8 bits to 16 exactly (255 × 257 = 65535), so one
                // 8-bit level is 257 units, the largest gap allowed.
                for (int s = 0; s < c.samples; ++s)
                    ASSERT_LE(std::abs(int(f[s] * 257) - int(g[s])), 257)
                        << c.samples << " " << c.premultiplied << " at " << x << "," << y << " sample " << s;
                if (alpha) {
                    // Alpha passes through unchanged, and the source gave row y the alpha y.
                    ASSERT_EQ(f[3], unsigned(y));
                }
            }
        // Only the premultiplied layout goes on, since it is the one where packing to straight
        // samples has to divide by alpha.
        if (!c.premultiplied)
            continue;
        // Asks for 8-bit RGB with alpha, not premultiplied. The result has no row padding, as the
        // index below relies on.
        const std::vector<unsigned char> packed = fast->packedSamples(ColorSpaceModel::rgb, 8, true, false);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                double rgba[4];
                fast->getRGBA(x, y, rgba);
                // Exact equality: the packed bytes must round the way lround does, not merely come
                // close.
                for (int s = 0; s < 4; ++s)
                    ASSERT_EQ(packed[(std::size_t(y) * 256 + x) * 4 + s], std::lround(rgba[s] * 255))
                        << "packed at " << x << "," << y << " sample " << s;
            }
    }
}

TEST(BitmapImageRep, RoundTripsThroughFileFormatsWithResolution) {
    // The first fields describe the rep to write; readSpace and readBits are what the decoder
    // should report, which can differ from what was written. The tolerance is the largest RGBA
    // difference allowed.
    struct Case {
        const char* name;
        BitmapFileType type;
        TiffCompression compression;
        std::string_view space;
        int bits;
        bool alpha, premultiplied, planar;
        double dpi;
        double tolerance;
        // What the file holds on reading back.
        std::string_view readSpace;
        int readBits;
    };
    // The tolerances follow from the formats. JPEG is lossy and gets the widest. PNG holds
    // straight alpha, so a premultiplied rep is divided and rounded on the way out, and it has no
    // CMYK, so ink is written as RGB. TIFF holds each of these layouts as it is, hence 1e-9.
    const Case cases[] = {
        {"png rgba",
         BitmapFileType::png,
         {},
         kDeviceRGBColorSpace,
         8,
         true,
         false,
         false,
         144,
         0.002,
         kDeviceRGBColorSpace,
         8},
        {"png premultiplied planar",
         BitmapFileType::png,
         {},
         kDeviceRGBColorSpace,
         8,
         true,
         true,
         true,
         72,
         0.01,
         kDeviceRGBColorSpace,
         8},
        {"png grey 16",
         BitmapFileType::png,
         {},
         kDeviceWhiteColorSpace,
         16,
         false,
         false,
         false,
         300,
         1e-4,
         kDeviceWhiteColorSpace,
         16},
        {"png cmyk written as rgb",
         BitmapFileType::png,
         {},
         kDeviceCMYKColorSpace,
         8,
         false,
         false,
         false,
         96,
         0.01,
         kDeviceRGBColorSpace,
         8},
        {"jpeg rgb",
         BitmapFileType::jpeg,
         {},
         kDeviceRGBColorSpace,
         8,
         false,
         false,
         false,
         72,
         0.05,
         kDeviceRGBColorSpace,
         8},
        {"jpeg grey",
         BitmapFileType::jpeg,
         {},
         kDeviceWhiteColorSpace,
         8,
         false,
         false,
         false,
         300,
         0.03,
         kDeviceWhiteColorSpace,
         8},
        {"jpeg cmyk",
         BitmapFileType::jpeg,
         {},
         kDeviceCMYKColorSpace,
         8,
         false,
         false,
         false,
         150,
         0.06,
         kDeviceCMYKColorSpace,
         8},
        {"tiff rgba premultiplied lzw", BitmapFileType::tiff, TiffCompression::lzw, kDeviceRGBColorSpace, 8,
         true, true, false, 144, 1e-9, kDeviceRGBColorSpace, 8},
        {"tiff cmyk 16 planar packbits", BitmapFileType::tiff, TiffCompression::packBits,
         kDeviceCMYKColorSpace, 16, false, false, true, 600, 1e-9, kDeviceCMYKColorSpace, 16},
        {"tiff grey alpha", BitmapFileType::tiff, TiffCompression::none, kDeviceWhiteColorSpace, 8, true,
         false, false, 72, 1e-9, kDeviceWhiteColorSpace, 8},
    };
    for (const Case& c : cases) {
        Ref<BitmapImageRep> rep = makePattern(c.space, c.bits, c.alpha, c.premultiplied, c.planar);
        // Size is in points of 1/72 inch, and resolution follows from pixels and size: 24 pixels
        // at 144 dots per inch are 24 × 72 / 144 = 12 points wide.
        rep->setSize({rep->pixelsWide() * 72 / c.dpi, rep->pixelsHigh() * 72 / c.dpi});
        BitmapWriteOptions options;
        options.tiffCompression = c.compression;
        Ref<const ErrorInfo> error;
        std::vector<unsigned char> bytes = rep->representationUsingType(c.type, options, &error);
        // An ASSERT, since decoding an empty buffer would only report a second, misleading
        // failure.
        ASSERT_FALSE(bytes.empty()) << c.name << ": " << (error ? error->failureReason() : "");
        Ref<BitmapImageRep> back = BitmapImageRep::imageRepWithData(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(back) << c.name << ": " << (error ? error->failureReason() : "");
        EXPECT_EQ(back->pixelsWide(), rep->pixelsWide()) << c.name;
        EXPECT_EQ(back->pixelsHigh(), rep->pixelsHigh()) << c.name;
        EXPECT_EQ(back->colorSpaceName(), c.readSpace) << c.name;
        EXPECT_EQ(back->bitsPerSample(), c.readBits) << c.name;
        EXPECT_EQ(back->hasAlpha(), c.alpha) << c.name;
        // Half a dot is allowed because a file format may store resolution in another unit,
        // rounded.
        EXPECT_NEAR(back->resolution().width, c.dpi, 0.5) << c.name;
        EXPECT_NEAR(back->resolution().height, c.dpi, 0.5) << c.name;
        // PNG stores whole pixels per metre: 144 dots per inch is 5669.29, stored as 5669, which
        // reads back as 143.993 and would make 12 points 12.0006. The reader has to return to the
        // whole 144 for the sizes to match exactly.
        if (c.type == BitmapFileType::png) {
            EXPECT_DOUBLE_EQ(back->size().width, rep->size().width)
                << c.name << ": whole dots per inch stay whole";
        }
        EXPECT_LE(maxDifference(*rep, *back), c.tolerance) << c.name;
    }
}

TEST(BitmapImageRep, PngInterlacingKeepsEveryPixel) {
    // Sizes that leave Adam7 passes short or empty: one pixel, thinner than a pass's step, and odd sizes.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {13, 7}};
    // At 3 × 2, for example, the second Adam7 pass starts at column 4 and the third at row 4, so
    // both are empty and must take up no data.
    for (const auto& [w, h] : sizes)
        for (const bool interlaced : {false, true}) {
            // A corner of the usual pattern: its formula needs two pixels a side.
            const Ref<BitmapImageRep> pattern = makePattern(kDeviceRGBColorSpace, 8, true, false, false);
            const Ref<BitmapImageRep> rep =
                BitmapImageRep::create(w, h, 8, 4, true, false, kDeviceRGBColorSpace, 0, false);
            // Copies raw samples; both reps are 8-bit straight RGBA, so nothing is converted. The
            // 24 × 16 pattern covers the largest size, 13 × 7.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    unsigned samples[4];
                    pattern->getPixel(x, y, samples);
                    rep->setPixel(samples, x, y);
                }
            BitmapWriteOptions options;
            options.pngInterlaced = interlaced;
            const std::vector<unsigned char> bytes =
                rep->representationUsingType(BitmapFileType::png, options);
            // Guards the read of byte 28. The signature takes 8 bytes and the header chunk's
            // length and type 8 more, so its 13 data bytes start at 16 and the last of them is at
            // 28.
            ASSERT_GT(bytes.size(), 28u) << w << "x" << h;
            // The header's interlace method: 0 none, 1 Adam7.
            EXPECT_EQ(bytes[28], interlaced ? 1 : 0) << w << "x" << h;
            const Ref<BitmapImageRep> back = BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
            ASSERT_TRUE(back) << w << "x" << h << " " << interlaced;
            // Exactly zero: straight 8-bit RGBA needs no rounding in a PNG, so a difference means
            // a misplaced or lost pixel.
            EXPECT_EQ(maxDifference(*rep, *back), 0) << w << "x" << h << " " << interlaced;
        }
}

TEST(BitmapImageRep, JpegQualityAndAlphaOverWhite) {
    // Both encodings start from the same pixels, so only the compression factor can change the
    // file size.
    Ref<BitmapImageRep> rep = makePattern(kDeviceRGBColorSpace, 8, true, false, false, 64, 64);
    BitmapWriteOptions low, high;
    low.compressionFactor = 0.1;
    high.compressionFactor = 1.0;
    std::vector<unsigned char> small = rep->representationUsingType(BitmapFileType::jpeg, low);
    std::vector<unsigned char> large = rep->representationUsingType(BitmapFileType::jpeg, high);
    EXPECT_LT(small.size(), large.size());

    // JPEG has no alpha: transparent pixels become paper white, not black.
    Ref<BitmapImageRep> clear = BitmapImageRep::create(8, 8, 8, 4, true, false, kDeviceRGBColorSpace);
    // A new rep is all zeros, that is, transparent black. Dropping the alpha without blending
    // would therefore give black.
    std::vector<unsigned char> bytes = clear->representationUsingType(BitmapFileType::jpeg);
    Ref<BitmapImageRep> back = BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    double rgba[4];
    back->getRGBA(4, 4, rgba);
    // Slightly under 1 to leave room for JPEG loss: 0.97 × 255 is 247.4, so 248 or more passes.
    EXPECT_GT(rgba[0], 0.97);
}

TEST(BitmapImageRep, ImageKeepsEveryTiffImageAndPicksTheSharpOne) {
    Ref<BitmapImageRep> small = makePattern(kDeviceRGBColorSpace, 8, false, false, false, 10, 10);
    Ref<BitmapImageRep> large = makePattern(kDeviceRGBColorSpace, 8, true, false, false, 40, 40);
    // Both reps cover the same 10 × 10 points with different pixel counts: 10 pixels make 72 dots
    // per inch, 40 make 40 × 72 / 10 = 288.
    small->setSize({10, 10});
    large->setSize({10, 10});
    Ref<Image> image = make<Image>();
    image->addRepresentation(small);
    image->addRepresentation(large);
    std::vector<unsigned char> tiff = image->TIFFRepresentation();
    Ref<const ErrorInfo> error;
    Ref<Image> back = Image::imageWithData(tiff.data(), tiff.size(), &error);
    ASSERT_TRUE(back) << (error ? error->failureReason() : "");
    // Must hold before the second representation is indexed below. The order in the TIFF is the
    // order in which they were added, so index 1 is the large one.
    ASSERT_EQ(back->representations().size(), 2u);
    EXPECT_EQ(back->size(), makeSize(10, 10));
    EXPECT_EQ(back->representations()[1]->resolution().width, 288);
    // At scale 1 the 10 points need 10 pixels and the small rep is enough; at scale 2 they need
    // 20, which only the 40-pixel rep covers. The last case needs 200, which neither has.
    EXPECT_EQ(back->bestRepresentation({10, 10}, 1)->pixelsWide(), 10);
    EXPECT_EQ(back->bestRepresentation({10, 10}, 2)->pixelsWide(), 40);
    EXPECT_EQ(back->bestRepresentation({100, 100}, 2)->pixelsWide(), 40) << "none covers: the largest";
}

namespace {

// Returns the index of the first match at or after the start position. A missing marker is
// recorded as a failure and gives 0, so callers still get an index. A marker given as a plain
// literal ends at its first zero byte, so it must not contain one.
std::size_t find(const std::vector<unsigned char>& bytes, std::string_view what, std::size_t from = 0) {
    // The cast matters for bytes above 127: where char is signed, '\\xFF' is -1 and would never
    // equal the unsigned 255.
    auto it =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), what.begin(), what.end(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
    EXPECT_NE(it, bytes.end()) << "marker " << what << " not found";
    return it == bytes.end() ? 0 : static_cast<std::size_t>(it - bytes.begin());
}

// Overwrites four bytes in place, highest first, as PNG stores numbers: 1000000 becomes 00 0F 42
// 40. The vector is not grown, so the four bytes must already exist.
void putBig32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Sets a little-endian TIFF's first-directory tag value (a single SHORT or LONG stored inline).
void setTiffTag(std::vector<unsigned char>& b, std::uint16_t tag, std::uint32_t value) {
    auto get16 = [&](std::size_t at) { return std::uint32_t(b[at] | (b[at + 1] << 8)); };
    // Bytes 4 to 7 of the header hold the offset of the first directory. The top byte is widened
    // before the shift, because 24 places could overflow an int.
    std::size_t ifd = b[4] | (b[5] << 8) | (b[6] << 16) | (std::size_t(b[7]) << 24);
    std::uint32_t count = get16(ifd);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries: tag at 0, type at 2, value
        // count at 4 and the value itself at 8.
        std::size_t entry = ifd + 2 + 12 * i;
        if (get16(entry) != tag)
            continue;
        // Type 3 is SHORT, which uses only the first two value bytes; a larger value would lose
        // its upper half.
        bool isShort = get16(entry + 2) == 3;
        for (int k = 0; k < (isShort ? 2 : 4); ++k)
            b[entry + 8 + k] = static_cast<unsigned char>(value >> (8 * k));
        return;
    }
    ADD_FAILURE() << "tag " << tag << " not found";
}

// A little-endian TIFF of `directories` grey images of side × side pixels, Deflate-compressed, that all
// share one strip of zeros: a small file whose images together are huge.
std::vector<unsigned char> sharedStripTiff(int directories, std::uint32_t side) {
    std::vector<unsigned char> strip(compressBound(1 << 20) + 64);
    // Zeroing the struct selects zlib's default allocator, as deflateInit reads those fields.
    z_stream z{};
    deflateInit(&z, 9);
    const std::vector<unsigned char> zeros(1 << 20);
    std::vector<unsigned char> compressed;
    // Feeds zeros in pieces of up to 1 MiB, so the full picture is never in memory. A side of 8192
    // means 64 MiB, or 64 rounds, yet the output stays tiny.
    for (std::uint64_t done = 0, total = std::uint64_t(side) * side; done < total;) {
        const std::uint64_t n = std::min<std::uint64_t>(zeros.size(), total - done);
        // Advanced before compressing, so that the last piece is the one passed with Z_FINISH,
        // which closes the stream.
        done += n;
        z.next_in = const_cast<unsigned char*>(zeros.data());
        z.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that more is pending, so deflate runs again until it
        // leaves space unused.
        do {
            z.next_out = strip.data();
            z.avail_out = static_cast<uInt>(strip.size());
            deflate(&z, done == total ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), strip.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    // Header: the little-endian mark, the number 42, and the first directory's offset, 8, right
    // after it.
    std::vector<unsigned char> b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16 = [&](std::uint32_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
    auto put32 = [&](std::uint32_t v) {
        b.insert(b.end(),
                 {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
    };
    const int kTags = 8;
    // Count, entries and next-directory offset: 2 + 12 × 8 + 4 = 102 bytes. With 40 directories
    // the strip starts at 8 + 102 × 40 = 4088. Both numbers must follow kTags, or every offset
    // goes wrong.
    const std::uint32_t ifdSize = 2 + 12 * kTags + 4;
    const std::uint32_t stripAt = 8 + ifdSize * directories;
    for (int d = 0; d < directories; ++d) {
        put16(kTags);
        // Tag, type and value, in ascending tag order as TIFF requires: width, height, bits,
        // Deflate compression, zero as black, strip offset, rows per strip and strip length. Each
        // directory points to the same strip.
        const std::uint32_t tags[kTags][3] = {
            {256, 4, side}, {257, 4, side},
            {258, 3, 8},    {259, 3, 8},
            {262, 3, 1},    {273, 4, stripAt},
            {278, 4, side}, {279, 4, static_cast<std::uint32_t>(compressed.size())}};
        for (const auto& tag : tags) {
            put16(tag[0]);
            put16(tag[1]);
            put32(1);
            // A SHORT can be written as 32 bits too: in little-endian order its value lands in the
            // first two bytes and the rest are zero.
            put32(tag[2]);
        }
        // Offset of the next directory, 110 after the first; 0 ends the chain.
        put32(d + 1 < directories ? 8 + ifdSize * (d + 1) : 0);
    }
    b.insert(b.end(), compressed.begin(), compressed.end());
    return b;
}

} // namespace

TEST(BitmapImageRep, MalformedFilesGiveErrors) {
    Ref<BitmapImageRep> rep = makePattern(kDeviceRGBColorSpace, 8, true, false, false, 16, 16);
    const std::vector<unsigned char> png = encode(*rep, BitmapFileType::png);
    const std::vector<unsigned char> jpeg = encode(*rep, BitmapFileType::jpeg);
    const std::vector<unsigned char> tiff = encode(*rep, BitmapFileType::tiff);
    std::vector<std::uint8_t> indices(16 * 16);
    // Cycles through 0, 3, 2, 1, so the indices stay within four colours.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(i * 7 % 4);
    const std::vector<unsigned char> gif = makeTestGif(16, 16, 0, 0, 16, 16, false, -1, indices);
    // Without this check the GIF cases below could pass merely because the unedited file was
    // unreadable.
    ASSERT_TRUE(BitmapImageRep::imageRepWithData(gif.data(), gif.size())) << "the GIF base case reads";

    using Edit = std::function<std::vector<unsigned char>()>;
    // Keeps the first n bytes; a larger n gives the whole file.
    auto cut = [](const std::vector<unsigned char>& b, std::size_t n) {
        return std::vector<unsigned char>(b.begin(),
                                          b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())));
    };
    struct Case {
        const char* name;
        Edit bytes;
        // Files claiming more than they could hold are refused before anything large is allocated.
        const char* reason = nullptr;
    };
    // Each edit changes its own copy, so the base files stay intact for the others. The lambdas
    // hold references to those files and run only in the loop below, while the files are still
    // alive. The 12 bytes cut from one PNG are its closing chunk: length, type and checksum, with
    // no data.
    const Case cases[] = {
        {"empty", [] { return std::vector<unsigned char>(); }},
        {"not an image", [] { return std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', '!', '!', '!'}; }},
        {"png signature only", [&] { return cut(png, 8); }},
        {"png cut in half", [&] { return cut(png, png.size() / 2); }},
        {"png without its end", [&] { return cut(png, png.size() - 12); }},
        {"png damaged pixel data",
         [&] {
             // Ten bytes on from the chunk's name is the seventh byte of its data. The chunk
             // checksum is left as it was, so it no longer matches.
             auto b = png;
             b[find(b, "IDAT") + 10] ^= 0x55;
             return b;
         }},
        {"png claims a huge width",
         [&] {
             auto b = png;
             // The header's width is at byte 16 and its height at 20. The checksum at 29 covers
             // the 17 bytes of type and data from 12, and is renewed so that the file is refused
             // for its size and not for a bad checksum.
             putBig32(b, 16, 1000000);
             putBig32(b, 29, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
             return b;
         }},
        {"png claims 11585 × 11585 and holds a few rows",
         [&] {
             auto b = png;
             // At four bytes a pixel this claims about 537 million bytes. The expected reason
             // makes sure that the refusal comes from comparing the data with the size, not from a
             // later decoding error.
             putBig32(b, 16, 11585);
             putBig32(b, 20, 11585);
             putBig32(b, 29, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
             return b;
         },
         "too short for the image size"},
        {"jpeg header only", [&] { return cut(jpeg, 20); }},
        {"jpeg cut in half", [&] { return cut(jpeg, jpeg.size() / 2); }},
        {"jpeg zero width",
         [&] {
             auto b = jpeg;
             // After the frame marker come a 2-byte length and a precision byte, so the height is
             // at 5 and 6 and the width at 7 and 8, high byte first.
             std::size_t sof = find(b, "\xFF\xC0");
             b[sof + 7] = b[sof + 8] = 0;
             return b;
         }},
        {"jpeg claims a huge size",
         [&] {
             auto b = jpeg;
             std::size_t sof = find(b, "\xFF\xC0");
             // Only the high bytes change: 16, or 0x0010, becomes 0xFD10, or 64784, on both sides.
             b[sof + 5] = b[sof + 7] = 0xFD;
             return b;
         }},
        {"tiff header only", [&] { return cut(tiff, 8); }},
        {"tiff cut in half", [&] { return cut(tiff, tiff.size() / 2); }},
        {"tiff directory beyond the end",
         [&] {
             auto b = tiff;
             // Read as little-endian, the directory offset becomes 0x0F0FF0F0, far past the end of
             // this small file.
             b[4] = b[5] = 0xF0;
             b[6] = b[7] = 0x0F;
             return b;
         }},
        {"tiff pixels beyond the end",
         [&] {
             auto b = tiff;
             // Tag 273 is the strip offset; the directory itself stays readable, so the fault
             // appears only when the pixels are fetched.
             setTiffTag(b, 273, 0x0FFFFFF0);
             return b;
         }},
        {"tiff claims a huge size",
         [&] {
             auto b = tiff;
             setTiffTag(b, 256, 30000);
             setTiffTag(b, 257, 30000);
             return b;
         }},
        {"tiff of 40 images 8192 pixels square sharing one strip of zeros",
         [] { return sharedStripTiff(40, 8192); }, "too large together"},
        {"gif of 35 bytes with an 11585 × 11585 screen around a 1 × 1 frame",
         [] {
             const char* hex = "474946383961412d412d800000000000ffffff2c00000000010001000002024401003b";
             std::vector<unsigned char> b;
             // Takes two hex digits a step, so the string must have an even length.
             for (; *hex; hex += 2)
                 b.push_back(static_cast<unsigned char>(std::stoi(std::string(hex, 2), nullptr, 16)));
             return b;
         },
         "could fill"},
        {"gif header only", [&] { return cut(gif, 13); }},
        {"gif cut in the pixels", [&] { return cut(gif, gif.size() / 2); }},
        {"gif claims a huge screen",
         [&] {
             auto b = gif;
             // The screen width is at bytes 6 and 7, low byte first, and becomes 65535.
             b[6] = b[7] = 0xFF;
             return b;
         }},
    };
    // The error is declared anew each round, so one left by an earlier case cannot satisfy the
    // check.
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes();
        Ref<const ErrorInfo> error;
        std::vector<Ref<BitmapImageRep>> reps =
            BitmapImageRep::imageRepsWithData(bytes.data(), bytes.size(), &error);
        // No partial result is accepted: a file that decodes halfway must still give an empty
        // list.
        EXPECT_TRUE(reps.empty()) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::fileRead)) << c.name;
        EXPECT_FALSE(error->description().empty()) << c.name;
        // Only some cases name a reason; for the rest, any failure with the file-read code will
        // do.
        if (c.reason) {
            EXPECT_NE(error->failureReason().find(c.reason), std::string::npos)
                << c.name << ": " << error->failureReason();
        }
    }
}

TEST(BitmapImageRep, SharesCallerMemoryAndAnswersColours) {
    // Planar grey with alpha over the caller's two planes, rows padded to 4 bytes.
    unsigned char grey[2 * 4] = {0, 0, 0, 0, 0, 255, 0, 0};
    // With rows of 4 bytes, index 5 is row 1, column 1. Column 3 of each row is padding and not
    // part of the picture.
    unsigned char alpha[2 * 4] = {0, 0, 0, 0, 0, 128, 0, 0};
    unsigned char* planes[2] = {grey, alpha};
    // Passed as straight alpha, so white reads as 255 / 255 = 1 and is not divided by the alpha of
    // 128. The arrays must outlive the rep's use of them, as it reads and writes them directly.
    Ref<BitmapImageRep> rep =
        BitmapImageRep::createOverBuffer(planes, 3, 2, 8, 2, true, true, kDeviceWhiteColorSpace, 4, false);
    ASSERT_TRUE(rep);
    Ref<const Color> color = rep->colorAt(1, 1);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->colorSpaceName(), kDeviceWhiteColorSpace);
    EXPECT_NEAR(color->whiteComponent(), 1, 1e-9);
    EXPECT_NEAR(color->alphaComponent(), 128 / 255.0, 1e-9);
    // Column 3 exists in memory as padding, so the bound has to be the width of 3 and not the row
    // length.
    EXPECT_FALSE(rep->colorAt(3, 0)) << "outside";
    const unsigned samples[2] = {77, 200};
    rep->setPixel(samples, 2, 0);
    EXPECT_EQ(grey[2], 77) << "writes reach the caller's memory";
    EXPECT_EQ(alpha[2], 200);

    // Apart from the null plane the layout is valid: 3 pixels × 4 samples fill exactly 12 bytes a
    // row. The missing memory is thus the only cause for refusal.
    unsigned char* none[1] = {nullptr};
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(BitmapImageRep::createOverBuffer(none, 3, 2, 8, 4, true, false, kDeviceRGBColorSpace, 12,
                                                  true, &error));
    EXPECT_TRUE(error);
}
