#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDTabletPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSlider;

// The tablet panel's window: the pen action, the pen's smallest and largest width and its pressure
// factor, each with a slider and a field, and the pencil and brush fit tolerances with their dynamic
// switches.
class VLDTabletPanelWindow : public VLDPanelWindow {
public:
    explicit VLDTabletPanelWindow(VLDTabletPanel& panel);

    QComboBox* penActionPopup() const { return actionPopup; }
    QDoubleSpinBox* penMinTextField() const { return minField; }

protected:
    void showPanelState() override;

private:
    // A slider and its field on one row; the slider reports when it is let go.
    void connectPair(QSlider* slider, QDoubleSpinBox* field,
                     std::function<void(VLDTabletPanel&, double)> action);

    VLDTabletPanel& panel;
    QComboBox* actionPopup;
    QSlider* minSlider;
    QDoubleSpinBox* minField;
    QSlider* maxSlider;
    QDoubleSpinBox* maxField;
    QSlider* pressureSlider;
    QDoubleSpinBox* pressureField;
    QSlider* pencilSlider;
    QDoubleSpinBox* pencilField;
    QCheckBox* pencilDynamicBox;
    QSlider* brushSlider;
    QDoubleSpinBox* brushField;
    QCheckBox* brushDynamicBox;
};
