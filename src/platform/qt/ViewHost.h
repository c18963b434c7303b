#pragma once

#include "platform/DraggingSession.h"
#include "platform/Object.h"
#include "platform/Pasteboard.h"
#include "platform/ViewPort.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <optional>

#include <memory>

class QMimeData;
class QTimer;
class QScrollArea;

namespace platform {
class Event;
class GraphicsContext;
class Responder;
class View;
} // namespace platform

namespace platform::qt {

class QtEventSource;

// A Qt widget showing a platform view and its subviews: it paints them through a graphics context over
// its own image, turns Qt input into our events for them, shows their cursors and, placed in a
// QScrollArea, scrolls for them. The widget takes the root view's frame size.
class ViewHost : public QWidget, public ViewPort {
public:
    explicit ViewHost(const Ref<View>& view, QWidget* parent = nullptr);
    ~ViewHost() override;

    View* view() const { return root.get(); }
    QtEventSource& trackingEventSource() { return *source; }
    // The scroll area showing this host, if it sits in one.
    QScrollArea* enclosingScrollArea() const;

    // Paints the views over dirty (widget coordinates) into image, whose pixels are the widget's at the
    // given device pixel ratio.
    void paintViews(QImage& image, const QRect& dirty, double scale);

    Rect visibleRectInWindow() const override;
    void scrollRootTo(Point offset) override;
    void setNeedsDisplayInWindowRect(const Rect& rect) override;
    bool scrollWindowRect(const Rect& rect, Point delta) override;
    void cursorDidChange(View* view) override;
    EventSource* eventSource() override;
    void makeFirstResponder(View* view) override;
    View* firstResponder() const override { return keyTarget(); }
    void popUpContextMenu(const Ref<Menu>& menu, Point windowPoint) override;
    void cancelComposition() override;
    // Dead keys, compose sequences and input methods: their text goes to the key view, composed text
    // shown in a text view while it is composed, and finished text typed into it or, for other views, sent
    // as a key press.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool pointerIsInWindowRect(const Rect& rect) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift-Tab are keys for the views (a tab typed into text), not a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class EndOfChain;
    // The drag over the host, read once when it enters; null while none is.
    std::optional<DraggingInfo> draggingInfo(QDropEvent* event);
    void answerDrag(QDropEvent* event);
    const QMimeData* draggedMime = nullptr;
    Ref<Pasteboard> draggedPasteboard;

    static void paintView(GraphicsContext& context, View& view, const Rect& dirtyInWindow, Point origin);
    void press(QMouseEvent* event);
    void deliver(const Event& event, View* target);
    View* viewAt(Point windowPoint) const;
    View* keyTarget() const;
    // The key view changed or moved its caret: the input method asks again where to show its choices.
    void inputMethodFollowsKeyView() const;
    // A rect of a view in widget coordinates.
    QRect widgetRectFromView(const Rect& rect, const View& view) const;
    void syncRootFrame();
    // While long work runs the views are not asked to draw: the picture last painted stands, and what was
    // asked for is drawn once the work is over.
    void showHeldPixels(const QPaintEvent& event, double scale);
    void followRootSize();
    void updateCursor();
    Point originInWindow() const;

    Ref<View> root;
    Ref<View> mouseView;
    // The view the pointer is over while no button is down: it hears entered and exited as that changes.
    Ref<View> hoverView;
    void hoverOver(View* view, const Event& moved);
    // The view keys go to: the last view pressed that accepts being the first responder; the root view
    // until one is pressed.
    Ref<View> keyView;
    Ref<EndOfChain> endOfChain;
    std::unique_ptr<QtEventSource> source;
    // The picture last painted, kept so that a scroll moves its pixels instead of drawing them again.
    QImage buffer;
    // In widget coordinates: where the views asked to be drawn again since the last paint, and where a
    // scroll moved pixels since then, which a paint only blits except where they are stale.
    QRegion stale;
    QRegion scrolled;
    QRegion held;
    QTimer* heldLook = nullptr;
};

} // namespace platform::qt
