/*
 * Checks how a document zooms, fits its content to the window, numbers its pages and finds the
 * graphics on them. The fixture gives each test a one-layer document with a fake window, whose
 * clip area, selection and counters are set or read through the zoom pointer. Tests lay out pages
 * with setPagesOfDocument, call the document or one of its helper objects, and compare the results
 * with geometry worked out by hand. Page numbers count from 1, while the calls that take a page
 * expect an index from 0.
 */
#include "document/LayerShape.h"
#include "document/OutputFakes.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentOnScreen.h"
#include "document/VLDDocumentZoomCommands.h"
#include "document/VLDDrawingExtent.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The hooks are a member declared before the document, so they outlive it. The zoom pointer refers
// into the hooks' window and owns nothing; it is valid after SetUp has found that window.
class ZoomPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive)});
        ASSERT_TRUE(services.window);
        zoom = &services.window->zoom;
    }

    OutputAppHooks services;
    Ref<VLDDocument> document;
    FakeZoomWindow* zoom = nullptr;
};

TEST_F(ZoomPagesTest, ZoomIsUndoableOnlyOnceTheDocumentIsEdited) {
    // An edited document would record the zoom, so the count is cleared before the first step.
    document->updateChangeCount(platform::DocumentChange::cleared);
    document->setZoomPercent(200);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 200);
    EXPECT_FALSE(document->undoManager()->canUndo()) << "an unchanged document keeps no zoom undo";

    document->updateChangeCount(platform::DocumentChange::done);
    document->setZoomPercent(300, 10.0, 20.0);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 300);
    EXPECT_EQ(document->zoomCenter(), (Point{10, 20}));
    ASSERT_TRUE(document->undoManager()->canUndo());
    EXPECT_EQ(document->undoManager()->undoActionName(), "Zoom");
    document->undoManager()->undo();
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 200);
    EXPECT_EQ(document->zoomCenter(), zoom->screenCenter) << "the undo returns to the old screen centre";
    // Three changes at least: to 200, to 300 and back to 200 by the undo, which therefore reaches
    // the window as well.
    EXPECT_GE(zoom->zoomChanges, 3);
}

