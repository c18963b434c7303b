#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowLayout.h"

namespace {

using platform::makeRect;
using platform::Point;
using platform::Rect;

class ZoomAndScroll : public WindowFixture {
protected:
    void load() {
        controller->windowDidLoad(makeRect(100, 100, 800, 600));
        controller->graphicScrollView()->setScrollerStyle(VLDScrollerStyle::overlay);
        controller->setViews();
    }
    VLDClipView& clip() { return controller->graphicScrollView()->contentView(); }
};

TEST_F(ZoomAndScroll, ZoomSetsTheViewFrameAndKeepsTheCanvasAsBounds) {
    load();
    document->setStoredZoomPercent(150);
    controller->setDocumentViewZoom();
    const Rect frame = controller->documentView()->frame();
    const Rect bounds = controller->documentView()->bounds();
    EXPECT_EQ(frame.size.width, 918);
    EXPECT_EQ(frame.size.height, 1188);
    EXPECT_EQ(bounds.size.width, 612);
    EXPECT_EQ(bounds.size.height, 792);

    controller->canvas = {100.3, 100.2};
    document->setStoredZoomPercent(100);
    controller->setDocumentViewZoom();
    EXPECT_EQ(controller->documentView()->frame().size.width, 100) << "frame sides round to whole points";
}

TEST_F(ZoomAndScroll, CentreIsScrolledToTheMiddleAndReadBack) {
    load();
    document->setStoredZoomPercent(200);
    document->setZoomCenter({300, 400});
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
    const Point center = controller->currentScreenCenter();
    EXPECT_NEAR(center.x, 300, 0.5);
    EXPECT_NEAR(center.y, 400, 0.5);

    document->setZoomCenter({0, 0});
    controller->setDocumentViewCenter();
    const Rect visible = controller->graphicScrollView()->documentVisibleRect();
    EXPECT_EQ(visible.origin.x, 0) << "a centre near the edge scrolls only as far as the drawing allows";
    EXPECT_EQ(visible.origin.y, 0);
}

TEST_F(ZoomAndScroll, OneRedrawAQuarterSecondAfterTheLastScrollStep) {
    load();
    platform::RunLoop& loop = platform::RunLoop::main();
    // The view's menu flags settle first, so that the only timer left is the scroll's.
    loop.advance(0.6);
    controller->documentView()->clearNeedsDisplay();
    for (int step = 0; step < 3; ++step) {
        controller->docWindowDidScroll();
        loop.advance(0.1);
    }
    EXPECT_TRUE(controller->scrollRefreshPending());
    EXPECT_FALSE(controller->documentView()->needsDisplay()) << "scroll steps only queue the refresh";
    loop.advance(0.14);
    EXPECT_TRUE(controller->scrollRefreshPending()) << "0.24 s after the last step";
    loop.advance(0.02);
    EXPECT_FALSE(controller->scrollRefreshPending());
    EXPECT_TRUE(controller->documentView()->needsDisplay());
    EXPECT_EQ(loop.timerCount(), 0u) << "one timer served every step";
}

TEST(AutoScroll, EachCodeMovesItsWayAndStopsAtTheDrawingsEdge) {
    const Rect doc = makeRect(0, 0, 2000, 3000);
    const Rect visible = makeRect(1000, 1000, 800, 600);
    struct Case {
        std::int64_t code;
        Point origin;
    };
    const Case cases[] = {
        {kAutoScrollSlowLeft, {980, 1000}},
        {kAutoScrollSlowUp, {1000, 985}},
        {kAutoScrollSlowDown, {1000, 1015}},
        {kAutoScrollSlowRight, {1020, 1000}},
        {kAutoScrollLeft, {960, 1000}},
        {kAutoScrollUp, {1000, 970}},
        {kAutoScrollDown, {1000, 1030}},
        {kAutoScrollRight, {1040, 1000}},
        {kAutoScrollFastLeft, {920, 1000}},
        {kAutoScrollFastUp, {1000, 940}},
        {kAutoScrollFastDown, {1000, 1060}},
        {kAutoScrollFastRight, {1080, 1000}},
        {kAutoScrollNone, {1000, 1000}},
        {2, {1000, 1000}},
        {15, {1000, 1000}},
    };
    for (const Case& c : cases) {
        const Rect moved = autoScrolledBounds(c.code, 0.05, visible, doc);
        EXPECT_EQ(moved.origin.x, c.origin.x) << "code " << c.code;
        EXPECT_EQ(moved.origin.y, c.origin.y) << "code " << c.code;
        EXPECT_EQ(moved.size.width, 800) << "code " << c.code;
    }
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastLeft, 0.05, makeRect(30, 0, 800, 600), doc).origin.x, 0)
        << "never past the left edge";
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastRight, 0.05, makeRect(1150, 0, 800, 600), doc).origin.x,
              1200);
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastUp, 0.05, makeRect(0, 10, 800, 600), doc).origin.y, 0);
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastDown, 0.05, makeRect(0, 2390, 800, 600), doc).origin.y, 2400);
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastLeft, 0.05, makeRect(-50, 0, 800, 600), doc).origin.x, -50)
        << "a drawing narrower than the view is never pulled the other way";
}

TEST_F(ZoomAndScroll, AutoScrollMovesTheVisibleDrawing) {
    load();
    document->setStoredZoomPercent(400);
    document->setZoomCenter({300, 400});
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
    const double before = clip().bounds().origin.x;
    const double width = clip().bounds().size.width;
    controller->scrollDragForWindowPosition(kAutoScrollFastLeft, 0.05);
    EXPECT_NEAR(clip().bounds().origin.x, before - 0.1 * width, 0.5);
}

TEST_F(ZoomAndScroll, KeyZoomsKeepTheirCentreForFourSecondsWithAStillMouse) {
    load();
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
    const Point mouseInWindow{400, 300};
    const Point mouseOnScreen{500, 500};
    const Point first = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    const double expected[] = {150, 225, 337.5};
    for (const double zoom : expected) {
        controller->iKeyZoomIn(mouseOnScreen, mouseInWindow);
        EXPECT_DOUBLE_EQ(document->zoomPercent(), zoom);
        EXPECT_NEAR(document->zoomCenter().x, first.x, 1e-9) << "zoom " << zoom;
        EXPECT_NEAR(document->zoomCenter().y, first.y, 1e-9) << "zoom " << zoom;
        advance(1.2);
    }
    const Point underMouse = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    advance(4);
    controller->oKeyZoomOut(mouseOnScreen, mouseInWindow);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 337.5 * 0.75);
    EXPECT_NEAR(document->zoomCenter().x, underMouse.x, 1e-9)
        << "after four seconds the mouse's point counts";

    const Point moved{mouseOnScreen.x + 6, mouseOnScreen.y};
    const Point nowUnder = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    controller->iKeyZoomIn(moved, mouseInWindow);
    EXPECT_NEAR(document->zoomCenter().x, nowUnder.x, 1e-9) << "a mouse moved 6 points starts afresh";
}

} // namespace
