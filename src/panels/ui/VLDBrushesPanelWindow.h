#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDBrushesPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class VLDBrushBezierViewWidget;
class VLDUseBrushListWidget;
class VLDBrushInspectionBezierView;
class VLDBrushPlaceholderBezierView;

// The brushes panel's window: on its Edit tab the type and style, the brush's artwork drawn plainly, the
// placeholder sets with their buttons, the name and the settings of the brush's type; on its Use tab the
// brush library's count line.
class VLDBrushesPanelWindow : public VLDPanelWindow {
public:
    explicit VLDBrushesPanelWindow(VLDBrushesPanel& panel);
    ~VLDBrushesPanelWindow() override;

    QComboBox* typeBrushPopUp() const { return typePopUp; }
    QTabWidget* brushesTabView() const { return tabs; }
    QComboBox* placeholderNamePopUp() const { return namePopUp; }

protected:
    void showPanelState() override;

private:
    QPushButton* button(const char* title, void (VLDBrushesPanel::*action)());
    void buildEditTab(QWidget* tab);
    void connectFields();

    VLDBrushesPanel& panel;
    QTabWidget* tabs;
    QComboBox* typePopUp;
    QComboBox* stylePopUp;
    platform::Ref<VLDBrushInspectionBezierView> inspectionView;
    platform::Ref<VLDBrushPlaceholderBezierView> placeholderView;
    VLDBrushBezierViewWidget* artwork;
    VLDBrushBezierViewWidget* placeholderArtwork;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QPushButton* toInspectorButton;
    QPushButton* fromInspectorButton;
    QPushButton* editPathButton;
    QSpinBox* placeholderStepper;
    QComboBox* namePopUp;
    QLineEdit* nameField;
    QPushButton* transformButton;
    QPushButton* sequenceButton;
    QLineEdit* startField;
    QLineEdit* endField;
    QLineEdit* intervalField;
    QSlider* intervalSlider;
    QSpinBox* countStepper;
    QLineEdit* phaseField;
    QLineEdit* xScaleField;
    QSlider* xScaleSlider;
    QCheckBox* curveLinearCheckbox;
    QCheckBox* syncCycleCheckbox;
    QComboBox* usePopUp;
    QPushButton* toUseButton;
    QLabel* countLine;
    VLDUseBrushListWidget* useList = nullptr;
};
