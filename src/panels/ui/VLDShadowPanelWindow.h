#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDShadowPanel.h"

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTabWidget;

// The named shadows' pop-up, as both forms show it: its items chosen go to the panel's named actions
// (unless writing answers yes), and it shows the panel's named menu, rebuilt when the menu changed.
void connectNamedShadowsPopup(QComboBox& popup, VLDShadowPanel& panel, std::function<bool()> writing);
void showNamedShadowsPopup(QComboBox& popup, const VLDShadowPanelState& state,
                           std::uint64_t* builtGeneration);

// The shadow panel's window: on, method, target and colour, then each number of the shadow with its
// field (height, angle, blur, bloom, edge, overlap, the affine switch, its four coefficients, the pivot
// angle and radius).
class VLDShadowPanelWindow : public VLDPanelWindow {
public:
    explicit VLDShadowPanelWindow(VLDShadowPanel& panel);

    QCheckBox* shadowOnCheckbox() const { return onBox; }
    QComboBox* shadowMethodPopupButton() const { return methodPopup; }
    QCheckBox* shadowAffineCheckbox() const { return affineBox; }
    QComboBox* shadowTargetPopupButton() const { return targetPopup; }
    QComboBox* namedShadowsPopupButton() const { return namedPopup; }
    QTabWidget* panelTabView() const { return tabView; }
    // The number fields in the order of VLDShadowPanelState's fields: height, angle, blur, bloom, edge,
    // overlap, m11, m12, m21, m22, pivot angle, pivot radius.
    QDoubleSpinBox* numberFieldAt(std::size_t index) const { return fields[index].field; }

protected:
    void showPanelState() override;

private:
    void connectControls();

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
    QComboBox* namedPopup;
    QTabWidget* tabView;
    std::vector<NumberRow> fields;
    // The named menu the pop-up was built from; the panel counts its rebuilds from 1.
    std::uint64_t builtNamedGeneration = 0;
};
