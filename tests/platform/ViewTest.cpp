#include "platform/View.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/ScriptedEventSource.h"
#include "platform/Sound.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    void mouseDown(const Event& event) override {
        downs.push_back(convertPointFromView(event.locationInWindow(), nullptr));
    }
    std::vector<Point> downs;
};

struct FakePort : ViewPort {
    Rect visible = makeRect(0, 0, 100, 100);
    std::vector<Rect> invalidated;
    std::vector<Point> scrolls;
    int cursorChanges = 0;
    ScriptedEventSource source;

    Rect visibleRectInWindow() const override { return visible; }
    void scrollRootTo(Point offset) override { scrolls.push_back(offset); }
    void setNeedsDisplayInWindowRect(const Rect& rect) override { invalidated.push_back(rect); }
    void cursorDidChange(View*) override { ++cursorChanges; }
    EventSource* eventSource() override { return &source; }
};

} // namespace

TEST(View, ConvertsBetweenFlippedZoomedAndUnflippedViews) {
    // A flipped page at 200 % inside the window, scrolled so that its frame starts left of and above it.
    auto page = make<FlippedView>(makeRect(-50, -20, 400, 300));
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
        const Point result =
            c.from ? c.from->convertPointToView(c.point, c.to) : c.to->convertPointFromView(c.point, nullptr);
        EXPECT_NEAR(result.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(result.y, c.expected.y, 1e-9) << c.name;
    }
    EXPECT_EQ(child->convertRectToView(makeRect(0, 0, 40, 20), nullptr), makeRect(-30, -20 + 20, 80, 40));
    EXPECT_EQ(page->convertRectFromView(makeRect(-50, -20, 400, 300), nullptr), makeRect(0, 0, 200, 150));

    EXPECT_EQ(page->hitTest({-30 + 1, 40 - 1}), child.get());
    EXPECT_EQ(page->hitTest({0, 0}), page.get());
    EXPECT_EQ(page->hitTest({-60, 0}), nullptr);
    child->setHidden(true);
    EXPECT_EQ(page->hitTest({-30 + 1, 40 - 1}), page.get());
}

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
    EXPECT_EQ(port.invalidated.size(), 4u);

    auto child = make<View>(makeRect(20, 20, 10, 10));
    root->addSubview(child);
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
    auto root = make<FlippedView>(makeRect(-30, -40, 500, 500)); // scrolled by (30, 40)
    root->setViewPort(&port);
    auto child = make<FlippedView>(makeRect(100, 100, 50, 50));
    root->addSubview(child);

    EXPECT_EQ(root->visibleRect(), makeRect(30, 40, 100, 80));
    EXPECT_EQ(child->visibleRect(), makeRect(0, 0, 30, 20));

    EXPECT_FALSE(root->scrollRectToVisible(makeRect(40, 50, 10, 10)));
    EXPECT_TRUE(root->scrollRectToVisible(makeRect(140, 50, 10, 10)));
    EXPECT_EQ(port.scrolls.back(), (Point{50, 40})) << "scrolled right just enough";
    child->scrollPoint({10, 10});
    EXPECT_EQ(port.scrolls.back(), (Point{110, 110}));

    EXPECT_EQ(child->cursorForPoint({}), Cursor::arrowCursor());
    root->setCursor(Cursor::crosshairCursor());
    EXPECT_EQ(port.cursorChanges, 1);
    EXPECT_EQ(child->cursorForPoint({}), Cursor::crosshairCursor()) << "inherited from the superview";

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

    const int beeps = Sound::beepCount();
    child->dispatchEvent(Event::keyEvent(EventType::keyDown, {}, 0, 0, "x", "x", false, 7));
    child->dispatchEvent(Event::keyEvent(EventType::keyUp, {}, 0, 0, "x", "x", false, 7));
    EXPECT_EQ(Sound::beepCount(), beeps + 1) << "an unhandled key press beeps once";

    child->addSubview(root); // an ancestor cannot become a subview
    EXPECT_TRUE(child->subviews().empty());
}
