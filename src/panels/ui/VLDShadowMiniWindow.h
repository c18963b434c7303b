#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDShadowMini.h"

#include <array>
#include <cstdint>
#include <functional>

// The shadow panel's compact window: one widget per row of the mini form, each wired to the same action
// as its twin in the full window, and the rows' labels.
class VLDShadowMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDShadowMiniWindow(VLDShadowMini& panel);

    QWidget* rowWidget(VLDShadowMini::Row row) const { return widgets[row]; }
    QLabel* rowLabelWidget(int row) const { return labels[static_cast<std::size_t>(row)]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    VLDShadowMini& panel;
    std::array<QWidget*, VLDShadowMini::kRowCount> widgets{};
    std::array<QLabel*, VLDShadowMini::kRowCount> labels{};
    std::uint64_t builtNamedGeneration = 0;
};
