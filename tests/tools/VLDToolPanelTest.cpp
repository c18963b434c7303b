/*
 * Checks how the main tool palette decides which tool is current and how a pick, a hold or a
 * finished use moves the selection between its grid and the other palettes. Tests click cells
 * through the matrix or set a fake palette's state directly, then read currentGraphicClass for
 * creation tools and toolPalletTool for action tools. The fixture's toolChanges list collects the
 * object of each posted change, and its clock is moved by hand for the timing rules. Apart from
 * the index lookups and the failed-load test, the tests load the window first, since the grid's
 * selection depends on it.
 */
#include "ToolsFixture.h"

#include "canvas/CanvasToolHooks.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

using Palettes = VLDToolPalettes;

namespace {

class ToolPanelTest : public ToolsFixture {
protected:
    // Loading is checked with EXPECT because a function returning a reference cannot use ASSERT; a
    // failure is reported but the test carries on.
    VLDToolPanel& loadedPanel() {
        VLDToolPanel& panel = palettes->toolPanel();
        EXPECT_TRUE(panel.loadWindow());
        return panel;
    }
    // A click on the cell of a tool index, as the palette's matrix sends it.
    void click(VLDToolPanel& panel, std::int32_t index) {
        panel.toolMatrix()->performClick(VLDToolPanel::rowOfTool(index), VLDToolPanel::columnOfTool(index));
    }
    // The single click comes first, as in a real double click, so the double action finds its tool
    // already picked.
    void doubleClick(VLDToolPanel& panel, std::int32_t index) {
        click(panel, index);
        panel.doubleClickToolAction(panel.toolMatrix());
    }
    // Row and column must both match, because the grid has two columns and a row alone leaves two
    // candidates.
    bool selected(const VLDToolPanel& panel, std::int32_t index) const {
        return panel.toolMatrix()->selectedRow() == VLDToolPanel::rowOfTool(index) &&
               panel.toolMatrix()->selectedColumn() == VLDToolPanel::columnOfTool(index);
    }
};

// The 14 by 2 grid holds indexes 0 to 27, not laid out in reading order: 3 is at row 0, column 1,
// while 23 is at row 3, column 0. Outside that range, 28 lands on the cell of index 3, and 29 and
// -1 on the arrow's.
TEST_F(ToolPanelTest, ToolIndexesMapToTheirCellsWithTheTapeAndArrowForOutsiders) {
    struct Case {
        std::int32_t index;
        std::int64_t row;
        std::int64_t column;
    };
    const Case cases[] = {{0, 0, 0},   {3, 0, 1},  {6, 3, 1},  {9, 13, 0}, {23, 3, 0},
                          {27, 11, 0}, {28, 0, 1}, {29, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(VLDToolPanel::rowOfTool(c.index), c.row) << "index " << c.index;
        EXPECT_EQ(VLDToolPanel::columnOfTool(c.index), c.column) << "index " << c.index;
    }
    VLDToolPanel& panel = palettes->toolPanel();
    // A cell answers either with a class or with an action identifier, and the other lookup gives
    // an empty string. A negative row is also answered with an empty string.
    EXPECT_EQ(panel.graphicClassAtRow(5, 1), "VLDOval");
    EXPECT_EQ(panel.graphicClassAtRow(1, 1), "");
    EXPECT_EQ(panel.graphicClassAtRow(-1, 0), "");
    EXPECT_EQ(panel.identifierActionToolAtRow(1, 1), "HandActionTool");
    EXPECT_EQ(panel.identifierActionToolAtRow(5, 1), "");
}

TEST_F(ToolPanelTest, CurrentGraphicClassAnswersTheCreationPalettesFirstThenTheGrid) {
    VLDToolPanel& panel = loadedPanel();
    EXPECT_EQ(panel.currentGraphicClass(), "") << "nothing loaded in the grid but the arrow";
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kArrowTool);

    click(panel, 12);
    EXPECT_EQ(panel.currentGraphicClass(), "VLDOval");

    // The fakes' picks are set directly, without sending their action, so the grid keeps its oval.
    // That leaves several candidates at once and makes the order visible: chart, then technical,
    // then grid.
    FakeCreationPalette& technical = addCreationPalette(Palettes::technical);
    FakeCreationPalette& chart = addCreationPalette(Palettes::chart);
    technical.picked = "VLDWall";
    EXPECT_EQ(panel.currentGraphicClass(), "VLDWall") << "a technical class beats the grid's oval";
    chart.picked = "VLDFlowchart";
    EXPECT_EQ(panel.currentGraphicClass(), "VLDFlowchart") << "the chart palette is asked first";
}

namespace {

// An empty press handler: the tools only need to have one, as no press is ever sent to the canvas
// here.
void toolPanelTestIgnoresPress(VLDDocumentView&, const platform::Event&) {}

} // namespace

TEST_F(ToolPanelTest, WithoutACreationClassTheSelectedActionCellSetsTheActionTool) {
    // Every action tool has a handler, so every cell is offered.
    const CanvasTool offered[] = {CanvasTool::rotate, CanvasTool::tape, CanvasTool::knife,
                                  CanvasTool::insertVertex};
    CanvasPressTool<toolPanelTestIgnoresPress> nothing;
    // The previous hooks are kept in the order of offered, so that index i restores the right tool
    // at the end.
    std::vector<CanvasToolHooks*> saved;
    for (CanvasTool tool : offered) {
        saved.push_back(canvasToolHooks(tool));
        installCanvasToolHooks(tool, &nothing);
    }
    VLDToolPanel& panel = loadedPanel();
    // Relies on the action tools having consecutive indexes from the arrow to node editing. Each
    // click must leave no creation class, or that class would take precedence over the action.
    for (std::int32_t tool = VLDToolPanel::kArrowTool; tool <= VLDToolPanel::kNodeEditTool; ++tool) {
        click(panel, tool);
        EXPECT_EQ(panel.currentGraphicClass(), "") << "tool " << tool;
        EXPECT_EQ(panel.toolPalletTool(), tool);
        EXPECT_TRUE(selected(panel, tool));
    }
    // Hooks are installed through free functions and would outlast this test, while the object
    // they point to is a local. The loop above uses only EXPECT, so a failed check cannot skip
    // this step.
    for (std::size_t i = 0; i < saved.size(); ++i)
        installCanvasToolHooks(offered[i], saved[i]);
}

// The grid's oval stays picked underneath. A selected user action therefore has to hide it with an
// empty class, instead of letting the grid's class show through.
TEST_F(ToolPanelTest, UserPaletteClassesAndActionsComeBeforeTheGrid) {
    VLDToolPanel& panel = loadedPanel();
    click(panel, 12);
    FakeUserPalette& user = addUserPalette("", "KnifeActionTool");
    user.selected = true;
    EXPECT_EQ(panel.currentGraphicClass(), "");
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kKnifeTool);
    user.toolAction.clear();
    user.toolClass = "VLDStar";
    EXPECT_EQ(panel.currentGraphicClass(), "VLDStar");
}

