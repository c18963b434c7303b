#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDRulerPanel.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSlider;

// The Ruler Style panel's window: the named styles pop-up with Save and Remove, the tick pattern, the two
// ruler sizes and the border weight (field and slider each), the background, text and border colours,
// and the background and border boxes.
class VLDRulerPanelWindow : public VLDPanelWindow {
public:
    explicit VLDRulerPanelWindow(VLDRulerPanel& panel);

    QDoubleSpinBox* widthField() const { return width; }
    QComboBox* tickPopUp() const { return ticks; }
    QComboBox* namedStylesPopUp() const { return named; }

protected:
    void showPanelState() override;

private:
    QSlider* sizeSlider();

    VLDRulerPanel& panel;
    QComboBox* named;
    QComboBox* ticks;
    QDoubleSpinBox* height;
    QSlider* heightSlider;
    QDoubleSpinBox* width;
    QSlider* widthSlider;
    QDoubleSpinBox* weight;
    QSlider* weightSlider;
    QCheckBox* backgroundBox;
    QPushButton* backgroundWell;
    QPushButton* textWell;
    QCheckBox* borderBox;
    QPushButton* borderWell;
};
