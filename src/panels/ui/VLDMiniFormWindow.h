#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include <QLabel>

#include <cstdint>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class VLDLabelControlSet;
class VLDMiniFormRows;
namespace platform {
class View;
} // namespace platform

// A row's label in a compact form's window: dragging it carries the row's stored form, and a row dropped
// nowhere leaves the column.
class VLDRowLabel : public QLabel {
public:
    VLDRowLabel(VLDPanel& panel, VLDLabelControlSet& label, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    VLDPanel& panel;
    VLDLabelControlSet& label;
    QPoint pressedAt;
};

// The window of a compact form: each widget sits where the panel's rows lay out its place, and rows are
// dragged to other places in the column (or out of the window, which removes them). A form either makes
// its own widgets and lists them in placedWidgets, or has one widget of its row's kind made for each row
// by makeRowWidgets and connects them.
class VLDMiniFormWindow : public VLDPanelWindow {
public:
    // Heights of the window: most forms' rows fit the first; forms with many tall rows take the second.
    static constexpr int kFormHeight = 300;
    static constexpr int kTallFormHeight = 420;

    explicit VLDMiniFormWindow(VLDPanel& panel, int height = kFormHeight);

    // The widget makeRowWidgets made for the row of tag; null for a tag of another kind or none.
    QCheckBox* checkboxRow(std::int32_t tag) const;
    QComboBox* popUpRow(std::int32_t tag) const;
    QLineEdit* textRow(std::int32_t tag) const;
    QSlider* sliderRow(std::int32_t tag) const;

    // Window y of a point in the content (Qt's y downward) as the rows count it.
    double rowYOfContentY(double contentY) const;
    // Takes a dropped row's data at a content y: whether the row moved.
    bool dropRow(const QByteArray& data, double contentY);

    void setFrame(const platform::Rect& frame, bool display) override;
    QSize sizeHint() const override;

protected:
    // The widgets with the places they sit at: controls and labels.
    using Placed = std::vector<std::pair<QWidget*, const platform::View*>>;
    // By default the widgets makeRowWidgets made, with their labels.
    virtual Placed placedWidgets() const;
    // One widget of the row's kind (and a colour well beside a colour check box) and one draggable label
    // for each of rows, in table order.
    void makeRowWidgets(const VLDMiniFormRows& rows);
    // Puts each widget where its place is.
    void placeRows();
    // The widget makeRowWidgets made for the row of tag, of any kind; null for none.
    QWidget* rowWidget(std::int32_t tag) const;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    double fullContentHeight() const;

    VLDPanel& owner;
    int formHeight;
    const VLDMiniFormRows* madeRows = nullptr;
    std::vector<QWidget*> rowWidgets;
    // The colour wells of colour check box rows; null for other rows.
    std::vector<QWidget*> rowWells;
    std::vector<QLabel*> rowLabels;
};
