/*
 * Hosts a tree of views in one QWidget. Qt's input is translated and goes through deliver to the
 * view under the pointer, the pressed view or the key view; paintEvent draws the tree into a kept
 * image and copies that to the screen. Views are addressed in window coordinates, so handlers call
 * syncRootFrame before they look for a view. Painting and scrolling share three fields: buffer
 * holds the last paint, stale the areas whose pixels are out of date, and scrolled the areas moved
 * inside the buffer.
 */
#include "platform/qt/ViewHost.h"

#include "platform/AttributedString.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"
#include "platform/ScrollCopy.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "platform/WorkProgress.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/EventTranslation.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/QtEventSource.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace platform::qt {

// What follows the root view in the responder chain: notes scrolling nobody handled, so that the
// scroll area gets it, and beeps for unhandled keys.
class ViewHost::EndOfChain : public Responder {
public:
    // Reached when no view in the chain kept the event. wheelEvent clears the flag before a
    // delivery and reads it afterwards.
    void scrollWheel(const Event&) override { scrollUnhandled = true; }
    bool scrollUnhandled = false;
};

ViewHost::ViewHost(const Ref<View>& view, QWidget* parent)
    : QWidget(parent), root(view), endOfChain(make<EndOfChain>()),
      source(std::make_unique<QtEventSource>(this)) {
    // Without tracking, Qt reports moves only while a button is down, and hovering and cursor
    // changes depend on the others.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills its whole region itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Dead keys and compose sequences are the input method's work too: without it they type nothing.
    setAttribute(Qt::WA_InputMethodEnabled);
    if (root) {
        // From here the root reaches this widget through its view port, and events it leaves
        // unhandled go on to endOfChain. The destructor undoes both.
        root->setViewPort(this);
        root->setNextResponder(endOfChain.get());
        NotificationCenter::defaultCenter().addObserver(this, kViewFrameDidChangeNotification, root.get(),
                                                        [this](const Notification&) { followRootSize(); });
        followRootSize();
    }
}

ViewHost::~ViewHost() {
    // Others may hold the root longer than this widget lives, so its ways back here are cut. The
    // next responder is cleared only if it is still ours, not one set by someone else.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (root) {
        root->setViewPort(nullptr);
        if (root->nextResponder() == endOfChain.get())
            root->setNextResponder(nullptr);
    }
}

QScrollArea* ViewHost::enclosingScrollArea() const {
    // QScrollArea keeps its widget inside a viewport widget, so the area is the grandparent. The
    // last check rules out a widget that merely sits inside some scroll area's viewport.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == this ? area : nullptr;
}

Point ViewHost::originInWindow() const {
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    return {static_cast<double>(origin.x()), static_cast<double>(origin.y())};
}

// Gives the root the widget's place in the window as its origin. Hit tests and conversions to
// window coordinates go through that origin, so they would be off by the scrolled distance if it
// were out of date.
void ViewHost::syncRootFrame() {
    if (root)
        root->setFrameOriginSilently(originInWindow());
}

void ViewHost::followRootSize() {
    const Size size = root->frame().size;
    // Rounded up so that no part of the root is cut off: a width of 100.2 gives 101. A negative
    // size counts as 0.
    const QSize wanted(static_cast<int>(std::ceil(std::max(0.0, size.width))),
                       static_cast<int>(std::ceil(std::max(0.0, size.height))));
    if (wanted != this->size())
        resize(wanted);
    syncRootFrame();
}

void ViewHost::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    syncRootFrame();
    if (root) // the scroll area moved us: the visible part of the root changed
        NotificationCenter::defaultCenter().postNotificationName(kViewBoundsDidChangeNotification,
                                                                 root.get());
}

void ViewHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncRootFrame();
}

Rect ViewHost::visibleRectInWindow() const {
    // In a scroll area the viewport limits what can be seen; otherwise the whole widget counts,
    // even where it is covered.
    const QWidget* shown = this;
    if (QScrollArea* area = enclosingScrollArea())
        shown = area->viewport();
    const QPoint origin = shown->mapTo(window(), QPoint(0, 0));
    return makeRect(origin.x(), origin.y(), shown->width(), shown->height());
}

