/*
 * Connects the application's action names to the panels and gives other parts of the program a way
 * to reach them. installPanelCommands registers a small function with the router for each name,
 * and that function looks up its panel and toggles it when the action is performed. The same call
 * installs hook objects through which rulers, text pasting, connectors and dimensions query or
 * update panels. Those objects are static because the installers receive their addresses, so they
 * must outlive the call.
 */
#include "panels/VLDPanelCommands.h"

#include "annotations/ConnectorPanelSyncHooks.h"
#include "annotations/DimensionPanelSelectionHooks.h"
#include "annotations/VLDDimension.h"
#include "canvas/CanvasTextPanelHooks.h"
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
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDFreeTransformPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDRulerPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDWallSpecPanel.h"
#include "preferences/VLDShellActionRouter.h"
#include "window/WindowRulerPanels.h"

#include "platform/FontPanel.h"

#include <initializer_list>

namespace {

// What the rulers of the drawing windows ask of the ruler style and grid panels.
class PanelRulerHooks : public WindowRulerPanels {
public:
    void toggleRulerStylePanel() override { VLDRulerPanel::sharedPanelController().togglePanel(); }
    // The grid half goes through queueGridPanelSync, so a change to how the grid panel is synced
    // reaches both requests.
    void queueRulerAndGridPanelSync() override {
        VLDRulerPanel::sharedPanelController().queueSyncPanel();
        queueGridPanelSync();
    }
    void queueGridPanelSync() override { VLDGridPanel::sharedPanelController().queueSyncPanel(); }
};

// What the drawing view's paste of tabs and paragraph forms asks of the tab and paragraph panels.
class PanelTextPasteHooks : public CanvasTextPanelHooks {
public:
    // The document is set first because the panel's own applyTab receives only the tabs. The panel
    // is still set to this document when the call returns.
    void applyTab(VLDDocument& document, const platform::Ref<const VLDTabs>& tabs) override {
        VLDTabPanel& panel = VLDTabPanel::formController();
        panel.setInspectingDocument(&document);
        panel.applyTab(tabs);
    }
    // The paste borrows the panel: the document it was inspecting is remembered, replaced by the
    // pasted one for the apply, and put back afterwards. The restore has to come last, or the
    // paragraph would be applied with the earlier document set.
    void applyParagraph(VLDDocument& document, const platform::Ref<const VLDParagraph>& paragraph) override {
        VLDParagraphPanel& panel = VLDParagraphPanel::formController();
        VLDDocument* inspected = panel.inspectingDocument();
        panel.setInspectingDocument(&document);
        panel.applyParagraph(paragraph);
        panel.setInspectingDocument(inspected);
    }
};

} // namespace

