// The drawing view's pipeline rendered through the Cairo context: background, canvas band, page breaks,
// graphics and their handles, the cases that draw less, the loading placeholder and an open's progress,
// and the grid origin.
// Set VELONMAR_TEST_PICTURES to a folder to keep the pictures for a look.

#include "canvas/CanvasFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "document/DocumentTypes.h"
#include "document/LayerSelectModes.h"
#include "document/PrinterFakes.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDScale.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/DrawingTestSupport.h"
#include "platform/Image.h"
#include "platform/OperationQueue.h"
#include "platform/PrintingSystem.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// Size of both the view and the pictures, so at 100 % a canvas point and the pixel with the same
// coordinates coincide. The pixel positions in the tests rely on this.
constexpr int kWide = 200;
constexpr int kHigh = 150;

// A path graphic that may say it is a dimension and may show its centre mark. It keeps the box knobs and
// handles of the base graphic, which the pictures of these tests show, in place of a path's vertex knobs.
class FixturePath : public VLDBezier {
public:
    bool isDimension() const override { return dimension; }
    bool acceptsMarkCenter() const override { return true; }
    // The qualified calls skip VLDBezier's versions. Knob mask, count, positions, hit test and
    // drawing have to be redirected together, or the handles drawn would not match the knobs that
    // are found.
    std::uint64_t knobMask() const override { return VLDGraphic::knobMask(); }
    std::int64_t nKnobs() const override { return VLDGraphic::nKnobs(); }
    std::int64_t maxKnobIndex() const override { return VLDGraphic::maxKnobIndex(); }
    platform::Point pointForKnob(std::int64_t knob) const override { return VLDGraphic::pointForKnob(knob); }
    std::int64_t knobUnderPoint(platform::Point point) const override {
        return VLDGraphic::knobUnderPoint(point);
    }
    void drawHandlesInView(platform::GraphicsContext& context) const override {
        VLDGraphic::drawHandlesInView(context);
    }
    bool dimension = false;
};

// Makes a filled square without an outline, so a pixel inside it has exactly the fill colour
// unless something is drawn over it.
Ref<FixturePath> documentViewDrawingSquare(const Rect& rect, const Ref<const Color>& fill,
                                           const std::string& tag) {
    const Ref<FixturePath> path = platform::make<FixturePath>();
    // Comes before graphicStyle() is dereferenced below, so that there are properties to copy
    // from.
    path->loadNullProperties();
    path->setBezPath(platform::BezierPath::pathWithRect(rect));
    // The style is changed through a mutable copy and stored back as a new one, so the style
    // object the path started with is not altered.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*path->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    style->setFillColor(fill);
    path->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    path->setGraphicTagString(tag);
    return path;
}

// One pixel with channels from 0 to 255. The defaulted comparison lets the expectations check all
// three channels at once.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb pixel(const TestCanvas& canvas, int x, int y) {
    return {canvas.red(x, y), canvas.green(x, y), canvas.blue(x, y)};
}

// Lets a failed expectation print the three channel values, for example (255, 0, 0).
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
// Has to match the canvas colour set in DrawingFixture, 128 / 255 per channel.
const Rgb kCanvasGrey{128, 128, 128};

// The fixture drawing: on a 200 by 150 view with a canvas margin of 20, a red square (40, 40, 40, 40)
// and a blue one (100, 40, 40, 40) on the active layer, pages of 80 by 55.
struct DrawingFixture {
    // Declared first and so destroyed last: the system installed by address must outlive the
    // canvas that may use it.
    FakePrintingSystem printing;
    std::unique_ptr<CanvasFixture> canvas;
    Ref<FixturePath> red;
    Ref<FixturePath> blue;
    Ref<VLDPagesSpec> pages;