TEST_F(ToolPanelTest, NothingIsCurrentBeforeTheWindowLoads) {
    // Set before the panel is used, so its window cannot load. The chosen tool is still remembered
    // without a grid to show it.
    windowsCanLoad = false;
    VLDToolPanel& panel = palettes->toolPanel();
    panel.setToolPaletteTool(VLDToolPanel::kHandTool);
    EXPECT_EQ(panel.currentGraphicClass(), "");
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kHandTool);
    panel.trapOvalToolbarItem();
    EXPECT_TRUE(toolChanges.empty()) << "a toolbar pick without a palette does nothing";
}

// A held tool survives a reset to the arrow, a one-shot tool does not. The second half shows that
// a plain click on another cell drops the hold before the next reset.
TEST_F(ToolPanelTest, TheArrowNeverBecomesStickyAndADoubleClickedOvalStays) {
    VLDToolPanel& panel = loadedPanel();
    doubleClick(panel, VLDToolPanel::kArrowTool);
    EXPECT_FALSE(panel.holdButtonOnUse());

    doubleClick(panel, 12);
    EXPECT_TRUE(panel.holdButtonOnUse());
    EXPECT_EQ(panel.toolMatrix()->selectedCell()->showsStateBy(), VLDToolController::kShowsStateHeld);
    panel.resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_TRUE(selected(panel, 12)) << "a sticky tool stays after a creation";
    EXPECT_EQ(panel.currentGraphicClass(), "VLDOval");

    click(panel, 11);
    EXPECT_FALSE(panel.holdButtonOnUse()) << "another pick ends the hold";
    panel.resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_TRUE(selected(panel, VLDToolPanel::kArrowTool)) << "a one-shot tool falls back to the arrow";
}

