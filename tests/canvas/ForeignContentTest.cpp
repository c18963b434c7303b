// Foreign content becoming graphics: bitmaps centred on the paste point, JPEGs by their corner, PDF pages
// laid out page by page, plain text at the zoom centre, and files taken by their extension.

#include "canvas/PasteboardFakes.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/DropCommands.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/LayerShape.h"

#include "TestTempPath.h"
#include "document/VLDPagesSpec.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Makes shapes in the frames asked for and records what it was asked.
class FakeForeignContent : public CanvasForeignContent {
public:
    // Installed while it lives and replaced by null when it goes, so the commands of one test
    // cannot reach the fake of another.
    FakeForeignContent() { installCanvasForeignContent(this); }
    ~FakeForeignContent() override { installCanvasForeignContent(nullptr); }

    // The picture is ignored and the frame becomes the shape's bounds, so a test that reads the
    // bounds sees the frame the command worked out.
    Ref<VLDGraphic> makeImage(const platform::Image&, const Rect& frame) override {
        ++images;
        return layerShape(frame);
    }
    // The shape is made at the origin and its size is reported through the pointer, so the caller
    // has to move it. A test that finds it at the paste point has seen that move.
    Ref<VLDGraphic> makeJPGImage(const std::vector<std::uint8_t>&, platform::Size* size) override {
        ++jpegs;
        *size = jpegSize;
        return layerShape(makeRect(0, 0, jpegSize.width, jpegSize.height));
    }
    // Reports any data as a readable PDF with the page count and size set in the fields, so tests
    // get by without real PDF bytes.
    bool pdfPageCount(const std::vector<std::uint8_t>&, std::size_t* count, platform::Size* size) override {
        *count = pages;
        *size = pageSize;
        return true;
    }
    Ref<VLDGraphic> makePDFImage(const std::vector<std::uint8_t>&, std::size_t page,
                                 const Rect& frame) override {
        // Records page indexes counted from zero, in the order they are asked for.
        pdfPages.push_back(page);
        return layerShape(frame);
    }
    Ref<VLDGraphic> makeEPSImage(const std::vector<std::uint8_t>&, Point topLeft) override {
        ++epsImages;
        return layerShape(makeRect(topLeft.x, topLeft.y, 40, 20));
    }

    std::optional<std::vector<std::uint8_t>> equationPDFData(VLDGraphic& graphic) override {
        // Compares addresses, so exactly one graphic counts as an equation. While the carrier is
        // null no graphic matches.
        if (&graphic != equationCarrier)
            return std::nullopt;
        return std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '='};
    }
    // Two equations in any data, each a 40 × 20 image centred on the point.
    std::vector<Ref<VLDGraphic>> makeEquationImages(const std::vector<std::uint8_t>&, Point center) override {
        return {layerShape(makeRect(center.x - 20, center.y - 10, 40, 20)),
                layerShape(makeRect(center.x - 20, center.y - 10, 40, 20))};
    }

    // Not owned: the test that sets it must keep the graphic alive itself.
    const VLDGraphic* equationCarrier = nullptr;
    int images = 0;
    int jpegs = 0;
    int epsImages = 0;
    platform::Size jpegSize{64, 48};
    std::size_t pages = 3;
    platform::Size pageSize{300, 400};
    std::vector<std::size_t> pdfPages;
};

// The fake is a member and so is installed after the paste fixture is built and removed before
// that is torn down. lastBounds() needs at least one graphic in the layer and reads the one at the
// end of its list.
struct ForeignFixture : PasteFixture {
    FakeForeignContent content;
    Rect lastBounds() const { return layer().layerGraphics().back()->hiddenBounds(); }
};

// The pixels are never filled in, since the fake looks only at the frame; width and height are
// what matters.
Ref<platform::Image> bitmapImage(int wide, int high) {
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 0);
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