    DrawingFixture() {
        // Installed before the document and its print info are made.
        platform::installPrintingSystem(&printing);
        red = documentViewDrawingSquare(platform::makeRect(40, 40, 40, 40), Color::calibratedRGB(1, 0, 0),
                                        "red");
        blue = documentViewDrawingSquare(platform::makeRect(100, 40, 40, 40), Color::calibratedRGB(0, 0, 1),
                                         "blue");
        Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        layer->addGraphic(red);
        layer->addGraphic(blue);
        canvas = std::make_unique<CanvasFixture>(std::vector<Ref<VLDLayer>>{layer},
                                                 platform::makeRect(0, 0, kWide, kHigh));
        pages = platform::make<VLDPagesSpec>();
        // A margin of 20 puts the page area's corner at (20, 20) and leaves 160 by 110 of the
        // view, which is two sheets of 80 by 55 each way.
        pages->setCanvasMargin(20);
        pages->setCanvasColor(Color::calibratedRGB(128 / 255.0, 128 / 255.0, 128 / 255.0));
        pages->setCanvasBorderColor(Color::calibratedRGB(0, 0, 0));
        pages->setBackgroundColor(Color::calibratedRGB(1, 1, 1));
        pages->setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplaySolid);
        // The checker settings have no effect while the display is solid. They are set here so
        // that a test need only switch the display mode. Pure green and magenta differ from the
        // colours of everything else in the drawing.
        pages->setACheckerColor(Color::calibratedRGB(0, 1, 0));
        pages->setBCheckerColor(Color::calibratedRGB(1, 0, 1));
        pages->setSizeChecker(10);
        pages->setPagesAcross(1);
        pages->setPagesDown(1);
        pages->setShowPageBreaks(true);
        canvas->document->setPagesSpec(pages);
        Ref<VLDPrintInfo> print = platform::make<VLDPrintInfo>();
        print->setPrinterName(std::string("Web Publish"));
        print->setPaperSize(platform::makeSize(80, 55));
        canvas->document->setVLDPrintInfo(print);
    }
    ~DrawingFixture() {
        // The canvas goes before the printing system is uninstalled; left to the members' own
        // destruction, it would go after.
        canvas.reset();
        platform::installPrintingSystem(nullptr);
    }

    VLDDocumentView& view() const { return *canvas->view; }

    // Draws the whole view into the picture as for the screen. The target is set before drawRect()
    // so that it holds for the entire draw, and the name is the one the picture is kept under.
    void render(TestCanvas& picture, const std::string& name) const {
        picture.context->setTarget(platform::DrawingTarget::screen);
        canvas->view->drawRect(*picture.context, canvas->view->bounds());
        picture.keep(name);
    }
};

// Holds for the solid white background only; on a checkerboard or on the canvas band it would be
// false.
bool isBackgroundAt(const TestCanvas& picture, int x, int y) {
    return pixel(picture, x, y) == kWhite;
}

} // namespace

TEST(DocumentViewDrawing, PlainAndCheckerboardBackgrounds) {
    DrawingFixture f;
    TestCanvas plain(kWide, kHigh);
    f.render(plain, "canvas-plain");
    EXPECT_EQ(pixel(plain, 35, 25), kWhite);
    EXPECT_EQ(pixel(plain, 35, 35), kWhite);

    f.pages->setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplayCheckerboard);
    TestCanvas checkered(kWide, kHigh);
    f.render(checkered, "canvas-checkerboard");
    // Cells of 10 from the page area's corner (20, 20): column 1, row 0 takes the second colour, column 1,
    // row 1 the first.
    EXPECT_EQ(pixel(checkered, 35, 25), (Rgb{255, 0, 255}));
    EXPECT_EQ(pixel(checkered, 35, 35), (Rgb{0, 255, 0}));
    // Column 0, row 0 takes the first colour, like column 1, row 1: the colour follows whether
    // column plus row is even or odd.
    EXPECT_EQ(pixel(checkered, 25, 25), (Rgb{0, 255, 0}));
    // The band around the page area is not checkered.
    EXPECT_EQ(pixel(checkered, 5, 5), kCanvasGrey);

    // At 200 % the cells keep their size on screen: 5 canvas units.
    f.canvas->document->setStoredZoomPercent(200);
    TestCanvas zoomed(kWide, kHigh);
    f.render(zoomed, "canvas-checkerboard-zoomed");
    // With cells of 5, x = 27 is 7 from the corner and falls in column 1, and y = 22 falls in row
    // 0, giving the second colour. Cells still 10 wide would put the pixel in column 0 and show
    // the first colour.
    EXPECT_EQ(pixel(zoomed, 27, 22), (Rgb{255, 0, 255}));
}

