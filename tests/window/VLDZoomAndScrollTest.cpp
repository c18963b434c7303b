/*
 * Checks how zoom, centre and scroll position act together in a document window. The zoom tests
 * store a percentage or centre in the document, have the controller apply it, and read the view's
 * frame, bounds and clip origin. The pixel test stands in for the window's host: it collects the
 * rectangles the views ask to redraw, moves pixels on a scroll, and compares the result with a
 * full redraw. Timed behaviour depends on the fixture's clock or on advancing the run loop, so the
 * tests don't wait in real time.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowLayout.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/ScrollCopy.h"
#include "platform/ViewPort.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

class ZoomAndScroll : public WindowFixture {
protected:
    // The scroller style is changed after the window has loaded, so the views are laid out once
    // more. Tests call this themselves, which lets them add graphics to the document before the
    // window loads.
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
    // 612 × 1.5 = 918 and 792 × 1.5 = 1188. Zoom shows as the ratio of frame to bounds, while the
    // bounds stay in drawing units.
    EXPECT_EQ(frame.size.width, 918);
    EXPECT_EQ(frame.size.height, 1188);
    EXPECT_EQ(bounds.size.width, 612);
    EXPECT_EQ(bounds.size.height, 792);

    // At 100 percent the frame would be 100.3 wide, which rounds to 100.
    controller->canvas = {100.3, 100.2};
    document->setStoredZoomPercent(100);
    controller->setDocumentViewZoom();
    EXPECT_EQ(controller->documentView()->frame().size.width, 100) << "frame sides round to whole points";
}

// Graphics off the canvas are shown and reach the mouse: the view takes them in, and grows for a graphic
// moved off it once the event is through, what shows staying where it was on the screen where it can.
TEST_F(ZoomAndScroll, TheViewTakesInTheGraphicsOffTheCanvasAndGrowsForOneMovedOff) {
    const Ref<VLDBezier> circle = platform::make<VLDBezier>();
    circle->loadNullProperties();
    // The oval spans x 700 to 760, wholly to the right of the canvas edge at 612, and it is added
    // before the window loads, so the first layout has to take it in.
    circle->setBezPath(platform::BezierPath::pathWithOvalInRect(makeRect(700, 100, 60, 60)));
    document->addGraphic(circle);
    load();
    VLDDocumentView& view = *controller->documentView();
    EXPECT_TRUE(platform::containsRect(view.bounds(), makeRect(0, 0, 612, 792)));
    EXPECT_TRUE(platform::containsRect(view.bounds(), circle->drawingBounds()));
    EXPECT_EQ(view.canvasRect(), makeRect(0, 0, 612, 792)) << "the canvas stays where it was";

    // Taken in window coordinates before the move, to tell afterwards whether the page shifted on
    // screen when the view grew.
    const Point pageCornerBefore = view.convertPointToView({0, 0}, nullptr);
    circle->willChange();
    // The oval's corner goes from (700, 100) to (-200, -300). The bounds checked below must reach
    // past that corner, not just up to it.
    circle->moveBy({-900, -400});
    circle->didChange();
    EXPECT_FALSE(platform::containsRect(view.bounds(), circle->drawingBounds())) << "not inside the event";
    // The view grows from the run loop and not inside didChange, so a short advance is needed
    // before the new bounds can be read.
    platform::RunLoop::main().advance(0.01);
    EXPECT_TRUE(platform::containsRect(view.bounds(), circle->drawingBounds()));
    EXPECT_LT(view.bounds().origin.x, -200);
    EXPECT_LT(view.bounds().origin.y, -300);
    // Up and down the drawing was taller than the window, so it stays put; across it was narrower and
    // is laid out anew.
    EXPECT_NEAR(view.convertPointToView({0, 0}, nullptr).y, pageCornerBefore.y, 1);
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

    // Putting (0, 0) in the middle would need a negative scroll origin, so the origin stops at 0
    // on both axes.
    document->setZoomCenter({0, 0});
    controller->setDocumentViewCenter();
    const Rect visible = controller->graphicScrollView()->documentVisibleRect();
    EXPECT_EQ(visible.origin.x, 0) << "a centre near the edge scrolls only as far as the drawing allows";
    EXPECT_EQ(visible.origin.y, 0);
}

// Scroll steps in the window of a drawing of overlapping filled and stroked shapes, shown on a surface
// that keeps its pixels as the window's host does: each step moves what shows and draws the strips it
// uncovers. After the steps and the run loop's timers, the surface must match the window drawn whole, and
// nothing but the strips may have been drawn.
class ScrollPixels : public ZoomAndScroll, public platform::ViewPort {
protected:
    // The view port is attached once the shapes, zoom and centre are in place, and the whole clip
    // area is then marked dirty by hand. The first paint therefore fills the surface completely,
    // which the later moves of its pixels depend on.
    void SetUp() override {
        ZoomAndScroll::SetUp();
        load();
        addShapes();
        pages().setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplaySolid);
        pages().setBackgroundColor(platform::Color::white());
        document->setStoredZoomPercent(400);
        controller->setDocumentViewZoom();
        document->setZoomCenter({300, 400});
        controller->setDocumentViewCenter();
        root().setViewPort(this);
        shown = clip().convertRectToView(clip().bounds(), nullptr);
        dirty.push_back(shown);
        paint(surface);
    }
    // The test object itself is the view port, so it is detached before the base class lets the
    // document and window go.
    void TearDown() override {
        root().setViewPort(nullptr);
        ZoomAndScroll::TearDown();
    }

    // Climbs from the clip view to the view that has no superview, which is where the view port is
    // set.
    platform::View& root() {
        platform::View* top = &clip();
        while (top->superview())
            top = top->superview();
        return *top;
    }
    // The positions come from the index, so each run draws the same picture. For i = 1 the oval
    // starts at (77, 93) and is 39 wide. The remainders keep x within 40 to 559 and y within 40 to
    // 739.
    void addShapes() {
        for (int i = 0; i < 60; ++i) {
            Ref<VLDBezier> shape = platform::make<VLDBezier>();
            shape->loadNullProperties();
            const double x = 40 + (i * 37) % 520, y = 40 + (i * 53) % 700;
            shape->setBezPath(platform::BezierPath::pathWithOvalInRect(makeRect(x, y, 30 + i % 7 * 9, 25)));
            const Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
            style->setDrawsFill(true);
            style->setDrawsLine(true);
            style->setLineWidth(1.5);
            style->setFillColor(platform::Color::calibratedRGB(i % 3 / 2.0, i % 5 / 4.0, i % 7 / 6.0));
            style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
            shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            document->addGraphic(shape);
        }
    }

    // The context draws straight into pixels, so that vector must be declared first and must not
    // be resized afterwards.
    struct Surface {
        static constexpr int kWide = 1440, kHigh = 900;
        std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kWide) * kHigh);
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
            reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
        Surface() { context->setTarget(platform::DrawingTarget::screen); }
    };

    // The drawing view's part of each rect asked for, drawn as the host draws it.
    void paint(Surface& on) {
        VLDDocumentView& view = *controller->documentView();
        for (const Rect& rect : dirty) {
            // A request may reach outside the clip view. Only the part inside is drawn and
            // counted, and rectangles that overlap are counted once for each request.
            const Rect part = platform::intersectionRect(rect, shown);
            if (platform::isEmptyRect(part))
                continue;
            drawnArea += part.size.width * part.size.height;
            platform::GraphicsContext& context = *on.context;
            context.saveGraphicsState();
            context.clipToRect(part);
            // The clip is set in window coordinates before the view's transform is added. The same
            // part is then converted back to view coordinates for drawRect.
            context.concatenate(view.transformToWindow());
            const platform::View::FocusScope focus(&view);
            view.drawRect(context, view.convertRectFromView(part, nullptr));
            context.restoreGraphicsState();
        }
        dirty.clear();
        on.context->flushGraphics();
    }
    // Pixels of the clip view's part that differ from the window drawn whole by more than the shading of
    // a clipped edge.
    std::size_t pixelsOffAFullRedraw() {
        // This goes through paint as well, so it replaces the dirty list and adds to drawnArea.
        // The drawn area has to be checked before this is called.
        Surface whole;
        dirty = {shown};
        paint(whole);
        std::size_t off = 0;
        for (int y = int(shown.origin.y); y < int(platform::maxY(shown)); ++y)
            for (int x = int(shown.origin.x); x < int(platform::maxX(shown)); ++x) {
                const std::size_t i = std::size_t(y) * Surface::kWide + std::size_t(x);
                // The four bytes of a pixel are compared one by one. The break makes a pixel count
                // once, however many of its bytes differ.
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int((whole.pixels[i] >> shift) & 0xff) -
                                 int((surface.pixels[i] >> shift) & 0xff)) > 16) {
                        ++off;
                        break;
                    }
            }
        return off;
    }

    Rect visibleRectInWindow() const override { return shown; }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect& rect) override { dirty.push_back(rect); }
    // Moves the pixels already on the surface and reports success, so the caller has just the
    // uncovered strips left to ask for. Coordinates are cut to whole pixels, which loses nothing
    // for the whole-number steps used here.
    bool scrollWindowRect(const Rect& rect, Point delta) override {
        platform::moveImagePixels(reinterpret_cast<unsigned char*>(surface.pixels.data()), Surface::kWide * 4,
                                  int(rect.origin.x), int(rect.origin.y), int(rect.size.width),
                                  int(rect.size.height), int(delta.x), int(delta.y));
        return true;
    }
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return nullptr; }

    Surface surface;
    Rect shown;
    std::vector<Rect> dirty;
    double drawnArea = 0;
};

TEST_F(ScrollPixels, ScrollStepsDrawOnlyWhatTheyUncoverAndLeaveNoStalePixels) {
    platform::RunLoop& loop = platform::RunLoop::main();
    // Timers still pending from the setup get to fire and their drawing is painted first. The area
    // count then starts from zero for the steps alone.
    loop.advance(1);
    paint(surface);
    drawnArea = 0;
    const Point steps[] = {{0, 40}, {0, 40}, {30, 0}, {-20, -40}, {0, 13}};
    double uncovered = 0;
    for (const Point step : steps) {
        const Point origin = clip().bounds().origin;
        clip().scrollToPoint({origin.x + step.x, origin.y + step.y});
        // A step of {30, 0} uncovers a strip 30 wide and as high as the clip area. For {-20, -40}
        // the two strips share a corner that is counted twice here, so the sum is an upper limit
        // and is compared with less-or-equal.
        uncovered += std::abs(step.x) * shown.size.height + std::abs(step.y) * shown.size.width;
        // Each step is painted before the next, as the host paints between wheel events.
        paint(surface);
        // Gives timers started by the scroll time to fire. Whatever they ask to redraw is painted
        // and counted too, so a late redraw of the whole area would break the limit below.
        loop.advance(0.4);
        paint(surface);
    }
    EXPECT_LE(drawnArea, uncovered) << "only the uncovered strips were drawn";
    EXPECT_EQ(pixelsOffAFullRedraw(), 0u);
}

// With 0.05 passed as the second argument, the slow, plain and fast codes move by 2.5, 5 and 10
// percent of the visible side. Across a width of 800 that is 20, 40 and 80, and down a height of
// 600 it is 15, 30 and 60. The none code and the codes 2 and 15 leave the rectangle where it is.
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
    // 30 - 80 would be -50, so the origin stops at 0.
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastLeft, 0.05, makeRect(30, 0, 800, 600), doc).origin.x, 0)
        << "never past the left edge";
    // 1150 + 80 = 1230 is past the last origin that still fits, 2000 - 800 = 1200.
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastRight, 0.05, makeRect(1150, 0, 800, 600), doc).origin.x,
              1200);
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastUp, 0.05, makeRect(0, 10, 800, 600), doc).origin.y, 0);
    // 2390 + 60 = 2450 is held at 3000 - 600 = 2400.
    EXPECT_EQ(autoScrolledBounds(kAutoScrollFastDown, 0.05, makeRect(0, 2390, 800, 600), doc).origin.y, 2400);
    // The origin starts left of the drawing already. Holding it at 0 would move it right on a
    // scroll to the left, so it stays at -50.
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
    // The fast code moves a tenth of the visible width, here measured on the real clip view. Half
    // a unit is allowed for rounding of the scroll position.
    EXPECT_NEAR(clip().bounds().origin.x, before - 0.1 * width, 0.5);
}

TEST_F(ZoomAndScroll, KeyZoomsKeepTheirCentreForFourSecondsWithAStillMouse) {
    load();
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
    const Point mouseInWindow{400, 300};
    const Point mouseOnScreen{500, 500};
    const Point first = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    // Each key press multiplies the zoom by 1.5, starting from 100. The centre expected after each
    // one is the point that was under the mouse before the first.
    const double expected[] = {150, 225, 337.5};
    for (const double zoom : expected) {
        controller->iKeyZoomIn(mouseOnScreen, mouseInWindow);
        EXPECT_DOUBLE_EQ(document->zoomPercent(), zoom);
        EXPECT_NEAR(document->zoomCenter().x, first.x, 1e-9) << "zoom " << zoom;
        EXPECT_NEAR(document->zoomCenter().y, first.y, 1e-9) << "zoom " << zoom;
        // 1.2 seconds between presses is less than the four that end a run of zooms. The time
        // moves on the fixture's test clock.
        advance(1.2);
    }
    // Read after the three zooms, since the same window position now lies over another point of
    // the drawing. With the pause of 4 seconds added, 5.2 seconds have passed since the last
    // press, so the next zoom takes this point as its centre.
    const Point underMouse = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    advance(4);
    controller->oKeyZoomOut(mouseOnScreen, mouseInWindow);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 337.5 * 0.75);
    EXPECT_NEAR(document->zoomCenter().x, underMouse.x, 1e-9)
        << "after four seconds the mouse's point counts";

    // No time passes between the zoom out and this zoom in, so it is the mouse's move alone that
    // makes the centre be taken again.
    const Point moved{mouseOnScreen.x + 6, mouseOnScreen.y};
    const Point nowUnder = controller->documentView()->convertPointFromView(mouseInWindow, nullptr);
    controller->iKeyZoomIn(moved, mouseInWindow);
    EXPECT_NEAR(document->zoomCenter().x, nowUnder.x, 1e-9) << "a mouse moved 6 points starts afresh";
}

} // namespace