// The caller passes the tool to fall back to, here the tape. With a drawing present, the pick and
// the reset together clear its toolbar state once.
TEST_F(ToolPanelTest, AfterOneUseTheToolsReturnToTheTapeWhenTheReadoutIsOn) {
    VLDToolPanel& panel = loadedPanel();
    hasDrawing = true;
    click(panel, 15);
    panel.resetToolSelectionWithTool(VLDToolPanel::kTapeTool);
    EXPECT_TRUE(selected(panel, VLDToolPanel::kTapeTool));
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kTapeTool);
    EXPECT_EQ(drawing.toolbarClears, 1);
    EXPECT_EQ(toolChanges.back(), &panel);
}

// The clock is set by hand to land on either side of the one second limit: 0.9 s holds the tool,
// 1.2 s does not.
TEST_F(ToolPanelTest, ToolbarPicksWithinOneSecondMakeTheToolSticky) {
    VLDToolPanel& panel = loadedPanel();
    panel.trapSquareToolbarItem();
    clock->setNow(100.9);
    panel.trapSquareToolbarItem();
    EXPECT_TRUE(panel.holdButtonOnUse()) << "0.9 s apart";
    EXPECT_TRUE(selected(panel, 7));

    palettes->toolPanel().clearAllToolSelections();
    clock->setNow(110);
    panel.trapSquareToolbarItem();
    clock->setNow(111.2);
    panel.trapSquareToolbarItem();
    EXPECT_FALSE(panel.holdButtonOnUse()) << "1.2 s apart";
    // Only 0.5 s after the previous pick, yet no hold: the pick at 111.2 closed the pair begun at
    // 110, so this one counts as a first pick.
    clock->setNow(111.7);
    panel.trapSquareToolbarItem();
    EXPECT_FALSE(panel.holdButtonOnUse()) << "the third pick starts a new pair";
    EXPECT_TRUE(selected(panel, 7));
    EXPECT_TRUE(panel.toolbarButtonCall());
}

// Ending a hand move ignores the hold, unlike the reset after a creation, which leaves a held tool
// in place.
TEST_F(ToolPanelTest, AHandMoveReturnsToTheArrowOrTheTapeEvenWhenHeld) {
    VLDToolPanel& panel = loadedPanel();
    doubleClick(panel, VLDToolPanel::kHandTool);
    ASSERT_TRUE(panel.holdButtonOnUse());
    // Drops the changes posted by the double click, so the count of one below belongs to
    // clearHandToolMove.
    toolChanges.clear();
    panel.clearHandToolMove();
    EXPECT_TRUE(selected(panel, VLDToolPanel::kArrowTool));
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kArrowTool);
    ASSERT_EQ(toolChanges.size(), 1u);
    EXPECT_EQ(toolChanges[0], &panel);

    // With a drawing whose tape is on, the same call chooses the tape instead of the arrow.
    hasDrawing = true;
    drawing.tape = true;
    click(panel, VLDToolPanel::kHandTool);
    panel.clearHandToolMove();
    EXPECT_TRUE(selected(panel, VLDToolPanel::kTapeTool));
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kTapeTool);
}

