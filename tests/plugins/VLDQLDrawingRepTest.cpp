/*
 * Checks the class behind the previews of drawing files: which files it accepts, the thumbnail it
 * picks, the information texts, and the canvas that joins image and text column. The tests build a
 * dictionary, save it as bytes and pass these to initWithData with a path and file facts, then
 * query the resulting object. Position is judged by sampling single pixels of the red and white
 * fixture picture.
 */
#include "plugins/preview/VLDQLDrawingRep.h"

#include "PreviewFixtures.h"

#include "platform/BitmapImageRep.h"

#include <gtest/gtest.h>

using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using preview_fixtures::dict;
namespace fx = preview_fixtures;

namespace {

// The limits leave room for colour conversion and scaling. Alpha is tested too, so a pixel that
// was never painted does not pass as red.
bool isRed(const platform::BitmapImageRep& bitmap, int x, int y) {
    double rgba[4];
    bitmap.getRGBA(x, y, rgba);
    return rgba[0] > 0.9 && rgba[1] < 0.1 && rgba[2] < 0.1 && rgba[3] > 0.9;
}

bool isWhite(const platform::BitmapImageRep& bitmap, int x, int y) {
    double rgba[4];
    bitmap.getRGBA(x, y, rgba);
    return rgba[0] > 0.9 && rgba[1] > 0.9 && rgba[2] > 0.9 && rgba[3] > 0.9;
}

// The extension in the path has to match the XML form of the bytes, or the file would be refused.
// The path also supplies the name "House" that a later test expects.
Ref<VLDQLDrawingRep> repOf(const PlistValue& dictionary, VLDQLDrawingRep::FileFacts facts = {}) {
    return VLDQLDrawingRep::initWithData("/plans/House.vmdraw", fx::savedXml(dictionary), facts);
}

TEST(VLDQLDrawingRep, ThumbnailComesFromThePdfEntryElseTheBitmapFittedAndUpright) {
    const PlistData pdf = fx::redTopPdf(200, 100);
    const PlistData png = fx::redTopPng(40, 80);
    // Begins like a PDF but has no content. It isn't empty, so drawingWithPreviews still stores it
    // as the PDF entry.
    const PlistData brokenPdf = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x'};
    struct Case {
        const char* name;
        PlistData pdf, bitmap;
        int wide, high; // 0 × 0: no thumbnail
    };
    // The picture is scaled to fit a square of 128 with its proportions kept. The page of 200 by
    // 100 shrinks by 0.64 to 128 by 64, and the bitmap of 40 by 80 grows by 1.6 to 64 by 128. The
    // third row shows that the mere presence of a PDF entry decides the source: the good bitmap
    // beside it is not used as a fallback.
    const Case cases[] = {
        {"both entries: the PDF page", pdf, png, 128, 64},
        {"bitmap only", {}, png, 64, 128},
        {"a PDF that makes no image, the bitmap not consulted", brokenPdf, png, 0, 0},
        {"no entries", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDQLDrawingRep> rep = repOf(fx::drawingWithPreviews(c.pdf, c.bitmap));
        ASSERT_TRUE(rep->hasDictionary()) << c.name;
        const Ref<platform::BitmapImageRep> thumbnail = rep->thumbnailBitmap(128);
        ASSERT_EQ(thumbnail != nullptr, c.wide > 0) << c.name;
        if (!thumbnail)
            continue;
        EXPECT_EQ(thumbnail->pixelsWide(), c.wide) << c.name;
        EXPECT_EQ(thumbnail->pixelsHigh(), c.high) << c.name;
        // The band is a fifth of the height, about 12 rows of 64 or 25 of 128, so row 2 lies well
        // inside it. An image drawn upside down would fail this check and the next one.
        EXPECT_TRUE(isRed(*thumbnail, c.wide / 2, 2)) << c.name << ": the top band is at the top";
        EXPECT_TRUE(isWhite(*thumbnail, c.wide / 2, c.high - 3)) << c.name;
    }
}

TEST(VLDQLDrawingRep, FilesThatGiveNoDrawing) {
    const std::string core = "<plist version=\"1.0\"><dict/></plist>";
    // Lengthens the 36 characters of the core with line feeds, which leave the XML valid, so the
    // first two cases differ in length alone.
    auto padded = [&](std::size_t length) {
        std::string text = core;
        text.resize(length, '\n');
        return PlistData(text.begin(), text.end());
    };
    const PlistData drawing = fx::savedXml(fx::drawingWithPreviews(fx::redTopPdf(20, 20), {}));
    struct Case {
        const char* name;
        std::string path;
        PlistData bytes;
        bool read;
    };
    // The length limit lies between 100 bytes, refused, and 101, read. The extension is matched in
    // lower case and also selects the format, so XML bytes under the binary extension fail. A name
    // that merely equals the extension has none.
    const Case cases[] = {
        {"100 bytes", "a.vmdraw", padded(100), false},
        {"101 bytes", "a.vmdraw", padded(101), true},
        {"capital extension", "a.VMDRAW", drawing, false},
        {"another extension", "a.svg", drawing, false},
        {"no extension", "vmdraw", drawing, false},
        {"text form named binary", "a.vmddata", drawing, false},
        {"binary form", "a.vmddata", fx::savedBinary(fx::drawingWithPreviews({}, {})), true},
        {"cut short", "a.vmdraw", PlistData(drawing.begin(), drawing.begin() + drawing.size() / 2), false},
        {"not a dictionary", "a.vmdraw", fx::savedXml(PlistValue::array({fx::str(std::string(120, 'x'))})),
         false},
    };
    for (const Case& c : cases) {
        const Ref<VLDQLDrawingRep> rep = VLDQLDrawingRep::initWithData(c.path, c.bytes, {});
        EXPECT_EQ(rep->hasDictionary(), c.read) << c.name;
        // A refused file still gives an object, which has no dictionary but can say what went
        // wrong.
        if (!c.read) {
            EXPECT_FALSE(rep->readProblem().empty()) << c.name;
        }
    }
}

TEST(VLDQLDrawingRep, InformationTexts) {
    const PlistValue three = PlistValue::array({dict({}), dict({}), dict({})});
    const PlistValue group = dict({{"GroupGraphics", three}});
    auto layers = [](platform::PlistArray list) {
        return dict({{"VLDLayersList", PlistValue::array(std::move(list))}});
    };
    auto layerWith = [](PlistValue graphics) { return dict({{"GraphicsList", std::move(graphics)}}); };
    auto pages = [](std::int64_t across, std::int64_t down) {
        return dict({{"VLDPagesSpec", dict({{"PagesAcross", PlistValue::integer(across)},
                                            {"PagesDown", PlistValue::integer(down)}})}});
    };
    struct Case {
        PlistValue dictionary;
        std::string (VLDQLDrawingRep::*text)() const;
        std::string expected;
    };
    const Case cases[] = {
        {layers({}), &VLDQLDrawingRep::numberLayersTextString, "One Layer"},
        {layers({dict({})}), &VLDQLDrawingRep::numberLayersTextString, "One Layer"},
        {layers({dict({}), dict({})}), &VLDQLDrawingRep::numberLayersTextString, "2 Layers"},
        {dict({}), &VLDQLDrawingRep::numberLayersTextString, "??"},
        {layers({layerWith(PlistValue::array({group}))}), &VLDQLDrawingRep::numberGraphicsTextString,
         "4 Graphics"},
        {layers({layerWith(PlistValue::array())}), &VLDQLDrawingRep::numberGraphicsTextString, "0 Graphics"},
        {dict({}), &VLDQLDrawingRep::numberGraphicsTextString, "??"},
        {pages(1, 1), &VLDQLDrawingRep::pagesTextString, "Single Page Drawing"},
        {pages(2, 3), &VLDQLDrawingRep::pagesTextString, "First of 6 pages"},
        {pages(0, 2), &VLDQLDrawingRep::pagesTextString, "First of 0 pages"},
        {dict({}), &VLDQLDrawingRep::pagesTextString, "Single Page Drawing"},
        {dict({}), &VLDQLDrawingRep::titleTextString, "No Title"},
        {dict({{"VLDProperties", dict({{"TitleProperty", PlistValue::string("Loft")}})}}),
         &VLDQLDrawingRep::titleTextString, "Loft"},
    };
    // The object made by repOf is a temporary that lives until the end of the full expression,
    // long enough for the member pointer to be called on it.
    for (const Case& c : cases)
        EXPECT_EQ(((*repOf(c.dictionary)).*c.text)(), c.expected) << c.expected;

    struct SizeCase {
        std::optional<std::uint64_t> bytes;
        std::string expected;
    };
    // Bytes are divided by 1000 and the rest is cut off, not rounded: 12345 gives 12.0 and 999
    // gives 0.0. Thousands are grouped with commas.
    const SizeCase sizes[] = {{12'345, "Size: 12.0 kB"},
                              {999, "Size: 0.0 kB"},
                              {1'234'567'890, "Size: 1,234,567.0 kB"},
                              {std::nullopt, "Size: ??"}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(repOf(dict({}), {c.bytes, {}, {}})->sizeTextString(), c.expected) << c.expected;
    const Ref<VLDQLDrawingRep> undated = repOf(dict({}));
    EXPECT_EQ(undated->createTextString(), "??");
    EXPECT_EQ(undated->lastModifiedTextString(), "??");
    EXPECT_EQ(undated->fileNameString(), "House");
}

TEST(VLDQLDrawingRep, PreviewCanvasIsTheImagePlusTheColumnAndGrowsForShortImages) {
    struct Case {
        const char* name;
        PlistData pdf;
        double imageWidth, imageHeight;
        bool grows;
    };
    // The column of text needs a certain height. An image 600 high provides it and the canvas
    // keeps that height; 60 and the placeholder's 256 do not, so the canvas grows.
    const Case cases[] = {
        {"tall image", fx::redTopPdf(300, 600), 300, 600, false},
        {"short image", fx::redTopPdf(300, 60), 300, 60, true},
        {"no image: the placeholder", {}, 256, 256, true},
    };
    for (const Case& c : cases) {
        const Ref<VLDQLDrawingRep> rep = repOf(fx::drawingWithPreviews(c.pdf, {}));
        EXPECT_EQ(rep->previewSize().width, c.imageWidth + kPreviewInfoWidth) << c.name;
        // The reported size keeps the height of the image even in the cases where the bitmap drawn
        // below turns out taller.
        EXPECT_EQ(rep->previewSize().height, c.imageHeight) << c.name;
        const Ref<platform::BitmapImageRep> preview = rep->previewBitmap();
        ASSERT_TRUE(preview) << c.name;
        EXPECT_EQ(preview->pixelsWide(), c.imageWidth + kPreviewInfoWidth) << c.name;
        if (c.grows)
            EXPECT_GT(preview->pixelsHigh(), 178 + 200) << c.name << ": the icon and every line stay on it";
        else
            EXPECT_EQ(preview->pixelsHigh(), c.imageHeight) << c.name;
        // The column's panel colour, beside the image's red top band.
        double rgba[4];
        // Samples 8 pixels to the right of the image and 8 rows above the bottom, so a canvas that
        // grew must have its panel painted all the way down.
        preview->getRGBA(int(c.imageWidth) + 8, preview->pixelsHigh() - 8, rgba);
        EXPECT_NEAR(rgba[0], 229.0 / 255, 0.02) << c.name;
        EXPECT_NEAR(rgba[2], 242.0 / 255, 0.02) << c.name;
        if (!c.pdf.empty()) {
            // For the page 60 high the band is 12 rows, so red at row 4 shows that the image stays
            // at the top of a canvas that grew.
            EXPECT_TRUE(isRed(*preview, int(c.imageWidth) / 2, 4)) << c.name;
        }
    }
}

} // namespace
