#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDParagraphMini.h"

#include <array>

// The paragraph panel's compact window: one widget per row of the mini form, each wired to the same
// action as its twin in the full window, and the rows' labels.
class VLDParagraphMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDParagraphMiniWindow(VLDParagraphMini& panel);

    QWidget* rowWidget(VLDParagraphMini::Row row) const { return widgets[row]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    VLDParagraphMini& panel;
    std::array<QWidget*, VLDParagraphMini::kRowCount> widgets{};
    std::array<QLabel*, VLDParagraphMini::kRowCount> labels{};
};
