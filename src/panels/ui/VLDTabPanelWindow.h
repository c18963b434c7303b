#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QTableWidget;
class VLDTabPanel;
struct VLDTabMenuItem;

// The tab panel's controls in either form's window; a form leaves out (null) what it does not show.
// Both forms wire and fill them through the same functions, so that every control calls the same action
// and shows the same state in both.
struct VLDTabControls {
    QCheckBox* onScreen = nullptr;
    QDoubleSpinBox* interval = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QComboBox* type = nullptr;
    QComboBox* leader = nullptr;
    QDoubleSpinBox* shift = nullptr;
    QSlider* shiftSlider = nullptr;
    QDoubleSpinBox* weight = nullptr;
    QSlider* weightSlider = nullptr;
    QCheckBox* fromText = nullptr;
    QPushButton* leaderWell = nullptr;
    QCheckBox* alternate = nullptr;
    QPushButton* alternateWell = nullptr;
    QComboBox* arrow = nullptr;
};

// The tab panel's window: the on-screen markers switch, the default interval, the table of stops
// (position and width, editable) with add and remove, and the selected stop's alignment and leader: its
// kind, shift, weight, colours and arrowheads.
class VLDTabPanelWindow : public VLDPanelWindow {
public:
    explicit VLDTabPanelWindow(VLDTabPanel& panel);

    QCheckBox* tabsOnScreenCheckbox() const { return controls.onScreen; }
    QDoubleSpinBox* defaultLengthTabTextField() const { return controls.interval; }
    QTableWidget* tabsTableView() const { return controls.table; }
    QPushButton* addTabButton() const { return controls.add; }
    QPushButton* removeTabButton() const { return controls.remove; }
    QComboBox* typeTabStopPopup() const { return controls.type; }
    QComboBox* leaderTabStopPopup() const { return controls.leader; }
    QDoubleSpinBox* shiftLeaderTabTextField() const { return controls.shift; }
    QDoubleSpinBox* weightLeaderTabTextField() const { return controls.weight; }
    QComboBox* arrowTabStopPopup() const { return controls.arrow; }

    // Fills the pop-ups, when the window loads, from the panel's menus.
    static void fillTabPopups(const VLDTabControls& controls);
    // Sends each control's edits (not the window's own writes) to its action.
    static void connectTabControls(const VLDTabControls& controls, VLDTabPanel& panel, QWidget* window,
                                   const std::function<bool()>& writing);
    static void showTabControls(const VLDTabControls& controls, const VLDTabPanel& panel);

protected:
    void showPanelState() override;

private:
    VLDTabPanel& panel;
    VLDTabControls controls;
};
