/*
 * Drives a drawing window with Qt events and checks what each gesture leaves in the document, on
 * screen and on the undo stack. The fixture collects steps that post an event or run a callback,
 * and settle plays them from timers while it spins the event loop, so nothing queued happens
 * before that call. A test picks a tool, queues a gesture, settles and then reads the graphics.
 * The tool palette is shared between tests, so teardown puts the arrow back. The chord tests send
 * their keys directly to the focused widget instead of queueing them.
 */
#include "platform/qt/QtTestApplication.h"

#include "app/VLDAppForeignContent.h"
#include "app/VLDShellCommands.h"
#include "app/VLDShellSaving.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "geometry/VLDBezClosure.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/VLDBezier.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDToolPanel.h"
#include "tools/ui/VLDToolPaletteWindows.h"
#include "window/VLDDocumentWindowController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/UndoManager.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

// Keeps the controller made most recently. A test that opens a second document finds that
// document's controller here, while the fixture's own reference still names the first.
class DrawingServices : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        lastController = platform::make<VLDDocumentWindowController>(document);
        return lastController;
    }
    platform::Ref<VLDDocumentWindowController> lastController;
};

// A drawing in its window as the program shows it, driven by mouse and key events given to the window
// as a user's would arrive: all of a gesture queued first, then the event loop run.
class DrawSelectMove : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt needs its application object before any widget is made.
        testApplication();
        registerShapeGraphicClasses();
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        // This calls the hook in services, which leaves the new controller in lastController for
        // the next line to pick up.
        document->makeWindowControllers();
        controller = services.lastController;
        window = std::make_unique<QMainWindow>();
        content = new VLDDocumentWindowWidget(controller, platform::makeRect(40, 40, 800, 600));
        window->setCentralWidget(content);
        // The points these tests press at are laid out for a window without its toolbar.
        controller->setToolbarVisible(false);
        content->adoptModelFrame();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        // The host sits somewhere inside the content widget, so it is searched for by type. The
        // search gives null when there is none, which is why the tests assert on it before they
        // send any event.
        host = content->findChild<platform::qt::ViewHost*>();
        // The palettes' windows once for the program, as at launch.
        static const bool palettesShown = (showMainToolPalette(), true);
        (void)palettesShown;
        VLDPaletteToolState::install();
        // The palettes shown just above are windows too, so the drawing's window is made the
        // active one again after them.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    void TearDown() override {
        // Tool state outlives a single test, so it is uninstalled and the arrow chosen before
        // anything is released. The window goes next and takes its central widget and the host
        // with it, while the document and controller are still there.
        VLDPaletteToolState::uninstall();
        VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
        window = nullptr;
        document = nullptr;
        controller = nullptr;
        services.lastController = nullptr;
        services.hungControllers.clear();
    }

    // The steps are given to the window one at a time from a timer, as input arrives: a step that
    // starts a tracking loop returns only when later steps have ended it.
    void queue(std::function<void()> step) {
        // The two vectors grow together: delays[i] is the wait between the start of step i and the
        // start of step i + 1.
        steps.push_back(std::move(step));
        delays.push_back(kStepMilliseconds);
    }
    // The last step queued is followed by a wait as long as milliseconds.
    void holdAfterLastStep(int milliseconds) { delays.back() = milliseconds; }
    // A move names no button as its cause and lists just those held down. A release names the left
    // button as its cause but comes with an empty held set. Positions are in the host's
    // coordinates, and the event queue takes ownership of the posted event.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        queue([this, type, at, buttons] {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            // Posted, so the event loop hands it over as it does the window system's input: when it has
            // been handled, its automatic undo group closes.
            QApplication::postEvent(host, new QMouseEvent(type, QPointF(at), host->mapToGlobal(QPointF(at)),
                                                          button, buttons, Qt::NoModifier));
        });
    }
    void click(QPoint at) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // whileHeld, when given, runs after the last move, before the release.
    void drag(QPoint from, QPoint to, std::function<void()> whileHeld = nullptr) {
        // The press is followed by five moves at equal distances, the last of them exactly at the
        // end point. From (300, 200) to (420, 290) the first move is at (324, 218).
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 5, Qt::LeftButton);
        // Queued before the hold is set, so the 250 ms wait follows this callback when there is
        // one and the last move when there is none.
        if (whileHeld)
            queue(std::move(whileHeld));
        // A hand lets go a moment after the pointer arrives; a release at once is taken for a click.
        holdAfterLastStep(kDragHoldMilliseconds);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void pressReturn() {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            queue([this, type] {
                QApplication::postEvent(host, new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, "\r"));
            });
    }
    // Runs the queued steps, each from a timer of its own (a timer does not fire again while its own
    // step runs a tracking loop), then lets the window settle.
    // A timer left from an earlier gesture (it fires late on a loaded machine) belongs to another run
    // and does nothing: it would otherwise run a step of the next gesture out of turn.
    void runStep(std::size_t index, int run) {
        if (run != currentRun || index >= steps.size())
            return;
        // The timer for the next step is started before this step runs. If it were started
        // afterwards, a step that enters a tracking loop would wait for a release that could not
        // be sent until the step had returned.
        QTimer::singleShot(delays[index], host, [this, index, run] { runStep(index + 1, run); });
        // Counts steps begun, not steps finished, and is set before the call so that settle sees
        // progress even while the step is inside a loop of its own.
        next = index + 1;
        steps[index]();
    }
    void settle() {
        next = 0;
        // A new number for each run makes runStep ignore timers that still carry an old one.
        const int run = ++currentRun;
        QTimer::singleShot(0, host, [this, run] { runStep(0, run); });
        QElapsedTimer waited;
        waited.start();
        // next is 0 until the first step has begun, so the second condition keeps the loop from
        // ending early. With nothing queued it stays 0 and the loop ends at the 10 second limit.
        // The limit also stops a gesture that hangs from blocking the test for good.
        while ((next < steps.size() || next == 0) && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The loop above ends as soon as the last step has begun, so the event which that step
        // posted may still be waiting to be handled.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        steps.clear();
        delays.clear();
        next = 0;
    }

    // Returns a copy that holds references. A list kept by a test is not changed by later edits,
    // and the graphics in it stay alive after they leave the layer.
    std::vector<platform::Ref<VLDGraphic>> graphics() const {
        return document->activeLayer()->layerGraphics();
    }

    DrawingServices services;
    platform::Ref<VLDDocument> document;
    platform::Ref<VLDDocumentWindowController> controller;
    std::unique_ptr<QMainWindow> window;
    // Both plain pointers lead into the widget tree owned by window and must not be used once
    // window has been reset.
    VLDDocumentWindowWidget* content = nullptr;
    platform::qt::ViewHost* host = nullptr;
    static constexpr int kStepMilliseconds = 5;
    static constexpr int kDragHoldMilliseconds = 250;
    std::vector<std::function<void()>> steps;
    std::vector<int> delays;
    std::size_t next = 0;
    int currentRun = 0;
};

