/*
 * Checks the making of TIFF data from bitmaps: converting pixels to a target colour layout,
 * writing one or two images with their resolution, joining colour with a mask, deriving masks from
 * alpha, and removing a colour profile from finished data. Small bitmaps with padded rows are
 * converted or written, and the results are compared pixel by pixel or read back. To stay
 * independent of the code under test, tags are read by libtiff through a temporary file. Writers
 * report failure with empty data and an optional error object, converters with a null reference.
 */
#include "attributes/VLDTiffOutput.h"

#include "attributes/VLDImageExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"
#include "platform/Image.h"
#include "platform/ProgramOutput.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

using Bytes = std::vector<unsigned>;

// A 3 × 2 bitmap with padded rows (7 spare bytes each): every pixel holds fill, pixel (1, 1) holds
// pixel, and the padding holds 0xEE so that a reader that ignores bytesPerRow picks it up.
Ref<BitmapImageRep> paddedBitmap(std::string_view space, bool alpha, const Bytes& pixel, const Bytes& fill,
                                 bool premultiplied = false) {
    // The length of pixel decides the number of samples, so it has to suit the colour space and
    // the alpha flag passed along with it.
    const int samples = static_cast<int>(pixel.size());
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(3, 2, 8, samples, alpha, false, space, 3 * samples + 7, premultiplied);
    if (!bitmap)
        return nullptr;
    // The whole plane is filled first and the pixels are written over it. The other way round, the
    // fill would wipe out the pixels.
    std::fill(bitmap->bitmapData(), bitmap->bitmapData() + bitmap->bytesPerPlane(), 0xEE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap->setPixel((x == 1 && y == 1 ? pixel : fill).data(), x, y);
    return bitmap;
}

Bytes pixelAt(const BitmapImageRep& bitmap, int x, int y) {
    Bytes samples(static_cast<std::size_t>(bitmap.samplesPerPixel()));
    bitmap.getPixel(x, y, samples.data());
    return samples;
}

// Pixels are compared as text so that a failure shows all samples at once. A space follows each
// number, the last one too, which is why the literals compared with it end in a space.
std::string text(const Bytes& bytes) {
    std::string out;
    for (unsigned b : bytes)
        out += std::to_string(b) + " ";
    return out;
}

// What libtiff reads from each directory of TIFF data.
struct Directory {
    // TIFFGetField leaves its output untouched when a tag is absent, so the zeros here mean that
    // the file does not have the tag. An extraCount of 0 therefore stands for a file without
    // alpha.
    std::uint16_t photometric = 0, samples = 0, bits = 0, extraCount = 0, extraType = 0, unit = 0, inkSet = 0;
    float xDpi = 0, yDpi = 0;
    std::uint32_t wide = 0, high = 0;
    bool hasProfile = false;
    std::string cameraModel;
};

// The stream closes when the function returns, so the data is complete before the caller opens the
// path. Removing the file is left to the caller.
std::string writeTemp(const std::vector<unsigned char>& bytes, const char* name) {
    const std::string path = uniqueTempPath(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Directory> directories(const std::vector<unsigned char>& bytes) {
    const std::string path = writeTemp(bytes, "velonmar-tiff-output.tif");
    std::vector<Directory> found;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    // Data that libtiff cannot open yields an empty list, so callers check the number of
    // directories before they index into it.
    if (!tif)
        return found;
    // TIFFOpen has already read the first directory, so the fields are fetched before moving on,
    // and the loop ends when there is no next directory.
    do {
        Directory d;
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &d.photometric);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &d.samples);
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &d.bits);
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &d.wide);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &d.high);
        // The array belongs to libtiff and may be replaced when the next directory is read, so the
        // first type is copied out at once. The camera model below is copied into a string for the
        // same reason.
        std::uint16_t* types = nullptr;
        if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &d.extraCount, &types) && d.extraCount > 0)
            d.extraType = types[0];
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &d.xDpi);
        TIFFGetField(tif, TIFFTAG_YRESOLUTION, &d.yDpi);
        TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &d.unit);
        TIFFGetField(tif, TIFFTAG_INKSET, &d.inkSet);
        std::uint32_t profileLength = 0;
        void* profile = nullptr;
        // Just the presence of the profile matters; the two variables are there because libtiff
        // insists on returning a length and a pointer for this tag.
        d.hasProfile = TIFFGetField(tif, TIFFTAG_ICCPROFILE, &profileLength, &profile) != 0;
        char* model = nullptr;
        if (TIFFGetField(tif, TIFFTAG_UNIQUECAMERAMODEL, &model) && model)
            d.cameraModel = model;
        found.push_back(d);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    std::remove(path.c_str());
    return found;
}

} // namespace

