/*
 * Checks how views convert coordinates, gather dirty rects, scroll and pass events on, without a
 * real window. FakePort takes the window's place: the root view is given a pointer to it, views
 * below reach it through their superviews, and what they ask of their host ends up in its lists
 * and counters. FlippedView measures from the top left and records mouse downs, and ClipView adds
 * a switch for opacity. ScrollScene joins them for the scrolling tests, which call settle() before
 * the scroll under test so that the compared lists hold its effects alone.
 */
#include "platform/View.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/NotificationCenter.h"
#include "platform/ScriptedEventSource.h"
#include "platform/Sound.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Its y grows downward as the window's does, so expected rects in the tests need no turning over.
// A mouse down ends here, since the override does not pass it on.
class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    void mouseDown(const Event& event) override {
        // The point is kept in this view's own coordinates; nullptr as the other view stands for
        // the window.
        downs.push_back(convertPointFromView(event.locationInWindow(), nullptr));
    }
    std::vector<Point> downs;
};

// The port carries nothing out: it notes what was asked and moves no view, so a test can ask for
// several scrolls in a row from the same starting position.
struct FakePort : ViewPort {
    Rect visible = makeRect(0, 0, 100, 100);
    std::vector<Rect> invalidated;
    std::vector<Point> scrolls;
    // Pixel moves asked for, and whether they are made.
    std::vector<std::pair<Rect, Point>> pixelMoves;
    bool movesPixels = true;
    int cursorChanges = 0;
    ScriptedEventSource source;

    Rect visibleRectInWindow() const override { return visible; }
    void scrollRootTo(Point offset) override { scrolls.push_back(offset); }
    void setNeedsDisplayInWindowRect(const Rect& rect) override { invalidated.push_back(rect); }
    // The request is noted before the answer, so a refused move is listed too. False tells the
    // view that no pixels moved and that it has to redraw instead.
    bool scrollWindowRect(const Rect& rect, Point delta) override {
        pixelMoves.emplace_back(rect, delta);
        return movesPixels;
    }
    void cursorDidChange(View*) override { ++cursorChanges; }
    EventSource* eventSource() override { return &source; }
};

// A scrolling clip view: flipped, opaque unless told otherwise.
class ClipView : public FlippedView {
public:
    using FlippedView::FlippedView;
    bool isOpaque() const override { return opaque; }
    bool opaque = true;
};

// A window with a clip view at (20, 10), 150 by 80, over a larger drawing.
struct ScrollScene {
    // Declared before the views and so destroyed after them, because the root holds a bare pointer
    // to it.
    FakePort port;
    Ref<FlippedView> root = make<FlippedView>(makeRect(0, 0, 300, 200));
    Ref<ClipView> clip = make<ClipView>(makeRect(20, 10, 150, 80));

    ScrollScene() {
        port.visible = makeRect(0, 0, 300, 200);
        root->setViewPort(&port);
        root->addSubview(clip);
        clip->addSubview(make<FlippedView>(makeRect(0, 0, 600, 400)));
    }
    // Building the scene or preparing a case can leave dirty rects and port records behind, which
    // would mix with those of the scroll being tested.
    void settle() {
        root->clearNeedsDisplay();
        clip->clearNeedsDisplay();
        port.invalidated.clear();
        port.pixelMoves.clear();
    }
};

} // namespace