TEST(DocumentViewDrawing, CanvasBandOnlyAboveAMarginOfFive) {
    struct Case {
        double margin;
        bool band;
    };
    // A margin of exactly 5 is the boundary and already counts as too small for a band.
    for (const Case c : {Case{20, true}, Case{5, false}}) {
        SCOPED_TRACE(c.margin);
        DrawingFixture f;
        f.pages->setCanvasMargin(c.margin);
        TestCanvas picture(kWide, kHigh);
        f.render(picture, "canvas-band");
        // Pixel (3, 3) lies inside either margin, so with a margin of 5 it shows that the page
        // background reaches into the margin when there is no band.
        EXPECT_EQ(pixel(picture, 3, 3), c.band ? kCanvasGrey : kWhite);
        // The line around the page area lies just outside it.
        EXPECT_EQ(pixel(picture, 19, 75), c.band ? (Rgb{0, 0, 0}) : kWhite);
        EXPECT_EQ(pixel(picture, 21, 75), kWhite);
    }
}

TEST(DocumentViewDrawing, PageBreaksOnlyWithMoreThanOnePage) {
    DrawingFixture f;
    // Asked of the document and not assumed to be the paper's 80, since the break follows the page
    // size that the print info works out.
    const double pageWidth = f.canvas->document->vldPrintInfo()->pageSize().width;
    ASSERT_GT(pageWidth, 0);
    const int breakX = static_cast<int>(20 + pageWidth);
    // The break must fall inside the page area, left of the right margin, or the pixels read below
    // would say nothing about it.
    ASSERT_LT(breakX, kWide - 20);
    TestCanvas single(kWide, kHigh);
    f.render(single, "canvas-one-page");
    // Row 30 lies above both squares, which start at y = 40, so nothing but a page break could
    // darken it.
    EXPECT_TRUE(isBackgroundAt(single, breakX, 30));

    f.pages->setPagesAcross(2);
    TestCanvas two(kWide, kHigh);
    f.render(two, "canvas-two-pages");
    // The line may land on either side of the boundary or be spread over both pixels, so the two
    // are added up: two white pixels give 510, and any line brings the sum below that.
    EXPECT_LT(two.red(breakX, 30) + two.red(breakX - 1, 30), 2 * 255);
    // Switched off, none is drawn.
    f.pages->setShowPageBreaks(false);
    TestCanvas off(kWide, kHigh);
    f.render(off, "canvas-page-breaks-off");
    EXPECT_TRUE(isBackgroundAt(off, breakX, 30));
    EXPECT_TRUE(isBackgroundAt(off, breakX - 1, 30));
}

TEST(DocumentViewDrawing, HandlesOnlyOnSelectedGraphics) {
    DrawingFixture f;
    f.view().selectGraphic(f.red);
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-handles");
    // The top-centre handles sit on the top edges, half above them.
    EXPECT_FALSE(isBackgroundAt(picture, 60, 38));
    // x = 120 is the middle of the blue square's top edge, as 60 is of the red one's, and row 38
    // is just above both. Blue is not selected, so the background shows there.
    EXPECT_TRUE(isBackgroundAt(picture, 120, 38));
    // With knobs hidden nothing is drawn as selected.
    f.view().setKnobsHidden(true);
    TestCanvas hidden(kWide, kHigh);
    f.render(hidden, "canvas-knobs-hidden");
    // The red square is still selected; hiding the knobs changes what is drawn and not the
    // selection.
    EXPECT_TRUE(isBackgroundAt(hidden, 60, 38));
}