// Targets without alpha must decide what a nearly transparent pixel becomes, and the limit depends
// on the conversion: RGBA to RGB turns white at alpha 9 and keeps the colour at 10, while RGBA to
// gray turns white at 24 and uses the colour at 25. For CMYK the counterpart of white is no ink at
// all.
TEST(VLDTiffOutput, ConvertersFollowTheInkRulesAndAlphaThresholds) {
    using T = VLDTiffTarget;
    const std::string_view rgb = platform::kDeviceRGBColorSpace, cmyk = platform::kDeviceCMYKColorSpace,
                           gray = platform::kCalibratedWhiteColorSpace;
    struct Case {
        const char* name;
        std::string_view space;
        bool alpha;
        Bytes pixel;
        T target;
        Bytes expected;
    };
    // Ink and black are added and taken from 255: cyan 200 with black 100 passes 255, so red is 0,
    // and green and blue are 255 − 100 = 155. The other way, black is 255 minus the largest
    // component: 10, 20, 30 give 225, and the inks are what is left, 20, 10 and 0. Gray 128 comes
    // out as 127, whereas black and white stay exact.
    const Case cases[] = {
        {"RGBA alpha 9 becomes white RGB", rgb, true, {10, 20, 30, 9}, T::rgb, {255, 255, 255}},
        {"RGBA alpha 10 keeps its colour", rgb, true, {10, 20, 30, 10}, T::rgb, {10, 20, 30}},
        {"RGBA alpha 24 becomes white gray", rgb, true, {100, 150, 200, 24}, T::gray, {255}},
        {"RGBA alpha 25 gives the luminance", rgb, true, {100, 150, 200, 25}, T::gray, {140}},
        {"CMYK to RGB", cmyk, false, {200, 0, 0, 100}, T::rgb, {0, 155, 155}},
        {"CMYK full black to RGB", cmyk, false, {0, 0, 0, 255}, T::rgb, {0, 0, 0}},
        {"CMYK to RGBA", cmyk, false, {0, 0, 0, 55}, T::rgba, {200, 200, 200, 255}},
        {"CMYKA to RGBA copies alpha", cmyk, true, {0, 0, 0, 55, 77}, T::rgba, {200, 200, 200, 77}},
        {"CMYKA alpha 24 becomes white RGB", cmyk, true, {9, 9, 9, 9, 24}, T::rgb, {255, 255, 255}},
        {"red to CMYK", rgb, false, {255, 0, 0}, T::cmyk, {0, 255, 255, 0}},
        {"dark RGB to CMYK", rgb, false, {10, 20, 30}, T::cmyk, {20, 10, 0, 225}},
        {"RGBA alpha 24 becomes no ink", rgb, true, {10, 20, 30, 24}, T::cmyk, {0, 0, 0, 0}},
        {"RGB to CMYKA", rgb, false, {10, 20, 30}, T::cmykAlpha, {20, 10, 0, 225, 255}},
        {"CMYKA alpha 24 to CMYK is no ink", cmyk, true, {1, 2, 3, 4, 24}, T::cmyk, {0, 0, 0, 0}},
        {"CMYK to CMYKA", cmyk, false, {1, 2, 3, 4}, T::cmykAlpha, {1, 2, 3, 4, 255}},
        {"mid gray from RGB", rgb, false, {128, 128, 128}, T::gray, {127}},
        {"white from RGB", rgb, false, {255, 255, 255}, T::gray, {255}},
        {"black from RGB", rgb, false, {0, 0, 0}, T::gray, {0}},
        {"gray from CMYK", cmyk, false, {0, 0, 0, 55}, T::gray, {200}},
        {"gray to CMYK", gray, false, {200}, T::cmyk, {0, 0, 0, 55}},
        {"gray to RGB", gray, false, {90}, T::rgb, {90, 90, 90}},
        {"gray alpha 24 to RGB is white", gray, true, {90, 24}, T::rgb, {255, 255, 255}},
        {"gray alpha 24 to CMYK is no ink", gray, true, {90, 24}, T::cmyk, {0, 0, 0, 0}},
        {"gray with alpha to CMYKA", gray, true, {200, 66}, T::cmykAlpha, {0, 0, 0, 55, 66}},
        {"gray to gray with alpha is opaque", gray, false, {12}, T::grayAlpha, {12, 255}},
        {"gray alpha 24 to gray is white", gray, true, {12, 24}, T::gray, {255}},
    };
    for (const Case& c : cases) {
        // The surrounding pixels get a colour that differs from the tested one and, where there is
        // alpha, full coverage, so they escape the transparency rule and the neighbour check below
        // can tell them apart.
        Bytes fill(c.pixel.size(), 2);
        if (c.alpha)
            fill.back() = 255;
        const Ref<BitmapImageRep> source = paddedBitmap(c.space, c.alpha, c.pixel, fill);
        ASSERT_TRUE(source) << c.name;
        const Ref<BitmapImageRep> converted = bitmapRepInTiffTarget(source, c.target);
        ASSERT_TRUE(converted) << c.name;
        // When the layout changes, the converter has to make a new bitmap and leave its source
        // alone.
        EXPECT_NE(converted.get(), source.get()) << c.name;
        // The size is the pixels', not the padded rows'.
        EXPECT_EQ(converted->pixelsWide(), 3) << c.name;
        EXPECT_EQ(converted->pixelsHigh(), 2) << c.name;
        EXPECT_EQ(converted->bitsPerSample(), 8) << c.name;
        EXPECT_FALSE(converted->isAlphaPremultiplied() && converted->hasAlpha()) << c.name;
        EXPECT_EQ(text(pixelAt(*converted, 1, 1)), text(c.expected)) << c.name;
        // Reading rows at the wrong width would smear one pixel or the padding over its
        // neighbours, which this comparison brings out.
        EXPECT_NE(pixelAt(*converted, 2, 1), pixelAt(*converted, 1, 1)) << c.name << ": neighbour kept apart";
    }
}