bool ViewHost::pointerIsInWindowRect(const Rect& rect) const {
    if (!isVisible())
        return false;
    // The pointer is asked for afresh, so this works outside event handling. The second test
    // leaves out a part of rect that is scrolled out of sight.
    const Point pointer = windowPointFromWidget(*this, mapFromGlobal(QCursor::pos()));
    return pointInRect(pointer, rect) && pointInRect(pointer, visibleRectInWindow());
}

void ViewHost::scrollRootTo(Point offset) {
    // The scroll bars keep the values within their range, so an offset past the end stops there.
    // Without a scroll area nothing happens.
    if (QScrollArea* area = enclosingScrollArea()) {
        area->horizontalScrollBar()->setValue(static_cast<int>(std::lround(offset.x)));
        area->verticalScrollBar()->setValue(static_cast<int>(std::lround(offset.y)));
        syncRootFrame();
    }
}

void ViewHost::setNeedsDisplayInWindowRect(const Rect& rect) {
    const Point origin = originInWindow();
    const QRectF local(rect.origin.x - origin.x, rect.origin.y - origin.y, rect.size.width, rect.size.height);
    // Rounded outwards, then widened by one: a rect from 10.4 to 15.4 covers 10 to 16 and then 9
    // to 17.
    const QRect area = local.toAlignedRect().adjusted(-1, -1, 1, 1);
    // Qt's own update region does not tell changed pixels from moved ones, so the changed ones are
    // noted here for scrollWindowRect and paintEvent.
    stale += area;
    update(area);
}

// Moves pixels already drawn instead of drawing them again. False means that nothing was moved or
// marked, so the area still has to be redrawn by other means.
bool ViewHost::scrollWindowRect(const Rect& rect, Point delta) {
    const double scale = devicePixelRatioF();
    const Point origin = originInWindow();
    const QRect area =
        QRect(static_cast<int>(std::lround(rect.origin.x - origin.x)),
              static_cast<int>(std::lround(rect.origin.y - origin.y)),
              static_cast<int>(std::lround(rect.size.width)), static_cast<int>(std::lround(rect.size.height)))
            .intersected(this->rect());
    const QPoint move(static_cast<int>(std::lround(delta.x)), static_cast<int>(std::lround(delta.y)));
    // At a scale of 1.5, a move by 1 would be 1.5 device pixels and is refused, while a move by 2
    // is 3 and works. A move as large as the area would leave nothing to reuse.
    const double pixelsX = move.x() * scale, pixelsY = move.y() * scale;
    // Only a buffer that holds the last paint, moved by whole device pixels, can be reused.
    if (area.isEmpty() || buffer.isNull() ||
        buffer.size() != QSize(static_cast<int>(std::ceil(width() * scale)),
                               static_cast<int>(std::ceil(height() * scale))) ||
        pixelsX != std::round(pixelsX) || pixelsY != std::round(pixelsY) ||
        std::abs(move.x()) >= area.width() || std::abs(move.y()) >= area.height())
        return false;
    moveImagePixels(buffer.bits(), static_cast<int>(buffer.bytesPerLine()),
                    static_cast<int>(area.x() * scale), static_cast<int>(area.y() * scale),
                    static_cast<int>(area.width() * scale), static_cast<int>(area.height() * scale),
                    static_cast<int>(pixelsX), static_cast<int>(pixelsY));
    // What was stale before the move is stale where it went; what the move uncovered is stale too.
    const QRegion valid = (QRegion(area) - stale).translated(move) & area;
    // For an area 100 high with nothing stale, moved up by 10, rows 0 to 89 are valid and rows 90
    // to 99 become stale.
    stale = (stale - area) + (QRegion(area) - valid);
    scrolled += area;
    // The moved pixels are so far only in the buffer; the update has paintEvent copy them to the
    // screen.
    update(area);
    return true;
}

void ViewHost::cursorDidChange(View*) {
    updateCursor();
}

EventSource* ViewHost::eventSource() {
    return source.get();
}

void ViewHost::makeFirstResponder(View* view) {
    // A null view, or one that refuses, leaves the key view as it was.
    if (view && view->acceptsFirstResponder() && view->becomeFirstResponder()) {
        keyView = Ref<View>::retaining(view);
        inputMethodFollowsKeyView();
    }
}

