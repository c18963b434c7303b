/*
 * Connects the toolbars of the drawing windows to the tool palettes along two separate routes. For
 * the tool menus, an array indexed by menu holds adapters that pass the toolbar's questions about
 * cells, and the user's choice of a cell, on to a palette. For plain toolbar buttons,
 * installToolbarActions needs no instance: it registers functions with the router under action
 * names, and each function calls one member of a palette. Both routes look their palette up when a
 * request arrives and store no pointer to it, so building the table or installing the actions does
 * not touch a palette.
 */
#include "tools/VLDToolbarToolPalettes.h"

#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Image.h"

#include <functional>

namespace {

// One palette, found anew on every request because the creation palettes come and go with their parts.
class ToolbarPaletteAccess : public VLDToolbarPaletteHooks {
public:
    // The finder may answer null, and each method below copes with that. The finder itself must be
    // callable, since calling an empty std::function throws.
    explicit ToolbarPaletteAccess(std::function<VLDToolController*()> find) : palette(std::move(find)) {}

    // False covers both a palette that cannot be found and one whose window did not load.
    bool loadWindow() override {
        VLDToolController* controller = palette();
        return controller && controller->loadWindow();
    }
    // False means either that there is no palette or that the palette has no matrix at this
    // moment, so the answer can change between calls.
    bool hasToolMatrix() const override { return matrix() != nullptr; }
    // Without a matrix both dimensions are 0, so a loop over the cells simply does nothing. The
    // finder runs once for the test and again for the call, and must give the same palette both
    // times.
    std::int64_t numberOfRows() const override { return matrix() ? matrix()->numberOfRows() : 0; }
    std::int64_t numberOfColumns() const override { return matrix() ? matrix()->numberOfColumns() : 0; }
    // An empty string stands alike for no palette, no matrix, no cell at that position and a cell
    // without a tool tip.
    std::string toolTipForCell(std::int64_t row, std::int64_t column) const override {
        const VLDToolButton* cell = matrix() ? matrix()->cellAtRow(row, column) : nullptr;
        return cell ? cell->toolTip() : std::string();
    }
    platform::Ref<platform::Image> imageForCell(std::int64_t row, std::int64_t column) const override {
        const VLDToolButton* cell = matrix() ? matrix()->cellAtRow(row, column) : nullptr;
        return cell ? cell->image() : nullptr;
    }
    void loadToolTipsForMatrix() override {
        // One lookup serves both the test and the call, and the controller is handed its own
        // matrix.
        if (VLDToolController* controller = palette(); controller && controller->toolMatrix())
            controller->loadToolTipsForMatrix(*controller->toolMatrix());
    }
    // Makes the cell the current tool. The main tool panel takes part even when the cell belongs
    // to another palette, because it clears the old selections and announces the new one.
    void chooseToolFromToolbar(std::int64_t row, std::int64_t column, bool holdOnUse) override {
        VLDToolController* controller = palette();
        // Leaving before the first change keeps the present tool selected when there is no matrix
        // to pick from.
        if (!controller || !controller->toolMatrix())
            return;
        VLDToolPanel& main = VLDToolPalettes::current().toolPanel();
        // Must come before selectCellAtRow: for the tools menu the controller is the main panel
        // itself, so clearing later would wipe out the cell just chosen.
        main.clearAllToolSelections();
        controller->setHoldButtonOnUse(holdOnUse);
        // The palette and the main panel get the same hold setting; for the tools menu both calls
        // reach one object and the second changes nothing.
        main.setHoldButtonOnUse(holdOnUse);
        // Set ahead of the selection, so that whatever selecting the cell sets off already sees
        // the call as coming from the toolbar.
        controller->setToolbarButtonCall(true);
        controller->toolMatrix()->selectCellAtRow(row, column);
        // Comes last, when the hold setting, the toolbar mark and the selected cell are all in
        // place for whoever reacts to the change.
        main.postSelectedToolDidChange();
    }

private:
    // The pointer is borrowed from the palette and is meant for the current call only; no method
    // here keeps it.
    VLDToolMatrix* matrix() const {
        VLDToolController* controller = palette();
        return controller ? controller->toolMatrix() : nullptr;
    }

    std::function<VLDToolController*()> palette;
};

// The toolbar's tool menus make the palette they show on first request.
VLDToolController* creationPalette(VLDToolPalettes::CreationPalette which) {
    switch (which) {
    case VLDToolPalettes::technical:
        return &VLDTechPanel::sharedVLDTechPanel();
    case VLDToolPalettes::chart:
        return &VLDChartPanel::sharedVLDChartPanel();
    case VLDToolPalettes::mathematical:
        return &VLDMathPanel::sharedVLDMathPanel();
    case VLDToolPalettes::stellate:
        return &VLDStellatePanel::sharedVLDStellatePanel();
    // Any other palette value gives null, which the adapter turns into zero sizes, empty texts and
    // ignored choices.
    default:
        return nullptr;
    }
}

} // namespace

