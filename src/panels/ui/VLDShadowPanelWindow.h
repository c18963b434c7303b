#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDShadowPanel.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

// The shadow panel's window: on, method, target and colour, then each number of the shadow with its
// field (height, angle, blur, bloom, edge, overlap, the affine switch, its four coefficients, the pivot
// angle and radius).
class VLDShadowPanelWindow : public VLDPanelWindow {
public:
    explicit VLDShadowPanelWindow(VLDShadowPanel& panel);

    QCheckBox* shadowOnCheckbox() const { return onBox; }
    QComboBox* shadowMethodPopupButton() const { return methodPopup; }
    QCheckBox* shadowAffineCheckbox() const { return affineBox; }
    // The number fields in the order of VLDShadowPanelState's fields: height, angle, blur, bloom, edge,
    // overlap, m11, m12, m21, m22, pivot angle, pivot radius.
    QDoubleSpinBox* numberFieldAt(std::size_t index) const { return fields[index].field; }

protected:
    void showPanelState() override;

private:
    struct NumberRow {
        QDoubleSpinBox* field;
        VLDShadowPanelState::Field VLDShadowPanelState::*shown;
    };

    VLDShadowPanel& panel;
    QCheckBox* onBox;
    QComboBox* methodPopup;
    QComboBox* targetPopup;
    QPushButton* colorWell;
    QCheckBox* affineBox;
    std::vector<NumberRow> fields;
};
