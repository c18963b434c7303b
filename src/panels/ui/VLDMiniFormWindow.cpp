/*
 * Makes, places and moves the row widgets of a compact form. makeRowWidgets fills three lists that
 * run parallel to the form's rows, and placeRows copies the frames of the panel's views onto
 * whatever placedWidgets returns. A row drag starts in the label's mouseMoveEvent and ends in
 * dropRow here when this window is the target, or in the panel's controlSetDragEndedUnaccepted
 * when no target takes it. Panel frames count y upward and Qt counts it downward, so positions are
 * flipped on the way in and out.
 */
#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDMiniFormRows.h"
#include "panels/VLDPanel.h"
#include "platform/qt/WindowPlacement.h"

#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The window is wide enough for the widest row beside the icons.
constexpr int kMiniWidth = 250;
// A press becomes a drag of its row once the pointer has moved this far.
constexpr int kRowDragDistance = 3;

// The drag's start and the drop's tests both take the type from here, so they cannot drift apart.
// The length is passed explicitly, so the constant needs no terminating zero.
QString rowMimeType() {
    return QString::fromLatin1(VLDPanel::kControlSetPasteboardType.data(),
                               static_cast<qsizetype>(VLDPanel::kControlSetPasteboardType.size()));
}

// QMimeData::data gives an empty array for a format it lacks, so a foreign drag reaches the panel
// as no data instead of as a row of zero bytes.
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
    // Kept in the label's own coordinates, for both the distance test and the drag picture's hot
    // spot.
    pressedAt = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void VLDRowLabel::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: 2 right and 1 down makes 3 and is still a press, 2
    // right and 2 down makes 4 and starts the drag.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt).manhattanLength() <= kRowDragDistance)
        return;
    VLDControlSet* row = label.representedControlSet();
    const std::optional<std::vector<std::uint8_t>> data =
        row ? VLDPanel::controlSetDragData(*row) : std::nullopt;
    // A label without a control set, or a row that yields no stored form, cannot be dragged.
    if (!data)
        return;
    auto* mime = new QMimeData;
    mime->setData(rowMimeType(), QByteArray(reinterpret_cast<const char*>(data->data()),
                                            static_cast<qsizetype>(data->size())));
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself once it is
    // over.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The picture is cut from the parent, from the label's corner to 10 short of the right edge,
    // so it takes in the control beside the label. As it begins at the label's corner, pressedAt
    // serves as the hot spot without conversion.
    drag->setPixmap(parentWidget()->grab(QRect(x(), y(), parentWidget()->width() - x() - 10, height())));
    drag->setHotSpot(pressedAt);
    // exec returns when the drag has ended, so the cursor position read below is where the button
    // was let go.
    if (drag->exec(Qt::CopyAction) == Qt::IgnoreAction) {
        // Dropped nowhere: outside the window the row goes.
        const platform::Rect end =
            platform::qt::frameFromClientGeometry(QRect(QCursor::pos(), QSize(1, 1)), 0);
        panel.controlSetDragEndedUnaccepted(*row, end.origin);
    }
}

VLDMiniFormWindow::VLDMiniFormWindow(VLDPanel& panel, int height)
    : VLDPanelWindow(panel), owner(panel), formHeight(height) {
    setAcceptDrops(true);
}

QSize VLDMiniFormWindow::sizeHint() const {
    return {kMiniWidth, formHeight};
}

// Height of the unrolled content, from which row positions are measured. A full height of 320 with
// a title bar of 20 gives 300; while the panel has no positive height, the form's own height
// stands in.
double VLDMiniFormWindow::fullContentHeight() const {
    const double full = owner.fullPanelSize().height;
    return full > 0 ? full - owner.titleBarHeight() : formHeight;
}

