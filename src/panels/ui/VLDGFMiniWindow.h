#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDGFMini.h"

#include <array>

class QPushButton;

// The gradient fill panel's compact window: one widget per row of the mini form, each wired to the same
// action as its twin in the full window, and the rows' labels. The add, drop and even-up rows are push
// buttons.
class VLDGFMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDGFMiniWindow(VLDGFMini& panel);

    QPushButton* colorWellRow(std::int32_t tag) const;
    QPushButton* buttonRow(std::int32_t tag) const;

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    void connectNumbers();
    void connectColorsAndButtons();

    VLDGFMini& panel;
    // The push buttons standing in for the check boxes of the add, drop and even-up rows.
    std::array<QPushButton*, 3> buttons{};
};
