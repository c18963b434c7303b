#include "panels/ui/VLDStyleMiniPanelWindow.h"

#include "panels/ui/VLDStylePanelWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "panels/VLDControlSet.h"
#include "platform/qt/WindowPlacement.h"

#include "platform/Color.h"
#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using Mini = VLDStyleMiniPanel;

// The window is wide enough for the widest row beside the icons, and high enough for every row.
constexpr int kMiniWidth = 250;
constexpr int kMiniHeight = 300;
// A press becomes a drag of its row once the pointer has moved this far.
constexpr int kRowDragDistance = 3;
const QString kRowMimeType =
    QString::fromLatin1(VLDPanel::kControlSetPasteboardType.data(),
                        static_cast<qsizetype>(VLDPanel::kControlSetPasteboardType.size()));

std::optional<std::vector<std::uint8_t>> bytesOf(const QByteArray& data) {
    if (data.isEmpty())
        return std::nullopt;
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// A row's label: dragging it carries the row's stored form.
class RowLabel : public QLabel {
public:
    RowLabel(VLDStyleMiniPanel& panel, VLDLabelControlSet& label, QWidget* parent)
        : QLabel(QString::fromStdString(label.stringValue()), parent), panel(panel), label(label) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setCursor(Qt::OpenHandCursor);
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        setFont(small);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressedAt = event->position().toPoint();
        QLabel::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressedAt).manhattanLength() <= kRowDragDistance)
            return;
        VLDControlSet* row = label.representedControlSet();
        const std::optional<std::vector<std::uint8_t>> data =
            row ? VLDPanel::controlSetDragData(*row) : std::nullopt;
        if (!data)
            return;
        auto* mime = new QMimeData;
        mime->setData(kRowMimeType, QByteArray(reinterpret_cast<const char*>(data->data()),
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

private:
    VLDStyleMiniPanel& panel;
    VLDLabelControlSet& label;
    QPoint pressedAt;
};

} // namespace

VLDStyleMiniPanelWindow::VLDStyleMiniPanelWindow(VLDStyleMiniPanel& owner)
    : VLDPanelWindow(owner), panel(owner), fillBox(new QCheckBox(this)), fillWell(colorButton()),
      lineBox(new QCheckBox(this)), lineWell(colorButton()), widthSlider(new QSlider(Qt::Horizontal, this)),
      windingPopup(new QComboBox(this)), joinPopup(new QComboBox(this)), capPopup(new QComboBox(this)),
      positionPopup(new QComboBox(this)), widthField(numberField(0, kTypedLengthLimit, 2)),
      miterSlider(new QSlider(Qt::Horizontal, this)), miterField(numberField(0, 1000, 0)) {
    setAcceptDrops(true);
    widgets = {fillBox,   fillWell, lineBox,       lineWell,   widthSlider, windingPopup,
               joinPopup, capPopup, positionPopup, widthField, miterSlider, miterField};
    for (int i = 0; i < Mini::kRowCount; ++i)
        labelWidgets[i] = new RowLabel(owner, *owner.rowLabel(i), this);
    fillWell->setFixedWidth(static_cast<int>(owner.control(Mini::kFillColorWell)->frame().size.width));
    lineWell->setFixedWidth(static_cast<int>(owner.control(Mini::kLineColorWell)->frame().size.width));

    connectStyleControls(
        *this, panel,
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup},
        [this] { return writing(); });
    connect(widthSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.lineWidthTextFieldAction(widthSlider->value() / kPanelSliderSteps);
    });
    connect(widthField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.lineWidthTextFieldAction(value);
    });
    connect(miterSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.miterLimitTextFieldAction(miterSlider->value());
    });
    connect(miterField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.miterLimitTextFieldAction(value);
    });
}

QSize VLDStyleMiniPanelWindow::sizeHint() const {
    return {kMiniWidth, kMiniHeight};
}

double VLDStyleMiniPanelWindow::fullContentHeight() const {
    const double full = panel.fullPanelSize().height;
    return full > 0 ? full - panel.titleBarHeight() : kMiniHeight;
}

double VLDStyleMiniPanelWindow::rowYOfContentY(double contentY) const {
    // The window's top stays put as it rolls up, so a row's height counts from the present bottom.
    return height() - contentY;
}

void VLDStyleMiniPanelWindow::placeRows() {
    const double top = fullContentHeight();
    for (int i = 0; i < Mini::kControlCount; ++i)
        placeWidgetAtView(widgets[i], panel.control(static_cast<Mini::Control>(i)), top);
    for (int i = 0; i < Mini::kRowCount; ++i)
        placeWidgetAtView(labelWidgets[i], panel.rowLabel(i), top);
}

void VLDStyleMiniPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPanelWindow::setFrame(frame, display);
    placeRows();
}

bool VLDStyleMiniPanelWindow::dropRow(const QByteArray& data, double contentY) {
    if (!panel.acceptedDragWithInfo(bytesOf(data), rowYOfContentY(contentY)))
        return false;
    panel.repositionControlSet();
    placeRows();
    return true;
}

void VLDStyleMiniPanelWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kRowMimeType))
        event->acceptProposedAction();
}

void VLDStyleMiniPanelWindow::dragMoveEvent(QDragMoveEvent* event) {
    const bool takes = panel.acceptDragWithInfo(bytesOf(event->mimeData()->data(kRowMimeType)),
                                                rowYOfContentY(event->position().y()));
    if (takes)
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDStyleMiniPanelWindow::dropEvent(QDropEvent* event) {
    if (dropRow(event->mimeData()->data(kRowMimeType), event->position().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDStyleMiniPanelWindow::showPanelState() {
    const VLDStylePanelState& state = panel.panelState();
    showStyleControls(
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup}, state);
    widthSlider->setEnabled(state.lineWidthEnabled);
    widthSlider->setRange(panelSliderPosition(state.lineWidthMin), panelSliderPosition(state.lineWidthMax));
    widthSlider->setValue(panelSliderPosition(state.lineWidth));
    widthField->setDecimals(state.precision);
    widthField->setSuffix(QStringLiteral(" ") + QString::fromStdString(state.unitName));
    widthField->setEnabled(state.lineWidthEnabled);
    widthField->setValue(state.lineWidth);
    miterSlider->setEnabled(state.miterLimitEnabled);
    miterSlider->setRange(static_cast<int>(VLDStylePanel::kMinMiterLimit),
                          static_cast<int>(VLDStylePanel::kMiterLimitSliderMax));
    miterSlider->setValue(static_cast<int>(state.miterLimit));
    miterField->setEnabled(state.miterLimitEnabled);
    miterField->setValue(state.miterLimit);
    placeRows();
}
