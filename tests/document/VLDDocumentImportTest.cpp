/*
 * Opens drawings of other formats (PDF, EPS, SVG, compressed SVG and DXF) and checks what the
 * import makes of them. A typical test writes a small source into the scratch folder and then
 * takes one of two ways: it opens a whole document and looks at its layers, or it runs the read
 * alone and looks at the resulting dictionary and error. Reads run on operation queues, so each
 * result is looked at only after a wait or a full load. PDF and EPS placement is judged by drawing
 * a graphic into a bitmap and sampling pixels. Other tests take the reader's own graphics and the
 * opened document's from the same source and compare them through their stored forms.
 */
#include "document/DocumentOpeningFixtures.h"

#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentTypes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/DXFDrawing.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDPDFImage.h"
#include "model/VLDCrop.h"
#include "model/VLDGroup.h"
#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"
#include "platform/FileWrapper.h"
#include "platform/GzipData.h"
#include "platform/OperationQueue.h"
#include "platform/PanelPresenterFakes.h"
#include "shapes/VLDBezier.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfDocumentContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// A PDF of pages w × h, each with a red band over its upper quarter and page i holding i + 1 blue squares
// along its left edge, so that order and orientation both show.
std::vector<unsigned char> markedPdf(int pages, double w, double h) {
    // On a page of 100 by 60 the band is 15 high and the squares start at y 30, 6 apart and 4
    // high, which leaves 2 points of white between them. The pixel tests below count on these
    // numbers, so change both together.
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    for (int page = 0; page < pages; ++page) {
        pdf->beginPage({w, h});
        pdf->fillRect(platform::makeRect(0, 0, w, h / 4), *platform::Color::deviceRGB(1, 0, 0, 1));
        // The bound is inclusive, so page 0 already has one square and no page can be taken for
        // another by its count.
        for (int square = 0; square <= page; ++square)
            pdf->fillRect(platform::makeRect(2, h / 2 + square * 6, 4, 4),
                          *platform::Color::deviceRGB(0, 0, 1, 1));
        pdf->endPage();
    }
    // A PDF's cross-reference table records where its objects lie, so the file is complete only
    // after the last page has ended; close therefore comes before the data is taken.
    pdf->close();
    return pdf->data();
}

struct Rgb {
    unsigned r, g, b;
};

// The graphic drawn alone into a bitmap of rect at one pixel per point; the pixel at (x, y) of rect.
Rgb pixelOfGraphic(const VLDGraphic& graphic, const Rect& rect, double x, double y) {
    // The size is cut to whole pixels, so callers pass rects that measure whole points. A fraction
    // would lose part of the last row or column.
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        int(rect.size.width), int(rect.size.height), 8, 4, true, false, "NSDeviceRGBColorSpace");
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // A white ground makes an untouched pixel read as white, so isWhite at a point means that the
    // graphic painted nothing visible there.
    context->fillRect(platform::makeRect(0, 0, rect.size.width, rect.size.height), *platform::Color::white());
    // Moves the rect's corner to the bitmap's corner. Without it the third PDF page, which starts
    // at y 120, would fall wholly outside a bitmap 60 pixels high.
    context->concatenate(platform::AffineTransform::translation(-rect.origin.x, -rect.origin.y));
    graphic.drawWithRect(*context, rect, VLDColorModification::noColorMod());
    // Pending drawing has to reach the bitmap before a pixel is read from it.
    context->flushGraphics();
    // The bitmap has four samples a pixel, so the array must hold four even though the alpha is
    // dropped.
    unsigned s[4] = {};
    bitmap->getPixel(int(x), int(y), s);
    return {s[0], s[1], s[2]};
}

// The three colour tests leave room for smoothing and colour conversion, yet exclude each other:
// red needs blue under 60, blue needs it over 200, and white needs green over 200, which the other
// two forbid. A blend such as pink passes none of them.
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

// Base of the import tests. The document helpers come from the parent fixture; this class adds the
// graphic classes and a way to read a file without building its layers.
class DocumentImportTest : public DocumentOpeningTest {
protected:
    // Googletest makes a new fixture object for each test, so this registration runs again before
    // each test body and has to stand being repeated.
    DocumentImportTest() {
        registerImageGraphicClasses();
        registerShapeGraphicClasses();
    }

    // Reads the file as an import and waits for the read: the packet's dictionary and error.
    std::pair<PlistValue, Ref<const platform::ErrorInfo>> readImport(const std::filesystem::path& path,
                                                                     std::int32_t type) {
        // Unlike open, this stops at the packet: no layer is built, so a refused file can be
        // examined through its dictionary and error instead of through a missing document.
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL(path.string());
        // No error is asked for here; it is taken from the packet after the wait, when the read
        // has had its chance to fail.
        document->readFromURL(path.string(), typeName(type), nullptr);
        document->docOperationQueue().waitUntilAllOperationsAreFinished();
        // With no packet both halves of the pair are null, so a test that expects an error fails
        // on its assertion rather than following a null pointer.
        if (!document->primaryDataPacket())
            return {};
        return {document->primaryDataPacket()->documentDictionary(),
                document->primaryDataPacket()->documentReadError()};
    }
};

namespace {

// The style pointer is followed unchecked, so the graphic must have a style.
const VLDGraphicStyle& styleOf(const VLDGraphic& graphic) {
    return *graphic.graphicStyle();
}

// One component is enough where the colours in question differ in red: pure red gives 1, black
// gives 0.
double red(const platform::Color& color) {
    double rgba[4] = {};
    color.getRGBA(rgba);
    return rgba[0];
}

} // namespace

