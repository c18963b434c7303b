/*
 * Drives the tool palettes the way a toolbar does: by named actions that a router validates and
 * performs, and by tool menus whose cells map to a palette's matrix of tools. The fixture supplies
 * the palettes, the drawing and the recorded tool changes, so an effect started from the toolbar
 * side is read back from the panel or the drawing. Actions have to be installed on the router
 * before it is asked about them.
 */
#include "tools/ToolsFixture.h"

#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDToolbarToolPalettes.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Menu.h"

namespace {

class ToolbarToolPalettes : public ToolsFixture {
protected:
    // Asks with a throwaway untitled item, since the router takes menu items and not bare names.
    bool enabled(const char* action) {
        platform::MenuItem item{std::string()};
        item.setActionName(action);
        return router.validateAction(item);
    }
    void perform(const char* action) {
        platform::MenuItem item{std::string()};
        item.setActionName(action);
        router.performAction(item);
    }
    VLDShellActionRouter router;
};

TEST_F(ToolbarToolPalettes, ZoomSelectionNeedsASelectionInTheZoomPalettesDrawing) {
    VLDToolbarToolPalettes::installToolbarActions(router);
    hasDrawing = true;
    drawing.selected = 0;
    // The count is set directly on the drawing, so the palette is told by hand before the action
    // is validated.
    palettes->zoomPanel().selectionChanged();
    EXPECT_FALSE(enabled("zoomSelAction:"));
    for (const char* other : {"zoomInAction:", "zoomOutAction:", "zoom100Action:", "zoomDocAction:",
                              "zoomCalibrateAction:", "zoomDragAction:", "zoomInteractiveAction:"})
        EXPECT_TRUE(enabled(other)) << other;
    drawing.selected = 2;
    palettes->zoomPanel().selectionChanged();
    EXPECT_TRUE(enabled("zoomSelAction:"));
    perform("zoomSelAction:");
    EXPECT_EQ(drawing.selectionZooms, 1);
    // The creation palettes answer their toolbar picks.
    for (const char* trap : {"trapCogToolbarItem", "trapDiamondToolbarItem", "trapCrossStarToolbarItem"})
        EXPECT_TRUE(router.respondsToAction(trap)) << trap;
}

TEST_F(ToolbarToolPalettes, AToolMenuRowChoosesTheToolOnThePalette) {
    VLDToolbarToolPalettes access;
    VLDToolbarPaletteHooks* tools = access.toolMenuPalette(VLDToolbarHooks::ToolMenu::tools);
    ASSERT_TRUE(tools && tools->loadWindow());
    ASSERT_TRUE(tools->hasToolMatrix());
    EXPECT_GT(tools->numberOfRows(), 0);
    EXPECT_GT(tools->numberOfColumns(), 0);
    EXPECT_FALSE(tools->toolTipForCell(0, 0).empty());
    EXPECT_EQ(tools->toolTipForCell(99, 99), "");
    // A creation palette's menu is made with its palette on first request.
    VLDToolbarPaletteHooks* chart = access.toolMenuPalette(VLDToolbarHooks::ToolMenu::chart);
    ASSERT_TRUE(chart->loadWindow());
    EXPECT_EQ(chart->numberOfRows(), 15);
    // Cells are addressed row first: row 11 holds Parallelogram in column 0 and Diamond in column
    // 2.
    EXPECT_EQ(chart->toolTipForCell(11, 2), "Diamond");
    EXPECT_EQ(chart->toolTipForCell(0, 0), "Right Fat Arrow");
    EXPECT_EQ(chart->toolTipForCell(11, 0), "Parallelogram");

    VLDToolPanel& panel = palettes->toolPanel();
    // Emptied so that the single change expected below can only come from the choice that follows.
    toolChanges.clear();
    // The last argument becomes the panel's hold setting: true here, false in the second choice.
    tools->chooseToolFromToolbar(3, 1, true);
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), 3);
    EXPECT_EQ(panel.toolMatrix()->selectedColumn(), 1);
    EXPECT_TRUE(panel.holdButtonOnUse());
    EXPECT_TRUE(panel.toolbarButtonCall());
    ASSERT_EQ(toolChanges.size(), 1u);
    EXPECT_EQ(toolChanges[0], &panel);
    tools->chooseToolFromToolbar(1, 0, false);
    EXPECT_FALSE(panel.holdButtonOnUse());
}

} // namespace
