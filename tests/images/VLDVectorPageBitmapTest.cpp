/*
 * Draws EPS and PDF pages into pixel buffers in memory and reads single pixels back, to check when
 * a page is drawn directly and when it goes through a bitmap. The pages are plain blue boxes made
 * on the spot, so an expected pixel follows from the opacity, tint or border a test sets. Values
 * are picked on both sides of a step of 0.02. The last test instead draws a page into a new PDF
 * and has pdftotext read the text back.
 */
#include "images/VLDVectorPageBitmap.h"
#include "images/VLDEPSImage.h"
#include "images/VLDPDFImage.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDAffineTrans.h"

#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PdfImageRep.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using platform::Ref;

namespace {

// A 20 × 20 page filled with opaque blue.
Ref<platform::PdfImageRep> bluePage() {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({20, 20});
    pdf->fillRect(platform::makeRect(0, 0, 20, 20), *platform::Color::deviceRGB(0, 0, 1, 1));
    // The page is ended and the document closed before data() is read, because a PDF's
    // cross-reference table and trailer come at its end.
    pdf->endPage();
    pdf->close();
    const std::vector<std::uint8_t> data = pdf->data();
    return platform::PdfImageRep::imageRepWithData(data.data(), data.size());
}

// Opacity stays at 1, so the tint fraction and its colour are the only change asked for.
Ref<VLDColorModification> tinted(double tint, const Ref<const platform::Color>& colour) {
    const Ref<VLDColorModification> modification = platform::make<VLDColorModification>();
    modification->setOnColorMod(true);
    modification->setOpacityColorMod(1);
    modification->setTintFractionColorMod(tint);
    modification->setTintColorColorMod(colour);
    return modification;
}

// An EPS of a 20 × 10 box filled with opaque blue.
Ref<VLDEPSImage> blueEPS() {
    // The bounding box equals the filled rectangle, so there is no clear margin that a pixel test
    // could hit by mistake.
    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n%%EndComments\n"
                            "0 0 1 setrgbcolor 0 0 20 10 rectfill\nshowpage\n%%EOF\n";
    return VLDEPSImage::imageWithEPSData(std::make_shared<const platform::PlistData>(eps.begin(), eps.end()));
}

// BGRA (Cairo's byte order) of the pixel (x, y) of the graphic drawn over a clear buffer of 50 × 30 that
// starts at (-5, -5).
std::array<unsigned char, 4> drawnPixel(const VLDGraphic& graphic, int x, int y) {
    // The vector starts zeroed, so an alpha of 0 later means that nothing was drawn there. A row
    // takes 50 * 4 = 200 bytes.
    std::vector<unsigned char> pixels(50 * 30 * 4);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextForImageBuffer(pixels.data(), 50, 30, 200, 1);
    context->concatenate(platform::AffineTransform::translation(5, 5));
    graphic.drawWithRect(*context, platform::makeRect(-5, -5, 50, 30), VLDColorModification::noColorMod());
    // Drawing may still be pending in the context, so it is flushed before the bytes are read.
    context->flushGraphics();
    // Pixel (10, 5) lies in row 10 at byte 60, that is at offset 2060. x must stay within -5 to 44
    // and y within -5 to 24, as nothing checks them.
    const unsigned char* p = pixels.data() + std::size_t(y + 5) * 200 + std::size_t(x + 5) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(VLDEPSImage, NearlyOpaqueDrawsDirectlyAndTranslucentThroughTheBitmap) {
    const Ref<VLDEPSImage> graphic = blueEPS();
    ASSERT_TRUE(graphic->epsImageRep());
    graphic->setImageFraction(0.99);
    EXPECT_EQ(drawnPixel(*graphic, 10, 5)[3], 255) << "0.99 is drawn opaque";
    graphic->setImageFraction(0.97);
    // 0.97 * 255 is 247.35; a tolerance of 2 allows for rounding and still tells this from the
    // opaque 255.
    EXPECT_NEAR(drawnPixel(*graphic, 10, 5)[3], 0.97 * 255, 2) << "0.97 is drawn at 97 %";
}

TEST(VLDEPSImage, AScaledEPSHasItsBorderOnTheDrawnEPS) {
    const Ref<VLDEPSImage> graphic = blueEPS();
    ASSERT_TRUE(graphic->epsImageRep());
    // The 20 × 10 box doubles to 40 × 20, which the two size checks expect.
    graphic->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 2)));
    graphic->invalidateBounds();
    const platform::Rect bounds = graphic->hiddenBounds();
    EXPECT_NEAR(bounds.size.width, 40, 0.01);
    EXPECT_NEAR(bounds.size.height, 20, 0.01);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineWidth(2);
    style->setLineColor(platform::Color::deviceRGB(1, 0, 0, 1));
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // With an origin of 0, right is 40 and middle is 10. A line of width 2 centred on the edge
    // covers x from 39 to 41, so pixel 40 shows the outer half, 42 is clear and 37 is still EPS.
    const int right = int(bounds.origin.x + bounds.size.width);
    const int middle = int(bounds.origin.y + bounds.size.height / 2);
    // The bytes are BGRA, so p[0] is blue and p[2] is red.
    const auto isBlue = [](std::array<unsigned char, 4> p) { return p[0] > 200 && p[2] < 60 && p[3] > 200; };
    const auto isRed = [](std::array<unsigned char, 4> p) { return p[2] > 200 && p[0] < 60 && p[3] > 200; };
    EXPECT_TRUE(isBlue(drawnPixel(*graphic, right - 3, middle))) << "the EPS reaches the border";
    // An unscaled box would end 20 to the right of its origin, so a border drawn at the old size
    // would show up here.
    EXPECT_TRUE(isBlue(drawnPixel(*graphic, right - 20, middle))) << "no border inside the EPS";
    EXPECT_TRUE(isRed(drawnPixel(*graphic, right, middle))) << "the border's outer half";
    EXPECT_EQ(drawnPixel(*graphic, right + 2, middle)[3], 0) << "nothing beyond the border";
}

