// Bitmaps and JPEG files pasted into a drawing become image graphics through the program's foreign content.

#include "app/VLDAppForeignContent.h"
#include "canvas/PasteboardFakes.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDColorModification.h"
#include "images/LatexitEquation.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/VLDPDFImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/PdfDocumentContext.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using platform::makeRect;
using platform::Ref;

namespace {

// The content object is installed once the base fixture is complete and removed in the destructor
// body, before the member it points to is destroyed. While it is installed, pasting can turn PDF,
// EPS and bitmap data into graphics.
struct ImagePasteFixture : PasteFixture {
    VLDAppForeignContent content;
    ImagePasteFixture() { installCanvasForeignContent(&content); }
    ~ImagePasteFixture() { installCanvasForeignContent(nullptr); }
};

// An opaque w × h bitmap, red with a blue right column.
Ref<platform::BitmapImageRep> redBitmap(int w, int h) {
    // Eight bits for each of three samples and no alpha, which matches the three values written
    // per pixel below.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(w, h, 8, 3, false, false, "NSDeviceRGBColorSpace");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only the last column differs: at a width of 20, x 0 to 18 is red and x 19 is blue.
            const unsigned samples[3] = {x == w - 1 ? 0u : 255u, 0, x == w - 1 ? 255u : 0u};
            bitmap->setPixel(samples, x, y);
        }
    }
    return bitmap;
}

// A PDF of 50 × 30 pages, each with a red band over its upper third.
std::vector<unsigned char> bandedPdf(int pages) {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    for (int page = 0; page < pages; ++page) {
        pdf->beginPage({50, 30});
        // The band runs from y 0 to y 10 of 30, and the tests look for it at the top, so y counts
        // downwards in this context.
        pdf->fillRect(makeRect(0, 0, 50, 10), *platform::Color::deviceRGB(1, 0, 0));
        pdf->endPage();
    }
    // The document is closed before its bytes are taken, since a PDF is complete only once its
    // closing part has been written.
    pdf->close();
    return pdf->data();
}

// The red sample of the graphic drawn alone, at (x, y) of its bounds.
unsigned redAt(const VLDGraphic& graphic, double x, double y) {
    // Draws into a bitmap the size of the graphic's bounds, with fractions of a unit cut off. The
    // point must therefore lie inside those bounds, counted from their corner and not from the
    // canvas origin.
    const platform::Rect bounds = graphic.hiddenBounds();
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        int(bounds.size.width), int(bounds.size.height), 8, 4, true, false, "NSDeviceRGBColorSpace");
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // Moves the corner of the bounds to pixel (0, 0). For a graphic at (30, 40), the canvas point
    // (35, 42) lands on pixel (5, 2).
    context->concatenate(platform::AffineTransform::translation(-bounds.origin.x, -bounds.origin.y));
    graphic.drawWithRect(*context, bounds, VLDColorModification::noColorMod());
    // Drawing has to reach the bitmap before the pixel is read.
    context->flushGraphics();
    // Four entries, because the bitmap was created with four samples per pixel; the first is red.
    unsigned samples[4] = {};
    bitmap->getPixel(int(x), int(y), samples);
    return samples[0];
}

} // namespace

