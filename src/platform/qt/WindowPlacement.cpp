#include "platform/qt/WindowPlacement.h"

#include "platform/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <vector>

namespace platform::qt {

namespace {

Rect rectFromQt(const QRect& rect) {
    return makeRect(rect.x(), rect.y(), rect.width(), rect.height());
}

int whole(double value) {
    return static_cast<int>(std::lround(value));
}

double primaryScreenBottom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().y() + screen->geometry().height() : 0;
}

// Places a tool window that opens without a place of its own: centred over the window it serves, its
// top no higher than that window's menu bar's bottom, so that it hides none of the menus.
void placeOverActiveWindow(QWidget& window) {
    QWidget* over = window.parentWidget() ? window.parentWidget()->window() : QApplication::activeWindow();
    if (!over || over == &window || !over->isVisible())
        return;
    const QRect size = window.frameGeometry();
    const QRect base = over->frameGeometry();
    int top = base.center().y() - size.height() / 2;
    if (auto* main = qobject_cast<QMainWindow*>(over);
        main && main->menuWidget() && main->menuWidget()->isVisible())
        top = std::max(top, main->menuWidget()->mapToGlobal(QPoint(0, main->menuWidget()->height())).y());
    window.move(base.center().x() - size.width() / 2, top);
}

// Set on a tool window from its showing until the window system has put its frame round it.
constexpr const char* kAwaitingFrameProperty = "velonmarAwaitingFrame";

class WindowPlacementFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Move)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() != Qt::Tool)
            return false;
        if (event->type() == QEvent::Move) {
            // The window system frames a window after it shows, and may push the client down by its
            // title bar: the first move that brings the frame is checked again.
            if (widget->property(kAwaitingFrameProperty).toBool() &&
                widget->frameGeometry() != widget->geometry()) {
                widget->setProperty(kAwaitingFrameProperty, false);
                keepWindowOnScreen(*widget);
            }
            return false;
        }
        if (!widget->testAttribute(Qt::WA_Moved))
            placeOverActiveWindow(*widget);
        widget->setProperty(kAwaitingFrameProperty, widget->frameGeometry() == widget->geometry());
        keepWindowOnScreen(*widget);
        return false;
    }
};

} // namespace

void keepWindowOnScreen(QWidget& window) {
    const QRect outer = window.frameGeometry();
    std::vector<Rect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.push_back(rectFromQt(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.push_back(rectFromQt(screen->availableGeometry()));
    const std::optional<Rect> area = areaHoldingMostOf(rectFromQt(outer), areas);
    if (!area)
        return;
    const Rect fitted = frameFittedInside(rectFromQt(outer), *area);
    // The window system's frame around the client area keeps its thickness.
    const QSize chrome = outer.size() - window.geometry().size();
    const QSize client(whole(fitted.size.width) - chrome.width(),
                       whole(fitted.size.height) - chrome.height());
    if (client != window.size())
        window.resize(client);
    const QPoint place(whole(fitted.origin.x), whole(fitted.origin.y));
    if (place != outer.topLeft())
        window.move(place);
}

Rect frameFromClientGeometry(const QRect& client, double titleBarHeight) {
    return makeRect(client.x(), primaryScreenBottom() - (client.y() + client.height()), client.width(),
                    client.height() + titleBarHeight);
}

QRect clientGeometryFromFrame(const Rect& frame, double titleBarHeight) {
    const int height = whole(frame.size.height - titleBarHeight);
    return QRect(whole(frame.origin.x), whole(primaryScreenBottom() - frame.origin.y) - height,
                 whole(frame.size.width), height);
}

void installWindowPlacement() {
    // One filter for the application object, which owns it.
    static QPointer<WindowPlacementFilter> filter;
    if (filter || !qApp)
        return;
    filter = new WindowPlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform::qt