TEST(VLDVectorPageBitmap, OnlyAnOpacityOrTintBeyondTheStepGoesThroughTheBitmap) {
    const Ref<platform::PdfImageRep> rep = bluePage();
    ASSERT_TRUE(rep);
    const Ref<VLDPDFImage> graphic = platform::make<VLDPDFImage>();
    // Each case changes either the fraction or the tint and leaves the other without effect, so
    // the result depends on one value. 0.985 is 0.015 below opaque and stays within the step, 0.97
    // is 0.03 below and does not. A tint of exactly 0.02 shows that the limit itself still counts
    // as vector.
    struct Case {
        const char* name;
        double fraction;
        double tint; // negative: no modification
        bool throughBitmap;
    } const cases[] = {
        {"fraction 0.985 stays vector", 0.985, -1, false},
        {"fraction 0.97 needs the bitmap", 0.97, -1, true},
        {"tint exactly 0.02 stays vector", 1, 0.02, false},
        {"tint 0.03 needs the bitmap", 1, 0.03, true},
    };
    // Shared by the cases and not cleared between them, because only the return value of
    // drawModified is checked.
    std::vector<unsigned char> pixels(20 * 20 * 4);
    for (const Case& c : cases) {
        graphic->setImageFraction(c.fraction);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextForImageBuffer(pixels.data(), 20, 20, 80, 1);
        const Ref<VLDColorModification> modification =
            c.tint < 0 ? platform::make<VLDColorModification>()
                       : tinted(c.tint, platform::Color::calibratedRGB(1, 0, 0));
        // A new object for each case, so that no bitmap from an earlier case can be reused.
        VLDVectorPageBitmap bitmap;
        EXPECT_EQ(bitmap.drawModified(*graphic, *rep, 0, *context, platform::makeRect(0, 0, 20, 20),
                                      *modification, false),
                  c.throughBitmap)
            << c.name;
    }
}

TEST(VLDVectorPageBitmap, TheBitmapCarriesTheOpacityAndIsRebuiltForANewTintColour) {
    const Ref<platform::PdfImageRep> rep = bluePage();
    ASSERT_TRUE(rep);
    VLDVectorPageBitmap cache;
    const Ref<platform::Image> translucent =
        cache.bitmapFor(*rep, 0, 0.97, 0, VLDColorModification::noColorMod());
    ASSERT_TRUE(translucent && !translucent->representations().empty());
    const Ref<platform::BitmapImageRep> bitmap = translucent->representations().front();
    // Rows are stepped by bytesPerRow, since a row may be padded beyond its pixels. Stepping by
    // samplesPerPixel counts one byte per sample, and the fourth is the alpha.
    const unsigned char* middle =
        bitmap->bitmapData() + std::size_t(bitmap->pixelsHigh() / 2) * bitmap->bytesPerRow() +
        std::size_t(bitmap->pixelsWide() / 2) * std::size_t(bitmap->samplesPerPixel());
    EXPECT_NEAR(middle[3], 0.97 * 255, 2) << "97 % opaque";
    // 0.975 is only 0.005 away from the cached 0.97. Comparing pointers shows that the image was
    // reused and not rebuilt with the same look.
    EXPECT_EQ(cache.bitmapFor(*rep, 0, 0.975, 0, VLDColorModification::noColorMod()).get(), translucent.get())
        << "kept within the step";

    const Ref<VLDColorModification> red = tinted(0.5, platform::Color::calibratedRGB(1, 0, 0));
    const Ref<platform::Image> redTint = cache.bitmapFor(*rep, 0, 1, 0.5, *red);
    EXPECT_EQ(cache.bitmapFor(*rep, 0, 1, 0.5, *red).get(), redTint.get());
    const Ref<VLDColorModification> green = tinted(0.5, platform::Color::calibratedRGB(0, 1, 0));
    // Fraction and tint are unchanged and only the colour differs. redTint still holds the earlier
    // image, so a rebuilt one cannot turn up at the same address.
    EXPECT_NE(cache.bitmapFor(*rep, 0, 1, 0.5, *green).get(), redTint.get()) << "a new tint colour rebuilds";
}

TEST(VLDPDFImageExport, APageDrawnIntoAPdfKeepsItsText) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/images/page-with-text.pdf", std::ios::binary);
    const auto data = std::make_shared<const platform::PlistData>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
    const Ref<VLDPDFImage> graphic = VLDPDFImage::imageWithPDFData(data);
    ASSERT_TRUE(graphic->pdfImageRep());
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({300, 200});
    // The target is a PDF and not a pixel buffer. The text survives only if the page is passed on
    // as page content; a bitmap of it would leave pdftotext no letters to find.
    graphic->drawWithRect(*pdf, platform::makeRect(0, 0, 300, 200), VLDColorModification::noColorMod());
    pdf->endPage();
    pdf->close();

    // Asked only after the export, so the drawing is exercised even where the tool is not
    // installed.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no pdftotext";
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("exported-page-" + std::to_string(::getpid()) + ".pdf");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before pdftotext opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data().data()),
               static_cast<std::streamsize>(pdf->data().size()));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + file.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    // pclose has waited for pdftotext, so the file is no longer needed. It goes before the check,
    // so a failure leaves nothing behind.
    std::filesystem::remove(file);
    EXPECT_NE(text.find("Shared page"), std::string::npos) << text;
}