TEST_F(ZoomPagesTest, ZoomRefreshesRulersOnlyWithAShownGridLinkedToShownRulers) {
    setPagesOfDocument(*document, 612, 792, 1, 1, 36);
    struct Case {
        bool shows;
        bool linked;
        bool rulers;
        int refreshes;
    };
    // The first row meets all three conditions; each of the others drops one of them, which is
    // enough to prevent the refresh.
    const Case cases[] = {
        {true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
    for (const Case& c : cases) {
        FakeGrids& grids = services.gridPair->gridPair;
        grids.shows[0] = grids.shows[1] = c.shows;
        grids.linked = c.linked;
        document->pagesSpec()->setDisplayRulers(c.rulers);
        zoom->rulerRefreshes = 0;
        document->setZoomPercent(150);
        EXPECT_EQ(zoom->rulerRefreshes, c.refreshes) << c.shows << c.linked << c.rulers;
    }
}

TEST_F(ZoomPagesTest, FlatnessFollowsTheZoom) {
    // The values sit at the edges of the bands. Up to 80 a limit belongs to the band above it, so
    // 25 already gives 10; from 300 on it belongs to the band below, so 300 still gives 1.0 and
    // 300.5 gives 0.8.
    const std::pair<double, double> cases[] = {{24.9, 30},   {25, 10},      {49.9, 10},  {50, 2},
                                               {79.9, 2},    {80, 1.0},     {300, 1.0},  {300.5, 0.8},
                                               {700.5, 0.5}, {1000.5, 0.4}, {1500, 0.4}, {1500.5, 0.2}};
    for (const auto& [percent, flatness] : cases) {
        document->setStoredZoomPercent(percent);
        EXPECT_DOUBLE_EQ(document->flatnessFromZoom(), flatness) << "zoom " << percent;
    }
}

TEST_F(ZoomPagesTest, ZoomToFullFitsAllPagesAndTheMargins) {
    setPagesOfDocument(*document, 612, 792, 2, 1, 36);
    // Two pages of 612 and a margin of 36 on both sides make 1296 across; 792 and two margins make
    // 864 down.
    EXPECT_EQ(document->canvasSize(), platform::makeSize(1296, 864));
    VLDDocumentZoomCommands(*document).zoomToFull();
    // The clip view is 648 by 864: the width governs, half of 1296, and 95 % of it.
    EXPECT_NEAR(document->zoomPercent(), 47.5, 1e-9);
}

// The canvas around the pages holds graphics, and so does the room beyond it: Zoom to Drawing takes in
// every graphic drawn there, centred on all of them.
TEST_F(ZoomPagesTest, ZoomToFullTakesInTheGraphicsOffTheCanvas) {
    setPagesOfDocument(*document, 612, 792, 1, 1, 0);
    const Rect right = makeRect(900, 300, 100, 100);
    const Rect above = makeRect(200, -400, 50, 50);
    for (const Rect& shape : {right, above})
        document->activeLayer()->addGraphic(layerShape(shape));
    const Rect extent = drawingExtent(*document);
    EXPECT_TRUE(platform::containsRect(extent, makeRect(0, 0, 612, 792)));
    for (const Rect& shape : {right, above})
        EXPECT_TRUE(platform::containsRect(extent, platform::insetRect(shape, -20, -20)))
            << "with room for the knobs";
    // Upper limits, so that an extent far larger than the drawing fails too: the right side must
    // end between 1020 and 1040, the top between -440 and -420.
    EXPECT_LT(platform::maxX(extent), platform::maxX(right) + 40);
    EXPECT_GT(platform::minY(extent), platform::minY(above) - 40);

    VLDDocumentZoomCommands(*document).zoomToFull();
    // The extent is at least 1020 wide, so the zoom comes to at most 95 * 648 / 1020, about 60.4.
    const double fit = 95 * std::min(648 / extent.size.width, 864 / extent.size.height);
    EXPECT_NEAR(document->zoomPercent(), fit, 1e-9);
    EXPECT_EQ(document->zoomCenter(), (Point{platform::midX(extent), platform::midY(extent)}));
}

TEST_F(ZoomPagesTest, FittingCommands) {
    setPagesOfDocument(*document, 612, 792, 1, 1, 36);
    document->setStoredZoomPercent(300);
    // A width this small would ask for an enormous zoom, so the command leaves the zoom as it was.
    VLDDocumentZoomCommands(*document).zoomToSize(platform::makeSize(1e-5, 500), 0.0, 0.0);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 300) << "too small a size is not fitted";

    VLDDocumentZoomCommands(*document).centerSelectedGraphics();
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 300) << "nothing selected";
    zoom->selection = {layerShape(makeRect(100, 100, 40, 20))};
    VLDDocumentZoomCommands(*document).centerSelectedGraphics();
    // Filling the clip view with a 40 by 20 selection would need 95 * 648 / 40 = 1539 percent. The
    // command stays at 95 and moves the centre to the middle of the selection.
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 95);
    EXPECT_EQ(document->zoomCenter(), (Point{120, 110}));
}