// Converting a page's image into editable shapes must take that page's content alone and leave it
// where the page lies. Both mistakes would show: a wrong page by the number of squares, a wrong
// place by the bounds.
TEST_F(DocumentImportTest, EachPageOfAnOpenedPDFConvertsOnceInItsOwnPlace) {
    const std::vector<unsigned char> pdf = markedPdf(3, 100, 60);
    // The view is given its length because PDF data is binary and may hold zero bytes, at which a
    // plain C string would end.
    writeFile(scratch / "Plan.pdf", std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
    const Ref<VLDDocument> document = open(scratch / "Plan.pdf", kDocumentTypePDF);
    ASSERT_TRUE(document);
    loadFully(*document);
    // Taken by value, unlike in the other tests, so the indexes go on meaning the same pages
    // whatever a conversion does to the layer's own list.
    const auto graphics = document->layers()[0]->layerGraphics();
    ASSERT_EQ(graphics.size(), 3u);
    for (std::size_t page = 0; page < 3; ++page) {
        const std::vector<Ref<VLDGraphic>> made = graphics[page]->convertToClass(VLDGroup::kClassName);
        ASSERT_EQ(made.size(), 1u) << page;
        // Pages are stacked downward without a gap, so page 2 lies from y 120 to 180.
        const Rect shown = platform::makeRect(0, 60.0 * page, 100, 60);
        // A negative inset widens the rect by a hundredth of a point on each side, which allows
        // for rounding in the converted outlines.
        EXPECT_TRUE(platform::containsRect(platform::insetRect(shown, -0.01, -0.01), made[0]->hiddenBounds()))
            << "page " << page << " stays on its page";
        // The band and this page's squares, each once: one fill for the band and one per square.
        const auto& group = dynamic_cast<const VLDGroup&>(*made[0]);
        // Page 0 gives 2 members and page 2 gives 4. A higher count would mean that content was
        // converted twice or came from another page.
        EXPECT_EQ(group.groupArray().size(), page + 2) << page;
        EXPECT_TRUE(isRed(pixelOfGraphic(*made[0], shown, 50, 5))) << page;
        // Samples the middle of the page's last square, then the place where one more would be. On
        // page 2 the squares start at 30, 36 and 42, so y 44 is blue and y 50 is white.
        EXPECT_TRUE(isBlue(pixelOfGraphic(*made[0], shown, 4, 32 + 6 * page))) << page;
        EXPECT_TRUE(isWhite(pixelOfGraphic(*made[0], shown, 4, 32 + 6 * (page + 1)))) << page;
    }
}

TEST_F(DocumentImportTest, APDFOpensWithItsPagesStackedDownOnePaperLayer) {
    const std::vector<unsigned char> pdf = markedPdf(3, 100, 60);
    // The extension is in capitals here, and the display name checked below must lose it all the
    // same.
    writeFile(scratch / "Plan.PDF", std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
    const Ref<VLDDocument> document = open(scratch / "Plan.PDF", kDocumentTypePDF);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(document->displayName(), "Plan");
    // The document takes the drawing's own type instead of PDF and counts as edited straight after
    // opening, before anything has been changed in it.
    EXPECT_EQ(document->fileType(), "com.tobrenn.velonmar.graphic");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(layerSummary(*document), "Paper");
    ASSERT_TRUE(document->pagesSpec());
    EXPECT_EQ(document->pagesSpec()->pagesAcross(), 1);
    // The paper is the size of one PDF page, and the page count is carried by the pages
    // specification: three pages of 60 points, not one sheet of 180.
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
        // Exact comparison works because the origins and sizes are whole numbers, which doubles
        // hold without rounding.
        EXPECT_EQ(pdfImage->hiddenBounds(), expected) << page;
        // Upright: the red band on top, page i's squares down the left.
        EXPECT_TRUE(isRed(pixelOfGraphic(*pdfImage, expected, 50, 5))) << page;
        // A page drawn upside down would have its band between 45 and 60, so y 55 would be red.
        // Together with the red at y 5 this fixes the orientation.
        EXPECT_TRUE(isWhite(pixelOfGraphic(*pdfImage, expected, 50, 55))) << page;
        EXPECT_TRUE(isBlue(pixelOfGraphic(*pdfImage, expected, 4, 32 + 6 * page))) << page;
        EXPECT_TRUE(isWhite(pixelOfGraphic(*pdfImage, expected, 4, 32 + 6 * (page + 1)))) << page;
    }
}

// Takes an image through its property list and back without any document, so page number, place
// and PDF bytes must all come from the stored form itself.
TEST_F(DocumentImportTest, APDFImageKeepsItsPageAndPlaceThroughItsStoredForm) {
    const std::vector<unsigned char> pdf = markedPdf(2, 80, 40);
    const Ref<VLDPDFImage> image =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(pdf));
    // Page numbers count from zero, so this chooses the second page, the one with two squares.
    image->setPageNumber(1);
    image->setImagePoint({10, 20});
    image->invalidateBounds();
    const PlistValue stored = image->propertyListRepresentation();
    // The number is stored as text, and a reader has to expect a string here.
    EXPECT_EQ(stored["PageNumber"].stringValue(), "1");

    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    const auto* back = dynamic_cast<const VLDPDFImage*>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pageNumber(), 1);
    // The origin is the image point and the size is that of the chosen page.
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(10, 20, 80, 40));
    ASSERT_TRUE(back->imageData());
    EXPECT_EQ(*back->imageData(), pdf);
    // Page 1 holds two squares, drawn upside down without the mirror an upright placement adds.
    EXPECT_TRUE(isBlue(pixelOfGraphic(*back, back->hiddenBounds(), 4, 40 - 22 - 6)));
}

// The bounding box sets the size alone: its corner at 10, 10 is taken off, so the image starts at
// the origin and measures 50 - 10 by 30 - 10.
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
    // The fill covers PostScript's y 20 to 30, the upper half of the box, which is rows 0 to 10 of
    // the bitmap. An image turned over would exchange the colours of these two samples.
    EXPECT_TRUE(isRed(pixelOfGraphic(*image, bounds, 20, 4)));
    EXPECT_TRUE(isWhite(pixelOfGraphic(*image, bounds, 20, 16)));
}

TEST_F(DocumentImportTest, UnreadablePDFAndEPSDataOpenNothingAndNeverCrash) {
    // Each case breaks one need: no PDF at all, a page tree that is referred to but never defined,
    // an EPS without its bounding box, one without its PostScript header, and one whose program
    // opens a file. The last is otherwise well formed, so its file access must be what refuses it.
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
        // A refused file still leaves a packet behind. The refusal shows in the packet's null
        // dictionary, so the packet has to be checked first.
        ASSERT_TRUE(document->primaryDataPacket()) << name;
        EXPECT_TRUE(document->primaryDataPacket()->documentDictionary().isNull()) << name;
    }
}

// Covers the step from SVG structure to layers: top-level groups become layers, transforms are
// worked into the geometry, and definitions stay out of the drawing.
TEST_F(DocumentImportTest, AnSVGOpensWithItsTopLevelGroupsAsLayersOfPathGraphics) {
    writeFile(scratch / "Room.svg",
              R"~(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <g id="Walls">
    <rect x="10" y="10" width="50" height="20" fill="#ff0000" stroke="blue" stroke-width="2"
          transform="translate(5,5)"/>
  </g>
  <g id="Furniture" transform="scale(2)">
    <circle cx="50" cy="25" r="5" style="fill:none;stroke:rgb(0,128,0)"/>
    <polygon points="0,0 10,0 10,10"/>
    <path d="M0 0 L 20 20"/>
    <defs><rect width="1000" height="1000"/></defs>
  </g>
</svg>)~");
    const Ref<VLDDocument> document = open(scratch / "Room.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    // Layers are listed from the top down, while SVG paints later elements over earlier ones, so
    // the group written last comes first. Only the first 15 characters are compared; the layers
    // below these two are not judged here.
    EXPECT_EQ(layerSummary(*document).substr(0, 15), "Furniture Walls");
    EXPECT_EQ(document->layerSelect(), 2) << "several layers open with the others shown";
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().width, 200, 0.01);
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().height, 100, 0.01);

    const auto& walls = document->layers()[1]->layerGraphics();
    ASSERT_EQ(walls.size(), 1u);
    const auto* rect = dynamic_cast<const VLDBezier*>(walls[0].get());
    ASSERT_TRUE(rect);
    // The rect's corner at 10, 10 moves by the translation of 5, 5. These are the bounds of the
    // path, so the stroke of width 2 does not widen them.
    EXPECT_EQ(rect->bezPath()->bounds(), platform::makeRect(15, 15, 50, 20));
    EXPECT_TRUE(styleOf(*rect).drawsFill());
    EXPECT_NEAR(red(*styleOf(*rect).fillColor()), 1, 1e-9);
    EXPECT_TRUE(styleOf(*rect).drawsLine());
    EXPECT_NEAR(styleOf(*rect).lineWidth(), 2, 1e-9);

    const auto& furniture = document->layers()[0]->layerGraphics();
    // The circle, the polygon and the path, in file order; the indexes used below depend on it.
    ASSERT_EQ(furniture.size(), 3u) << "definitions are not drawn";
    const auto* circle = dynamic_cast<const VLDBezier*>(furniture[0].get());
    ASSERT_TRUE(circle);
    // A circle, drawn by its own class's outline: its bounds within rounding.
    EXPECT_EQ(circle->className(), "VLDCircle");
    const platform::Rect circleBounds = circle->bezPath()->bounds();
    // The centre 50, 25 and radius 5 double to 100, 50 and 10, so the bounds start at 90, 40 and
    // measure 20 each way.
    EXPECT_NEAR(circleBounds.origin.x, 90, 1e-4) << "the group's scale applies";
    EXPECT_NEAR(circleBounds.origin.y, 40, 1e-4);
    EXPECT_NEAR(circleBounds.size.width, 20, 1e-4);
    EXPECT_NEAR(circleBounds.size.height, 20, 1e-4);
    EXPECT_FALSE(styleOf(*circle).drawsFill());
    // The circle gives no stroke width, so SVG's default of 1 applies and the group's scale makes
    // it 2.
    EXPECT_NEAR(styleOf(*circle).lineWidth(), 2, 1e-9) << "line widths scale with the group";
    const auto* line = dynamic_cast<const VLDBezier*>(furniture[2].get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->bezPath()->bounds(), platform::makeRect(0, 0, 40, 40));
}