// Each ToolMenu value serves directly as an array index, and operator[] does not check it, so the
// five values used here must stay within 0 to 4. A new menu needs a larger array in the header as
// well as an entry here.
VLDToolbarToolPalettes::VLDToolbarToolPalettes() {
    palettes[static_cast<std::size_t>(ToolMenu::tools)] = std::make_unique<ToolbarPaletteAccess>(
        []() -> VLDToolController* { return &VLDToolPalettes::current().toolPanel(); });
    palettes[static_cast<std::size_t>(ToolMenu::chart)] =
        std::make_unique<ToolbarPaletteAccess>([] { return creationPalette(VLDToolPalettes::chart); });
    palettes[static_cast<std::size_t>(ToolMenu::stellate)] =
        std::make_unique<ToolbarPaletteAccess>([] { return creationPalette(VLDToolPalettes::stellate); });
    palettes[static_cast<std::size_t>(ToolMenu::math)] =
        std::make_unique<ToolbarPaletteAccess>([] { return creationPalette(VLDToolPalettes::mathematical); });
    palettes[static_cast<std::size_t>(ToolMenu::tech)] =
        std::make_unique<ToolbarPaletteAccess>([] { return creationPalette(VLDToolPalettes::technical); });
}

// Frees the adapters only; the palettes they look up are not owned here.
VLDToolbarToolPalettes::~VLDToolbarToolPalettes() = default;

VLDToolbarPaletteHooks* VLDToolbarToolPalettes::toolMenuPalette(ToolMenu which) {
    // The conversion to an unsigned type lets one comparison reject both ends: 5 fails it, and a
    // value of -1 would become the largest size_t and fail too. The pointer returned stays owned
    // by this object.
    const auto index = static_cast<std::size_t>(which);
    return index < palettes.size() ? palettes[index].get() : nullptr;
}

