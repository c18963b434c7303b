#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDArrowMini.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The arrows panel's compact window: one widget for each control place of the mini form, put where the
// rows lay the places out, with the rows' labels.
class VLDArrowMiniWindow : public VLDPanelWindow {
public:
    explicit VLDArrowMiniWindow(VLDArrowMini& panel);

    QWidget* controlWidget(VLDArrowMini::Control which) const { return widgets[which]; }

    void setFrame(const platform::Rect& frame, bool display) override;
    QSize sizeHint() const override;

protected:
    void showPanelState() override;

private:
    void placeRows();
    double fullContentHeight() const;
    QSlider* slider(std::function<void(VLDArrowPanel&, double)> action);
    QLineEdit* field(std::function<void(VLDArrowPanel&, double)> action);
    QCheckBox* checkbox(void (VLDArrowPanel::*action)(bool));

    VLDArrowMini& panel;
    std::array<QWidget*, VLDArrowMini::kControlCount> widgets{};
    std::array<QLabel*, VLDArrowMini::kRowCount> labelWidgets{};
};
