/*
 * Feeds synthetic native gesture events to a real document window and checks what they do to the
 * zoom, the selected lines and the undo stack. The fixture builds a document, lets the document
 * ask the fake hooks for its window controller, and puts a widget for that controller into a main
 * window. Events go to the view host inside that widget, and results are read back from the
 * document, the line paths and the undo manager. The later tests also drive the shared transform
 * panel, which outlives a single test, so they set its target and hooks at the start and detach
 * them at the end.
 */
#include "panels/MainWindowDocumentFake.h"
#include "platform/qt/QtTestApplication.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "panels/VLDPanel.h"
#include "panels/VLDTransMorphLockView.h"
#include "panels/VLDTransMorphPanel.h"
#include "panels/ui/VLDPanelWindow.h"
#include "panels/ui/VLDTransMorphPanelWindow.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDTrackpadSettings.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "tools/VLDToolPalettes.h"
#include "window/VLDDocumentWindowController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace {

class GestureServices : public FakeDocumentAppHooks {
public:
    // Called from the document's makeWindowControllers. The controller is kept here as well as
    // returned, because that is how the fixture gets hold of the concrete controller type.
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        lastController = platform::make<VLDDocumentWindowController>(document);
        return lastController;
    }
    platform::Ref<VLDDocumentWindowController> lastController;
};

// A drawing in its window, given the native pinch and rotate events a trackpad sends.
class GesturesWindow : public ::testing::Test {
protected:
    // The order matters: the application must exist before any widget, and makeWindowControllers
    // must run before lastController is read. The toolbar is hidden before the model's frame is
    // adopted, and the host is looked up once the window is shown and its events have run.
    void SetUp() override {
        testApplication();
        registerShapeGraphicClasses();
        app.trackpad->setGesturesOnTrackpad(true);
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        controller = services.lastController;
        window = std::make_unique<QMainWindow>();
        content = new VLDDocumentWindowWidget(controller, platform::makeRect(40, 40, 800, 600));
        // The main window takes ownership of the content widget, so content and host are plain
        // pointers that are valid as long as window is.
        window->setCentralWidget(content);
        controller->setToolbarVisible(false);
        content->adoptModelFrame();
        window->show();
        QApplication::processEvents();
        host = content->findChild<platform::qt::ViewHost*>();
    }
    void TearDown() override {
        // The window goes first, because its widgets work on the controller and the document. The
        // references held by the hooks go last; services outlives this call, so its controllers
        // would otherwise stay alive until the fixture is destroyed.
        window = nullptr;
        document = nullptr;
        controller = nullptr;
        services.lastController = nullptr;
        services.hungControllers.clear();
    }

    // Delivers one two-finger event to the host at the position of fingers. sendEvent runs the
    // handler before it returns, so the event can live on the stack; processEvents then lets
    // queued work such as layout and repaint finish before the caller checks anything.
    void send(Qt::NativeGestureType type, double value = 0) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(fingers),
                                  QPointF(fingers), host->mapToGlobal(QPointF(fingers)), value, QPointF(), 1);
        QApplication::sendEvent(host, &event);
        QApplication::processEvents();
    }
    // A whole gesture: begin, count events of value, end unless asked to stay.
    void gesture(Qt::NativeGestureType type, double value, int count, bool end = true) {
        // Begin and end carry the default value 0; the events between them carry the change. With
        // end false the gesture is left open, which is how a test can interrupt it.
        send(Qt::BeginNativeGesture);
        for (int i = 0; i < count; ++i)
            send(type, value);
        if (end)
            send(Qt::EndNativeGesture);
    }
    // Writes a picture of the window when the environment variable names a folder, and does
    // nothing otherwise. The folder has to exist already, since QImage::save does not create one.
    void shoot(const char* name) {
        if (const char* folder = std::getenv("VELONMAR_GESTURE_SHOTS"))
            window->grab().toImage().save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name));
    }
    // A line's path has two elements, its start at index 0 and its end at index 1. Both helpers
    // read the path anew on each call, so they give the line's present position.
    platform::Point lineStart(const VLDLine& line) const { return pointAtBezierIndex(*line.bezPath(), 0); }
    platform::Point lineEnd(const VLDLine& line) const { return pointAtBezierIndex(*line.bezPath(), 1); }

    // Members are built in this order and destroyed in reverse, so the two hook objects exist
    // before the document and outlast it.
    FakeAppHooks app;
    GestureServices services;
    platform::Ref<VLDDocument> document;
    platform::Ref<VLDDocumentWindowController> controller;
    std::unique_ptr<QMainWindow> window;
    VLDDocumentWindowWidget* content = nullptr;
    platform::qt::ViewHost* host = nullptr;
    // In the host's own coordinates; send and the mouse events derive the screen position from it
    // with mapToGlobal.
    QPoint fingers{420, 300};
};