TEST_F(ToolPanelTest, EveryPickPostsTheChangeWithTheMainPaletteAsObject) {
    VLDToolPanel& panel = loadedPanel();
    FakeCreationPalette& stellate = addCreationPalette(Palettes::stellate);
    FakeCreationPalette& technical = addCreationPalette(Palettes::technical);

    click(panel, 12);
    // The grid click may already have cleared the palettes, so counting restarts here to measure
    // the stellate pick alone.
    stellate.clears = technical.clears = 0;
    stellate.picked = "VLDStar";
    stellate.toolAction(nullptr);
    EXPECT_EQ(stellate.clears, 0) << "a palette's own pick does not clear it";
    EXPECT_EQ(technical.clears, 1);
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), -1) << "the grid lets the stellate pick show";
    palettes->selectionTools().topPickAction();
    palettes->zoomPanel().zoomDragAction();

    // One change for each pick: grid, stellate, top pick and zoom drag. Listeners can therefore
    // watch the main palette alone, whichever palette was used.
    ASSERT_EQ(toolChanges.size(), 4u);
    for (platform::Object* object : toolChanges)
        EXPECT_EQ(object, &panel);
}

// No other palette reports a pick, so the oval is given up and the arrow takes over; the grid is
// not left without a selection.
TEST_F(ToolPanelTest, APickElsewhereWithNothingPickedFallsBackToTheArrow) {
    VLDToolPanel& panel = loadedPanel();
    click(panel, 12);
    panel.anotherToolButtonHit();
    EXPECT_TRUE(selected(panel, VLDToolPanel::kArrowTool));
}

// While a user palette holds the arrow, falling back to it selects that palette's cell and leaves
// the grid empty. The holder survives creation picks and is forgotten once the arrow is picked in
// the grid itself.
TEST_F(ToolPanelTest, TheUserPaletteHoldingTheArrowKeepsThePick) {
    VLDToolPanel& panel = loadedPanel();
    FakeUserPalette& user = addUserPalette("", "ArrowActionTool");
    user.selected = true;
    palettes->setArrowOrTapeHolder(&user);
    click(panel, 15);
    EXPECT_EQ(palettes->arrowOrTapeHolder(), &user) << "a creation pick keeps the holder";
    panel.resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_TRUE(user.selected);
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), -1) << "the pick shows in the user palette";
    EXPECT_EQ(panel.checkForArrowAndTape(), VLDToolPanel::kArrowTool);

    click(panel, VLDToolPanel::kArrowTool);
    EXPECT_EQ(palettes->arrowOrTapeHolder(), nullptr) << "picking the arrow here forgets the holder";
}

TEST_F(ToolPanelTest, ToolControllerForClassPrefersAShownPaletteThenTheUserPalettes) {
    VLDToolPanel& panel = loadedPanel();
    FakeUserPalette& user = addUserPalette("VLDOval", "");
    // Started at -1, so reading 0 and 0 proves the lookup wrote the user palette's position.
    std::int64_t row = -1, column = -1;
    EXPECT_EQ(panel.toolControllerForClass("VLDOval", "", &row, &column), &user) << "main palette hidden";
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);

    // Showing the window is the only change, and it moves the answer for the same class from the
    // user palette to the grid's row 5, column 1.
    panel.showWindow(&panel);
    EXPECT_EQ(panel.toolControllerForClass("VLDOval", "", &row, &column), &panel);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(panel.toolControllerForClass("", "TopPickActionTool", &row, &column),
              &palettes->selectionTools())
        << "hidden, and no user palette holds it";
    EXPECT_EQ(panel.toolControllerForClass("VLDNothing", "", &row, &column), nullptr);
}

// The window must be the grid plus an equal margin on both sides, so the matrix origin counts
// twice in each direction. The height alone has a further 22 points.
TEST_F(ToolPanelTest, TheLayoutFitsTheGridInsideTheThemeBorder) {
    VLDToolPanel& panel = loadedPanel();
    const platform::Rect frame = windows.at(0)->frame();
    const platform::Rect matrix = panel.paletteLayout().matrix;
    EXPECT_DOUBLE_EQ(matrix.size.width, 2 * VLDToolPanel::kCellWidth);
    EXPECT_DOUBLE_EQ(matrix.size.height, 14 * VLDToolPanel::kCellHeight);
    EXPECT_DOUBLE_EQ(frame.size.width, matrix.size.width + 2 * matrix.origin.x);
    EXPECT_DOUBLE_EQ(frame.size.height, matrix.size.height + 22 + 2 * matrix.origin.y);
    EXPECT_EQ(frame.origin, platform::makePoint(100, 300)) << "the window keeps its origin";
}

} // namespace
