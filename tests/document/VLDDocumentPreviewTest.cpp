/*
 * Checks the previews and thumbnails a drawing produces for Quick Look. The fixture builds a
 * one-page drawing with its own properties; the tests set content, format and page size there, ask
 * for the data, and decode images to measure them or read the extension and key handed back.
 * Output strings are filled beforehand where a refusal must leave them alone. The last tests check
 * that making a preview or saving a package leaves no lasting mark on the drawing.
 */
#include "document/OutputFakes.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDProperties.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/FileWrapper.h"
#include "platform/PngCodec.h"
#include "platform/TiffCodec.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::makeRect;
using platform::PlistData;
using platform::Ref;

namespace {

// A filled path with a stroked outline that zig-zags over the page: enough of them make a PDF larger
// than its JPEG.
Ref<VLDBezier> zigZag(double y, int seed) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({20, y});
    // The x steps are 9.5 wide and end at 580.5. The height offset is a remainder of 13 times 1.7,
    // so it lies between 0 and 20.4; for i = 1 and seed 1 it is 8 * 1.7 = 13.6. Since 7 and 13
    // share no factor, thirteen steps pass before the pattern repeats.
    for (int i = 1; i < 60; ++i)
        path->lineTo({20 + i * 9.5, y + ((i * 7 + seed) % 13) * 1.7});
    path->closePath();
    bezier->setBezPath(path);
    return bezier;
}

class PreviewTest : public ::testing::Test {
protected:
    // The properties must be set here, because the accessor below dereferences them without a
    // check.
    void SetUp() override {
        document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive)});
        document->setDocProperties(platform::make<VLDProperties>());
        setPagesOfDocument(*document, 300, 200, 1, 1, 20);
    }

    VLDProperties& properties() { return *document->docProperties(); }

    // Declared before the document, so the hooks are built first and destroyed after it.
    OutputAppHooks services;
    Ref<VLDDocument> document;
};

// A page colour close to white, or a grey one, is replaced by a fixed tint; a distinct colour is
// kept with an adjusted opacity.
TEST_F(PreviewTest, BackgroundTint) {
    // Taken before the loop sets any page colour, and kept as the object the tinted rows are
    // compared with.
    const Ref<const Color> tint = document->quicklookBackground();
    EXPECT_EQ(tint->colorSpaceModel(), platform::ColorSpaceModel::rgb);
    EXPECT_DOUBLE_EQ(tint->greenComponent(), 245.0 / 255);
    EXPECT_DOUBLE_EQ(tint->alphaComponent(), 0.9);
    struct Case {
        const char* name;
        Ref<const Color> page;
        bool tinted;
        double alpha;
    };
    // In the second row green is just 0.5 and the tint still applies, with red at 0.96 and blue at
    // 1. In the distinct rows opacity 1 and opacity 0.1 both become 0.9, while 0.5 is kept.
    const Case cases[] = {
        {"white", Color::calibratedRGB(1, 1, 1), true, 0.9},
        {"nearly white", Color::calibratedRGB(0.96, 0.5, 1), true, 0.9},
        {"red, opaque", Color::calibratedRGB(1, 0, 0, 1), false, 0.9},
        {"blue, faint", Color::calibratedRGB(0, 0, 1, 0.1), false, 0.9},
        {"green, half", Color::calibratedRGB(0, 1, 0, 0.5), false, 0.5},
        {"grey", Color::calibratedWhite(1), true, 0.9},
    };
    for (const Case& c : cases) {
        document->pagesSpec()->setBackgroundColor(c.page);
        const Ref<const Color> shown = document->quicklookBackground();
        if (c.tinted) {
            // The address is compared: the shared tint object itself comes back, not an equal
            // colour. The alpha column is not read for these rows.
            EXPECT_EQ(shown.get(), tint.get()) << c.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(shown->redComponent(), c.page->redComponent()) << c.name;
        EXPECT_DOUBLE_EQ(shown->blueComponent(), c.page->blueComponent()) << c.name;
        EXPECT_DOUBLE_EQ(shown->alphaComponent(), c.alpha) << c.name;
    }
}

TEST_F(PreviewTest, ThumbnailIsAtMost512PixelsASide) {
    struct Case {
        double width;
        double height;
        std::int32_t content;
        int wide;
        int high;
    };
    // The longer side is brought down to 512 and the other follows: 1000 x 400 is scaled by 0.512,
    // and 400 * 0.512 = 204.8 rounds to 205. A page that already fits, such as 300 x 200, is not
    // enlarged.
    const Case cases[] = {{1000, 400, 2, 512, 205}, {300, 200, 1, 300, 200}, {400, 1000, 4, 205, 512}};
    for (const Case& c : cases) {
        setPagesOfDocument(*document, c.width, c.height, 1, 1, 20);
        properties().setQuickLookContent(c.content);
        std::string extension;
        const std::optional<PlistData> png = document->quicklookThumbnailDataLoadExtension(&extension);
        ASSERT_TRUE(png) << c.width << "x" << c.height;
        EXPECT_EQ(extension, "png");
        const std::vector<Ref<platform::BitmapImageRep>> read =
            platform::PngCodec::read(png->data(), png->size(), nullptr);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->pixelsWide(), c.wide) << c.width << "x" << c.height;
        EXPECT_EQ(read[0]->pixelsHigh(), c.high) << c.width << "x" << c.height;
    }
    // These two content settings yield no thumbnail, and the extension keeps what the caller had
    // in it.
    for (const std::int32_t content : {0, 3}) {
        properties().setQuickLookContent(content);
        std::string extension = "untouched";
        EXPECT_FALSE(document->quicklookThumbnailDataLoadExtension(&extension)) << content;
        EXPECT_EQ(extension, "untouched");
    }
}

