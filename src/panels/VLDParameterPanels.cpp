/*
 * Turns a parameter panel's class name into its shared controller and lists the controllers in a
 * fixed order. One table pairs each name with a function that fetches the controller; a separate
 * list of names sets the order. The lookup by name reads only the table, while the list of
 * controllers walks the names and sends each through that lookup. A panel therefore needs an entry
 * in both places, spelled alike, to be found by name and also be listed.
 */
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDArrangePalette.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDConnectorPanel.h"
#include "panels/VLDCrossOverPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDFineScalePalette.h"
#include "panels/VLDFreeTransformPanel.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDPagesPanel.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDRulerPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDWallSpecPanel.h"

#include <algorithm>

namespace {

// A parameter panel's class name and how its shared controller is reached; a panel class joins the
// preferences window and the panel lists by its line here.
struct ParameterPanel {
    // Points at a string literal, which lives as long as the program, so the view never dangles.
    // An entry built from a temporary string would break that.
    std::string_view className;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Building the table fetches no controller; that happens when a lookup calls the pointer.
    VLDPanel* (*controller)();
};

// The lambdas even out the differences between panels: some accessors return a pointer and others
// a reference, and some are named sharedPanelController and others formController. The key is what
// callers must pass, even where it differs from the C++ class: "VLDTransferPanel" reaches
// VLDTransferPalette. Row order has no effect on the panel lists.
const ParameterPanel kBuiltPanels[] = {
    {"VLDPagesPanel", []() -> VLDPanel* { return VLDPagesPanel::sharedPanelController(); }},
    {"VLDPInfoPanel", []() -> VLDPanel* { return VLDPInfoPanel::sharedPanelController(); }},
    {"VLDScalePanel", []() -> VLDPanel* { return &VLDScalePanel::sharedPanelController(); }},
    {"VLDFineScalePalette", []() -> VLDPanel* { return &VLDFineScalePalette::sharedPanelController(); }},
    {"VLDGridPanel", []() -> VLDPanel* { return &VLDGridPanel::sharedPanelController(); }},
    {"VLDGInspectorPanel", []() -> VLDPanel* { return VLDGInspectorPanel::sharedPanelController(); }},
    {"VLDTabletPanel", []() -> VLDPanel* { return &VLDTabletPanel::sharedPanelController(); }},
    {"VLDBlendPanel", []() -> VLDPanel* { return &VLDBlendPanel::sharedPanelController(); }},
    {"VLDPatternPanel", []() -> VLDPanel* { return &VLDPatternPanel::sharedPanelController(); }},
    {"VLDStylePanel", []() -> VLDPanel* { return &VLDStylePanel::formController(); }},
    {"VLDShadowPanel", []() -> VLDPanel* { return &VLDShadowPanel::formController(); }},
    {"VLDFreeTransformPanel", []() -> VLDPanel* { return &VLDFreeTransformPanel::formController(); }},
    {"VLDGradientFillPanel", []() -> VLDPanel* { return &VLDGradientFillPanel::formController(); }},
    {"VLDHatchPanel", []() -> VLDPanel* { return &VLDHatchPanel::sharedPanelController(); }},
    {"VLDTabPanel", []() -> VLDPanel* { return &VLDTabPanel::formController(); }},
    {"VLDParagraphPanel", []() -> VLDPanel* { return &VLDParagraphPanel::formController(); }},
    {"VLDDashesPanel", []() -> VLDPanel* { return &VLDDashesPanel::formController(); }},
    {"VLDGridRefPanel", []() -> VLDPanel* { return &VLDGridRefPanel::formController(); }},
    {"VLDArrowPanel", []() -> VLDPanel* { return &VLDArrowPanel::formController(); }},
    {"VLDRulerPanel", []() -> VLDPanel* { return &VLDRulerPanel::sharedPanelController(); }},
    {"VLDWallSpecPanel", []() -> VLDPanel* { return &VLDWallSpecPanel::formController(); }},
    {"VLDCrossOverPanel", []() -> VLDPanel* { return &VLDCrossOverPanel::formController(); }},
    {"VLDBrushesPanel", []() -> VLDPanel* { return &VLDBrushesPanel::sharedPanelController(); }},
    {"VLDTransferPanel", []() -> VLDPanel* { return &VLDTransferPalette::formController(); }},
    {"VLDArrangePalette", []() -> VLDPanel* { return &VLDArrangePalette::sharedPanelController(); }},
    {"VLDConnectorPanel", []() -> VLDPanel* { return &VLDConnectorPanel::sharedPanelController(); }},
    {"VLDAnnotatePanel", []() -> VLDPanel* { return &VLDAnnotatePanel::sharedPanelController(); }},
    {"VLDDimensionPanel", []() -> VLDPanel* { return &VLDDimensionPanel::sharedPanelController(); }},
};

} // namespace

// The order here is the order in which allParameterPanels returns the controllers, and it differs
// from the table's: VLDRulerPanel comes fifth here but much later there.
const std::vector<std::string_view>& VLDPanelStates::parameterPanelClassNames() {
    // Built once, on the first call, and shared by later callers, so the returned reference stays
    // valid for the rest of the run.
    static const std::vector<std::string_view> names = {
        "VLDPagesPanel",     "VLDPInfoPanel",         "VLDScalePanel",        "VLDFineScalePalette",
        "VLDRulerPanel",     "VLDGridPanel",          "VLDGInspectorPanel",   "VLDTabletPanel",
        "VLDArrangePalette", "VLDStylePanel",         "VLDGradientFillPanel", "VLDPatternPanel",
        "VLDBrushesPanel",   "VLDHatchPanel",         "VLDBlendPanel",        "VLDAnnotatePanel",
        "VLDDimensionPanel", "VLDConnectorPanel",     "VLDShadowPanel",       "VLDTabPanel",
        "VLDParagraphPanel", "VLDDashesPanel",        "VLDCrossOverPanel",    "VLDArrowPanel",
        "VLDWallSpecPanel",  "VLDFreeTransformPanel", "VLDGridRefPanel",      "VLDTransferPanel",
    };
    return names;
}

// Compares the whole name, case included, in a linear search that stops at the first match. Only
// the matching row's controller function is called, so looking up one panel does not touch the
// others.
VLDPanel* VLDPanelStates::sharedParameterPanelNamed(std::string_view className) {
    const auto found =
        std::find_if(std::begin(kBuiltPanels), std::end(kBuiltPanels),
                     [&](const ParameterPanel& panel) { return panel.className == className; });
    return found == std::end(kBuiltPanels) ? nullptr : found->controller();
}

// Fetches every listed panel's controller, not just those already in use. A name without a table
// row, or whose controller is null, is left out, so callers get no null entries, but positions
// here need not match positions in the name list.
std::vector<VLDPanel*> VLDPanelStates::allParameterPanels() {
    std::vector<VLDPanel*> panels;
    for (const std::string_view name : parameterPanelClassNames())
        if (VLDPanel* panel = sharedParameterPanelNamed(name))
            panels.push_back(panel);
    return panels;
}
