#include "panels/VLDUnbuiltFormPanels.h"

#include "panels/VLDGradientFillPanel.h"

VLDCrossOverPanel& VLDCrossOverPanel::sharedPanelController() {
    return sharedPanelInstance<VLDCrossOverPanel>();
}
VLDPanel* VLDCrossOverPanel::otherController() const {
    return &VLDCrossOverMini::sharedPanelController();
}
VLDCrossOverMini& VLDCrossOverMini::sharedPanelController() {
    return sharedPanelInstance<VLDCrossOverMini>();
}
VLDPanel* VLDCrossOverMini::otherController() const {
    return &VLDCrossOverPanel::sharedPanelController();
}

VLDGFMini& VLDGFMini::sharedPanelController() {
    return sharedPanelInstance<VLDGFMini>();
}
VLDPanel* VLDGFMini::otherController() const {
    return &VLDGradientFillPanel::sharedPanelController();
}

VLDFreeTransformPanel& VLDFreeTransformPanel::sharedPanelController() {
    return sharedPanelInstance<VLDFreeTransformPanel>();
}
VLDPanel* VLDFreeTransformPanel::otherController() const {
    return &VLDMiniFreeTransform::sharedPanelController();
}
VLDMiniFreeTransform& VLDMiniFreeTransform::sharedPanelController() {
    return sharedPanelInstance<VLDMiniFreeTransform>();
}
VLDPanel* VLDMiniFreeTransform::otherController() const {
    return &VLDFreeTransformPanel::sharedPanelController();
}

VLDGridRefMini& VLDGridRefMini::sharedPanelController() {
    return sharedPanelInstance<VLDGridRefMini>();
}
