/*
 * Hosts a dash view in a Qt widget and turns Qt drag events into questions and a final call to
 * that view, which decides whether the data is welcome.
 */
#include "panels/ui/VLDDashViewWidget.h"

#include "panels/VLDDashView.h"

#include "platform/qt/Dragging.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

// The base class holds a retained reference to the view, which keeps the plain reference dashView
// valid.
VLDDashViewWidget::VLDDashViewWidget(VLDDashView& view, QWidget* parent)
    : ViewHost(platform::Ref<platform::View>::retaining(&view), parent), dashView(view) {
    // The window's layout places this widget; the view sits at its origin.
    view.setFrameOrigin({0, 0});
    // Without this Qt delivers no drag events to the widget.
    setAcceptDrops(true);
    setMinimumSize(static_cast<int>(view.frame().size.width), static_cast<int>(view.frame().size.height));
}

bool VLDDashViewWidget::acceptsDrop(QDropEvent* event) const {
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDDashView::kDashesDragType);
    // Absent data is passed as null, and the flag tells the view whether the drag began in this
    // widget.
    return dashView.dragOperationForData(data ? &*data : nullptr, event->source() == this) ==
           platform::DragOperation::copy;
}

void VLDDashViewWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDDashViewWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDDashViewWidget::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    const std::optional<std::vector<std::uint8_t>> data =
        platform::qt::localDragData(event->mimeData(), VLDDashView::kDashesDragType);
    // The dereference relies on the view never answering copy for null data.
    dashView.concludeDragOperation(*data);
    event->acceptProposedAction();
}
