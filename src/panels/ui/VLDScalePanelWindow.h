#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDScalePanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The scale panel's window: the named scale and the ratio, the units, the origin and axis directions, the
// archive precision, and the layer choice of drawings whose layers keep scales of their own.
class VLDScalePanelWindow : public VLDPanelWindow {
public:
    explicit VLDScalePanelWindow(VLDScalePanel& panel);

protected:
    void showPanelState() override;

private:
    // A pop-up whose user choices reach chosen; an empty title stands for a separator.
    void connectPopUp(QComboBox* popUp, std::function<void(const std::string&)> chosen);
    static void fillTitles(QComboBox* popUp, const std::vector<std::string>& titles);

    VLDScalePanel& panel;
    QComboBox* scalePopup;
    QLineEdit* scaleBeforeToTextField;
    QLineEdit* scaleAfterToTextField;
    QComboBox* unitsPopup;
    QLineEdit* originXTextField;
    QLineEdit* originYTextField;
    QCheckBox* plusToRightButton;
    QCheckBox* plusDownButton;
    QComboBox* archivePrecisonPopup;
    QCheckBox* independantLayersButton;
    QComboBox* targetLayerPopup;
};