// The stream is a temporary, so the file is written and closed by the end of that statement and
// can be read at once. The content is no real PDF or picture: the extension has to decide. Callers
// remove the file.
std::string writeFile(const std::string& name) {
    const std::string path = uniqueTempPath(name);
    std::ofstream(path, std::ios::binary) << "data";
    return path;
}

} // namespace

// The 200 × 100 bitmap at (200, 150) starts at 200 - 100 = 100 across and 150 - 50 = 100 down. The
// 64 × 48 JPEG at the same point has its corner right there.
TEST(ForeignContent, ABitmapIsCentredOnThePointAndAJpegPlacedByItsCorner) {
    ForeignFixture f;
    const Point p{200, 150};
    ASSERT_TRUE(ForeignContentCommands(*f.view).makeNewImageFromImage(*bitmapImage(200, 100), p));
    EXPECT_EQ(f.lastBounds(), makeRect(100, 100, 200, 100));
    EXPECT_TRUE(f.layer().layerGraphics().back()->selected());

    ASSERT_TRUE(ForeignContentCommands(*f.view).makeNewJPGImage({0xff, 0xd8}, p));
    EXPECT_EQ(f.lastBounds(), makeRect(200, 150, 64, 48));
}

TEST(ForeignContent, ABitmapThatWouldNotShowGoesToTheMiddleOfTheWindow) {
    ForeignFixture f;
    ASSERT_TRUE(ForeignContentCommands(*f.view).makeNewImageFromImage(*bitmapImage(20, 10), {-5000, -5000}));
    // It is the corner of the frame that lands on the screen centre here, not its middle as with a
    // point that shows.
    EXPECT_EQ(f.lastBounds().origin, f.zoom.screenCenter);
}

// With two pages across, PDF pages 0 and 1 share the first row and page 2 starts the second. The
// distance between them is the drawing's page size, while each picture keeps the PDF's own 300 ×
// 400.
TEST(ForeignContent, PdfPagesLandOneDrawingPageApartRowByRow) {
    ForeignFixture f;
    const Ref<VLDPagesSpec> spec = platform::make<VLDPagesSpec>();
    spec->setPagesAcross(2);
    // Switched on beforehand so that the last check means something: building the pages has to
    // turn it off.
    spec->setNumberAcrossFirst(true);
    f.document->setPagesSpec(spec);
    const platform::Size page = f.document->pageSize();
    const Point p{20, 30};
    ASSERT_TRUE(ForeignContentCommands(*f.view).buildMultiPagePDFWithData({'%', 'P', 'D', 'F'}, p));
    EXPECT_EQ(f.content.pdfPages, (std::vector<std::size_t>{0, 1, 2}));
    const std::vector<Ref<VLDGraphic>>& made = f.layer().layerGraphics();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->hiddenBounds(), makeRect(p.x, p.y, 300, 400));
    EXPECT_EQ(made[1]->hiddenBounds(), makeRect(p.x + page.width, p.y, 300, 400));
    EXPECT_EQ(made[2]->hiddenBounds(), makeRect(p.x, p.y + page.height, 300, 400));
    EXPECT_FALSE(f.document->pagesSpec()->numberAcrossFirst());
}

