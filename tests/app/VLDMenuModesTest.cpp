/*
 * Runs the mode and drawer commands directly on the command objects, then compares what each
 * leaves behind: the live setting, the stored preference and, for several modes, the check mark on
 * the menu item. Steps within a test build on one another, since many commands toggle or fall back
 * according to the value the step before left. Tests that call openDrawing() check how a command
 * acts on the drawing and its window; the others check the application's own settings.
 */
#include "MenuFixture.h"

#include "app/VLDDrawerCommands.h"
#include "app/VLDMenuModes.h"
#include "document/VLDPagesSpec.h"
#include "preferences/VLDMenuTags.h"

#include "platform/UndoManager.h"

using platform::PlistValue;

namespace {

class VLDMenuModesTest : public MenuFixture {
protected:
    VLDMenuModes& modes() { return menus->modes(); }
    VLDDrawerCommands& drawers() { return menus->drawers(); }
    std::string appState(std::string_view key) {
        const PlistValue value = VLDAppDelegate::appStateObjectForKey(key);
        return value.isString() ? std::string(value.stringValue()) : std::string("<none>");
    }
    std::string panelState(std::string_view key) {
        // The dictionary is held in a local so that the pointer from find has something to point
        // into until the string is copied out.
        const platform::PlistDictionary states = storedPanelStates();
        const PlistValue* value = states.find(key);
        return value && value->isString() ? std::string(value->stringValue()) : std::string("<none>");
    }
};

} // namespace

TEST_F(VLDMenuModesTest, DistributeAlongChoicesFallBack) {
    VLDAppSettings& s = delegate->settings();
    // Choosing the order already in force switches to the other one: UpDown chosen on UpDown gives
    // Nearest, then Nearest chosen on Nearest gives UpDown.
    s.distributeAlongOrder = VLDAppSettings::kDistributeUpDown;
    modes().upDownDistributeAlongAction();
    EXPECT_EQ(s.distributeAlongOrder, VLDAppSettings::kDistributeNearest);
    EXPECT_EQ(appState("DistributeAlongOrder"), "Nearest");
    EXPECT_TRUE(checked(kOrderNearestItemTag));
    modes().nearestDistributeAlongAction();
    EXPECT_EQ(s.distributeAlongOrder, VLDAppSettings::kDistributeUpDown);
    EXPECT_EQ(appState("DistributeAlongOrder"), "UpDown");

    // Orientation has a None value to fall back to, so the second Parallel clears the mode and its
    // check mark.
    modes().parallelDistributeAlongAction();
    EXPECT_EQ(s.distributeAlongOrient, VLDAppSettings::kOrientParallel);
    EXPECT_TRUE(checked(kOrientParallelItemTag));
    modes().parallelDistributeAlongAction();
    EXPECT_EQ(s.distributeAlongOrient, VLDAppSettings::kOrientNone);
    EXPECT_EQ(appState("DistributeAlongOrient"), "None");
    EXPECT_FALSE(checked(kOrientParallelItemTag));
}

