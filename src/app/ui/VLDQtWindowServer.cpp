/*
 * Keeps its own front-to-back list of the application's windows, since Qt doesn't report their
 * stacking, and presents each as a numbered object. An application-wide event filter moves a
 * window to the head of the list when it is shown or activated; orderFront and orderBelow change
 * the list and then raise widgets to match it. The numbered objects are made on first request and
 * kept by widget. List and objects hold guarded pointers, which turn null when a widget is
 * destroyed, so entries are checked before use.
 */
#include "app/ui/VLDQtWindowServer.h"

#include "library/ui/VLDLibPaletteWindow.h"
#include "tools/VLDPaletteWindow.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/Sound.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>

#include <algorithm>

using Kind = VLDOrderedWindow::Kind;

namespace {

// Whether the window is, or holds, a widget of that class (classes without their own meta-object
// included).
template <typename Widget> bool holds(QWidget* window) {
    if (dynamic_cast<Widget*>(window))
        return true;
    // The search goes through all levels of descendants, not just direct children.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(),
                       [](QWidget* child) { return dynamic_cast<Widget*>(child) != nullptr; });
}

} // namespace

// May outlive its widget; it then reports kind other, not visible and an empty frame, but keeps
// its number.
class VLDQtWindowServer::Window : public VLDOrderedWindow {
public:
    Window(QWidget* widget, std::int64_t number) : widget(widget), number(number) {}
    Kind kind() const override {
        if (!widget)
            return Kind::other;
        // The window's own class is tested before its contents, so a palette or library window
        // keeps that kind whatever widgets it holds.
        if (dynamic_cast<VLDPaletteWindow*>(widget.data()))
            return Kind::palette;
        if (dynamic_cast<VLDLibPaletteWindow*>(widget.data()))
            return Kind::library;
        if (holds<QColorDialog>(widget))
            return Kind::colorPanel;
        if (holds<QFontDialog>(widget))
            return Kind::fontPanel;
        if (holds<VLDDocumentWindowWidget>(widget))
            return Kind::drawing;
        return Kind::other;
    }
    std::int64_t windowNumber() const override { return number; }
    bool isVisible() const override { return widget && widget->isVisible(); }
    platform::Rect frame() const override {
        if (!widget)
            return {};
        // Includes the title bar and borders the window system adds, unlike geometry().
        const QRect frame = widget->frameGeometry();
        return platform::makeRect(frame.x(), frame.y(), frame.width(), frame.height());
    }

    QPointer<QWidget> widget;
    std::int64_t number;
};

VLDQtWindowServer::VLDQtWindowServer() {
    // qApp is null when no application object exists, both here and in the destructor.
    if (qApp)
        qApp->installEventFilter(this);
}

VLDQtWindowServer::~VLDQtWindowServer() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool VLDQtWindowServer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::WindowActivate)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
            moveToFront(widget);
    // False lets the event go on to its receiver; the filter only watches.
    return false;
}

void VLDQtWindowServer::moveToFront(QWidget* widget) {
    // Drops the widget's old entry along with those of destroyed widgets, so a window is listed
    // once.
    std::erase_if(frontToBack, [widget](const QPointer<QWidget>& held) { return !held || held == widget; });
    frontToBack.insert(frontToBack.begin(), widget);
}

VLDOrderedWindow* VLDQtWindowServer::orderedWindowFor(QWidget* widget) const {
    if (!widget)
        return nullptr;
    widget = widget->window();
    auto found = windows.find(widget);
    // An entry whose pointer is null belonged to a destroyed widget whose address a new one now
    // has. It gets a fresh object and number, and the old object is destroyed.
    if (found == windows.end() || !found->second->widget)
        found = windows.insert_or_assign(widget, std::make_unique<Window>(widget, nextNumber++)).first;
    return found->second.get();
}

QWidget* VLDQtWindowServer::widgetOf(const VLDOrderedWindow& window) const {
    // The cast holds only for objects made by orderedWindowFor.
    return static_cast<const Window&>(window).widget;
}

std::vector<VLDOrderedWindow*> VLDQtWindowServer::applicationWindows() const {
    std::vector<VLDOrderedWindow*> all;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && !widget->inherits("QMenu"))
            all.push_back(orderedWindowFor(widget));
    // Qt gives top-level widgets in no set order; sorting by number makes the result stable
    // between calls.
    std::sort(all.begin(), all.end(),
              [](VLDOrderedWindow* a, VLDOrderedWindow* b) { return a->windowNumber() < b->windowNumber(); });
    return all;
}

std::vector<std::int64_t> VLDQtWindowServer::windowNumbersFrontToBack() const {
    std::vector<std::int64_t> numbers;
    for (const QPointer<QWidget>& widget : frontToBack)
        if (widget)
            numbers.push_back(orderedWindowFor(widget)->windowNumber());
    // Windows never shown or raised since the server began lie behind the others.
    for (VLDOrderedWindow* window : applicationWindows())
        if (std::find(numbers.begin(), numbers.end(), window->windowNumber()) == numbers.end())
            numbers.push_back(window->windowNumber());
    // If 3 and then 1 lead the list and window 2 was never raised, the result is 3, 1, 2.
    return numbers;
}

void VLDQtWindowServer::orderFront(VLDOrderedWindow& window) {
    if (QWidget* widget = widgetOf(window)) {
        moveToFront(widget);
        widget->raise();
    }
}

void VLDQtWindowServer::orderBelow(VLDOrderedWindow& window, VLDOrderedWindow& above) {
    QWidget* widget = widgetOf(window);
    QWidget* over = widgetOf(above);
    if (!widget || !over)
        return;
    // Removal comes before the search because it shifts positions. Putting A below B in A, B, C
    // leaves B, C, finds B at 0 and inserts at 1, giving B, A, C. If the other window isn't
    // listed, this one goes last.
    std::erase_if(frontToBack, [widget](const QPointer<QWidget>& held) { return !held || held == widget; });
    auto at = std::find(frontToBack.begin(), frontToBack.end(), QPointer<QWidget>(over));
    const std::size_t index = at == frontToBack.end() ? frontToBack.size() : static_cast<std::size_t>(at - frontToBack.begin()) + 1;
    frontToBack.insert(frontToBack.begin() + static_cast<std::ptrdiff_t>(index), widget);
    restackFrom(index);
}

// index must be a valid position. For index 1 it raises entry 1, then entry 0; entries further
// back aren't touched.
void VLDQtWindowServer::restackFrom(std::size_t index) {
    // Qt raises a window above all others only: raising the window and every one in front of it, back
    // first, puts it directly behind the one before.
    for (std::size_t i = index + 1; i-- > 0;)
        if (QWidget* widget = frontToBack[i])
            widget->raise();
}

void VLDQtWindowServer::updateWindows() {
    // Handles pending paints and other events now, while keys and clicks stay queued. Handlers run
    // inside this call and may change the window list.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void VLDQtWindowServer::beep() {
    platform::Sound::beep();
}
