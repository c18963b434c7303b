/*
 * Checks which section of the help book each help action opens, using a HelpBookFake that collects
 * the anchors asked for and the last book named. Table-driven loops press the header help of
 * shared panels and then the separate Help buttons, emptying the collected anchors before each
 * press. The case without a help book comes last because it takes out the hooks that both loops
 * depend on.
 */
#include "foundation/HelpBookFake.h"
#include "foundation/SystemHelpers.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDFineScalePalette.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefMini.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDWallSpecPanel.h"
#include "panels/fontmaps/VLDFontMapController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The header's "?" of a panel without a Help button of its own opens the manual at the panel's section;
// a compact form opens its full form's.
TEST(PanelHelp, TheHeaderHelpOpensThePanelsSectionOfTheManual) {
    HelpBookFake help;
    // Refers to the fake's own list, so clearing it here empties the very list that the next press
    // fills.
    std::vector<std::string>& shown = help.anchors;
    struct Case {
        const VLDPanel& panel;
        const char* anchor;
    };
    const Case cases[] = {
        {VLDArrowPanel::sharedPanelController(), "arrowsPanelVelonmarA"},
        {VLDBrushesPanel::sharedPanelController(), "brushPanelVelonmarA"},
        {VLDDashesPanel::sharedPanelController(), "dashesPanelVelonmarA"},
        {VLDFineScalePalette::sharedPanelController(), "fineScalePanelVelonmarA"},
        {VLDGradientFillPanel::sharedPanelController(), "gradientFillPanelVelonmarA"},
        {VLDGridPanel::sharedPanelController(), "gridPanelVelonmarA"},
        {VLDGridRefPanel::sharedPanelController(), "alignToGridPanelVelonmarA"},
        {VLDGridRefMini::sharedPanelController(), "alignToGridPanelVelonmarA"},
        {VLDHatchPanel::sharedPanelController(), "hatchPanelVelonmarA"},
        {VLDShadowPanel::sharedPanelController(), "shadowPanelVelonmarA"},
        {VLDStylePanel::sharedPanelController(), "stylePanelVelonmarA"},
        {VLDTabPanel::sharedPanelController(), "tabsVelonmarA"},
        {VLDTabletPanel::sharedPanelController(), "tabletPanelVelonmarA"},
        {VLDTransferPalette::sharedPanelController(), "transferPanelVelonmarA"},
        {VLDWallSpecPanel::sharedPanelController(), "wallsPanelVelonmarA"},
    };
    for (const Case& c : cases) {
        shown.clear();
        c.panel.headerHelpAction();
        // Comparing the whole list, and not just its last entry, also shows that one press opens
        // one section.
        EXPECT_EQ(shown, std::vector<std::string>{c.anchor}) << c.panel.controllerClassName();
        EXPECT_EQ(help.lastBook, "Velonmar Help");
    }
    // The Help buttons of windows that are not panels of the framework.
    const std::pair<std::function<void()>, const char*> buttons[] = {
        {VLDPInfoPanel::helpPinfoAction, "pageSetupWindowVelonmarA"},
        {VLDFontMapController::fontMapHelpAction, "fontMapVelonmarA"},
        {VLDShadowPanel::affineHelpShadowAction, "shadowAffineVelonmarA"},
        {VLDArrowPanel::styleArrowCallHelpAction, "arrowsStrokeVelonmarA"},
    };
    // These actions are static, so each fits a std::function without a panel object to call it on.
    for (const auto& [press, anchor] : buttons) {
        shown.clear();
        press();
        EXPECT_EQ(shown, std::vector<std::string>{anchor});
    }
    // Without a help book installed nothing is shown.
    installHelpBookHooks(nullptr);
    // The last button's anchor is still in the list and would make the check for an empty one
    // fail. The fake outlives its hooks, so its list can still be read.
    shown.clear();
    VLDArrowPanel::sharedPanelController().headerHelpAction();
    EXPECT_TRUE(shown.empty());
}

} // namespace
