#include "QtTestApplication.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/TextView.h"
#include "platform/Timer.h"
#include "platform/View.h"
#include "platform/WorkProgress.h"
#include "platform/Pasteboard.h"
#include "platform/qt/ClipboardPasteboard.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/QtEventSource.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

    void drawRect(GraphicsContext& context, const Rect& dirty) override {
        context.fillRect(dirty, *Color::white());
        context.fillRect(makeRect(10, 10, 20, 20), *Color::deviceRGB(1, 0, 0));
    }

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

    void flagsChanged(const Event& event) override { flags.push_back(event.modifierFlags()); }

    struct Seen {
        EventType type;
        Point location;
        ModifierFlags flags;
    };
    std::vector<Seen> seen;
    std::vector<ModifierFlags> flags;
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

TEST_F(ViewHostTest, ModifierKeysAloneReachTheViewAsFlagsChanged) {
    // The window system reports the modifiers held before the key; the event answers those after it.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::ShiftModifier | Qt::AltModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    for (QKeyEvent* event : {&altDown, &altUp, &shiftUp})
        QCoreApplication::sendEvent(host, event);
    EXPECT_EQ(view->flags,
              (std::vector<ModifierFlags>{kShiftKeyFlag | kOptionKeyFlag, kShiftKeyFlag, ModifierFlags{0}}));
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

// A view whose mouse-down runs a loop over presses and releases, as the multi-click creations do: it ends
// on a press of two clicks or more, when nothing comes for a while, or when the loop is cancelled.
class ClickingView : public View {
public:
    using View::View;
    void mouseDown(const Event& event) override {
        clicks.push_back(event.clickCount());
        EventSource* source = eventSource();
        ASSERT_NE(source, nullptr);
        while (auto next = source->nextEvent(kLeftMouseDownMask | kLeftMouseUpMask, 0.3)) {
            if (next->type() != EventType::leftMouseDown)
                continue;
            clicks.push_back(next->clickCount());
            if (next->clickCount() >= 2)
                break;
        }
        loopEnded = true;
        cancelled = source->isCancelled();
    }
    std::vector<int> clicks;
    bool loopEnded = false;
    bool cancelled = false;
};

class ClickingLoopTest : public ::testing::Test {
protected:
    ClickingLoopTest() {
        window.resize(400, 300);
        host = new ViewHost(view, &window);
        button = new QPushButton("Palette", &window);
        button->setGeometry(250, 200, 100, 30);
        window.show();
    }

    void pressHost(QPointF at) {
        std::unique_ptr<QMouseEvent> press(
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::sendEvent(host, press.get());
    }

    platform::qt::Application& application = testApplication(); // before any widget
    QWidget window;
    Ref<ClickingView> view = make<ClickingView>(makeRect(0, 0, 200, 100));
    ViewHost* host = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(ClickingLoopTest, PressesInsideTheLoopAreCountedAsClicksOfASeries) {
    // Each case starts far from the last press, so a series of its own.
    struct Case {
        const char* name;
        QPointF start;
        QEvent::Type secondPress;
        QPointF at;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a double click's second press, as widgets get it", {10, 20}, QEvent::MouseButtonDblClick, {10, 20},
         {1, 2}},
        {"a second press at the same point", {60, 50}, QEvent::MouseButtonPress, {61, 50}, {1, 2}},
        {"a second press far from the first", {120, 20}, QEvent::MouseButtonPress, {180, 80}, {1, 1}},
    };
    for (const Case& test : cases) {
        view->clicks.clear();
        QCoreApplication::postEvent(
            host, mouse(QEvent::MouseButtonRelease, test.start, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            host, mouse(test.secondPress, test.at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            host, mouse(QEvent::MouseButtonRelease, test.at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        pressHost(test.start);
        EXPECT_EQ(view->clicks, test.expected) << test.name;
        QCoreApplication::processEvents();
    }
}

TEST_F(ClickingLoopTest, APressOnAnotherWidgetEndsTheLoopAndThenActs) {
    std::vector<bool> loopEndedWhenClicked;
    QObject::connect(button, &QPushButton::clicked, [&] { loopEndedWhenClicked.push_back(view->loopEnded); });
    QCoreApplication::postEvent(
        host, mouse(QEvent::MouseButtonRelease, {10, 20}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    pressHost({10, 20});
    EXPECT_TRUE(view->loopEnded);
    EXPECT_TRUE(view->cancelled) << "the press on the button did not end the loop";
    EXPECT_EQ(view->clicks, std::vector<int>{1});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(loopEndedWhenClicked, std::vector<bool>{true}) << "the button acts once, after the loop";
}

// A view that is not flipped: its y grows upward, so its lower half is y < height / 2.
class LowerHalfView : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.fillRect(makeRect(0, 0, bounds().size.width, bounds().size.height / 2),
                         *Color::deviceRGB(0, 0, 1));
        // Beyond the bounds: clipped away.
        context.fillRect(makeRect(-100, -100, 50, 50), *Color::deviceRGB(0, 1, 0));
    }
};

TEST_F(ViewHostTest, PaintsTheViewsIntoTheWidgetImage) {
    auto lower = make<LowerHalfView>(makeRect(100, 20, 40, 30));
    view->addSubview(lower);
    auto hidden = make<LowerHalfView>(makeRect(150, 60, 20, 20));
    hidden->setHidden(true);
    view->addSubview(hidden);
    auto zoomed = make<LowerHalfView>(makeRect(60, 60, 20, 20));
    zoomed->setBounds(makeRect(0, 0, 10, 10)); // 200 %
    view->addSubview(zoomed);

    struct Case {
        const char* name;
        int x, y;
        QColor color;
    };
    const Case cases[] = {
        {"page", 5, 5, Qt::white},
        {"the page's red square", 15, 15, Qt::red},
        {"past the red square", 31, 31, Qt::white},
        {"unflipped subview, lower half", 110, 45, Qt::blue},
        {"unflipped subview, upper half", 110, 25, Qt::white},
        {"hidden subview", 155, 75, Qt::white},
        {"zoomed subview, lower half", 65, 75, Qt::blue},
        {"zoomed subview, upper half", 65, 65, Qt::white},
        {"corner", 199, 99, Qt::white},
    };
    const QImage image = host->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(200, 100));
    for (const Case& c : cases)
        EXPECT_EQ(QColor(image.pixel(c.x, c.y)), c.color) << c.name;

    // At twice the pixel density the same points cover four times the pixels.
    QImage dense(400, 200, QImage::Format_ARGB32_Premultiplied);
    host->paintViews(dense, QRect(0, 0, 200, 100), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QColor(dense.pixel(c.x * 2 + 1, c.y * 2 + 1)), c.color) << c.name << " at scale 2";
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

TEST_F(ViewHostTest, TimeOutsAndPeriodicEventsInTheQtLoop) {
    platform::qt::QtEventSource& source = host->trackingEventSource();
    source.beginEvent(Event::mouseEvent(EventType::leftMouseDown, {40, 50}, 0, RunLoop::main().now()));
    EXPECT_FALSE(source.nextEvent(kLeftMouseUpMask, 0.02));
    EXPECT_FALSE(source.isCancelled()) << "a time-out does not end the loop";

    source.startPeriodicEvents(0, 0.01);
    auto periodic = source.nextEvent(kLeftMouseUpMask | kPeriodicMask, 10);
    source.stopPeriodicEvents();
    ASSERT_TRUE(periodic);
    EXPECT_EQ(periodic->type(), EventType::periodic);
    EXPECT_EQ(periodic->locationInWindow(), (Point{40, 50}))
        << "periodic events carry the last mouse location";

    QCoreApplication::postEvent(
        host, mouse(QEvent::MouseButtonRelease, {1, 2}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier));
    auto peeked = source.nextEvent(kLeftMouseUpMask, 10, false);
    ASSERT_TRUE(peeked);
    auto taken = source.nextEvent(kLeftMouseUpMask, 0);
    ASSERT_TRUE(taken) << "an event left queued is there at once";
    EXPECT_EQ(taken->modifierFlags(), kShiftKeyFlag);
    EXPECT_EQ(source.modifierFlags(), kShiftKeyFlag);
}

namespace {

// A drawing of 10-point cells, each its own colour, and a red knob that moves as a selection handle
// would; it adds up the area it is asked to draw.
class CellsView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }

    void drawRect(GraphicsContext& context, const Rect& dirty) override {
        drawnArea += dirty.size.width * dirty.size.height;
        for (int i = static_cast<int>(minX(dirty)) / 10; i * 10 < maxX(dirty); ++i)
            for (int j = static_cast<int>(minY(dirty)) / 10; j * 10 < maxY(dirty); ++j)
                context.fillRect(makeRect(i * 10, j * 10, 10, 10),
                                 *Color::deviceRGB((i * 37 % 256) / 255.0, (j * 53 % 256) / 255.0, 0.5));
        context.fillRect(knob, *Color::deviceRGB(1, 0, 0));
    }
    void moveKnob(Point to) {
        setNeedsDisplayInRect(knob);
        knob.origin = to;
        setNeedsDisplayInRect(knob);
    }

    Rect knob = makeRect(40, 30, 6, 6);
    double drawnArea = 0;
};

class OpaqueClip : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(GraphicsContext& context, const Rect& dirty) override {
        context.fillRect(dirty, *Color::deviceRGB(0.5, 0.5, 0.5));
    }
};

} // namespace

TEST_F(ViewHostTest, AScrollMovesThePaintedPixelsAndDrawsOnlyTheUncoveredStrips) {
    auto clip = make<OpaqueClip>(makeRect(20, 10, 150, 80));
    auto cells = make<CellsView>(makeRect(0, 0, 600, 400));
    clip->addSubview(cells);
    view->addSubview(clip);
    QCoreApplication::processEvents();
    host->repaint();

    auto screen = [&] {
        const QPoint at = host->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), host->width(), host->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto fullRedraw = [&] {
        QImage image(host->size(), QImage::Format_ARGB32_Premultiplied);
        host->paintViews(image, host->rect(), 1);
        return image.convertToFormat(QImage::Format_RGB32);
    };

    cells->drawnArea = 0;
    clip->scrollBoundsOrigin({7, 4});
    host->repaint();
    EXPECT_GT(cells->drawnArea, 0);
    EXPECT_LT(cells->drawnArea, 150 * 80 / 4) << "a 7 by 4 scroll draws strips, not the view";
    EXPECT_EQ(screen(), fullRedraw()) << "after one scroll";

    // A knob moved and not yet painted when the view scrolls twice: its old place is stale where the
    // scrolls carry it, and must not leave a trail.
    cells->moveKnob({60, 50});
    clip->scrollBoundsOrigin({-3, 9});
    clip->scrollBoundsOrigin({20, 15});
    host->repaint();
    EXPECT_EQ(screen(), fullRedraw()) << "after a change and two scrolls";

    // Farther than the view is wide: all of it is drawn again.
    cells->drawnArea = 0;
    clip->scrollBoundsOrigin({300, 15});
    host->repaint();
    EXPECT_GE(cells->drawnArea, 150 * 80);
    EXPECT_EQ(screen(), fullRedraw()) << "after a long scroll";
}

// While long work is shown the views are not asked to draw (the drawing may be half changed): the pixels
// last painted stand, and what was asked for is drawn once the work is over.
TEST_F(ViewHostTest, WhileWorkIsShownTheLastPixelsStandAndAreDrawnAfterwards) {
    struct NoHooks : WorkProgressHooks {
        void workStarted(const std::string&) override {}
        void workProgressed(double) override {}
        void workEnded() override {}
    } hooks;
    installWorkProgressHooks(&hooks);
    auto cells = make<CellsView>(makeRect(0, 0, 200, 100));
    view->addSubview(cells);
    QCoreApplication::processEvents();
    host->repaint();
    const QImage before = host->grab().toImage();
    {
        const WorkProgress work("Converting the graphics…");
        cells->drawnArea = 0;
        cells->moveKnob({100, 60});
        host->repaint();
        EXPECT_EQ(cells->drawnArea, 0) << "no view draws while the work runs";
        EXPECT_EQ(host->grab().toImage(), before) << "the last pixels stand";
    }
    installWorkProgressHooks(nullptr);
    QElapsedTimer waited;
    waited.start();
    while (cells->drawnArea == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(cells->drawnArea, 0) << "what was asked for is drawn after the work";
}

namespace {

// A flipped view that takes every drop and keeps what it was told.
class DropView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    DragOperation draggingUpdated(const DraggingInfo&) override { return DragOperation::copy; }
    void concludeDragOperation(const DraggingInfo& info) override { dropped.push_back(info); }
    std::vector<DraggingInfo> dropped;
};

} // namespace

// A drag of the program's own type from one of its widgets (a layers table's rows) reaches a drop target
// under that type, not only as the text that travels beside it.
TEST(ViewHostDrops, TheProgramsOwnTypesFromAnotherWidgetKeepTheirNames) {
    testApplication();
    QMimeData mime;
    const std::string ours = "com.example.layers";
    mime.setData(platform::qt::ClipboardPasteboard::mimeTypeForType(ours), QByteArray("rows"));
    mime.setText(QStringLiteral("Active\tPaper"));
    const Ref<Pasteboard> pasteboard = platform::qt::dragPasteboard(&mime);
    ASSERT_TRUE(pasteboard);
    const std::optional<Pasteboard::Data> data = pasteboard->dataForType(ours);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "rows");
    EXPECT_TRUE(pasteboard->dataForType(std::string(kPasteboardTypeString)));
}

TEST(ViewHostDrops, ADragOfOursGivesWhereItsImageWasLetGoAndOthersOnlyThePointer) {
    testApplication();
    QWidget window;
    window.resize(400, 300);
    const Ref<DropView> view = make<DropView>(makeRect(0, 0, 300, 200));
    auto* host = new ViewHost(view, &window);
    host->resize(300, 200);
    window.show();

    DraggingItem item;
    item.data.push_back({"com.example.words", {'a', 'b'}});
    item.frame = makeRect(100, 50, 40, 30);
    struct Case {
        const char* name;
        bool withImage;
        Point imageLocation;
        Size imageSize;
    };
    // Pressed at (110, 70): 10 from the image's left side and 20 below its top, so dropped at (60, 80)
    // the image's bottom-left corner lies at (50, 90).
    const Case cases[] = {{"with an image", true, {50, 90}, {40, 30}},
                          {"without one", false, {60, 80}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> mime(
            platform::qt::makeDragMimeData(item, {110, 70}, false, c.withImage));
        // Qt hands a drop only to the widget that took the drag when it entered.
        QDragEnterEvent enter(QPoint(60, 80), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host, &enter);
        QDropEvent drop(QPointF(60, 80), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host, &drop);
        ASSERT_EQ(view->dropped.size(), 1u);
        const DraggingInfo& info = view->dropped.front();
        EXPECT_EQ(info.locationInWindow, (Point{60, 80}));
        EXPECT_EQ(info.imageLocationInWindow, c.imageLocation);
        EXPECT_EQ(info.imageSize, c.imageSize);
        ASSERT_TRUE(info.pasteboard);
        EXPECT_EQ(info.pasteboard->dataForType("com.example.words"), (std::vector<std::uint8_t>{'a', 'b'}));
        view->dropped.clear();
    }
}

namespace {

// A view that takes keys and notes the characters of each press.
class KeyView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const Event& event) override { typed.push_back(event.characters()); }
    std::vector<std::string> typed;
};

// A window whose host shows a root view with one text view in it, away from the corners.
struct InputMethodFixture {
    platform::qt::Application& application = testApplication();
    QWidget window;
    Ref<KeyView> root = make<KeyView>(makeRect(0, 0, 300, 200));
    Ref<TextView> text = make<TextView>(makeRect(20, 30, 200, 50));
    ViewHost* host = nullptr;

    InputMethodFixture() {
        window.resize(400, 300);
        root->addSubview(text);
        host = new ViewHost(root, &window);
        host->move(30, 40);
        window.show();
    }
    // What an input method sends while it composes preedit, the caret caret characters into it.
    void compose(const QString& preedit, int caret) {
        QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, caret, 1)});
        QCoreApplication::sendEvent(host, &event);
    }
    // What it sends as it commits text, replacing replaceLength characters from replaceFrom (counted from
    // the caret) first.
    void commit(const QString& text, int replaceFrom = 0, int replaceLength = 0) {
        QInputMethodEvent event;
        event.setCommitString(text, replaceFrom, replaceLength);
        QCoreApplication::sendEvent(host, &event);
    }
};

} // namespace

