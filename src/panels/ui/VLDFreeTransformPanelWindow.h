#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDFreeTransformPanel.h"

#include <array>

class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;

// The free transform pop-up, as both forms show it: "Choose", the flips and turns, the Absolute and
// Incremental submenus of named transforms and their commands, each item going to the panel's action.
QPushButton* makeFreeTransformPopUp(QWidget* parent);
void showFreeTransformPopUp(QPushButton& popUp, VLDFreeTransformPanel& panel);

// The slider and the field of each number of the free transform panel, with the action each calls.
struct VLDFreeTransformNumber {
    VLDFreeTransformPanelState::Control VLDFreeTransformPanelState::*shown;
    void (VLDFreeTransformPanel::*sliderAction)(double);
    void (VLDFreeTransformPanel::*fieldAction)(double);
    const char* title;
};
// Size, rotation, across, pitch, tilt, down.
const std::array<VLDFreeTransformNumber, 6>& freeTransformNumbers();

// The free transform panel's window: the six numbers, each a slider and a field, the pop-up and the
// buttons Add, Remove, Clear, Apply, On/Off, Rescale and Help.
class VLDFreeTransformPanelWindow : public VLDPanelWindow {
public:
    explicit VLDFreeTransformPanelWindow(VLDFreeTransformPanel& panel);

    QSlider* sliderAt(std::size_t index) const { return sliders[index]; }
    QLineEdit* fieldAt(std::size_t index) const { return fields[index]; }
    QPushButton* standardTransformsPopUp() const { return popUp; }
    QPushButton* addButton() const { return add; }
    QPushButton* removeButton() const { return remove; }
    QPushButton* clearButton() const { return clear; }
    QPushButton* applyButton() const { return apply; }
    QPushButton* onOffFreeTransformButton() const { return onOff; }

protected:
    void showPanelState() override;

private:
    QPushButton* button(const char* title, void (VLDFreeTransformPanel::*action)());

    VLDFreeTransformPanel& panel;
    std::array<QSlider*, 6> sliders{};
    std::array<QLineEdit*, 6> fields{};
    QPushButton* popUp;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* onOff = nullptr;
};
