/*
 * Joins a drawing window's model to the top-level Qt widget that shows it, in both directions.
 * Model changes arrive through the host hooks and become moves, resizes, state and toolbar
 * changes; Qt events go back as frame, main and full-screen reports. Two flags break the loops
 * this makes: applyingModel between model frame and Qt geometry, reflecting between clip view and
 * scroll bars. The constructor loads the model and hooks itself in, adoptModelFrame then fits the
 * surrounding window, and the first show starts the watch on that window. The destructor unhooks
 * what the longer-lived model objects may still hold.
 */
#include "window/ui/VLDDocumentWindowWidget.h"

#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowToolbar.h"
#include "window/ui/VLDContextStripFace.h"
#include "window/ui/VLDDocumentToolbarFace.h"
#include "window/ui/VLDGDetailsDrawerFace.h"
#include "window/ui/VLDLayersDrawerFace.h"
#include "window/ui/VLDZoomBarFace.h"

#include "platform/qt/MainWindowState.h"
#include "platform/qt/ViewHost.h"
#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cmath>

using platform::Rect;

namespace {

// Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int whole(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

// Goes through window coordinates: a rect at (30, 70) there, for a widget offset by (0, 50) in its
// window, comes out at (30, 20). Position and size are rounded separately, so the right and bottom
// edges can land one pixel off the rounded true edge.
QRect widgetRectOfViewRect(const platform::View& view, const Rect& rect, const QWidget& widget) {
    const Rect place = view.convertRectToView(rect, nullptr);
    const QPoint offset = widget.mapTo(widget.window(), QPoint(0, 0));
    return QRect(whole(place.origin.x) - offset.x(), whole(place.origin.y) - offset.y(),
                 whole(place.size.width), whole(place.size.height));
}

VLDDocumentWindowWidget::VLDDocumentWindowWidget(const platform::Ref<VLDDocumentWindowController>& controller,
                                                 const Rect& frame, QWidget* parent)
    : QWidget(parent), windowController(controller) {
    // The controller must already have its scroll view here, as the pointer is followed unchecked.
    // The scroller width comes from the Qt style so that the places kept for scrollers fit the Qt
    // bars laid over them.
    VLDScrollView& scrollView = *controller->graphicScrollView();
    scrollView.setScrollerStyle(VLDScrollerStyle::legacy);
    scrollView.setScrollerWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Has to come before the window is dereferenced on the next line.
    controller->windowDidLoad(frame);
    VLDDocumentWindow& window = *controller->window();

    host = new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&window.contentView()), this);
    host->move(0, 0);
    horizontal = new QScrollBar(Qt::Horizontal, this);
    vertical = new QScrollBar(Qt::Vertical, this);
    // valueChanged also fires when reflectScrollers sets a bar from code; scrollBarMoved tells the
    // two apart by the reflecting flag.
    connect(horizontal, &QScrollBar::valueChanged, this, [this](int value) { scrollBarMoved(true, value); });
    connect(vertical, &QScrollBar::valueChanged, this, [this](int value) { scrollBarMoved(false, value); });
    // A window that stays main while a palette has the keyboard hears of no activation change of its own
    // when another drawing window then becomes active: it looks again once the keyboard has moved.
    connect(
        qApp, &QGuiApplication::focusWindowChanged, this, [this] { reportMainState(); },
        Qt::QueuedConnection);
    layersFace = new VLDLayersDrawerFace(*controller, this);
    detailsFace = new VLDGDetailsDrawerFace(*controller, this);
    zoomFace = new VLDZoomBarFace(*controller, this);
    scrollView.setReflectHandler([this] { reflectScrollers(); });

    window.setHost(this);
    resize(whole(window.frame().size.width), whole(window.frame().size.height));
    setMinimumSizeFromModel(window.minSize());
    controller->setViews();
    reflectScrollers();
}

// The controller is reference counted and can outlive this widget, while its scroll view, window
// and toolbar hold plain pointers back to it. Each is cleared here, with null checks because the
// model may already have let go of its parts.
VLDDocumentWindowWidget::~VLDDocumentWindowWidget() {
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    if (VLDScrollView* scrollView = windowController->graphicScrollView())
        scrollView->setReflectHandler(nullptr);
    if (VLDDocumentWindow* window = windowController->window()) {
        window->setHost(nullptr);
        if (VLDWindowToolbar* toolbar = window->toolbar())
            toolbar->setHost(nullptr);
    }
}

void VLDDocumentWindowWidget::frameChanged(const Rect& frame) {
    setFrameFromModel(frame);
}

void VLDDocumentWindowWidget::minSizeChanged(platform::Size size) {
    setMinimumSizeFromModel(size);
}