void ViewHost::updateCursor() {
    if (!root)
        return;
    syncRootFrame();
    // Asked of the system, not taken from an event, since cursorDidChange can come without the
    // mouse moving.
    const QPointF local = mapFromGlobal(QCursor::pos());
    const Point inWindow = windowPointFromWidget(*this, local);
    View* view = viewAt(inWindow);
    if (!view)
        view = root.get();
    Ref<const Cursor> cursor = view->cursorForPoint(view->convertPointFromView(inWindow, nullptr));
    setCursor(qtCursorFor(cursor.get()));
}

// Drops: the drag's data is read once, when it enters, and kept until it leaves or drops.

std::optional<DraggingInfo> ViewHost::draggingInfo(QDropEvent* event) {
    // The same mime data means the same drag, so the pasteboard is not read again on each move.
    // dragEnterEvent clears both fields, or new data at a reused address could pass for the old.
    if (event->mimeData() != draggedMime || !draggedPasteboard) {
        draggedMime = event->mimeData();
        draggedPasteboard = dragPasteboard(draggedMime);
    }
    if (!draggedPasteboard)
        return std::nullopt;
    DraggingInfo info;
    info.pasteboard = draggedPasteboard;
    info.locationInWindow = windowPointFromWidget(*this, event->position());
    info.imageLocationInWindow = info.locationInWindow;
    // A drag of ours tells where its image is: its bottom-left corner, as the drop places by it.
    if (const std::optional<DragImagePlacement> image = localDragImagePlacement(event->mimeData())) {
        // y grows downwards, so the bottom edge adds the height: pointer (100, 80), hot spot (10,
        // 5) and a height of 40 give (90, 115).
        info.imageLocationInWindow = {info.locationInWindow.x - image->hotSpot.x,
                                      info.locationInWindow.y - image->hotSpot.y + image->size.height};
        info.imageSize = image->size;
    }
    info.fromSameWindow = event->source() == this;
    info.sourceAllowsCopy = (event->possibleActions() & Qt::CopyAction) != 0;
    return info;
}

void ViewHost::answerDrag(QDropEvent* event) {
    syncRootFrame();
    const std::optional<DraggingInfo> info = draggingInfo(event);
    // Asks the view under the pointer, then its superviews; the first to answer copy takes the
    // drag, and other answers count as a refusal.
    for (View* view = info ? viewAt(info->locationInWindow) : nullptr; view; view = view->superview())
        if (view->draggingUpdated(*info) == DragOperation::copy) {
            // Set explicitly, as the action proposed by the source may be another one, such as a
            // move.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
    event->ignore();
}

void ViewHost::dragEnterEvent(QDragEnterEvent* event) {
    draggedMime = nullptr;
    draggedPasteboard = nullptr;
    // Entered even when nothing here takes it now: a later place over the view may.
    answerDrag(event);
    // Qt sends drag moves only to a widget that accepted the entry, so this overrides an ignore
    // from answerDrag.
    event->acceptProposedAction();
}

void ViewHost::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void ViewHost::dragLeaveEvent(QDragLeaveEvent*) {
    draggedMime = nullptr;
    draggedPasteboard = nullptr;
}

void ViewHost::dropEvent(QDropEvent* event) {
    syncRootFrame();
    const std::optional<DraggingInfo> info = draggingInfo(event);
    // The drag ends here whatever the views answer, so the cache is emptied first; info carries
    // the pasteboard on for the calls below.
    draggedMime = nullptr;
    draggedPasteboard = nullptr;
    // The views are asked again rather than remembered from the last move, since the answer
    // depends on where the drop is.
    for (View* view = info ? viewAt(info->locationInWindow) : nullptr; view; view = view->superview())
        if (view->draggingUpdated(*info) == DragOperation::copy) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
            view->concludeDragOperation(*info);
            return;
        }
    event->ignore();
}

View* ViewHost::viewAt(Point windowPoint) const {
    return root ? root->hitTest(windowPoint) : nullptr;
}

void ViewHost::deliver(const Event& event, View* target) {
    if (!target)
        return;
    // A handler may take its own view out of the tree, so the view is held until dispatch returns.
    Ref<View> keep = Ref<View>::retaining(target);
    // Before the dispatch, because the handler may call nextEvent, which must not see events or a
    // cancellation left by an earlier loop.
    source->beginEvent(event);
    target->dispatchEvent(event);
}

