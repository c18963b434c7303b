/*
 * Checks what a drawing sends to paper and to exported files: PDF page counts and sizes, the
 * layers and graphics that get printed, the view that turns page numbers into rectangles and draws
 * them, and the question asked before an export. The PDF tests set a page layout with
 * setPagesOfDocument on the fixture's one-layer document, call a print method and read the page
 * boxes back from its bytes. Where bytes would say too little, shapes that record their drawing
 * and a fake window that counts panels are used instead.
 */
#include "document/LayerShape.h"
#include "document/OutputFakes.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDRenderingView.h"

#include "foundation/VLDColorModification.h"
#include "foundation/VLDErrorCatalogue.h"

#include "text/VLDTextArea.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <regex>

using platform::makeRect;
using platform::PlistData;
using platform::Rect;
using platform::Ref;

namespace {

// Claims highlighted words without holding any text, which is enough here to bring up the export
// warning.
class HighlightedShape : public LayerShape {
public:
    bool anySpellingHighlights() const override { return true; }
};

// Records the transform in force each time it is drawn.
class DrawnShape : public LayerShape {
public:
    void drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&,
                      bool) const override {
        transforms.push_back(context.currentTransform());
    }
    // Mutable because drawing is const; the size gives the number of draws and the last entry the
    // most recent one.
    mutable std::vector<platform::AffineTransform> transforms;
};

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive)});
        window = services.window.get();
    }

    // Declared before the document, so it is destroyed after it; window points into it and owns
    // nothing.
    OutputAppHooks services;
    Ref<VLDDocument> document;
    OutputWindow* window = nullptr;
};

TEST_F(PrintingTest, MultiPagePdfPaperOfLetterPagesIsOnePointLonger) {
    struct Case {
        std::int64_t across;
        std::int64_t down;
        std::string box;
    };
    // More pages down than across (1 by 2) widens each sheet, 612 to 613; the other two layouts
    // lengthen it, 792 to 793. A single page, with as many down as across, therefore grows in
    // height.
    const Case cases[] = {{2, 1, "0 0 612 793"}, {1, 2, "0 0 613 792"}, {1, 1, "0 0 612 793"}};
    for (const Case& c : cases) {
        setPagesOfDocument(*document, 612, 792, c.across, c.down, 36);
        platform::Ref<const platform::ErrorInfo> error;
        const std::optional<PlistData> pdf =
            document->pdfDataMultiPagination(VLDDocument::kPdfMultiplePages, &error);
        ASSERT_TRUE(pdf) << c.across << "x" << c.down;
        const std::vector<std::string> boxes = pdfMediaBoxes(*pdf);
        // Checked before the boxes themselves, since an empty list would pass the loop below
        // without comparing anything.
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.across * c.down)) << c.across << "x" << c.down;
        for (const std::string& box : boxes)
            EXPECT_EQ(box, c.box) << c.across << "x" << c.down;
    }
}

TEST_F(PrintingTest, OtherPapersKeepTheirSize) {
    setPagesOfDocument(*document, 500, 300, 3, 1, 10);
    platform::Ref<const platform::ErrorInfo> error;
    const std::optional<PlistData> pdf =
        document->pdfDataMultiPagination(VLDDocument::kPdfSinglePage, &error);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdfMediaBoxes(*pdf), std::vector<std::string>(3, "0 0 500 300"));
    // The call that just succeeded yields nothing once the error slot is null, so a caller has to
    // pass one.
    EXPECT_FALSE(document->pdfDataMultiPagination(VLDDocument::kPdfSinglePage, nullptr)) << "no error slot";
}

