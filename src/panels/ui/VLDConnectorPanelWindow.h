#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDConnectorPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

// The connector panel's window: the range with its slider and the dynamic switch, the resolution and the
// centre switch, then the corner shape and radius of orthogonal connectors.
class VLDConnectorPanelWindow : public VLDPanelWindow {
public:
    explicit VLDConnectorPanelWindow(VLDConnectorPanel& panel);

    QComboBox* orthogonalJoinPopUp() const { return joinPopUp; }
    QLineEdit* joinRadiusTextField() const { return joinRadiusField; }
    QSlider* joinRadiusSliderControl() const { return joinRadiusSlider; }

protected:
    void showPanelState() override;

private:
    // A field and slider pair passing finished edits to action.
    QLayout* numberRow(QLineEdit* field, QSlider* slider,
                       std::function<void(VLDConnectorPanel&, double)> action);

    VLDConnectorPanel& panel;
    QLineEdit* rangeField;
    QSlider* rangeSlider;
    QCheckBox* dynamicBox;
    QComboBox* resolutionPopUp;
    QCheckBox* centerBox;
    QComboBox* joinPopUp;
    QLineEdit* joinRadiusField;
    QSlider* joinRadiusSlider;
};
