#include "platform/PdfDocumentContext.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/PdfImageRep.h"

#include "ProgramOutput.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

using namespace platform;

TEST(PdfDocumentContext, WritesPagesOfTheirOwnSizes) {
    std::string path = uniqueTempPath("pdf-test.pdf");
    Ref<const ErrorInfo> error;
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForFile(path, &error);
    ASSERT_TRUE(pdf) << (error ? error->failureReason() : "");
    EXPECT_TRUE(pdf->beginPage({200, 300}));
    pdf->concatenate(AffineTransform::translation(10, 10));
    pdf->fillRect(makeRect(0, 0, 50, 50), *Color::deviceRGB(1, 0, 0));
    EXPECT_FALSE(pdf->beginPage({0, 100})) << "a page needs an area";
    EXPECT_TRUE(pdf->beginPage({842, 595})); // ends the first page
    EXPECT_TRUE(pdf->currentTransform().isIdentity()) << "nothing carries over to a new page";
    pdf->fillRect(makeRect(0, 0, 50, 50), *Color::deviceWhite(0.5));
    ASSERT_TRUE(pdf->close(&error)) << (error ? error->failureReason() : "");
    EXPECT_EQ(pdf->pageCount(), 2);

    int exitCode;
    std::string pages = runProgram({"qpdf", "--show-npages", path}, &exitCode);
    if (exitCode == -1 || exitCode == 127)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(exitCode, 0) << pages;
    EXPECT_EQ(pages, "2\n");
    std::string check = runProgram({"qpdf", "--check", path}, &exitCode);
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

    std::string info = runProgram({"pdfinfo", "-f", "1", "-l", "2", path}, &exitCode);
    if (exitCode == 0) {
        EXPECT_TRUE(std::regex_search(info, std::regex("Page +1 size: +200 x 300 pts"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex("Page +2 size: +842 x 595 pts"))) << info;
    }
    std::remove(path.c_str());
}

TEST(PdfDocumentContext, CollectsTheDocumentInMemoryAndReportsUnwritableFiles) {
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForData();
    pdf->fillRect(makeRect(0, 0, 10, 10), *Color::black()); // no page yet: dropped
    pdf->beginPage({100, 100});
    pdf->fillRect(makeRect(0, 0, 10, 10), *Color::black());
    pdf->endPage();
    pdf->endPage();                                         // no page open: nothing
    pdf->fillRect(makeRect(0, 0, 10, 10), *Color::black()); // between pages: dropped
    EXPECT_TRUE(pdf->close());
    EXPECT_EQ(pdf->pageCount(), 1);
    std::string text(pdf->data().begin(), pdf->data().end());
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    EXPECT_NE(text.find("/MediaBox [ 0 0 100 100 ]"), std::string::npos);
    std::size_t boxes = 0;
    for (std::size_t at = text.find("/MediaBox"); at != std::string::npos;
         at = text.find("/MediaBox", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 1u) << "one page only";
    EXPECT_FALSE(pdf->beginPage({100, 100})) << "closed";

    Ref<const ErrorInfo> error;
    EXPECT_FALSE(PdfDocumentContext::createForFile("/nonexistent-folder/x.pdf", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::fileWrite));
}

// Every page starts with a fill over the whole page that must paint nothing.
TEST(PdfDocumentContext, PagesShowOnlyWhatIsDrawn) {
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForData();
    ASSERT_TRUE(pdf->beginPage({40, 30}));
    pdf->fillRect(makeRect(10, 10, 10, 10), *Color::deviceRGB(1, 0, 0));
    ASSERT_TRUE(pdf->close());
    Ref<PdfImageRep> rep = PdfImageRep::imageRepWithData(pdf->data().data(), pdf->data().size());
    ASSERT_TRUE(rep);
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(40, 30, 8, 4, true, false, kCalibratedRGBColorSpace);
    {
        Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);
        rep->drawPage(*context, 0, {0, 0});
        context->flushGraphics();
    }
    struct Case {
        int x, y;
        double red, alpha;
    };
    for (const Case& c : {Case{15, 15, 1, 1}, Case{2, 2, 0, 0}, Case{35, 25, 0, 0}, Case{25, 15, 0, 0}}) {
        double rgba[4];
        bitmap->getRGBA(c.x, c.y, rgba);
        EXPECT_NEAR(rgba[0], c.red, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(rgba[3], c.alpha, 0.01) << c.x << "," << c.y;
    }
}

// Pages of a size in fractions of a point keep their last fraction: a fill over the whole page reaches
// its right and bottom edges, on the first page and on a later one of the same size.
TEST(PdfDocumentContext, PagesOfFractionalSizeAreDrawnToTheirEdges) {
    constexpr Size kPage{40.7, 30.8};
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForData();
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(pdf->beginPage(kPage));
        pdf->fillRect(makeRect(0, 0, kPage.width, kPage.height), *Color::deviceRGB(1, 0, 0));
    }
    ASSERT_TRUE(pdf->close());
    Ref<PdfImageRep> rep = PdfImageRep::imageRepWithData(pdf->data().data(), pdf->data().size());
    ASSERT_TRUE(rep);
    ASSERT_EQ(rep->pageCount(), 2u);
    // Ten pixels to the point, so that the last fraction of a point covers whole pixels.
    constexpr double kScale = 10;
    const int wide = static_cast<int>(kPage.width * kScale), high = static_cast<int>(kPage.height * kScale);
    for (std::size_t page = 0; page < 2; ++page) {
        Ref<BitmapImageRep> bitmap =
            BitmapImageRep::create(wide, high, 8, 4, true, false, kCalibratedRGBColorSpace);
        {
            Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);
            context->concatenate(AffineTransform::scaling(kScale, kScale));
            rep->drawPage(*context, page, {0, 0});
            context->flushGraphics();
        }
        for (const auto& [x, y] : {std::pair{wide - 3, high / 2}, std::pair{wide / 2, high - 3},
                                   std::pair{wide - 3, high - 3}, std::pair{2, 2}}) {
            double rgba[4];
            bitmap->getRGBA(x, y, rgba);
            EXPECT_NEAR(rgba[0], 1, 0.01) << "page " << page << " at " << x << "," << y;
            EXPECT_NEAR(rgba[3], 1, 0.01) << "page " << page << " at " << x << "," << y;
        }
    }
}

