#pragma once

#include "panels/ui/VLDPanelWindow.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;
class VLDTabPanel;

// The tab panel's window: the on-screen markers switch, the default interval, the table of stops
// (position and width, editable) with add and remove, and the selected stop's alignment and leader: its
// kind, shift, weight, colours and arrowheads.
class VLDTabPanelWindow : public VLDPanelWindow {
public:
    explicit VLDTabPanelWindow(VLDTabPanel& panel);

    QCheckBox* tabsOnScreenCheckbox() const { return onScreenBox; }
    QDoubleSpinBox* defaultLengthTabTextField() const { return intervalField; }
    QTableWidget* tabsTableView() const { return table; }
    QPushButton* addTabButton() const { return addButton; }
    QPushButton* removeTabButton() const { return removeButton; }
    QComboBox* typeTabStopPopup() const { return typePopup; }
    QComboBox* leaderTabStopPopup() const { return leaderPopup; }
    QDoubleSpinBox* shiftLeaderTabTextField() const { return shiftField; }
    QDoubleSpinBox* weightLeaderTabTextField() const { return weightField; }
    QComboBox* arrowTabStopPopup() const { return arrowPopup; }

protected:
    void showPanelState() override;

private:
    void buildLeaderMenu();
    void buildArrowMenu();
    void connectControls();
    void showTable();

    VLDTabPanel& panel;
    QCheckBox* onScreenBox;
    QDoubleSpinBox* intervalField;
    QTableWidget* table;
    QPushButton* addButton;
    QPushButton* removeButton;
    QComboBox* typePopup;
    QComboBox* leaderPopup;
    QDoubleSpinBox* shiftField;
    QDoubleSpinBox* weightField;
    QCheckBox* fromTextBox;
    QPushButton* leaderWell;
    QCheckBox* alternateBox;
    QPushButton* alternateWell;
    QComboBox* arrowPopup;
};