TEST_F(PrintingTest, LayersAsPagesPrintsEachNonEmptyLayerOverTheMaster) {
    // Layers are listed top to bottom. Frame becomes the master and leaves the pages, Empty drops
    // out, and the two left are paged from the bottom up: Plan, then Paper.
    document->setLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"p"}),
                         namedLayer("Frame", VLDLayer::kLayerStateOn, {"f1", "f2"}),
                         namedLayer("Empty", VLDLayer::kLayerStateOn),
                         namedLayer("Plan", VLDLayer::kLayerStateOn, {"a"})});
    document->setLayerSelect(3);
    document->setMasterLayerName("Frame");
    std::vector<Ref<VLDGraphic>> master;
    std::vector<std::vector<Ref<VLDGraphic>>> pages;
    document->printGraphicsForVisibleLayers(&master, &pages);
    EXPECT_EQ(graphicTags(master), (std::vector<std::string>{"f1", "f2"}));
    ASSERT_EQ(pages.size(), 2u) << "an empty layer makes no page";
    EXPECT_EQ(graphicTags(pages[0]), std::vector<std::string>{"a"}) << "bottom layer first";
    EXPECT_EQ(graphicTags(pages[1]), std::vector<std::string>{"p"});

    setPagesOfDocument(*document, 400, 300, 2, 1, 0);
    platform::Ref<const platform::ErrorInfo> error;
    const std::optional<PlistData> pdf =
        document->pdfDataMultiPagination(VLDDocument::kPdfLayersAsPages, &error);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdfMediaBoxes(*pdf).size(), 4u) << "two page layers over two pages each";
}

TEST_F(PrintingTest, DimensionsOfLayersThatHideThemAreNotPrinted) {
    Ref<VLDLayer> layer = namedLayer("Paper", VLDLayer::kLayerStateActive, {"shape", "dimension"});
    static_cast<LayerShape&>(*layer->layerGraphics()[1]).dimension = true;
    document->setLayers({layer});
    EXPECT_EQ(graphicTags(document->printGraphicsForVisibleLayers()),
              (std::vector<std::string>{"shape", "dimension"}));
    layer->setHideDimensions(true);
    EXPECT_EQ(graphicTags(document->printGraphicsForVisibleLayers()), std::vector<std::string>{"shape"});
}

TEST_F(PrintingTest, PrintScaleOutsideItsRangePrintsAtFullSize) {
    // A factor outside the range becomes 1 instead of moving to the nearest bound: 0.004 gives 1,
    // not 0.005. The lower bound itself and 1000 are still accepted.
    const std::pair<double, double> cases[] = {{0, 1},     {0.004, 1},   {0.005, 0.005},
                                               {0.5, 0.5}, {1000, 1000}, {5000, 1}};
    for (const auto& [factor, used] : cases)
        EXPECT_DOUBLE_EQ(VLDDocument::clampedPrintScale(factor), used) << factor;
    // Ordered comparisons with NaN are false, so a range check written as two rejections would let
    // it through.
    EXPECT_DOUBLE_EQ(VLDDocument::clampedPrintScale(std::nan("")), 1);
}

TEST_F(PrintingTest, RenderingViewPages) {
    // Pages touch one another inside a margin of 10, so a page starts at 10 + column × 100 across
    // and 10 + row × 50 down. Page 4 has index 3: across first that is column 3 % 2 = 1, row 3 / 2
    // = 1, hence (110, 60); down first it is column 3 / 3 = 1, row 3 % 3 = 0, hence (110, 10).
    setPagesOfDocument(*document, 100, 50, 2, 3, 10, true);
    const Rect canvas = makeRect(0, 0, document->canvasSize().width, document->canvasSize().height);
    VLDRenderingView view(canvas, std::vector<Ref<VLDGraphic>>{}, document.get());
    view.setBounds(canvas);
    EXPECT_EQ(view.knowsPageRange(), 6);
    EXPECT_EQ(view.rectForPage(4), makeRect(110, 60, 100, 50)) << "across first: column 1, row 1";
    EXPECT_EQ(view.rectForPage(7), makeRect(0, 0, 100, 50)) << "past the layout";
    document->pagesSpec()->setNumberAcrossFirst(false);
    EXPECT_EQ(view.rectForPage(4), makeRect(110, 10, 100, 50)) << "down first: column 1, row 0";

    // Short of whole pages by less than one per cent still counts them.
    view.setBounds(makeRect(0, 0, canvas.size.width - 0.9, canvas.size.height - 0.4));
    // One per cent of a page is 1 point across and 0.5 down, so losing 0.9 and 0.4 keeps both
    // columns and all three rows. Page 6, down first, is column 1, row 2: (10 + 100, 10 + 100).
    EXPECT_EQ(view.rectForPage(6).origin, (platform::Point{110, 110}));

    setPagesOfDocument(*document, 100, 50, 2, 2, 0);
    VLDRenderingView layered(
        canvas, {}, {{layerShape(makeRect(0, 0, 1, 1))}, {layerShape(makeRect(0, 0, 1, 1))}}, document.get());
    layered.setBounds(makeRect(0, 0, 200, 100));
    EXPECT_EQ(layered.knowsPageRange(), 8);
    // There are four geometric pages per layer, so page 6 has index 5: layer 5 / 4 = 1, page index
    // 5 % 4 = 1, the second one across. Asking for the rectangle also moves currentLayer, so the
    // check after it depends on this call.
    EXPECT_EQ(layered.rectForPage(6), makeRect(100, 0, 100, 50)) << "geometric page 2";
    EXPECT_EQ(layered.currentLayer(), 1u);
}