// Slicing scales by the larger of the two ratios, 100/200 and 100/100, so the scale is 1 and the
// content stays 200 wide. Centred on a viewport 100 wide, it reaches from -50 to 150 and touches
// three pages.
TEST_F(DocumentImportTest, AStyledSlicedSVGOpensOnItsPagesWithItsRulesApplied) {
    // 200 by 100 user units sliced into a 100 by 100 viewport: three pages across, the content centred.
    writeFile(scratch / "Banner.svg",
              R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 200 100"
     preserveAspectRatio="xMidYMid slice">
  <style type="text/css">.band {fill:navy} #mark {stroke:red;stroke-width:2}</style>
  <rect class="band" width="200" height="100"/>
  <circle id="mark" cx="100" cy="50" r="10" fill="rgba(0,0,0,0.5)"/>
</svg>)~");
    const Ref<VLDDocument> document = open(scratch / "Banner.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Paper");
    ASSERT_TRUE(document->pagesSpec());
    EXPECT_EQ(document->pagesSpec()->pagesAcross(), 3);
    EXPECT_NEAR(document->vldPrintInfo()->paperSize().width, 100, 0.01) << "one page of the three";
    const auto& graphics = document->layers()[0]->layerGraphics();
    ASSERT_EQ(graphics.size(), 2u);
    const auto* band = dynamic_cast<const VLDBezier*>(graphics[0].get());
    ASSERT_TRUE(band);
    // The page on the left takes up -100 to 0, so everything moves right by 100 to start at zero:
    // the band's left edge goes from -50 to 50.
    EXPECT_EQ(band->bezPath()->bounds(), platform::makeRect(50, 0, 200, 100)) << "shifted to the middle page";
    double rgba[4] = {};
    styleOf(*band).fillColor()->getRGBA(rgba);
    // Navy's blue is 128 of 255, about 0.50196. Six stored decimals are off by less than a
    // millionth, well within this tolerance.
    EXPECT_NEAR(rgba[2], 128 / 255.0, 1e-5) << "the class rule gives navy (colours are stored to six places)";
    const auto* mark = dynamic_cast<const VLDBezier*>(graphics[1].get());
    ASSERT_TRUE(mark);
    EXPECT_TRUE(styleOf(*mark).drawsLine()) << "the id rule gives the stroke";
    EXPECT_NEAR(red(*styleOf(*mark).lineColor()), 1, 1e-9);
    // A fill value that cannot be read counts as not given, so the circle falls back to SVG's
    // default black and is still drawn.
    EXPECT_NEAR(red(*styleOf(*mark).fillColor()), 0, 1e-9) << "the unread rgba() leaves the black fill";
}

// A failed import must lead the user to the place in the file, so the whole suggestion is
// compared, its line number included.
TEST_F(DocumentImportTest, SVGErrorsSayOnWhichLineTheyWereMet) {
    struct Case {
        const char* name;
        const char* text;
        const char* suggestion;
    };
    const Case cases[] = {
        {"mismatched tag", "<svg>\n<g>\n<rect width=\"1\" height=\"1\"/>\n</svg>\n",
         "mismatched tag (at line number: 4)"},
        {"geometry beyond any drawing",
         "<svg>\n<rect width=\"1\" height=\"1\"\n transform=\"scale(1e308) scale(1e308)\"/>\n</svg>",
         "Your drawing failed to import. (at line number: 3)"},
        {"odd point count", "<svg>\n\n<polyline points=\"1,2 3\"/></svg>",
         "Your drawing failed to import. (at line number: 3)"},
        {"not svg", "<html/>", "Your drawing failed to import. (at line number: 1)"},
    };
    for (const Case& c : cases) {
        writeFile(scratch / "bad.svg", c.text);
        // Every case writes over the same file, so each has to be read to its end before the next
        // begins; readImport waits for that.
        const auto [dictionary, error] = readImport(scratch / "bad.svg", kDocumentTypeSVG);
        EXPECT_TRUE(dictionary.isNull()) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->recoverySuggestion(), c.suggestion) << c.name;
    }
}

// Extreme inputs may end in an error or in a drawing. What the test rules out is a read that fails
// without saying so, or does not come back at all.
TEST_F(DocumentImportTest, HostileSVGGivesAnErrorNeverACrashOrAHang) {
    // None of the 20000 groups is closed, so the reader meets both a very deep nesting and a text
    // that ends inside it.
    std::string deep = "<svg>";
    for (int i = 0; i < 20000; ++i)
        deep += "<g>";
    // Each entity repeats the one before ten times: a is 10 characters, b 100, and so on to g with
    // 10 million. The eight uses of g would expand to 80 million characters from a few hundred
    // bytes.
    const std::string laughs =
        R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa">)~"
        R"~(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)~"
        R"~(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">)~"
        R"~(<!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;"><!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">)~"
        R"~(]><svg><desc>&g;&g;&g;&g;&g;&g;&g;&g;</desc></svg>)~";
    const std::string external =
        R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)~"
        R"~(<svg><desc>&x;</desc><rect width="1" height="1"/></svg>)~";
    // The size times the scale passes the largest double, about 1.8e308, and becomes infinite, so
    // finite numbers in the file still give geometry that is not finite.
    const std::string huge = R"~(<svg><rect width="1e308" height="1e308" transform="scale(1e308)"/></svg>)~";
    for (const std::string& text : {deep, laughs, external, huge}) {
        writeFile(scratch / "hostile.svg", text);
        const auto [dictionary, error] = readImport(scratch / "hostile.svg", kDocumentTypeSVG);
        EXPECT_TRUE(dictionary.isNull() || dictionary.isDictionary());
        // A null dictionary is accepted only together with an error. The start of the text in the
        // message tells which input failed.
        EXPECT_TRUE(error || dictionary.isDictionary()) << text.substr(0, 40);
    }
}

