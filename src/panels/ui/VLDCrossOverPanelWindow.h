#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDCrossOverPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// The crossover panel's window: the on switch, the style, direction and position pop-ups, the include
// check box, and the position, gap length and jump height each as a field with its slider.
class VLDCrossOverPanelWindow : public VLDPanelWindow {
public:
    explicit VLDCrossOverPanelWindow(VLDCrossOverPanel& panel);

    QCheckBox* activeCrossOverCheckbox() const { return active; }
    QComboBox* styleCrossOverPopup() const { return style; }
    QComboBox* positionCrossOverPopup() const { return position; }
    QLineEdit* acrossPositionCrossOverText() const { return acrossText; }
    QLabel* acrossTitleCrossOverText() const { return acrossTitle; }

    // Fills a style pop-up from the panel's titles, an empty one making a separator.
    static void fillStylePopUp(QComboBox* popUp);
    // Shows a pop-up's title and whether it can be used.
    static void showCrossOverChoice(QComboBox* popUp, const std::string& title, bool enabled);

protected:
    void showPanelState() override;

private:
    VLDCrossOverPanel& panel;
    QCheckBox* active;
    QComboBox* style;
    QComboBox* direction;
    QCheckBox* includeOthers;
    QComboBox* position;
    QLabel* acrossTitle;
    QLineEdit* acrossText;
    QSlider* acrossSlider;
    QLineEdit* lengthText;
    QSlider* lengthSlider;
    QLineEdit* heightText;
    QSlider* heightSlider;
};
