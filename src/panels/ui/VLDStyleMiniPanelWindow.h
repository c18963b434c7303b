#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDStyleMiniPanel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

// The colour and style panel's compact window: one widget for each control place of the mini form, put
// where the rows lay the places out, and the rows' labels, by which the user drags a row to another place
// in the column (or out of the window, which removes the row).
class VLDStyleMiniPanelWindow : public VLDPanelWindow {
public:
    explicit VLDStyleMiniPanelWindow(VLDStyleMiniPanel& panel);

    QWidget* controlWidget(VLDStyleMiniPanel::Control which) const { return widgets[which]; }
    QLabel* rowLabelWidget(int index) const { return labelWidgets[index]; }
    // Window y of a point in the content (Qt's y downward) as the rows count it, and back.
    double rowYOfContentY(double contentY) const;
    // Takes a dropped row's data at a content y: whether the row moved.
    bool dropRow(const QByteArray& data, double contentY);

    void setFrame(const platform::Rect& frame, bool display) override;
    QSize sizeHint() const override;

protected:
    void showPanelState() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Puts each widget where its place is.
    void placeRows();
    double fullContentHeight() const;

    VLDStyleMiniPanel& panel;
    std::array<QWidget*, VLDStyleMiniPanel::kControlCount> widgets{};
    std::array<QLabel*, VLDStyleMiniPanel::kRowCount> labelWidgets{};
    QCheckBox* fillBox;
    QPushButton* fillWell;
    QCheckBox* lineBox;
    QPushButton* lineWell;
    QSlider* widthSlider;
    QComboBox* windingPopup;
    QComboBox* joinPopup;
    QComboBox* capPopup;
    QComboBox* positionPopup;
    QDoubleSpinBox* widthField;
    QSlider* miterSlider;
    QDoubleSpinBox* miterField;
};