TEST_F(DocumentImportTest, ACompressedSVGReadsThroughGzipAndADirectoryGivesNothing) {
    const std::string text = R"~(<svg width="20" height="10"><rect width="5" height="5"/></svg>)~";
    // Compression gives no value when it fails, hence the assertion before the bytes are used.
    const std::optional<std::vector<std::uint8_t>> zipped =
        platform::gzipCompressData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ASSERT_TRUE(zipped);
    writeFile(scratch / "small.svgz",
              std::string_view(reinterpret_cast<const char*>(zipped->data()), zipped->size()));
    const auto [dictionary, error] = readImport(scratch / "small.svgz", kDocumentTypeSVGZ);
    ASSERT_TRUE(dictionary.isDictionary());
    EXPECT_FALSE(error);

    // The packet gets good compressed bytes along with a path that is a directory. Having neither
    // a dictionary nor an error afterwards shows that the path decides here, not the bytes handed
    // over.
    std::filesystem::create_directories(scratch / "folder.svgz");
    const Ref<VLDDocDataPacket> packet = VLDDocDataPacket::packetWithType(
        kDocumentTypeSVGZ, platform::FileWrapper::regularFile(*zipped), (scratch / "folder.svgz").string(),
        platform::OperationQueuePriority::veryHigh, nullptr);
    ASSERT_TRUE(packet);
    platform::OperationQueue queue;
    packet->readPacketWithOperationQueue(&queue);
    // The queue belongs to this test, so the test must wait on it itself before asking the packet
    // for results.
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(packet->documentDictionary().isNull());
    EXPECT_FALSE(packet->documentReadError());
}

// DXF text is a run of line pairs, a group code and then its value, which is how the literal below
// is to be read. The same file is read twice: once for the bare dictionary and once as a document
// with its layers built.
TEST_F(DocumentImportTest, ADXFOpensWithItsLayersNamedUniquelyAndItsUnits) {
    writeFile(scratch / "Plan.dxf",
              "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
              "0\nLAYER\n2\n0\n62\n7\n0\nLAYER\n2\n0\n62\n1\n0\nLAYER\n2\nWalls\n62\n1\n"
              "0\nENDTAB\n0\nENDSEC\n"
              "0\nSECTION\n2\nENTITIES\n"
              "0\nLINE\n8\nWalls\n10\n0\n20\n0\n11\n100\n21\n50\n"
              "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n10\n"
              "0\nLWPOLYLINE\n8\nWalls\n90\n3\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n"
              "0\nARC\n8\nWalls\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n"
              "0\nENDSEC\n0\nEOF\n");
    const auto [dictionary, error] = readImport(scratch / "Plan.dxf", kDocumentTypeDXF);
    ASSERT_TRUE(dictionary.isDictionary()) << (error ? error->recoverySuggestion() : "");
    const platform::PlistArray* layers = dictionary["VLDLayersList"].asArray();
    ASSERT_TRUE(layers);
    // The table names 0, 0 and Walls. Reversed and with the repeat dropped, that leaves Walls and
    // 0, and Paper is added at the end.
    ASSERT_EQ(layers->size(), 3u) << "the table's layers in reverse, a repeated name once, then Paper";
    EXPECT_EQ((*layers)[0]["LayerName"].stringValue(), "Walls");
    EXPECT_EQ((*layers)[1]["LayerName"].stringValue(), "0");
    EXPECT_EQ((*layers)[2]["LayerName"].stringValue(), "Paper");
    EXPECT_TRUE(dictionary["VLDPagesSpec"].isNull());
    EXPECT_EQ(dictionary["GroupEdit"].stringValue(), "Fixed");

    const Ref<VLDDocument> document = open(scratch / "Plan.dxf", kDocumentTypeDXF);
    ASSERT_TRUE(document);
    loadFully(*document);
    // Found by name rather than by index; the pointer is good only while the document keeps the
    // layer.
    const VLDLayer* walls = nullptr;
    for (const Ref<VLDLayer>& layer : document->layers())
        if (layer->layerName() == "Walls")
            walls = layer.get();
    ASSERT_TRUE(walls);
    // The line, the closed outline and the arc. The circle names layer 0 and so must not be
    // counted here.
    ASSERT_EQ(walls->layerGraphics().size(), 3u);
    EXPECT_EQ(walls->layerGraphics()[1]->className(), "VLDPolygon") << "the closed outline of three vertices";
    EXPECT_EQ(walls->vldScale()->units()->units(), VLDUnits::kMillimeters);
    // y turned over, millimetres in points: the line runs from the lower left, 100 by 50 mm.
    const auto* line = dynamic_cast<const VLDBezier*>(walls->layerGraphics()[0].get());
    ASSERT_TRUE(line);
    // There are 72 points and 25.4 millimetres to an inch, about 2.835 points to the millimetre,
    // so the line spans about 283.5 by 141.7 points.
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    // Room for three points, as many as a curve element has; a move or a line uses only the first.
    platform::Point start[3];
    platform::Point end[3];
    line->bezPath()->elementAt(0, start);
    line->bezPath()->elementAt(1, end);
    EXPECT_NEAR(end[0].x - start[0].x, 100 * kPointsPerMillimetre, 1e-6);
    EXPECT_NEAR(end[0].y - start[0].y, -50 * kPointsPerMillimetre, 1e-6);
    // The line's end at y 50 is the highest point in the file, as the circle reaches only 25 + 10
    // = 35. Turned over, that point becomes y 0.
    EXPECT_NEAR(end[0].y, 0, 1e-6) << "the line's top end is the drawing's top";
    EXPECT_NEAR(red(*styleOf(*line).lineColor()), 1, 1e-9) << "colour 256 takes the layer's red";
}

// Class names of a layer's graphics, members of groups in brackets, in order.
std::string dxfGraphicKinds(const std::vector<Ref<VLDGraphic>>& graphics) {
    // Siblings are separated by one space and a group's members follow its name without one, so a
    // group of a line and an arc reads VLDGroup[VLDLine VLDArc]. An empty group ends in [].
    std::string text;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        text += (text.empty() ? "" : " ") + std::string(graphic->className());
        // The cast also accepts classes derived from VLDGroup, which is why a
        // VLDFreeTransformInteractive shows its members in the expected texts below.
        if (const auto* group = dynamic_cast<const VLDGroup*>(graphic.get()))
            text += "[" + dxfGraphicKinds(group->groupArray()) + "]";
    }
    return text;
}