TEST(VLDTiffOutput, ConvertedLayoutsAndUnchangedSources) {
    const Ref<BitmapImageRep> rgba =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {1, 2, 3, 4}, {0, 0, 0, 0});
    // A bitmap already in the target layout is handed back as the same object, so a caller who
    // changes the result may be changing the source.
    EXPECT_EQ(bitmapRepInTiffTarget(rgba, VLDTiffTarget::rgba).get(), rgba.get());
    EXPECT_EQ(bitmapRepInTiffTarget(rgba, VLDTiffTarget::source).get(), rgba.get());
    // A value outside the enumeration and a missing bitmap both give null.
    EXPECT_FALSE(bitmapRepInTiffTarget(rgba, static_cast<VLDTiffTarget>(7)));
    EXPECT_FALSE(bitmapRepInTiffTarget(nullptr, VLDTiffTarget::rgb));

    const Ref<BitmapImageRep> opaque = bitmapRepInTiffTarget(rgba, VLDTiffTarget::rgb);
    EXPECT_EQ(opaque->bytesPerRow(), 4 * 3) << "opaque RGB rows keep a spare byte per pixel";
    // The colour space is set by the target, not taken from the source: a device RGB bitmap
    // becomes calibrated RGB here, while the gray target below is device white.
    EXPECT_EQ(opaque->colorSpaceName(), platform::kCalibratedRGBColorSpace);
    const Ref<BitmapImageRep> grey = paddedBitmap(platform::kCalibratedWhiteColorSpace, false, {7}, {0});
    const Ref<BitmapImageRep> cmyk = bitmapRepInTiffTarget(grey, VLDTiffTarget::cmyk);
    // As with RGB, each opaque pixel takes one byte more than its samples need: 5 × 3 = 15 bytes
    // for four inks. Code that walks these rows must step by the real pixel size.
    EXPECT_EQ(cmyk->bytesPerRow(), 5 * 3);
    EXPECT_EQ(cmyk->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    EXPECT_EQ(bitmapRepInTiffTarget(rgba, VLDTiffTarget::gray)->colorSpaceName(),
              platform::kDeviceWhiteColorSpace);

    // Premultiplied and 16-bit sources are read as the colours they stand for.
    const Ref<BitmapImageRep> premultiplied =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {64, 0, 0, 128}, {0, 0, 0, 255}, true);
    // The stored 64 at alpha 128 stands for 64 × 255 / 128 = 127.5, which is rounded to 128. Using
    // the stored sample directly would make the red half as bright.
    EXPECT_EQ(text(pixelAt(*bitmapRepInTiffTarget(premultiplied, VLDTiffTarget::rgb), 1, 1)), "128 0 0 ");
    Ref<BitmapImageRep> deep =
        BitmapImageRep::create(2, 1, 16, 3, false, false, platform::kDeviceRGBColorSpace);
    const unsigned red[3] = {65535, 0, 0};
    deep->setPixel(red, 1, 0);
    // 65535 is first brought down to 255, and pure red then needs full magenta and yellow with no
    // black.
    EXPECT_EQ(text(pixelAt(*bitmapRepInTiffTarget(deep, VLDTiffTarget::cmyk), 1, 0)), "0 255 255 0 ");
}