TEST(DocumentViewDrawing, ReferenceCentreMarkOnlyOnTheFirstOfAMultipleSelection) {
    DrawingFixture f;
    f.view().selectGraphic(f.blue);
    TestCanvas single(kWide, kHigh);
    f.render(single, "canvas-reference-single");
    // A single selected graphic gets no reference mark, so the centre keeps its plain fill.
    EXPECT_EQ(pixel(single, 120, 60), kBlue);

    // This adds red to the selection and does not replace blue. Blue was selected first, so the
    // mark goes on its centre and red's centre stays plain.
    f.view().selectGraphic(f.red);
    TestCanvas both(kWide, kHigh);
    f.render(both, "canvas-reference-first");
    EXPECT_NE(pixel(both, 120, 60), kBlue);
    EXPECT_EQ(pixel(both, 60, 60), kRed);

    // The rotate tool shows centre handles on all and no reference mark.
    f.canvas->tools.tool = kActionToolRotate;
    TestCanvas rotating(kWide, kHigh);
    f.render(rotating, "canvas-rotate-tool");
    // Red's centre was plain in the picture before, so a change here comes from the centre handle
    // that the rotate tool shows on each selected graphic.
    EXPECT_NE(pixel(rotating, 60, 60), kRed);
    EXPECT_NE(pixel(rotating, 120, 60), kBlue);
}

TEST(DocumentViewDrawing, HiddenDimensionsShowNoHandlesAndNoCentreMarks) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "dimensions hidden" : "dimensions shown");
        DrawingFixture f;
        f.blue->dimension = true;
        f.red->setMarkCenter(true);
        // The flag belongs to the layer and so affects both squares: blue because it is a
        // dimension, red through its centre mark.
        f.canvas->document->activeLayer()->setHideDimensions(hide);
        f.view().selectGraphic(f.blue);
        TestCanvas picture(kWide, kHigh);
        f.render(picture, "canvas-dimensions");
        // Each comparison is itself compared with the flag, so one line covers both passes. (110,
        // 50) lies inside the blue square, away from its centre and its handles.
        EXPECT_EQ(pixel(picture, 110, 50) == kBlue, !hide);
        // Blue stays selected in both passes, so the missing handle in the second is due to the
        // hiding alone.
        EXPECT_EQ(isBackgroundAt(picture, 120, 38), hide);
        // The centre mark of the red square is a dashed cross through its centre.
        EXPECT_EQ(pixel(picture, 60, 60) == kRed, hide);
    }
}

TEST(DocumentViewDrawing, DrawOnlySelected) {
    DrawingFixture f;
    f.view().selectGraphic(f.red);
    f.view().setDrawOnlySelected(true);
    f.view().setKnobsHidden(true);
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-only-selected");
    EXPECT_EQ(pixel(picture, 50, 50), kRed);
    // Blue is still on the layer and inside the view; it is left out because it is not selected.
    EXPECT_EQ(pixel(picture, 110, 50), kWhite);
}

TEST(DocumentViewDrawing, DragImageStandsForTheMovableSelection) {
    DrawingFixture f;
    f.view().selectGraphics({f.red, f.blue});
    // As with the style, the lock is changed through a mutable copy and then set back on the
    // graphic as a new object.
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*f.blue->vldLock());
    lock->setMoveLock(true);
    f.blue->setVLDLock(VLDLock::withLock(*lock));
    f.view().dragImages().setDragImage(platform::make<platform::Image>(platform::makeSize(4, 4)));
    // Puts the small image near the bottom right corner, away from both squares, so it cannot
    // cover the pixels read below.
    f.view().dragImages().setCurrentImagePoint(platform::makePoint(190, 140));
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-drag-image");
    // Red can be moved, so the image stands for it and its own place shows the page. Blue is
    // locked against moving and is drawn where it is.
    EXPECT_EQ(pixel(picture, 50, 50), kWhite);
    EXPECT_EQ(pixel(picture, 110, 50), kBlue);
}

