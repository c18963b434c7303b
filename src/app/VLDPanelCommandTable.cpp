/*
 * Ties menu action names to panel controllers and carries out the chosen command on a controller.
 * A constant table pairs each action with a kind and a panel name; install walks it and gives the
 * router a closure for each row whose panel the resolver finds. When the action is chosen, that
 * closure resolves the panel again and hands the target to perform, which asks the window's state
 * at that moment and then shows, closes or orders it front. No panel state is kept here between
 * commands.
 */
#include "app/VLDPanelCommandTable.h"

#include "preferences/VLDShellActionRouter.h"

#include <string>

namespace VLDPanelCommandTable {

namespace {

using Kind = VLDPanelCommandKind;

// The panel name must equal the resolver's key exactly, since a row that finds no panel is skipped
// without an error. Two actions may share a panel: showVLDTabsAction: and showVLDTabAction: both
// toggle VLDTabPanel.
constexpr VLDPanelCommand kCommands[] = {
    {"showArrangeToolsAction:", Kind::toggle, "VLDArrangePalette"},
    {"showVLDCreationToolsAction:", Kind::toggle, "VLDToolPanel"},
    {"showVLDGridAction:", Kind::toggle, "VLDGridPanel"},
    {"showVLDAboutAction:", Kind::toggle, "VLDAbout"},
    {"showVLDPagesAction:", Kind::toggle, "VLDPagesPanel"},
    {"showVLDPInfoAction:", Kind::toggle, "VLDPInfoPanel"},
    {"showVLDHatchAction:", Kind::toggle, "VLDHatchPanel"},
    {"showVLDBrushesAction:", Kind::toggle, "VLDBrushesPanel"},
    {"showVLDTabsAction:", Kind::toggle, "VLDTabPanel"},
    {"showVLDTabAction:", Kind::toggle, "VLDTabPanel"},
    {"showVLDFreeTransformAction:", Kind::toggle, "VLDFreeTransformPanel"},
    {"showVLDStyleAction:", Kind::toggle, "VLDStylePanel"},
    {"showRulerPanelAction:", Kind::toggle, "VLDRulerPanel"},
    {"showVLDDimensionAction:", Kind::toggle, "VLDDimensionPanel"},
    {"showVLDWallSpecAction:", Kind::toggle, "VLDWallSpecPanel"},
    {"showVLDCrossOverAction:", Kind::toggle, "VLDCrossOverPanel"},
    {"showVLDAnnotationAction:", Kind::toggle, "VLDAnnotatePanel"},
    {"transformMenuAction:", Kind::toggle, "VLDTransMorphPanel"},
    {"showVLDDashesAction:", Kind::toggle, "VLDDashesPanel"},
    {"showVLDPreferencesAction:", Kind::toggle, "VLDPreferencesPanel"},
    {"showVLDTabletPanelAction:", Kind::toggle, "VLDTabletPanel"},
    {"showVLDGInspectorPanelAction:", Kind::toggle, "VLDGInspectorPanel"},
    {"showVLDScalePanelAction:", Kind::toggle, "VLDScalePanel"},
    {"showVLDFineScaleAction:", Kind::toggle, "VLDFineScalePalette"},
    {"showVLDTransferAction:", Kind::toggle, "VLDTransferPalette"},
    {"showVLDTechnicalAction:", Kind::toggle, "VLDTechPanel"},
    {"showVLDMathematicalAction:", Kind::toggle, "VLDMathPanel"},
    {"showVLDStellateAction:", Kind::toggle, "VLDStellatePanel"},
    {"showVLDChartingAction:", Kind::toggle, "VLDChartPanel"},
    {"showVLDZoomAction:", Kind::toggle, "VLDZoomPanel"},
    {"showVLDSelectionToolsAction:", Kind::toggle, "VLDSelectionTools"},
    {"showVLDArrowAction:", Kind::toggle, "VLDArrowPanel"},
    {"showBlendAction:", Kind::toggle, "VLDBlendPanel"},
    {"showVLDConnectorsAction:", Kind::toggle, "VLDConnectorPanel"},
    {"showVLDAlignToGridAction:", Kind::toggle, "VLDGridRefPanel"},
    {"showGradientFillAction:", Kind::toggle, "VLDGradientFillPanel"},
    {"showShadowAction:", Kind::toggle, "VLDShadowPanel"},
    {"showVLDParagraphAction:", Kind::toggle, "VLDParagraphPanel"},
    {"menuKeysAction:", Kind::toggle, "VLDMenuKeysPanel"},
    {"quickKeysAction:", Kind::toggle, "VLDQuickKeyController"},
    {"vldUndoManager:", Kind::toggle, "VLDUndoPanel"},
    {"showVLDPatternAction:", Kind::toggleEndingSheet, "VLDPatternPanel"},
    {"showVLDFontMapPaletteAction:", Kind::toggleLoadedWindow, "VLDFontMapController"},
    {"focusVLDStyleAction:", Kind::focus, "VLDStylePanel"},
    {"focusGradientFillAction:", Kind::focus, "VLDGradientFillPanel"},
    {"focusVLDPatternAction:", Kind::focusEndingSheet, "VLDPatternPanel"},
};

void endRunningSheet(VLDPanelCommandTarget& target) {
    if (target.sheetRunning())
        target.endSheet();
}

} // namespace

std::span<const VLDPanelCommand> commands() {
    return kCommands;
}

void perform(VLDPanelCommandKind kind, VLDPanelCommandTarget& target) {
    switch (kind) {
    case Kind::toggle:
    case Kind::toggleEndingSheet:
        // A hidden panel is shown and the command ends here, so toggleEndingSheet touches a sheet
        // only on the way to closing.
        if (!target.isWindowVisible()) {
            target.showWindow();
            return;
        }
        if (kind == Kind::toggleEndingSheet)
            endRunningSheet(target);
        target.close();
        return;
    case Kind::toggleLoadedWindow:
        // The loaded test comes first and short-circuits: for a window not yet made,
        // isWindowVisible is not asked and the command goes straight to showing it.
        if (target.windowHasLoaded() && target.isWindowVisible())
            target.close();
        else
            target.showWindow();
        return;
    case Kind::focus:
    case Kind::focusEndingSheet:
        // Here the sheet ends before visibility is tested, so it ends whether the panel is then
        // shown or only brought forward.
        if (kind == Kind::focusEndingSheet)
            endRunningSheet(target);
        if (target.isWindowVisible())
            target.orderFront();
        else
            target.showWindow();
        return;
    }
}

void install(VLDShellActionRouter& router, const Resolver& resolve) {
    // Calling an empty std::function throws, so without a resolver no action is set.
    if (!resolve)
        return;
    for (const VLDPanelCommand& command : kCommands) {
        // This first lookup only decides whether the row gets an action; its pointer is not kept.
        if (!resolve(command.panel))
            continue;
        // Looked up again when chosen: a panel with two forms answers the form chosen then.
        router.setAction(std::string(command.action), [resolve, command] {
            // The closure owns copies of the resolver and the row, so it outlives install's
            // arguments. Should the panel no longer resolve, choosing the command does nothing.
            if (VLDPanelCommandTarget* target = resolve(command.panel))
                perform(command.kind, *target);
        });
    }
}

} // namespace VLDPanelCommandTable