TEST(VLDTiffOutput, FilesCarryTheTargetsPhotometricSamplesAlphaAndResolution) {
    const Ref<BitmapImageRep> source =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {10, 20, 30, 200}, {255, 0, 0, 255});
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(source);
    struct Case {
        VLDTiffTarget target;
        std::uint16_t photometric, samples;
        bool alpha;
    };
    const Case cases[] = {
        {VLDTiffTarget::source, PHOTOMETRIC_RGB, 4, true},
        {VLDTiffTarget::rgb, PHOTOMETRIC_RGB, 3, false},
        {VLDTiffTarget::rgba, PHOTOMETRIC_RGB, 4, true},
        {VLDTiffTarget::cmyk, PHOTOMETRIC_SEPARATED, 4, false},
        {VLDTiffTarget::cmykAlpha, PHOTOMETRIC_SEPARATED, 5, true},
        {VLDTiffTarget::gray, PHOTOMETRIC_MINISBLACK, 1, false},
        {VLDTiffTarget::grayAlpha, PHOTOMETRIC_MINISBLACK, 2, true},
    };
    for (const Case& c : cases) {
        const int code = static_cast<int>(c.target);
        const std::vector<unsigned char> tiff =
            tiffDataInColorSpace(*image, nullptr, c.target, true, 2.0, 1.0);
        const std::vector<Directory> dirs = directories(tiff);
        ASSERT_EQ(dirs.size(), 1u) << "target " << code;
        const Directory& d = dirs[0];
        EXPECT_EQ(d.photometric, c.photometric) << "target " << code;
        EXPECT_EQ(d.samples, c.samples) << "target " << code;
        EXPECT_EQ(d.bits, 8) << "target " << code;
        EXPECT_EQ(d.wide, 3u) << "target " << code;
        // Alpha has to be declared as an extra sample. Otherwise a reader would have to guess what
        // the fourth or fifth sample means.
        EXPECT_EQ(d.extraCount, c.alpha ? 1 : 0) << "target " << code;
        if (c.alpha) {
            // Unassociated alpha tells readers that the colours are not multiplied by the
            // coverage, which matches the converters, whose results with alpha are not
            // premultiplied.
            EXPECT_EQ(d.extraType, EXTRASAMPLE_UNASSALPHA) << "target " << code;
        }
        EXPECT_EQ(d.unit, RESUNIT_INCH) << "target " << code;
        // A scale of 1 means 72 dots per inch, so 2.0 gives 144. The last argument, 1.0, belongs
        // to the second image, and there is none here.
        EXPECT_FLOAT_EQ(d.xDpi, 144) << "target " << code;
        EXPECT_FLOAT_EQ(d.yDpi, 144) << "target " << code;
        if (c.photometric == PHOTOMETRIC_SEPARATED) {
            // TIFFGetField does not fill in defaults, so this passes only if the ink set was
            // really written to the file.
            EXPECT_EQ(d.inkSet, INKSET_CMYK) << "target " << code;
        }
        // The pixels read back as written.
        const Ref<BitmapImageRep> back = BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
        ASSERT_TRUE(back) << "target " << code;
        // The expected pixel comes from the converter, whose values the tests above check one by
        // one; this step checks that writing and decoding change nothing.
        EXPECT_EQ(text(pixelAt(*back, 1, 1)), text(pixelAt(*bitmapRepInTiffTarget(source, c.target), 1, 1)))
            << "target " << code;
    }

    Ref<const platform::ErrorInfo> error;
    EXPECT_TRUE(
        tiffDataInColorSpace(*image, nullptr, static_cast<VLDTiffTarget>(9), false, 1, 1, &error).empty());
    // The error parameter may be left out, as the next call does; the empty data alone then
    // signals the failure. An image without any bitmap fails in the same way as an unknown target.
    EXPECT_TRUE(error);
    EXPECT_TRUE(tiffDataInColorSpace(platform::Image(), nullptr, VLDTiffTarget::rgb, false, 1, 1).empty());
}