// Reads one DXF directly and again through the opening, then compares them layer by layer: names,
// kinds with their nesting, and bounds. A graphic lost or changed on its way through the
// dictionary shows up as a difference between the two.
TEST_F(DocumentImportTest, EveryDXFGraphicSurvivesTheDictionaryOfTheOpening) {
    const std::filesystem::path fixture =
        std::filesystem::path(VELONMAR_FIXTURES_DIR) / "document" / "dxf-shapes-insert-group.dxf";
    // Binary mode keeps the line ends as they are in the file, so both readings get the same
    // bytes.
    std::ifstream in(fixture, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    ASSERT_TRUE(drawing);
    drawing->crosslinkDXFInformation();

    const Ref<VLDDocument> document = open(fixture, kDocumentTypeDXF);
    ASSERT_TRUE(document);
    loadFully(*document);
    ASSERT_EQ(document->layers().size(), drawing->vldLayers().size());
    for (std::size_t i = 0; i < drawing->vldLayers().size(); ++i) {
        const VLDLayer& read = *drawing->vldLayers()[i];
        const VLDLayer& opened = *document->layers()[i];
        EXPECT_EQ(opened.layerName(), read.layerName());
        EXPECT_EQ(dxfGraphicKinds(opened.layerGraphics()), dxfGraphicKinds(read.layerGraphics()))
            << *read.layerName();
        // Stops at the shorter list. A difference in number has already been reported by the
        // comparison of kinds, and the bounds of the graphics both have are still worth seeing.
        for (std::size_t g = 0; g < read.layerGraphics().size() && g < opened.layerGraphics().size(); ++g) {
            const platform::Rect a = read.layerGraphics()[g]->hiddenBounds();
            const platform::Rect b = opened.layerGraphics()[g]->hiddenBounds();
            EXPECT_NEAR(a.origin.x, b.origin.x, 1e-6) << *read.layerName() << " " << g;
            EXPECT_NEAR(a.origin.y, b.origin.y, 1e-6) << *read.layerName() << " " << g;
            EXPECT_NEAR(a.size.width, b.size.width, 1e-6) << *read.layerName() << " " << g;
            EXPECT_NEAR(a.size.height, b.size.height, 1e-6) << *read.layerName() << " " << g;
        }
    }
    // These literals pin the result itself. The loop above shows only that the two readings agree,
    // which they would also do if both were wrong in the same way.
    EXPECT_EQ(dxfGraphicKinds(drawing->vldLayers()[1]->layerGraphics()),
              "VLDGroup[VLDRectangle VLDEquilateralPolygon] VLDBezier "
              "VLDFreeTransformInteractive[VLDGroup[VLDLine]]")
        << "Outlines: the GROUP where its first member was, the bulged outline, the turned insert's line";
    EXPECT_EQ(dxfGraphicKinds(drawing->vldLayers()[0]->layerGraphics()),
              "VLDFreeTransformInteractive[VLDGroup[VLDArc]] VLDLine")
        << "Doors: the turned insert's arc, then the line";
}

namespace {

// Where two stored forms differ, beyond numbers that differ only in their last written digits; empty when
// they agree. A graphic taken as its reader made it is rounded once, when saved, where one remade through
// its stored form is rounded again.
std::string storedFormDifference(const PlistValue& a, const PlistValue& b, const std::string& at) {
    // Works down dictionaries and arrays and returns at the first difference. The text in at grows
    // by a key or an index at each step, so a path such as VLDGroup/Key/2 names the place. Types
    // are tried in the order dictionary, array, string, and the rest by plain equality.
    if (const platform::PlistDictionary* left = a.asDictionary()) {
        const platform::PlistDictionary* right = b.asDictionary();
        if (!right)
            return at + ": no dictionary";
        // The number a drawing gives each of its graphics is no part of the graphic as read.
        constexpr std::string_view kDocumentGivenKey = "GraphicID";
        // This pass finds keys that only the second form has, and the loop after it finds those
        // that only the first has. Either pass alone would let an extra key through.
        for (const auto& [key, value] : *right)
            if (key.view() != kDocumentGivenKey && !left->contains(key.view()))
                return at + ": " + std::string(key.view()) + " only in the second";
        for (const auto& [key, value] : *left) {
            if (key.view() == kDocumentGivenKey)
                continue;
            const PlistValue* other = right->find(key.view());
            if (!other)
                return at + ": no " + std::string(key.view());
            if (std::string found = storedFormDifference(value, *other, at + "/" + std::string(key.view()));
                !found.empty())
                return found;
        }
        return {};
    }
    if (const platform::PlistArray* left = a.asArray()) {
        const platform::PlistArray* right = b.asArray();
        if (!right || right->size() != left->size())
            return at + ": the counts differ";
        for (std::size_t i = 0; i < left->size(); ++i)
            if (std::string found =
                    storedFormDifference((*left)[i], (*right)[i], at + "/" + std::to_string(i));
                !found.empty())
                return found;
        return {};
    }
    const std::string* left = a.asString();
    const std::string* right = b.asString();
    // Reached when at least one side is no string. Two nulls or two equal plain values agree; a
    // string against anything else differs.
    if (!left || !right)
        return a == b ? std::string() : at + ": the values differ";
    // The same text with each number compared within its last digits.
    const std::regex number(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
    const auto words = [&](const std::string& text) { return std::regex_replace(text, number, "#"); };
    // With the numbers replaced, "{10, 20.5}" becomes "{#, #}". Comparing that first makes sure
    // the text around the numbers is the same, so pairing them in order below compares like with
    // like.
    if (words(*left) != words(*right))
        return at + ": " + *left + " against " + *right;
    std::sregex_iterator x(left->begin(), left->end(), number), y(right->begin(), right->end(), number), end;
    for (; x != end && y != end; ++x, ++y) {
        const double p = std::stod(x->str());
        const double q = std::stod(y->str());
        // The allowance is relative for numbers above 1 and fixed below: 2000 may differ by
        // 0.00002, while 0.3 may differ by 0.00000001. A purely relative one would reject a tiny
        // remainder against zero.
        if (std::fabs(p - q) > 1e-8 * std::max({1.0, std::fabs(p), std::fabs(q)}))
            return at + ": " + *left + " against " + *right;
    }
    return {};
}

} // namespace

// The open takes most graphics as the reader made them rather than remake each through its stored form:
// each must then be what its stored form reads back as, or the drawing would open otherwise than it saves.
TEST_F(DocumentImportTest, EveryDXFGraphicOpensAsItsStoredFormReadsBack) {
    registerGraphicClasses();
    const std::filesystem::path fixtures = std::filesystem::path(VELONMAR_FIXTURES_DIR);
    // Drawings the open leaves where the file put them (it moves one that lies far from the page).
    for (const std::filesystem::path& fixture :
         {fixtures / "document/dxf-shapes-insert-group.dxf", fixtures / "exchange/dxf/ezdxf-entities.dxf",
          fixtures / "exchange/dxf/ezdxf-wide-polylines.dxf",
          fixtures / "exchange/dxf/ezdxf-bulged-polylines.dxf",
          fixtures / "exchange/dxf/ezdxf-hatch-fills.dxf",
          fixtures / "exchange/dxf/ezdxf-splines-hatches.dxf",
          fixtures / "exchange/dxf/ezdxf-inserts-scaled-rotated.dxf"}) {
        std::ifstream in(fixture, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Ref<const platform::ErrorInfo> error;
        // The drawing read here stands beside the opened one and supplies the graphics that are
        // remade below.
        const Ref<DXFDrawing> drawing =
            DXFDrawing::drawingToConvert(platform::PlistData(text.begin(), text.end()), &error);
        ASSERT_TRUE(drawing) << fixture;
        drawing->crosslinkDXFInformation();
        const Ref<VLDDocument> document = open(fixture, kDocumentTypeDXF);
        ASSERT_TRUE(document) << fixture;
        loadFully(*document);
        ASSERT_EQ(document->layers().size(), drawing->vldLayers().size()) << fixture;
        for (std::size_t i = 0; i < drawing->vldLayers().size(); ++i) {
            const VLDLayer& read = *drawing->vldLayers()[i];
            const VLDLayer& opened = *document->layers()[i];
            ASSERT_EQ(opened.layerGraphics().size(), read.layerGraphics().size()) << fixture;
            // Both forms are written while this scope lives, with the archive precision of the
            // layer at hand. Scales can differ between layers, so it is set anew for each one.
            const NumberStringPrecisionScope precision(static_cast<int>(read.vldScale()->archivePrecision()));
            for (std::size_t g = 0; g < read.layerGraphics().size(); ++g) {
                // Goes through the stored form and back. The opened graphic is compared with this
                // remade one and not with the reader's, because the remade one is what a saved
                // drawing would give.
                const Ref<VLDGraphic> remade = VLDGraphic::graphicWithPropertyListRepresentation(
                    read.layerGraphics()[g]->propertyListRepresentation(), nullptr);
                ASSERT_TRUE(remade) << fixture;
                EXPECT_EQ(storedFormDifference(opened.layerGraphics()[g]->propertyListRepresentation(),
                                               remade->propertyListRepresentation(),
                                               std::string(remade->className())),
                          "")
                    << fixture.filename() << ", layer " << i << ", graphic " << g;
            }
        }
    }
}

// An SVG read's groups and markers join as made: each keeps its members and reads as its stored form would
// read back, while a group holding a value the stored form changes is still remade.
TEST_F(DocumentImportTest, AnSVGsGroupsAndMarkersOpenAsTheirStoredFormsReadBack) {
    registerGraphicClasses();
    const std::string text = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">
  <marker id="pair" markerWidth="8" markerHeight="8" refX="4" refY="4" orient="auto" overflow="visible">
    <path d="M1 1 L7 4 L1 7 Z" fill="teal"/><path d="M3 3 h2.2 v2.2 h-2.2 Z" fill="white"/>
  </marker>
  <marker id="dot" markerWidth="4" markerHeight="4" refX="2" refY="2" overflow="visible">
    <polygon points="0,2 2,0 4,2 2,4"/></marker>
  <path d="M10 10 L60 30 L110 12.3" stroke="navy" stroke-width="1.5" fill="none"
        marker-start="url(#pair)" marker-mid="url(#dot)" marker-end="url(#pair)"/>
  <g transform="translate(5 60)" fill="orange"><path d="M0 0 h20.3 v10 h-20.3 Z"/>
    <g opacity="0.5"><polyline points="40,5 44,9 48,1.25"/><path d="M55 5 q5 -3 10 0"/></g>
    <circle cx="90" cy="5" r="4.25"/></g>
  <g stroke="black" stroke-dasharray="3 1"><line x1="10" y1="100" x2="90" y2="100"/>
    <path d="M100 90 h10 v10"/></g>
</svg>)~";
    writeFile(scratch / "Markers.svg", text);
    // The operation is run by itself, without a document, so that the layers it made can be taken
    // from it and set against those of the opened drawing.
    const Ref<VLDDocSVGOperation> read =
        platform::make<VLDDocSVGOperation>(kDocumentTypeSVG, platform::PlistData(text.begin(), text.end()));
    platform::OperationQueue queue;
    queue.addOperation(read);
    queue.waitUntilAllOperationsAreFinished();
    // The pointer looks into the operation's dictionary, so the operation has to outlive the loop
    // that uses it.
    const platform::PlistArray* entries = read->docDict()[kDocDictLayersListKey].asArray();
    ASSERT_TRUE(entries);
    const Ref<VLDDocument> document = open(scratch / "Markers.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    ASSERT_EQ(document->layers().size(), entries->size());
    // The members each group holds, nested groups in brackets.
    const std::function<std::string(const VLDGraphic&)> shape = [&](const VLDGraphic& graphic) {
        const auto* group = dynamic_cast<const VLDGroup*>(&graphic);
        if (!group)
            return std::string(".");
        std::string members = "(";
        for (const Ref<VLDGraphic>& member : group->groupArray())
            members += shape(*member);
        return members + ")";
    };
    std::vector<std::string> shapes;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        // The dictionary entry serves as the key by which the operation finds the layer it made
        // for it.
        const Ref<VLDLayer> made = read->takeMadeLayer((*entries)[i]);
        ASSERT_TRUE(made);
        const VLDLayer& opened = *document->layers()[i];
        ASSERT_EQ(opened.layerGraphics().size(), made->layerGraphics().size()) << "layer " << i;
        const NumberStringPrecisionScope precision(static_cast<int>(made->vldScale()->archivePrecision()));
        for (std::size_t g = 0; g < made->layerGraphics().size(); ++g) {
            const Ref<VLDGraphic> remade = VLDGraphic::graphicWithPropertyListRepresentation(
                made->layerGraphics()[g]->propertyListRepresentation(), nullptr);
            ASSERT_TRUE(remade);
            const VLDGraphic& graphic = *opened.layerGraphics()[g];
            EXPECT_EQ(shape(graphic), shape(*remade)) << "layer " << i << ", graphic " << g;
            EXPECT_EQ(storedFormDifference(graphic.propertyListRepresentation(),
                                           remade->propertyListRepresentation(),
                                           std::string(remade->className())),
                      "")
                << "layer " << i << ", graphic " << g;
            // A taken group's members draw in immutable styles, as a remade one's do.
            const std::function<void(const VLDGraphic&)> immutable = [&](const VLDGraphic& member) {
                if (const auto* group = dynamic_cast<const VLDGroup*>(&member)) {
                    for (const Ref<VLDGraphic>& each : group->groupArray())
                        immutable(*each);
                } else if (member.graphicStyle()) {
                    EXPECT_EQ(dynamic_cast<const VLDMutableGraphicStyle*>(member.graphicStyle().get()),
                              nullptr)
                        << "layer " << i << ", graphic " << g;
                }
            };
            immutable(graphic);
            // Single graphics are left out, so the final list names just the groups in drawing
            // order.
            if (shape(graphic) != ".")
                shapes.push_back(shape(graphic));
        }
    }
    // The marked path with its two-part markers at its ends and a dot at its corner, the nested groups (one
    // holding a circle, which is remade) and the dashed group (remade for its dash).
    EXPECT_EQ(shapes, (std::vector<std::string>{"(.(..).(..))", "(.(..).)", "(..)"}))
        << ::testing::PrintToString(shapes);
}

// The styles a layer keeps to share are few: graphics of one style that the kept ones still hold share it,
// whichever kept one matched last, and each keeps its own colour.
TEST_F(DocumentImportTest, AnSVGsGraphicsOfOneStyleShareItWhileItIsKept) {
    // The fills in order, a letter a colour: as many new colours as the kept styles come between the last
    // two reds.
    const std::string fills = "rbrbgracdefhijr";
    const std::map<char, std::string> colours{
        {'r', "red"},     {'b', "blue"},    {'g', "green"},   {'a', "#010101"}, {'c', "#030303"},
        {'d', "#040404"}, {'e', "#050505"}, {'f', "#060606"}, {'h', "#080808"}, {'i', "#090909"},
        {'j', "#0a0a0a"}};
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="20">)";
    // Triangles 10 wide at steps of 20 do not overlap, so the fill is the only thing in which the
    // graphics' styles differ. A letter missing from the map makes at throw.
    for (std::size_t i = 0; i < fills.size(); ++i)
        text += "<path d=\"M" + std::to_string(i * 20) + " 0 h10 v10 Z\" fill=\"" +
                colours.at(fills[i]) + "\"/>";
    text += "</svg>";
    writeFile(scratch / "Styles.svg", text);
    const Ref<VLDDocument> document = open(scratch / "Styles.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    std::vector<const VLDGraphic*> graphics;
    for (const Ref<VLDLayer>& layer : document->layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphics.push_back(graphic.get());
    // Each path must give one graphic, or the positions would no longer match the letters.
    ASSERT_EQ(graphics.size(), fills.size());
    // Gives the address of the style, so the comparisons below ask whether two graphics share one
    // object and not whether two styles look alike.
    const auto style = [&](std::size_t i) { return graphics[i]->graphicStyle().get(); };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        ASSERT_TRUE(style(i)) << i;
        EXPECT_EQ(dynamic_cast<const VLDMutableGraphicStyle*>(style(i)), nullptr) << i;
    }
    // Red, blue, red, blue, green, red: three styles, matched in turn.
    EXPECT_EQ(style(0), style(2));
    EXPECT_EQ(style(0), style(5));
    EXPECT_EQ(style(1), style(3));
    EXPECT_NE(style(0), style(1));
    EXPECT_NE(style(4), style(0));
    EXPECT_NE(style(4), style(1));
    // Red has given way to the new colours since, so the last red is kept anew, with red's form.
    EXPECT_NE(style(14), style(0));
    EXPECT_EQ(style(14)->propertyListRepresentation(), style(0)->propertyListRepresentation());
    // Each of the eight single colours is compared with all that came before it. Index 14 is left
    // out because its form is known to equal red's.
    for (std::size_t i = 6; i < 14; ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(style(i), style(j)) << i << " " << j;
}

TEST_F(DocumentImportTest, WhatAnImportLeftOutIsToldOnceInTheWindow) {
    // The first line is sound, the second has nan as a coordinate, and two entities are of a kind
    // the import leaves out. A single omission is listed without a number, a repeated one with its
    // count.
    const std::string leftOutDXF = "0\nSECTION\n2\nENTITIES\n"
                                   "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
                                   "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n"
                                   "0\nWIPEOUT\n8\n0\n10\n0\n20\n0\n0\nWIPEOUT\n8\n0\n10\n1\n20\n0\n"
                                   "0\nENDSEC\n0\nEOF\n";
    // The whole file shows that no notice appears without cause. In the SVG the same unreadable
    // fill occurs twice and is listed as one line.
    const struct Case {
        const char* name;
        std::int32_t type;
        std::string text;
        // What the notice lists, one line each; none for a file read whole.
        std::vector<std::string> lines;
    } cases[] = {
        {"LeftOut.dxf",
         kDocumentTypeDXF,
         leftOutDXF,
         {"LINE entities with a number too large or not a number", "WIPEOUT entities (2)"}},
        {"Whole.dxf",
         kDocumentTypeDXF,
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n",
         {}},
        {"LeftOut.svg",
         kDocumentTypeSVG,
         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
         "<rect width='10' height='10' fill='reddish'/><rect x='20' width='10' height='10' fill='reddish'/>"
         "</svg>",
         {"fill: \"reddish\" is not read"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> notices;
        // The handler writes to the list of this pass and is set anew for each case. Other alerts
        // are answered too, so that they cannot hold up the opening, but they are not counted.
        answerAlertsWith([&](const platform::Alert& alert) {
            if (alert.messageText() == "Not Everything Was Imported")
                notices.push_back(alert.informativeText());
            return platform::kAlertFirstButtonReturn;
        });
        writeFile(scratch / c.name, c.text);
        const Ref<VLDDocument> document = open(scratch / c.name, c.type);
        ASSERT_TRUE(document) << c.name;
        loadFully(*document);
        // Time is moved on after the load so that a notice shown late, or a second one, is counted
        // as well.
        advance(*document, 3.0);
        // This assertion also protects the call of front below: the lines are gone through only
        // when one notice is known to exist.
        ASSERT_EQ(notices.size(), c.lines.empty() ? 0u : 1u) << c.name;
        for (const std::string& line : c.lines)
            EXPECT_NE(notices.front().find("\n" + line), std::string::npos)
                << c.name << ": " << notices.front();
        // Closed before the pass ends, because the handler refers to a list that is destroyed with
        // it.
        document->close();
    }
}

TEST_F(DocumentImportTest, BrokenDXFGivesTheParseErrorNamingTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"no group code", "SECTION\n", "line 1"},
        {"cut short", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n", "line 8: the file ends before its EOF"},
        // A binary file names the byte where it is cut short.
        {"binary DXF cut short", "AutoCAD Binary DXF\r\n\x1a", "at byte 21"},
        {"value missing", "0\nSECTION\n2", "line 3"},
    };
    for (const Case& c : cases) {
        writeFile(scratch / "broken.dxf", c.text);
        const auto [dictionary, error] = readImport(scratch / "broken.dxf", kDocumentTypeDXF);
        EXPECT_TRUE(dictionary.isNull()) << c.name;
        ASSERT_TRUE(error) << c.name;
        // Only the part that tells the place is looked for, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(error->recoverySuggestion().find(c.line), std::string::npos)
            << c.name << ": " << error->recoverySuggestion();
    }
}

// The first bearer of a name keeps it, and later ones get a suffix. The third case shows that the
// count runs on across names: the second A takes 1, so the second B gets 2 and not 1.
TEST(UniqueLayerNames, RepeatedNamesGetCountedSuffixesAcrossRescans) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"0", "0", "Walls"}, {"0", "0--1", "Walls"}},
        {{"A", "A", "A"}, {"A", "A--1", "A--2"}},
        {{"A", "B", "A", "B"}, {"A", "B", "A--1", "B--2"}},
        {{"A"}, {"A"}},
    };
    for (const Case& c : cases) {
        platform::PlistArray layers;
        for (const std::string& name : c.names) {
            PlistValue layer = PlistValue::dictionary();
            layer.set("LayerName", PlistValue::string(name));
            layers.push_back(layer);
        }
        // The names are changed in place in the array; the order and number of layers stay as they
        // were.
        uniqueLayerNames(&layers, 1);
        std::vector<std::string> names;
        for (const PlistValue& layer : layers)
            names.emplace_back(layer["LayerName"].stringValue());
        EXPECT_EQ(names, c.expected) << c.names.size();
    }
}