// The resulting state change comes back through eventFilter, the same path as a change made by the
// user.
void VLDDocumentWindowWidget::fullScreenChanged(bool fullScreen) {
    if (fullScreen)
        window()->showFullScreen();
    else
        window()->showNormal();
}

void VLDDocumentWindowWidget::display() {
    host->update();
}

Rect VLDDocumentWindowWidget::frameOnScreen() const {
    return platform::qt::frameFromClientGeometry(QRect(mapToGlobal(QPoint(0, 0)), size()), 0);
}

// Does nothing outside a QMainWindow or without a model toolbar, and a set toolbarFace makes a
// second call harmless. toolbarChanged follows the toolbar pointers unchecked, so all of them are
// filled in before the toolbar gets its host.
void VLDDocumentWindowWidget::installToolbar() {
    auto* main = qobject_cast<QMainWindow*>(window());
    VLDDocumentWindow* model = windowController->window();
    VLDWindowToolbar* toolbar = model ? model->toolbar() : nullptr;
    if (!main || !toolbar || toolbarFace)
        return;
    toolbarFace = main->addToolBar(QString::fromStdString(toolbar->identifier()));
    toolbarFace->setObjectName(QString::fromStdString(toolbar->identifier()));
    toolbarFace->setMovable(false);
    // Keeps the toolbar out of the main window's context menu, where it could be hidden without
    // the model knowing.
    toolbarFace->toggleViewAction()->setVisible(false);
    auto* face = new VLDDocumentToolbarFace(toolbarFace, *toolbar, windowController->toolbarDelegate());
    // The context strip follows the selection in a row of its own below the toolbar, and shows and hides
    // with it.
    main->addToolBarBreak();
    contextStrip = main->addToolBar(QStringLiteral("ContextStrip"));
    contextStrip->setMovable(false);
    contextStrip->toggleViewAction()->setVisible(false);
    stripFace = new VLDContextStripFace(contextStrip, *windowController);
    shownToolbar = toolbar;
    toolbarItemsFace = face;
    toolbar->setHost(this);
    toolbarChanged();
}

void VLDDocumentWindowWidget::toolbarChanged() {
    switch (shownToolbar->displayMode()) {
    case VLDWindowToolbar::DisplayMode::iconAndLabel:
        toolbarFace->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case VLDWindowToolbar::DisplayMode::iconOnly:
        toolbarFace->setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    case VLDWindowToolbar::DisplayMode::labelOnly:
        toolbarFace->setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    }
    // A toolbar without items takes no room above the content.
    toolbarFace->setVisible(shownToolbar->isVisible() && !shownToolbar->itemIdentifiers().empty());
    // Tests visibility alone, so the strip can show while an empty toolbar is hidden.
    contextStrip->setVisible(shownToolbar->isVisible());
    toolbarItemsFace->sync();
}

void VLDDocumentWindowWidget::runCustomizationPalette() {
    toolbarItemsFace->runCustomizationPalette();
}

// The toolbar goes in first because it takes height from the content. The minimum size comes last
// because it measures the chrome, which is right only once the layout has settled at the new size.
void VLDDocumentWindowWidget::adoptModelFrame() {
    installToolbar();
    QWidget* top = window();
    // The window's own layout first gives the content its share, so the chrome around it is known.
    if (top != this && top->layout())
        top->layout()->activate();
    if (VLDDocumentWindow* model = windowController->window()) {
        setFrameFromModel(model->frame());
        if (top != this && top->layout())
            top->layout()->activate();
        setMinimumSizeFromModel(model->minSize());
    }
}

// While applyingModel is set, the move and resize events caused here make reportFrame return at
// once, so half-applied frames do not reach the model.
void VLDDocumentWindowWidget::setFrameFromModel(const Rect& frame) {
    if (applyingModel)
        return;
    applyingModel = true;
    // The top-level window moves and grows by as much as its content must.
    QWidget* top = window();
    const Rect current = frameOnScreen();
    const int dx = whole(frame.origin.x - current.origin.x);
    // Model y grows upward and Qt y downward, so the top edges are compared, current minus wanted.
    // Growing from height 600 to 650 on the same bottom raises the top from 850 to 900: dy is -50,
    // the window moves up 50, and dh of 50 leaves the bottom in place.
    const int dy = whole(platform::maxY(current) - platform::maxY(frame));
    const int dw = whole(frame.size.width - current.size.width);
    const int dh = whole(frame.size.height - current.size.height);
    if (top != this || dx != 0 || dy != 0)
        top->move(top->pos() + QPoint(dx, dy));
    top->resize(top->size() + QSize(dw, dh));
    // Frames place the content; the window's menu bar and toolbar sit above it, and a frame stored on
    // another screen or layout may lie partly off this one: the whole window is kept within reach.
    platform::qt::keepWindowOnScreen(*top);
    // Cleared before the check below, since reportFrame would otherwise return without telling the
    // model. A hidden window is not reported here; showEvent does that.
    applyingModel = false;
    // Where the screen did not take the frame asked for, the model learns where the window went, so
    // that it is the frame stored with the drawing.
    if (isVisible() && frameOnScreen() != frame)
        reportFrame();
}