// Has a separate program read the five-sample layout. The source is opaque RGB, so the alpha
// sample has to be added by the conversion.
TEST(VLDTiffOutput, TiffInfoReadsTheCMYKWithAlphaFile) {
    const Ref<BitmapImageRep> source =
        paddedBitmap(platform::kDeviceRGBColorSpace, false, {1, 2, 3}, {4, 5, 6});
    const std::vector<unsigned char> tiff =
        tiffDataInColorSpace(*platform::Image::imageWithBitmapImageRep(source), nullptr,
                             VLDTiffTarget::cmykAlpha, false, 2.0, 1.0);
    const std::string path = writeTemp(tiff, "velonmar-tiffinfo.tif");
    int exitCode = -1;
    const std::string output = runProgram({"tiffinfo", path}, &exitCode);
    // The file is removed before the exit code is looked at, because the skip below returns from
    // the test.
    std::remove(path.c_str());
    // 127 is the customary exit code for a command that was not found, so a machine without the
    // tool skips the test instead of failing it.
    if (exitCode == 127)
        GTEST_SKIP() << "tiffinfo is not installed";
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("Photometric Interpretation: separated"), std::string::npos) << output;
    EXPECT_NE(output.find("Samples/Pixel: 5"), std::string::npos) << output;
    EXPECT_NE(output.find("unassoc-alpha"), std::string::npos) << output;
    EXPECT_NE(output.find("Resolution: 144, 144 pixels/inch"), std::string::npos) << output;
}

TEST(VLDTiffOutput, ASecondImageIsASecondDirectoryWithItsOwnResolution) {
    const Ref<platform::Image> first = platform::Image::imageWithBitmapImageRep(
        paddedBitmap(platform::kDeviceRGBColorSpace, false, {1, 2, 3}, {4, 5, 6}));
    // Size and layout both differ from the first image, so settings carried over from the first
    // directory would show up in the second.
    Ref<BitmapImageRep> greyBitmap =
        BitmapImageRep::create(5, 4, 8, 1, false, false, platform::kCalibratedWhiteColorSpace);
    const Ref<platform::Image> second = platform::Image::imageWithBitmapImageRep(greyBitmap);
    const std::vector<Directory> dirs =
        directories(tiffDataInColorSpace(*first, second.get(), VLDTiffTarget::cmyk, false, 1.0, 3.0));
    ASSERT_EQ(dirs.size(), 2u);
    // Each directory takes its own scale: 1 × 72 = 72 for the first and 3 × 72 = 216 for the
    // second.
    EXPECT_FLOAT_EQ(dirs[0].xDpi, 72);
    EXPECT_EQ(dirs[1].wide, 5u);
    EXPECT_EQ(dirs[1].photometric, PHOTOMETRIC_SEPARATED)
        << "the second image is converted by its own layout";
    EXPECT_EQ(dirs[1].samples, 4);
    EXPECT_FLOAT_EQ(dirs[1].xDpi, 216);
    EXPECT_FLOAT_EQ(dirs[1].yDpi, 216);
}

TEST(VLDTiffOutput, BitmapsAreWrittenOnlyInTheirOwnModel) {
    // The pixel at (1, 1) is fully transparent and the rest opaque, which the flattening check
    // further down relies on.
    const Ref<BitmapImageRep> rgba =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {10, 20, 30, 0}, {10, 20, 30, 255});
    const Ref<BitmapImageRep> rgb = paddedBitmap(platform::kDeviceRGBColorSpace, false, {1, 2, 3}, {1, 2, 3});
    const auto genericRGB = platform::ColorSpace::genericRGB();
    struct Case {
        const char* name;
        const BitmapImageRep* bitmap;
        const BitmapImageRep* second;
        platform::ColorSpace space;
        bool alpha;
        double scale, secondScale;
    };
    // These calls are refused outright, with no attempt to convert. The bitmap's model has to
    // match the colour space, and the alpha flag applies to both bitmaps, so a second one without
    // alpha fails the call even if the first is fine. NaN needs attention of its own: it compares
    // false with everything, so a test for scale <= 0 would let it through.
    const Case refused[] = {
        {"no bitmap", nullptr, nullptr, genericRGB, true, 1, 1},
        {"another model", rgba.get(), nullptr, platform::ColorSpace::genericCMYK(), true, 1, 1},
        {"alpha the bitmap lacks", rgb.get(), nullptr, genericRGB, true, 1, 1},
        {"second without alpha", rgba.get(), rgb.get(), genericRGB, true, 1, 1},
        {"zero scale", rgb.get(), nullptr, genericRGB, false, 0, 1},
        {"no number", rgb.get(), nullptr, genericRGB, false, std::nan(""), 1},
        {"negative second scale", rgb.get(), rgb.get(), genericRGB, false, 1, -2},
    };
    for (const Case& c : refused) {
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(tiffDataFromBitmapReps(c.bitmap, c.second, c.space, false, c.alpha, c.scale,
                                           c.secondScale, &error)
                        .empty())
            << c.name;
        EXPECT_TRUE(error) << c.name;
    }

    // Without alpha the pixels lie on white paper.
    const std::vector<unsigned char> flat =
        tiffDataFromBitmapReps(rgba.get(), nullptr, genericRGB, false, false, 1, 1);
    const Ref<BitmapImageRep> back = BitmapImageRep::imageRepWithData(flat.data(), flat.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samplesPerPixel(), 3);
    // The transparent pixel turns white although its stored colour is 10, 20, 30; the opaque pixel
    // with the same colour keeps it.
    EXPECT_EQ(text(pixelAt(*back, 1, 1)), "255 255 255 ");
    EXPECT_EQ(text(pixelAt(*back, 0, 0)), "10 20 30 ");
    const std::vector<unsigned char> single =
        cgTiffDataWithBitmapImageRep(*rgba, genericRGB, 0.5, true, true);
    ASSERT_EQ(directories(single).size(), 1u);
    // Scales below 1 are allowed as well: 0.5 × 72 = 36.
    EXPECT_FLOAT_EQ(directories(single)[0].xDpi, 36);
}