TEST_F(PrintingTest, RenderingViewDrawsGuidesOnlyWhenActiveAndMirrorsWhenAsked) {
    setPagesOfDocument(*document, 200, 100, 1, 1, 0);
    const Ref<DrawnShape> plain = platform::make<DrawnShape>();
    plain->shape = makeRect(10, 10, 20, 20);
    const Ref<DrawnShape> guide = platform::make<DrawnShape>();
    guide->shape = makeRect(10, 10, 20, 20);
    Ref<VLDLayer> paper = namedLayer("Paper", VLDLayer::kLayerStateActive);
    Ref<VLDLayer> guides = namedLayer(std::string(VLDLayer::kGuidesLayerName));
    paper->addGraphic(plain);
    guides->addGraphic(guide);
    document->setLayers({guides, paper});
    ASSERT_TRUE(guides->isGuidesLayer());
    const Rect page = makeRect(0, 0, 200, 100);
    // One view serves all the draws below, which shows that the active layer and the mirror
    // setting are read at each draw and not kept from construction.
    VLDRenderingView view(page, std::vector<Ref<VLDGraphic>>{guide, plain}, document.get());
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    view.drawRect(*context, page);
    EXPECT_EQ(guide->transforms.size(), 0u) << "the guides layer is not the active one";
    ASSERT_EQ(plain->transforms.size(), 1u);
    EXPECT_TRUE(plain->transforms[0].isIdentity());
    document->setActiveLayer(guides.get());
    view.drawRect(*context, page);
    EXPECT_EQ(guide->transforms.size(), 1u);

    document->vldPrintInfo()->setYPrintMirror(true);
    view.drawRect(*context, page);
    EXPECT_TRUE(plain->transforms.back().isIdentity()) << "mirroring only while a print honours it";
    document->setHonorPrintMirror(true);
    view.drawRect(*context, page);
    const platform::AffineTransform mirrored = plain->transforms.back();
    // The page is 100 high, so y = 10 lands at 100 - 10 = 90 while x stays.
    EXPECT_EQ(mirrored.transformPoint({30, 10}), (platform::Point{30, 90})) << "about the page's middle line";
}