// Takes both of Qt's press events. Qt tells single from double, while countPress goes on to three
// and more.
void ViewHost::press(QMouseEvent* event) {
    syncRootFrame();
    // Counted before the translation, which puts the number into the event.
    const int clicks = source->countPress(event->position());
    setFocus(Qt::MouseFocusReason);

    auto translated = eventFromMouseEvent(*event, *this, clicks);
    if (!translated)
        return;
    View* target = viewAt(translated->locationInWindow());
    // This view gets the drags and the release that follow, wherever the pointer goes. A press
    // outside all views belongs to the root.
    mouseView = Ref<View>::retaining(target ? target : root.get());
    for (View* view = mouseView.get(); view; view = view->superview()) {
        // The search ends at the nearest view that accepts, even if it then declines to become
        // first responder; the key view then stays as it was.
        if (view->acceptsFirstResponder()) {
            if (view->becomeFirstResponder()) {
                keyView = Ref<View>::retaining(view);
                inputMethodFollowsKeyView();
            }
            break;
        }
    }
    // A secondary click opens the menu of the first view under it that offers one.
    if (translated->type() == EventType::rightMouseDown) {
        for (View* view = mouseView.get(); view; view = view->superview()) {
            if (Ref<Menu> menu = view->menuForEvent(*translated)) {
                // The menu takes the press, so the view does not get a rightMouseDown as well.
                popUpContextMenu(menu, translated->locationInWindow());
                return;
            }
        }
    }
    // A view may run a whole tracking loop inside this call; drags and releases then go to the
    // event source instead of the handlers below.
    deliver(*translated, mouseView.get());
}

void ViewHost::popUpContextMenu(const Ref<Menu>& menu, Point windowPoint) {
    const QPoint inWidget = mapFrom(window(), QPoint(static_cast<int>(std::lround(windowPoint.x)),
                                                     static_cast<int>(std::lround(windowPoint.y))));
    qt::popUpContextMenu(menu, mapToGlobal(inWidget), this);
}

void ViewHost::mousePressEvent(QMouseEvent* event) {
    press(event);
}

void ViewHost::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event);
}

void ViewHost::mouseMoveEvent(QMouseEvent* event) {
    syncRootFrame();
    auto translated = eventFromMouseEvent(*event, *this, 0);
    if (!translated)
        return;
    // A move with no button down goes to the view under the pointer; a drag goes to the view that
    // was pressed, even when the pointer has left it.
    if (translated->type() == EventType::mouseMoved) {
        updateCursor();
        View* target = viewAt(translated->locationInWindow());
        // Comes before the move itself, so a view learns that the pointer entered before it gets a
        // mouseMoved.
        hoverOver(target, *translated);
        deliver(*translated, target ? target : root.get());
    } else if (mouseView) {
        deliver(*translated, mouseView.get());
    }
}

void ViewHost::hoverOver(View* view, const Event& moved) {
    if (view == hoverView.get())
        return;
    // The old view is held and the field changed before delivering, since a handler may drop the
    // view or lead back here. The exit goes out before the entry.
    const Ref<View> left = hoverView;
    hoverView = Ref<View>::retaining(view);
    const auto crossing = [&moved](EventType type) {
        return Event::mouseEvent(type, moved.locationInWindow(), moved.modifierFlags(), moved.timestamp(), 0);
    };
    if (left)
        deliver(crossing(EventType::mouseExited), left.get());
    if (view)
        deliver(crossing(EventType::mouseEntered), view);
}

void ViewHost::leaveEvent(QEvent* event) {
    if (hoverView) {
        const Ref<View> left = std::move(hoverView);
        hoverView = nullptr;
        // A leave event carries no position, so the last known one is used.
        deliver(Event::mouseEvent(EventType::mouseExited, source->mouseLocation(), 0, 0, 0), left.get());
    }
    QWidget::leaveEvent(event);
}

void ViewHost::mouseReleaseEvent(QMouseEvent* event) {
    syncRootFrame();
    auto translated = eventFromMouseEvent(*event, *this, source->clickCount());
    // Copied before mouseView is cleared, since the pressed view still has to get this release.
    Ref<View> target = mouseView;
    // Qt leaves the released button out of buttons(). With left and right down, releasing right
    // keeps the pressed view for left; the last release lets it go.
    if (event->buttons() == Qt::NoButton)
        mouseView.reset();
    if (translated && target)
        deliver(*translated, target.get());
}