// Keeps a pointer to rows, which must therefore outlive the window's use of it. The lists are
// appended to and not cleared, so call this once: a second call would put their indexes out of
// step with the rows.
void VLDMiniFormWindow::makeRowWidgets(const VLDMiniFormRows& rows) {
    madeRows = &rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QWidget* widget = nullptr;
        switch (rows.rows()[i].kind) {
        case VLDMiniRow::Kind::checkbox:
        case VLDMiniRow::Kind::colorCheckbox:
            widget = new QCheckBox(this);
            break;
        case VLDMiniRow::Kind::popup:
            widget = new QComboBox(this);
            break;
        case VLDMiniRow::Kind::slider:
            widget = new QSlider(Qt::Horizontal, this);
            break;
        case VLDMiniRow::Kind::text:
            widget = new QLineEdit(this);
            break;
        case VLDMiniRow::Kind::color:
            widget = colorButton();
            break;
        case VLDMiniRow::Kind::stepper:
            widget = new QSpinBox(this);
            break;
        case VLDMiniRow::Kind::table:
            // A table's form makes its table and buttons itself.
            break;
        }
        // Pushed even when null, as for a table, so that an index in the lists stays the row's
        // index.
        rowWidgets.push_back(widget);
        rowWells.push_back(rows.colorWell(i) ? colorButton() : nullptr);
        rowLabels.push_back(new VLDRowLabel(owner, *rows.label(i), this));
    }
}

// Entries may hold a null widget or view, which placeRows skips. Before makeRowWidgets has run the
// lists are empty, so madeRows is not touched.
VLDMiniFormWindow::Placed VLDMiniFormWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < rowWidgets.size(); ++i) {
        placed.emplace_back(rowWidgets[i], madeRows->control(i));
        placed.emplace_back(rowWells[i], madeRows->colorWell(i));
        placed.emplace_back(rowLabels[i], madeRows->label(i));
    }
    return placed;
}

QWidget* VLDMiniFormWindow::rowWidget(std::int32_t tag) const {
    if (!madeRows)
        return nullptr;
    const std::size_t row = madeRows->rowWithTag(tag);
    // An index past the made widgets counts as no row; a table row is found but still gives null.
    return row < rowWidgets.size() ? rowWidgets[row] : nullptr;
}

QCheckBox* VLDMiniFormWindow::checkboxRow(std::int32_t tag) const {
    // qobject_cast turns a widget of another class, or null, into null, and the three lookups
    // below rely on the same.
    return qobject_cast<QCheckBox*>(rowWidget(tag));
}

QComboBox* VLDMiniFormWindow::popUpRow(std::int32_t tag) const {
    return qobject_cast<QComboBox*>(rowWidget(tag));
}

QLineEdit* VLDMiniFormWindow::textRow(std::int32_t tag) const {
    return qobject_cast<QLineEdit*>(rowWidget(tag));
}

QSlider* VLDMiniFormWindow::sliderRow(std::int32_t tag) const {
    return qobject_cast<QSlider*>(rowWidget(tag));
}

// In a window 300 high, content y 40 becomes 260.
double VLDMiniFormWindow::rowYOfContentY(double contentY) const {
    // The window's top stays put as it rolls up, so a row's height counts from the present bottom.
    return height() - contentY;
}

void VLDMiniFormWindow::placeRows() {
    // Measured from the full height, not the present one, so rows keep their distance from the top
    // while the window is rolled up. With a height of 300, a view at y 250 and 20 high has its
    // upper edge at 270 and lands at Qt y 30.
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
    // The panel decides and makes the move; a refusal leaves the layout alone. After a move the
    // panel must reposition its views before placeRows reads their frames.
    if (!owner.acceptedDragWithInfo(bytesOf(data), rowYOfContentY(contentY)))
        return false;
    owner.repositionControlSet();
    placeRows();
    return true;
}

void VLDMiniFormWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Entering tests just the format; whether the row may land at a given height is asked on each
    // move.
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
    // An ignored drop makes the label's exec return Qt::IgnoreAction, so a refusal here also
    // reaches controlSetDragEndedUnaccepted.
    if (dropRow(event->mimeData()->data(rowMimeType()), event->position().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}
