#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class VLDDashViewWidget;
class VLDDashesPanel;
struct VLDDashesPanelState;

// The named patterns' pop-up, as both forms show it: None, Custom, the names with their pictures, Save
// and Remove, rebuilt when the panel's menu changed; its choices go to the panel (unless writing answers
// yes).
void connectDashNamePopup(QComboBox& popup, VLDDashesPanel& panel, std::function<bool()> writing);
void showDashNamePopup(QComboBox& popup, const VLDDashesPanel& panel, std::uint64_t* builtGeneration);

// The dashes panel's window: dashing on or off, the named patterns (None, Custom and each name), the
// number of pairs and the pair shown, that pair's dash and space lengths, the start, and the spaces'
// colour.
class VLDDashesPanelWindow : public VLDPanelWindow {
public:
    explicit VLDDashesPanelWindow(VLDDashesPanel& panel);

    QCheckBox* dashCheckbox() const { return dashBox; }
    QComboBox* dashNamePopup() const { return namePopup; }
    QSpinBox* dashesStepper() const { return pairsField; }
    QSpinBox* sequenceStepper() const { return sequenceField; }
    QDoubleSpinBox* dashLengthText() const { return lengthField; }
    QDoubleSpinBox* dashSpaceText() const { return spaceField; }
    QDoubleSpinBox* dashStartText() const { return startField; }
    QCheckBox* useSpaceColorCheckbox() const { return spaceColorBox; }
    VLDDashViewWidget* dashViewWidget() const { return dashViewHost; }

    // The items of the name pop-up before the names: None, Custom and a separator.
    static constexpr int kNoneItem = 0;
    static constexpr int kCustomItem = 1;
    static constexpr int kFirstNameItem = 3;

protected:
    void showPanelState() override;

private:
    void connectControls();

    VLDDashesPanel& panel;
    QCheckBox* dashBox;
    QComboBox* namePopup;
    QSpinBox* pairsField;
    QSpinBox* sequenceField;
    QDoubleSpinBox* lengthField;
    QDoubleSpinBox* spaceField;
    QDoubleSpinBox* startField;
    QCheckBox* spaceColorBox;
    QPushButton* spaceColorWell;
    VLDDashViewWidget* dashViewHost;
    // The menu the pop-up was built from; the panel counts its rebuilds from 1.
    std::uint64_t builtMenuGeneration = 0;
};