void ViewHost::wheelEvent(QWheelEvent* event) {
    syncRootFrame();
    auto translated = eventFromWheelEvent(*event, *this);
    View* target = translated ? viewAt(translated->locationInWindow()) : nullptr;
    // Cleared for each event, or one unhandled scroll would make all later ones go to the scroll
    // area too.
    endOfChain->scrollUnhandled = false;
    if (target)
        deliver(*translated, target);
    // Scrolling no view took is the scroll area's; handed over directly, since Qt passes only wheel
    // events that come from the window system on to parents.
    if (!target || endOfChain->scrollUnhandled) {
        QScrollArea* area = enclosingScrollArea();
        if (!area) {
            event->ignore();
            return;
        }
        // The position is relative to the receiving widget, so it is mapped anew for the viewport;
        // the global one stays the same.
        QWheelEvent copy(area->viewport()->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                         event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                         event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(area->viewport(), &copy);
    }
    // Accepted, so that Qt does not offer the event to the parents after it was handled or handed
    // over here.
    event->accept();
}

void ViewHost::keyPressEvent(QKeyEvent* event) {
    syncRootFrame();
    // Qt's key events carry no pointer position, so the last known one is passed along.
    if (auto translated = eventFromKeyEvent(*event, *this, source->mouseLocation()))
        deliver(*translated, keyTarget());
    // The key may have moved the caret or changed the key view, and the input method must hear of
    // either.
    inputMethodFollowsKeyView();
}

void ViewHost::inputMethodEvent(QInputMethodEvent* event) {
    syncRootFrame();
    View* target = keyTarget();
    // Inserting text can run code that removes the view, so it is held to the end of the method.
    const Ref<View> keep = Ref<View>::retaining(target);
    auto* text = dynamic_cast<TextView*>(target);
    if (!text) {
        // Only finished text reaches a view that shows no text of its own.
        if (target && !event->commitString().isEmpty())
            deliver(keyEventFromCommittedText(event->commitString(), source->mouseLocation()), target);
        event->accept();
        return;
    }
    // The composed text goes first: what is committed takes its place.
    text->discardMarkedText();
    const std::u16string committed = event->commitString().toStdU16String();
    if (event->replacementLength() > 0) {
        // The input method takes back text before or after the caret (counted from its start).
        const long long from = static_cast<long long>(text->selectedRange().location) + event->replacementStart();
        // With the selection starting at 5, a replacementStart of -2 and a length of 2, the text
        // from 3 to 5 is selected and the insertion below replaces it. A start before the text
        // gives a negative from and leaves the selection alone.
        if (from >= 0)
            text->setSelectedRange(
                makeRange(static_cast<std::size_t>(from), static_cast<std::size_t>(event->replacementLength())));
    }
    // An empty commit with a replacement length still inserts, which deletes the text to be
    // replaced.
    if (!committed.empty() || event->replacementLength() > 0)
        text->insertText(utf8FromUtf16(committed));
    // The caret goes to the end of the composed text unless the input method names a place within
    // it.
    std::size_t caret = static_cast<std::size_t>(event->preeditString().size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor && attribute.start >= 0)
            caret = static_cast<std::size_t>(attribute.start);
    text->setMarkedText(event->preeditString().toStdU16String(), caret);
    event->accept();
    inputMethodFollowsKeyView();
}

QRect ViewHost::widgetRectFromView(const Rect& rect, const View& view) const {
    const Rect inWindow = view.convertRectToView(rect, nullptr);
    const Point origin = originInWindow();
    return QRectF(inWindow.origin.x - origin.x, inWindow.origin.y - origin.y, inWindow.size.width,
                  inWindow.size.height)
        .toAlignedRect();
}

QVariant ViewHost::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Null when the key target is not a text view; the text queries then answer with an empty
    // string or position 0.
    const auto* text = dynamic_cast<const TextView*>(keyTarget());
    // The text around the caret as the input method sees it: without what it is composing.
    const Range marked = text ? text->markedRange() : Range{};
    const auto withoutMarked = [text, marked] {
        std::u16string s = text->string();
        // For "abXYc" with "XY" marked this gives "abc". The minimum keeps erase from throwing
        // when the location lies past the end.
        s.erase(std::min(marked.location, s.size()), marked.length);
        return s;
    };
    // During a composition the caret is reported where the marked text starts, to match the string
    // without it: 2 in "abc" for the example above.
    const Range selection = text ? (text->hasMarkedText() ? makeRange(marked.location, 0) : text->selectedRange())
                                 : Range{};
    switch (query) {
    case Qt::ImEnabled:
        // True without a text view as well, since inputMethodEvent passes committed text to other
        // views as a key event.
        return true;
    case Qt::ImCursorRectangle: {
        if (!text) {
            const Point mouse = source->mouseLocation();
            const Point origin = originInWindow();
            return QRect(static_cast<int>(std::lround(mouse.x - origin.x)),
                         static_cast<int>(std::lround(mouse.y - origin.y)), 1, 1);
        }
        // The input method places its window by this: at the composed text if there is some, else
        // at the end of the selection.
        const Range shown = text->hasMarkedText() ? marked : makeRange(maxRange(selection), 0);
        return widgetRectFromView(text->firstRectForCharacterRange(shown), *text);
    }
    case Qt::ImSurroundingText:
        return text ? QString::fromStdU16String(withoutMarked()) : QString();
    // The position is the selection's end and the anchor its start. Both count UTF-16 units, as
    // QString does.
    case Qt::ImCursorPosition:
        return static_cast<int>(maxRange(selection));
    case Qt::ImAnchorPosition:
        return static_cast<int>(selection.location);
    case Qt::ImCurrentSelection:
        return text ? QString::fromStdU16String(withoutMarked().substr(selection.location, selection.length))
                    : QString();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void ViewHost::inputMethodFollowsKeyView() const {
    // The input method is shared by the whole application, so a host without the focus leaves it
    // alone, here and in cancelComposition.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void ViewHost::cancelComposition() {
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void ViewHost::keyReleaseEvent(QKeyEvent* event) {
    syncRootFrame();
    if (auto translated = eventFromKeyEvent(*event, *this, source->mouseLocation()))
        deliver(*translated, keyTarget());
}

// The key view is not forgotten when it leaves the tree: until it is put back, keys go to the
// root.
View* ViewHost::keyTarget() const {
    // A key view taken out of the window no longer takes keys.
    if (keyView && root && keyView->isDescendantOf(root.get()))
        return keyView.get();
    return root.get();
}

bool ViewHost::event(QEvent* event) {
    switch (event->type()) {
    // QWidget has no mouse handler for these, so they are taken here and go to the view under the
    // pointer, or to the root.
    case QEvent::NativeGesture:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        syncRootFrame();
        if (auto translated = eventFromQtEvent(*event, *this, source->clickCount(), source->mouseLocation())) {
            View* target = viewAt(translated->locationInWindow());
            deliver(*translated, target ? target : root.get());
            // Qt sends a tablet event that nobody accepted a second time as a mouse event;
            // accepting it prevents that.
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ViewHost::paintEvent(QPaintEvent* event) {
    const double scale = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)),
                       static_cast<int>(std::ceil(height() * scale)));
    // While progress is shown, the last paint is repeated instead of asking the views to draw.
    // That needs a buffer of the present size; otherwise the views are drawn after all.
    if (WorkProgress::isShown() && buffer.size() == pixels) {
        showHeldPixels(*event, scale);
        return;
    }
    syncRootFrame();
    if (buffer.size() != pixels) {
        // A new image holds no earlier paint, so no moved pixels are left to reuse.
        buffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        scrolled = QRegion();
    }
    // Everything asked for is drawn again, but for pixels a scroll moved that are still good.
    const QRegion redraw = event->region() - (scrolled - stale);
    for (const QRect& part : redraw)
        paintViews(buffer, part, scale);
    // Only the painted part is settled; areas outside this event's region keep their marks for a
    // later paint.
    stale -= event->region();
    scrolled -= event->region();
    if (root)
        root->clearNeedsDisplay();

    QPainter painter(this);
    // Copies the pixels, alpha included, instead of blending them over what is there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : event->region()) {
        // The buffer is in device pixels and the widget is not: at a scale of 2, a part at x 10
        // and 20 wide is read from x 20, 40 wide.
        const QRectF source(part.x() * scale, part.y() * scale, part.width() * scale, part.height() * scale);
        painter.drawImage(QRectF(part), buffer, source);
    }
}

void ViewHost::showHeldPixels(const QPaintEvent& event, double scale) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : event.region()) {
        const QRectF source(part.x() * scale, part.y() * scale, part.width() * scale, part.height() * scale);
        painter.drawImage(QRectF(part), buffer, source);
    }
    // Collects what was shown from old pixels. stale and scrolled stay untouched, so the later
    // paint still knows what is due.
    held += event.region();
    // Made at the first need and then reused; as a child of the widget it is deleted with it.
    if (!heldLook) {
        heldLook = new QTimer(this);
        heldLook->setInterval(static_cast<int>(WorkProgress::kLookInterval.count()));
        connect(heldLook, &QTimer::timeout, this, [this] {
            if (WorkProgress::isShown())
                return;
            heldLook->stop();
            // Emptied in the same step, so areas held during a later progress start from nothing.
            update(std::exchange(held, QRegion()));
        });
    }
    // Starting a running timer begins its interval again, so the look comes one interval after the
    // latest held paint.
    heldLook->start();
}