TEST_F(VLDMenuModesTest, GroupEditGoesToTheMainDrawingElseTheApplication) {
    modes().solidGroupAction();
    EXPECT_EQ(delegate->settings().groupEdit, kGroupEditSolid);
    EXPECT_EQ(panelState("GroupEdit"), "Solid");
    EXPECT_TRUE(checked(kGroupEditSolidItemTag));

    // The first half left the application on Solid; setting it to Fixed lets the checks below tell
    // a change to the drawing from one to the application.
    delegate->settings().groupEdit = kGroupEditFixed;
    openDrawing();
    platform::UndoManager& undo = *window.drawing->undoManager();
    // The group is closed before the step's name is read and undone, so the change stands as one
    // complete step.
    undo.beginUndoGrouping();
    modes().solidGroupAction();
    undo.endUndoGrouping();
    EXPECT_EQ(window.drawing->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(delegate->settings().groupEdit, kGroupEditFixed);
    EXPECT_EQ(undo.undoActionName(), "Change Group Edit");
    // The application still says Fixed here, so Solid can only have come from the drawing; this
    // must be asked before the undo.
    EXPECT_EQ(modes().determineGroupEdit(), kGroupEditSolid);
    undo.undo();
    EXPECT_EQ(window.drawing->groupEdit(), kGroupEditFixed);
}

TEST_F(VLDMenuModesTest, SwitchesAreStored) {
    modes().opaqueCopyAction();
    EXPECT_TRUE(delegate->settings().opaqueCopy);
    EXPECT_EQ(panelState("OpaqueCopy"), "YES");
    EXPECT_TRUE(checked(kOpaqueCopyItemTag));
    // One call is expected to turn this switch off, so the test relies on it starting on, while
    // the opaque copy switch above must start off.
    modes().autoCombineTextAction();
    EXPECT_FALSE(delegate->settings().autoCombineText);
    EXPECT_EQ(appState("AutoCombineText.Tobrenn"), "NO");
    EXPECT_FALSE(checked(kAutoCombineTextItemTag));
    modes().encloseDragSelectAction();
    EXPECT_EQ(appState("DragSelect"), "1");
    EXPECT_TRUE(checked(kEncloseDragSelectItemTag));
}

TEST_F(VLDMenuModesTest, SelectionAndZoomCommandsAreForwarded) {
    openDrawing();
    services.tool = 0;
    services.action = 1;
    modes().selectDeselectAction();
    modes().zoomGraphicAction();
    // Two commands yield three forwarded actions; comparing the whole list checks their order and
    // that nothing extra was sent.
    EXPECT_EQ(services.forwarded,
              (std::vector<std::string>{"topPickAction:", "deselectSelectAction:", "zoomSelAction:"}));
    // Select action 0 with a drawing main: the front command resets the view's tool selection instead.
    services.forwarded.clear();
    services.action = 0;
    modes().selectFrontAction();
    EXPECT_TRUE(services.forwarded.empty());
    EXPECT_EQ(view.calls.back(), "resetToolSelection");
}

TEST_F(VLDMenuModesTest, ChoosingADrawerEdge) {
    openDrawing();
    window.layers.vldOpenDrawerOnEdge(kVLDDrawerEdgeRight);
    window.details.vldOpenDrawerOnEdge(kVLDDrawerEdgeLeft);
    // Layers stands on the right and details on the left, so moving layers to the left must also
    // close the details drawer in its way.
    drawers().drawersLeftLayers();
    EXPECT_EQ(window.layers.state, kVLDDrawerOpen);
    EXPECT_EQ(window.layers.edge, kVLDDrawerEdgeLeft);
    EXPECT_EQ(window.details.state, kVLDDrawerClosed);
    EXPECT_EQ(window.drawing->layersDrawerEdgePreference(), kDrawerEdgeLeft);
    EXPECT_EQ(appState("LayersDrawerEdgePreference.Tobrenn"), "Left");

    // The edge it stands on closes it.
    drawers().drawersLeftLayers();
    EXPECT_EQ(window.layers.state, kVLDDrawerClosed);
    // Closed, it opens on the chosen edge.
    drawers().drawersRightLayers();
    EXPECT_EQ(window.layers.state, kVLDDrawerOpen);
    EXPECT_EQ(window.layers.edge, kVLDDrawerEdgeRight);
}

TEST_F(VLDMenuModesTest, DrawerEdgeWithoutADrawingIsTheApplicationsOnly) {
    drawers().drawersRightGDetails();
    EXPECT_EQ(delegate->settings().gDetailsDrawerEdgePreference, kDrawerEdgeRight);
    EXPECT_EQ(appState("GraphicDetailsDrawerEdgePreference.Tobrenn"), "Right");
    // Choosing an edge for the details drawer must leave the layers preference at Auto.
    EXPECT_EQ(appState("LayersDrawerEdgePreference.Tobrenn"), "Auto");
}

TEST_F(VLDMenuModesTest, RulersMarkTheDrawingEditedTheToolbarDoesNot) {
    openDrawing();
    // Clearing the change count first means any edited mark seen below comes from the toggles.
    window.drawing->updateChangeCount(platform::DocumentChange::cleared);
    drawers().toggleDocToolbar();
    EXPECT_FALSE(window.toolbarVisible);
    EXPECT_EQ(window.menuFixes, 1);
    EXPECT_FALSE(window.drawing->isDocumentEdited());

    window.attributesVisible = true;
    // The earlier value is remembered so that the check holds whether rulers start shown or
    // hidden.
    const bool rulers = window.drawing->pagesSpec()->displayRulers();
    drawers().toggleRuler();
    EXPECT_NE(window.drawing->pagesSpec()->displayRulers(), rulers);
    EXPECT_TRUE(window.drawing->isDocumentEdited());
    EXPECT_EQ(window.rulerSets, 1);
    EXPECT_EQ(window.attributeSyncs, 1);
    EXPECT_EQ(services.pageSyncs, std::vector<bool>{true});
}
