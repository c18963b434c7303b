/*
 * Checks the tool state through which drawing code reads the palettes without knowing the panels.
 * One object, installed around each test, answers for the tool panel, the selection tools and the
 * zoom panel; the tests change a panel and read the state, or reset a tool through the state and
 * read it back. The second test ties each creation button to its graphic class and undo name.
 */
#include "ToolsFixture.h"

#include "tools/VLDPaletteToolState.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

namespace {

class PaletteToolStateTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        VLDPaletteToolState::install();
    }
    void TearDown() override {
        VLDPaletteToolState::uninstall();
        // Uninstalling has to leave no state behind, and this is checked while the palettes of the
        // base fixture still exist.
        EXPECT_EQ(canvasToolState(), nullptr);
        ToolsFixture::TearDown();
    }
};

TEST_F(PaletteToolStateTest, TheDrawingViewReadsThePalettesThroughIt) {
    CanvasToolState* state = canvasToolState();
    ASSERT_NE(state, nullptr);
    // Asking about the zoom palette must not create it. It comes into being at the zoomPanel()
    // call near the end of this test, and only then does hasZoomPalette() turn true.
    EXPECT_FALSE(state->hasZoomPalette());
    EXPECT_FALSE(state->zoomDrag()) << "no zoom palette made yet";

    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    EXPECT_EQ(state->currentGraphicClass(), nullptr);
    EXPECT_EQ(state->toolPalletTool(), kActionToolSelect);

    panel.trapOvalToolbarItem();
    const CanvasGraphicClass* oval = state->currentGraphicClass();
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->className, "VLDOval");
    // A graphic class and an action tool exclude each other here: resetting to the tape drops the
    // oval chosen just before.
    state->resetToolSelectionWithTool(kActionToolTape);
    EXPECT_EQ(state->currentGraphicClass(), nullptr);
    EXPECT_EQ(state->toolPalletTool(), kActionToolTape);

    palettes->selectionTools().rectIncludeLassoAction();
    EXPECT_EQ(state->selectionTool(), kSelectionToolRectEnclosing);
    // Using a selection tool spends it, so the enclosing rectangle falls back to none.
    state->selectionToolWasUsedResetTool(kActionToolSelect);
    EXPECT_EQ(state->selectionTool(), kSelectionToolNone);

    palettes->zoomPanel().zoomDragAction();
    EXPECT_TRUE(state->hasZoomPalette());
    EXPECT_TRUE(state->zoomDrag());
    EXPECT_DOUBLE_EQ(state->zoomPercent(), 100) << "no drawing";
    EXPECT_DOUBLE_EQ(state->maxZoom(), 48000);
}

TEST_F(PaletteToolStateTest, EachCreationToolNamesItsUndoStepAfterWhatItCreates) {
    registerShapeGraphicClasses();
    registerTextGraphicClasses();
    CanvasToolState* state = canvasToolState();
    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    struct Case {
        // The number handed to trapToolPanelButton(); the table runs from 7 to 26 and has no row
        // for 9.
        std::int32_t button;
        const char* className;
        const char* undoName;
    };
    const Case cases[] = {
        {7, "VLDSquare", "Create Square"},
        {8, "VLDRectangle", "Create Rectangle"},
        {10, "VLDPolygon", "Create Polygon"},
        {11, "VLDCircle", "Create Circle"},
        {12, "VLDOval", "Create Oval"},
        {13, "VLDArc", "Create Arc"},
        {14, "VLDPie", "Create Pie"},
        {15, "VLDLine", "Create Line"},
        {16, "VLDPath", "Create Path"},
        {17, "VLDBezier", "Create Bezier"},
        {18, "VLDContinuousBezier", "Create Bezier Curve"},
        {19, "VLDRotatedRect", "Create Rotated Rectangle"},
        {20, "VLDBrushBez", "Create Brush Path"},
        {21, "VLDPencilBez", "Create Pencil Curve"},
        {22, "VLDRotatedOval", "Create Rotated Oval"},
        {23, "VLDTextArea", "Create Text"},
        {24, "VLDRadiusRectangle", "Create Radius Rectangle"},
        {25, "VLDSilhouette", "Create Silhouette"},
        {26, "VLDSpiral", "Create Spiral"},
    };
    for (const Case& c : cases) {
        panel.trapToolPanelButton(c.button);
        const CanvasGraphicClass* chosen = state->currentGraphicClass();
        // A null class ends the test here because the lines below dereference it; a wrong name is
        // only recorded, and the loop goes on to the other buttons.
        ASSERT_NE(chosen, nullptr) << c.className;
        // The class name and the menu name are checked apart since one does not follow from the
        // other: button 18 gives VLDContinuousBezier, yet its step reads "Create Bezier Curve".
        EXPECT_EQ(chosen->className, c.className);
        // The drawing view names the creation's undo step "Create" and this name.
        EXPECT_EQ("Create " + chosen->typeNameForMenu, c.undoName) << c.className;
    }
}

} // namespace
