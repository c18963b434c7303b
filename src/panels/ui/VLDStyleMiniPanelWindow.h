#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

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
class VLDStyleMiniPanelWindow : public VLDMiniFormWindow {
public:
    explicit VLDStyleMiniPanelWindow(VLDStyleMiniPanel& panel);

    QWidget* controlWidget(VLDStyleMiniPanel::Control which) const { return widgets[which]; }
    QLabel* rowLabelWidget(int index) const { return labelWidgets[index]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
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
