#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include <QLabel>

#include <utility>
#include <vector>

class VLDLabelControlSet;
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
// dragged to other places in the column (or out of the window, which removes them).
class VLDMiniFormWindow : public VLDPanelWindow {
public:
    explicit VLDMiniFormWindow(VLDPanel& panel);

    // Window y of a point in the content (Qt's y downward) as the rows count it.
    double rowYOfContentY(double contentY) const;
    // Takes a dropped row's data at a content y: whether the row moved.
    bool dropRow(const QByteArray& data, double contentY);

    void setFrame(const platform::Rect& frame, bool display) override;
    QSize sizeHint() const override;

protected:
    // The widgets with the places they sit at: controls and labels.
    using Placed = std::vector<std::pair<QWidget*, const platform::View*>>;
    virtual Placed placedWidgets() const = 0;
    // Puts each widget where its place is.
    void placeRows();

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    double fullContentHeight() const;

    VLDPanel& owner;
};
