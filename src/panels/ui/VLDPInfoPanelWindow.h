#pragma once

#include "panels/VLDPInfoPanel.h"

#include "platform/Object.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class VLDPageView;

// The page setup panel's floating window: printer, paper and orientation pop-ups, the print scale as a
// field and a slider, the four margins and the page size in the panel's units, and the preview with its
// page stepper. Each control passes the user's edit to the panel's action; a sync writes the controls
// without passing anything back.
class VLDPInfoPanelWindow : public QWidget, public VLDPInfoPanel {
public:
    explicit VLDPInfoPanelWindow(platform::RunLoop& runLoop, QWidget* parent = nullptr);
    ~VLDPInfoPanelWindow() override;

    bool isPanelVisible() const override { return isVisible(); }
    void orderFrontPanel() override;
    void closePanel() override { hide(); }

    QComboBox* printerNamePopup() const { return printerPopup; }
    QComboBox* paperNamePopup() const { return paperPopup; }
    QComboBox* orientationNamePopup() const { return orientationPopup; }
    QDoubleSpinBox* scaleFactorTextField() const { return scaleField; }
    QSlider* scaleFactorSlider() const { return scaleSlider; }
    QDoubleSpinBox* marginTextField(MarginSide side) const { return margins[static_cast<int>(side)]; }
    QDoubleSpinBox* widthPageSizeTextField() const { return widthField; }
    QDoubleSpinBox* heightPageSizeTextField() const { return heightField; }
    QSpinBox* previewPageNumberStepper() const { return stepper; }
    QLabel* pageOfTextField() const { return pageOf; }
    QPushButton* useCurrentButton() const { return useCurrent; }
    VLDPageView& pageView() const { return *preview; }

protected:
    void callDrawPageView() override;
    void showPanelState(const VLDPInfoPanelState& state) override;

private:
    void buildControls();
    void connectControls();

    QComboBox* printerPopup;
    QComboBox* paperPopup;
    QComboBox* orientationPopup;
    QDoubleSpinBox* scaleField;
    QSlider* scaleSlider;
    QDoubleSpinBox* margins[4];
    QDoubleSpinBox* widthField;
    QDoubleSpinBox* heightField;
    QSpinBox* stepper;
    QLabel* pageOf;
    QPushButton* useCurrent;
    QWidget* previewHost = nullptr;
    platform::Ref<VLDPageView> preview;
    // Set while a sync writes the controls, whose change signals are then not the user's.
    bool syncing = false;
};
