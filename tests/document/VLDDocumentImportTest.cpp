#include "document/DocumentOpeningFixtures.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDColorModification.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDPDFImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfDocumentContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// A PDF of pages w × h, each with a red band over its upper quarter and page i holding i + 1 blue squares
// along its left edge, so that order and orientation both show.
std::vector<unsigned char> markedPdf(int pages, double w, double h) {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    for (int page = 0; page < pages; ++page) {
        pdf->beginPage({w, h});
        pdf->fillRect(platform::makeRect(0, 0, w, h / 4), *platform::Color::deviceRGB(1, 0, 0, 1));
        for (int square = 0; square <= page; ++square)
            pdf->fillRect(platform::makeRect(2, h / 2 + square * 6, 4, 4),
                          *platform::Color::deviceRGB(0, 0, 1, 1));
        pdf->endPage();
    }
    pdf->close();
    return pdf->data();
}

struct Rgb {
    unsigned r, g, b;
};

// The graphic drawn alone into a bitmap of rect at one pixel per point; the pixel at (x, y) of rect.
Rgb pixelOfGraphic(const VLDGraphic& graphic, const Rect& rect, double x, double y) {
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        int(rect.size.width), int(rect.size.height), 8, 4, true, false, "NSDeviceRGBColorSpace");
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    context->fillRect(platform::makeRect(0, 0, rect.size.width, rect.size.height), *platform::Color::white());
    context->concatenate(platform::AffineTransform::translation(-rect.origin.x, -rect.origin.y));
    graphic.drawWithRect(*context, rect, VLDColorModification::noColorMod());
    context->flushGraphics();
    unsigned s[4] = {};
    bitmap->getPixel(int(x), int(y), s);
    return {s[0], s[1], s[2]};
}

bool isRed(Rgb p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}
bool isBlue(Rgb p) {
    return p.b > 200 && p.r < 60 && p.g < 60;
}
bool isWhite(Rgb p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

} // namespace

class DocumentImportTest : public DocumentOpeningTest {
protected:
    DocumentImportTest() { registerImageGraphicClasses(); }
};

TEST_F(DocumentImportTest, APDFOpensWithItsPagesStackedDownOnePaperLayer) {
    const std::vector<unsigned char> pdf = markedPdf(3, 100, 60);
    writeFile(scratch / "Plan.PDF", std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
    const Ref<VLDDocument> document = open(scratch / "Plan.PDF", kDocumentTypePDF);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(document->displayName(), "Plan");
    EXPECT_EQ(document->fileType(), "com.tobrenn.velonmar.graphic");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(layerSummary(*document), "Paper");
    ASSERT_TRUE(document->pagesSpec());
    EXPECT_EQ(document->pagesSpec()->pagesAcross(), 1);
    EXPECT_EQ(document->pagesSpec()->pagesDown(), 3);
    ASSERT_TRUE(document->vldPrintInfo());
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().width, 100, 0.01);
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().height, 60, 0.01);

    const auto& graphics = document->layers()[0]->layerGraphics();
    ASSERT_EQ(graphics.size(), 3u);
    for (std::size_t page = 0; page < 3; ++page) {
        const auto* pdfImage = dynamic_cast<const VLDPDFImage*>(graphics[page].get());
        ASSERT_TRUE(pdfImage) << page;
        EXPECT_EQ(pdfImage->pageNumber(), std::int64_t(page));
        const Rect expected = platform::makeRect(0, 60.0 * page, 100, 60);
        EXPECT_EQ(pdfImage->hiddenBounds(), expected) << page;
        // Upright: the red band on top, page i's squares down the left.
        EXPECT_TRUE(isRed(pixelOfGraphic(*pdfImage, expected, 50, 5))) << page;
        EXPECT_TRUE(isWhite(pixelOfGraphic(*pdfImage, expected, 50, 55))) << page;
        EXPECT_TRUE(isBlue(pixelOfGraphic(*pdfImage, expected, 4, 32 + 6 * page))) << page;
        EXPECT_TRUE(isWhite(pixelOfGraphic(*pdfImage, expected, 4, 32 + 6 * (page + 1)))) << page;
    }
}

TEST_F(DocumentImportTest, APDFImageKeepsItsPageAndPlaceThroughItsStoredForm) {
    const std::vector<unsigned char> pdf = markedPdf(2, 80, 40);
    const Ref<VLDPDFImage> image =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(pdf));
    image->setPageNumber(1);
    image->setImagePoint({10, 20});
    image->invalidateBounds();
    const PlistValue stored = image->propertyListRepresentation();
    EXPECT_EQ(stored["PageNumber"].stringValue(), "1");

    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    const auto* back = dynamic_cast<const VLDPDFImage*>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pageNumber(), 1);
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(10, 20, 80, 40));
    ASSERT_TRUE(back->imageData());
    EXPECT_EQ(*back->imageData(), pdf);
    // Page 1 holds two squares, drawn upside down without the mirror an upright placement adds.
    EXPECT_TRUE(isBlue(pixelOfGraphic(*back, back->hiddenBounds(), 4, 40 - 22 - 6)));
}

TEST_F(DocumentImportTest, AnEPSOpensAsOneUprightEPSImageOfItsBoundingBox) {
    // A box of 40 × 20 points whose upper half is red (PostScript's y grows upward).
    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 50 30\n%%EndComments\n"
                            "1 0 0 setrgbcolor 10 20 40 10 rectfill\nshowpage\n%%EOF\n";
    writeFile(scratch / "Logo.eps", eps);
    const Ref<VLDDocument> document = open(scratch / "Logo.eps", kDocumentTypeEPS);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Paper");
    const auto& graphics = document->layers()[0]->layerGraphics();
    ASSERT_EQ(graphics.size(), 1u);
    const auto* image = dynamic_cast<const VLDEPSImage*>(graphics[0].get());
    ASSERT_TRUE(image);
    const Rect bounds = platform::makeRect(0, 0, 40, 20);
    EXPECT_EQ(image->hiddenBounds(), bounds);
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().width, 40, 0.01);
    EXPECT_TRUE(isRed(pixelOfGraphic(*image, bounds, 20, 4)));
    EXPECT_TRUE(isWhite(pixelOfGraphic(*image, bounds, 20, 16)));
}

TEST_F(DocumentImportTest, UnreadablePDFAndEPSDataOpenNothingAndNeverCrash) {
    const std::pair<std::string, std::string> cases[] = {
        {"garbage.pdf", "not a pdf at all"},
        {"truncated.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >>"},
        {"no-box.eps", "%!PS-Adobe-3.0 EPSF-3.0\nshowpage\n"},
        {"not-postscript.eps", "%%BoundingBox: 0 0 10 10\n"},
        {"reads-files.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n"
                            "(/etc/passwd) (r) file pop showpage\n"},
    };
    for (const auto& [name, bytes] : cases) {
        writeFile(scratch / name, bytes);
        const std::int32_t type = name.ends_with(".pdf") ? kDocumentTypePDF : kDocumentTypeEPS;
        Ref<const platform::ErrorInfo> error;
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL((scratch / name).string());
        document->readFromURL((scratch / name).string(), typeName(type), &error);
        document->docOperationQueue().waitUntilAllOperationsAreFinished();
        ASSERT_TRUE(document->primaryDataPacket()) << name;
        EXPECT_TRUE(document->primaryDataPacket()->documentDictionary().isNull()) << name;
    }
}