TEST(ViewHostInputMethods, ComposedTextShowsMarkedInTheTextViewAndCommittedTextIsTyped) {
    InputMethodFixture f;
    f.host->makeFirstResponder(f.text.get());
    EXPECT_TRUE(f.host->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(f.host->inputMethodQuery(Qt::ImEnabled).toBool());
    f.text->insertText("ab");

    // A dead key: its accent stands in the text, marked, and the input method sees the text without it.
    f.compose("^", 1);
    EXPECT_EQ(f.text->string(), u"ab^");
    EXPECT_EQ(f.text->markedRange(), makeRange(2, 1));
    EXPECT_EQ(f.text->selectedRange(), makeRange(3, 0));
    EXPECT_EQ(f.host->inputMethodQuery(Qt::ImSurroundingText).toString(), QString("ab"));
    EXPECT_EQ(f.host->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    // Its choices show beside the composed text, inside the text view (at 20, 30 in the host).
    const QRect caret = f.host->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(caret.x(), 20);
    EXPECT_GE(caret.y(), 30);
    EXPECT_LT(caret.bottom(), 80);

    // The letter: the composed one is typed in the accent's place.
    f.commit(QString::fromUtf8("ê"));
    EXPECT_EQ(f.text->string(), u"abê");
    EXPECT_FALSE(f.text->hasMarkedText());
    EXPECT_EQ(f.text->selectedRange(), makeRange(3, 0));

    // An input method that takes back the character before the caret.
    f.commit("X", -1, 1);
    EXPECT_EQ(f.text->string(), u"abX");

    // A composition given up leaves the text as it was; so does one the view ends with a press.
    f.compose("nihon", 5);
    EXPECT_EQ(f.text->string(), u"abXnihon");
    f.compose("", 0);
    EXPECT_EQ(f.text->string(), u"abX");
    f.compose("nihon", 5);
    f.text->cancelComposition();
    EXPECT_EQ(f.text->string(), u"abX");
    EXPECT_EQ(f.text->selectedRange(), makeRange(3, 0));
}

TEST(ViewHostInputMethods, OtherViewsGetCommittedTextAsAKeyPress) {
    InputMethodFixture f;
    f.host->makeFirstResponder(f.root.get());
    EXPECT_TRUE(f.host->inputMethodQuery(Qt::ImEnabled).toBool());
    f.compose("^", 1);
    EXPECT_TRUE(f.root->typed.empty());
    f.commit(QString::fromUtf8("ê"));
    EXPECT_EQ(f.root->typed, (std::vector<std::string>{"ê"}));
}