TEST(AppForeignContent, APastedPDFBecomesUprightPagesLaidOutAcrossThenDown) {
    ImagePasteFixture f;
    const Ref<VLDPagesSpec> spec = platform::make<VLDPagesSpec>();
    spec->setPagesAcross(2);
    f.document->setPagesSpec(spec);
    const platform::Size page = f.document->pageSize();
    // The paste point is read before the paste, as the expected places are worked out from it.
    const platform::Point p = PasteCommands::pastePoint(*f.view);
    f.pasteboard->clearContents();
    f.pasteboard->setData(bandedPdf(3), platform::kPasteboardTypePDF);
    f.paste();
    const std::vector<Ref<VLDGraphic>>& made = f.layer().layerGraphics();
    ASSERT_EQ(made.size(), 3u);
    // With two pages across, pages 0 and 1 share the first row and page 2 starts the second. The
    // distance between them is the drawing's page size, not the 50 × 30 of the PDF pages.
    const platform::Point origins[] = {p, {p.x + page.width, p.y}, {p.x, p.y + page.height}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* pdf = dynamic_cast<const VLDPDFImage*>(made[i].get());
        ASSERT_TRUE(pdf) << i;
        // Page numbers count from 0, in step with the order of the graphics in the layer.
        EXPECT_EQ(pdf->pageNumber(), std::int64_t(i));
        EXPECT_EQ(pdf->hiddenBounds(), makeRect(origins[i].x, origins[i].y, 50, 30)) << i;
        // y 3 lies inside the band of 0 to 10 and y 25 outside it. A page drawn upside down would
        // have its band at 20 to 30 and fail both checks.
        EXPECT_GT(redAt(*pdf, 25, 3), 200u) << "the band stays on top: " << i;
        EXPECT_LT(redAt(*pdf, 25, 25), 50u) << i;
    }
    // A save and a read give the same page in the same place.
    const Ref<VLDPDFImage> read = platform::make<VLDPDFImage>();
    // The last page is used because it sits in the second row, so a position lost in the property
    // list would show in the bounds.
    read->loadPropertyListRepresentation(made[2]->propertyListRepresentation());
    EXPECT_EQ(read->hiddenBounds(), made[2]->hiddenBounds());
    EXPECT_GT(redAt(*read, 25, 3), 200u);
}

TEST(AppForeignContent, PastedEPSBecomesAnUprightEPSImageByItsCorner) {
    ImagePasteFixture f;
    // PostScript counts y upwards, so the red rectangle from y 15 to y 20 is the top quarter of
    // the 40 × 20 box. In the drawing it covers y 0 to 5 from the upper edge.
    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n"
                            "1 0 0 setrgbcolor 0 15 40 5 rectfill\n";
    f.pasteboard->clearContents();
    f.pasteboard->setData(std::vector<unsigned char>(eps.begin(), eps.end()), platform::kPasteboardTypeEPS);
    const platform::Point p = PasteCommands::pastePoint(*f.view);
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    const auto* image = dynamic_cast<const VLDEPSImage*>(f.layer().layerGraphics().back().get());
    ASSERT_TRUE(image);
    // The paste point is the corner of the image here, and the size is that of the bounding box.
    EXPECT_EQ(image->hiddenBounds(), makeRect(p.x, p.y, 40, 20));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");
    EXPECT_GT(redAt(*image, 20, 2), 200u);
    // y 17 would be red if the image were upside down, since the band would then lie at 15 to 20.
    EXPECT_LT(redAt(*image, 20, 17), 50u);
    // Data that is no EPS gives a false result instead of a graphic.
    EXPECT_FALSE(ForeignContentCommands(*f.view).buildEPSWithData({'n', 'o'}, {0, 0}));
}

TEST(AppForeignContent, PastedBitmapsBecomeImageGraphicsCentredOnThePastePoint) {
    struct Case {
        std::string_view type;
        platform::BitmapFileType encoding;
    };
    const Case cases[] = {{platform::kPasteboardTypePNG, platform::BitmapFileType::png},
                          {platform::kPasteboardTypeTIFF, platform::BitmapFileType::tiff}};
    for (const Case& c : cases) {
        ImagePasteFixture f;
        const platform::Point center = PasteCommands::pastePoint(*f.view);
        f.pasteboard->clearContents();
        f.pasteboard->setData(redBitmap(20, 10)->representationUsingType(c.encoding), c.type);
        f.paste();
        ASSERT_EQ(f.layer().layerGraphics().size(), 1u) << c.type;
        const auto* image = dynamic_cast<const VLDImage*>(f.layer().layerGraphics().back().get());
        ASSERT_TRUE(image) << c.type;
        ASSERT_TRUE(image->image());
        // The bitmap is 20 × 10, so its corner lies 10 to the left of the paste point and 5 above
        // it.
        EXPECT_EQ(image->hiddenBounds(), makeRect(center.x - 10, center.y - 5, 20, 10)) << c.type;
        EXPECT_TRUE(image->selected());
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");
        // What a save writes reads back to the same picture.
        const Ref<VLDImage> readImage = platform::make<VLDImage>();
        // The saved list is loaded into a new image, so what is checked comes from the list alone.
        readImage->loadPropertyListRepresentation(image->propertyListRepresentation());
        ASSERT_TRUE(readImage->image());
        EXPECT_EQ(readImage->hiddenBounds(), image->hiddenBounds());
        f.document->undoManager()->undo();
        EXPECT_TRUE(f.layer().layerGraphics().empty()) << "undo takes the pasted image away";
    }
}