TEST_F(GesturesWindow, APinchZoomsTheDrawingAndATurnTurnsTheSelectedLine) {
    ASSERT_NE(host, nullptr);
    VLDDocumentView& view = *controller->documentView();
    // A line across the middle of what shows, not selected: a pinch zooms the drawing about the fingers.
    const platform::Rect shown = view.onScreen().documentVisibleRect();
    const platform::Point middle{platform::midX(shown), platform::midY(shown)};
    // The line reaches a fifth of the visible width to each side of the middle, two fifths in all,
    // so it shows whole at the starting zoom.
    const platform::Ref<VLDLine> line = VLDLine::defaultLine(
        middle - platform::Point{shown.size.width / 5, 0}, middle + platform::Point{shown.size.width / 5, 0});
    document->addGraphic(line);
    QApplication::processEvents();
    const double zoom = document->zoomPercent();
    shoot("1-before-pinch.png");
    gesture(Qt::ZoomNativeGesture, 0.08, 8);
    // Eight events of 0.08 come to 0.64 when added and to a factor of about 1.85 when compounded.
    // The bound of 1.1 accepts either and still fails if the events are ignored.
    EXPECT_GT(document->zoomPercent(), zoom * 1.1);
    shoot("2-after-pinch.png");

    // Selected, the line turns about one of its points.
    view.selectGraphic(line);
    QApplication::processEvents();
    shoot("3-before-turn.png");
    const platform::Point start = lineStart(*line);
    const platform::Point end = lineEnd(*line);
    gesture(Qt::RotateNativeGesture, 3, 8);
    // A turn about one of the line's ends leaves that end where it was, so a move of either point
    // counts as a turn. Eight events of 3 degrees ask for 24 degrees in total.
    EXPECT_TRUE(lineStart(*line) != start || lineEnd(*line) != end);
    EXPECT_FALSE(view.gestures().gestureInProgress());
    EXPECT_EQ(document->undoManager()->undoActionName(), "Rotate");
    shoot("4-after-turn.png");
    document->undoManager()->undo();
    // Compared exactly, so undo has to bring back the old points themselves; turning the line back
    // by the same angle could leave a rounding error.
    EXPECT_EQ(lineStart(*line), start);
    EXPECT_EQ(lineEnd(*line), end);
}

// The switches are changed while the window is already open, so each has to be heeded at the time
// of the gesture. Zoom and rotation are first stopped by their own switches, then rotation by the
// general one.
TEST_F(GesturesWindow, EachKindSwitchedOffInTheSettingsStopsIt) {
    VLDDocumentView& view = *controller->documentView();
    app.trackpad->setZoomOnTrackpad(false);
    const double zoom = document->zoomPercent();
    gesture(Qt::ZoomNativeGesture, 0.08, 8);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), zoom);

    const platform::Ref<VLDLine> line = VLDLine::defaultLine({100, 100}, {300, 100});
    document->addGraphic(line);
    view.selectGraphic(line);
    app.trackpad->setRotateOnTrackpad(false);
    gesture(Qt::RotateNativeGesture, 3, 8);
    // A 24 degree turn about the start would carry this end about 81 units away in y, so an exact
    // match shows that no event got through.
    EXPECT_EQ(lineEnd(*line), (platform::Point{300, 100}));

    // Rotation's own switch goes back on first, so that the general switch alone can be what stops
    // the next turn.
    app.trackpad->setRotateOnTrackpad(true);
    app.trackpad->setGesturesOnTrackpad(false);
    gesture(Qt::RotateNativeGesture, 3, 8);
    EXPECT_EQ(lineEnd(*line), (platform::Point{300, 100}));
    EXPECT_EQ(lineStart(*line), (platform::Point{100, 100}));
}

