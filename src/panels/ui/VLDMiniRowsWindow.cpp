/*
 * Shows a compact form as one control and one label per row. The constructor makes both lists in
 * row order, the tag lookups turn a tag into an index in them, and placeRows moves the widgets to
 * the frames of the panel's views. Those frames count y upward, so they are flipped for Qt.
 */
#include "panels/ui/VLDMiniRowsWindow.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"

#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cmath>

namespace {

// Wide enough for the widest row beside the icons, high enough for every row.
constexpr int kRowsWindowWidth = 250;
constexpr int kRowsWindowHeight = 420;

QWidget* miniRowWidgetOfKind(VLDMiniRowSpec::Kind kind, QWidget* parent) {
    switch (kind) {
    case VLDMiniRowSpec::Kind::checkbox:
        return new QCheckBox(parent);
    case VLDMiniRowSpec::Kind::popUp:
        return new QComboBox(parent);
    case VLDMiniRowSpec::Kind::slider:
        return new QSlider(Qt::Horizontal, parent);
    case VLDMiniRowSpec::Kind::text:
        return new QLineEdit(parent);
    }
    return nullptr;
}

} // namespace

// The rows are held by reference and read again at each placement, so they must outlive the
// window, and their number and order must go on matching the two lists filled here.
VLDMiniRowsWindow::VLDMiniRowsWindow(VLDPanel& panel, const VLDMiniRows& miniRows)
    : VLDPanelWindow(panel), rows(miniRows), owner(panel) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        widgets.push_back(miniRowWidgetOfKind(rows.spec(i).kind, this));
        auto* label = new QLabel(QString::fromStdString(rows.label(i)->stringValue()), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        labels.push_back(label);
    }
}

QWidget* VLDMiniRowsWindow::rowWidget(std::int32_t tag) const {
    const std::size_t row = rows.rowWithTag(tag);
    // A row index past the list means the tag has no row.
    return row < widgets.size() ? widgets[row] : nullptr;
}

QCheckBox* VLDMiniRowsWindow::checkboxRow(std::int32_t tag) const {
    // qobject_cast gives null when the row's widget is of another class, so asking for the wrong
    // kind of row is harmless here and in the lookups below.
    return qobject_cast<QCheckBox*>(rowWidget(tag));
}

QComboBox* VLDMiniRowsWindow::popUpRow(std::int32_t tag) const {
    return qobject_cast<QComboBox*>(rowWidget(tag));
}

QLineEdit* VLDMiniRowsWindow::textRow(std::int32_t tag) const {
    return qobject_cast<QLineEdit*>(rowWidget(tag));
}

QSlider* VLDMiniRowsWindow::sliderRow(std::int32_t tag) const {
    return qobject_cast<QSlider*>(rowWidget(tag));
}

QSize VLDMiniRowsWindow::sizeHint() const {
    return {kRowsWindowWidth, kRowsWindowHeight};
}

void VLDMiniRowsWindow::placeRows() {
    const double full = owner.fullPanelSize().height;
    // The window's own height stands in until the panel has a positive full size. With 420, a view
    // at y 380 and 18 high has its upper edge at 398 and is put at Qt y 22.
    const double top = full > 0 ? full - owner.titleBarHeight() : kRowsWindowHeight;
    const auto place = [top](QWidget* widget, const platform::View* view) {
        const platform::Rect frame = view->frame();
        widget->setGeometry(static_cast<int>(std::lround(frame.origin.x)),
                            static_cast<int>(std::lround(top - platform::maxY(frame))),
                            static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        place(widgets[i], rows.control(i));
        place(labels[i], rows.label(i));
    }
}

void VLDMiniRowsWindow::setFrame(const platform::Rect& frame, bool display) {
    // The base class takes the new frame first; the rows are then placed from the panel's present
    // layout.
    VLDPanelWindow::setFrame(frame, display);
    placeRows();
}