TEST_F(PreviewTest, PreviewFormatsAndKeys) {
    // Switched off so that the format set in each row decides; otherwise the size comparison could
    // replace it.
    properties().setQuickLookUseSmallerOf_JPG_PDF(false);
    struct Case {
        std::int32_t format;
        std::string extension;
        std::string key;
    };
    // The key tells PDF data from image data: the three image formats share one key, and the EPS
    // setting, which yields a PDF, uses the other.
    const Case cases[] = {{kDocumentTypePNG, "png", "BBB_VLDQuicklookData"},
                          {kDocumentTypeJPEG, "jpg", "BBB_VLDQuicklookData"},
                          {kDocumentTypeTIFF, "tiff", "BBB_VLDQuicklookData"},
                          {kDocumentTypeEPS, "pdf", "AAA_VLDQuicklookData"}};
    for (const Case& c : cases) {
        properties().setQuickLookFormat(c.format);
        // New strings for each row, so a value left by the row before cannot pass for a result.
        std::string extension;
        std::string key;
        EXPECT_TRUE(document->quicklookImageDataLoadExtension(&extension)) << c.format;
        EXPECT_TRUE(document->quicklookDataLoadKey(&key)) << c.format;
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(key, c.key);
    }
    properties().setQuickLookContent(0);
    std::string key = "untouched";
    EXPECT_FALSE(document->quicklookDataLoadKey(&key));
    EXPECT_EQ(key, "untouched");
}

TEST_F(PreviewTest, TiffPreviewIsRgbaWithoutAProfile) {
    // The second argument is a scale: bounds of 30 x 10 at 2 give 60 x 20 pixels.
    const std::optional<PlistData> tiff = document->tiffQuicklookDataWithBounds(makeRect(20, 20, 30, 10), 2);
    ASSERT_TRUE(tiff);
    const std::vector<Ref<platform::BitmapImageRep>> read =
        platform::TiffCodec::read(tiff->data(), tiff->size(), nullptr);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->pixelsWide(), 60);
    EXPECT_EQ(read[0]->pixelsHigh(), 20);
    EXPECT_TRUE(read[0]->hasAlpha());
}

