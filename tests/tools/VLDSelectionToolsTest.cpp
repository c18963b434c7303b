/*
 * Exercises the selection palette together with the main tool palette, the zoom palette and a fake
 * drawing. A test changes the drawing's counts, a palette's tool or the application hooks, then
 * asks the selection tools for their action, tool, cell or cursor. The two palettes share one
 * choice: a lasso or pick clears the main palette's selected cell, and a main palette click clears
 * the selection tool. Changed counts on the drawing reach the tools through a sync call, so the
 * order of change, sync and check matters.
 */
#include "PaletteWindowFake.h"
#include "ToolsFixture.h"

#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "preferences/VLDCursorSettings.h"

#include "platform/Cursor.h"

namespace {

class SelectionToolsTest : public ToolsFixture {
protected:
    // A failed load is reported with EXPECT because ASSERT needs a function returning void; the
    // test then goes on with the unloaded tools.
    VLDSelectionTools& loadedTools() {
        VLDSelectionTools& tools = palettes->selectionTools();
        EXPECT_TRUE(tools.loadWindow());
        return tools;
    }
    void expectEnabled(const VLDSelectionTools& tools, bool select, bool deselect, bool add) const {
        EXPECT_EQ(tools.selectActionEnabled(VLDSelectionTools::kSelect), select);
        EXPECT_EQ(tools.selectActionEnabled(VLDSelectionTools::kDeselect), deselect);
        EXPECT_EQ(tools.selectActionEnabled(VLDSelectionTools::kAdd), add);
    }
};

TEST_F(SelectionToolsTest, TheSelectActionsFollowTheMainDrawingsSelection) {
    VLDSelectionTools& tools = loadedTools();
    tools.addSelectAction();
    EXPECT_EQ(tools.selectAction(), VLDSelectionTools::kSelect) << "no drawing: back to select";
    expectEnabled(tools, true, false, false);

    hasDrawing = true;
    // With 2 of 3 selected there is something to deselect and one graphic left to add, so all
    // three actions are enabled; at 3 of 3 below, add drops out.
    drawing.selectable = 3;
    drawing.selected = 2;
    palettes->mainWindowChanged(&drawing);
    tools.addSelectAction();
    EXPECT_EQ(tools.selectAction(), VLDSelectionTools::kAdd);
    expectEnabled(tools, true, true, true);

    drawing.selected = 3;
    // Writing the fake's count notifies nobody, so the tools must be told to read the drawing
    // again.
    tools.syncSelectionTools();
    expectEnabled(tools, true, true, false);

    drawing.selected = 0;
    tools.syncSelectionTools();
    EXPECT_EQ(tools.selectAction(), VLDSelectionTools::kSelect) << "clearing the selection resets the action";
}

TEST_F(SelectionToolsTest, LassosAreUsedOnceWhilePicksStay) {
    VLDSelectionTools& tools = loadedTools();
    VLDToolPanel& panel = palettes->toolPanel();
    // Both windows are loaded because the checks compare the selected cells of both matrices; -1
    // stands for no selected row.
    ASSERT_TRUE(panel.loadWindow());

    tools.rectTouchLassoAction();
    EXPECT_EQ(tools.selectionTool(), VLDSelectionTools::kRectTouchLasso);
    EXPECT_EQ(tools.toolMatrix()->selectedRow(), 0);
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), -1) << "the main palette lets the lasso show";
    tools.selectionToolWasUsedResetTool(VLDToolPanel::kArrowTool);
    EXPECT_EQ(tools.selectionTool(), VLDSelectionTools::kNoSelectionTool);
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), 0);
    EXPECT_EQ(panel.toolMatrix()->selectedColumn(), 0) << "the arrow again";
    EXPECT_EQ(tools.toolMatrix()->selectedRow(), -1);

    tools.freeIncludeLassoAction();
    // The argument names the main palette tool that comes back after a lasso: the arrow gave
    // column 0, the tape gives column 1.
    tools.selectionToolWasUsedResetTool(VLDToolPanel::kTapeTool);
    EXPECT_EQ(panel.toolMatrix()->selectedColumn(), 1) << "the tape when the readout was on";

    tools.topPickAction();
    // The same call that ended both lassos leaves a pick in place, at row 2, column 1.
    tools.selectionToolWasUsedResetTool(VLDToolPanel::kArrowTool);
    EXPECT_EQ(tools.selectionTool(), VLDSelectionTools::kTopPick);
    EXPECT_EQ(tools.toolMatrix()->selectedRow(), 2);
    EXPECT_EQ(tools.toolMatrix()->selectedColumn(), 1);

    panel.toolMatrix()->performClick(5, 1);
    EXPECT_EQ(tools.selectionTool(), VLDSelectionTools::kNoSelectionTool) << "a main palette pick ends it";
}