TEST(DocumentViewDrawing, LoadingDocumentShowsOnlyThePlaceholder) {
    FakeCanvasAppHooks services;
    // Made but never read from a file or given layers, so the view meets it in its loading state.
    const Ref<VLDDocument> loading = platform::make<VLDDocument>();
    FakeCanvasController window;
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, kWide, kHigh));
    view->setController(&window, loading.get());
    TestCanvas picture(kWide, kHigh);
    picture.context->setTarget(platform::DrawingTarget::screen);
    view->drawRect(*picture.context, view->bounds());
    picture.keep("canvas-loading");
    // 0.93 grey, give or take the rounding of its conversion.
    EXPECT_NEAR(picture.red(100, 75), 237, 1);
    // The middle and a corner pixel match, so the placeholder fills the view and no canvas band is
    // drawn around it.
    EXPECT_EQ(pixel(picture, 100, 75), pixel(picture, 3, 3));
    // Nothing was held off, since nothing was drawn.
    EXPECT_EQ(window.pushes, 0);
    // Done while the window and the document, which the view was given by pointer, are still
    // alive.
    view->deactivateDocumentView();
}

TEST(DocumentViewDrawing, HoldOffBracketsEveryDraw) {
    DrawingFixture f;
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-hold-off");
    // One draw makes exactly one push and one pop. The empty list afterwards shows that they
    // match, so no hold-off outlasts the draw.
    EXPECT_EQ(f.canvas->window->pushes, 1);
    EXPECT_EQ(f.canvas->window->pops, 1);
    EXPECT_TRUE(f.canvas->window->holdOffs.empty());
}

TEST(DocumentViewDrawing, RubberBandDecidesWhatDrawsAsSelected) {
    DrawingFixture f;
    f.view().selectGraphic(f.red);
    EXPECT_TRUE(f.view().testSelectedForGraphic(*f.red));
    EXPECT_FALSE(f.view().testSelectedForGraphic(*f.blue));
    // The accessor gives the list itself, so the assignment changes what the view tests against.
    // Blue now counts as selected without being in the selection.
    f.view().rubberband().rubberbandGraphics() = {f.red, f.blue};
    EXPECT_TRUE(f.view().testSelectedForGraphic(*f.blue));
    // In deselecting mode the band works the other way round: red, which is selected, draws as if
    // it were not, and blue stays unselected.
    f.view().rubberband().setRubberbandIsDeselecting(true);
    EXPECT_FALSE(f.view().testSelectedForGraphic(*f.red));
    EXPECT_FALSE(f.view().testSelectedForGraphic(*f.blue));
    f.view().rubberband().rubberbandGraphics().clear();
    // Red is still in the selection, but a graphic that is being edited does not draw as selected.
    f.view().setEditingGraphic(f.red.get());
    EXPECT_FALSE(f.view().testSelectedForGraphic(*f.red));
    // The view was given a plain pointer, so it is cleared before the fixture lets go of the
    // graphic.
    f.view().setEditingGraphic(nullptr);
}