// The colour bitmap holds ink already thinned by coverage, so joining divides it by alpha to get
// the full ink back: 64 × 255 / 128 = 127.5 gives 127, and 10 gives 19, both rounded down. Results
// above 255 are cut to 255. At alpha 0 nothing can be divided, and all samples become 0.
TEST(VLDTiffOutput, ColourJoinedWithAMaskIsInkDividedByCoverage) {
    struct Case {
        const char* name;
        std::string_view space;
        Bytes colour;
        unsigned alpha;
        Bytes expected;
    };
    // Gray is turned into ink first: 255 − 177 = 78, then 78 × 255 / 128 gives 155, and 255 − 155
    // = 100. Gray 64 is an ink of 191, which divides to more than full and ends as black, 0. An
    // uncovered gray pixel is stored as 0 too, so its colour is black and it is the zero alpha
    // that hides it.
    const Case cases[] = {
        {"half-covered ink", platform::kDeviceCMYKColorSpace, {64, 0, 10, 128}, 128, {127, 0, 19, 255, 128}},
        {"ink beyond full is full",
         platform::kDeviceCMYKColorSpace,
         {200, 0, 0, 0},
         128,
         {255, 0, 0, 0, 128}},
        {"uncovered", platform::kDeviceCMYKColorSpace, {64, 1, 2, 3}, 0, {0, 0, 0, 0, 0}},
        {"covered", platform::kDeviceCMYKColorSpace, {64, 1, 2, 3}, 255, {64, 1, 2, 3, 255}},
        // Gray 100 half over white paper reads 177; its ink (78) divided back gives 100 again.
        {"half-covered gray", platform::kCalibratedWhiteColorSpace, {177}, 128, {100, 128}},
        {"gray darker than black is black", platform::kCalibratedWhiteColorSpace, {64}, 128, {0, 128}},
        {"uncovered gray", platform::kCalibratedWhiteColorSpace, {64}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const Ref<BitmapImageRep> colour = paddedBitmap(c.space, false, c.colour, Bytes(c.colour.size(), 9));
        // The mask contributes its alpha and nothing else. Its other pixels are opaque, so the
        // check at (0, 0) shows that coverage is taken from the matching place.
        const Ref<BitmapImageRep> mask =
            paddedBitmap(platform::kDeviceRGBColorSpace, true, {0, 0, 0, c.alpha}, {0, 0, 0, 255});
        const Ref<BitmapImageRep> joined = c.space == platform::kDeviceCMYKColorSpace
                                               ? cmykAlphaRepFromCmykAndMask(*colour, *mask)
                                               : grayAlphaRepFromGrayAndMask(*colour, *mask);
        ASSERT_TRUE(joined) << c.name;
        EXPECT_EQ(text(pixelAt(*joined, 1, 1)), text(c.expected)) << c.name;
        EXPECT_EQ(pixelAt(*joined, 0, 0).back(), 255u) << c.name;
    }
    // The joined bitmap is calibrated white, unlike the result of the gray target above, which is
    // device white.
    EXPECT_EQ(grayAlphaRepFromGrayAndMask(
                  *paddedBitmap(platform::kCalibratedWhiteColorSpace, false, {1}, {1}),
                  *paddedBitmap(platform::kDeviceRGBColorSpace, true, {0, 0, 0, 1}, {0, 0, 0, 1}))
                  ->colorSpaceName(),
              platform::kCalibratedWhiteColorSpace);

    const Ref<BitmapImageRep> cmyk =
        paddedBitmap(platform::kDeviceCMYKColorSpace, false, {1, 2, 3, 4}, {0, 0, 0, 0});
    const Ref<BitmapImageRep> rgba =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {1, 2, 3, 4}, {0, 0, 0, 0});
    const Ref<BitmapImageRep> small =
        BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    // Both bitmaps must have the same size, since they are combined pixel by pixel. Wrong layouts
    // are refused with null and are not converted first.
    EXPECT_FALSE(cmykAlphaRepFromCmykAndMask(*cmyk, *small)) << "sizes differ";
    EXPECT_FALSE(cmykAlphaRepFromCmykAndMask(*rgba, *rgba)) << "colour is not CMYK";
    EXPECT_FALSE(cmykAlphaRepFromCmykAndMask(*cmyk, *cmyk)) << "mask is not RGBA";
    EXPECT_FALSE(grayAlphaRepFromGrayAndMask(*cmyk, *rgba)) << "colour is not gray";
}