// Setting 0 takes a pixel as one point and setting 1 as 0.8, so the drawing of 100 by 50 gives
// paper of 100 by 50 or of 80 by 40.
TEST(SVGImportPixelSize, TheSettingOfTheReadScalesPixelsToPoints) {
    const std::string text =
        R"(<svg width="100" height="50"><rect x="10" y="10" width="20" height="20"/></svg>)";
    const struct {
        std::int32_t setting;
        double scale;
    } cases[] = {{0, 1.0}, {1, 0.8}};
    for (const auto& c : cases) {
        const Ref<VLDDocSVGOperation> read = platform::make<VLDDocSVGOperation>(
            kDocumentTypeSVG, platform::PlistData(text.begin(), text.end()));
        // Set before the operation is queued, as it may start running as soon as it is added.
        read->setSVGPixelSizeSetting(c.setting);
        platform::OperationQueue queue;
        queue.addOperation(read);
        queue.waitUntilAllOperationsAreFinished();
        const PlistValue& dictionary = read->docDict();
        ASSERT_TRUE(dictionary.isDictionary()) << c.setting;
        const Ref<VLDPrintInfo> printInfo = platform::make<VLDPrintInfo>();
        printInfo->loadPropertyListRepresentation(dictionary["VLDPrintInfo"]);
        EXPECT_NEAR(printInfo->paperSize().width, 100 * c.scale, 1e-9) << c.setting;
        EXPECT_NEAR(printInfo->paperSize().height, 50 * c.scale, 1e-9) << c.setting;
    }
}

