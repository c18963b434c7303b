#pragma once

#include "panels/ui/VLDAnnotatePanelWindow.h"

#include "panels/VLDDimensionPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

// The dimension panel's window: the annotation panel's controls (the show pop-up lists the reports), then
// four tabs: how the measure is written, the box around the text, the arrows, and the witness lines.
class VLDDimensionPanelWindow : public VLDAnnotatePanelWindow {
public:
    explicit VLDDimensionPanelWindow(VLDDimensionPanel& panel);

    QTabWidget* panelTabView() const { return tabView; }
    QComboBox* unitsPopup() const { return unitsPopUp; }
    QComboBox* formPopup() const { return formPopUp; }
    QComboBox* precisionPopup() const { return precisionPopUp; }
    QComboBox* witnessLabelPopup() const { return witnessLabelPopUp; }
    QLineEdit* witnessValueField() const { return witnessField; }
    QLineEdit* lineWidthField() const { return lineWidthEntry; }

protected:
    void showPanelState() override;

private:
    QWidget* measurePage();
    QWidget* boxPage();
    QWidget* arrowsPage();
    // The witness lines and, for connectors, the snapping of their ends.
    QWidget* witnessPage();
    // A field and slider pair passing finished edits to action.
    QLayout* numberRow(QLineEdit** field, QSlider** slider,
                       std::function<void(VLDDimensionPanel&, double)> action);

    VLDDimensionPanel& panel;
    QTabWidget* tabView;
    QComboBox* precisionPopUp = nullptr;
    QComboBox* unitsPopUp = nullptr;
    QComboBox* formPopUp = nullptr;
    QComboBox* areaFormPopUp = nullptr;
    QCheckBox* leadingZeroBox = nullptr;
    QLineEdit* voidEntry = nullptr;
    QSlider* voidSlider = nullptr;
    QCheckBox* lineBox = nullptr;
    QCheckBox* fillBox = nullptr;
    QPushButton* fillWell = nullptr;
    QPushButton* lineWell = nullptr;
    QLineEdit* lineWidthEntry = nullptr;
    QSlider* lineWidthSlider = nullptr;
    QComboBox* joinPopUp = nullptr;
    QCheckBox* arrowStartBox = nullptr;
    QCheckBox* arrowEndBox = nullptr;
    QComboBox* arrowFormPopUp = nullptr;
    QLineEdit* arrowOffsetEntry = nullptr;
    QSlider* arrowOffsetSlider = nullptr;
    QComboBox* witnessLabelPopUp = nullptr;
    QLineEdit* witnessField = nullptr;
    QSlider* witnessSlider = nullptr;
    QCheckBox* dynamicTargetBox = nullptr;
    QLineEdit* connectorRangeEntry = nullptr;
    QSlider* connectorRangeSlider = nullptr;
    QComboBox* connectorResolutionPopUp = nullptr;
};