// Masks know two states: alpha 0 is uncovered, and any other value, even 1, counts as fully
// covered. The black mask keeps its gray at 0 and carries the state in its alpha, while the
// transparency mask is a single sample, 255 where nothing covers the pixel, and swaps both values
// when inverted.
TEST(VLDTiffOutput, MasksFromAlpha) {
    struct Case {
        unsigned alpha;
        Bytes black, transparency, inverted;
    };
    const Case cases[] = {
        {0, {0, 0}, {255}, {0}},
        {1, {0, 255}, {0}, {255}},
        {255, {0, 255}, {0}, {255}},
    };
    for (const Case& c : cases) {
        const Ref<BitmapImageRep> rgba =
            paddedBitmap(platform::kDeviceRGBColorSpace, true, {9, 9, 9, c.alpha}, {9, 9, 9, 128});
        const Ref<BitmapImageRep> black = blackMaskRepFromAlpha(*rgba);
        const Ref<BitmapImageRep> plain = transparencyMaskRepFromAlpha(*rgba, false);
        const Ref<BitmapImageRep> inverted = transparencyMaskRepFromAlpha(*rgba, true);
        ASSERT_TRUE(black && plain && inverted) << "alpha " << c.alpha;
        EXPECT_EQ(text(pixelAt(*black, 1, 1)), text(c.black)) << "alpha " << c.alpha;
        EXPECT_EQ(text(pixelAt(*plain, 1, 1)), text(c.transparency)) << "alpha " << c.alpha;
        EXPECT_EQ(text(pixelAt(*inverted, 1, 1)), text(c.inverted)) << "alpha " << c.alpha;
        EXPECT_EQ(pixelAt(*plain, 2, 1)[0], 0u) << "a covered neighbour";
        EXPECT_EQ(black->colorSpaceName(), platform::kCalibratedWhiteColorSpace);
        EXPECT_EQ(plain->samplesPerPixel(), 1);
    }
    const Ref<BitmapImageRep> rgb = paddedBitmap(platform::kDeviceRGBColorSpace, false, {1, 2, 3}, {1, 2, 3});
    // Without alpha there is nothing to derive a mask from, so the result is null, not a fully
    // covered mask.
    EXPECT_FALSE(blackMaskRepFromAlpha(*rgb));
    EXPECT_FALSE(transparencyMaskRepFromAlpha(*rgb, false));

    // The masks are written as the export writes them: gray, with and without alpha.
    const Ref<BitmapImageRep> rgba =
        paddedBitmap(platform::kDeviceRGBColorSpace, true, {0, 0, 0, 0}, {0, 0, 0, 9});
    // The temporary reference returned by the mask function lives until the end of the full
    // expression, so the raw pointer taken from it stays valid during the call.
    const std::vector<Directory> black = directories(tiffDataFromBitmapReps(
        blackMaskRepFromAlpha(*rgba).get(), nullptr, platform::ColorSpace::genericGray(), false, true, 1, 1));
    ASSERT_EQ(black.size(), 1u);
    // The alpha flag passed to the writer has to suit the mask: the black mask has gray and alpha
    // and so two samples, the transparency mask just its gray, which leaves no extra sample.
    EXPECT_EQ(black[0].samples, 2);
    EXPECT_EQ(black[0].extraType, EXTRASAMPLE_UNASSALPHA);
    const std::vector<Directory> plain =
        directories(tiffDataFromBitmapReps(transparencyMaskRepFromAlpha(*rgba, false).get(), nullptr,
                                           platform::ColorSpace::genericGray(), false, false, 1, 1));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].photometric, PHOTOMETRIC_MINISBLACK);
    EXPECT_EQ(plain[0].extraCount, 0);
}