void ViewHost::paintViews(QImage& image, const QRect& dirty, double scale) {
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    {
        // What no view covers shows the widget's background.
        QPainter background(&image);
        // Scaled by hand, since the image is painted in device pixels. The block ends this painter
        // before the graphics context opens on the same memory.
        background.fillRect(
            QRectF(dirty.x() * scale, dirty.y() * scale, dirty.width() * scale, dirty.height() * scale),
            palette().color(backgroundRole()));
    }
    // Cairo's ARGB32 is QImage's premultiplied ARGB32 on little-endian machines.
    Ref<GraphicsContext> context = GraphicsContext::contextForImageBuffer(
        image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()), scale);
    if (!context || !root)
        return;
    context->setTarget(DrawingTarget::screen);
    const Rect dirtyRect = makeRect(dirty.x(), dirty.y(), dirty.width(), dirty.height());
    context->clipToRect(dirtyRect);
    const Point origin = originInWindow();
    // The dirty rect goes from widget to window coordinates: with the widget at (20, 30), a part
    // at (5, 5) becomes (25, 35).
    paintView(*context, *root, offsetRect(dirtyRect, origin.x, origin.y), origin);
    // Finishes the drawing, so the pixels are in the image when paintEvent copies them.
    context->flushGraphics();
}

// Draws a view and then its subviews, recursively. dirtyInWindow is in window coordinates and
// shrinks on the way down; origin is the widget's place in the window. On entry the context must
// be in widget coordinates.
void ViewHost::paintView(GraphicsContext& context, View& view, const Rect& dirtyInWindow, Point origin) {
    if (view.isHidden())
        return;
    const Rect dirtyInView =
        intersectionRect(view.convertRectFromView(dirtyInWindow, nullptr), view.bounds());
    // A view outside the dirty part is skipped together with its whole subtree.
    if (isEmptyRect(dirtyInView))
        return;
    // Leads from the view straight to the window, not just to its superview, and then back by
    // origin to the widget.
    AffineTransform toWidget = view.transformToWindow();
    toWidget.appendTransform(AffineTransform::translation(-origin.x, -origin.y));
    context.saveGraphicsState();
    context.concatenate(toWidget);
    // Subviews are clipped by their superview as well as by their own bounds.
    context.clipToRect(view.bounds());
    {
        const View::FocusScope focus(&view);
        view.drawRect(context, dirtyInView);
    }
    // Undoes this view's transform but keeps its clip, because each subview applies its own full
    // transform from widget coordinates. A transform without an inverse, such as a scale of 0,
    // leaves the subviews undrawn.
    if (toWidget.invert()) {
        context.concatenate(toWidget);
        // Subviews draw only what shows through this view.
        const Rect shownDirty = intersectionRect(dirtyInWindow, view.convertRectToView(dirtyInView, nullptr));
        // Later subviews are drawn over earlier ones, and all of them over their superview.
        for (const Ref<View>& child : view.subviews())
            paintView(context, *child, shownDirty, origin);
    }
    // Takes back the transform and clip, so the next sibling starts as this view did.
    context.restoreGraphicsState();
}

} // namespace platform::qt
