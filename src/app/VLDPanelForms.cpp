/*
 * Pairs each attribute panel that has two forms with a stored key and two accessors, and answers
 * the controller of one form by calling just that form's accessor. An instance holds one form code
 * per panel; controller hands the chosen code to the static controllerOfForm, which uses the
 * panel's enumerator as the table index. Form codes are stored unchecked, so one that names no
 * form comes out as a null controller.
 */
#include "app/VLDPanelForms.h"

#include "panels/VLDArrowMini.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDCrossOverMini.h"
#include "panels/VLDDashesMini.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDFreeTransformPanel.h"
#include "panels/VLDGFMini.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridRefMini.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDMiniFreeTransform.h"
#include "panels/VLDParagraphMini.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowMini.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStyleMiniPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabPanelMini.h"
#include "panels/VLDTransferMini.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDWallMini.h"
#include "panels/VLDWallSpecPanel.h"

namespace {

// Each family's stored form key and the shared controllers of its two forms.
struct FormFamily {
    std::string_view formKey;
    // Functions rather than controllers, so that building the table creates no panel.
    VLDPanel* (*full)();
    VLDPanel* (*mini)();
};

template <typename Panel> VLDPanel* shared() {
    return &Panel::sharedPanelController();
}

// Rows stand in the order of FormPanel: kCrossOver is 4, so row 4 must be the crossover pair. A
// row out of place would still compile and answer another panel's controller.
const FormFamily kFamilies[VLDPanelForms::kFormPanelCount] = {
    {"arrowPanelForm", shared<VLDArrowPanel>, shared<VLDArrowMini>},
    {"wallsPanelForm", shared<VLDWallSpecPanel>, shared<VLDWallMini>},
    {"transferPanelForm", shared<VLDTransferPalette>, shared<VLDTransferMini>},
    {"dashesPanelForm", shared<VLDDashesPanel>, shared<VLDDashesMini>},
    {"crossOverPanelForm", shared<VLDCrossOverPanel>, shared<VLDCrossOverMini>},
    {"shadowPanelForm", shared<VLDShadowPanel>, shared<VLDShadowMini>},
    {"stylePanelForm", shared<VLDStylePanel>, shared<VLDStyleMiniPanel>},
    {"freeTransformPanelForm", shared<VLDFreeTransformPanel>, shared<VLDMiniFreeTransform>},
    {"tabPanelForm", shared<VLDTabPanel>, shared<VLDTabPanelMini>},
    {"paragraphPanelForm", shared<VLDParagraphPanel>, shared<VLDParagraphMini>},
    {"gradientFillPanelForm", shared<VLDGradientFillPanel>, shared<VLDGFMini>},
    {"gridRefPanelForm", shared<VLDGridRefPanel>, shared<VLDGridRefMini>},
};

} // namespace

VLDPanelForms::VLDPanelForms() {
    forms.fill(VLDPanel::kPanelFormFull);
    // 0 is neither form code, so controller answers null for these two until setForm is called.
    // This has to follow the fill, which would overwrite it.
    forms[kCrossOver] = 0;
    forms[kGridRef] = 0;
}

VLDPanelForms::FormPanel VLDPanelForms::formPanelWithKey(std::string_view key) {
    for (int panel = 0; panel < kFormPanelCount; ++panel)
        if (kFamilies[panel].formKey == key)
            return static_cast<FormPanel>(panel);
    // Not a usable index: compare with it before passing the result to form, setForm or
    // controller.
    return kFormPanelCount;
}

VLDPanel* VLDPanelForms::controller(FormPanel panel) const {
    return controllerOfForm(panel, forms[panel]);
}

VLDPanel* VLDPanelForms::controllerOfForm(FormPanel panel, std::int32_t form) {
    if (form == VLDPanel::kPanelFormMini)
        return kFamilies[panel].mini();
    if (form == VLDPanel::kPanelFormFull)
        return kFamilies[panel].full();
    return nullptr;
}
