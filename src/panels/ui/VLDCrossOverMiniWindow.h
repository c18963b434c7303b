#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDCrossOverMini.h"

// The crossover panel's compact window: one row for each control of the full form.
class VLDCrossOverMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDCrossOverMiniWindow(VLDCrossOverMini& panel);

protected:
    void showPanelState() override;

private:
    VLDCrossOverMini& panel;
};