TEST(ForeignContent, PlainTextBecomesATextAreaAtMost250WideAtTheZoomCentre) {
    struct Case {
        const char* name;
        std::string text;
        double widest;
        double narrowest;
    };
    // The short word must give a narrow area instead of the full width. The paragraph is too long
    // for one line, so it must wrap near the limit: 251 leaves one point of tolerance, and 150
    // rules out an area that collapsed.
    const std::vector<Case> cases = {
        {"a word", "Hello", 100, 10},
        {"a paragraph", std::string(60, 'w') + " " + std::string(60, 'w') + " more words", 251, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignFixture f;
        f.document->setZoomCenter({300, 200});
        f.pasteboard->setString(c.text, platform::kPasteboardTypeString);
        f.paste();
        const Ref<VLDGraphic> pasted = f.layer().layerGraphics().back();
        ASSERT_EQ(pasted->className(), "VLDTextArea");
        EXPECT_EQ(pasted->vldContents()->utf8String(), c.text);
        const Rect bounds = f.lastBounds();
        EXPECT_LE(bounds.size.width, c.widest);
        EXPECT_GE(bounds.size.width, c.narrowest);
        // Only the horizontal middle is checked, since the height depends on how the text wraps.
        EXPECT_DOUBLE_EQ(bounds.origin.x + bounds.size.width / 2, 300);
        EXPECT_TRUE(pasted->selected());
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste Text");
    }
}

// The three files whose extensions are known go in, in spite of mixed case, and one PDF gives
// three pages. The web address is passed over without making the call fail, because the others
// succeeded.
TEST(ForeignContent, FilesAreTakenByTheirExtensionWhateverItsCase) {
    ForeignFixture f;
    const std::string pdf = writeFile("foreign-content.PDF");
    const std::string jpeg = writeFile("foreign-content.Jpg");
    const std::string eps = writeFile("foreign-content.Eps");
    const std::string drawing = writeFile("foreign-content.VMDRAW");
    EXPECT_TRUE(ForeignContentCommands(*f.view).insertURLs(
        {"file://" + pdf, "file://" + jpeg, "file://" + eps, "https://example.com/a.pdf"}, {10, 10}));
    EXPECT_EQ(f.content.pdfPages.size(), 3u);
    EXPECT_EQ(f.content.jpegs, 1);
    EXPECT_EQ(f.content.epsImages, 1);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Insert File");
    EXPECT_FALSE(ForeignContentCommands(*f.view).makeNewImageFromContentsOfFile(drawing, {10, 10}))
        << "not read as a drawing";
    // With an empty list, or with nothing but a web address, no graphic is made, and the result
    // has to say so.
    EXPECT_FALSE(ForeignContentCommands(*f.view).insertURLs({}, {10, 10}));
    EXPECT_FALSE(ForeignContentCommands(*f.view).insertURLs({"https://example.com/a.pdf"}, {10, 10}));
    // A known extension is not enough: this path was never written, so reading it fails.
    EXPECT_FALSE(ForeignContentCommands(*f.view).makeNewImageFromContentsOfFile(uniqueTempPath("missing.pdf"),
                                                                                {10, 10}));
    for (const std::string& path : {pdf, jpeg, eps, drawing})
        std::filesystem::remove(path);
}

TEST(ForeignContent, FileUrlsDecodeTheirEscapes) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    using namespace std::string_literals;
    // An escape is decoded, as %20 to a space, and the host localhost is dropped. A cut off escape
    // such as "%2" gives no path, nor does a zero byte, escaped or raw, nor an address without a
    // path. The s suffix keeps the characters after the raw zero, where a plain literal would end.
    const Case cases[] = {{"file:///tmp/a%20b.pdf", "/tmp/a b.pdf"},
                          {"file://localhost/tmp/x.jpg", "/tmp/x.jpg"},
                          {"file:///tmp/bad%2", std::nullopt},
                          // A zero byte would cut the path short, naming another file.
                          {"file:///etc/passwd%00.png", std::nullopt},
                          {"file:///etc/passwd\0.png"s, std::nullopt},
                          {"https://example.com/x", std::nullopt},
                          {"file://", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(pathOfFileURL(c.url), c.path) << c.url;
}

TEST(ForeignContent, EquationsGoAsTheirOwnPdfAndPasteCentredOnThePoint) {
    ForeignFixture f;
    // The Ref stays in scope for the whole test, which keeps the carrier's plain pointer valid.
    const Ref<LayerShape> equation = f.addShape(makeRect(10, 10, 40, 20));
    f.content.equationCarrier = equation.get();
    f.view->selectGraphic(equation);
    CopyCommands(*f.view).copy();
    // The list is compared whole and in order: the drawing's own type first, then PDF, and no
    // further type.
    EXPECT_EQ(f.pasteboard->types(), (std::vector<std::string>{std::string(kCopyPasteboardType),
                                                               std::string(platform::kPasteboardTypePDF)}))
        << "nothing promised";
    EXPECT_EQ(f.pasteboard->dataForType(platform::kPasteboardTypePDF),
              (std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '='}));

    // The editor offers PDF beside its equations; the equations win.
    f.pasteboard->clearContents();
    f.pasteboard->setData({'%', 'P', 'D', 'F'}, platform::kPasteboardTypePDF);
    f.pasteboard->setData({'e', 'q'}, kLatexitEquationsPasteboardType);
    const std::size_t before = f.layer().layerGraphics().size();
    // Read before pasting, so the expected frames are built from the point the paste starts with.
    const Point p = PasteCommands::pastePoint(*f.view);
    f.paste();
    // The fake turns any equation data into two images, so exactly two more graphics show that the
    // equations were used once.
    ASSERT_EQ(f.layer().layerGraphics().size(), before + 2);
    EXPECT_TRUE(f.content.pdfPages.empty()) << "the PDF is not pasted";
    for (std::size_t i = before; i < before + 2; ++i)
        EXPECT_EQ(f.layer().layerGraphics()[i]->hiddenBounds(), makeRect(p.x - 20, p.y - 10, 40, 20));
}

TEST(ForeignContent, ADroppedFileIsInsertedAtTheDropPointAndAPlainPdfGivesOnePicturePerPage) {
    ForeignFixture f;
    const std::string pdf = writeFile("dropped.pdf");
    // Drops data of one type at a point and returns the name of the undo step, or a marker when
    // none was left. Clearing the history first keeps an earlier drop's step from being taken for
    // this one's.
    const auto dropOf = [&f](const std::string& type, const std::vector<std::uint8_t>& data, Point at) {
        const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drop test");
        drag->clearContents();
        drag->setData(data, type);
        platform::UndoManager& undo = *f.document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        DropCommands(*f.view).concludeDrop(*drag, at, at, {});
        undo.endUndoGrouping();
        return undo.canUndo() ? undo.undoActionName() : std::string("<nothing>");
    };
    // The file address is given as a line with its newline, which must not end up in the path.
    const std::string line = "file://" + pdf + "\n";
    EXPECT_EQ(dropOf(std::string(platform::kPasteboardTypeFileURL), {line.begin(), line.end()}, {10, 20}),
              "Drop File");
    // The dropped file counts as a PDF by its extension and so gives three pages; the first of
    // them has its corner at the drop point.
    ASSERT_EQ(f.layer().layerGraphics().size(), 3u);
    EXPECT_EQ(f.layer().layerGraphics().front()->hiddenBounds().origin, (Point{10, 20}));

    // Emptied so that the next list shows the pages of the second drop alone.
    f.content.pdfPages.clear();
    // Bare PDF data is named "Paste" where a file is named "Drop File", and its three pictures
    // bring the layer from 3 to 6.
    EXPECT_EQ(dropOf(std::string(platform::kPasteboardTypePDF), {'%', 'P', 'D', 'F'}, {40, 50}), "Paste");
    EXPECT_EQ(f.content.pdfPages, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(f.layer().layerGraphics().size(), 6u);

    // Only a path is made here and no file is written, so the drop has nothing to read. The layer
    // must stay at 6.
    const std::string missing = "file://" + uniqueTempPath("not-there.pdf") + "\n";
    EXPECT_EQ(dropOf(std::string(platform::kPasteboardTypeFileURL), {missing.begin(), missing.end()}, {0, 0}),
              "<nothing>")
        << "a file that cannot be read names nothing and adds nothing";
    EXPECT_EQ(f.layer().layerGraphics().size(), 6u);
    std::filesystem::remove(pdf);
}
