#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDGridRefPanel.h"

class QComboBox;
class QDoubleSpinBox;
class QSlider;
class VLDGridRefPickerWidget;

// The align-to-grid panel's window: the picker, the position pop-up, and the user-defined point as two
// sliders and two fields in percent.
class VLDGridRefPanelWindow : public VLDPanelWindow {
public:
    explicit VLDGridRefPanelWindow(VLDGridRefPanel& panel);

    QWidget* picker() const;
    QComboBox* positionPopup() const { return positions; }
    QDoubleSpinBox* percentField(bool across) const { return across ? acrossField : downField; }

protected:
    void showPanelState() override;

private:
    VLDGridRefPanel& panel;
    VLDGridRefPickerWidget* pickerWidget;
    QComboBox* positions;
    QSlider* acrossSlider;
    QDoubleSpinBox* acrossField;
    QSlider* downSlider;
    QDoubleSpinBox* downField;
};