TEST(View, ConvertsBetweenFlippedZoomedAndUnflippedViews) {
    // A flipped page at 200 % inside the window, scrolled so that its frame starts left of and above it.
    auto page = make<FlippedView>(makeRect(-50, -20, 400, 300));
    // 200 units across a frame 400 wide make each unit two window units, so page point (100, 75)
    // lands at (-50 + 200, -20 + 150) = (150, 130).
    page->setBounds(makeRect(0, 0, 200, 150));
    // An unflipped child whose y grows upward from its bottom left.
    auto child = make<View>(makeRect(10, 10, 40, 20));
    page->addSubview(child);

    struct Case {
        const char* name;
        const View* from;
        Point point;
        const View* to;
        Point expected;
    };
    const Case cases[] = {
        {"page origin to window", page.get(), {0, 0}, nullptr, {-50, -20}},
        {"page point to window is zoomed", page.get(), {100, 75}, nullptr, {150, 130}},
        {"child origin is its bottom left", child.get(), {0, 0}, page.get(), {10, 30}},
        {"child top right", child.get(), {40, 20}, page.get(), {50, 10}},
        {"child to window", child.get(), {0, 0}, nullptr, {-30, 40}},
        {"window to child", nullptr, {-30, 40}, child.get(), {0, 0}},
    };
    for (const Case& c : cases) {
        // A null source means the window, which has no view to call, so the target view is asked
        // to convert from it.
        const Point result =
            c.from ? c.from->convertPointToView(c.point, c.to) : c.to->convertPointFromView(c.point, nullptr);
        EXPECT_NEAR(result.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(result.y, c.expected.y, 1e-9) << c.name;
    }
    // Turning over swaps which corner is the origin: the child's top left is page (10, 10), hence
    // window (-30, 0), and its 40 by 20 units double to 80 by 40.
    EXPECT_EQ(child->convertRectToView(makeRect(0, 0, 40, 20), nullptr), makeRect(-30, -20 + 20, 80, 40));
    EXPECT_EQ(page->convertRectFromView(makeRect(-50, -20, 400, 300), nullptr), makeRect(0, 0, 200, 150));

    // The page has no superview, so hitTest takes window points here. (-29, 39) is page (10.5,
    // 29.5), just inside the child's bottom left corner; (-60, 0) lies left of the page's frame,
    // which starts at -50.
    EXPECT_EQ(page->hitTest({-30 + 1, 40 - 1}), child.get());
    EXPECT_EQ(page->hitTest({0, 0}), page.get());
    EXPECT_EQ(page->hitTest({-60, 0}), nullptr);
    child->setHidden(true);
    EXPECT_EQ(page->hitTest({-30 + 1, 40 - 1}), page.get());
}

// A new frame size multiplies the bounds size by the same factor on each axis and leaves the
// bounds origin alone. Bounds of 400 by 400 in a 100 by 100 frame are four units per pixel, so a
// 50 by 150 frame gives 200 by 600. An empty frame has no scale to keep, and the bounds then take
// the frame's size.
TEST(View, ResizingKeepsTheScaleOfTheBounds) {
    struct Case {
        const char* name;
        Size frame;
        Rect bounds;
        Size newFrame;
        Rect expected;
    };
    const Case cases[] = {
        {"zoomed out", {200, 100}, makeRect(0, 0, 100, 50), {400, 200}, makeRect(0, 0, 200, 100)},
        {"zoomed in, scrolled",
         {100, 100},
         makeRect(30, 40, 400, 400),
         {50, 150},
         makeRect(30, 40, 200, 600)},
        {"one unit per pixel", {200, 100}, makeRect(0, 0, 200, 100), {333, 77}, makeRect(0, 0, 333, 77)},
        {"scaled across only", {200, 100}, makeRect(0, 0, 100, 100), {300, 50}, makeRect(0, 0, 150, 50)},
        {"from no size", {0, 0}, makeRect(0, 0, 0, 0), {120, 80}, makeRect(0, 0, 120, 80)},
    };
    for (const Case& c : cases) {
        auto view = make<View>(Rect{{5, 5}, c.frame});
        view->setBounds(c.bounds);
        view->setFrameSize(c.newFrame);
        EXPECT_EQ(view->bounds(), c.expected) << c.name;
        EXPECT_EQ(view->frame(), (Rect{{5, 5}, c.newFrame})) << c.name;
    }

    // Zooming sets the bounds after the frame, and they stay as set.
    auto page = make<View>(makeRect(0, 0, 200, 100));
    page->setFrameSize({400, 200});
    page->setBoundsSize({100, 50});
    EXPECT_EQ(page->bounds(), makeRect(0, 0, 100, 50));
}

// Each view keeps a list of dirty rects in its own coordinates and also reports to the port in
// window coordinates. A rect inside a listed one adds nothing to the list, and one that covers a
// listed rect replaces it and goes to the end, which is why the order of the expected rects
// matters.
TEST(View, DirtyRectsMergeClipAndReachTheHost) {
    FakePort port;
    auto root = make<FlippedView>(makeRect(0, 0, 100, 100));
    root->setViewPort(&port);
    root->clearNeedsDisplay();

    root->setNeedsDisplayInRect(makeRect(10, 10, 10, 10));
    root->setNeedsDisplayInRect(makeRect(12, 12, 2, 2));   // inside the first
    root->setNeedsDisplayInRect(makeRect(90, 90, 50, 50)); // clipped to the bounds
    root->setNeedsDisplayInRect(makeRect(200, 0, 5, 5));   // outside
    EXPECT_EQ(root->invalidRects(), (std::vector<Rect>{makeRect(10, 10, 10, 10), makeRect(90, 90, 10, 10)}));
    root->setNeedsDisplayInRect(makeRect(0, 0, 50, 50)); // swallows the first
    EXPECT_EQ(root->invalidRects(), (std::vector<Rect>{makeRect(90, 90, 10, 10), makeRect(0, 0, 50, 50)}));
    // Five calls were made and four reports reached the port, although only two rects remain in
    // the list: the port hears of calls, not of the merged result.
    EXPECT_EQ(port.invalidated.size(), 4u);

    auto child = make<View>(makeRect(20, 20, 10, 10));
    root->addSubview(child);
    // Adding the child may itself have marked something dirty, so the port starts afresh before
    // the child's own report is read.
    port.invalidated.clear();
    child->setNeedsDisplay(true);
    ASSERT_FALSE(port.invalidated.empty());
    EXPECT_EQ(port.invalidated.back(), makeRect(20, 20, 10, 10));
    root->setNeedsDisplay(false);
    EXPECT_FALSE(root->needsDisplay());
}

TEST(View, VisibleRectScrollingCursorsAndEvents) {
    FakePort port;
    port.visible = makeRect(0, 0, 100, 80);
    // The frame's negative origin is what scrolling amounts to: window (0, 0) shows root (30, 40),
    // and the 100 by 80 window reaches to root (130, 120). The child at (100, 100) therefore shows
    // only its first 30 by 20.
    auto root = make<FlippedView>(makeRect(-30, -40, 500, 500)); // scrolled by (30, 40)
    root->setViewPort(&port);
    auto child = make<FlippedView>(makeRect(100, 100, 50, 50));
    root->addSubview(child);

    EXPECT_EQ(root->visibleRect(), makeRect(30, 40, 100, 80));
    EXPECT_EQ(child->visibleRect(), makeRect(0, 0, 30, 20));

    EXPECT_FALSE(root->scrollRectToVisible(makeRect(40, 50, 10, 10)));
    // The result tells whether a scroll was needed. The rect's right edge is at 150 and the window
    // is 100 wide, so x becomes 50, while y already fits and stays 40.
    EXPECT_TRUE(root->scrollRectToVisible(makeRect(140, 50, 10, 10)));
    EXPECT_EQ(port.scrolls.back(), (Point{50, 40})) << "scrolled right just enough";
    // The child's (10, 10) is (110, 110) in the root, the coordinates in which the port is asked
    // to scroll.
    child->scrollPoint({10, 10});
    EXPECT_EQ(port.scrolls.back(), (Point{110, 110}));

    EXPECT_EQ(child->cursorForPoint({}), Cursor::arrowCursor());
    root->setCursor(Cursor::crosshairCursor());
    EXPECT_EQ(port.cursorChanges, 1);
    EXPECT_EQ(child->cursorForPoint({}), Cursor::crosshairCursor()) << "inherited from the superview";

    // The source is looked up through the superviews to the root's port, so a view taken out of
    // the tree has none.
    EXPECT_EQ(child->eventSource(), &port.source);
    child->removeFromSuperview();
    EXPECT_EQ(child->eventSource(), nullptr);
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_TRUE(root->subviews().empty());
}

TEST(View, EventsTravelUpTheResponderChain) {
    auto root = make<FlippedView>(makeRect(0, 0, 100, 100));
    auto child = make<View>(makeRect(10, 10, 10, 10)); // handles nothing itself
    root->addSubview(child);
    child->dispatchEvent(Event::mouseEvent(EventType::leftMouseDown, {15, 12}, 0, 0));
    EXPECT_EQ(root->downs, (std::vector<Point>{{15, 12}}));

    // The count is shared by the whole process, so only its increase is compared. The key press
    // finds no handler in either view and beeps; the key release goes unhandled in silence.
    const int beeps = Sound::beepCount();
    child->dispatchEvent(Event::keyEvent(EventType::keyDown, {}, 0, 0, "x", "x", false, 7));
    child->dispatchEvent(Event::keyEvent(EventType::keyUp, {}, 0, 0, "x", "x", false, 7));
    EXPECT_EQ(Sound::beepCount(), beeps + 1) << "an unhandled key press beeps once";

    child->addSubview(root); // an ancestor cannot become a subview
    EXPECT_TRUE(child->subviews().empty());
}

// The pixels that stay in view are moved by the port, and just the strips without old pixels
// become dirty. For (5, -3) those are 3 rows at the top and 5 columns at the right, from x 20 +
// 145 = 165. The right strip starts below the top one, at 13 and 77 high, so their corner is not
// drawn twice. In the clip's coordinates the same strips start at its new origin (5, -3) and at
// (150, 0).
TEST(View, ScrollingMovesWhatShowsAndRedrawsOnlyTheUncoveredStrips) {
    ScrollScene scene;
    int boundsChanges = 0;
    NotificationCenter::defaultCenter().addObserver(&scene, kViewBoundsDidChangeNotification,
                                                    scene.clip.get(),
                                                    [&](const Notification&) { ++boundsChanges; });
    scene.settle();

    // Scrolling right by 5 and up by 3 moves the content left by 5 and down by 3 in the window.
    scene.clip->scrollBoundsOrigin({5, -3});
    EXPECT_EQ(scene.clip->bounds().origin, (Point{5, -3}));
    ASSERT_EQ(scene.port.pixelMoves.size(), 1u);
    EXPECT_EQ(scene.port.pixelMoves[0].first, makeRect(20, 10, 150, 80));
    EXPECT_EQ(scene.port.pixelMoves[0].second, (Point{-5, 3}));
    EXPECT_EQ(scene.port.invalidated,
              (std::vector<Rect>{makeRect(20, 10, 150, 3), makeRect(165, 13, 5, 77)}));
    EXPECT_EQ(scene.clip->invalidRects(),
              (std::vector<Rect>{makeRect(5, -3, 150, 3), makeRect(150, 0, 5, 77)}));
    EXPECT_EQ(boundsChanges, 1) << "rulers and scrollers still hear of the scroll";
    NotificationCenter::defaultCenter().removeObserver(&scene);

    scene.settle();
    scene.clip->scrollBoundsOrigin({5, -3});
    EXPECT_TRUE(scene.port.pixelMoves.empty()) << "no move, nothing to copy";
    EXPECT_FALSE(scene.clip->needsDisplay());
}

// Moving pixels is right only if the clip view alone painted them, some remain in view, and the
// move is a whole number of pixels. The overlay at (100, 50) lies over the clip's area, while the
// view at x 200 starts beyond its right edge at 170. With 75 units across 150 pixels, 0.5 is one
// pixel and 0.25 is half of one.
TEST(View, ScrollingRedrawsWholeWhenPixelsCannotSimplyMove) {
    struct Case {
        const char* name;
        std::function<void(ScrollScene&)> prepare;
        Point to;
        bool copies;
    };
    const Case cases[] = {
        {"the host keeps no pixels", [](ScrollScene& s) { s.port.movesPixels = false; }, {5, 5}, false},
        {"a move as wide as the view", [](ScrollScene&) {}, {150, 0}, false},
        {"a view that is not opaque", [](ScrollScene& s) { s.clip->opaque = false; }, {5, 5}, false},
        {"an overlay drawn above it",
         [](ScrollScene& s) { s.root->addSubview(make<View>(makeRect(100, 50, 20, 20))); },
         {5, 5},
         false},
        {"a hidden overlay",
         [](ScrollScene& s) {
             auto overlay = make<View>(makeRect(100, 50, 20, 20));
             overlay->setHidden(true);
             s.root->addSubview(overlay);
         },
         {5, 5},
         true},
        {"a view beside it",
         [](ScrollScene& s) { s.root->addSubview(make<View>(makeRect(200, 10, 50, 50))); },
         {5, 5},
         true},
        {"zoomed in, half a unit is a whole pixel",
         [](ScrollScene& s) {
             s.clip->setBoundsSize({75, 40});
         },
         {0.5, 0},
         true},
        {"zoomed in, a quarter unit is half a pixel",
         [](ScrollScene& s) {
             s.clip->setBoundsSize({75, 40});
         },
         {0.25, 0},
         false},
    };
    for (const Case& c : cases) {
        ScrollScene scene;
        c.prepare(scene);
        // This follows the preparation because adding views and zooming can mark areas dirty, and
        // a leftover rect would spoil the comparison with the whole bounds.
        scene.settle();
        scene.clip->scrollBoundsOrigin(c.to);
        EXPECT_EQ(scene.clip->bounds().origin, c.to) << c.name;
        const bool whole = scene.clip->invalidRects() == std::vector<Rect>{scene.clip->bounds()};
        EXPECT_EQ(whole, !c.copies) << c.name;
        // Moves are counted only where a copy is expected, since a port that refuses still lists
        // the request.
        if (c.copies) {
            EXPECT_EQ(scene.port.pixelMoves.size(), 1u) << c.name;
        }
    }
}
