#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDWallMini.h"

// The walls panel's compact window: one row for each setting of the full form.
class VLDWallMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDWallMiniWindow(VLDWallMini& panel);

protected:
    void showPanelState() override;

private:
    VLDWallMini& panel;
};