// A page is drawn as the group it is in a viewer, apart from what lies beneath it: a blend inside the page
// mixes with the page's own drawing alone, so yellow blended by exclusion over an empty page stays yellow
// over white paper (mixed with the white it would turn blue).
TEST(PdfDocumentContext, APageBlendsWithinItselfNotWithWhatLiesBeneath) {
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForData();
    ASSERT_TRUE(pdf->beginPage({40, 30}));
    pdf->setCompositingOperation(CompositingOperation::exclusion);
    pdf->fillRect(makeRect(10, 10, 20, 10), *Color::deviceRGB(1, 1, 0));
    ASSERT_TRUE(pdf->close());
    Ref<PdfImageRep> rep = PdfImageRep::imageRepWithData(pdf->data().data(), pdf->data().size());
    ASSERT_TRUE(rep);
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(40, 30, 8, 4, true, false, kCalibratedRGBColorSpace);
    {
        Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);
        context->fillRect(makeRect(0, 0, 40, 30), *Color::deviceRGB(1, 1, 1));
        rep->drawPage(*context, 0, {0, 0});
        context->flushGraphics();
    }
    double rgba[4];
    bitmap->getRGBA(20, 15, rgba);
    EXPECT_NEAR(rgba[0], 1, 0.02);
    EXPECT_NEAR(rgba[1], 1, 0.02);
    EXPECT_NEAR(rgba[2], 0, 0.02);
    bitmap->getRGBA(3, 3, rgba);
    EXPECT_NEAR(rgba[2], 1, 0.02) << "the paper beneath stays white";
}
