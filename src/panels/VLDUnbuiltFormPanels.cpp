#include "panels/VLDUnbuiltFormPanels.h"

#include "panels/VLDGradientFillPanel.h"

VLDGFMini& VLDGFMini::sharedPanelController() {
    return sharedPanelInstance<VLDGFMini>();
}
VLDPanel* VLDGFMini::otherController() const {
    return &VLDGradientFillPanel::sharedPanelController();
}

VLDGridRefMini& VLDGridRefMini::sharedPanelController() {
    return sharedPanelInstance<VLDGridRefMini>();
}
