#pragma once

#include "panels/ui/VLDMiniFormWindow.h"

#include "panels/VLDTransferMini.h"

// The transfer palette's compact window: the placement pop-ups, the scope boxes and the target pop-up as
// rows; the target pop-up lists the inspection modes after the targets.
class VLDTransferMiniWindow : public VLDMiniFormWindow {
public:
    explicit VLDTransferMiniWindow(VLDTransferMini& palette);

protected:
    void showPanelState() override;

private:
    void showTargets();

    VLDTransferMini& palette;
};