// A PDF below 32768 bytes is used as it is. From that size on the JPEG is taken if it is shorter,
// and extension and key follow the choice.
TEST_F(PreviewTest, SmallerOfPdfAndJpegByThe32768ByteRule) {
    properties().setQuickLookUseSmallerOf_JPG_PDF(true);
    std::string key;
    ASSERT_TRUE(document->quicklookDataLoadKey(&key));
    EXPECT_EQ(key, "AAA_VLDQuicklookData") << "a short PDF is kept";

    // The heights repeat after 170 paths, but the seed then differs by 170, which leaves 1 when
    // divided by 13. Paths 0 and 170 therefore start at the same y with different zig-zags, and no
    // two of the 400 are alike.
    for (int i = 0; i < 400; ++i)
        document->addGraphic(zigZag(20 + (i % 170), i));
    // Both candidates are made for the same page, counted from 0, to have sizes to compare the
    // choice with.
    const std::optional<PlistData> pdf = document->pdfQuicklookDataWithBounds(document->boundsOfPage(0));
    const std::optional<PlistData> jpeg = document->jpgQuicklookDataWithBounds(document->boundsOfPage(0));
    ASSERT_TRUE(pdf && jpeg);
    // These two conditions are preconditions of the check below. If the drawing code came to write
    // shorter PDFs, the test would stop here instead of reporting a wrong choice.
    ASSERT_GE(pdf->size(), 32768u) << "the drawing must make a long PDF";
    ASSERT_LT(jpeg->size(), pdf->size());
    std::string extension;
    const std::optional<PlistData> chosen = document->quicklookImageDataLoadExtension(&extension);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(extension, "jpg");
    EXPECT_EQ(chosen->size(), jpeg->size());
    EXPECT_TRUE(document->quicklookDataLoadKey(&key));
    EXPECT_EQ(key, "BBB_VLDQuicklookData");
}

TEST_F(PreviewTest, PackageSaveMeasuresItsPreviewsOnceAndForgetsIt) {
    // The save's preview and thumbnail share one measuring; a graphic added afterwards is in the next one.
    document->addGraphic(zigZag(20, 1));
    const Ref<platform::FileWrapper> package =
        document->fileWrapperOfType(*typeNameForDocumentType(kDocumentTypeBundle), nullptr);
    ASSERT_TRUE(package);
    const Ref<VLDBezier> later = zigZag(120, 2);
    document->addGraphic(later);
    const VLDDocument::PreviewGraphics graphics = document->previewGraphics();
    // Were the measuring kept after the save, the list would still hold the one graphic present
    // then.
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[1].first.get(), later.get());
    EXPECT_EQ(graphics[1].second, later->exactBounds());
}

TEST_F(PreviewTest, PdfPreviewRestoresGridsAndBackground) {
    const Ref<const Color> background = Color::calibratedRGB(0.1, 0.2, 0.3);
    document->pagesSpec()->setBackgroundColor(background);
    document->pagesSpec()->setPrintBackground(false);
    FakeGrids& grids = services.gridPair->gridPair;
    // The flags are set to opposite values within each pair and between the pairs, so resetting
    // them all alike or swapping show and print would be noticed afterwards.
    grids.shows[0] = true;
    grids.shows[1] = false;
    grids.prints[0] = false;
    grids.prints[1] = true;
    ASSERT_TRUE(document->pdfQuicklookDataWithBounds(document->boundsOfPage(0)));
    // One grid is set to show and the other to print, and still neither reaches the preview.
    EXPECT_EQ(grids.gridDrawings, 0) << "no grid is drawn into a preview";
    // Compared by address: the page gets back the very colour object it had, although the preview
    // may use another meanwhile.
    EXPECT_EQ(document->pagesSpec()->backgroundColor().get(), background.get());
    EXPECT_FALSE(document->pagesSpec()->printBackground());
    EXPECT_TRUE(grids.shows[0]);
    EXPECT_FALSE(grids.shows[1]);
    EXPECT_FALSE(grids.prints[0]);
    EXPECT_TRUE(grids.prints[1]);
}

} // namespace
