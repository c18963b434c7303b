/*
 * Hosts a VLDArrowShapeView in a Qt widget and translates Qt's menu and drag events into calls on
 * it. While a drag hovers, acceptsDrop asks the view whether it would copy the path; on release
 * dropEvent reads the data again and hands it over.
 */
#include "panels/ui/VLDArrowShapeEditorWidget.h"

#include "panels/VLDArrowShapeView.h"

#include "platform/Menu.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/MenuBar.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

VLDArrowShapeEditorWidget::VLDArrowShapeEditorWidget(VLDArrowShapeView& view, QWidget* parent)
    : ViewHost(platform::Ref<platform::View>::retaining(&view), parent), shapeView(view) {
    setAcceptDrops(true);
    setMinimumSize(static_cast<int>(view.frame().size.width), static_cast<int>(view.frame().size.height));
}

void VLDArrowShapeEditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    platform::qt::popUpContextMenu(shapeView.menuForEvent(), event->globalPos(), this);
}

// Missing path data is passed as null, and the second argument says whether the drag began in this
// widget. The view decides, and an answer other than copy counts as no.
bool VLDArrowShapeEditorWidget::acceptsDrop(QDropEvent* event) const {
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDArrowShapeView::kBezierPathDragType);
    return shapeView.dragOperationForData(data ? &*data : nullptr, event->source() == this) ==
           platform::DragOperation::copy;
}

void VLDArrowShapeEditorWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDArrowShapeEditorWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDArrowShapeEditorWidget::dropEvent(QDropEvent* event) {
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDArrowShapeView::kBezierPathDragType);
    // Tested again because *data needs a value, and a drag from this widget is refused at the drop
    // too.
    if (!data || event->source() == this) {
        event->ignore();
        return;
    }
    shapeView.concludeDragOperation(*data);
    event->acceptProposedAction();
}