TEST(AppForeignContent, AJpegKeepsItsFileAndIsPlacedByItsCorner) {
    ImagePasteFixture f;
    const std::vector<unsigned char> jpeg =
        redBitmap(16, 8)->representationUsingType(platform::BitmapFileType::jpeg);
    ASSERT_FALSE(jpeg.empty());
    // The point given is the corner: the 16 × 8 image must start at (30, 40), unlike the pasted
    // bitmaps, which are centred.
    ASSERT_TRUE(ForeignContentCommands(*f.view).makeNewJPGImage(jpeg, {30, 40}));
    const auto* image = dynamic_cast<const VLDJPGImage*>(f.layer().layerGraphics().back().get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hiddenBounds(), makeRect(30, 40, 16, 8));
    ASSERT_TRUE(image->imageData());
    // JPEG is lossy, so the file's bytes themselves are compared: decoding and encoding again
    // could change them, and the graphic has to hold on to the original data.
    EXPECT_EQ(*image->imageData(), jpeg);
    EXPECT_EQ(image->propertyListRepresentation()["Class"].stringValue(), "VLDJPGImage");

    EXPECT_FALSE(f.content.makeJPGImage({0xff, 0xd8, 0x00}, nullptr)) << "unreadable data makes nothing";
}

// The equation editor's archive: each equation whose PDF can be read becomes a PDF image centred on the
// point, carrying the archive's values; one whose PDF reference leads nowhere is passed over. Copied back
// out, the graphic gives its PDF with the fields written in.
TEST(AppForeignContent, ArchivedEquationsBecomePdfImagesThatCopyOutAnnotated) {
    // A file that cannot be opened yields an empty archive, which the assertion below reports
    // before any equation is looked for.
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/images/equations.keyedarchive", std::ios::binary);
    const std::vector<std::uint8_t> archive{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
    ASSERT_FALSE(archive.empty());
    // The object is called directly and is not installed, so no drawing or pasteboard is involved.
    VLDAppForeignContent content;
    const std::vector<Ref<VLDGraphic>> made = content.makeEquationImages(archive, {300, 200});
    ASSERT_EQ(made.size(), 1u);
    auto* image = dynamic_cast<VLDPDFImage*>(made[0].get());
    ASSERT_TRUE(image);
    const platform::Rect bounds = image->hiddenBounds();
    // The size of the equation is not known here, so the position is checked through the middle of
    // its bounds: origin plus half the size must give (300, 200).
    EXPECT_DOUBLE_EQ(bounds.origin.x + bounds.size.width / 2, 300);
    EXPECT_DOUBLE_EQ(bounds.origin.y + bounds.size.height / 2, 200);
    const Ref<LatexitEquation>& equation = image->latexitEquation();
    ASSERT_TRUE(equation);
    EXPECT_EQ(equation->pointSize(), 12);
    EXPECT_EQ(equation->mode(), 1);
    EXPECT_EQ(equation->baseline(), 2.5);
    EXPECT_EQ(equation->title(), "Area of a circle");

    const std::optional<std::vector<std::uint8_t>> copied = content.equationPDFData(*image);
    ASSERT_TRUE(copied);
    // The view only refers to the copied bytes, which stay alive in the optional until the end of
    // the test. Reading the fields back from them shows that they travel inside the PDF itself.
    const Ref<LatexitEquation> read = LatexitEquation::equationWithAnnotatedPDFData(
        std::string_view(reinterpret_cast<const char*>(copied->data()), copied->size()));
    ASSERT_TRUE(read) << "the copy carries the fields";
    EXPECT_EQ(read->mode(), 1);

    // Bytes that are no archive give an empty list.
    EXPECT_TRUE(content.makeEquationImages({'n', 'o'}, {0, 0}).empty());
    // A graphic made from a plain bitmap serves as the counterexample: asking it for equation data
    // must return an empty optional.
    const Ref<VLDGraphic> bitmap =
        content.makeImage(*platform::Image::imageWithBitmapImageRep(redBitmap(4, 4)), makeRect(0, 0, 4, 4));
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(content.equationPDFData(*bitmap)) << "only PDF images carry equations";
}
