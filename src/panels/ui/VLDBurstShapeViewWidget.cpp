/*
 * Hosts the burst view at a fixed size and passes Qt drags on to it. Enter, move and drop each ask
 * acceptsDrop afresh, and a drop that passes hands its bytes to the view's concludeDragOperation.
 */
#include "panels/ui/VLDBurstShapeViewWidget.h"

#include "panels/VLDBurstShapeView.h"

#include "platform/qt/Dragging.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

VLDBurstShapeViewWidget::VLDBurstShapeViewWidget(VLDBurstShapeView& view, QWidget* parent)
    : ViewHost(platform::Ref<platform::View>::retaining(&view), parent), burstView(view) {
    view.setFrameOrigin({0, 0});
    setAcceptDrops(true);
    // The size is taken once from the view's frame, so there is no resize to follow afterwards.
    setFixedSize(static_cast<int>(view.frame().size.width), static_cast<int>(view.frame().size.height));
}

bool VLDBurstShapeViewWidget::acceptsDrop(QDropEvent* event) const {
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDBurstShapeView::kCopyDragType);
    // Asks whether the source permits a copy at all, not whether copy is the action now proposed.
    const bool copies = (event->possibleActions() & Qt::CopyAction) != 0;
    return burstView.dragOperationForData(data ? &*data : nullptr, event->source() == this, copies) ==
           platform::DragOperation::copy;
}

void VLDBurstShapeViewWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDBurstShapeViewWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDBurstShapeViewWidget::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDBurstShapeView::kCopyDragType);
    // The bytes are read again because acceptsDrop returns just its verdict; the dereference needs
    // the view to refuse a drag without data.
    burstView.concludeDragOperation(*data);
    event->acceptProposedAction();
}
