#pragma once

#include "panels/ui/VLDMiniFormWindow.h"
#include "panels/ui/VLDTabPanelWindow.h"

#include "panels/VLDTabPanelMini.h"

#include <array>

// The tab panel's compact window: one widget per row of the mini form (the table row with its add and
// remove buttons), wired and filled as the full window's twins are, and the rows' labels.
class VLDTabPanelMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDTabPanelMiniWindow(VLDTabPanelMini& panel);

    const VLDTabControls& tabControls() const { return controls; }
    QWidget* rowWidget(VLDTabPanelMini::Row row) const { return widgets[row]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    VLDTabPanelMini& panel;
    VLDTabControls controls;
    std::array<QWidget*, VLDTabPanelMini::kRowCount> widgets{};
    std::array<QLabel*, VLDTabPanelMini::kRowCount> labels{};
};