TEST_F(DrawSelectMove, AUserDrawsAPathSelectsItMovesItAndUndoesTheMove) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();

    // The curve tool: three clicks and Return make a path of two lines, selected.
    VLDToolPanel::sharedVLDToolPanel().trapBezierToolbarItem();
    // Points in the host's pixels. The path runs from a to b to c and is left open, which gives
    // two straight lines.
    const QPoint a(300, 200), b(450, 260), c(380, 360);
    click(a);
    click(b);
    click(c);
    pressReturn();
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "one path was drawn";
    const platform::Ref<VLDGraphic> path = graphics().front();
    EXPECT_TRUE(path->selected());
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means that the name begins with Create.
    EXPECT_EQ(document->undoManager()->undoActionName().rfind("Create", 0), 0u);

    // The arrow: a press on empty canvas clears the selection, a press on the path selects it, and a
    // drag from the path moves it as one undoable step.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    click(QPoint(600, 120));
    settle();
    EXPECT_TRUE(view.selectedGraphics().empty());
    // Halfway between a and b, at (375, 230), which lies on the path's first line.
    const QPoint onPath = (a + b) / 2;
    click(onPath);
    settle();
    ASSERT_EQ(view.selectedGraphics().size(), 1u);
    const platform::Rect before = path->hiddenBounds();
    drag(onPath, onPath + QPoint(60, 40));
    settle();
    const platform::Rect after = path->hiddenBounds();
    // The drag covers 60 by 40 pixels. How many drawing units that makes depends on the zoom, so
    // the check asks for a clear shift in the right direction and not for an exact distance.
    EXPECT_GT(after.origin.x, before.origin.x + 10);
    EXPECT_GT(after.origin.y, before.origin.y + 10);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Move");

    // A picture is written when the variable names a file. None of the checks depends on it.
    if (const char* shot = std::getenv("VELONMAR_DRAW_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shot));

    // Saved, then opened again in a window of its own: the path comes back where it was moved to.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velonmar-draw-" + std::to_string(::getpid()) + ".vmdraw");
    // Answers the save panel with the path, so no dialog waits for a user. The process id in the
    // file name keeps test runs going on side by side apart. The answer refers to the local
    // variable file, so it is taken back right after the save.
    answerSavePanelsWith([&file](const platform::SavePanel&) {
        return std::optional<std::vector<std::filesystem::path>>{{file}};
    });
    ASSERT_TRUE(saveDrawing(*document, false));
    answerSavePanelsWith(nullptr);
    EXPECT_FALSE(document->isDocumentEdited());
    const platform::Ref<VLDDocument> reopened = platform::make<VLDDocument>();
    platform::Ref<const platform::ErrorInfo> error;
    ASSERT_TRUE(openDrawing(*reopened, file, &error));
    // Makes lastController point to the reopened drawing's controller. The fixture's controller,
    // and view with it, still belong to the first document.
    reopened->makeWindowControllers();
    const platform::Ref<VLDDocumentWindowController> second = services.lastController;
    QMainWindow secondWindow;
    auto* secondContent = new VLDDocumentWindowWidget(second, platform::makeRect(60, 60, 800, 600));
    secondWindow.setCentralWidget(secondContent);
    secondContent->adoptModelFrame();
    secondWindow.show();
    QElapsedTimer waited;
    waited.start();
    // Events are run until the reopened drawing has a layer with a graphic in it, for at most 10
    // seconds. The two assertions after the loop tell a timeout from success.
    while ((!reopened->activeLayer() || reopened->activeLayer()->layerGraphics().empty()) &&
           waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(reopened->activeLayer());
    ASSERT_EQ(reopened->activeLayer()->layerGraphics().size(), 1u);
    const platform::Rect read = reopened->activeLayer()->layerGraphics().front()->hiddenBounds();
    EXPECT_NEAR(read.origin.x, after.origin.x, 1e-6);
    EXPECT_NEAR(read.origin.y, after.origin.y, 1e-6);
    std::filesystem::remove(file);

    // Back to the first document, whose last step is still the move: neither saving it nor opening
    // the copy added one. The path keeps its identity, so the reference taken at the start is good
    // for reading the bounds.
    document->undoManager()->undo();
    ASSERT_EQ(graphics().size(), 1u) << "undoing the move keeps the path in the drawing";
    const platform::Rect undone = path->hiddenBounds();
    EXPECT_NEAR(undone.origin.x, before.origin.x, 1e-9) << "undo puts the path back";
    EXPECT_NEAR(undone.origin.y, before.origin.y, 1e-9);
    EXPECT_NEAR(undone.size.width, before.size.width, 1e-9);
    EXPECT_NEAR(undone.size.height, before.size.height, 1e-9);

    // Keys go to the canvas once it was pressed: an arrow nudges the selection.
    ASSERT_EQ(view.selectedGraphics().size(), 1u);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        queue([this, type] {
            QApplication::postEvent(host, new QKeyEvent(type, Qt::Key_Right, Qt::NoModifier));
        });
    settle();
    // Compared with the bounds after the undo, since the nudge starts from there. How far one
    // nudge goes is left open.
    EXPECT_GT(path->hiddenBounds().origin.x, undone.origin.x);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Nudge");
}

TEST_F(DrawSelectMove, TheLineToolDrawsAStraightLine) {
    ASSERT_NE(host, nullptr);
    // The line cell of the main tool palette.
    constexpr std::int32_t kLineToolCell = 15;
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(kLineToolCell);
    const QPoint from(300, 200), to(420, 290);
    drag(from, to);
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "one line was drawn";
    const platform::Ref<VLDGraphic> line = graphics().front();
    EXPECT_EQ(line->className(), "VLDLine");
    EXPECT_EQ(line->bezPath()->elementCount(), 2);
    const platform::Rect bounds = line->hiddenBounds();
    // The drag's extent, whatever the zoom maps it to, is a line's: neither side is empty.
    EXPECT_GT(bounds.size.width, 0);
    EXPECT_GT(bounds.size.height, 0);
    // The drag covers 120 by 90 pixels. Width and height are scaled alike, so the ratio of 0.75
    // holds at any zoom.
    EXPECT_NEAR(bounds.size.height / bounds.size.width, 90.0 / 120.0, 0.01);
    EXPECT_EQ(document->undoManager()->undoActionName().rfind("Create", 0), 0u);

    // On screen the line runs under the pointer's path, at the drag's own angle: the widget's pixels,
    // the views' coordinates and the painting agree along both axes.
    const QImage shot = window->grab().toImage();
    // Gives the darkest grey in the 3 by 3 pixels around a point in the host. For a point on the
    // line this forgives an error of one pixel in rounding. For a point beside it the test is the
    // stricter one, as all nine pixels have to be light.
    const auto darkest = [&shot, this](QPointF inHost) {
        const QPoint at = host->mapTo(window.get(), inHost.toPoint());
        int least = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                least = std::min(least, qGray(shot.pixel(at + QPoint(dx, dy))));
        return least;
    };
    const QPointF along = QPointF(to - from);
    // The drag's vector (120, 90) turned a quarter and divided by 20 is (-4.5, 6), whose length is
    // 7.5. That is far enough for the 3 by 3 patch to miss the line.
    const QPointF across(-along.y() / 20, along.x() / 20); // 7.5 pixels off the line
    // The samples keep clear of both ends. At 0.2 the point is (324, 218), which is 30 pixels
    // along a line of 150.
    for (const double t : {0.2, 0.5, 0.8}) {
        const QPointF on = QPointF(from) + along * t;
        EXPECT_LT(darkest(on), 128) << "the line is drawn under the pointer's path at " << t;
        EXPECT_GT(darkest(on + across), 200) << "and nowhere beside it at " << t;
        EXPECT_GT(darkest(on - across), 200) << "and nowhere beside it at " << t;
    }
}

TEST_F(DrawSelectMove, TheRectangleToolDragsOutARectangleThatMovesWhole) {
    ASSERT_NE(host, nullptr);
    // Button 8 of the palette selects the rectangle tool, as the class name checked below
    // confirms.
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(300, 200), QPoint(420, 280));
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "one rectangle was drawn";
    const platform::Ref<VLDGraphic> rectangle = graphics().front();
    EXPECT_EQ(rectangle->className(), "VLDRectangle");
    const platform::Rect drawn = rectangle->hiddenBounds();
    // 120 by 80 pixels gives 1.5 at any zoom.
    EXPECT_NEAR(drawn.size.width / drawn.size.height, 1.5, 1e-2);
    // The outline and the stored bounds are read through separate calls. Comparing them here and
    // again after the move shows that neither is left behind.
    EXPECT_EQ(rectangle->bezPath()->bounds(), drawn);

    // Dragged by its top edge with the arrow, outline and bounds move together.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    // The press lands on the top edge, between the corner at x 300 and the edge's middle at 360. A
    // press on a corner would take hold of a knob and resize the shape instead.
    drag(QPoint(330, 200), QPoint(390, 240));
    settle();
    const platform::Rect moved = rectangle->hiddenBounds();
    EXPECT_GT(moved.origin.x, drawn.origin.x + 10);
    EXPECT_EQ(rectangle->bezPath()->bounds(), moved);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Move");
}

TEST_F(DrawSelectMove, DraggingACornerKnobResizesTheRectangleAndUndoPutsItBack) {
    ASSERT_NE(host, nullptr);
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(300, 200), QPoint(420, 280));
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    const platform::Ref<VLDGraphic> rectangle = graphics().front();
    ASSERT_TRUE(rectangle->selected());
    const platform::Rect drawn = rectangle->hiddenBounds();
    // Window pixels to drawing units, whatever the zoom.
    const double scale = drawn.size.width / 120;

    // The arrow on the bottom-right knob: the corner follows, the opposite one stays.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    // The corner moves 60 right and 40 down, so the shape should then cover 180 by 120 pixels. The
    // press is exactly where the first drag ended, since that is where the knob sits.
    drag(QPoint(420, 280), QPoint(480, 320));
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    const platform::Rect resized = rectangle->hiddenBounds();
    EXPECT_NEAR(resized.origin.x, drawn.origin.x, 1e-6);
    EXPECT_NEAR(resized.origin.y, drawn.origin.y, 1e-6);
    // Within half a pixel: the pointer's pixels land on the drawing's units by rounding.
    EXPECT_NEAR(resized.size.width, drawn.size.width + 60 * scale, scale / 2);
    EXPECT_NEAR(resized.size.height, drawn.size.height + 40 * scale, scale / 2);
    EXPECT_EQ(rectangle->bezPath()->bounds(), resized) << "the outline follows the bounds";
    EXPECT_TRUE(rectangle->selected());
    EXPECT_EQ(document->undoManager()->undoActionName(), "Resize");

    if (const char* shot = std::getenv("VELONMAR_KNOB_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shot));

    document->undoManager()->undo();
    const platform::Rect undone = rectangle->hiddenBounds();
    EXPECT_NEAR(undone.origin.x, drawn.origin.x, 1e-9);
    EXPECT_NEAR(undone.origin.y, drawn.origin.y, 1e-9);
    EXPECT_NEAR(undone.size.width, drawn.size.width, 1e-9);
    EXPECT_NEAR(undone.size.height, drawn.size.height, 1e-9);
    EXPECT_EQ(rectangle->bezPath()->bounds(), undone);
    // The redo has to arrive at the resized width again, which shows that the undo kept what it
    // took back.
    document->undoManager()->redo();
    EXPECT_NEAR(rectangle->hiddenBounds().size.width, resized.size.width, 1e-9);
}

TEST_F(DrawSelectMove, ClickingAShapeOfAnEditedDrawingLeavesTheUndoStackAsItWas) {
    ASSERT_NE(host, nullptr);
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(300, 200), QPoint(420, 280));
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    // Kept so that it can be compared after the clicks, whatever exact name the creation was
    // given.
    const std::string created = document->undoManager()->undoActionName();
    const platform::Rect drawn = graphics().front()->hiddenBounds();

    // Presses and releases without a drag select and keep the shape where it is.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    // Each click is settled on its own, so that three separate gestures reach the shape and the
    // later ones meet it when it is already selected.
    for (int i = 0; i < 3; ++i) {
        click(QPoint(330, 200));
        settle();
    }
    EXPECT_TRUE(graphics().front()->selected());
    EXPECT_EQ(graphics().front()->hiddenBounds(), drawn);
    EXPECT_EQ(document->undoManager()->undoActionName(), created);
    // An unchanged name could hide another entry with the same name. That one undo empties the
    // layer shows that the clicks added none.
    document->undoManager()->undo();
    EXPECT_TRUE(graphics().empty()) << "one undo takes the created shape away";
    EXPECT_TRUE(controller->documentView()->selectedGraphics().empty()) << "nothing gone stays selected";
    document->undoManager()->redo();
    ASSERT_EQ(graphics().size(), 1u);
    // The creating drag left the shape selected, and the redo brings that state back along with
    // the shape.
    EXPECT_TRUE(graphics().front()->selected()) << "redo brings the shape back as it was left";
}

TEST_F(DrawSelectMove, ACopiedRectangleIsPastedOneCascadeStepAwayAndOneUndoTakesItBack) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(300, 200), QPoint(420, 280));
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    const platform::Rect drawn = graphics().front()->hiddenBounds();
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();

    // The Edit menu's commands, performed as the menu bar performs them, each as input arrives.
    VLDShellActionRouter router;
    // The view is handed over as a callback and not as a pointer, so that it can be looked up when
    // a command needs it.
    installDrawingViewCommands(router, [this] { return controller->documentView(); });
    platform::MenuItem copy("Copy"), paste("Paste");
    copy.setActionName("copy:");
    paste.setActionName("paste:");
    ASSERT_TRUE(router.validateAction(copy)) << "the new rectangle is selected";
    // The step refers to the local router and menu item, so it has to be settled before either
    // goes out of scope.
    queue([&router, &copy] { router.performAction(copy); });
    settle();
    ASSERT_TRUE(router.validateAction(paste));
    queue([&router, &paste] { router.performAction(paste); });
    settle();

    ASSERT_EQ(graphics().size(), 2u) << "the paste added one rectangle";
    const platform::Ref<VLDGraphic> pasted = graphics().back();
    EXPECT_EQ(pasted->className(), "VLDRectangle");
    // The copy needs a tag of its own. With a shared one the two graphics could not be told apart
    // by tag.
    EXPECT_NE(pasted->graphicTag(), graphics().front()->graphicTag());
    const platform::Point step = view.keyboard().nudgeVector();
    // With a step of zero the offset check below would pass even if the copy lay exactly on the
    // original.
    ASSERT_GT(step.x, 0);
    const platform::Rect offset = pasted->hiddenBounds();
    EXPECT_NEAR(offset.origin.x - drawn.origin.x, 5 * step.x, 1e-6) << "one cascade step: five nudges";
    EXPECT_NEAR(offset.origin.y - drawn.origin.y, 5 * step.y, 1e-6);
    EXPECT_NEAR(offset.size.width, drawn.size.width, 1e-9);
    ASSERT_EQ(view.selectedGraphics().size(), 1u);
    EXPECT_EQ(view.selectedGraphics().front(), pasted) << "the pasted copy is selected";
    // The action's name ends in a space, and the comparison includes it.
    EXPECT_EQ(document->undoManager()->undoActionName(), "Paste ");

    if (const char* shot = std::getenv("VELONMAR_PASTE_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shot));

    // New From Clipboard: a new drawing in a window of its own gets the copied rectangle.
    const platform::Ref<VLDDocument> fresh = platform::make<VLDDocument>();
    fresh->setPagesSpec(platform::make<VLDPagesSpec>());
    // The new drawing gets its controller and window before the paste. From here on lastController
    // is that controller and no longer the one of the fixture.
    fresh->makeWindowControllers();
    const platform::Ref<VLDDocumentWindowController> freshController = services.lastController;
    QMainWindow freshWindow;
    auto* freshContent = new VLDDocumentWindowWidget(freshController, platform::makeRect(60, 60, 800, 600));
    freshWindow.setCentralWidget(freshContent);
    freshContent->adoptModelFrame();
    freshWindow.show();
    QApplication::processEvents();
    // Reads the same clipboard that the copy command filled, so this paste goes without a second
    // copy.
    pasteIntoNewDrawing(*fresh);
    ASSERT_TRUE(fresh->activeLayer());
    ASSERT_EQ(fresh->activeLayer()->layerGraphics().size(), 1u);
    EXPECT_EQ(fresh->activeLayer()->layerGraphics().front()->className(), "VLDRectangle");
    // The new drawing's one page is as large as the rectangle, which sits in its corner.
    const platform::Rect fitted = fresh->activeLayer()->layerGraphics().front()->visibleBounds();
    EXPECT_NEAR(fitted.origin.x, 0, 1e-9);
    EXPECT_NEAR(fitted.origin.y, 0, 1e-9);
    EXPECT_NEAR(fresh->documentSize().width, fitted.size.width, 1e-9);
    EXPECT_NEAR(fresh->documentSize().height, fitted.size.height, 1e-9);

    // This is the first document's undo stack. The paste into the fresh drawing left nothing on
    // it, so one undo is enough to take back the copy.
    document->undoManager()->undo();
    ASSERT_EQ(graphics().size(), 1u) << "one undo takes the paste back";
    EXPECT_EQ(graphics().front()->hiddenBounds(), drawn);
}

TEST_F(DrawSelectMove, TheKnifeCutsADrawnLineAndTheInsertToolAddsAVertex) {
    ASSERT_NE(host, nullptr);
    VLDToolPanel& palette = VLDToolPanel::sharedVLDToolPanel();
    // Button 15 is the line tool, the same number that the line test names kLineToolCell.
    palette.trapToolPanelButton(15);
    drag(QPoint(300, 200), QPoint(420, 290));
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "one line was drawn";
    // Held so that the uncut line stays alive after the knife has replaced it and can be
    // recognised when the undos bring it back.
    const platform::Ref<VLDGraphic> line = graphics().front();

    // A knife drag across the line's middle leaves two pieces in its place, selected, in one step.
    palette.trapKnifeToolbarItem();
    // The knife's path crosses the line at right angles. Its middle, (360, 245), is also the
    // middle of the line from (300, 200) to (420, 290), so the cut gives two equal halves.
    drag(QPoint(396, 197), QPoint(324, 293));
    settle();
    ASSERT_EQ(graphics().size(), 2u) << "the line was cut in two";
    // A graphic without a layer is out of the drawing, even though the test still holds it.
    EXPECT_EQ(line->graphicLayer(), nullptr);
    EXPECT_EQ(controller->documentView()->selectedGraphics().size(), 2u);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Knife Cut");
    EXPECT_EQ(controller->documentView()->knife(), nullptr);
    EXPECT_EQ(palette.toolPalletTool(), VLDToolPanel::kArrowTool) << "the knife is a one-shot tool";

    // The insert tool dragged across the piece nearer the start gives it a vertex there.
    palette.trapInsertToolbarItem();
    // The first half runs from (300, 200) to (360, 245). This drag crosses it near its middle at
    // about (330, 222) and stays away from the second half.
    drag(QPoint(354, 190), QPoint(306, 254));
    settle();
    ASSERT_EQ(graphics().size(), 2u);
    // The pieces are summed because their order in the layer is not fixed by the test. A straight
    // piece has a move and a line, and the inserted vertex adds one more element: 2 + 3 = 5.
    int elements = 0;
    for (const platform::Ref<VLDGraphic>& piece : graphics())
        elements += piece->bezPath()->elementCount();
    EXPECT_EQ(elements, 5) << "two pieces of two elements, and the inserted vertex";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Insert Vertex");

    if (const char* shot = std::getenv("VELONMAR_KNIFE_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shot));

    // The first undo takes back the vertex and the second the cut. Comparing pointers then shows
    // that the line itself returned and not a copy of it.
    document->undoManager()->undo();
    document->undoManager()->undo();
    ASSERT_EQ(graphics().size(), 1u) << "two undos bring the uncut line back";
    EXPECT_EQ(graphics().front().get(), line.get());
}

TEST_F(DrawSelectMove, ADoubleClickOnADrawnPathsEndClosesItInOneUndoStep) {
    ASSERT_NE(host, nullptr);
    VLDToolPanel::sharedVLDToolPanel().trapBezierToolbarItem();
    const QPoint a(300, 200), b(450, 260), c(380, 360);
    click(a);
    click(b);
    click(c);
    pressReturn();
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    // Keeps the open path alive after it has been replaced, so that the pointers compared below
    // belong to two living objects.
    const platform::Ref<VLDGraphic> open = graphics().front();
    ASSERT_TRUE(open->selected());
    const std::string created = document->undoManager()->undoActionName();

    // With the arrow, two quick clicks on the last vertex.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    // Both clicks are queued before one settle. Their steps are 5 ms apart, so the second press
    // comes soon enough after the first to count as a double click.
    click(c);
    click(c);
    settle();
    ASSERT_EQ(graphics().size(), 1u);
    const platform::Ref<VLDGraphic> closed = graphics().front();
    EXPECT_NE(closed.get(), open.get()) << "the closed form takes the open path's place";
    EXPECT_TRUE(closed->selected());
    EXPECT_TRUE(pathIsClosed(*closed->bezPath()));
    EXPECT_EQ(document->undoManager()->undoActionName(), "Convert");

    if (const char* shot = std::getenv("VELONMAR_CLOSE_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shot));

    document->undoManager()->undo();
    ASSERT_EQ(graphics().size(), 1u);
    EXPECT_EQ(graphics().front().get(), open.get()) << "one undo brings the open path back";
    // The closing was a single step, so after one undo the creation is the latest step again.
    EXPECT_EQ(document->undoManager()->undoActionName(), created);
}

} // namespace

TEST_F(DrawSelectMove, APastedBitmapShowsAsAnImageAndItsKnobResizesIt) {
    ASSERT_NE(host, nullptr);
    registerImageGraphicClasses();
    VLDAppForeignContent foreignContent;
    // The canvas is given a pointer to the local object above, so the pointer is cleared on the
    // last line of the test, before that object goes.
    installCanvasForeignContent(&foreignContent);
    VLDDocumentView& view = *controller->documentView();
    // A 120 × 80 picture: red on the left, blue on the right.
    const platform::Ref<platform::BitmapImageRep> picture =
        platform::BitmapImageRep::create(120, 80, 8, 3, false, false, "NSDeviceRGBColorSpace");
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            // Three samples for each pixel: columns 0 to 59 are red at 220 and columns 60 to 119
            // are blue at 220. The two halves make a mirrored picture easy to detect.
            const unsigned samples[3] = {x < 60 ? 220u : 0u, 0, x < 60 ? 0u : 220u};
            picture->setPixel(samples, x, y);
        }
    const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // The clipboard is shared, so it is emptied first. The PNG is then the one thing on it for the
    // paste to choose.
    pasteboard->clearContents();
    pasteboard->setData(picture->representationUsingType(platform::BitmapFileType::png),
                        platform::kPasteboardTypePNG);
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    queue([&view] { PasteCommands(view).paste(); });
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "the bitmap became one graphic";
    const auto* image = dynamic_cast<const VLDImage*>(graphics().front().get());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->selected());
    const platform::Rect pasted = image->hiddenBounds();
    // One pixel of the picture becomes one drawing unit, so the pasted image measures 120 by 80.
    EXPECT_NEAR(pasted.size.width, 120, 1e-9);
    EXPECT_NEAR(pasted.size.height, 80, 1e-9);

    // On screen: red and blue halves where the view puts the picture.
    const auto onScreen = [&view, this](platform::Point canvas) {
        const platform::Point base = view.convertPointToView(canvas, nullptr);
        return host->mapTo(window.get(), QPoint(int(std::lround(base.x)), int(std::lround(base.y))));
    };
    QImage shot = window->grab().toImage();
    const platform::Point center{platform::midX(pasted), platform::midY(pasted)};
    // 30 units either side of the centre is the middle of each 60 wide half, far from the border
    // between the colours. The limits of 180 and 60 leave room for the colour to shift a little on
    // its way to the screen.
    const QRgb left = shot.pixel(onScreen({center.x - 30, center.y}));
    const QRgb right = shot.pixel(onScreen({center.x + 30, center.y}));
    EXPECT_GT(qRed(left), 180);
    EXPECT_LT(qBlue(left), 60);
    EXPECT_GT(qBlue(right), 180);
    EXPECT_LT(qRed(right), 60);

    // The bottom-right knob dragged outward makes the picture larger, as one undoable step.
    const QPoint knob =
        host->mapFrom(window.get(), onScreen({platform::maxX(pasted), platform::maxY(pasted)}));
    drag(knob, knob + QPoint(60, 40));
    settle();
    const platform::Rect resized = image->hiddenBounds();
    // The 60 by 40 pixel drag turns into drawing units by the zoom, so just a clear growth is
    // asked for.
    EXPECT_GT(resized.size.width, pasted.size.width + 20);
    EXPECT_GT(resized.size.height, pasted.size.height + 10);
    EXPECT_NEAR(resized.origin.x, pasted.origin.x, 1e-6) << "the opposite corner stays";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Resize");
    if (const char* shotPath = std::getenv("VELONMAR_IMAGE_SHOT"))
        window->grab().toImage().save(QString::fromUtf8(shotPath));
    document->undoManager()->undo();
    EXPECT_NEAR(image->hiddenBounds().size.width, 120, 1e-6) << "undo gives the picture its size back";
    installCanvasForeignContent(nullptr);
}

namespace {

// The text tool's button on the main tool palette.
constexpr std::int32_t kTextTool = 23;

// The Edit menu in a window's menu bar, its items performed through the program's commands on the drawing
// of view, for as long as it lives.
class EditMenuBar {
public:
    // The action router is a single setting for all menus. The old one is saved before the switch
    // and put back by the destructor. The undo manager is kept by reference and the router lives
    // in this object, so the manager has to outlive the menu bar, and the bar has to last as long
    // as its shortcuts are tested.
    EditMenuBar(QMainWindow& window, const std::function<VLDDocumentView*()>& frontView,
                platform::UndoManager& undo)
        : previous(platform::Menu::actionRouter()) {
        installDrawingViewCommands(router, frontView);
        router.setAction(
            "undo:", [&undo] { undo.undo(); }, [&undo] { return undo.canUndo(); });
        // The second callback tells whether the command can run now, so Redo can be performed just
        // when there is a step to redo.
        router.setAction(
            "redo:", [&undo] { undo.redo(); }, [&undo] { return undo.canRedo(); });
        platform::Menu::setActionRouter(&router);
        struct Item {
            const char* title;
            const char* action;
            const char* key;
            platform::ModifierFlags mask;
        };
        // The command flag is what the tests press as Ctrl. Undo and Redo share the letter z and
        // differ in the Shift flag alone.
        const Item items[] = {{"Undo", "undo:", "z", platform::kCommandKeyFlag},
                              {"Redo", "redo:", "z", platform::kCommandKeyFlag | platform::kShiftKeyFlag},
                              {"Cut", "cut:", "x", platform::kCommandKeyFlag},
                              {"Copy", "copy:", "c", platform::kCommandKeyFlag},
                              {"Paste", "paste:", "v", platform::kCommandKeyFlag},
                              {"Select All", "selectAll:", "a", platform::kCommandKeyFlag}};
        const platform::Ref<platform::Menu> edit = platform::make<platform::Menu>("Edit");
        for (const Item& item : items) {
            const platform::Ref<platform::MenuItem> made = platform::make<platform::MenuItem>(item.title);
            made->setActionName(item.action);
            made->setKeyEquivalent(item.key);
            made->setKeyEquivalentModifierMask(item.mask);
            edit->addItem(made);
        }
        // The bar holds an item whose submenu is the Edit menu, not the Edit commands directly.
        const platform::Ref<platform::MenuItem> top = platform::make<platform::MenuItem>("Edit");
        top->setSubmenu(edit);
        bar->addItem(top);
        platform::qt::installMenuBar(window, bar);
    }
    ~EditMenuBar() { platform::Menu::setActionRouter(previous); }

private:
    VLDShellActionRouter router;
    platform::MenuActionRouter* previous;
    platform::Ref<platform::Menu> bar = platform::make<platform::Menu>("bar");
};

// A key as the user presses it: to whatever has the focus, through the application's filters.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    // The focus is looked up at each call, and the release goes to the same widget as the press
    // even if the press moved the focus. Sending delivers the event before it returns, so the
    // events can live on the stack and a test can check the effect without settling. A failed
    // assertion here leaves this function, not the test that called it.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(focus, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(focus, &up);
}

void focusOn(QWidget* widget) {
    // The window is made active before its widget asks for the focus, because keys go to the focus
    // widget of the active window.
    widget->window()->activateWindow();
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

} // namespace

TEST_F(DrawSelectMove, ChordsGoToTheFocusedTextFieldAndToTheDrawingOtherwise) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(300, 200), QPoint(420, 280));
    settle();
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(QPoint(200, 320), QPoint(260, 380));
    settle();
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    ASSERT_EQ(graphics().size(), 2u);
    // One of two graphics is selected, so a Select All that strays to the drawing would show as a
    // change from one to two.
    ASSERT_EQ(view.selectedGraphics().size(), 1u) << "the second rectangle is selected";

    platform::UndoManager& undo = *document->undoManager();
    const EditMenuBar menus(
        *window, [this] { return controller->documentView(); }, undo);
    // Whether there is a step to undo, its name and whether a redo is possible together stand for
    // the state of the drawing's undo stack. They are compared after each chord.
    const std::size_t stepsBefore = undo.canUndo() ? 1 : 0;
    const std::string lastStep = undo.undoActionName();

    // The Save dialog's name field and a panel's number field take the editing chords as text fields do.
    QFileDialog saveDialog(window.get(), QStringLiteral("Save"));
    // A native dialog would not be built from Qt widgets, and the name field could not be found
    // below.
    saveDialog.setOption(QFileDialog::DontUseNativeDialog);
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.show();
    auto* name = saveDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    focusOn(name);
    ASSERT_EQ(QApplication::focusWidget(), name);
    name->insert(QStringLiteral("drawing"));

    QWidget panel(nullptr, Qt::Tool);
    auto* width = new QDoubleSpinBox(&panel);
    width->setRange(0, 1000);
    width->setValue(12.5);
    auto* button = new QPushButton(QStringLiteral("Apply"), &panel);
    auto* rows = new QVBoxLayout(&panel);
    rows->addWidget(width);
    rows->addWidget(button);
    panel.show();

    struct Case {
        const char* what;
        QWidget* field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> done;
    };
    QLineEdit* widthText = width->findChild<QLineEdit*>();
    ASSERT_NE(widthText, nullptr);
    // The order matters, because each case starts from what the one before left. Cut empties the
    // name, undo brings it back, redo empties it again and paste refills it from the earlier copy.
    // The name has 7 letters, so End puts the caret at 7 and Left then at 6. For the undo in the
    // number field just the drawing's state is of interest, so its own check is always true.
    const Case cases[] = {
        {"select all in the name", name, Qt::Key_A, Qt::ControlModifier,
         [name] { return name->selectedText() == QStringLiteral("drawing"); }},
        {"copy from the name", name, Qt::Key_C, Qt::ControlModifier,
         [] { return QApplication::clipboard()->text() == QStringLiteral("drawing"); }},
        {"cut from the name", name, Qt::Key_X, Qt::ControlModifier,
         [name] { return name->text().isEmpty(); }},
        {"undo in the name", name, Qt::Key_Z, Qt::ControlModifier,
         [name] { return name->text() == QStringLiteral("drawing"); }},
        {"redo in the name", name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
         [name] { return name->text().isEmpty(); }},
        {"paste into the name", name, Qt::Key_V, Qt::ControlModifier,
         [name] { return name->text() == QStringLiteral("drawing"); }},
        {"home in the name", name, Qt::Key_Home, Qt::NoModifier,
         [name] { return name->cursorPosition() == 0; }},
        {"right in the name", name, Qt::Key_Right, Qt::NoModifier,
         [name] { return name->cursorPosition() == 1; }},
        {"end in the name", name, Qt::Key_End, Qt::NoModifier,
         [name] { return name->cursorPosition() == 7; }},
        {"left in the name", name, Qt::Key_Left, Qt::NoModifier,
         [name] { return name->cursorPosition() == 6; }},
        {"select all in the panel's field", width, Qt::Key_A, Qt::ControlModifier,
         [widthText] {
             return widthText->selectedText() == widthText->text() && widthText->hasSelectedText();
         }},
        {"undo in the panel's field", width, Qt::Key_Z, Qt::ControlModifier, [] { return true; }},
    };
    for (const Case& c : cases) {
        // The focus is left alone while the cases stay on one field, so that selection and caret
        // carry over from case to case.
        if (QApplication::focusWidget() != c.field)
            focusOn(c.field);
        pressKey(c.key, c.modifiers);
        EXPECT_TRUE(c.done()) << c.what;
        EXPECT_EQ(graphics().size(), 2u) << c.what << ": the drawing is untouched";
        EXPECT_EQ(view.selectedGraphics().size(), 1u) << c.what << ": the drawing's selection is unchanged";
        // The chord has to leave the drawing alone as well as work in the field. A key handled
        // twice, once by the field and once by the menu, would pass the check above and fail here.
        EXPECT_EQ((undo.canUndo() ? 1u : 0u), stepsBefore) << c.what;
        EXPECT_EQ(undo.undoActionName(), lastStep) << c.what;
        EXPECT_FALSE(undo.canRedo()) << c.what << ": the drawing's undo stack is unchanged";
    }

    // With the canvas focused the same chord selects every graphic.
    focusOn(host);
    pressKey(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    EXPECT_EQ(view.selectedGraphics().size(), 2u) << "Select All reaches the drawing";

    // A panel's button has the focus, not a text field: the menu's Undo takes back the drawing's last step.
    const std::string stepToUndo = undo.undoActionName();
    // A push button has no use for Ctrl+Z, so the chord is free to reach the menu although the
    // canvas is not focused.
    focusOn(button);
    pressKey(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    EXPECT_TRUE(undo.canRedo()) << "undo reached the drawing";
    // The step that can now be redone is the one that was last before, so the menu's Undo took
    // back exactly that step.
    EXPECT_EQ(undo.redoActionName(), stepToUndo);

    saveDialog.hide();
    panel.hide();
}

TEST_F(DrawSelectMove, WhileTextIsEditedInPlaceTheEditingChordsGoToTheText) {
    ASSERT_NE(host, nullptr);
    registerTextGraphicClasses();
    VLDDocumentView& view = *controller->documentView();
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    // Gives the drawing a graphic and an undo step of its own besides the text, which a stray
    // chord could then reach.
    drag(QPoint(200, 320), QPoint(260, 380));
    settle();
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(kTextTool);
    drag(QPoint(300, 200), QPoint(480, 260));
    settle();
    VLDEditTextView* editor = view.activeEditTextView();
    ASSERT_NE(editor, nullptr) << "the text tool's box is edited at once";
    // Counted after the text box has been drawn, so later comparisons show whether a chord added
    // or removed a graphic.
    const std::size_t drawn = graphics().size();
    platform::UndoManager& undo = *document->undoManager();
    const EditMenuBar menus(
        *window, [this] { return controller->documentView(); }, undo);
    focusOn(host);
    // The clock stands still while the word is typed: however slow the machine, it is one burst of typing.
    platform::RunLoop& loop = platform::RunLoop::main();
    // Holds on to the clock in use, because the run loop is about to be given another one and this
    // one has to be put back.
    const platform::Ref<platform::Clock> systemClock =
        platform::Ref<platform::Clock>::retaining(&loop.clock());
    // The test clock starts at the current time, so the run loop sees no jump when it is switched.
    loop.setClock(platform::make<platform::TestClock>(systemClock->now()));
    // The key code comes from the capital letter, so e is 4 places after Key_A. The text sent
    // along keeps the letter as written, and that is how a capital H and small letters reach the
    // editor.
    for (const char* letter : {"H", "e", "y"})
        pressKey(static_cast<Qt::Key>(Qt::Key_A + (QChar(letter[0]).toUpper().unicode() - 'A')),
                 Qt::NoModifier, QString::fromLatin1(letter));
    loop.setClock(systemClock);
    ASSERT_EQ(platform::utf8FromUtf16(editor->string()), "Hey");

    pressKey(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    EXPECT_EQ(editor->selectedRange(), platform::makeRange(0, 3)) << "select all takes the text";
    EXPECT_EQ(graphics().size(), drawn);
    pressKey(Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hey")) << "copy takes the text";
    // With all three letters selected, Left collapses the selection to its start at 0 and Right
    // then moves the caret to 1, which gives a range of length 0 at 1.
    pressKey(Qt::Key_Left, Qt::NoModifier);
    pressKey(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(editor->selectedRange(), platform::makeRange(1, 0)) << "the arrows move the caret";
    pressKey(Qt::Key_End, Qt::NoModifier);
    EXPECT_EQ(editor->selectedRange(), platform::makeRange(3, 0));
    // The caret was moved and text copied since the typing, but neither changed the text, so the
    // undo goes back to the typed word and removes it whole.
    pressKey(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    EXPECT_EQ(platform::utf8FromUtf16(editor->string()), "") << "undo takes back the word typed in one burst";
    EXPECT_EQ(view.activeEditTextView(), editor) << "and the editing goes on";
    // The same editor and the same number of graphics show that the undo was taken by the text and
    // not by the drawing.
    EXPECT_EQ(graphics().size(), drawn);
}

TEST_F(DrawSelectMove, PressesOnTheCanvasBandAroundThePageAreThoseOfTheDrawing) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();
    // The margin is set on the page layout, and the zoom and the views are then worked out again,
    // so that the page moves inward before its bounds are read.
    document->pagesSpec()->setCanvasMargin(80);
    controller->setDocumentViewZoom();
    controller->setViews();
    QApplication::processEvents();
    const platform::Rect page = document->boundsOfDrawing();
    ASSERT_GT(page.origin.x, 79) << "the band surrounds the page";
    // Where a point of the drawing shows in the host.
    const auto shown = [this, &view](platform::Point inView) {
        const platform::Point inWindow = view.convertPointToView(inView, nullptr);
        const platform::Point origin = host->view()->frame().origin;
        return QPoint(static_cast<int>(std::lround(inWindow.x - origin.x)),
                      static_cast<int>(std::lround(inWindow.y - origin.y)));
    };
    const QRect visible = host->visibleRegion().boundingRect();
    // 60 units left of the page is inside the 80 unit band, 20 from its outer edge.
    const QPoint bandTopLeft = shown({page.origin.x - 60, page.origin.y + 40});
    ASSERT_TRUE(visible.contains(bandTopLeft)) << "the band left of the page shows";

    // A rectangle dragged out on the band is drawn there, and selected.
    VLDToolPanel::sharedVLDToolPanel().trapToolPanelButton(8);
    drag(bandTopLeft, bandTopLeft + QPoint(40, 30));
    settle();
    ASSERT_EQ(graphics().size(), 1u) << "the rectangle tool draws on the band";
    // The rectangle has to start left of the page. If the point had been pulled to the page's
    // edge, the two values would be equal.
    EXPECT_LT(graphics().front()->hiddenBounds().origin.x, page.origin.x);
    ASSERT_EQ(view.selectedGraphics().size(), 1u);

    // With the arrow, a click on empty band clears the selection.
    VLDToolPanel::sharedVLDToolPanel().trapArrowToolToolbarItem();
    // 200 units below the page's top, while the rectangle started at 40 and is 30 pixels high, so
    // this point on the band is empty.
    click(shown({page.origin.x - 40, page.origin.y + 200}));
    settle();
    EXPECT_TRUE(view.selectedGraphics().empty()) << "a click on the empty band clears the selection";
}

TEST_F(DrawSelectMove, AKnifeDragCutsTwoSelectedPathsInOneStepAndTheInsertToolAddsAVertexToEach) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();
    const char* shots = std::getenv("VELONMAR_KNIFE_SHOTS");
    // The variable names a directory here, and each call adds a file name to it. Without the
    // variable the calls do nothing, so they can stay in the middle of a gesture.
    const auto shoot = [this, shots](const char* name) {
        if (shots)
            window->grab().toImage().save(QString::fromUtf8(shots) + "/" + QString::fromUtf8(name));
    };

    VLDToolPanel& palette = VLDToolPanel::sharedVLDToolPanel();
    // Two level lines from x 300 to 500, one 80 pixels below the other. The tool is chosen again
    // before each drag.
    for (const int y : {200, 280}) {
        palette.trapToolPanelButton(15);
        drag(QPoint(300, y), QPoint(500, y));
        settle();
    }
    ASSERT_EQ(graphics().size(), 2u) << "two lines were drawn";
    // The copy holds both lines, which keeps them alive through the cut and lets the end of the
    // test compare them by identity and order.
    const std::vector<platform::Ref<VLDGraphic>> lines = graphics();
    // Drawing the second line need not leave the first one selected, so both are selected here
    // explicitly. The count checked next shows that the calls add to the selection.
    for (const platform::Ref<VLDGraphic>& line : lines)
        view.selectGraphic(line);
    ASSERT_EQ(view.selectedGraphics().size(), 2u);
    shoot("knife-1-two-selected-paths.png");

    // One knife drag across both: four pieces in their places, selected, in one undoable step.
    palette.trapKnifeToolbarItem();
    // A vertical drag at x 400 crosses both lines at their middle, from 50 pixels above the first
    // to 50 below the second. The picture is taken while the button is still down, when the knife
    // is in use.
    drag(QPoint(400, 150), QPoint(400, 330), [&shoot] { shoot("knife-2-dragging.png"); });
    settle();
    ASSERT_EQ(graphics().size(), 4u) << "each line was cut in two";
    for (const platform::Ref<VLDGraphic>& line : lines)
        EXPECT_EQ(line->graphicLayer(), nullptr);
    EXPECT_EQ(view.selectedGraphics().size(), 4u);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Knife Cut");
    EXPECT_EQ(view.knife(), nullptr);
    shoot("knife-3-cut.png");

    // The insert tool across the two left pieces: a vertex at each crossing.
    palette.trapInsertToolbarItem();
    // At x 350 the drag crosses the pieces from 300 to 400 and passes by those from 400 to 500, so
    // two of the four pieces get a vertex.
    drag(QPoint(350, 150), QPoint(350, 330), [&shoot] { shoot("knife-4-insert-dragging.png"); });
    settle();
    ASSERT_EQ(graphics().size(), 4u);
    // Four pieces with 2 elements each make 8, and the two new vertices bring the sum to 10.
    int elements = 0;
    for (const platform::Ref<VLDGraphic>& piece : graphics())
        elements += piece->bezPath()->elementCount();
    EXPECT_EQ(elements, 10) << "four pieces of two elements and two inserted vertices";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Insert Vertex");
    // The picker belongs to the gesture and has to be gone after the release, as the knife was
    // after the cut.
    EXPECT_EQ(view.insertPicker(), nullptr);
    shoot("knife-5-inserted.png");

    // One undo removes both vertices and one joins both lines again. Had the cut been recorded
    // once for each line, two undos would leave more than two graphics.
    document->undoManager()->undo();
    document->undoManager()->undo();
    ASSERT_EQ(graphics().size(), 2u) << "the cut of both lines was one step";
    // Compares references, so the original lines themselves must be back, in their old order.
    EXPECT_EQ(graphics(), lines);
}