// A clip path turns the graphic it applies to into a crop, even with copies placed by use elements
// in the same drawing.
TEST_F(DocumentImportTest, AClippedSVGGraphicOpensAsACropBesidePlacedCopies) {
    writeFile(
        scratch / "Clipped.svg",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="200">
  <clipPath id="round"><circle cx="50" cy="50" r="30"/></clipPath>
  <symbol id="s"><rect width="5" height="5"/></symbol>
  <use xlink:href="#s"/><use xlink:href="#s" x="10"/>
  <rect x="30" y="30" width="60" height="30" fill="purple" clip-path="url(#round)"/>
</svg>)~");
    const Ref<VLDDocument> document = open(scratch / "Clipped.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    // All layers are searched, so the test does not depend on where the crop lies among the placed
    // copies.
    const VLDCrop* crop = nullptr;
    for (const auto& layer : document->layers())
        for (const auto& graphic : layer->layerGraphics())
            if (const auto* found = dynamic_cast<const VLDCrop*>(graphic.get()))
                crop = found;
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->cropPath(), nullptr) << "the crop path keeps its name through the load";
    // The same object is meant, not an equal one: the crop path is itself the last member of the
    // crop's group.
    EXPECT_EQ(crop->cropPath(), crop->groupArray().back().get());
}

