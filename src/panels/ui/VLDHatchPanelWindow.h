#pragma once

#include "panels/ui/VLDPanelWindow.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class VLDDashViewWidget;
class VLDHatchPanel;

// The hatch panel's window: above the tabs the family menu and stepper that every tab shares; then four
// tabs: the hatch (the named hatches' menu, on, double, seed, reference, winding rule, scale with its
// slider, angle, snap angle, normalise), the inspected family (seed, offset, angle, its dash menu, add,
// duplicate, remove), that family's dash (the dash view, the dash menu, dashing, pairs, the pair shown,
// its lengths, the start, saving it by name) and its lines (scope, colour, width, cap).
class VLDHatchPanelWindow : public VLDPanelWindow {
public:
    explicit VLDHatchPanelWindow(VLDHatchPanel& panel);

    QTabWidget* panelTabView() const { return tabView; }
    QCheckBox* onHatchCheckbox() const { return onBox; }
    QCheckBox* doubleHatchCheckbox() const { return doubleBox; }
    QComboBox* seedHatchPopUp() const { return seedPopup; }
    QComboBox* refHatchPopUp() const { return refPopup; }
    QComboBox* windingHatchPopUp() const { return windingPopup; }
    QDoubleSpinBox* scaleTextField() const { return scaleField; }
    QSlider* scaleSlider() const { return scaleBar; }
    QDoubleSpinBox* angleHatchTextField() const { return angleField; }
    QSpinBox* snapAngleHatchStepper() const { return snapField; }
    QSpinBox* pathHatchStepper() const { return familyField; }
    QComboBox* pathHatchPopUp() const { return familyPopup; }
    QComboBox* nameHatchPopUp() const { return namedPopup; }
    QComboBox* pathsNameDashPopUp() const { return pathDashPopup; }
    QComboBox* dashNameDashPopup() const { return dashNamePopup; }
    QComboBox* applyHatchScopePopUp() const { return scopePopup; }
    QComboBox* lineCapHatchPopUp() const { return capPopup; }
    QPushButton* lineHatchColorWell() const { return colorWell; }
    QDoubleSpinBox* lineWidthHatchTextField() const { return widthField; }
    QPushButton* addPathHatchButton() const { return addButton; }
    QPushButton* duplicatePathHatchButton() const { return duplicateButton; }
    QPushButton* removePathHatchButton() const { return removeButton; }
    QCheckBox* dashCheckbox() const { return dashBox; }
    QSpinBox* dashesStepper() const { return pairsField; }
    VLDDashViewWidget* dashViewWidget() const { return dashViewHost; }

protected:
    void showPanelState() override;

private:
    QWidget* makeHatchTab();
    QWidget* makeDashTab();
    QWidget* makePathTab();
    QWidget* makeLineTab();
    void connectHatchTab();
    void connectDashTab();
    void connectFamilyTabs();
    void showFamilyTabs();

    VLDHatchPanel& panel;
    QTabWidget* tabView;
    QCheckBox* onBox;
    QCheckBox* doubleBox;
    QComboBox* seedPopup;
    QComboBox* refPopup;
    QComboBox* windingPopup;
    QDoubleSpinBox* scaleField;
    QSlider* scaleBar;
    QDoubleSpinBox* angleField;
    QSpinBox* snapField;
    QPushButton* normalizeButton;
    QSpinBox* familyField;
    QComboBox* familyPopup;
    QComboBox* namedPopup;
    QDoubleSpinBox* seedXField;
    QDoubleSpinBox* seedYField;
    QDoubleSpinBox* offsetXField;
    QDoubleSpinBox* offsetYField;
    QDoubleSpinBox* familyAngleField;
    QComboBox* pathDashPopup;
    QPushButton* addButton;
    QPushButton* duplicateButton;
    QPushButton* removeButton;
    QComboBox* scopePopup;
    QPushButton* colorWell;
    QDoubleSpinBox* widthField;
    QComboBox* capPopup;
    QComboBox* dashNamePopup;
    VLDDashViewWidget* dashViewHost;
    QCheckBox* dashBox;
    QSpinBox* pairsField;
    QSpinBox* sequenceField;
    QDoubleSpinBox* lengthField;
    QDoubleSpinBox* spaceField;
    QDoubleSpinBox* startField;
    QPushButton* saveDashButton;
};
