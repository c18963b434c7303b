#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"
#include "platform/qt/WindowPlacement.h"

#include "platform/View.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The window is wide enough for the widest row beside the icons, and high enough for every row.
constexpr int kMiniWidth = 250;
constexpr int kMiniHeight = 300;
// A press becomes a drag of its row once the pointer has moved this far.
constexpr int kRowDragDistance = 3;

QString rowMimeType() {
    return QString::fromLatin1(VLDPanel::kControlSetPasteboardType.data(),
                               static_cast<qsizetype>(VLDPanel::kControlSetPasteboardType.size()));
}

std::optional<std::vector<std::uint8_t>> bytesOf(const QByteArray& data) {
    if (data.isEmpty())
        return std::nullopt;
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

} // namespace

VLDRowLabel::VLDRowLabel(VLDPanel& owner, VLDLabelControlSet& row, QWidget* parent)
    : QLabel(QString::fromStdString(row.stringValue()), parent), panel(owner), label(row) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCursor(Qt::OpenHandCursor);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
}

void VLDRowLabel::mousePressEvent(QMouseEvent* event) {
    pressedAt = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void VLDRowLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt).manhattanLength() <= kRowDragDistance)
        return;
    VLDControlSet* row = label.representedControlSet();
    const std::optional<std::vector<std::uint8_t>> data =
        row ? VLDPanel::controlSetDragData(*row) : std::nullopt;
    if (!data)
        return;
    auto* mime = new QMimeData;
    mime->setData(rowMimeType(), QByteArray(reinterpret_cast<const char*>(data->data()),
                                            static_cast<qsizetype>(data->size())));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(parentWidget()->grab(QRect(x(), y(), parentWidget()->width() - x() - 10, height())));
    drag->setHotSpot(pressedAt);
    if (drag->exec(Qt::CopyAction) == Qt::IgnoreAction) {
        // Dropped nowhere: outside the window the row goes.
        const platform::Rect end =
            platform::qt::frameFromClientGeometry(QRect(QCursor::pos(), QSize(1, 1)), 0);
        panel.controlSetDragEndedUnaccepted(*row, end.origin);
    }
}

VLDMiniFormWindow::VLDMiniFormWindow(VLDPanel& panel) : VLDPanelWindow(panel), owner(panel) {
    setAcceptDrops(true);
}

QSize VLDMiniFormWindow::sizeHint() const {
    return {kMiniWidth, kMiniHeight};
}

double VLDMiniFormWindow::fullContentHeight() const {
    const double full = owner.fullPanelSize().height;
    return full > 0 ? full - owner.titleBarHeight() : kMiniHeight;
}

double VLDMiniFormWindow::rowYOfContentY(double contentY) const {
    // The window's top stays put as it rolls up, so a row's height counts from the present bottom.
    return height() - contentY;
}

void VLDMiniFormWindow::placeRows() {
    const double top = fullContentHeight();
    for (const auto& [widget, view] : placedWidgets()) {
        if (!widget || !view)
            continue;
        const platform::Rect frame = view->frame();
        widget->setGeometry(static_cast<int>(std::lround(frame.origin.x)),
                            static_cast<int>(std::lround(top - platform::maxY(frame))),
                            static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    }
}

void VLDMiniFormWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPanelWindow::setFrame(frame, display);
    placeRows();
}

bool VLDMiniFormWindow::dropRow(const QByteArray& data, double contentY) {
    if (!owner.acceptedDragWithInfo(bytesOf(data), rowYOfContentY(contentY)))
        return false;
    owner.repositionControlSet();
    placeRows();
    return true;
}

void VLDMiniFormWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(rowMimeType()))
        event->acceptProposedAction();
}

void VLDMiniFormWindow::dragMoveEvent(QDragMoveEvent* event) {
    const bool takes = owner.acceptDragWithInfo(bytesOf(event->mimeData()->data(rowMimeType())),
                                                rowYOfContentY(event->position().y()));
    if (takes)
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDMiniFormWindow::dropEvent(QDropEvent* event) {
    if (dropRow(event->mimeData()->data(rowMimeType()), event->position().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}
