#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDBlendPanel.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

// The blend panel's window: the interval before the current member (its neighbour's colour, steps,
// spacing and match), the current member (position, colour, line width, start), the interval after it,
// and the blend's scope and order.
class VLDBlendPanelWindow : public VLDPanelWindow {
public:
    explicit VLDBlendPanelWindow(VLDBlendPanel& panel);

    // One interval's controls.
    struct IntervalControls {
        QPushButton* colorWell = nullptr;
        QLabel* stepsLabel = nullptr;
        QLineEdit* stepsField = nullptr;
        QSpinBox* stepsStepper = nullptr;
        QComboBox* spacingPopUp = nullptr;
        QComboBox* matchPopUp = nullptr;
    };
    const IntervalControls& beforeControls() const { return before; }
    const IntervalControls& afterControls() const { return after; }
    QSpinBox* positionStepper() const { return position; }
    QPushButton* positionColorWell() const { return positionColor; }
    QSlider* positionLineWidthSlider() const { return widthSlider; }
    QLineEdit* positionLineWidthTextField() const { return widthField; }
    QSpinBox* positionStartStepper() const { return start; }
    QComboBox* scopePopupButton() const { return scopePopUp; }
    QComboBox* orderPopupButton() const { return orderPopUp; }

protected:
    void showPanelState() override;

private:
    using ColorAction = std::function<void(VLDBlendPanel&, const platform::Ref<const platform::Color>&)>;
    // Builds an interval's controls, passing the user's edits to the panel's actions for that side.
    QLayout* intervalRow(IntervalControls& controls, bool isBefore);
    void connectColorWell(QPushButton* well, ColorAction action);
    void showInterval(const IntervalControls& controls, const VLDBlendPanelState::Interval& shown);

    VLDBlendPanel& panel;
    IntervalControls before;
    IntervalControls after;
    QSpinBox* position;
    QPushButton* positionColor;
    QSlider* widthSlider;
    QLineEdit* widthField;
    QSpinBox* start;
    QComboBox* scopePopUp;
    QComboBox* orderPopUp;
};