TEST_F(PrintingTest, PdfOfPastedGraphicsLeavesTheSettingsAsTheyWere) {
    setPagesOfDocument(*document, 612, 792, 1, 1, 36);
    const Ref<const platform::Color> background = platform::Color::calibratedRGB(0.2, 0.3, 0.4);
    document->pagesSpec()->setBackgroundColor(background);
    document->pagesSpec()->setPrintBackground(false);
    FakeGrids& grids = services.gridPair->gridPair;
    EXPECT_FALSE(document->pdfDataWithGraphics({}, true));
    const Ref<VLDGraphic> shape = layerShape(makeRect(40, 40, 20, 20));
    const std::optional<PlistData> pdf = document->pdfDataWithGraphics({shape}, true);
    ASSERT_TRUE(pdf);
    const platform::Size visible = shape->visibleBounds().size;
    EXPECT_EQ(pdfMediaBoxes(*pdf),
              std::vector<std::string>{fmt::format("0 0 {} {}", visible.width, visible.height)})
        << "one page of the graphics' visible bounds";
    // Compares pointers: the same colour object has to be back, not an equal copy.
    EXPECT_EQ(document->pagesSpec()->backgroundColor().get(), background.get());
    EXPECT_FALSE(document->pagesSpec()->printBackground());
    // The two grids differ in their print flag, so putting both back to one common value would
    // fail here.
    EXPECT_TRUE(grids.shows[0] && grids.shows[1] && grids.prints[0] && !grids.prints[1]);
}

// A print queue that keeps what it is sent gets the words as text: the job embeds the faces it uses
// rather than drawing each glyph as an outline.
TEST_F(PrintingTest, PrintJobEmbedsTheFontsOfItsTexts) {
    setPagesOfDocument(*document, 612, 792, 1, 1, 36);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(18));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(
        platform::make<platform::AttributedString>(std::string_view("Printed words"), attributes));
    text->setHiddenBounds(makeRect(72, 72, 300, 60));
    document->layers().front()->addGraphic(text);
    Ref<const platform::ErrorInfo> error;
    const std::optional<PlistData> job = document->printOperationWithSettings({}, &error);
    ASSERT_TRUE(job);
    const std::string bytes(job->begin(), job->end());
    // Searches the raw bytes, so the font's dictionaries have to stand outside compressed streams.
    // The key is a prefix that also matches /FontFile2 and /FontFile3.
    EXPECT_NE(bytes.find("/FontFile"), std::string::npos) << "the face is embedded";
    EXPECT_NE(bytes.find("/ToUnicode"), std::string::npos) << "the words can be searched and copied";
}

TEST_F(PrintingTest, EpsCoversTheBounds) {
    // The shape lies outside the bounds, so the box can only come from the rectangle passed in:
    // its size, 30 by 40, moved to the origin.
    const std::optional<PlistData> eps = document->EPSRepresentationForGraphics(
        {layerShape(makeRect(0, 0, 10, 10))}, makeRect(10, 20, 30, 40));
    ASSERT_TRUE(eps);
    const std::string text(eps->begin(), eps->end());
    EXPECT_EQ(text.rfind("%!PS-Adobe", 0), 0u);
    EXPECT_NE(text.find("%%BoundingBox: 0 0 30 40"), std::string::npos);
}

TEST_F(PrintingTest, ExportWarnsAboutHighlightedWordsFirst) {
    document->exportSVG();
    EXPECT_EQ(window->exporter.exportPanels, std::vector<std::int32_t>{kDocumentTypeSVG}) << "no highlights";

    document->addGraphic(platform::make<HighlightedShape>());
    struct Case {
        int answer;
        int clears;
        std::size_t exports;
    };
    const Case cases[] = {{platform::kAlertFirstButtonReturn, 1, 1},
                          {platform::kAlertSecondButtonReturn, 0, 1},
                          {platform::kAlertThirdButtonReturn, 0, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> buttons;
        answerAlertsWith([&](const platform::Alert& alert) {
            buttons = alert.buttons();
            return c.answer;
        });
        // The window is shared by all cases, so its counts are reset before each export.
        window->highlightClears = 0;
        window->exporter.exportPanels.clear();
        document->exportPDF();
        EXPECT_EQ(buttons,
                  (std::vector<std::string>{"Clear Then Export", "Export With Highlights", "Cancel"}));
        EXPECT_EQ(window->highlightClears, c.clears) << c.answer;
        EXPECT_EQ(window->exporter.exportPanels.size(), c.exports) << c.answer;
    }
    // The installed handler refers to locals of the loop that are gone by now; removing it keeps a
    // later alert from calling it.
    answerAlertsWith(nullptr);
}

} // namespace
