#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDDashesMini.h"

#include <array>
#include <cstdint>

// The dashes panel's compact window: one widget per row of the mini form, each wired to the same action
// as its twin in the full window, and the rows' labels.
class VLDDashesMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDDashesMiniWindow(VLDDashesMini& panel);

    QWidget* rowWidget(VLDDashesMini::Row row) const { return widgets[row]; }
    QLabel* rowLabelWidget(int row) const { return labels[static_cast<std::size_t>(row)]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    VLDDashesMini& panel;
    std::array<QWidget*, VLDDashesMini::kRowCount> widgets{};
    std::array<QLabel*, VLDDashesMini::kRowCount> labels{};
    std::uint64_t builtMenuGeneration = 0;
};