// Each table pairs an action name with a member function of one class, and the loop after it
// registers a function for every pair. The name is the key the router is given, so it has to match
// the asking side letter for letter.
void VLDToolbarToolPalettes::installToolbarActions(VLDShellActionRouter& router) {
    using Trap = void (VLDToolPanel::*)();
    const std::pair<const char*, Trap> traps[] = {
        {"trapArrowToolToolbarItem", &VLDToolPanel::trapArrowToolToolbarItem},
        {"trapHandToolbarItem", &VLDToolPanel::trapHandToolbarItem},
        {"trapRotateToolbarItem", &VLDToolPanel::trapRotateToolbarItem},
        {"trapInsertToolbarItem", &VLDToolPanel::trapInsertToolbarItem},
        {"trapKnifeToolbarItem", &VLDToolPanel::trapKnifeToolbarItem},
        {"trapNodeEditToolbarItem", &VLDToolPanel::trapNodeEditToolbarItem},
        {"trapBrushToolbarItem", &VLDToolPanel::trapBrushToolbarItem},
        {"trapPencilToolbarItem", &VLDToolPanel::trapPencilToolbarItem},
        {"trapTextToolbarItem", &VLDToolPanel::trapTextToolbarItem},
        {"trapSpiralToolbarItem", &VLDToolPanel::trapSpiralToolbarItem},
        {"trapStarToolbarItem", &VLDToolPanel::trapStarToolbarItem},
        {"trapContinuousBezierToolbarItem", &VLDToolPanel::trapContinuousBezierToolbarItem},
        {"trapBezierToolbarItem", &VLDToolPanel::trapBezierToolbarItem},
        {"trapPathToolbarItem", &VLDToolPanel::trapPathToolbarItem},
        {"trapLineToolbarItem", &VLDToolPanel::trapLineToolbarItem},
        {"trapPieToolbarItem", &VLDToolPanel::trapPieToolbarItem},
        {"trapCornerToolbarItem", &VLDToolPanel::trapCornerToolbarItem},
        {"trapArcToolbarItem", &VLDToolPanel::trapArcToolbarItem},
        {"trapOvalToolbarItem", &VLDToolPanel::trapOvalToolbarItem},
        {"trapCircleToolbarItem", &VLDToolPanel::trapCircleToolbarItem},
        {"trapPolygonToolbarItem", &VLDToolPanel::trapPolygonToolbarItem},
        {"trapEquilateralPolygonToolbarItem", &VLDToolPanel::trapEquilateralPolygonToolbarItem},
        {"trapSquareToolbarItem", &VLDToolPanel::trapSquareToolbarItem},
        {"trapRectangleToolbarItem", &VLDToolPanel::trapRectangleToolbarItem},
        {"trapRotatedRectangleToolbarItem", &VLDToolPanel::trapRotatedRectangleToolbarItem},
        {"trapRotatedOvalToolbarItem", &VLDToolPanel::trapRotatedOvalToolbarItem}};
    // The init-capture copies the member pointer, so the registered function does not depend on
    // the local table, which is gone once this method returns. The panel is looked up when the
    // action runs: trapHandToolbarItem then calls that member on the tool panel current at that
    // time.
    for (const auto& [action, member] : traps)
        router.setAction(action, [trap = member] { (VLDToolPalettes::current().toolPanel().*trap)(); });

    using TechTrap = void (VLDTechPanel::*)();
    const std::pair<const char*, TechTrap> techTraps[] = {
        {"trapRoundTextBubbleToolToolbarItem", &VLDTechPanel::trapRoundTextBubbleToolToolbarItem},
        {"trapOvalTextBubbleToolToolbarItem", &VLDTechPanel::trapOvalTextBubbleToolToolbarItem},
        {"trapCloudTextBubbleToolToolbarItem", &VLDTechPanel::trapCloudTextBubbleToolToolbarItem},
        {"trapShoutTextBubbleToolToolbarItem", &VLDTechPanel::trapShoutTextBubbleToolToolbarItem},
        {"trapConnectorToolToolbarItem", &VLDTechPanel::trapConnectorToolToolbarItem},
        {"trapCogToolbarItem", &VLDTechPanel::trapCogToolbarItem},
        {"trapKeyToolbarItem", &VLDTechPanel::trapKeyToolbarItem},
        {"trapFlatCircleToolbarItem", &VLDTechPanel::trapFlatCircleToolbarItem},
        {"trapDoubleFlatCircleToolbarItem", &VLDTechPanel::trapDoubleFlatCircleToolbarItem}};
    // The shared tech panel is asked for inside the function, so it is first needed when one of
    // these actions runs, not at installation.
    for (const auto& [action, member] : techTraps)
        router.setAction(action, [trap = member] { (VLDTechPanel::sharedVLDTechPanel().*trap)(); });
    using ChartTrap = void (VLDChartPanel::*)();
    const std::pair<const char*, ChartTrap> chartTraps[] = {
        {"trapRndRectToolbarItem", &VLDChartPanel::trapRndRectToolbarItem},
        {"trapChampherRectToolbarItem", &VLDChartPanel::trapChampherRectToolbarItem},
        {"trapDiamondToolbarItem", &VLDChartPanel::trapDiamondToolbarItem}};
    for (const auto& [action, member] : chartTraps)
        router.setAction(action, [trap = member] { (VLDChartPanel::sharedVLDChartPanel().*trap)(); });
    // The only action here for the stellate panel, so it is registered directly without a table.
    router.setAction("trapCrossStarToolbarItem",
                     [] { VLDStellatePanel::sharedVLDStellatePanel().trapCrossStarToolbarItem(); });

    using Pick = void (VLDSelectionTools::*)();
    // These names end in a colon, unlike the trap names above, and the colon is part of the key.
    const std::pair<const char*, Pick> picks[] = {
        {"rectTouchLassoAction:", &VLDSelectionTools::rectTouchLassoAction},
        {"rectIncludeLassoAction:", &VLDSelectionTools::rectIncludeLassoAction},
        {"freeTouchLassoAction:", &VLDSelectionTools::freeTouchLassoAction},
        {"freeIncludeLassoAction:", &VLDSelectionTools::freeIncludeLassoAction},
        {"topPickAction:", &VLDSelectionTools::topPickAction},
        {"bottomPickAction:", &VLDSelectionTools::bottomPickAction}};
    for (const auto& [action, member] : picks)
        router.setAction(action, [pick = member] { (VLDToolPalettes::current().selectionTools().*pick)(); });

    using Zoom = void (VLDZoomPanel::*)();
    // zoomSelAction: is left out of this table because it also passes a second function, which
    // tells whether the action can be used.
    const std::pair<const char*, Zoom> zooms[] = {
        {"zoomInAction:", &VLDZoomPanel::zoomInAction},
        {"zoomOutAction:", &VLDZoomPanel::zoomOutAction},
        {"zoom100Action:", &VLDZoomPanel::zoom100Action},
        {"zoomDocAction:", &VLDZoomPanel::zoomDocAction},
        {"zoomCalibrateAction:", &VLDZoomPanel::zoomCalibrateAction},
        {"zoomDragAction:", &VLDZoomPanel::zoomDragAction},
        {"zoomInteractiveAction:", &VLDZoomPanel::zoomInteractiveAction}};
    for (const auto& [action, member] : zooms)
        router.setAction(action, [zoom = member] { (VLDToolPalettes::current().zoomPanel().*zoom)(); });
    // Zooming onto the selection needs one in the drawing the zoom palette works on.
    router.setAction(
        "zoomSelAction:", [] { VLDToolPalettes::current().zoomPanel().zoomSelAction(); },
        [] { return VLDToolPalettes::current().zoomPanel().validateZoomSelectionItem(); });
}