TEST_F(ZoomPagesTest, VisibilityOfRectanglesLinesAndPoints) {
    zoom->clip = makeRect(0, 0, 500, 500);
    struct Case {
        Rect rect;
        bool visible;
    };
    // A partial overlap is enough to be visible. A rectangle without width or height counts as a
    // line and is visible where it crosses the clip, though a plain intersection would be empty;
    // with neither it is not visible.
    const Case cases[] = {
        {makeRect(490, 10, 20, 20), true},  {makeRect(600, 10, 20, 20), false},
        {makeRect(250, -10, 0, 30), true},  {makeRect(250, 250, 0, 0), false},
        {makeRect(-50, 100, 100, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDDocumentOnScreen(*document).rectVisible(c.rect), c.visible)
            << platform::stringFromRect(c.rect);
    EXPECT_TRUE(VLDDocumentOnScreen(*document).pointVisible({499.5, 0}));
    zoom->clipView = false;
    EXPECT_FALSE(VLDDocumentOnScreen(*document).rectVisible(makeRect(10, 10, 10, 10)))
        << "nothing is on screen without a clip view";
}

TEST_F(ZoomPagesTest, PageOfAPointAndRectangleOfAPage) {
    const double w = 200;
    const double h = 100;
    setPagesOfDocument(*document, w, h, 3, 2, 10, true);
    // This is (310, 130), in the second column and second row. Numbered across first that is 1 * 3
    // + 1 + 1 = 5; numbered down first it is 1 * 2 + 1 + 1 = 4.
    const Point point{10 + 1.5 * w, 10 + 1.2 * h};
    EXPECT_EQ(document->pageNumberOfPoint(point), 5);
    // Index 4 is page 5: column 4 mod 3 = 1 and row 4 div 3 = 1.
    EXPECT_EQ(document->boundsOfPage(4), makeRect(10 + w, 10 + h, w, h));
    document->pagesSpec()->setNumberAcrossFirst(false);
    EXPECT_EQ(document->pageNumberOfPoint(point), 4);
    EXPECT_EQ(document->boundsOfPage(3), makeRect(10 + w, 10 + h, w, h)) << "column 3 div 2, row 3 mod 2";
    EXPECT_EQ(document->pageNumberOfPoint({5, 5}), -2) << "the margin lies outside the pages";
}

TEST_F(ZoomPagesTest, GraphicsOfAPageByTheirCorners) {
    setPagesOfDocument(*document, 100, 100, 2, 2, 0);
    Rect page;
    EXPECT_FALSE(document->graphicBounds().graphicsForPage(1, &page)) << "no graphics";
    EXPECT_EQ(page, Rect{}) << "not written without graphics";
    // Only the bottom-left corner lies on page 2 (index 1): the rect reaches from page 1 into page 2.
    const Ref<VLDGraphic> across = layerShape(makeRect(150, 60, 100, 20));
    document->addGraphic(across);
    // Lies wholly on page 1, so the result for page 2 must leave it out.
    document->addGraphic(layerShape(makeRect(10, 10, 20, 20)));
    std::optional<std::vector<Ref<VLDGraphic>>> second = document->graphicBounds().graphicsForPage(1, &page);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ(second->front().get(), across.get());
    EXPECT_EQ(page, makeRect(100, 0, 100, 100));
    // A page without graphics gives no value instead of an empty list, and the page rectangle may
    // be left out by passing null.
    EXPECT_FALSE(document->graphicBounds().graphicsForPage(3, nullptr)) << "no corner on page 4";
    EXPECT_TRUE(document->graphicBounds().moreThanOnePageWithVisibleGraphics());
}

TEST_F(ZoomPagesTest, NumberOfPagesWithGraphicsStopsAtTheFarCorner) {
    setPagesOfDocument(*document, 100, 100, 2, 2, 0);
    // An empty document still counts as one page.
    EXPECT_EQ(document->graphicBounds().numberOfPagesWithGraphics(), 1);
    // The far corner is (110, 70), on page 2. The next graphic ends at (150, 150), on page 4, so
    // the count becomes 4.
    document->addGraphic(layerShape(makeRect(50, 50, 60, 20)));
    EXPECT_EQ(document->graphicBounds().numberOfPagesWithGraphics(), 2);
    document->addGraphic(layerShape(makeRect(50, 50, 100, 100)));
    EXPECT_EQ(document->graphicBounds().numberOfPagesWithGraphics(), 4);
}

TEST_F(ZoomPagesTest, UnionBoundsStayOnTheCanvasWhenAsked) {
    setPagesOfDocument(*document, 100, 100, 1, 1, 10);
    const std::vector<Ref<VLDGraphic>> graphics = {layerShape(makeRect(-20, 50, 40, 0)),
                                                   layerShape(makeRect(100, 100, 50, 50))};
    // Unclipped, the union runs from -20 to 150 and from 50 to 150; the line without height still
    // contributes its left end. The canvas is 100 + 2 * 10 = 120 each way, so the clipped union is
    // 0 to 120 by 50 to 120.
    EXPECT_EQ(document->graphicBounds().hiddenBoundsForGraphics(graphics, false),
              makeRect(-20, 50, 170, 100));
    EXPECT_EQ(document->graphicBounds().hiddenBoundsForGraphics(graphics), makeRect(0, 50, 120, 70));
    EXPECT_EQ(document->graphicBounds().exactBoundsForGraphics({}), Rect{});
}

} // namespace
