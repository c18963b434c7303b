#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDGridRefMini.h"

// The align-to-grid panel's compact window: one row for each control of the full form but the picker.
class VLDGridRefMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDGridRefMiniWindow(VLDGridRefMini& panel);

protected:
    void showPanelState() override;

private:
    VLDGridRefMini& panel;
};
