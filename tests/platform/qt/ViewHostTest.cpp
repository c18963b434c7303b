#include "QtTestApplication.h"

#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/Timer.h"
#include "platform/View.h"
#include "platform/qt/QtEventSource.h"
#include "platform/qt/ViewHost.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using platform::qt::ViewHost;

namespace {

// A flipped view whose mouse-down runs a tracking loop until mouse-up, as the drawing tools do.
class TrackingView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }

    void mouseDown(const Event& event) override {
        seen.push_back(
            {event.type(), convertPointFromView(event.locationInWindow(), nullptr), event.modifierFlags()});
        EventSource* source = eventSource();
        ASSERT_NE(source, nullptr);
        while (auto next = source->nextEvent(kLeftMouseUpMask | kLeftMouseDraggedMask)) {
            seen.push_back({next->type(), convertPointFromView(next->locationInWindow(), nullptr),
                            next->modifierFlags()});
            if (next->type() == EventType::leftMouseUp)
                break;
        }
        loopEnded = true;
        cancelled = source->isCancelled();
    }

    struct Seen {
        EventType type;
        Point location;
        ModifierFlags flags;
    };
    std::vector<Seen> seen;
    bool loopEnded = false;
    bool cancelled = false;
};

QMouseEvent* mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers) {
    return new QMouseEvent(type, at, at, at, button, buttons, modifiers,
                           QPointingDevice::primaryPointingDevice());
}

class ViewHostTest : public ::testing::Test {
protected:
    ViewHostTest() {
        window.resize(400, 300);
        // The host sits away from the window's corner, so window and view coordinates differ.
        host = new ViewHost(view, &window);
        host->move(30, 40);
        window.show();
    }

    platform::qt::Application& application = testApplication(); // before any widget
    QWidget window;
    Ref<TrackingView> view = make<TrackingView>(makeRect(0, 0, 200, 100));
    ViewHost* host = nullptr;
};

} // namespace

TEST_F(ViewHostTest, PressDragReleaseReachTheTrackingLoopAsOurEvents) {
    EXPECT_EQ(host->size(), QSize(200, 100)) << "the host takes the view's size";

    // The loop runs inside the press handler; what follows is already queued when it starts.
    QCoreApplication::postEvent(host, mouse(QEvent::MouseMove, {15, 25}, Qt::NoButton, Qt::LeftButton,
                                            Qt::ControlModifier | Qt::ShiftModifier));
    QCoreApplication::postEvent(host, mouse(QEvent::MouseMove, {40, 35}, Qt::NoButton, Qt::LeftButton,
                                            Qt::AltModifier | Qt::MetaModifier));
    QCoreApplication::postEvent(
        host, mouse(QEvent::MouseButtonRelease, {41, 36}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));

    int ordinaryFired = 0;
    Ref<Timer> timer = Timer::scheduledTimer(0, false, [&](Timer&) { ++ordinaryFired; });

    std::unique_ptr<QMouseEvent> press(
        mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::sendEvent(host, press.get());

    ASSERT_TRUE(view->loopEnded);
    EXPECT_FALSE(view->cancelled);
    struct Expected {
        EventType type;
        Point location;
        ModifierFlags flags;
    };
    const Expected expected[] = {
        {EventType::leftMouseDown, {10, 20}, 0},
        {EventType::leftMouseDragged, {15, 25}, kCommandKeyFlag | kShiftKeyFlag},
        {EventType::leftMouseDragged, {40, 35}, kOptionKeyFlag | kControlKeyFlag},
        {EventType::leftMouseUp, {41, 36}, 0},
    };
    ASSERT_EQ(view->seen.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->seen[i].type, expected[i].type) << "event " << i;
        EXPECT_EQ(view->seen[i].location, expected[i].location) << "event " << i;
        EXPECT_EQ(view->seen[i].flags, expected[i].flags) << "event " << i;
    }
    EXPECT_EQ(ordinaryFired, 0) << "an ordinary timer fired inside the tracking loop";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ordinaryFired, 1);

    EXPECT_EQ(host->trackingEventSource().currentEvent()->locationInWindow(), (Point{71, 76}))
        << "events carry window coordinates";
}

TEST_F(ViewHostTest, ClosingTheWindowEndsTheLoop) {
    QTimer::singleShot(0, &window, [this] { window.hide(); });
    std::unique_ptr<QMouseEvent> press(
        mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::sendEvent(host, press.get());
    EXPECT_TRUE(view->loopEnded);
    EXPECT_TRUE(view->cancelled);
    EXPECT_EQ(view->seen.size(), 1u);
}

TEST_F(ViewHostTest, PaintsTheViewIntoTheWidgetImage) {
    const QImage image = host->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(199, 99)), QColor(Qt::white));
}

TEST(ViewHostScrolling, UnhandledWheelScrollsTheAreaAndViewsScrollThemselves) {
    testApplication();
    QWidget window;
    window.resize(300, 200);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 300, 200);
    auto page = make<TrackingView>(makeRect(0, 0, 1000, 2000));
    auto* host = new ViewHost(page);
    area->setWidget(host);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(host->enclosingScrollArea(), area);

    const Rect before = page->visibleRect();
    EXPECT_EQ(before.origin, (Point{0, 0}));
    QWheelEvent wheel({50, 50}, host->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host, &wheel);
    EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the page does not scroll itself, so the area does";
    EXPECT_GT(page->visibleRect().origin.y, 0);

    EXPECT_TRUE(page->scrollRectToVisible(makeRect(900, 1500, 50, 50)));
    const Rect shown = page->visibleRect();
    EXPECT_TRUE(containsRect(shown, makeRect(900, 1500, 50, 50))) << stringFromRect(shown);
    page->scrollPoint({100, 200});
    EXPECT_EQ(area->horizontalScrollBar()->value(), 100);
    EXPECT_EQ(area->verticalScrollBar()->value(), 200);
}
