/*
 * Hosts a brush view in a Qt widget, keeps the view's frame equal to the widget's area, and turns
 * Qt drag events into questions for the view. Enter, move and drop share one test, acceptsDrop, so
 * a drop is held to the same rule as the drag before it. The graphics reach the view only through
 * dropEvent, after that test has passed.
 */
#include "panels/ui/VLDBrushBezierViewWidget.h"

#include "panels/VLDBrushBezierView.h"

#include "platform/qt/Dragging.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QResizeEvent>

VLDBrushBezierViewWidget::VLDBrushBezierViewWidget(VLDBrushBezierView& view, QWidget* parent)
    : ViewHost(platform::Ref<platform::View>::retaining(&view), parent), brushView(view) {
    view.setFrameOrigin({0, 0});
    setAcceptDrops(true);
    setMinimumSize(static_cast<int>(view.frame().size.width), static_cast<int>(view.frame().size.height));
}

void VLDBrushBezierViewWidget::resizeEvent(QResizeEvent* event) {
    ViewHost::resizeEvent(event);
    brushView.setFrame(platform::makeRect(0, 0, event->size().width(), event->size().height()));
    brushView.setNeedsDisplay(true);
}

bool VLDBrushBezierViewWidget::acceptsDrop(QDropEvent* event) const {
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDBrushBezierView::kDragType);
    // The view gets null when the drag carries no data of its type, and it also learns whether the
    // drag began in this widget.
    return brushView.dragOperationForData(data ? &*data : nullptr, event->source() == this) ==
           platform::DragOperation::copy;
}

void VLDBrushBezierViewWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDBrushBezierViewWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDBrushBezierViewWidget::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDBrushBezierView::kDragType);
    // The dereference needs the view to answer copy just when it was given data.
    brushView.concludeDragOperation(*data);
    event->acceptProposedAction();
}