TEST(DocumentViewDrawing, MatchesTheReferencePicture) {
    DrawingFixture f;
    // The second page brings a page break into the picture, so one comparison covers the band, the
    // break, the handles and the reference mark.
    f.pages->setPagesAcross(2);
    f.view().selectGraphics({f.red, f.blue});
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-fixture-drawing");
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) +
                         "/canvas/pipeline-band-breaks-handles-reference-mark.png",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    const Ref<platform::BitmapImageRep> reference =
        platform::BitmapImageRep::imageRepWithData(png.data(), png.size());
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->pixelsWide(), kWide);
    // Counts pixels and not channels: a pixel that is off in all three channels adds one.
    int differing = 0;
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            // Room for four samples per pixel; the comparison uses the first three, red, green and
            // blue.
            unsigned samples[4] = {0, 0, 0, 0};
            reference->getPixel(x, y, samples);
            const Rgb drawn = pixel(picture, x, y);
            // Antialiased edges may differ by a step or two between Cairo builds.
            if (std::abs(drawn.r - int(samples[0])) > 3 || std::abs(drawn.g - int(samples[1])) > 3 ||
                std::abs(drawn.b - int(samples[2])) > 3)
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(DocumentViewDrawing, GridOriginLiesOnWholeSpacingsFromTheScaleOrigin) {
    struct Case {
        platform::Point scaleOrigin;
        platform::Point gridOrigin;
    };
    // The origin is the scale origin less whole spacings of 30 until it is below zero. From 100
    // that is 4 steps, to -20. From 90, 3 steps reach exactly 0, so a fourth is taken to -30, and
    // from 0 a single step gives -30.
    const Case cases[] = {{{100, 100}, {-20, -20}}, {{90, 90}, {-30, -30}}, {{0, 0}, {-30, -30}}};
    DrawingFixture f;
    for (const Case& c : cases) {
        Ref<VLDScale> scale = platform::make<VLDScale>();
        scale->setOrigin(c.scaleOrigin);
        // The fixture is shared by all cases, and just the active layer's scale is replaced for
        // each.
        f.canvas->document->activeLayer()->setVLDScale(scale);
        const platform::Point origin = f.view().originForGrid(platform::makeSize(30, 30));
        EXPECT_DOUBLE_EQ(origin.x, c.gridOrigin.x) << c.scaleOrigin.x;
        EXPECT_DOUBLE_EQ(origin.y, c.gridOrigin.y) << c.scaleOrigin.y;
    }
}

TEST(DocumentViewDrawing, InspectorHighlightVeilsAllButAWindowAroundTheRect) {
    DrawingFixture f;
    f.canvas->window->halfHandleWidth = 2;
    f.view().doGInspectHighlightWithRect(platform::makeRect(40, 40, 40, 40), f.red.get());
    TestCanvas picture(kWide, kHigh);
    f.render(picture, "canvas-inspector-highlight");
    // The veiled page, the highlighted graphic drawn faded over the veil, the unveiled edge margin.
    EXPECT_LT(picture.red(150, 120), 250);
    // Both pixels lie on the white page away from the highlighted rect, so equal values show that
    // the veil is even.
    EXPECT_EQ(pixel(picture, 170, 75), pixel(picture, 150, 120));
    EXPECT_NE(pixel(picture, 60, 60), kRed);
    // The centre is no longer pure red but still leans to red, which tells the faded graphic from
    // bare veil over a white page.
    EXPECT_GT(picture.red(60, 60), picture.green(60, 60));
    EXPECT_EQ(pixel(picture, 1, 75), kCanvasGrey);
    f.view().clearGInspectHighlight();
    TestCanvas cleared(kWide, kHigh);
    f.render(cleared, "canvas-inspector-cleared");
    // Clearing brings back full white and full red, so nothing of the highlight is left in the
    // next draw.
    EXPECT_EQ(pixel(cleared, 150, 120), kWhite);
    EXPECT_EQ(pixel(cleared, 60, 60), kRed);
}

TEST(DocumentViewDrawing, NodeEditToolRingsTheSelectedNodes) {
    DrawingFixture f;
    // A node is named by its graphic's tag and a knob index, so the tag has to be set before
    // selectNode() can refer to this square.
    f.red->setGraphicTag(5);
    f.view().selectGraphic(f.red);
    f.canvas->tools.tool = kActionToolNodeEdit;
    // Taken with the same tool and selection as the second picture, so any difference between the
    // two comes from the selected node.
    TestCanvas plain(kWide, kHigh);
    f.render(plain, "canvas-node-edit-none");
    f.view().selectNode({5, kKnobBottomRight});
    TestCanvas ringed(kWide, kHigh);
    f.render(ringed, "canvas-node-edit-ring");
    int changed = 0;
    // The bottom right corner is at (80, 80), so the 20 by 20 block from 70 to 89 surrounds it.
    // Each comparison adds 1 when the pixel differs.
    for (int y = 70; y < 90; ++y)
        for (int x = 70; x < 90; ++x)
            changed += pixel(plain, x, y) != pixel(ringed, x, y);
    EXPECT_GT(changed, 0);
    // Only around the selected node.
    for (int y = 30; y < 50; ++y)
        for (int x = 30; x < 50; ++x)
            EXPECT_EQ(pixel(plain, x, y), pixel(ringed, x, y)) << x << ", " << y;
}

