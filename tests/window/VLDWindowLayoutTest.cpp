/*
 * Checks the arithmetic of the window layout at two levels. Plain functions get sizes, rectangles
 * and saved texts and must return exact results. The controller tests load a window through the
 * shared fixture, drive rulers, drawers or a saved configuration, and read back the frames of the
 * window, scroll view and clip view. In those tests the order matters: a configuration is handed
 * over before windowDidLoad, which applies it, while the scroller style is set after it. Several
 * numbers appear at both levels, so a changed constant shows up in the function test and in the
 * controller test that relies on it.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDrawer.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowLayout.h"

namespace {

using platform::makeRect;
using platform::Rect;
using platform::Size;

TEST(WindowLayout, ContentLeftBesideTheScrollers) {
    // Legacy scrollers take their 15 points from both directions: 800 - 15 = 785 and 600 - 15 =
    // 585. Overlay scrollers float over the content, so the same thickness arguments must have no
    // effect in the next check.
    EXPECT_EQ(contentSizeForScrollView({800, 600}, VLDScrollerStyle::legacy, 15, 15), (Size{785, 585}));
    EXPECT_EQ(contentSizeForScrollView({800, 600}, VLDScrollerStyle::overlay, 15, 15), (Size{800, 600}));
}

// The clip view starts where the rulers end and takes what remains, with a floor of 10 in each
// direction. In the last case 20 - 18 leaves 2 and 5 - 20 leaves -15, and both become 10, so the
// size can't turn negative in a tiny window.
TEST(WindowLayout, ClipFrameBesideTheRulersNeverBelowTen) {
    struct Case {
        const char* name;
        Size content;
        std::optional<Size> rulers;
        Rect expected;
    };
    const Case cases[] = {
        {"rulers 16 by 16", {800, 600}, Size{16, 16}, makeRect(16, 16, 784, 584)},
        {"no rulers", {800, 600}, std::nullopt, makeRect(0, 0, 800, 600)},
        {"a window too small for the rulers", {20, 5}, Size{18, 20}, makeRect(18, 20, 10, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipFrameForContent(c.content, c.rulers), c.expected) << c.name;
}

// The minimum widths here fit one sum: 110 for the drawing, plus the width of each open drawer,
// plus 150 for each drawer that isn't open. That gives 110 + 150 + 150 = 410, 110 + 200 + 150 =
// 460 and 110 + 200 + 250 = 560. The minimum height is 310 in all three.
TEST(WindowLayout, RoomAndMinimumSizeForDrawers) {
    // Screen coordinates grow upward: the top edge at 700 stays where it is.
    const std::optional<Rect> grown =
        windowFrameForDrawerOpening(makeRect(50, 400, 300, 300), 200, std::nullopt);
    // The result is optional, and an empty one means that no resize is needed, so it has to be
    // checked before it is read.
    ASSERT_TRUE(grown);
    // The top edge is 400 + 300 = 700. Growing to a height of 310 with that edge fixed moves the
    // origin down to 700 - 310 = 390.
    EXPECT_EQ(*grown, makeRect(50, 390, 460, 310));
    EXPECT_EQ(windowFrameForDrawerOpening(makeRect(50, 400, 300, 300), 200, 250)->size.width, 560)
        << "beside an open drawer its width counts";
    EXPECT_FALSE(windowFrameForDrawerOpening(makeRect(0, 0, 900, 700), 200, std::nullopt))
        << "a window large enough keeps its frame";
    // Each direction is raised to its minimum separately. Only the width falls short here, so the
    // height of 600 and with it the origin y of 100 stay as they were.
    EXPECT_EQ(windowFrameForDrawerOpening(makeRect(50, 100, 300, 600), 200, std::nullopt),
              makeRect(50, 100, 460, 600))
        << "a tall window too narrow grows across and keeps its height";
    // The opposite case: 900 is wide enough, but 200 is below 310, so the origin drops from 500 to
    // 390 to hold the top edge at 700.
    EXPECT_EQ(windowFrameForDrawerOpening(makeRect(50, 500, 900, 200), 200, std::nullopt),
              makeRect(50, 390, 900, 310))
        << "a wide window too short grows down and keeps its width";
    EXPECT_EQ(minimumWindowSize(std::nullopt, std::nullopt), (Size{410, 310}));
    EXPECT_EQ(minimumWindowSize(200, std::nullopt), (Size{460, 310}));
    EXPECT_EQ(minimumWindowSize(200, 250), (Size{560, 310}));
}

// The second argument is a strip kept free at the bottom, and each pair is a drawer's width and
// whether it sits on the left. Both kinds of drawer reduce the width, but only a left one shifts
// the origin: 1000 - 250 - 200 = 550, starting at x 200. A strip of 30 raises y to 30 and cuts the
// height to 670.
TEST(WindowLayout, ScrollViewLeavesRoomForOpenDrawers) {
    EXPECT_EQ(scrollViewFrameForContent({1000, 700}, 0, {}), makeRect(0, 0, 1000, 700));
    EXPECT_EQ(scrollViewFrameForContent({1000, 700}, 0, {{250, false}, {200, true}}),
              makeRect(200, 0, 550, 700));
    EXPECT_EQ(scrollViewFrameForContent({1000, 700}, 30, {{250, true}}), makeRect(250, 30, 750, 670));
}

class WindowLayoutOfController : public WindowFixture {
protected:
    // setViews comes last so that the layout the tests read is made with the chosen scroller style
    // in place. The views belong to the loaded window, so windowDidLoad has to come first.
    void load(const Rect& frame, VLDScrollerStyle style) {
        controller->windowDidLoad(frame);
        controller->graphicScrollView()->setScrollerStyle(style);
        controller->setViews();
    }
    Rect clipFrame() const { return controller->graphicScrollView()->contentView().frame(); }
};

TEST_F(WindowLayoutOfController, RulersPushTheClipViewInside) {
    load(makeRect(100, 100, 800, 600), VLDScrollerStyle::overlay);
    controller->graphicRuler()->rulerStyle().setWidthVerticalRuler(16);
    controller->graphicRuler()->rulerStyle().setHeightHorizontalRuler(16);
    // setRulerOn takes its direction from this flag of the pages, not from an argument. The same
    // call therefore switches the rulers on here and off at the end of the test, and the flag must
    // be set before it.
    pages().setDisplayRulers(true);
    controller->setRulerOn();
    EXPECT_TRUE(controller->isRulerOn());
    EXPECT_EQ(clipFrame(), makeRect(16, 16, 784, 584));
    // Each ruler starts beyond the other's thickness, which leaves a 16 by 16 corner that neither
    // covers: 800 - 16 = 784 across and 600 - 16 = 584 down.
    EXPECT_EQ(controller->graphicRuler()->horizRulerView()->frame(), makeRect(16, 0, 784, 16));
    EXPECT_EQ(controller->graphicRuler()->vertRulerView()->frame(), makeRect(0, 16, 16, 584));
    controller->setDocumentClipView();
    // The bounds origin equals the document view's origin of (16, 16), so the document's top left
    // corner appears at the corner of the clip view and not under the rulers.
    EXPECT_EQ(controller->graphicScrollView()->contentView().bounds(), makeRect(16, 16, 784, 584));
    EXPECT_EQ(controller->documentView()->frame().origin, (platform::Point{16, 16}));

    // The larger zoom gives the drawing room to scroll, so that the drag below can move the bounds
    // away from their starting place before they are compared.
    document->setStoredZoomPercent(300);
    controller->setDocumentViewZoom();
    controller->scrollDragForWindowPosition(kAutoScrollFastDown, 0.05);
    const Rect scrolled = controller->graphicScrollView()->contentView().bounds();
    controller->setRulerOn();
    EXPECT_EQ(controller->graphicScrollView()->contentView().bounds(), scrolled)
        << "switching on rulers already on leaves the scroll position";

    pages().setDisplayRulers(false);
    controller->setRulerOn();
    EXPECT_FALSE(controller->isRulerOn());
    EXPECT_EQ(clipFrame(), makeRect(0, 0, 800, 600));
}

TEST_F(WindowLayoutOfController, LegacyScrollersTakeTheirThickness) {
    load(makeRect(100, 100, 800, 600), VLDScrollerStyle::legacy);
    EXPECT_EQ(controller->rtnContentSize(), (Size{785, 585}));
    EXPECT_EQ(clipFrame(), makeRect(0, 0, 785, 585));
    // The scroller is as tall as the reduced content, 585 and not 600, so the 15 by 15 corner
    // where the two scrollers would meet stays free.
    EXPECT_EQ(controller->graphicScrollView()->verticalScrollerFrame(), makeRect(785, 0, 15, 585));
}

// Setting the clip view's frame is itself the trigger: no controller call stands between setFrame
// and the check. Only the origin is corrected, and only from a tenth of a point on, so 0.05 stays
// while 1 goes back to 0.
TEST_F(WindowLayoutOfController, ClipDriftUnderATenthIsLeftAlone) {
    load(makeRect(100, 100, 800, 600), VLDScrollerStyle::overlay);
    VLDClipView& clip = controller->graphicScrollView()->contentView();
    clip.setFrame(makeRect(0.05, 0, 800, 600));
    EXPECT_EQ(clipFrame(), makeRect(0.05, 0, 800, 600));
    clip.setFrame(makeRect(1, 0, 800, 600));
    EXPECT_EQ(clipFrame(), makeRect(0, 0, 800, 600)) << "a drift of one point is put back";
    clip.setFrame(makeRect(0, 0, 700, 500));
    EXPECT_EQ(clipFrame(), makeRect(0, 0, 700, 500)) << "a new size alone is accepted";
}

// Follows one window through three drawer calls. The order matters, because each expected width
// rests on the drawers that are open at that moment.
TEST_F(WindowLayoutOfController, OpeningTheLayersDrawerMakesRoom) {
    load(makeRect(50, 400, 300, 300), VLDScrollerStyle::overlay);
    VLDDocumentWindow& window = *controller->window();
    controller->adjustMinimumWindowSize();
    EXPECT_EQ(window.minSize(), (Size{410, 310}));

    controller->openLayersDrawer();
    VLDDrawer& layers = *controller->layersDrawer();
    EXPECT_TRUE(layers.isOpen());
    EXPECT_EQ(window.frame(), makeRect(50, 390, 460, 310)) << "top edge kept";
    EXPECT_EQ(window.minSize(), (Size{460, 310}));
    EXPECT_EQ(controller->layersDrawerState(), 2);
    // The window is 310 high and the bar at the drawer's foot takes 15, which leaves 295 for the
    // scroll view inside the drawer.
    EXPECT_EQ(layers.vldDrawerScrollView().frame(), makeRect(0, 0, 200, 295))
        << "opened on the left, above the zoom and layer bar";
    // The drawer takes its 200 points from inside the window, so the drawing keeps 460 - 200 =
    // 260.
    EXPECT_EQ(controller->graphicScrollView()->frame(), makeRect(200, 0, 260, 310));

    controller->openGDetailsDrawer();
    VLDDrawer& details = *controller->gDetailsDrawer();
    EXPECT_EQ(details.vldDrawerEdge(), VLDDrawer::kEdgeRight) << "Auto opens opposite the layers drawer";
    EXPECT_EQ(window.frame().size.width, 250 + 110 + 200);
    // With both drawers open the window has only its minimum width, so the drawing is left with
    // 560 - 200 - 250 = 110.
    EXPECT_EQ(controller->graphicScrollView()->frame(), makeRect(200, 0, 110, 310));

    // The same call that opened the drawer closes it when it is already open. The minimum then
    // falls to 250 + 110 + 150 = 510, and the scroll view moves back to the left edge because only
    // the right drawer remains.
    controller->openLayersDrawer();
    EXPECT_FALSE(layers.isOpen());
    EXPECT_EQ(window.minSize(), (Size{510, 310}));
    EXPECT_EQ(controller->graphicScrollView()->frame().origin.x, 0);
}

// An edge holds one open drawer at a time. The window is larger than any minimum used here, so the
// result depends on the edges alone and not on a resize.
TEST_F(WindowLayoutOfController, ALeftPreferenceClosesTheOtherDrawerOnThatEdge) {
    load(makeRect(0, 0, 1000, 700), VLDScrollerStyle::overlay);
    controller->openLayersDrawer();
    ASSERT_EQ(controller->layersDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);
    document->setGDetailsDrawerEdgePreference(kDrawerEdgeLeft);
    controller->openGDetailsDrawer();
    EXPECT_FALSE(controller->layersDrawer()->isOpen());
    EXPECT_TRUE(controller->gDetailsDrawer()->isOpen());
    EXPECT_EQ(controller->gDetailsDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);

    document->setGDetailsDrawerEdgePreference(9999);
    controller->openGDetailsDrawer();
    EXPECT_TRUE(controller->gDetailsDrawer()->isOpen()) << "an unknown preference changes nothing";
}

TEST_F(WindowLayoutOfController, SavedConfigurationIsRestoredOnLoad) {
    platform::PlistValue configuration = platform::PlistValue::dictionary();
    // The first four numbers are the window's frame and the last four are the screen it was saved
    // on. Values in this dictionary are texts throughout, including the flags and the numbers.
    configuration.set("WindowLocation", platform::PlistValue::string("120 200 900 640 0 0 1440 900"));
    configuration.set("LayerOpen", platform::PlistValue::string("YES"));
    configuration.set("LayerDrawerEdge", platform::PlistValue::string("2"));
    configuration.set("GraphicDetailsOpen", platform::PlistValue::string("NO"));
    configuration.set("ZoomPercent", platform::PlistValue::string("200.000000"));
    configuration.set("DocCenter", platform::PlistValue::string("{400, 300}"));
    const platform::PlistValue saved = configuration;
    // The dictionary must be in place before windowDidLoad, which reads it. The restored frame
    // then wins over the 500 by 400 frame passed to the load.
    controller->setDocumentConfigDictionary(saved);
    controller->windowDidLoad(makeRect(0, 0, 500, 400));
    EXPECT_EQ(controller->window()->frame(), makeRect(120, 200, 900, 640));
    EXPECT_TRUE(controller->layersDrawer()->isOpen());
    EXPECT_EQ(controller->layersDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeRight);
    EXPECT_FALSE(controller->gDetailsDrawer()->isOpen());
    EXPECT_EQ(document->zoomPercent(), 200);
    // The width follows the restored zoom: 612 points at 100 percent become 1224 at 200.
    EXPECT_EQ(controller->documentView()->frame().size.width, 1224);
    EXPECT_NEAR(controller->currentScreenCenter().x, 400, 1);
    EXPECT_NEAR(controller->currentScreenCenter().y, 300, 1);

    // Writing the configuration again must give the same location text, screen part included, so
    // that saving and loading don't shift the window.
    const platform::PlistValue written = controller->docWindowConfiguratonDictionary();
    EXPECT_EQ(*written["WindowLocation"].asString(), "120 200 900 640 0 0 1440 900");
    EXPECT_EQ(*written["LayerOpen"].asString(), "YES");
}

TEST_F(WindowLayoutOfController, AFrameOffEveryScreenFallsBack) {
    platform::PlistValue configuration = platform::PlistValue::dictionary();
    configuration.set("WindowLocation", platform::PlistValue::string("5000 5000 600 400 0 0 10 10"));
    controller->setDocumentConfigDictionary(configuration);
    controller->windowDidLoad(makeRect(0, 0, 500, 400));
    // Neither the saved 600 by 400 frame nor the one given to windowDidLoad is used. The fallback
    // is 480 high, so its top edge lies at 875 - 524 + 480 = 831, which is 44 below 875.
    EXPECT_EQ(controller->window()->frame(), makeRect(108, 875 - 524, 580, 480));
}

TEST_F(WindowLayoutOfController, ADuplicateTakesTheOriginalsFrameSteppedInEitherForm) {
    controller->windowDidLoad(makeRect(0, 0, 500, 400));
    const Rect original = makeRect(100, 300, 600, 400);
    // The expected frame comes from the function itself, because only the reading of the two text
    // forms is at stake here. The numbers of the step are checked in the test of
    // duplicateWindowFrame.
    const Rect stepped = duplicateWindowFrame(original, platform::Screen::screenFrames());
    // The duplicating drawing writes the rectangle form; a saved-frame text reads the same.
    for (const std::string& location : {platform::stringFromRect(original), std::string("100 300 600 400")}) {
        SCOPED_TRACE(location);
        // Puts the window back to a different frame, so that the second text can't pass on the
        // result of the first.
        controller->window()->setFrame(makeRect(0, 0, 500, 400), false);
        platform::PlistValue configuration = platform::PlistValue::dictionary();
        configuration.set("WindowLocation", platform::PlistValue::string(location));
        controller->restoreAfterDuplicateWithConfigDictionary(configuration);
        EXPECT_EQ(controller->window()->frame(), stepped);
    }
    // A rectangle of zero width and a text without numbers are both refused, and the window then
    // keeps the frame it has.
    for (const char* unreadable : {"{{100, 300}, {0, 400}}", "none"}) {
        controller->window()->setFrame(makeRect(0, 0, 500, 400), false);
        platform::PlistValue configuration = platform::PlistValue::dictionary();
        configuration.set("WindowLocation", platform::PlistValue::string(unreadable));
        controller->restoreAfterDuplicateWithConfigDictionary(configuration);
        EXPECT_EQ(controller->window()->frame(), makeRect(0, 0, 500, 400)) << unreadable;
    }
}

// The step is 25 right and 25 down, where down lowers y. It is then limited to the screen the
// original is on: 15 points stay free at the right, so x is at most 1440 - 15 - 600 = 825, and 30
// at the bottom. The top edge outranks the bottom margin: a height of 880 gives y = 900 - 880 =
// 20, not 30. On the second screen, which ends at 3360, the limit 3360 - 15 - 500 = 2845 even
// moves the window left.
TEST(WindowLayout, ADuplicateStepsRightAndDownAndStaysOnItsScreen) {
    const std::vector<Rect> screens = {makeRect(0, 0, 1440, 900), makeRect(1440, 0, 1920, 1080)};
    struct Case {
        const char* name;
        Rect original;
        Rect expected;
    };
    const Case cases[] = {
        {"room to step", makeRect(100, 300, 600, 400), makeRect(125, 275, 600, 400)},
        {"near the right edge: 15 points remain", makeRect(820, 300, 600, 400), makeRect(825, 275, 600, 400)},
        {"near the bottom: 30 points remain", makeRect(100, 40, 600, 400), makeRect(125, 30, 600, 400)},
        {"too tall: the top stays on the screen", makeRect(100, 10, 600, 880), makeRect(125, 20, 600, 880)},
        {"on the second screen", makeRect(3000, 300, 500, 400), makeRect(2845, 275, 500, 400)},
        {"on no screen: the step alone", makeRect(-900, 300, 500, 400), makeRect(-875, 275, 500, 400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(duplicateWindowFrame(c.original, screens), c.expected) << c.name;
}

// A frame needs four finite numbers with a width and height above zero. The refused texts cover
// too few numbers, a word, a zero width, a negative height, a value that isn't a number, and
// 1e999, which is too large for a double.
TEST(SavedFrame, TextsThatHoldNoFrame) {
    EXPECT_EQ(VLDDocumentWindow::frameFromSavedFrameString("1 2 3 4"), makeRect(1, 2, 3, 4));
    for (const char* text : {"", "1 2 3", "1 2 x 4", "1 2 0 4", "1 2 3 -4", "nan 2 3 4", "1e999 2 3 4"})
        EXPECT_FALSE(VLDDocumentWindow::frameFromSavedFrameString(text)) << '"' << text << '"';
}

} // namespace

// The shown area runs from x 100 to 500 and y 50 to 350, and y grows downward here, so 345 is near
// the bottom. Distances of 20, 10 and 3 points from the left edge give the slow, normal and fast
// codes. A point beyond the edge, such as x 90, stays fast.
TEST(WindowLayout, AutoScrollCodesGrowFasterTowardTheNearestEdge) {
    const platform::Rect shown = platform::makeRect(100, 50, 400, 300);
    const struct {
        platform::Point point;
        std::int64_t code;
    } cases[] = {
        {{300, 200}, kAutoScrollNone},    {{120, 200}, kAutoScrollSlowLeft},
        {{110, 200}, kAutoScrollLeft},    {{103, 200}, kAutoScrollFastLeft},
        {{90, 200}, kAutoScrollFastLeft}, {{300, 345}, kAutoScrollFastDown},
        {{490, 200}, kAutoScrollRight},   {{300, 70}, kAutoScrollSlowUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoScrollCode(c.point, shown), c.code) << c.point.x << ", " << c.point.y;
}

// A code is given only when part of the frame lies hidden on that side. With noneHiddenLeft the
// frame starts at x 100, just where the shown area does, so nothing can scroll left. In the corner
// at (103, 53) left wins over up, and up is used only once left has no room. Unlike
// autoScrollCode, a point outside the area yields kDragLeavesView, even one point past the bottom
// edge at 350.
TEST(WindowLayout, MoveEdgeCodesNeedRoomToScrollAndPreferLeft) {
    const platform::Rect shown = platform::makeRect(100, 50, 400, 300);
    const platform::Rect roomEverywhere = platform::makeRect(0, 0, 1000, 1000);
    const platform::Rect noneHiddenLeft = platform::makeRect(100, 0, 900, 1000);
    const struct {
        platform::Point point;
        platform::Rect frame;
        std::int64_t code;
    } cases[] = {
        {{120, 200}, roomEverywhere, kAutoScrollSlowLeft},
        {{110, 200}, roomEverywhere, kAutoScrollLeft},
        {{103, 200}, roomEverywhere, kAutoScrollFastLeft},
        {{120, 200}, noneHiddenLeft, kAutoScrollNone},
        {{103, 200}, noneHiddenLeft, kAutoScrollNone},
        {{103, 53}, roomEverywhere, kAutoScrollFastLeft},
        {{103, 53}, noneHiddenLeft, kAutoScrollFastUp},
        {{490, 200}, roomEverywhere, kAutoScrollRight},
        {{300, 345}, roomEverywhere, kAutoScrollFastDown},
        {{300, 200}, roomEverywhere, kAutoScrollNone},
        {{103, 200}, shown, kAutoScrollNone},
        {{90, 200}, roomEverywhere, kDragLeavesView},
        {{300, 351}, shown, kDragLeavesView},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dragEdgeCode(c.point, shown, c.frame), c.code) << c.point.x << ", " << c.point.y;
}
