#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDMiniFreeTransform.h"

#include <array>

// The free transform panel's compact window: one widget per row of the mini form, each wired to the same
// action as its twin in the full window, and the rows' labels.
class VLDMiniFreeTransformWindow : public VLDMiniFormWindow {
public:
    explicit VLDMiniFreeTransformWindow(VLDMiniFreeTransform& panel);

    QWidget* rowWidget(VLDMiniFreeTransform::Row row) const { return widgets[row]; }

protected:
    void showPanelState() override;
    Placed placedWidgets() const override;

private:
    VLDMiniFreeTransform& panel;
    std::array<QWidget*, VLDMiniFreeTransform::kRowCount> widgets{};
    std::array<QLabel*, VLDMiniFreeTransform::kRowCount> labels{};
};