namespace {

// A package opened and loaded as the program does, up to where its hidden layers wait to be needed.
Ref<VLDDocument> openPackage(const std::filesystem::path& path) {
    // An unknown type would give an empty name here instead of throwing.
    const std::string type = typeNameForDocumentType(kDocumentTypeBundle).value_or("");
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setFileURL(path.string());
    // A failed read gives a null document, which the callers check before going on.
    if (!document->readFromURL(path.string(), type, nullptr))
        return nullptr;
    document->makeWindowControllers();
    document->prepareLayers();
    // The layers are built on the document's queue, and the load picks up the result at a later
    // look from the run loop. So the queue is drained first and the loop is then advanced by 0.125
    // s; advanced earlier, the look could come before the build was done.
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    platform::RunLoop::main().advance(0.125);
    return document;
}

// Returns a count and not a yes or no, so that a graphic saved twice is noticed as well as one
// that was lost.
std::size_t graphicsTagged(const VLDLayer& layer, const std::string& tag) {
    std::size_t count = 0;
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        count += graphic->graphicTagString() == tag ? 1 : 0;
    return count;
}

} // namespace

// A layer hidden when its package was opened and shown afterwards is built when the view draws it: its
// graphics show, and what is added to it is saved with the rest.
TEST(DocumentViewDrawing, ALayerShownAfterItsPackageOpenedIsBuiltWhenDrawn) {
    // The fakes are declared before the document and the view, and so are destroyed after them.
    FakeCanvasToolState tools;
    FakeCanvasAppHooks canvas;
    FakeCanvasDocumentServices services;
    // With a test clock, time moves only when openPackage() advances the run loop, so the load
    // does not depend on how fast the machine is.
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>(1000));
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("velonmar-shown-layer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);

    const Ref<VLDDocument> document =
        openPackage(std::filesystem::path(VELONMAR_FIXTURES_DIR) / "document" / "three-layers.vmdbundle");
    ASSERT_TRUE(document);
    // Checks the starting point: were the Notes layer already built, the draw below would prove
    // nothing.
    ASSERT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
    ASSERT_FALSE(document->layerWithName(std::string("Notes"))->layerLoaded());

    const Rect frame = platform::makeRect(0, 0, kWide, kHigh);
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(frame);
    // The window was made by makeWindowControllers() inside openPackage() and is held by the
    // services; this is a borrowed pointer.
    FakeCanvasController* window = services.lastCanvasWindow.get();
    window->view = view.get();
    view->setController(window, document.get());
    FakeViewPort port;
    port.shown = frame;
    view->setViewPort(&port);
    // Showing all layers makes the hidden one needed, and the draw that follows has to build it.
    document->setLayerSelect(kLayerSelectShowAll);
    TestCanvas picture(kWide, kHigh);
    view->drawRect(*picture.context, view->bounds());

    VLDLayer* notes = document->layerWithName(std::string("Notes"));
    // No queue is waited for after drawRect(), so the layer must be complete by the time the draw
    // returns.
    ASSERT_TRUE(notes->layerLoaded());
    EXPECT_FALSE(notes->layerGraphics().empty());

    // Added after the layer was built on demand. If saving took such a layer from the package it
    // was opened from, this square would be missing from the copy.
    notes->addGraphic(
        documentViewDrawingSquare(platform::makeRect(10, 10, 5, 5), Color::calibratedRGB(0, 1, 0), "added"));
    const std::filesystem::path saved = scratch / "saved.vmdbundle";
    ASSERT_TRUE(document->saveToURL(saved.string(), typeNameForDocumentType(kDocumentTypeBundle).value_or(""),
                                    nullptr));
    view->deactivateDocumentView();

    const Ref<VLDDocument> reopened = openPackage(saved);
    ASSERT_TRUE(reopened);
    VLDLayer* savedNotes = reopened->layerWithName(std::string("Notes"));
    ASSERT_TRUE(savedNotes);
    // Builds the layer without a view. It is looked up again afterwards, so the count is taken
    // from the layer the document holds at that point.
    reopened->checkNeedLayer(savedNotes);
    savedNotes = reopened->layerWithName(std::string("Notes"));
    // Exactly one: none would mean the added square was not saved, two that it was saved or loaded
    // twice.
    EXPECT_EQ(graphicsTagged(*savedNotes, "added"), 1u);
    // Both queues are drained before the scratch folder is removed, so no operation is still
    // working on its files.
    reopened->docOperationQueue().waitUntilAllOperationsAreFinished();
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    // The main run loop is shared by all tests in the process, so the real clock is put back for
    // those that follow.
    platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
    std::filesystem::remove_all(scratch);
}