// The model's minimum is for the content, so the chrome is added: a 1000 by 780 window around 1000
// by 700 content turns a minimum of 400 by 300 into 400 by 380.
void VLDDocumentWindowWidget::setMinimumSizeFromModel(platform::Size size) {
    QWidget* top = window();
    const QSize chrome = top->size() - this->size();
    top->setMinimumSize(QSize(whole(size.width), whole(size.height)) + chrome);
}

void VLDDocumentWindowWidget::reportFrame() {
    if (applyingModel || !windowController->window())
        return;
    // A frame change that the model sends back during this call is ignored by setFrameFromModel
    // instead of moving the window again.
    applyingModel = true;
    windowController->window()->hostDidChangeFrame(frameOnScreen());
    applyingModel = false;
    reflectScrollers();
}

void VLDDocumentWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reportFrame();
}

void VLDDocumentWindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    reportFrame();
}

void VLDDocumentWindowWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* top = window();
    // The widget may have been put into another top-level window since the last show, so the
    // filter moves along with it.
    if (watchedWindow != top) {
        if (watchedWindow)
            watchedWindow->removeEventFilter(this);
        watchedWindow = top;
        top->installEventFilter(this);
    }
    reportFrame();
}

bool VLDDocumentWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    VLDDocumentWindow* model = windowController->window();
    if (watched == watchedWindow && model) {
        if (event->type() == QEvent::ActivationChange)
            reportMainState();
        else if (event->type() == QEvent::WindowStateChange)
            model->hostDidChangeFullScreen(watchedWindow->isFullScreen());
    }
    return QWidget::eventFilter(watched, event);
}

// The model's present main state is passed in, as the answer depends on it when the window is not
// active. Before the first show there is no watched window and nothing is reported.
void VLDDocumentWindowWidget::reportMainState() {
    VLDDocumentWindow* model = windowController->window();
    if (watchedWindow && model)
        model->hostDidChangeMain(platform::qt::holdsMainState(*watchedWindow, model->isMainWindow()));
}

void VLDDocumentWindowWidget::reflectScrollers() {
    VLDScrollView* scrollView = windowController->graphicScrollView();
    if (!scrollView || reflecting)
        return;
    // Setting a range or value can emit valueChanged. With a bar at 500 and a new maximum of 300,
    // setRange clamps to 300 and signals, which would scroll the clip view if scrollBarMoved did
    // not see this flag.
    reflecting = true;
    for (const bool isHorizontal : {true, false}) {
        QScrollBar* bar = isHorizontal ? horizontal : vertical;
        const QRect place = widgetRectOfViewRect(*scrollView,
                                                 isHorizontal ? scrollView->horizontalScrollerFrame()
                                                              : scrollView->verticalScrollerFrame(),
                                                 *this);
        bar->setGeometry(place);
        const VLDScrollerRange range = scrollView->scrollerRange(isHorizontal);
        // The range goes before the value because Qt clamps a value to the range in force: moving
        // to 600 under an old maximum of 300 would stop at 300.
        bar->setRange(whole(range.minimum), whole(range.maximum));
        bar->setPageStep(std::max(1, whole(range.page)));
        // A twentieth of a page, at least 1: a page of 400 steps by 20, while a page of 8 would
        // round to 0 and leave the arrows dead.
        bar->setSingleStep(std::max(1, whole(range.page / 20)));
        bar->setValue(whole(range.value));
        bar->setVisible(scrollView->superview() != nullptr && place.width() > 0 && place.height() > 0);
        bar->raise();
    }
    // The drawer and the bar sit where the layout put their views.
    layersFace->place();
    detailsFace->place();
    zoomFace->place();
    reflecting = false;
}

void VLDDocumentWindowWidget::scrollBarMoved(bool isHorizontal, int value) {
    VLDScrollView* scrollView = windowController->graphicScrollView();
    if (!scrollView || reflecting)
        return;
    VLDClipView& clip = scrollView->contentView();
    // Starts from the present origin so that the other axis keeps its place: from (120, 80), a
    // vertical move to 200 asks for (120, 200).
    platform::Point origin = clip.bounds().origin;
    (isHorizontal ? origin.x : origin.y) = value;
    clip.scrollToPoint(origin);
    host->update();
}