TEST_F(GesturesWindow, APressDuringAGestureEndsItFirst) {
    VLDDocumentView& view = *controller->documentView();
    const double zoom = document->zoomPercent();
    // No end event is sent, so the gesture is still open when the mouse button goes down. The
    // assertion below makes sure of that; without it the later check could pass with no gesture
    // ever having started.
    gesture(Qt::ZoomNativeGesture, 0.08, 6, false);
    ASSERT_TRUE(view.gestures().gestureInProgress());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(fingers), host->mapToGlobal(QPointF(fingers)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt reports the buttons held after the event: the left one for the press, none for the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(fingers), host->mapToGlobal(QPointF(fingers)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &press);
    QApplication::sendEvent(host, &release);
    QApplication::processEvents();
    EXPECT_FALSE(view.gestures().gestureInProgress());
    // Later pinches start a gesture of their own from the zoom they find.
    const double reached = document->zoomPercent();
    // Ending the gesture by a press keeps the zoom reached so far instead of going back to where
    // the pinch began.
    EXPECT_GT(reached, zoom);
    // Negative values pinch inwards. The call sends its own begin event, so a gesture left over
    // from before would show up here as a wrong starting zoom.
    gesture(Qt::ZoomNativeGesture, -0.05, 4);
    EXPECT_LT(document->zoomPercent(), reached);
}

TEST_F(GesturesWindow, APinchAndATurnOnTwoSelectedLinesGoThroughTheTransformPanel) {
    VLDDocumentView& view = *controller->documentView();
    // The panel is one object shared by the whole process, so it gets a fresh target here instead
    // of whatever an earlier test left in it.
    VLDTransMorphPanel& panel = VLDTransMorphPanel::sharedPanelController();
    panel.setPanelTarget(VLDTransMorphMethod{});
    // With these hooks installed, gestures on the canvas reach the panel. They are taken out again
    // at the end of the test, so that later tests start without them.
    installCanvasTransMorphHooks(&panel);
    app.trackpad->setExpandOnTrackpad(true);
    app.trackpad->setRotateOnTrackpad(true);
    const platform::Ref<VLDLine> across = VLDLine::defaultLine({100, 100}, {300, 100});
    const platform::Ref<VLDLine> down = VLDLine::defaultLine({400, 100}, {400, 200});
    document->addGraphic(across);
    document->addGraphic(down);
    view.selectGraphic(across);
    // Selecting a second graphic adds to the selection, so both lines are now selected.
    view.selectGraphic(down);
    QApplication::processEvents();
    const auto length = [this](const VLDLine& line) {
        return distanceBetweenPoints(lineStart(line), lineEnd(line));
    };
    const auto middle = [this](const VLDLine& line) { return (lineStart(line) + lineEnd(line)) * 0.5; };

    const auto points = [this, &across, &down] {
        return std::vector<platform::Point>{lineStart(*across), lineEnd(*across), lineStart(*down),
                                            lineEnd(*down)};
    };
    // Compares the four end points, in the order points lists them, with an earlier snapshot. A
    // distance cannot be negative, so each check is an upper limit of 1e-9 on how far a point has
    // strayed.
    const auto expectPoints = [&points](const std::vector<platform::Point>& expected) {
        const std::vector<platform::Point> now = points();
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(distanceBetweenPoints(now[i], expected[i]), 0, 1e-9);
    };
    platform::UndoManager& undo = *document->undoManager();
    // Drops the steps recorded for adding the lines, so that the counts below cover the gestures
    // alone.
    undo.removeAllActions();
    const std::vector<platform::Point> before = points();

    shoot("5-before-pinch-on-two.png");
    gesture(Qt::ZoomNativeGesture, 0.08, 8);
    shoot("6-after-pinch-on-two.png");
    EXPECT_GT(length(*across), 200 * 1.1);
    // The lines start 200 and 100 long and must grow by the same factor: at 1.5 they would be 300
    // and 150.
    EXPECT_NEAR(length(*across) / 200, length(*down) / 100, 1e-9);
    // Each line is scaled about its own middle. About the common centre (250, 150), a factor of
    // 1.5 would move this middle from (200, 100) to (175, 75).
    EXPECT_NEAR(distanceBetweenPoints(middle(*across), {200, 100}), 0, 1e-9);
    EXPECT_NEAR(distanceBetweenPoints(middle(*down), {400, 150}), 0, 1e-9);
    const std::vector<platform::Point> pinched = points();

    gesture(Qt::RotateNativeGesture, 3, 8);
    shoot("7-after-turn-on-two.png");
    // The first line started level and the second upright, so a difference in y for one and in x
    // for the other can only come from the turn.
    EXPECT_GT(std::abs(lineStart(*across).y - lineEnd(*across).y), 1);
    EXPECT_GT(std::abs(lineStart(*down).x - lineEnd(*down).x), 1);
    EXPECT_NEAR(distanceBetweenPoints(middle(*down), {400, 150}), 0, 1e-9);
    const std::vector<platform::Point> turned = points();

    // Each gesture is one step over both lines (the pinch's scales their line widths too): one undo
    // takes both back to before that gesture, and redo brings its final state back.
    EXPECT_EQ(undo.undoCount(), 2U);
    EXPECT_EQ(undo.undoActionName(), "Transform");
    undo.undo();
    expectPoints(pinched);
    // With the turn undone, the step on top is the pinch's, and it goes by a different name from
    // the turn's.
    EXPECT_EQ(undo.undoActionName(), "Scale Attributes");
    undo.undo();
    expectPoints(before);
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    expectPoints(pinched);
    undo.redo();
    expectPoints(turned);
    installCanvasTransMorphHooks(nullptr);
    panel.setInspectingDocument(nullptr);
}

TEST_F(GesturesWindow, TheMorphWindowLocksItsFactorsAndAppliesThemToTheSelectionInOneStep) {
    using Layout = VLDTransMorphLayout;
    VLDToolPalettes palettes;
    installPanelWindows();
    VLDTransMorphPanel& panel = VLDTransMorphPanel::sharedPanelController();
    panel.setPanelTarget(VLDTransMorphMethod{});
    // The hooks are given the address of this local object, so they must be cleared before the
    // test returns; the last lines do that.
    MainWindowDocumentFake frontDocument(document);
    installMainWindowDocumentHooks(&frontDocument);
    panel.setInspectingDocument(document.get());
    ASSERT_TRUE(panel.loadWindow());
    auto* morph = dynamic_cast<VLDTransMorphPanelWindow*>(panel.window());
    ASSERT_NE(morph, nullptr);
    panel.syncPanel();
    // Reads the panel's target on each call, so the checks see the factors as they are after the
    // latest entry.
    const auto factors = [&panel] { return panel.panelTarget().scaleFactorMorphMethod(); };
    const auto expectFactors = [&factors](double x, double y, const char* step) {
        EXPECT_DOUBLE_EQ(factors().width, x) << step;
        EXPECT_DOUBLE_EQ(factors().height, y) << step;
    };
    // setText does not emit editingFinished, so the signal that pressing Return would send is
    // emitted by hand.
    const auto type = [](QLineEdit* field, const char* text) {
        field->setText(QString::fromUtf8(text));
        Q_EMIT field->editingFinished();
    };
    // Presses the middle of the lock by calling the view directly, with no Qt mouse event. Each
    // call flips the lock: open after the first, closed again after the second.
    const auto clickLock = [&panel] {
        VLDTransMorphLockView& lock = panel.transMorphLockView();
        lock.mouseDownAtPoint({platform::midX(lock.lockRect()), platform::midY(lock.lockRect())});
    };
    // Judged by where the layout has put the control, not by its visibility: a top edge at 1000 or
    // beyond counts as not shown.
    const auto shown = [morph](Layout::Control control) {
        return morph->control(control)->geometry().top() < 1000;
    };

    // Closed, the scale section shows no fields; switching scaling on opens it.
    EXPECT_FALSE(shown(Layout::kXScaleField));
    morph->checkBox(Layout::kScaleCheckbox)->click();
    EXPECT_TRUE(panel.panelTarget().scaleMorphMethod());
    EXPECT_TRUE(shown(Layout::kXScaleField));
    // Locked, the horizontal factor sets both and the vertical field is off.
    EXPECT_FALSE(morph->field(Layout::kYScaleField)->isEnabled());
    // Fields take percent and the target keeps factors, so 200 is stored as 2.
    type(morph->field(Layout::kXScaleField), "200");
    expectFactors(2, 2, "200 % locked");
    clickLock();
    EXPECT_TRUE(morph->field(Layout::kYScaleField)->isEnabled());
    type(morph->field(Layout::kYScaleField), "300");
    expectFactors(2, 3, "300 % unlocked");
    // Locking again makes the vertical factor the horizontal one.
    clickLock();
    expectFactors(2, 2, "locked again");
    // An entry within a thousandth of the kept factor keeps it.
    type(morph->field(Layout::kXScaleField), "200.05");
    expectFactors(2, 2, "200.05 %");
    morph->checkBox(Layout::kRotateCheckbox)->click();
    EXPECT_TRUE(shown(Layout::kAngleField));
    type(morph->field(Layout::kAngleField), "90");
    // Kept as the drawing's own angle, and shown again as typed.
    EXPECT_NEAR(std::abs(std::sin(panel.panelTarget().rotateDegreesMorphMethod() * std::numbers::pi / 180)),
                1, 1e-9);
    EXPECT_TRUE(morph->field(Layout::kAngleField)->text().startsWith(QStringLiteral("90")))
        << morph->field(Layout::kAngleField)->text().toStdString();

    // Apply works on the main window's drawing: without a selection it beeps and changes nothing.
    const platform::Ref<VLDLine> across = VLDLine::defaultLine({100, 100}, {300, 100});
    document->addGraphic(across);
    const double width = across->graphicStyle()->lineWidth();
    platform::UndoManager& undo = *document->undoManager();
    undo.removeAllActions();
    // The counter runs on across tests, so the checks compare against its value at this point.
    const int beeps = platform::Sound::beepCount();
    EXPECT_FALSE(morph->applyButton()->isEnabled());
    // Called directly because the button is disabled, and click() on a disabled button does
    // nothing.
    panel.applyAction();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_FALSE(undo.canUndo());

    // Selected, the line doubles about its middle, stands upright and its line doubles, in one step.
    controller->documentView()->selectGraphic(across);
    ASSERT_TRUE(morph->applyButton()->isEnabled());
    morph->applyButton()->click();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    const platform::Point start = lineStart(*across);
    const platform::Point end = lineEnd(*across);
    // The panel still holds factor 2 and the quarter turn from above. The line from (100, 100) to
    // (300, 100) grows from 200 to 400 and ends upright at x 200, reaching from y -100 to 300.
    EXPECT_NEAR(distanceBetweenPoints(start, end), 400, 1e-6);
    EXPECT_NEAR(start.x, end.x, 1e-6);
    EXPECT_NEAR(distanceBetweenPoints((start + end) * 0.5, {200, 100}), 0, 1e-6);
    EXPECT_DOUBLE_EQ(across->graphicStyle()->lineWidth(), 2 * width);
    EXPECT_EQ(undo.undoActionName(), "Scale Attributes");
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_NEAR(distanceBetweenPoints(lineStart(*across), {100, 100}), 0, 1e-6);
    EXPECT_NEAR(distanceBetweenPoints(lineEnd(*across), {300, 100}), 0, 1e-6);
    EXPECT_DOUBLE_EQ(across->graphicStyle()->lineWidth(), width);

    // A rectangle takes the scaling as it is, but a turn only as a turned rectangle: it is converted
    // first, in the same step, so that it stays a rectangle that its knobs, its SVG and its file know.
    VLDDocumentView& view = *controller->documentView();
    const platform::Ref<VLDRectangle> box = platform::make<VLDRectangle>();
    box->bezCreateWithRect(platform::makeRect(100, 200, 40, 20));
    document->addGraphic(box);
    // Without this the line would stay selected, and the next Apply would transform it too.
    view.clearSelection();
    view.selectGraphic(box);
    undo.removeAllActions();
    morph->applyButton()->click();
    ASSERT_EQ(view.selectedGraphics().size(), 1U);
    // The converted shape takes the rectangle's place in the selection, so it has to be fetched
    // from there; box still refers to the original object.
    const auto* turned = dynamic_cast<const VLDRotatedRect*>(view.selectedGraphics().front().get());
    ASSERT_NE(turned, nullptr) << view.selectedGraphics().front()->className();
    // The 40 by 20 rectangle at (100, 200) doubles to 80 by 40 about its centre (120, 210). Width
    // and height are the shape's own sides, so the quarter turn does not swap them.
    EXPECT_NEAR(turned->widthRotatedRect(), 80, 1e-6);
    EXPECT_NEAR(turned->heightRotatedRect(), 40, 1e-6);
    // This angle is in radians, unlike the panel's, which is in degrees.
    EXPECT_NEAR(std::abs(std::sin(turned->angleRotatedRect())), 1, 1e-9) << "a quarter turn";
    EXPECT_NEAR(distanceBetweenPoints(turned->centerRotatedRect(), {120, 210}), 0, 1e-6);
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    const auto& standing = document->activeLayer()->layerGraphics();
    // Compares addresses: undo must put back the same object, not an equal copy. It was added
    // after the line, so it is the last graphic of the layer.
    EXPECT_EQ(standing.back().get(), box.get()) << "the rectangle itself is back";
    EXPECT_EQ(box->hiddenBounds(), platform::makeRect(100, 200, 40, 20));

    // Detaches the local fake before it goes out of scope and clears the shared panel, so that no
    // factors or angle carry over into another test.
    installMainWindowDocumentHooks(nullptr);
    panel.setInspectingDocument(nullptr);
    panel.setPanelTarget(VLDTransMorphMethod{});
}

} // namespace