// A drawing whose shown layers are still being built when its window paints: the view says the drawing
// is opening and shows the busy cursor. The first paint after the build has finished shows the layer,
// without waiting for the load's next look.
TEST(DocumentViewDrawing, AnOpenInProgressShowsItselfAndPaintsItsLayerOnceBuilt) {
    FakeCanvasToolState tools;
    FakeCanvasAppHooks canvas;
    FakeCanvasDocumentServices services;
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>(1000));
    const std::string path =
        (std::filesystem::path(VELONMAR_FIXTURES_DIR) / "document" / "three-layers.vmdraw").string();
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setFileURL(path);
    ASSERT_TRUE(
        document->readFromURL(path, typeNameForDocumentType(kDocumentTypeGraphic).value_or(""), nullptr));
    ASSERT_FALSE(document->documentDictionary().isNull());
    // Suspended before prepareLayers() queues its work, so the build cannot finish before the
    // first paint, however fast the machine is.
    document->docOperationQueue().setSuspended(true);
    document->makeWindowControllers();
    document->prepareLayers();

    const Rect frame = platform::makeRect(0, 0, kWide, kHigh);
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(frame);
    FakeCanvasController* window = services.lastCanvasWindow.get();
    window->view = view.get();
    view->setController(window, document.get());
    FakeViewPort port;
    port.shown = frame;
    view->setViewPort(&port);
    TestCanvas building(kWide, kHigh);
    building.context->setTarget(platform::DrawingTarget::screen);
    view->drawRect(*building.context, view->bounds());
    building.keep("canvas-opening");
    EXPECT_EQ(view->cursorForPoint({10, 10})->name(), "busy");
    // Counts dark pixels in a box of 80 by 16 around the centre (100, 75). A light background
    // stays above the limit of 160, so what is counted is the label's lettering.
    int labelled = 0;
    for (int y = kHigh / 2 - 8; y < kHigh / 2 + 8; ++y)
        for (int x = kWide / 2 - 40; x < kWide / 2 + 40; ++x)
            labelled += building.red(x, y) < 160 ? 1 : 0;
    EXPECT_GT(labelled, 20) << "the progress label shows in the middle";

    document->docOperationQueue().setSuspended(false);
    // The run loop is not advanced after this wait, so the load has had no look of its own. The
    // paint below must itself notice that the build is done.
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    TestCanvas built(kWide, kHigh);
    built.context->setTarget(platform::DrawingTarget::screen);
    view->drawRect(*built.context, view->bounds());
    ASSERT_TRUE(document->layerWithName(std::string("Base")));
    EXPECT_TRUE(document->layerWithName(std::string("Base"))->layerLoaded());
    // The busy cursor has to go with the same paint that shows the layer.
    EXPECT_NE(view->cursorForPoint({10, 10})->name(), "busy");

    view->deactivateDocumentView();
    // Any work still queued is finished before the clock is changed back and the document goes out
    // of scope.
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
}
