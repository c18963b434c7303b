#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDArrowMini.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The arrows panel's compact window: one widget for each row of the mini form (and a colour well beside
// each colour check box), put where the rows lay the places out, with the rows' labels.
class VLDArrowMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDArrowMiniWindow(VLDArrowMini& panel);

    QWidget* controlWidget(VLDArrowMini::Row which) const { return widgets[which]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    QPushButton* wellOf(bool fill) const { return fill ? fillWell : lineWell; }
    QSlider* slider(std::function<void(VLDArrowPanel&, double)> action);
    QLineEdit* field(std::function<void(VLDArrowPanel&, double)> action);
    QCheckBox* checkbox(void (VLDArrowPanel::*action)(bool));

    VLDArrowMini& panel;
    std::array<QWidget*, VLDArrowMini::kRowCount> widgets{};
    std::array<QLabel*, VLDArrowMini::kRowCount> labelWidgets{};
    QPushButton* fillWell = nullptr;
    QPushButton* lineWell = nullptr;
};