// Panels are looked up inside the registered functions, so registering a toggle does not itself
// ask for its panel. The router is used only during this call; none of the functions registered
// directly here keep a reference to it.
void installPanelCommands(VLDShellActionRouter& router) {
    // The menus and the toolbar items know some panels by two action names; both show the same panel.
    const auto toggles = [&router](std::initializer_list<const char*> names,
                                   const VLDShellActionRouter::Perform& toggle) {
        for (const char* name : names)
            router.setAction(name, toggle);
    };
    // Either name toggles the same panel, so sending one and then the other acts like sending one
    // of them twice.
    toggles({"showVLDArrowsAction:", "showVLDArrowAction:"},
            [] { VLDArrowPanel::formController().togglePanel(); });
    router.setAction("showVLDDashesAction:", [] { VLDDashesPanel::formController().togglePanel(); });
    router.setAction("showVLDStyleAction:", [] { VLDStylePanel::formController().togglePanel(); });
    router.setAction("showShadowAction:", [] { VLDShadowPanel::formController().togglePanel(); });
    router.setAction("showVLDFreeTransformAction:",
                     [] { VLDFreeTransformPanel::formController().togglePanel(); });
    installFreeTransformPanelHooks();
    router.setAction("showVLDAnnotationAction:",
                     [] { VLDAnnotatePanel::sharedPanelController().togglePanel(); });
    router.setAction("showBlendAction:", [] { VLDBlendPanel::sharedPanelController().togglePanel(); });
    VLDArrangePalette::installArrangeToolHooks();
    router.setAction("showVLDConnectorsAction:",
                     [] { VLDConnectorPanel::sharedPanelController().togglePanel(); });
    // A corner radius dragged by its knob shows in the panel while it is open.
    struct PanelConnectorSync : ConnectorPanelSyncHooks {
        // The panel is asked for on every call, but a sync is queued only while its window shows.
        // The refresh is queued and not requested as an immediate update from within the drag.
        void syncConnectorPanel() override {
            VLDConnectorPanel& panel = VLDConnectorPanel::sharedPanelController();
            if (panel.windowShows())
                panel.queueSyncPanel();
        }
    };
    // A static local keeps the object alive after this function returns, as the installer is given
    // only its address. A plain local would leave a dangling pointer.
    static PanelConnectorSync connectorSync;
    installConnectorPanelSyncHooks(&connectorSync);
    router.setAction("showVLDDimensionAction:",
                     [] { VLDDimensionPanel::sharedPanelController().togglePanel(); });
    // The text commands on a dimension shown in the panel change the part selected in its text view.
    struct PanelDimensionSelection : DimensionPanelSelectionHooks {
        // An empty optional means the panel has no say: it is closed, or it shows another
        // dimension. The target is compared by address, so an equal copy of the dimension does not
        // count. With the right dimension shown, the text view's range is returned even if nothing
        // is selected in it, which is a different answer from no range.
        std::optional<platform::Range> panelSelection(const VLDDimension& dimension) override {
            const VLDDimensionPanel& panel = VLDDimensionPanel::sharedPanelController();
            if (!panel.windowShows() || panel.dimensionPanelTarget() != &dimension)
                return std::nullopt;
            return panel.annotateTextView().selectedRange();
        }
    };
    static PanelDimensionSelection dimensionSelection;
    installDimensionPanelSelectionHooks(&dimensionSelection);
    router.setAction("showVLDParagraphAction:", [] { VLDParagraphPanel::formController().togglePanel(); });
    toggles({"showVLDTabsAction:", "showVLDTabAction:"}, [] { VLDTabPanel::formController().togglePanel(); });
    toggles({"showVLDTabletAction:", "showVLDTabletPanelAction:"},
            [] { VLDTabletPanel::sharedPanelController().togglePanel(); });
    toggles({"showGridPanelAction:", "showVLDGridAction:"},
            [] { VLDGridPanel::sharedPanelController().togglePanel(); });
    router.setAction("showGridRefAction:", [] { VLDGridRefPanel::formController().togglePanel(); });
    // This reaches the same controller as toggleRulerStylePanel in PanelRulerHooks, so the menu
    // action and the rulers open and close one shared panel.
    router.setAction("showRulerPanelAction:", [] { VLDRulerPanel::sharedPanelController().togglePanel(); });
    router.setAction("showVLDScalePanelAction:",
                     [] { VLDScalePanel::sharedPanelController().togglePanel(); });
    router.setAction("showVLDFineScaleAction:",
                     [] { VLDFineScalePalette::sharedPanelController().togglePanel(); });
    // The ruler and text hooks hold no data of their own; each call fetches the panel it needs, so
    // one object of each kind serves all windows and documents.
    static PanelRulerHooks rulerHooks;
    installWindowRulerPanels(&rulerHooks);
    static PanelTextPasteHooks textPasteHooks;
    installCanvasTextPanelHooks(&textPasteHooks);
    toggles({"showWallsAction:", "showVLDWallSpecAction:"},
            [] { VLDWallSpecPanel::formController().togglePanel(); });
    router.setAction("showVLDCrossOverAction:", [] { VLDCrossOverPanel::formController().togglePanel(); });
    router.setAction("showVLDBrushesAction:", [] { VLDBrushesPanel::sharedPanelController().togglePanel(); });
    // Like the entries above, this one passes no condition along with its toggle. The font panel
    // entry that follows adds a second function, which answers whether the item is available.
    router.setAction("showTransferAction:", [] { VLDTransferPalette::formController().togglePanel(); });
    // Without a font panel (no windowing layer) the item stays off.
    router.setAction(
        "toggleFontPanel:", [] { VLDFontPanelAccy::sharedFontPanelAccyView().toggleFontPanel(); },
        [] { return platform::FontPanel::sharedFontPanel() != nullptr; });
}