TEST_F(SelectionToolsTest, CellIdentifiersAndSearches) {
    VLDSelectionTools& tools = palettes->selectionTools();
    EXPECT_EQ(tools.identifierActionToolAtRow(2, 1), "TopPickActionTool");
    EXPECT_EQ(tools.identifierActionToolAtRow(2, 0), "BottomPickActionTool");
    EXPECT_EQ(tools.identifierActionToolAtRow(3, 0), "");
    EXPECT_EQ(tools.identifierActionToolAtRow(0, -1), "");
    // Both outputs start at 9, which neither search answers, so a failed search that wrote to the
    // row would show.
    std::int64_t row = 9, column = 9;
    EXPECT_FALSE(tools.toolControllerHasClass("VLDOval", "TopPickActionTool", &row, &column));
    EXPECT_EQ(row, 9);
    EXPECT_TRUE(tools.toolControllerHasClass("", "FreeTouchActionTool", &row, &column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
}

TEST_F(SelectionToolsTest, TheCursorFollowsTheToolsInOrder) {
    VLDSelectionTools& tools = palettes->selectionTools();
    VLDToolPanel& panel = palettes->toolPanel();
    hasDrawing = true;

    panel.setToolPaletteTool(VLDToolPanel::kRotateTool);
    platform::Ref<const platform::Cursor> cursor = tools.selectionToolCursorForDocument(&drawing);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor, tools.rotateCursor());
    EXPECT_EQ(cursor->hotSpot(), platform::makePoint(13, 13));

    palettes->zoomPanel().setZoomDrag(true);
    EXPECT_EQ(tools.selectionToolCursorForDocument(&drawing), palettes->zoomPanel().zoomCursor())
        << "a zoom mode wins over the main palette's tool";
    // Switched off again, or the zoom cursor would go on hiding the tools checked below.
    palettes->zoomPanel().setZoomDrag(false);

    // The main palette was last set to rotate, whose hot spot is (13, 13); reading (0, 4) shows
    // that the pick's cursor is chosen instead.
    tools.setSelectionTool(VLDSelectionTools::kBottomPick);
    EXPECT_EQ(tools.selectionToolCursorForDocument(&drawing)->hotSpot(), platform::makePoint(0, 4));
    tools.setSelectionTool(VLDSelectionTools::kNoSelectionTool);

    panel.setToolPaletteTool(VLDToolPanel::kArrowTool);
    drawing.mode = 1;
    platform::Ref<VLDCursorSettings> settings = app.cursors;
    struct Case {
        std::int32_t kind;
        bool square;
    };
    // With the arrow tool and this drawing mode the cursor settings decide: kind 3 gives the
    // square extended cursor, kind 0 the plain arrow.
    for (const Case& c : {Case{3, true}, Case{0, false}}) {
        settings->setExtendedCursorCursor(c.kind);
        cursor = tools.selectionToolCursorForDocument(&drawing);
        if (c.square)
            EXPECT_EQ(cursor, tools.squareExtendedCursor()) << "kind " << c.kind;
        else
            EXPECT_EQ(cursor->name(), platform::Cursor::arrowCursor()->name()) << "kind " << c.kind;
    }
    // Without the application's pointer settings the extended cursor is not chosen: the arrow shows.
    settings->setExtendedCursorCursor(3);
    // Kind 3 has just been set again, so the arrow can only come from the absent hooks.
    installAppHooks(nullptr);
    EXPECT_EQ(tools.selectionToolCursorForDocument(&drawing)->name(),
              platform::Cursor::arrowCursor()->name());
    // The hooks are installed by a free function and outlast this check, so they are put back.
    installAppHooks(&app);
}

TEST_F(SelectionToolsTest, AMissingImageGivesNoCursorAndIsTriedAgain) {
    VLDSelectionTools& tools = palettes->selectionTools();
    PaletteWindowFake::on(*palettes).artwork = [](std::string_view) {
        return platform::Ref<platform::Image>();
    };
    EXPECT_FALSE(tools.topPickCursor());
    tools.setSelectionTool(VLDSelectionTools::kTopPick);
    EXPECT_EQ(tools.selectionToolCursorForDocument(nullptr)->name(), platform::Cursor::arrowCursor()->name());
    // Only the artwork source changes here; the cursor appearing afterwards shows that the earlier
    // failure was not kept.
    PaletteWindowFake::on(*palettes).artwork = [](std::string_view) {
        return platform::make<platform::Image>(platform::Size{16, 16});
    };
    EXPECT_TRUE(tools.topPickCursor());
}

} // namespace