namespace {

// Two 1 × 1 gray directories with a colour profile between the entries before and after it, written by
// libtiff in the given byte order ("b" or "l").
std::vector<unsigned char> tiffWithProfile(const char* order) {
    const std::string path = uniqueTempPath("profile.tif");
    // In a libtiff mode string "b" and "l" choose big-endian and little-endian order. The "b" does
    // not mean binary here, as it would for fopen.
    TIFF* tif = TIFFOpen(path.c_str(), (std::string("w") + order).c_str());
    static const unsigned char profile[40] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int page = 0; page < 2; ++page) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 1u);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // The length goes through a variable argument list, where nothing converts it, so the cast
        // to 32 bits has to be written out; a size_t could be read wrongly.
        TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(sizeof profile), profile);
        // Directory entries are sorted by tag, and this tag is higher than the profile's. It
        // therefore follows the profile and has to move up when the profile is taken out.
        TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, "kept");
        // The pages hold 100 and 101, so a decoded pixel tells which page it came from.
        unsigned char pixel = static_cast<unsigned char>(100 + page);
        TIFFWriteScanline(tif, &pixel, 0, 0);
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    std::vector<unsigned char> bytes = readFile(path);
    std::remove(path.c_str());
    return bytes;
}

} // namespace

TEST(VLDTiffOutput, StrippingTheProfileKeepsEveryOtherEntryInBothByteOrders) {
    for (const char* order : {"b", "l"}) {
        std::vector<unsigned char> tiff = tiffWithProfile(order);
        ASSERT_EQ(directories(tiff).size(), 2u) << order;
        // Makes sure the profile is there before it is stripped, and on the second page, so that a
        // function stopping after the first directory would be noticed.
        ASSERT_TRUE(directories(tiff)[1].hasProfile) << order;
        const std::size_t length = tiff.size();
        stripIccProfileFromTiff(tiff);
        // TIFF refers to its data by absolute offsets. Keeping the length lets the strips and the
        // second directory stay where those offsets point.
        EXPECT_EQ(tiff.size(), length) << order;
        const std::vector<Directory> dirs = directories(tiff);
        ASSERT_EQ(dirs.size(), 2u) << order;
        for (const Directory& d : dirs) {
            EXPECT_FALSE(d.hasProfile) << order;
            EXPECT_EQ(d.cameraModel, "kept") << order << ": entries after the profile stay";
        }
        // Decoding the pixels as well shows that the offsets still lead to the image data, which
        // reading tags would not reveal.
        const std::vector<Ref<BitmapImageRep>> reps =
            BitmapImageRep::imageRepsWithData(tiff.data(), tiff.size());
        ASSERT_EQ(reps.size(), 2u) << order;
        EXPECT_EQ(pixelAt(*reps[1], 0, 0)[0], 101u) << order;
    }
}

TEST(VLDTiffOutput, StrippingLeavesMalformedDataAlone) {
    // The directory starts at byte 8 with a count of 1. Bytes 10 to 21 are the profile's entry,
    // tag 0x8773 in little-endian order, and bytes 22 to 25 hold the next offset, 8, which points
    // back to the same directory.
    const std::vector<unsigned char> looped = {'I', 'I', 42, 0, 8, 0, 0, 0,
                                               // one entry, the profile, then a next offset back to itself
                                               1, 0, 0x73, 0x87, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool changes;
    };
    // Offsets and counts in the data may point outside it, so each has to be checked against the
    // size before it is followed: the fourth case names a directory at 200 in eight bytes, the
    // fifth announces nine entries and ends soon after. BigTIFF has the version 43 and a different
    // layout, so it is left alone. The last case would keep a walk along the next offsets going
    // for ever unless it is stopped.
    const Case cases[] = {
        {"empty", {}, false},
        {"header only", {'M', 'M', 0, 42}, false},
        {"not TIFF", {'P', 'K', 3, 4, 8, 0, 0, 0, 0, 0}, false},
        {"directory past the end", {'M', 'M', 0, 42, 0, 0, 0, 200}, false},
        {"entries past the end", {'I', 'I', 42, 0, 8, 0, 0, 0, 9, 0, 1, 2, 3}, false},
        {"BigTIFF", {'I', 'I', 43, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"directory chain looping onto itself", looped, true},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        stripIccProfileFromTiff(bytes);
        EXPECT_EQ(bytes.size(), c.bytes.size()) << c.name;
        EXPECT_EQ(bytes != c.bytes, c.changes) << c.name;
    }
    std::vector<unsigned char> bytes = looped;
    stripIccProfileFromTiff(bytes);
    // The count drops from 1 to 0, and the next offset moves from byte 22 to byte 10, directly
    // behind the count, where a reader expects it in an empty directory.
    EXPECT_EQ(bytes[8], 0) << "the profile entry is gone";
    EXPECT_EQ(bytes[10], 8) << "the next offset follows the count";
}