// The reader's graphics go to the layer builds without a tree of stored forms, yet each joins as its stored
// form would read back: a namesake layer is renamed with its own graphics, a graphic beyond any drawing
// is repaired and told, a layer not built yet gives its whole dictionary, and the drawing saves and reopens.
TEST_F(DocumentImportTest, AnSVGsLayersAreBuiltFromTheReadersGraphicsAsFromTheirStoredForms) {
    // Both groups have the same id, and the first holds a width of five thousand million points.
    // The one written last lies on top and keeps the name Part, so Part--1 is the first group,
    // with two graphics.
    writeFile(scratch / "Parts.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <g id="Part"><rect x="10" y="10" width="5e9" height="20"/><circle cx="5" cy="5" r="2"/></g>
  <g id="Part"><rect x="1" y="2" width="3" height="4"/></g>
</svg>)~");
    {
        // Read by the packet alone, nothing built.
        std::ifstream in(scratch / "Parts.svg", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        const Ref<VLDDocDataPacket> reading =
            VLDDocDataPacket::packetWithType(kDocumentTypeSVG, platform::FileWrapper::regularFile(bytes), "",
                                             platform::OperationQueuePriority::veryHigh, nullptr);
        ASSERT_TRUE(reading);
        platform::OperationQueue queue;
        reading->readPacketWithOperationQueue(&queue);
        queue.waitUntilAllOperationsAreFinished();
        const PlistValue dictionary = reading->documentDictionary();
        ASSERT_TRUE(dictionary.isDictionary())
            << (reading->documentReadError() ? reading->documentReadError()->recoverySuggestion() : "");
        const platform::PlistArray* entries = dictionary[kDocDictLayersListKey].asArray();
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 3u);
        std::vector<std::string> names;
        for (const PlistValue& entry : *entries) {
            names.emplace_back(entry["LayerName"].stringValue());
            EXPECT_TRUE(entry["GraphicsList"].isNull()) << "the read keeps the settings alone";
        }
        ASSERT_EQ(names, (std::vector<std::string>{"Part", "Part--1", "Paper"})) << "top layer first";
        // Asked before any build, and of a build not begun, a layer's dictionary holds its graphics.
        const PlistValue lower = reading->layerDictionaryLayerWithName("Part--1");
        ASSERT_TRUE(lower["GraphicsList"].isArray());
        EXPECT_EQ(lower["GraphicsList"].asArray()->size(), 2u);
        EXPECT_EQ(lower["LayerName"].stringValue(), "Part--1");
        const Ref<VLDDocument> owner = platform::make<VLDDocument>();
        // The builds need a document as owner, which must stay alive while they may still run.
        reading->instantiateLayers(*entries, owner.get(), nullptr, {});
        const PlistValue top = reading->layerDictionaryLayerWithName("Part");
        ASSERT_TRUE(top["GraphicsList"].isArray());
        EXPECT_EQ(top["GraphicsList"].asArray()->size(), 1u);
    }

    const Ref<VLDDocument> document = open(scratch / "Parts.svg", kDocumentTypeSVG);
    ASSERT_TRUE(document);
    loadFully(*document);
    // Lets work left for the main run loop take place before the alerts are counted.
    platform::RunLoop::main().advance(1.0);
    EXPECT_EQ(layerSummary(*document).substr(0, 12), "Part Part--1");
    ASSERT_GE(document->layers().size(), 2u);
    ASSERT_EQ(document->layers()[0]->layerGraphics().size(), 1u);
    ASSERT_EQ(document->layers()[1]->layerGraphics().size(), 2u);
    // The width of 5e9 must have come down to the limit of 1e9; the extra 1 is allowance for
    // rounding.
    EXPECT_LE(document->layers()[1]->layerGraphics()[0]->hiddenBounds().size.width, 1e9 + 1)
        << "the width beyond any drawing is repaired as a stored one is";
    // Told once for the whole opening, and not again when further layers are built.
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), "Graphics Repaired"), 1);
    // A graphic taken over from the reader must point to the layer that now holds it, not to the
    // one it was made in.
    EXPECT_EQ(document->layers()[1]->layerGraphics()[1]->graphicLayer(), document->layers()[1].get());
    // The rect and the circle both have the default black fill and no stroke, so nothing keeps
    // their styles apart.
    EXPECT_EQ(document->layers()[1]->layerGraphics()[0]->graphicStyle(),
              document->layers()[1]->layerGraphics()[1]->graphicStyle())
        << "graphics of one style share it, as those of a saved drawing do";
    for (const Ref<VLDGraphic>& graphic : document->layers()[1]->layerGraphics())
        EXPECT_EQ(graphic->graphicStyle()->className(), VLDGraphicStyle::kClassName)
            << "the reader's own changing style stays out of the drawing";

    const std::filesystem::path saved = scratch / "Parts.vld";
    ASSERT_TRUE(document->saveToURL(saved.string(), typeName(kDocumentTypeGraphic), nullptr));
    const Ref<VLDDocument> reopened = open(saved, kDocumentTypeGraphic);
    ASSERT_TRUE(reopened);
    loadFully(*reopened);
    EXPECT_EQ(layerSummary(*reopened), layerSummary(*document));
    // Covers the two named layers by their graphics; the Paper layer is compared only through the
    // summary above.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& before = document->layers()[i]->layerGraphics();
        const auto& after = reopened->layers()[i]->layerGraphics();
        ASSERT_EQ(after.size(), before.size()) << i;
        // Compared exactly, without an allowance: the bounds after opening must already be those
        // the stored form gives, or a first save would shift the drawing.
        for (std::size_t g = 0; g < before.size(); ++g)
            EXPECT_EQ(after[g]->hiddenBounds(), before[g]->hiddenBounds()) << i << " " << g;
    }
}
